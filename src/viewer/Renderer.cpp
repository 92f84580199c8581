#include "viewer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "model/numbers.h"
#include "viewer/ShadedDrawing.h"

namespace quorvel {

namespace {

// The nudge of the Slow pass: added to the bond direction and to the nearer atom's depth.
constexpr double kNudge = 1e-7;

// True when the model holds the step to draw with every table sized for it; a failed or
// empty load draws nothing rather than reading past the tables.
bool HasDrawableStep(const StructureModel& m) {
  if (m.AtomCount <= 0 || m.StepCount <= 0) return false;
  if (m.CurrentStep < 0 || m.CurrentStep >= m.StepCount) return false;
  const std::size_t need =
      static_cast<std::size_t>(m.AtomCount) * static_cast<std::size_t>(m.StepCount);
  for (const auto* t : {&m.ViewX, &m.ViewY, &m.ViewZ, &m.DrawRadius, &m.AtomCharge}) {
    if (t->size() < need) return false;
  }
  return m.ElementIndex.size() >= need && m.AtomSymbol.size() >= need;
}

bool HasBonds(const StructureModel& m) {
  return m.Bonds.Atoms() == m.AtomCount && m.Bonds.Steps() > m.CurrentStep;
}

// A depth usable as a sort key: a NaN depth counts as the farthest, so the order stays strict.
float DepthKey(float z) { return std::isnan(z) ? -std::numeric_limits<float>::infinity() : z; }

// The order MOPAC gave the bond of atoms i and j in the step drawn; 0 when the step has none.
float OrderOf(const StructureModel& m, std::int32_t i, std::int32_t j) {
  return m.BondOrders.HasStep(m.CurrentStep) ? m.BondOrders.Order(i, j, m.CurrentStep) : 0.0F;
}

// A bond drawn by its order: a partial bond (below 0.75) dashed, a double or triple bond as
// two or three lines side by side; one line for a single bond or a step without orders.
void OrderedLine(Canvas& canvas, double x1, double y1, double x2, double y2, float order) {
  const bool single = order <= 0.0F || (order >= 0.75F && order < 1.5F);
  const LogicalFrame f = canvas.Frame();
  // The logical length of one pixel along each axis; the gaps are measured in pixels.
  const double px = std::fabs(f.width) / std::max(f.pixelWidth, 1);
  const double py = std::fabs(f.height) / std::max(f.pixelHeight, 1);
  const double lx = (x2 - x1) / px, ly = (y2 - y1) / py;
  const double length = std::hypot(lx, ly);
  if (single || !(length >= 1.0) || !std::isfinite(length)) {
    canvas.Line(x1, y1, x2, y2);
    return;
  }
  if (order < 0.75F) {
    constexpr double kDash = 4, kPeriod = 7;  // pixels drawn, pixels from dash to dash
    for (double t = 0; t < length; t += kPeriod) {
      const double a = t / length, b = std::min(t + kDash, length) / length;
      canvas.Line(x1 + (x2 - x1) * a, y1 + (y2 - y1) * a, x1 + (x2 - x1) * b, y1 + (y2 - y1) * b);
    }
    return;
  }
  const int lines = order < 2.5F ? 2 : 3;
  const double gap = canvas.DrawWidth() + 2.0;
  const double nx = -ly / length * px, ny = lx / length * py;  // a pixel across the bond
  for (int k = 0; k < lines; ++k) {
    const double offset = (k - (lines - 1) / 2.0) * gap;
    canvas.Line(x1 + nx * offset, y1 + ny * offset, x2 + nx * offset, y2 + ny * offset);
  }
}

struct DepthEntry {
  float depth;
  std::int32_t atom;
};

// Heap order: the top is the farthest atom (lowest depth), and among equal depths the one
// with the highest number: the atom a scan for the lowest depth not below the last one drawn
// would pick next.
struct DrawsLater {
  bool operator()(const DepthEntry& a, const DepthEntry& b) const {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.atom < b.atom;
  }
};

// One bond of the Slow pass, drawn from atom c (the farther one) towards the nearer atom j.
// Nudges j's entry of the pass's own depths; returns true when that changed j's depth.
bool DrawRimBond(const StructureModel& m, std::size_t base, std::vector<float>& depth,
                 std::int32_t c, std::int32_t j, const DisplaySettings& settings, Canvas& canvas,
                 const DepthCue* shaded) {
  const std::size_t ic = base + static_cast<std::size_t>(c);
  const std::size_t ij = base + static_cast<std::size_t>(j);
  float& zjStored = depth[static_cast<std::size_t>(j)];
  const double xc = m.ViewX[ic], yc = m.ViewY[ic], zc = depth[static_cast<std::size_t>(c)];
  const double xj = m.ViewX[ij], yj = m.ViewY[ij];

  const auto dx = static_cast<float>(xj - xc + kNudge);
  const auto dy = static_cast<float>(yj - yc + kNudge);
  const auto dz = static_cast<float>(static_cast<double>(zjStored) - zc + kNudge);

  const float before = zjStored;
  zjStored = static_cast<float>(static_cast<double>(before) + kNudge);
  const double zj = zjStored;

  // The rim offset: length r on the screen, from c towards j.
  const double r = m.DrawRadius[ic];
  const double t = std::atan(static_cast<double>(dy) / static_cast<double>(dx));
  auto ex = static_cast<float>(r * std::cos(t));
  auto ey = static_cast<float>(r * std::sin(t));
  if (dx < 0.0F) {
    ex = -ex;
    ey = -ey;
  }
  const auto d = static_cast<float>(
      std::sqrt((xj - xc) * (xj - xc) + (yj - yc) * (yj - yc) + (zj - zc) * (zj - zc)));
  // Two atoms on the same spot have no direction: the bond then starts at the centre.
  const double k = d > 0.0F ? std::cos(static_cast<double>(dz) / static_cast<double>(d)) : 0.0;
  const auto sx = static_cast<float>(xc + static_cast<double>(ex) * k);
  const auto sy = static_cast<float>(yc + static_cast<double>(ey) * k);

  const float order = OrderOf(m, c, j);
  if (shaded != nullptr) {
    // Without atoms there is no rim to start from.
    const bool atoms = settings.atomsVisible;
    DrawShadedStick(m, base, c, j, atoms ? static_cast<double>(sx) : xc,
                    atoms ? static_cast<double>(sy) : yc, atoms, settings.splitBonds,
                    settings.bondWidth, *shaded, depth.data(), canvas);
  } else if (settings.splitBonds) {
    const double mx = (static_cast<double>(sx) + xj) / 2.0;
    const double my = (static_cast<double>(sy) + yj) / 2.0;
    canvas.SetDrawColour(m.AtomColour(c, m.CurrentStep));
    OrderedLine(canvas, sx, sy, mx, my, order);
    canvas.SetDrawColour(m.AtomColour(j, m.CurrentStep));
    OrderedLine(canvas, mx, my, xj, yj, order);
    canvas.SetDrawColour(kWhite);
  } else {
    canvas.SetDrawColour(kWhite);
    OrderedLine(canvas, sx, sy, xj, yj, order);
  }
  return zjStored != before;
}

void DrawFileOrder(const StructureModel& m, std::size_t base, Canvas& canvas, int bondWidth) {
  canvas.SetDrawWidth(1);
  canvas.SetDrawColour(kWhite);
  for (std::int32_t a = 0; a < m.AtomCount; ++a) {
    const std::size_t i = base + static_cast<std::size_t>(a);
    canvas.SetFillColour(m.AtomColour(a, m.CurrentStep));
    canvas.Circle(m.ViewX[i], m.ViewY[i], m.DrawRadius[i]);
  }
  canvas.SetDrawWidth(bondWidth);
}

void DrawCentreBonds(const StructureModel& m, std::size_t base, const DisplaySettings& settings,
                     Canvas& canvas, int bondWidth) {
  if (!HasBonds(m)) return;
  canvas.SetDrawWidth(bondWidth);
  canvas.SetDrawColour(kWhite);
  for (const BondPair& b : m.Bonds.List(m.CurrentStep)) {
    const std::size_t i1 = base + static_cast<std::size_t>(b.first);
    const std::size_t i2 = base + static_cast<std::size_t>(b.second);
    const double x1 = m.ViewX[i1], y1 = m.ViewY[i1];
    const double x2 = m.ViewX[i2], y2 = m.ViewY[i2];
    const float order = OrderOf(m, b.first, b.second);
    if (settings.splitBonds) {
      const double mx = (x1 + x2) / 2.0;
      const double my = (y1 + y2) / 2.0;
      canvas.SetDrawColour(m.AtomColour(b.first, m.CurrentStep));
      OrderedLine(canvas, x1, y1, mx, my, order);
      canvas.SetDrawColour(m.AtomColour(b.second, m.CurrentStep));
      OrderedLine(canvas, mx, my, x2, y2, order);
      canvas.SetDrawColour(kWhite);
    } else {
      OrderedLine(canvas, x1, y1, x2, y2, order);
    }
  }
}

void DrawLabels(const StructureModel& m, std::size_t base, Canvas& canvas) {
  canvas.SetDrawColour(kWhite);
  for (std::int32_t a = 0; a < m.AtomCount; ++a) {
    const std::size_t i = base + static_cast<std::size_t>(a);
    const double r = m.DrawRadius[i];
    canvas.Text(static_cast<double>(m.ViewX[i]) + r, static_cast<double>(m.ViewY[i]) - r,
                m.SymbolText(a, m.CurrentStep) + IntegerText(a + 1));
  }
  // Where MOPAC gave bond orders, each bond drawn carries its order at its middle.
  if (!m.BondOrders.HasStep(m.CurrentStep) || !HasBonds(m)) return;
  for (const BondPair& b : m.Bonds.List(m.CurrentStep)) {
    const float order = m.BondOrders.Order(b.first, b.second, m.CurrentStep);
    if (order <= 0.0F) continue;
    const std::size_t i1 = base + static_cast<std::size_t>(b.first);
    const std::size_t i2 = base + static_cast<std::size_t>(b.second);
    canvas.Text((static_cast<double>(m.ViewX[i1]) + static_cast<double>(m.ViewX[i2])) / 2.0,
                (static_cast<double>(m.ViewY[i1]) + static_cast<double>(m.ViewY[i2])) / 2.0,
                FormatPattern(order, "0.00"));
  }
}

void DrawCharges(const StructureModel& m, std::size_t base, Canvas& canvas) {
  canvas.SetDrawColour(kWhite);
  for (std::int32_t a = 0; a < m.AtomCount; ++a) {
    const std::size_t i = base + static_cast<std::size_t>(a);
    const double r = m.DrawRadius[i];
    canvas.Text(static_cast<double>(m.ViewX[i]) + r, static_cast<double>(m.ViewY[i]) + r,
                GeneralNumber(m.AtomCharge[i]));
  }
}

}  // namespace

void DrawDepthSorted(const StructureModel& model, const DisplaySettings& settings, Canvas& canvas) {
  const int bondWidth = settings.bondWidth;
  if (!HasDrawableStep(model)) return;
  const std::int32_t n = model.AtomCount;
  const std::int32_t step = model.CurrentStep;
  const std::size_t base = model.Index(0, step);
  const bool shaded = settings.hiddenLine == HiddenLineMode::Shaded;
  const bool slowBonds = (settings.hiddenLine == HiddenLineMode::Slow || shaded) &&
                         settings.bondsVisible && HasBonds(model);

  // Atoms are drawn farthest first: each next atom is the one of lowest depth not below the
  // last one drawn, highest number first among equals. Depths of undrawn atoms never fall
  // below that (the nudge only raises them), so this is always the lowest undrawn depth and a
  // heap gives the same order. A nudged atom is pushed again with its new depth, and the stale
  // entry is skipped when it comes up. Atoms of any depth are drawn, those outside
  // -10000..20000 included.
  // The order is one sort of all atoms; the few atoms a nudge raises go to a small heap, and
  // the next atom is whichever of the two streams comes first.
  // The nudges go to a copy of the step's depths: drawing never changes the view a save writes.
  std::vector<float> depth(model.ViewZ.begin() + static_cast<std::ptrdiff_t>(base),
                           model.ViewZ.begin() + static_cast<std::ptrdiff_t>(base) + n);
  const DepthCue cue(depth.data(), depth.size());
  std::vector<DepthEntry> order(static_cast<std::size_t>(n));
  for (std::int32_t a = 0; a < n; ++a) {
    order[static_cast<std::size_t>(a)] = {DepthKey(depth[static_cast<std::size_t>(a)]), a};
  }
  const auto drawsFirst = [](const DepthEntry& a, const DepthEntry& b) {
    return DrawsLater{}(b, a);
  };
  std::sort(order.begin(), order.end(), drawsFirst);
  std::vector<DepthEntry> heap;  // nudged atoms, top = the one drawn first
  std::vector<char> drawn(static_cast<std::size_t>(n), 0);

  std::size_t next = 0;
  while (next < order.size() || !heap.empty()) {
    DepthEntry top;
    if (!heap.empty() && (next >= order.size() || drawsFirst(heap.front(), order[next]))) {
      std::pop_heap(heap.begin(), heap.end(), DrawsLater{});
      top = heap.back();
      heap.pop_back();
    } else {
      top = order[next++];
    }
    const std::size_t ic = base + static_cast<std::size_t>(top.atom);
    if (drawn[static_cast<std::size_t>(top.atom)] != 0 ||
        top.depth != DepthKey(depth[static_cast<std::size_t>(top.atom)])) {
      continue;  // drawn already, or superseded by a nudged entry
    }
    const std::int32_t c = top.atom;
    drawn[static_cast<std::size_t>(c)] = 1;

    const Colour colour = model.AtomColour(c, step);
    if (shaded) {
      if (settings.atomsVisible) {
        canvas.Sphere(model.ViewX[ic], model.ViewY[ic], model.DrawRadius[ic],
                      cue.Apply(colour, depth[static_cast<std::size_t>(c)]));
      }
    } else {
      canvas.SetDrawColour(colour);
      canvas.SetFillColour(colour);
      canvas.SetDrawWidth(1);
      if (settings.atomsVisible)
        canvas.Circle(model.ViewX[ic], model.ViewY[ic], model.DrawRadius[ic]);
      canvas.SetDrawColour(kWhite);
    }

    if (!slowBonds) continue;
    canvas.SetDrawWidth(bondWidth);
    for (const std::int32_t j : model.Bonds.Neighbours(c, step)) {
      const auto jj = static_cast<std::size_t>(j);
      // j lies farther: drawn from j
      if (!(depth[static_cast<std::size_t>(c)] <= depth[jj])) continue;
      if (DrawRimBond(model, base, depth, c, j, settings, canvas, shaded ? &cue : nullptr) &&
          drawn[jj] == 0) {
        heap.push_back({DepthKey(depth[jj]), j});
        std::push_heap(heap.begin(), heap.end(), DrawsLater{});
      }
    }
  }
  canvas.SetDrawWidth(bondWidth);
  canvas.SetDrawColour(kWhite);
}

void DrawStructure(const StructureModel& model, const DisplaySettings& settings, Canvas& canvas,
                   MonitorHook* monitor) {
  const int bondWidth = settings.bondWidth;
  canvas.SetDrawColour(kWhite);
  canvas.SetDrawWidth(bondWidth);
  canvas.Clear();
  if (!HasDrawableStep(model)) return;
  const std::size_t base = model.Index(0, model.CurrentStep);

  // Shaded sticks keep the depth order even without atoms.
  const bool shaded = settings.hiddenLine == HiddenLineMode::Shaded;
  if (settings.atomsVisible || shaded) {
    if (settings.hiddenLine == HiddenLineMode::None) {
      DrawFileOrder(model, base, canvas, bondWidth);
    } else {
      DrawDepthSorted(model, settings, canvas);
    }
  }
  if (settings.bondsVisible && !shaded &&
      (settings.hiddenLine != HiddenLineMode::Slow || !settings.atomsVisible)) {
    DrawCentreBonds(model, base, settings, canvas, bondWidth);
  }
  if (settings.labelsVisible) DrawLabels(model, base, canvas);
  // A file without charges has none to show, not a 0 on every atom.
  if (settings.chargesVisible && model.ChargeFieldsRead) DrawCharges(model, base, canvas);

  canvas.SetDrawWidth(bondWidth);
  canvas.SetDrawColour(kWhite);
  if (monitor != nullptr) {
    monitor->OnDrawn(model, canvas);
    canvas.SetDrawWidth(bondWidth);
    canvas.SetDrawColour(kWhite);
  }
}

}  // namespace quorvel
