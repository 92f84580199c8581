#pragma once
// The faults of a file's atom lines that do not stop its load: fields that could not be read
// (taken as 0) and lines that end with a tab after z ("no charges present"). They are
// gathered in file order and shown once per load, naming the first of each kind and how
// many there were, so a badly damaged file gives one message rather than one per field.

#include <cstdint>
#include <string>

namespace quorvel {

enum class AtomField : std::uint8_t { X, Y, Z, Charge };
enum class FieldProblem : std::uint8_t { None, Empty, NotANumber, OutOfRange };

// Where an atom line is: 1-based step, atom and line of the file.
struct AtomLinePlace {
  std::int64_t step = 0, atom = 0, line = 0;
};

class ReadWarnings {
 public:
  // True until the first field is counted: the caller works out the place only then.
  bool WantsFieldPlace() const { return fields_ == 0; }
  bool WantsNoChargePlace() const { return noChargeLines_ == 0; }
  void CountField(AtomField field, FieldProblem problem, const AtomLinePlace& place);
  void CountNoChargeLine(const AtomLinePlace& place);

  bool Any() const { return fields_ != 0 || noChargeLines_ != 0; }
  // The one message of the load: "problem with file: ..." and "no charges present: ...",
  // in that order, each naming its first line; the empty text when nothing was counted.
  std::string Text() const;

 private:
  std::int64_t fields_ = 0;
  AtomField firstField_ = AtomField::X;
  FieldProblem firstProblem_ = FieldProblem::None;
  AtomLinePlace firstFieldPlace_;
  std::int64_t noChargeLines_ = 0;
  AtomLinePlace firstNoChargePlace_;
};

}  // namespace quorvel
