#include "XyzGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

// --- Small vector arithmetic -------------------------------------------------------------

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Unit(Vec a) { return a * (1.0 / Length(a)); }

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kTetrahedral = 109.4712206 * kDegree;

// --- Deterministic random numbers (the same on every platform and library) ---------------

class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Uniform in [0, n).
  std::size_t Below(std::size_t n) {
    return static_cast<std::size_t>(Uniform() * static_cast<double>(n));
  }
  // A bell-shaped value of standard deviation `sigma` that never exceeds 2 sqrt(3) sigma in
  // size (a sum of four uniforms), so the jitter cannot make or break a bond.
  double Jitter(double sigma) {
    const double sum = Uniform() + Uniform() + Uniform() + Uniform() - 2.0;
    return sum * std::sqrt(3.0) * sigma;
  }

 private:
  std::uint64_t state_;
};

constexpr double kJitterSigma = 0.02;  // Angstrom per axis
// No atom of one molecule rests closer than this to an atom of another: above the longest
// C/H/N/O bonding limit (C-C, 1.92) plus the largest jitter of both atoms.
constexpr double kContact = 2.4;
constexpr double kTargetDensity = 0.05;  // atoms per cubic Angstrom

// --- Molecule templates --------------------------------------------------------------------

struct Template {
  std::vector<std::string> symbols;
  std::vector<Vec> positions;  // centred on the centroid once finished
  std::vector<float> charges;
  std::vector<std::pair<std::int32_t, std::int32_t>> bonds;
  double radius = 0;  // largest distance of an atom from the centroid

  std::int32_t Add(const std::string& symbol, Vec position, float charge = 0.0F) {
    symbols.push_back(symbol);
    positions.push_back(position);
    charges.push_back(charge);
    return static_cast<std::int32_t>(symbols.size() - 1);
  }
  void Bond(std::int32_t a, std::int32_t b) { bonds.emplace_back(std::min(a, b), std::max(a, b)); }
  std::int32_t Size() const { return static_cast<std::int32_t>(symbols.size()); }

  void Finish() {
    Vec centroid;
    for (const Vec& p : positions) centroid = centroid + p;
    centroid = centroid * (1.0 / static_cast<double>(positions.size()));
    radius = 0;
    for (Vec& p : positions) {
      p = p - centroid;
      radius = std::max(radius, Length(p));
    }
    std::sort(bonds.begin(), bonds.end());
  }
};

double SingleBondLength(char a, char b) {
  if (a > b) std::swap(a, b);
  if (a == 'C' && b == 'C') return 1.53;
  if (a == 'C' && b == 'N') return 1.47;
  if (a == 'C' && b == 'O') return 1.43;
  if (a == 'C' && b == 'H') return 1.09;
  if (a == 'H' && b == 'N') return 1.01;
  if (a == 'H' && b == 'O') return 0.96;
  return 1.45;
}

int Valence(char element) { return element == 'C' ? 4 : element == 'N' ? 3 : 2; }

// A hydrogen's partial charge by the atom it sits on; the heavy atom takes the opposite.
float HydrogenCharge(char parent) { return parent == 'C' ? 0.06F : parent == 'N' ? 0.32F : 0.41F; }

// The free tetrahedral directions around an atom whose bonds point along `used` (unit
// vectors). `reference` turns the free set about a single bond (staggered chains).
std::vector<Vec> FreeTetrahedralDirections(const std::vector<Vec>& used, Vec reference) {
  if (used.empty()) {
    const double s = 1.0 / std::sqrt(3.0);
    return {{s, s, s}, {s, -s, -s}, {-s, s, -s}, {-s, -s, s}};
  }
  if (used.size() == 1) {
    const Vec u = used[0];
    Vec p = reference - u * Dot(reference, u);
    if (Length(p) < 1e-6) p = std::fabs(u.z) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
    p = Unit(p - u * Dot(p, u));
    const Vec q = Cross(u, p);
    std::vector<Vec> out;
    for (int k = 0; k < 3; ++k) {
      const double phi = k * 120.0 * kDegree;
      out.push_back(u * std::cos(kTetrahedral) +
                    (p * std::cos(phi) + q * std::sin(phi)) * std::sin(kTetrahedral));
    }
    return out;
  }
  if (used.size() == 2) {
    const Vec b = Unit(used[0] + used[1]);
    const Vec n = Unit(Cross(used[0], used[1]));
    const double half = kTetrahedral / 2;
    return {b * -std::cos(half) + n * std::sin(half), b * -std::cos(half) - n * std::sin(half)};
  }
  return {Unit(used[0] + used[1] + used[2]) * -1.0};
}

