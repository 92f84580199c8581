#include <algorithm>
#include <cmath>

#include "model/ElementData.h"
#include "model/LoadStructureFile.h"
#include "model/XyzReader.h"
#include "model/numbers.h"

namespace quorvel {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

void TrimBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
}

// At most three leading tabs go, one at a time; a blank after a tab stays.
void DropTabs(std::string_view& text) {
  for (int k = 0; k < 3 && !text.empty() && text.front() == '\t'; ++k) text.remove_prefix(1);
}

// Leading blanks, then up to three tabs: what separates two fields.
void DropSeparators(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  DropTabs(text);
}

// The field at the start of `rest`: up to the first blank or tab, which stays in `rest`.
std::string_view TakeField(std::string_view& rest) {
  std::size_t end = 0;
  while (end < rest.size() && !IsSeparator(rest[end])) ++end;
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end);
  return field;
}

// A field's number; 0 with the problem when the field is empty, does not start with a
// number, or its number does not fit a float.
float FieldValue(std::string_view field, FieldProblem& problem) {
  if (field.empty()) {
    problem = FieldProblem::Empty;
    return 0.0F;
  }
  std::size_t used = 0;
  const float value = ReadLeadingFloat(field, &used);
  if (used == 0) {
    problem = FieldProblem::NotANumber;
    return 0.0F;
  }
  if (!std::isfinite(value)) {
    problem = FieldProblem::OutOfRange;
    return 0.0F;
  }
  return value;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The field that starts at `p` (no blank before it) up to a blank or `end`, read by the
// plain-number fast path; false when it needs the full rules: a tab, a text that is not a
// whole plain number, or a value beyond single precision.
bool PlainField(const char*& p, const char* end, float& value) {
  const char* fieldEnd = p;
  while (fieldEnd != end && *fieldEnd != ' ') {
    if (*fieldEnd == '\t') return false;
    ++fieldEnd;
  }
  std::size_t used = 0;
  if (!ReadPlainFloat(std::string_view(p, static_cast<std::size_t>(fieldEnd - p)), used, value) ||
      p + used != fieldEnd || !std::isfinite(value))
    return false;
  p = fieldEnd;
  return true;
}

const char* SkipSpaces(const char* p, const char* end) {
  while (p != end && *p == ' ') ++p;
  return p;
}

// The ordinary atom line in one pass: blanks, a symbol of one or two letters, blanks and
// plain numbers, no tab. Gives exactly what the full rules give such a line; false, with
// `out` unspecified and `noChargeFields` unchanged, for every other line.
bool SplitOrdinaryAtomLine(std::string_view line, bool& noChargeFields, AtomLineView& out) {
  const char* p = SkipSpaces(line.data(), line.data() + line.size());
  const char* end = line.data() + line.size();
  while (end != p && end[-1] == ' ') --end;
  if (end - p < 3 || !IsLetter(p[0]) || !(IsLetter(p[1]) || p[1] == ' ')) return false;
  out = AtomLineView{};
  out.symbol = std::string_view(p, p[1] == ' ' ? 1 : 2);
  p += 2;
  float* fields[] = {&out.x, &out.y, &out.z};
  for (float* field : fields) {
    p = SkipSpaces(p, end);
    if (p == end || !PlainField(p, end, *field)) return false;
  }
  if (p == end) {
    out.endedAfterZ = true;
    noChargeFields = true;
    return true;
  }
  if (noChargeFields) return true;
  p = SkipSpaces(p, end);
  // Past the charge the line is not read: a tab there changes nothing.
  const char* chargeEnd = p;
  while (chargeEnd != end && *chargeEnd != ' ' && *chargeEnd != '\t') ++chargeEnd;
  std::size_t used = 0;
  const std::string_view charge(p, static_cast<std::size_t>(chargeEnd - p));
  if (p == end || *p == '\t' || !ReadPlainFloat(charge, used, out.charge) ||
      used != charge.size() || !std::isfinite(out.charge))
    return false;
  out.chargeRead = true;
  return true;
}

}  // namespace

void SplitAtomLineView(std::string_view line, bool& noChargeFields, AtomLineView& out) {
  if (SplitOrdinaryAtomLine(line, noChargeFields, out)) return;
  out = AtomLineView{};
  TrimBlanks(line);
  DropTabs(line);

  // A one-character symbol is followed by a tab or a blank; "H-1.5" has the symbol "H-".
  std::size_t used =
      line.size() >= 2 && line[1] == '\t' ? 1 : std::min<std::size_t>(2, line.size());
  // Atomic numbers 100 to 118 take three characters.
  if (line.size() >= 3 && (line.size() == 3 || IsSeparator(line[3])) &&
      AtomicNumberOfDigits(line.substr(0, 3)) >= 100)
    used = 3;
  std::string_view symbol = line.substr(0, used);
  TrimBlanks(symbol);
  out.symbol = symbol;
  // A symbol that is a whole number names the element of that atomic number, unless more
  // of the line follows it at once ("123 0 0" has the symbol "12" and an x of 3).
  const std::size_t symbolEnd =
      static_cast<std::size_t>(symbol.data() - line.data()) + symbol.size();
  if (symbolEnd == line.size() || IsSeparator(line[symbolEnd]))
    out.atomicNumber = AtomicNumberOfDigits(symbol);
  std::string_view rest = line.substr(used);

  DropSeparators(rest);
  out.x = FieldValue(TakeField(rest), out.xProblem);
  DropSeparators(rest);
  out.y = FieldValue(TakeField(rest), out.yProblem);
  DropSeparators(rest);
  out.z = FieldValue(TakeField(rest), out.zProblem);
  if (rest.empty()) {
    out.endedAfterZ = true;
    noChargeFields = true;
    return;
  }
  if (noChargeFields) return;
  DropSeparators(rest);
  const std::string_view charge = TakeField(rest);
  if (charge.empty()) {
    out.emptyCharge = true;
    return;
  }
  out.charge = FieldValue(charge, out.chargeProblem);
  out.chargeRead = true;
}

void SplitExtendedAtomLine(std::string_view line, const XyzColumns& columns, AtomLineView& out) {
  out = AtomLineView{};
  const int last = std::max({columns.species, columns.position + 2, columns.charge});
  std::string_view fields[4];  // symbol, x, y, z; the charge follows
  std::string_view charge;
  std::string_view rest = line;
  for (int column = 0; column <= last; ++column) {
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    const std::string_view field = TakeField(rest);
    if (column == columns.species) fields[0] = field;
    if (column >= columns.position && column < columns.position + 3)
      fields[1 + column - columns.position] = field;
    if (column == columns.charge) charge = field;
  }
  out.symbol = fields[0];
  out.atomicNumber = AtomicNumberOfDigits(fields[0]);
  out.x = FieldValue(fields[1], out.xProblem);
  out.y = FieldValue(fields[2], out.yProblem);
  out.z = FieldValue(fields[3], out.zProblem);
  if (columns.charge < 0) return;
  out.charge = FieldValue(charge, out.chargeProblem);
  out.chargeRead = !charge.empty();
}

}  // namespace quorvel
