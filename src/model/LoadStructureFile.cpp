#include "model/LoadStructureFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "model/ComputeBonds.h"
#include "model/ElementTable.h"
#include "model/OrderBonds.h"
#include "model/ParallelSteps.h"
#include "model/numbers.h"
#include "platform/BusyPointer.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

// Fewer atoms than this in all steps together are not worth starting threads for.
constexpr std::size_t kParallelCellsFrom = 1 << 16;

// The drawing area spans 0.6 of the viewing box each side of the centre.
constexpr double kHalfSpan = 0.6;

// What the drawing area's fit needs of the view coordinates: the largest reach along x or y
// from the centre, the largest disc, and whether some disc crosses the area's edge.
struct ViewFit {
  double extent = 0.0, largest = 0.0;
  bool crosses = false;
  void Add(const ViewFit& other) {
    extent = std::max(extent, other.extent);
    largest = std::max(largest, other.largest);
    crosses = crosses || other.crosses;
  }
};

// The box of every file coordinate, as the XYZ reader gives it while it reads.
CoordinateBox FileCoordinateBox(const StructureModel& model) {
  CoordinateBox box;
  for (std::size_t i = 0; i < model.FileX.size(); ++i) {
    box.minX = std::min(box.minX, model.FileX[i]);
    box.minY = std::min(box.minY, model.FileY[i]);
    box.minZ = std::min(box.minZ, model.FileZ[i]);
    box.maxX = std::max(box.maxX, model.FileX[i]);
    box.maxY = std::max(box.maxY, model.FileY[i]);
    box.maxZ = std::max(box.maxZ, model.FileZ[i]);
  }
  return box;
}

// The viewing box over every atom of every step (`box`, the file coordinates' own) and the
// centring of the view coordinates, by all cores at once, with their fit.
ViewFit CentreView(StructureModel& model, const CoordinateBox& box) {
  // The box starts at +-9e10: coordinates beyond do not move that side.
  const float maxX = std::max(box.maxX, -9e10F), maxY = std::max(box.maxY, -9e10F),
              maxZ = std::max(box.maxZ, -9e10F);
  const float minX = std::min(box.minX, 9e10F), minY = std::min(box.minY, 9e10F),
              minZ = std::min(box.minZ, 9e10F);
  auto mid = [](float high, float low) {
    return static_cast<float>((static_cast<double>(high) + static_cast<double>(low)) / 2.0);
  };
  model.CentreX = mid(maxX, minX);
  model.CentreY = mid(maxY, minY);
  model.CentreZ = mid(maxZ, minZ);
  double range = static_cast<double>(std::max({maxX, maxY, maxZ})) -
                 static_cast<double>(std::min({minX, minY, minZ}));
  // All coordinates equal: a range of 1 gives the view a usable scale.
  if (range <= 0.0) range = 1.0;
  range = std::min(range, static_cast<double>(std::numeric_limits<float>::max()));
  model.ViewRange = static_cast<float>(range);

  const auto cx = static_cast<double>(model.CentreX);
  const auto cy = static_cast<double>(model.CentreY);
  const auto cz = static_cast<double>(model.CentreZ);
  model.Placement = ViewPlacement{kIdentity3, {-cx, -cy, -cz}};
  const double edge = kHalfSpan * static_cast<double>(model.ViewRange);
  const std::size_t cells = model.FileX.size();
  const int workers = cells >= kParallelCellsFrom ? WorkerCount() : 1;
  const auto pieces = static_cast<std::int32_t>(workers == 1 ? 1 : 4 * workers);
  std::vector<ViewFit> fits(static_cast<std::size_t>(pieces));
  ForEachStepInParallel(0, pieces, workers, [&](std::int32_t p, int) {
    const std::size_t begin =
        cells / static_cast<std::size_t>(pieces) * static_cast<std::size_t>(p);
    const std::size_t end = p + 1 == pieces ? cells
                                            : cells / static_cast<std::size_t>(pieces) *
                                                  static_cast<std::size_t>(p + 1);
    ViewFit fit;
    for (std::size_t i = begin; i < end; ++i) {
      const auto x = static_cast<float>(static_cast<double>(model.FileX[i]) - cx);
      const auto y = static_cast<float>(static_cast<double>(model.FileY[i]) - cy);
      model.ViewX[i] = x;
      model.ViewY[i] = y;
      model.ViewZ[i] = static_cast<float>(static_cast<double>(model.FileZ[i]) - cz);
      const double reach =
          std::max(std::fabs(static_cast<double>(x)), std::fabs(static_cast<double>(y)));
      const double radius = static_cast<double>(model.DrawRadius[i]);
      if (reach + radius > edge) fit.crosses = true;
      fit.extent = std::max(fit.extent, reach);
      fit.largest = std::max(fit.largest, radius);
    }
    fits[static_cast<std::size_t>(p)] = fit;
  });
  ViewFit all;
  for (const ViewFit& fit : fits) all.Add(fit);
  return all;
}

