#include "model/XyzProperties.h"

#include <cctype>
#include <vector>

#include "platform/PlainText.h"

namespace quorvel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the value of the Properties key lies in a title: [begin, end) including any quotes,
// and the value without them.
struct PropertiesValue {
  std::size_t begin = 0, end = 0;
  std::string_view text;
};

std::optional<PropertiesValue> FindProperties(std::string_view title) {
  constexpr std::string_view kKey = "Properties";
  for (std::size_t at = 0; at + kKey.size() <= title.size(); ++at) {
    if (at > 0 && !IsBlank(title[at - 1])) continue;
    if (!EqualsIgnoringCase(title.substr(at, kKey.size()), kKey)) continue;
    std::size_t p = at + kKey.size();
    while (p < title.size() && IsBlank(title[p])) ++p;
    if (p >= title.size() || title[p] != '=') continue;
    ++p;
    while (p < title.size() && IsBlank(title[p])) ++p;
    PropertiesValue value;
    value.begin = p;
    if (p < title.size() && (title[p] == '"' || title[p] == '{')) {
      const char close = title[p] == '"' ? '"' : '}';
      const std::size_t stop = title.find(close, p + 1);
      const std::size_t end = stop == std::string_view::npos ? title.size() : stop;
      value.text = title.substr(p + 1, end - p - 1);
      value.end = stop == std::string_view::npos ? title.size() : stop + 1;
    } else {
      std::size_t end = p;
      while (end < title.size() && !IsBlank(title[end])) ++end;
      value.text = title.substr(p, end - p);
      value.end = end;
    }
    return value;
  }
  return std::nullopt;
}

struct Column {
  std::string_view name;
  char type;
  int count;
};

// The name:type:count triples; empty when the value is not such a list.
std::vector<Column> ParseColumns(std::string_view value) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = value.find(':', start);
    parts.push_back(value.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  std::vector<Column> columns;
  if (parts.size() % 3 != 0) return {};
  for (std::size_t i = 0; i < parts.size(); i += 3) {
    const std::string_view name = parts[i], type = parts[i + 1], count = parts[i + 2];
    if (name.empty() || type.size() != 1 || count.empty() || count.size() > 4) return {};
    const char t = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    if (t != 'S' && t != 'R' && t != 'I' && t != 'L') return {};
    int n = 0;
    for (const char c : count) {
      if (c < '0' || c > '9') return {};
      n = n * 10 + (c - '0');
    }
    if (n < 1) return {};
    columns.push_back({name, t, n});
  }
  return columns;
}

}  // namespace

std::optional<XyzColumns> ReadPropertiesColumns(std::string_view title) {
  const std::optional<PropertiesValue> value = FindProperties(title);
  if (!value) return std::nullopt;
  int species = -1, atomicNumber = -1, position = -1;
  int charges = -1, initialCharges = -1;
  std::string_view chargesName;
  int column = 0;
  for (const Column& c : ParseColumns(value->text)) {
    if (c.name == "species" && c.type == 'S' && c.count == 1 && species < 0) species = column;
    if (c.name == "Z" && c.type == 'I' && c.count == 1 && atomicNumber < 0) atomicNumber = column;
    if (c.name == "pos" && c.type == 'R' && c.count == 3 && position < 0) position = column;
    if ((c.name == "charges" || c.name == "charge") && c.type == 'R' && c.count == 1 &&
        charges < 0) {
      charges = column;
      chargesName = c.name;
    }
    if (c.name == "initial_charges" && c.type == 'R' && c.count == 1 && initialCharges < 0)
      initialCharges = column;
    column += c.count;
  }
  if (species < 0) species = atomicNumber;
  if (species < 0 || position < 0) return std::nullopt;
  XyzColumns columns;
  columns.species = species;
  columns.position = position;
  if (charges >= 0) {
    columns.charge = charges;
    columns.chargeName = std::string(chargesName);
  } else if (initialCharges >= 0) {
    columns.charge = initialCharges;
    columns.chargeName = "initial_charges";
  }
  return columns;
}

std::string TitleForWrittenColumns(std::string_view title, bool withCharges) {
  const std::optional<PropertiesValue> value = FindProperties(title);
  if (!value) return std::string(title);
  std::string properties = "species:S:1:pos:R:3";
  if (withCharges) {
    const std::optional<XyzColumns> read = ReadPropertiesColumns(title);
    properties += ":" + (read && read->charge >= 0 ? read->chargeName : std::string("charges"));
    properties += ":R:1";
  }
  std::string out(title.substr(0, value->begin));
  out += properties;
  // Text that followed a closing quote or brace at once would join the unquoted key.
  const std::string_view after = title.substr(value->end);
  if (!after.empty() && !IsBlank(after.front())) out += ' ';
  out += after;
  return out;
}

}  // namespace quorvel
