#pragma once
// A deterministic generator of large multi-step XYZ files for the benchmarks: a box of small
// C/H/N/O molecules (alkane, alcohol, ether and amine chains, aromatic rings, carbonyls,
// water, ammonia) with bonded distances of real molecules, placed so that no two molecules
// come within bonding distance, and a small bounded thermal jitter in every step. Lines end
// in CR LF; each title line carries an energy. The same atom count and seed always give
// the same molecules, and step s is the same text whatever steps are written around it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

class XyzGenerator {
 public:
  // Builds the molecules for `atoms` atoms (at least 1).
  XyzGenerator(std::int32_t atoms, std::uint64_t seed);

  std::int32_t Atoms() const { return static_cast<std::int32_t>(symbols_.size()); }
  std::int32_t Molecules() const { return molecules_; }
  const std::vector<std::string>& Symbols() const { return symbols_; }
  // The bonds of every step under the program's bond rule: 0-based atom pairs, the smaller
  // atom first, in increasing order of first then second atom. The jitter never makes or
  // breaks one.
  const std::vector<std::pair<std::int32_t, std::int32_t>>& Bonds() const { return bonds_; }
  // The side of the cubic box the molecules sit in, in Angstrom.
  double BoxSide() const { return boxSide_; }

  // Multiplies every coordinate written from now on by `scale`: 0.1 gives the file of a
  // structure in nanometres read as Angstrom, whose bonds are then no longer Bonds().
  void SetScale(double scale) { scale_ = scale; }

  // Appends the text of step `step` (0-based): count line, title, one line per atom.
  void AppendStep(std::int32_t step, std::string& text) const;
  // Writes steps 0 .. steps-1 to `path`; false with `error` set when the file cannot be
  // written in full.
  bool WriteFile(const std::string& path, std::int32_t steps, std::string& error) const;

 private:
  std::uint64_t seed_;
  double scale_ = 1.0;
  std::int32_t molecules_ = 0;
  double boxSide_ = 0;
  std::vector<std::string> symbols_;
  std::vector<double> x_, y_, z_;  // resting positions
  std::vector<float> charge_;
  std::vector<std::pair<std::int32_t, std::int32_t>> bonds_;
};

}  // namespace quorvel
