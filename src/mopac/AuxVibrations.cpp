/*
 * Turns the text of a MOPAC .aux file into VibrationData, or shows a message and returns nothing.
 * ReadAuxVibrations runs straight down: it parses the text, picks a section, reads its arrays
 * through Reading, settles how many modes are real and fills the tables. Each array's length is
 * checked against the atom count n before the array is indexed, and the later loops rely on that.
 * Reading carries the chosen section and the text of the latest problem, which the fail lambda
 * shows.
 */
#include "mopac/AuxVibrations.h"

#include <cmath>
#include <vector>

#include "model/numbers.h"
#include "mopac/AuxRecords.h"

namespace quorvel {
namespace {

// Collinear atoms: every atom on the line through the first two, to 1e-3 Angstrom.
bool Collinear(const std::vector<double>& xyz, std::size_t atoms) {
  // This return also keeps the next line inside xyz, which must hold at least two atoms there.
  if (atoms < 3) return true;
  double d[3] = {xyz[3] - xyz[0], xyz[4] - xyz[1], xyz[5] - xyz[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Two first atoms at the same place give no direction to divide by, so the answer is no.
  if (length == 0) return false;
  for (double& c : d) c /= length;
  for (std::size_t a = 2; a < atoms; ++a) {
    const double v[3] = {xyz[3 * a] - xyz[0], xyz[3 * a + 1] - xyz[1], xyz[3 * a + 2] - xyz[2]};
    // d has unit length, so the length of v x d is the atom's distance from the line. With d = (1,
    // 0, 0) and v = (2, 0.01, 0) it is 0.01, above the limit.
    const double cross[3] = {v[1] * d[2] - v[2] * d[1], v[2] * d[0] - v[0] * d[2],
                             v[0] * d[1] - v[1] * d[0]};
    if (std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) > 1e-3)
      return false;
  }
  return true;
}

// Holds a reference to the section, so the parsed AuxFile must outlive it.
struct Reading {
  const AuxSection& section;
  Dialogs& dialogs;
  std::string problem;

  // The numbers of record `name`, `count` of them (0: any).
  bool Numbers(std::string_view name, std::size_t count, std::vector<double>& values) {
    const std::int64_t at = section.Find(name);
    if (at < 0) {
      problem = "it lacks " + std::string(name) + ", which a FORCE run writes.";
      return false;
    }
    const AuxRecord& record = section.records[static_cast<std::size_t>(at)];
    problem = ReadAuxNumbers(record, values);
    if (!problem.empty()) return false;
    if (count != 0 && values.size() != count) {
      problem = AuxWhere(record) + " holds " +
                IntegerText(static_cast<std::int64_t>(values.size())) + " values where " +
                IntegerText(static_cast<std::int64_t>(count)) + " belong to the atoms of ATOM_EL.";
      return false;
    }
    return true;
  }
};

}  // namespace

std::optional<VibrationData> ReadAuxVibrations(std::string_view text, Dialogs& dialogs) {
  std::string error;
  const AuxFile file = ParseAuxText(text, error);
  if (!error.empty()) {
    dialogs.Inform(error);
    return std::nullopt;
  }
  const AuxSection* force = nullptr;
  // There is no break here, so a later section with modes replaces an earlier one.
  for (const AuxSection& section : file.sections)
    if (section.Find("NORMAL_MODES") >= 0) force = &section;
  if (force == nullptr) {
    dialogs.Inform(kAuxNoVibrationsMessage);
    return std::nullopt;
  }
  Reading r{*force, dialogs, {}};
  // Reads r.problem when called, so the problem must be set before each call.
  auto fail = [&]() -> std::optional<VibrationData> {
    dialogs.Inform("This .aux file cannot be read: " + r.problem);
    return std::nullopt;
  };

  const std::int64_t el = force->Find("ATOM_EL");
  std::vector<std::string_view> symbols;
  if (el < 0) {
    r.problem = "it lacks ATOM_EL, the elements of the atoms.";
    return fail();
  }
  r.problem = ReadAuxWords(force->records[static_cast<std::size_t>(el)], symbols);
  if (!r.problem.empty()) return fail();
  const std::size_t n = symbols.size();
  if (n == 0) {
    dialogs.Inform(kAuxNoVibrationsMessage);
    return std::nullopt;
  }
  // Must come before the arrays are read, because NORMAL_MODES grows with the square of n.
  if (n > static_cast<std::size_t>(kMaxVibrationAtoms)) {
    dialogs.Inform(TooManyVibrationAtomsText(static_cast<std::int64_t>(n)));
    return std::nullopt;
  }
  std::vector<double> xyz, masses, frequencies, modes, dipoles;
  if (!r.Numbers("ORIENTATION_ATOM_X", 3 * n, xyz) || !r.Numbers("ISOTOPIC_MASSES", n, masses) ||
      !r.Numbers("VIB._FREQ", 3 * n, frequencies) || !r.Numbers("NORMAL_MODES", 9 * n * n, modes))
    return fail();
  // The dipoles are optional: without the record ModeDipole stays empty, but a record of the wrong
  // length fails the whole file.
  const bool haveDipoles = force->Find("VIB._T_DIP") >= 0;
  if (haveDipoles && !r.Numbers("VIB._T_DIP", 3 * n, dipoles)) return fail();
  // The test is written as !(mass > 0) so that NaN fails too; the masses are divided by below.
  for (std::size_t a = 0; a < n; ++a)
    if (!(masses[a] > 0)) {
      r.problem = "ISOTOPIC_MASSES gives atom " + IntegerText(static_cast<std::int64_t>(a) + 1) +
                  " no mass.";
      return fail();
    }

  // A linear molecule's point group is C*v or D*h; its atoms lie on one line.
  const std::int64_t group = force->Find("POINT_GROUP");
  const std::string_view pointGroup =
      group >= 0 ? force->records[static_cast<std::size_t>(group)].value : std::string_view();
  // Any one sign is enough, so a linear point group counts even when the coordinates miss the
  // tolerance.
  const bool linear = n == 2 || pointGroup == "C*v" || pointGroup == "D*h" || Collinear(xyz, n);
  const auto atoms = static_cast<std::int32_t>(n);
  // Three atoms give 4 vibrations when linear and 3 when bent; a single atom counts as collinear
  // and gives -2, refused below.
  const std::int32_t vibrations = 3 * atoms - (linear ? 5 : 6);
  if (vibrations < 1) {
    dialogs.Inform(kAuxNoVibrationsMessage);
    return std::nullopt;
  }

  VibrationData data;
  data.VibAtomCount = atoms;
  data.ModeCount = vibrations;
  data.linear = linear;
  VibrationTables& t = data.tables;
  t.AtomCount = atoms;
  t.ModeCount = vibrations;
  for (std::size_t a = 0; a < n; ++a) {
    data.symbols.emplace_back(symbols[a]);
    data.EqAtomicNumber.push_back(AtomicNumberOf(symbols[a]));
    t.EqX.push_back(static_cast<float>(xyz[3 * a]));
    t.EqY.push_back(static_cast<float>(xyz[3 * a + 1]));
    t.EqZ.push_back(static_cast<float>(xyz[3 * a + 2]));
  }
  const std::size_t rows = 3 * n;
  t.ModeVector.assign(static_cast<std::size_t>(vibrations) * rows, 0.0F);
  std::vector<double> d(rows);
  for (std::size_t m = 0; m < static_cast<std::size_t>(vibrations); ++m) {
    // Row i belongs to atom i / 3, so rows 0 to 2 share the first atom's mass.
    for (std::size_t i = 0; i < rows; ++i) d[i] = modes[m * rows + i] / std::sqrt(masses[i / 3]);
    double total = 0;
    for (std::size_t a = 0; a < n; ++a)
      total += std::sqrt(d[3 * a] * d[3 * a] + d[3 * a + 1] * d[3 * a + 1] +
                         d[3 * a + 2] * d[3 * a + 2]);
    if (!(total > 0)) {
      r.problem = "NORMAL_MODES gives vibration " + IntegerText(static_cast<std::int64_t>(m) + 1) +
                  " no motion.";
      return fail();
    }
    // Displacement lengths of 0.3 and 0.1 add up to 0.4 and become 0.75 and 0.25.
    for (std::size_t i = 0; i < rows; ++i)
      t.ModeVector[m * rows + i] = static_cast<float>(d[i] / total);
    t.ModeFrequency.push_back(static_cast<float>(frequencies[m]));
    if (haveDipoles) t.ModeDipole.push_back(static_cast<float>(dipoles[m]));
  }
  // Shown on success too, so a message does not by itself mean that the reading failed.
  if (linear) dialogs.Inform(LinearMoleculeText(atoms, vibrations));
  return data;
}

}  // namespace quorvel