// The drawing area's coordinate system. Where a disc would cross the area's edge (a small
// molecule such as CO, whose atoms lie close to the edge), the box grows to leave room for
// the largest disc; a molecule whose discs all fit keeps the box of its coordinates.
void FitViewingBox(StructureModel& model, const ViewFit& fit, LoadHooks& hooks) {
  if (fit.crosses && std::isfinite(fit.extent + fit.largest))
    model.ViewRange =
        static_cast<float>(std::min((fit.extent + fit.largest) / kHalfSpan,
                                    static_cast<double>(std::numeric_limits<float>::max())));
  ShowViewingBox(model, hooks);
}

}  // namespace

void ShowViewingBox(const StructureModel& model, LoadHooks& hooks) {
  const double r = static_cast<double>(model.ViewRange);
  hooks.SetViewingBox(-kHalfSpan * r, kHalfSpan * r, 2 * kHalfSpan * r, -2 * kHalfSpan * r);
}

void ShowLoadedModel(AppState& app, LoadHooks& hooks) {
  const StructureModel& model = app.model;
  app.picks.Clear();
  hooks.ClearPicks();
  hooks.ResetViewerControls();
  hooks.ShowFileName(ShownFileName(app));
  hooks.StepsRead(model.StepCount,
                  model.StepTitle.empty() ? std::string() : model.StepTitle.front());
  ShowViewingBox(model, hooks);
  hooks.EnableAnimation(model.StepCount > 1);
  hooks.Redraw();
}

