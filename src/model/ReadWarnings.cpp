#include "model/ReadWarnings.h"

#include "model/numbers.h"

namespace quorvel {
namespace {

std::string FieldName(AtomField field) {
  switch (field) {
    case AtomField::X:
      return "x";
    case AtomField::Y:
      return "y";
    case AtomField::Z:
      return "z";
    case AtomField::Charge:
      return "charge";
  }
  return {};
}

std::string ProblemText(FieldProblem problem) {
  switch (problem) {
    case FieldProblem::Empty:
      return "is empty";
    case FieldProblem::NotANumber:
      return "is not a number";
    case FieldProblem::OutOfRange:
      return "is beyond single precision";
    case FieldProblem::None:
      break;
  }
  return {};
}

std::string PlaceText(const AtomLinePlace& place) {
  return "atom " + IntegerText(place.atom) + " in step " + IntegerText(place.step) + " (line " +
         IntegerText(place.line) + ")";
}

}  // namespace

void ReadWarnings::CountField(AtomField field, FieldProblem problem, const AtomLinePlace& place) {
  if (fields_++ != 0) return;
  firstField_ = field;
  firstProblem_ = problem;
  firstFieldPlace_ = place;
}

void ReadWarnings::CountNoChargeLine(const AtomLinePlace& place) {
  if (noChargeLines_++ == 0) firstNoChargePlace_ = place;
}

std::string ReadWarnings::Text() const {
  std::string text;
  if (fields_ != 0) {
    const std::string first = "the " + FieldName(firstField_) + " field of " +
                              PlaceText(firstFieldPlace_) + ", which " +
                              ProblemText(firstProblem_) + ".";
    text = "problem with file: ";
    if (fields_ == 1)
      text += "1 field could not be read and was taken as 0. It is " + first;
    else
      text += IntegerText(fields_) +
              " fields could not be read and were taken as 0. The first is " + first;
  }
  if (noChargeLines_ != 0) {
    if (!text.empty()) text += "\n\n";
    text += "no charges present: ";
    const std::string first = PlaceText(firstNoChargePlace_) + ".";
    if (noChargeLines_ == 1)
      text += "1 line ends with a tab after z and has the charge 0. It is " + first;
    else
      text += IntegerText(noChargeLines_) +
              " lines end with a tab after z and have the charge 0. The first is " + first;
  }
  return text;
}

}  // namespace quorvel