// A saturated zigzag chain of heavy atoms ("CCO" is ethanol, "O" water, "COC" dimethyl
// ether) with the hydrogens that fill each valence, staggered.
Template Sp3Chain(const std::string& heavy) {
  Template t;
  const double half = kTetrahedral / 2;
  Vec position;
  for (std::size_t k = 0; k < heavy.size(); ++k) {
    if (k > 0) {
      const Vec d{std::sin(half), (k % 2 == 1) ? std::cos(half) : -std::cos(half), 0};
      position = position + d * SingleBondLength(heavy[k - 1], heavy[k]);
    }
    t.Add(std::string(1, heavy[k]), position);
    if (k > 0) t.Bond(static_cast<std::int32_t>(k - 1), static_cast<std::int32_t>(k));
  }
  const auto n = static_cast<std::int32_t>(heavy.size());
  for (std::int32_t k = 0; k < n; ++k) {
    std::vector<Vec> used;
    if (k > 0) used.push_back(Unit(t.positions[k - 1] - t.positions[k]));
    if (k + 1 < n) used.push_back(Unit(t.positions[k + 1] - t.positions[k]));
    // At a chain end, the first hydrogen lies anti to the atom two along.
    Vec reference{0, 0, k == 0 ? 1.0 : -1.0};
    if (n >= 3 && k == 0) reference = t.positions[1] - t.positions[2];
    if (n >= 3 && k == n - 1) reference = t.positions[n - 2] - t.positions[n - 3];
    const std::vector<Vec> free = FreeTetrahedralDirections(used, reference);
    const char element = heavy[k];
    const int hydrogens = Valence(element) - static_cast<int>(used.size());
    for (int h = 0; h < hydrogens && h < static_cast<int>(free.size()); ++h) {
      const float q = HydrogenCharge(element);
      const std::int32_t atom =
          t.Add("H", t.positions[k] + free[h] * SingleBondLength(element, 'H'), q);
      t.charges[k] -= q;
      t.Bond(k, atom);
    }
  }
  t.Finish();
  return t;
}

// A flat six-membered aromatic ring ("CCCCCC" benzene, "NCCCCC" pyridine); each carbon
// carries a hydrogen.
Template AromaticRing(const std::string& ring) {
  Template t;
  const double side = 1.39;
  for (int k = 0; k < 6; ++k) {
    const double a = k * 60.0 * kDegree;
    const char element = ring[static_cast<std::size_t>(k)];
    t.Add(std::string(1, element), {side * std::cos(a), side * std::sin(a), 0},
          element == 'N' ? -0.26F : 0.0F);
    if (k > 0) t.Bond(k - 1, k);
  }
  t.Bond(0, 5);
  for (std::int32_t k = 0; k < 6; ++k) {
    if (t.symbols[k] != "C") continue;
    const Vec out = Unit(t.positions[k]);
    t.charges[k] -= 0.1F;
    t.Bond(k, t.Add("H", t.positions[k] + out * 1.08, 0.1F));
    // A ring nitrogen's charge is balanced on its neighbours.
    for (std::int32_t d : {5, 1})
      if (t.symbols[(k + d) % 6] == "N") t.charges[k] += 0.13F;
  }
  t.Finish();
  return t;
}