bool LoadStructureFile(AppState& app, Ui& ui, LoadHooks& hooks) {
  BusyPointer busy(ui.busy);
  StructureModel& model = app.model;

  // The model is replaced whole; only the flag set for this load by the vibration writer
  // is carried over.
  const bool firstStepBondsOnly = model.FirstStepBondsOnly;
  // The bond order threshold is the user's setting and stays for the next file.
  const float orderThreshold = model.BondOrderThreshold;
  auto emptyModel = [&] {
    model.Clear();
    model.FirstStepBondsOnly = firstStepBondsOnly;
    model.BondOrderThreshold = orderThreshold;
  };
  emptyModel();
  app.picks.Clear();
  hooks.ClearPicks();
  hooks.ResetViewerControls();

  auto refuse = [&](const std::string& message) {
    emptyModel();
    ui.dialogs.Inform(message);
    app.CurrentFile.clear();
    return false;
  };

  BondPerception perception;
  std::string note;  // what the reader of another format has to say after the load
  try {
    // Every allocation of the load, the file's own text included, is inside this block:
    // a file too large for the memory is refused with a message, never an abort.
    FileError error;
    MappedText file = MapWholeFile(app.CurrentFile, error);
    if (error) return refuse(CannotReadText("file", app.CurrentFile, error));
    // Read into a model of its own: the shared one stays empty, never half filled, while
    // the reader's messages are on screen.
    StructureModel fresh;
    fresh.FirstStepBondsOnly = firstStepBondsOnly;
    fresh.BondOrderThreshold = orderThreshold;
    bool otherFormat = false;
    if (app.formats != nullptr) {
      std::string refusal;
      const StructureFormats::Outcome outcome =
          app.formats->Read(app.CurrentFile, file.Text(), fresh, ui, refusal);
      if (outcome == StructureFormats::Outcome::Refused) return refuse(refusal);
      if (outcome == StructureFormats::Outcome::Declined) {
        emptyModel();
        app.CurrentFile.clear();
        return false;
      }
      otherFormat = outcome == StructureFormats::Outcome::Read;
    }
    std::int32_t atoms = 0;
    std::string_view text = file.Text();
    // A file that is not XYZ text may still hold structures (a MOPAC listing, ...).
    StructureText other;
    if (!otherFormat) {
      std::string refusal = CheckAtomCountLine(text, atoms);
      if (!refusal.empty() && app.readOtherFormats) {
        other = app.readOtherFormats(app.CurrentFile, text);
        if (other.outcome == StructureText::Outcome::Refused) return refuse(other.text);
        if (other.outcome == StructureText::Outcome::Steps) {
          file.Release();
          text = other.text;
          note = other.message;
          refusal = CheckAtomCountLine(text, atoms);
        }
      }
      if (!refusal.empty()) return refuse(refusal);
    }
    const bool converted = otherFormat || other.outcome == StructureText::Outcome::Steps;

    // Another file than the edits' work file: its own file is the save target again.
    if (app.CurrentFile != app.edited.workFile) app.edited = {};
    hooks.ShowFileName(ShownFileName(app));
    ui.progress.Show();
    // A file read as another format than XYZ is never written over by a save.
    fresh.ConvertedOnLoad = converted;
    CoordinateBox box;
    if (!otherFormat) {
      // The memory of text already read goes back at once: the model grows while it shrinks.
      box =
          ReadStepBlocks(text, atoms, fresh, ui.dialogs, ui.progress,
                         [&file](std::size_t begin, std::size_t end) { file.Forget(begin, end); });
      if (app.formats != nullptr && fresh.StepCount > 0 && !converted)
        app.formats->AddCompanion(app.CurrentFile, fresh, ui);
    } else {
      AssignAllAtomAttributes(fresh);
      box = FileCoordinateBox(fresh);
      fresh.ConvertedOnLoad = true;
    }
    // The text is not needed beside the model any more.
    file.Release();
    std::string().swap(other.text);
    // The count check guarantees one complete step; should that ever fail, refuse.
    if (fresh.StepCount < 1) {
      ui.progress.Hide();
      return refuse("File does not contain correct XYZ format.");
    }
    model = std::move(fresh);

    ui.progress.Report("Calculating viewing box");
    model.CurrentStep = 0;
    hooks.StepsRead(model.StepCount, model.StepTitle.front());
    const ViewFit fit = CentreView(model, box);

    // The reader gave every atom its element and disc as it read it.
    ui.progress.Report("Assigning attributes to atoms");
    FitViewingBox(model, fit, hooks);

    ui.progress.Report("Calculating bonds");
    perception = ComputeBonds(model, ui.progress);
    ApplyBondOrders(model);
  } catch (const std::bad_alloc&) {
    ui.progress.Hide();
    return refuse("There is not enough memory to load \"" + app.CurrentFile + "\".");
  }

  hooks.EnableAnimation(model.StepCount > 1);
  ui.progress.SetText("Messsages");
  ui.progress.Hide();
  // Once per load, however many steps were stopped.
  if (perception.firstStopped >= 0) ui.dialogs.Warn(StoppedBondsMessage(perception));
  if (!note.empty()) ui.dialogs.Inform(note);
  hooks.Redraw();
  return true;
}

}  // namespace quorvel
