#include "model/BondTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <set>

namespace quorvel {

void BondTables::Reset(std::int32_t atoms, std::int32_t steps) {
  atoms_ = std::max(atoms, 0);
  std::vector<StepBonds>(static_cast<std::size_t>(std::max(steps, 0))).swap(steps_);
}

void BondTables::BuildAdjacency(StepBonds& step) const {
  std::vector<std::int32_t>& adj = step.adjacency;
  if (step.list.empty()) {
    std::vector<std::int32_t>().swap(adj);
    return;
  }
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  const std::size_t entries = 2 * step.list.size();
  // Offsets are 32-bit; a step this dense could not be held anyway.
  if (base + entries > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::bad_alloc();
  adj.assign(base + entries, 0);
  // Degrees summed up give each atom's end; filling backwards moves every end down to
  // the atom's start.
  for (const BondPair& p : step.list) {
    ++adj[static_cast<std::size_t>(p.first)];
    ++adj[static_cast<std::size_t>(p.second)];
  }
  for (std::size_t a = 1; a + 1 < base; ++a) adj[a] += adj[a - 1];
  adj[base - 1] = static_cast<std::int32_t>(entries);
  for (auto p = step.list.rbegin(); p != step.list.rend(); ++p) {
    adj[base + static_cast<std::size_t>(--adj[static_cast<std::size_t>(p->first)])] = p->second;
    adj[base + static_cast<std::size_t>(--adj[static_cast<std::size_t>(p->second)])] = p->first;
  }
  for (std::size_t a = 0; a + 1 < base; ++a) {
    auto first = adj.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(adj[a]));
    auto last =
        adj.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(adj[a + 1]));
    if (!std::is_sorted(first, last)) std::sort(first, last);
  }
}

void BondTables::SetStep(std::int32_t step, std::vector<BondPair> list) {
  if (!InStepRange(step)) return;
  StepBonds& target = steps_[static_cast<std::size_t>(step)];
  std::size_t kept = 0;
  for (BondPair p : list) {
    if (p.first > p.second) std::swap(p.first, p.second);
    if (p.first == p.second || !InAtomRange(p.first) || !InAtomRange(p.second)) continue;
    list[kept++] = p;
  }
  list.resize(kept);
  target.list = std::move(list);
  BuildAdjacency(target);

  // A repeated pair shows as a repeated neighbour within one atom's range.
  const std::vector<std::int32_t>& adj = target.adjacency;
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  bool repeated = false;
  for (std::size_t a = 0; a + 1 < base && !adj.empty() && !repeated; ++a)
    for (auto k = static_cast<std::size_t>(adj[a]) + 1; k < static_cast<std::size_t>(adj[a + 1]);
         ++k)
      if (adj[base + k] == adj[base + k - 1]) {
        repeated = true;
        break;
      }
  if (!repeated) return;
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  std::vector<BondPair> unique;
  unique.reserve(target.list.size());
  for (const BondPair& p : target.list)
    if (seen.insert({p.first, p.second}).second) unique.push_back(p);
  if (unique.size() == target.list.size()) return;
  target.list = std::move(unique);
  target.list.shrink_to_fit();
  BuildAdjacency(target);
}

void BondTables::CopyStep(std::int32_t from, std::int32_t to) {
  if (!InStepRange(from) || !InStepRange(to) || from == to) return;
  steps_[static_cast<std::size_t>(to)] = steps_[static_cast<std::size_t>(from)];
}

std::int32_t BondTables::Count(std::int32_t step) const {
  if (!InStepRange(step)) return 0;
  return static_cast<std::int32_t>(steps_[static_cast<std::size_t>(step)].list.size());
}

std::span<const BondPair> BondTables::List(std::int32_t step) const {
  if (!InStepRange(step)) return {};
  return steps_[static_cast<std::size_t>(step)].list;
}

std::span<const std::int32_t> BondTables::Neighbours(std::int32_t atom, std::int32_t step) const {
  if (!InStepRange(step) || !InAtomRange(atom)) return {};
  const std::vector<std::int32_t>& adj = steps_[static_cast<std::size_t>(step)].adjacency;
  if (adj.empty()) return {};
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  const auto a = static_cast<std::size_t>(atom);
  return {adj.data() + base + static_cast<std::size_t>(adj[a]),
          static_cast<std::size_t>(adj[a + 1] - adj[a])};
}

bool BondTables::Bonded(std::int32_t i, std::int32_t j, std::int32_t step) const {
  const std::span<const std::int32_t> n = Neighbours(i, step);
  return std::binary_search(n.begin(), n.end(), j);
}

std::int64_t BondTables::TotalBonds() const {
  std::int64_t total = 0;
  for (const StepBonds& s : steps_) total += static_cast<std::int64_t>(s.list.size());
  return total;
}

bool BondTables::Add(std::int32_t i, std::int32_t j, std::int32_t step) {
  if (!InStepRange(step) || !InAtomRange(i) || !InAtomRange(j) || i == j) return false;
  if (Bonded(i, j, step)) return false;
  const std::int32_t a = std::min(i, j);
  const std::int32_t b = std::max(i, j);
  StepBonds& target = steps_[static_cast<std::size_t>(step)];
  target.list.push_back({a, b});
  if (target.adjacency.empty()) {
    BuildAdjacency(target);
    return true;
  }
  std::vector<std::int32_t>& adj = target.adjacency;
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  // Inserts `value` into the sorted range of `atom` and moves the later ranges up.
  auto insert = [&](std::int32_t atom, std::int32_t value) {
    const auto at = static_cast<std::size_t>(atom);
    const auto first =
        adj.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(adj[at]));
    const auto last =
        adj.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(adj[at + 1]));
    adj.insert(std::lower_bound(first, last, value), value);
    for (std::size_t k = at + 1; k < base; ++k) ++adj[k];
  };
  insert(a, b);
  insert(b, a);
  return true;
}

bool BondTables::Remove(std::int32_t i, std::int32_t j, std::int32_t step) {
  if (!InStepRange(step) || !InAtomRange(i) || !InAtomRange(j) || i == j) return false;
  const std::int32_t a = std::min(i, j);
  const std::int32_t b = std::max(i, j);
  StepBonds& target = steps_[static_cast<std::size_t>(step)];
  // The last entry with these ends goes; the others keep their order.
  const auto found = std::find(target.list.rbegin(), target.list.rend(), BondPair{a, b});
  if (found == target.list.rend()) return false;
  target.list.erase(std::next(found).base());
  if (target.list.empty()) {
    std::vector<BondPair>().swap(target.list);
    std::vector<std::int32_t>().swap(target.adjacency);
    return true;
  }
  std::vector<std::int32_t>& adj = target.adjacency;
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  auto erase = [&](std::int32_t atom, std::int32_t value) {
    const auto at = static_cast<std::size_t>(atom);
    const auto first =
        adj.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(adj[at]));
    const auto last =
        adj.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(adj[at + 1]));
    const auto pos = std::lower_bound(first, last, value);
    if (pos == last || *pos != value) return;
    adj.erase(pos);
    for (std::size_t k = at + 1; k < base; ++k) --adj[k];
  };
  erase(a, b);
  erase(b, a);
  return true;
}

std::size_t BondTables::MemoryBytes() const {
  std::size_t bytes = sizeof(*this) + steps_.capacity() * sizeof(StepBonds);
  for (const StepBonds& s : steps_)
    bytes += s.list.capacity() * sizeof(BondPair) + s.adjacency.capacity() * sizeof(std::int32_t);
  return bytes;
}

}  // namespace quorvel