Template Formaldehyde() {
  Template t;
  const std::int32_t c = t.Add("C", {0, 0, 0}, 0.28F);
  t.Bond(c, t.Add("O", {1.21, 0, 0}, -0.4F));
  for (double sign : {1.0, -1.0}) {
    const double a = sign * 122.0 * kDegree;
    t.Bond(c, t.Add("H", {1.10 * std::cos(a), 1.10 * std::sin(a), 0}, 0.06F));
  }
  t.Finish();
  return t;
}

Template CarbonMonoxide() {
  Template t;
  const std::int32_t c = t.Add("C", {0, 0, 0}, 0.02F);
  t.Bond(c, t.Add("O", {1.128, 0, 0}, -0.02F));
  t.Finish();
  return t;
}

Template LoneAtom() {
  Template t;
  t.Add("C", {0, 0, 0});
  t.Finish();
  return t;
}

const std::vector<Template>& Templates() {
  static const std::vector<Template> all = [] {
    std::vector<Template> v;
    v.push_back(CarbonMonoxide());
    v.push_back(Formaldehyde());
    for (const char* chain : {"O", "N", "C", "CO", "CN", "CC", "CCO", "COC", "OCCO", "CCC", "CCCO",
                              "CCNC", "CCCC", "CCCCCC"})
      v.push_back(Sp3Chain(chain));
    for (const char* ring : {"CCCCCC", "NCCCCC", "NCNCCC"}) v.push_back(AromaticRing(ring));
    return v;
  }();
  return all;
}

// Uniform random rotation (from a random unit quaternion).
struct Rotation {
  double m[3][3];
  Vec Apply(Vec v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
};

Rotation RandomRotation(SplitMix& rng) {
  const double u1 = rng.Uniform(), u2 = rng.Uniform(), u3 = rng.Uniform();
  const double tau = 2 * std::numbers::pi;
  const double a = std::sqrt(1 - u1) * std::sin(tau * u2),
               b = std::sqrt(1 - u1) * std::cos(tau * u2);
  const double c = std::sqrt(u1) * std::sin(tau * u3), w = std::sqrt(u1) * std::cos(tau * u3);
  return {{{1 - 2 * (b * b + c * c), 2 * (a * b - c * w), 2 * (a * c + b * w)},
           {2 * (a * b + c * w), 1 - 2 * (a * a + c * c), 2 * (b * c - a * w)},
           {2 * (a * c - b * w), 2 * (b * c + a * w), 1 - 2 * (a * a + b * b)}}};
}

// Atoms already placed, hashed by cells of the contact distance.
class ContactGrid {
 public:
  bool Clear(Vec p, const std::vector<Vec>& placed) const {
    const auto [cx, cy, cz] = CellOf(p);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          auto it = cells_.find(Key(cx + dx, cy + dy, cz + dz));
          if (it == cells_.end()) continue;
          for (std::size_t atom : it->second)
            if (Length(placed[atom] - p) < kContact) return false;
        }
    return true;
  }
  void Insert(Vec p, std::size_t atom) {
    const auto [cx, cy, cz] = CellOf(p);
    cells_[Key(cx, cy, cz)].push_back(atom);
  }

 private:
  struct Cell {
    std::int64_t x, y, z;
  };
  static Cell CellOf(Vec p) {
    return {static_cast<std::int64_t>(std::floor(p.x / kContact)),
            static_cast<std::int64_t>(std::floor(p.y / kContact)),
            static_cast<std::int64_t>(std::floor(p.z / kContact))};
  }
  static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z) {
    auto part = [](std::int64_t v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1FFFFF; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
  }
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

// A value rounded to four decimals, as coordinate files usually carry them.
float Rounded4(double v) { return static_cast<float>(std::round(v * 1e4) / 1e4); }

}  // namespace

