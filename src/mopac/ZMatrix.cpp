#include "mopac/ZMatrix.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "model/numbers.h"
#include "mopac/MopacText.h"

namespace quorvel {
using namespace mopac;

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
Vec Unit(Vec a) {
  const double l = Length(a);
  return l > 0 ? (1.0 / l) * a : Vec{};
}

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Atom `d` placed at `bond` from `a`, at `angle` d-a-b and `dihedral` d-a-b-c.
Vec Place(Vec a, Vec b, Vec c, double bond, double angle, double dihedral) {
  const Vec ab = Unit(a - b);
  Vec n = Cross(b - c, ab);
  if (Length(n) < 1e-12) {  // a, b and c in a line: any plane through them will do
    n = Cross(ab, std::fabs(ab.x) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0});
  }
  n = Unit(n);
  const Vec m = Cross(n, ab);
  const double t = angle * kRadiansPerDegree, p = dihedral * kRadiansPerDegree;
  return a + (-bond * std::cos(t)) * ab + (bond * std::sin(t) * std::cos(p)) * m +
         (bond * std::sin(t) * std::sin(p)) * n;
}

}  // namespace

bool IsDummySymbol(std::string_view symbol) {
  return symbol == "XX" || symbol == "X" || symbol == "xx" || symbol == "99" || symbol == "Tv" ||
         symbol == "TV";
}

bool ReadGeometryRow(std::string_view line, GeometryRow& row) {
  // The label in brackets may hold blanks: "N(ATOM      1  N   THR A   1)".
  std::string unlabelled;
  if (const std::size_t open = line.find('('); open != std::string_view::npos) {
    const std::size_t close = line.find(')', open);
    if (close == std::string_view::npos) return false;
    unlabelled.assign(line.substr(0, open)).append(line.substr(close + 1));
    line = unlabelled;
  }
  thread_local std::vector<std::string_view> fields;
  SplitFields(line, fields);
  if (fields.size() < 4) return false;
  const std::string_view symbol = fields[0];
  if (StartsWithNumber(symbol) && !std::isdigit(static_cast<unsigned char>(symbol[0])))
    return false;  // "-1.5 ...": a row of numbers, not of an atom
  double numbers[12];
  std::size_t count = 0;
  for (std::size_t i = 1; i < fields.size() && count < 12; ++i) {
    std::size_t used = 0;
    const double v = ReadLeadingNumber(fields[i], &used);
    if (used != fields[i].size() || !std::isfinite(v)) break;  // a trailing comment or label
    numbers[count++] = v;
  }
  auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) <= 1e6; };
  auto flag = [&](std::size_t i) { return whole(numbers[i]) && std::fabs(numbers[i]) <= 1; };
  row.symbol.assign(symbol);
  row.values = {};
  row.flags = {};
  row.partners = {};
  const bool flagged = count >= 6 && flag(1) && flag(3) && flag(5);
  if (count >= 9 && flagged) {
    // value flag value flag value flag a b c
    for (std::size_t k = 0; k < 3; ++k) {
      row.values[k] = numbers[2 * k];
      row.flags[k] = static_cast<int>(numbers[2 * k + 1]);
      if (!whole(numbers[6 + k])) return false;
      row.partners[k] = static_cast<int>(numbers[6 + k]);
    }
  } else if (flagged) {
    for (std::size_t k = 0; k < 3; ++k) {
      row.values[k] = numbers[2 * k];
      row.flags[k] = static_cast<int>(numbers[2 * k + 1]);
    }
  } else if (count == 6) {
    // value value value a b c
    for (std::size_t k = 0; k < 3; ++k) {
      row.values[k] = numbers[k];
      if (!whole(numbers[3 + k])) return false;
      row.partners[k] = static_cast<int>(numbers[3 + k]);
    }
  } else if (count >= 3) {
    for (std::size_t k = 0; k < 3; ++k) row.values[k] = numbers[k];
  } else {
    return false;
  }
  row.internal = row.partners[0] != 0 || row.partners[1] != 0 || row.partners[2] != 0;
  return true;
}

std::vector<CartesianAtom> CartesianGeometry(const std::vector<GeometryRow>& rows,
                                             std::string& problem) {
  bool internal = false;
  for (const GeometryRow& r : rows) internal = internal || r.internal;
  std::vector<Vec> at(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GeometryRow& r = rows[i];
    if (!internal) {
      at[i] = {r.values[0], r.values[1], r.values[2]};
      continue;
    }
    // MOPAC's defaults for the first atoms: atom 2 bonds to 1, atom 3 to 2 with angle at 1.
    std::array<int, 3> p = r.partners;
    if (i == 1 && p[0] == 0) p[0] = 1;
    if (i == 2 && p[0] == 0) p = {2, 1, 0};
    const int needed = i >= 3 ? 3 : static_cast<int>(i);
    for (int k = 0; k < needed; ++k) {
      if (p[k] < 1 || static_cast<std::size_t>(p[k]) > i) {
        problem = "atom " + IntegerText(static_cast<std::int64_t>(i) + 1) + " refers to atom " +
                  IntegerText(p[k]) + ", which is not placed before it";
        return {};
      }
    }
    const double bond = r.values[0], angle = r.values[1], dihedral = r.values[2];
    if (i == 0) {
      at[i] = {};
    } else if (i == 1) {
      at[i] = at[p[0] - 1] + Vec{bond, 0, 0};
    } else if (i == 2) {
      // In the xy plane, on the side of positive y.
      const Vec a = at[p[0] - 1], u = Unit(at[p[1] - 1] - a);
      Vec v{-u.y, u.x, 0};
      if (Length(v) < 1e-12) v = {1, 0, 0};
      if (v.y < 0 || (v.y == 0 && v.x < 0)) v = -1.0 * v;
      v = Unit(v);
      const double t = angle * kRadiansPerDegree;
      at[i] = a + (bond * std::cos(t)) * u + (bond * std::sin(t)) * v;
    } else {
      at[i] = Place(at[p[0] - 1], at[p[1] - 1], at[p[2] - 1], bond, angle, dihedral);
    }
  }
  std::vector<CartesianAtom> atoms;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (IsDummySymbol(rows[i].symbol)) continue;
    atoms.push_back({rows[i].symbol, at[i].x, at[i].y, at[i].z});
  }
  return atoms;
}

std::string GeometryValueName(const std::vector<GeometryRow>& rows, std::size_t index, int which) {
  auto label = [&](std::size_t i) {
    return rows[i].symbol + IntegerText(static_cast<std::int64_t>(i) + 1);
  };
  std::string name = label(index);
  for (int k = 0; k <= which; ++k) {
    const int partner = rows[index].partners[k];
    if (partner < 1 || static_cast<std::size_t>(partner) > rows.size()) break;
    name += "-" + label(static_cast<std::size_t>(partner) - 1);
  }
  static constexpr const char* kKinds[] = {" distance (\u00c5)", " angle (\u00b0)",
                                           " dihedral (\u00b0)"};
  return name + kKinds[which];
}

}  // namespace quorvel
