#include "MinimalReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/ComputeBonds.h"
#include "model/ElementTable.h"

namespace quorvel::bench {
namespace {

const char* LineEnd(const char* p, const char* end) {
  const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One field's float; returns where the field ends.
const char* ReadFloat(const char* p, const char* end, float& value, bool& read) {
  while (p < end && IsBlank(*p)) ++p;
  const char* fieldEnd = p;
  while (fieldEnd < end && !IsBlank(*fieldEnd)) ++fieldEnd;
  value = 0;
  read = std::from_chars(p, fieldEnd, value).ec == std::errc{};
  return fieldEnd;
}

struct Scratch {
  std::vector<float> x, y, z;
  std::vector<std::uint8_t> element;
  std::vector<std::int32_t> cell, start, next, order;
};

// Bonds of one step: atoms sorted into cubic cells at least as wide as the largest bond
// limit, each cell tested against itself and its 13 forward neighbours.
std::int64_t StepBonds(Scratch& s, std::int32_t n) {
  float lowX = s.x[0], lowY = s.y[0], lowZ = s.z[0], highX = lowX, highY = lowY, highZ = lowZ;
  float radius = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    lowX = std::min(lowX, s.x[k]), highX = std::max(highX, s.x[k]);
    lowY = std::min(lowY, s.y[k]), highY = std::max(highY, s.y[k]);
    lowZ = std::min(lowZ, s.z[k]), highZ = std::max(highZ, s.z[k]);
    radius = std::max(radius, ElementAt(s.element[k]).radius);
  }
  double cell = static_cast<double>(BondLimit(radius, radius)) * 1.001;
  auto span = [](float low, float high) {
    return static_cast<double>(high) - static_cast<double>(low);
  };
  const double spanX = span(lowX, highX), spanY = span(lowY, highY), spanZ = span(lowZ, highZ);
  // Never many more cells than atoms: wider cells still find every bond.
  const double volume = (spanX / cell + 1) * (spanY / cell + 1) * (spanZ / cell + 1);
  if (volume > 4.0 * n + 64) cell *= std::cbrt(volume / (4.0 * n + 64)) * 1.01;
  const auto nx = static_cast<std::int64_t>(spanX / cell) + 1;
  const auto ny = static_cast<std::int64_t>(spanY / cell) + 1;
  const auto nz = static_cast<std::int64_t>(spanZ / cell) + 1;
  const auto cells = static_cast<std::size_t>(nx * ny * nz);
  s.cell.resize(static_cast<std::size_t>(n));
  s.start.assign(cells + 1, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const auto cx = static_cast<std::int64_t>(span(lowX, s.x[k]) / cell);
    const auto cy = static_cast<std::int64_t>(span(lowY, s.y[k]) / cell);
    const auto cz = static_cast<std::int64_t>(span(lowZ, s.z[k]) / cell);
    s.cell[k] = static_cast<std::int32_t>((cx * ny + cy) * nz + cz);
    ++s.start[static_cast<std::size_t>(s.cell[k]) + 1];
  }
  for (std::size_t c = 1; c <= cells; ++c) s.start[c] += s.start[c - 1];
  s.order.resize(static_cast<std::size_t>(n));
  s.next.assign(s.start.begin(), s.start.end() - 1);
  for (std::int32_t i = 0; i < n; ++i) {
    std::int32_t& place = s.next[static_cast<std::size_t>(s.cell[static_cast<std::size_t>(i)])];
    s.order[static_cast<std::size_t>(place++)] = i;
  }
  std::int64_t bonds = 0;
  auto test = [&](std::int32_t a, std::int32_t b) {
    const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
    const float limit = BondLimit(ElementAt(s.element[i]).radius, ElementAt(s.element[j]).radius);
    if (MeetsBondRule(s.x[i], s.y[i], s.z[i], s.x[j], s.y[j], s.z[j], limit)) ++bonds;
  };
  static constexpr int kForward[13][3] = {
      {0, 0, 1},  {0, 1, -1}, {0, 1, 0}, {0, 1, 1},  {1, -1, -1}, {1, -1, 0}, {1, -1, 1},
      {1, 0, -1}, {1, 0, 0},  {1, 0, 1}, {1, 1, -1}, {1, 1, 0},   {1, 1, 1}};
  for (std::int64_t cx = 0; cx < nx; ++cx)
    for (std::int64_t cy = 0; cy < ny; ++cy)
      for (std::int64_t cz = 0; cz < nz; ++cz) {
        const auto c = static_cast<std::size_t>((cx * ny + cy) * nz + cz);
        const std::int32_t begin = s.start[c], end = s.start[c + 1];
        if (begin == end) continue;
        for (std::int32_t p = begin; p < end; ++p)
          for (std::int32_t q = p + 1; q < end; ++q)
            test(s.order[static_cast<std::size_t>(p)], s.order[static_cast<std::size_t>(q)]);
        for (const auto& d : kForward) {
          const std::int64_t ox = cx + d[0], oy = cy + d[1], oz = cz + d[2];
          if (ox >= nx || oy < 0 || oy >= ny || oz < 0 || oz >= nz) continue;
          const auto o = static_cast<std::size_t>((ox * ny + oy) * nz + oz);
          for (std::int32_t p = begin; p < end; ++p)
            for (std::int32_t q = s.start[o]; q < s.start[o + 1]; ++q)
              test(s.order[static_cast<std::size_t>(p)], s.order[static_cast<std::size_t>(q)]);
        }
      }
  return bonds;
}

}  // namespace

MinimalCounts MinimalRead(const std::string& path) {
  MinimalCounts counts;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return counts;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
    ::close(fd);
    return counts;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return counts;
  const char* text = static_cast<const char*>(mapped);
  const char* end = text + size;

  // The step blocks: a count line, a title, that many atom lines.
  std::vector<const char*> blocks;  // the first atom line of each step
  std::int32_t atoms = 0;
  std::from_chars(text, LineEnd(text, end), atoms);
  const char* p = text;
  while (atoms > 0 && p < end) {
    p = LineEnd(p, end) + 1;  // count line
    if (p >= end) break;
    p = LineEnd(p, end) + 1;  // title
    const char* first = p;
    std::int32_t a = 0;
    for (; a < atoms && p < end; ++a) p = LineEnd(p, end) + 1;
    if (a < atoms) break;
    blocks.push_back(first);
  }

  std::int64_t numbers = 0, bonds = 0;
  double checksum = 0;
  const auto steps = static_cast<std::int64_t>(blocks.size());
#pragma omp parallel reduction(+ : numbers, bonds, checksum)
  {
    Scratch s;
    s.x.resize(static_cast<std::size_t>(atoms));
    s.y.resize(static_cast<std::size_t>(atoms));
    s.z.resize(static_cast<std::size_t>(atoms));
    s.element.resize(static_cast<std::size_t>(atoms));
#pragma omp for schedule(dynamic, 4)
    for (std::int64_t step = 0; step < steps; ++step) {
      const char* q = blocks[static_cast<std::size_t>(step)];
      for (std::int32_t a = 0; a < atoms; ++a) {
        const char* lineEnd = LineEnd(q, end);
        const char* f = q;
        while (f < lineEnd && IsBlank(*f)) ++f;
        const char* symbolEnd = f;
        while (symbolEnd < lineEnd && !IsBlank(*symbolEnd)) ++symbolEnd;
        const auto k = static_cast<std::size_t>(a);
        s.element[k] = LookupElement(std::string_view(f, static_cast<std::size_t>(symbolEnd - f)));
        float charge = 0;
        bool read = false;
        f = ReadFloat(symbolEnd, lineEnd, s.x[k], read);
        numbers += read ? 1 : 0;
        f = ReadFloat(f, lineEnd, s.y[k], read);
        numbers += read ? 1 : 0;
        f = ReadFloat(f, lineEnd, s.z[k], read);
        numbers += read ? 1 : 0;
        ReadFloat(f, lineEnd, charge, read);
        numbers += read ? 1 : 0;
        checksum += static_cast<double>(s.x[k] + s.y[k] + s.z[k] + charge);
        q = lineEnd + 1;
      }
      bonds += StepBonds(s, atoms);
    }
  }
  ::munmap(mapped, size);
  counts.atoms = atoms;
  counts.steps = steps;
  counts.numbers = numbers;
  counts.bonds = bonds;
  counts.checksum = checksum;
  counts.ok = true;
  return counts;
}

}  // namespace quorvel::bench