XyzGenerator::XyzGenerator(std::int32_t atoms, std::uint64_t seed) : seed_(seed) {
  SplitMix rng(seed);
  const std::vector<Template>& templates = Templates();
  static const Template lone = LoneAtom();

  // Choose molecules until the atoms are used up; never leave a single atom over.
  std::vector<const Template*> chosen;
  for (std::int32_t remaining = std::max(atoms, 1); remaining > 0;) {
    if (remaining == 1) {
      chosen.push_back(&lone);
      break;
    }
    std::vector<const Template*> fits;
    for (const Template& t : templates)
      if (t.Size() <= remaining && remaining - t.Size() != 1) fits.push_back(&t);
    chosen.push_back(fits[rng.Below(fits.size())]);
    remaining -= chosen.back()->Size();
  }
  molecules_ = static_cast<std::int32_t>(chosen.size());

  // Random sequential placement in a box sized for a liquid-like density; a molecule that
  // finds no free place after many tries makes the box a little larger.
  const std::int32_t total = std::max(atoms, 1);
  boxSide_ = std::cbrt(static_cast<double>(total) / kTargetDensity);
  std::vector<Vec> placed;
  placed.reserve(static_cast<std::size_t>(total));
  ContactGrid grid;
  for (const Template* t : chosen) {
    std::vector<Vec> trial(t->positions.size());
    for (int attempt = 0;; ++attempt) {
      if (attempt > 0 && attempt % 200 == 0) boxSide_ *= 1.05;
      const Rotation r = RandomRotation(rng);
      const double span = std::max(boxSide_ - 2 * t->radius, 0.0);
      const Vec centre{t->radius + span * rng.Uniform(), t->radius + span * rng.Uniform(),
                       t->radius + span * rng.Uniform()};
      bool clear = true;
      for (std::size_t k = 0; k < trial.size() && clear; ++k) {
        trial[k] = centre + r.Apply(t->positions[k]);
        clear = grid.Clear(trial[k], placed);
      }
      if (clear) break;
    }
    const auto base = static_cast<std::int32_t>(placed.size());
    for (std::size_t k = 0; k < trial.size(); ++k) {
      grid.Insert(trial[k], placed.size());
      placed.push_back(trial[k]);
      symbols_.push_back(t->symbols[k]);
      charge_.push_back(t->charges[k]);
    }
    for (const auto& [a, b] : t->bonds) bonds_.emplace_back(base + a, base + b);
  }
  for (const Vec& p : placed) {
    x_.push_back(p.x);
    y_.push_back(p.y);
    z_.push_back(p.z);
  }
  std::sort(bonds_.begin(), bonds_.end());
}

void XyzGenerator::AppendStep(std::int32_t step, std::string& text) const {
  // Each step has its own stream, so a step's text does not depend on the steps before it.
  SplitMix rng(seed_ ^ (0xD1B54A32D192ED03ULL * (static_cast<std::uint64_t>(step) + 1)));
  const double energy = -11.7 * molecules_ + 2.5 * std::sin(0.05 * step) + rng.Jitter(0.3);
  text += IntegerText(Atoms());
  text += "\r\n";
  text += "Step " + IntegerText(std::int64_t{step} + 1) + " energy " +
          GeneralNumber(std::round(energy * 1e4) / 1e4) + " kcal/mol\r\n";
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    text += symbols_[i];
    text += ' ';
    text += PrintNumber(Rounded4((x_[i] + rng.Jitter(kJitterSigma)) * scale_));
    text += PrintNumber(Rounded4((y_[i] + rng.Jitter(kJitterSigma)) * scale_));
    text += PrintNumber(Rounded4((z_[i] + rng.Jitter(kJitterSigma)) * scale_));
    text += PrintNumber(Rounded4(charge_[i]));
    text += "\r\n";
  }
}

bool XyzGenerator::WriteFile(const std::string& path, std::int32_t steps,
                             std::string& error) const {
  TextWriter writer;
  if (const FileError e = writer.Open(path)) {
    error = "cannot create " + path + " (error " + IntegerText(e.number) + ")";
    return false;
  }
  std::string buffer;
  for (std::int32_t s = 0; s < steps; ++s) {
    AppendStep(s, buffer);
    if (buffer.size() >= (1U << 20)) {
      writer.Write(buffer);
      buffer.clear();
    }
  }
  writer.Write(buffer);
  if (!writer.Close()) {
    error = "cannot write " + path + " in full";
    return false;
  }
  return true;
}

}  // namespace quorvel
