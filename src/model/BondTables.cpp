#include "model/BondTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <set>

#include "model/ParallelSteps.h"

namespace quorvel {
namespace {

// Fewer bonds than this in one append are not worth starting threads for.
constexpr std::size_t kParallelFrom = 1 << 14;

}  // namespace

BondTables::BondTables(const BondTables& other)
    : atoms_(other.atoms_),
      steps_(other.steps_),
      pairs_(other.pairs_),
      adjacency_(other.adjacency_),
      pairStart_(other.pairStart_),
      adjacencyStart_(other.adjacencyStart_) {
  own_.resize(other.own_.size());
  for (std::size_t s = 0; s < own_.size(); ++s)
    if (other.own_[s]) own_[s] = std::make_unique<StepBonds>(*other.own_[s]);
}

BondTables& BondTables::operator=(const BondTables& other) {
  if (this != &other) *this = BondTables(other);
  return *this;
}

void BondTables::Reset(std::int32_t atoms, std::int32_t steps) {
  atoms_ = std::max(atoms, 0);
  steps_ = std::max(steps, 0);
  std::vector<BondPair>().swap(pairs_);
  decltype(adjacency_)().swap(adjacency_);
  pairStart_.assign(1, 0);
  adjacencyStart_.assign(1, 0);
  std::vector<std::unique_ptr<StepBonds>>().swap(own_);
}

void BondTables::BuildAdjacency(std::span<const BondPair> list, std::int32_t* adj) const {
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  const std::size_t entries = 2 * list.size();
  std::fill(adj, adj + base, 0);
  // Degrees summed up give each atom's end; filling backwards moves every end down to
  // the atom's start.
  for (const BondPair& p : list) {
    ++adj[static_cast<std::size_t>(p.first)];
    ++adj[static_cast<std::size_t>(p.second)];
  }
  for (std::size_t a = 1; a + 1 < base; ++a) adj[a] += adj[a - 1];
  adj[base - 1] = static_cast<std::int32_t>(entries);
  for (auto p = list.rbegin(); p != list.rend(); ++p) {
    adj[base + static_cast<std::size_t>(--adj[static_cast<std::size_t>(p->first)])] = p->second;
    adj[base + static_cast<std::size_t>(--adj[static_cast<std::size_t>(p->second)])] = p->first;
  }
  for (std::size_t a = 0; a + 1 < base; ++a) {
    std::int32_t* first = adj + base + static_cast<std::size_t>(adj[a]);
    std::int32_t* last = adj + base + static_cast<std::size_t>(adj[a + 1]);
    if (!std::is_sorted(first, last)) std::sort(first, last);
  }
}

void BondTables::BuildAdjacency(StepBonds& step) const {
  std::vector<std::int32_t>& adj = step.adjacency;
  if (step.list.empty()) {
    std::vector<std::int32_t>().swap(adj);
    return;
  }
  const std::size_t size = AdjacencySize(step.list.size());
  // Offsets are 32-bit; a step this dense could not be held anyway.
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::bad_alloc();
  adj.resize(size);
  BuildAdjacency(step.list, adj.data());
}

void BondTables::AppendSteps(std::span<const std::vector<BondPair>> lists) {
  const std::size_t filled = pairStart_.size() - 1;
  const std::size_t count = std::min(lists.size(), static_cast<std::size_t>(steps_) - filled);
  if (count == 0) return;
  std::size_t pairs = pairs_.size(), adjacency = adjacency_.size();
  for (std::size_t k = 0; k < count; ++k) {
    pairs += lists[k].size();
    const std::size_t size = AdjacencySize(lists[k].size());
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw std::bad_alloc();
    adjacency += size;
  }
  // Room for the steps still to come at the rate of those so far, so the store is seldom
  // moved as it grows.
  const double rate = static_cast<double>(filled + count) / static_cast<double>(steps_);
  auto reserve = [rate](auto& table, std::size_t needed) {
    if (table.capacity() >= needed) return;
    table.reserve(
        std::max(needed, static_cast<std::size_t>(static_cast<double>(needed) / rate * 1.05)));
  };
  reserve(pairs_, pairs);
  reserve(adjacency_, adjacency);
  pairStart_.reserve(static_cast<std::size_t>(steps_) + 1);
  adjacencyStart_.reserve(static_cast<std::size_t>(steps_) + 1);
  for (std::size_t k = 0; k < count; ++k) {
    pairs_.insert(pairs_.end(), lists[k].begin(), lists[k].end());
    pairStart_.push_back(pairs_.size());
    adjacencyStart_.push_back(adjacencyStart_.back() + AdjacencySize(lists[k].size()));
  }
  adjacency_.resize(adjacency);
  const bool parallel = pairs - (pairStart_[filled]) >= kParallelFrom;
  ForEachStepInParallel(
      0, static_cast<std::int32_t>(count), parallel ? WorkerCount() : 1, [&](std::int32_t k, int) {
        const std::size_t s = filled + static_cast<std::size_t>(k);
        if (lists[static_cast<std::size_t>(k)].empty()) return;
        BuildAdjacency(lists[static_cast<std::size_t>(k)], adjacency_.data() + adjacencyStart_[s]);
      });
}

BondTables::StepView BondTables::View(std::int32_t step) const {
  if (!InStepRange(step)) return {};
  const auto s = static_cast<std::size_t>(step);
  if (!own_.empty() && own_[s]) return {own_[s]->list, own_[s]->adjacency};
  if (s + 1 >= pairStart_.size()) return {};
  return {
      std::span<const BondPair>(pairs_).subspan(pairStart_[s], pairStart_[s + 1] - pairStart_[s]),
      std::span<const std::int32_t>(adjacency_)
          .subspan(adjacencyStart_[s], adjacencyStart_[s + 1] - adjacencyStart_[s])};
}

std::unique_ptr<BondTables::StepBonds>& BondTables::OwnSlot(std::int32_t step) {
  if (own_.empty()) own_.resize(static_cast<std::size_t>(steps_));
  return own_[static_cast<std::size_t>(step)];
}

BondTables::StepBonds& BondTables::Own(std::int32_t step) {
  std::unique_ptr<StepBonds>& own = OwnSlot(step);
  if (!own) {
    const StepView view = View(step);
    own = std::make_unique<StepBonds>();
    own->list.assign(view.list.begin(), view.list.end());
    own->adjacency.assign(view.adjacency.begin(), view.adjacency.end());
  }
  return *own;
}

void BondTables::SetStep(std::int32_t step, std::vector<BondPair> list) {
  if (!InStepRange(step)) return;
  auto own = std::make_unique<StepBonds>();
  StepBonds& target = *own;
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
  if (repeated) {
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    std::vector<BondPair> unique;
    unique.reserve(target.list.size());
    for (const BondPair& p : target.list)
      if (seen.insert({p.first, p.second}).second) unique.push_back(p);
    target.list = std::move(unique);
    target.list.shrink_to_fit();
    BuildAdjacency(target);
  }
  OwnSlot(step) = std::move(own);
}

void BondTables::CopyStep(std::int32_t from, std::int32_t to) {
  if (!InStepRange(from) || !InStepRange(to) || from == to) return;
  const StepView view = View(from);
  auto own = std::make_unique<StepBonds>();
  own->list.assign(view.list.begin(), view.list.end());
  own->adjacency.assign(view.adjacency.begin(), view.adjacency.end());
  OwnSlot(to) = std::move(own);
}

std::int32_t BondTables::Count(std::int32_t step) const {
  return static_cast<std::int32_t>(View(step).list.size());
}

std::span<const BondPair> BondTables::List(std::int32_t step) const { return View(step).list; }

std::span<const std::int32_t> BondTables::Neighbours(std::int32_t atom, std::int32_t step) const {
  if (!InAtomRange(atom)) return {};
  const std::span<const std::int32_t> adj = View(step).adjacency;
  if (adj.empty()) return {};
  const std::size_t base = static_cast<std::size_t>(atoms_) + 1;
  const auto a = static_cast<std::size_t>(atom);
  return adj.subspan(base + static_cast<std::size_t>(adj[a]),
                     static_cast<std::size_t>(adj[a + 1] - adj[a]));
}

bool BondTables::Bonded(std::int32_t i, std::int32_t j, std::int32_t step) const {
  const std::span<const std::int32_t> n = Neighbours(i, step);
  return std::binary_search(n.begin(), n.end(), j);
}

std::int64_t BondTables::TotalBonds() const {
  std::int64_t total = 0;
  for (std::int32_t s = 0; s < steps_; ++s) total += Count(s);
  return total;
}

bool BondTables::Add(std::int32_t i, std::int32_t j, std::int32_t step) {
  if (!InStepRange(step) || !InAtomRange(i) || !InAtomRange(j) || i == j) return false;
  if (Bonded(i, j, step)) return false;
  const std::int32_t a = std::min(i, j);
  const std::int32_t b = std::max(i, j);
  StepBonds& target = Own(step);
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
  if (!Bonded(a, b, step)) return false;
  StepBonds& target = Own(step);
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
  std::size_t bytes = sizeof(*this) + pairs_.capacity() * sizeof(BondPair) +
                      adjacency_.capacity() * sizeof(std::int32_t) +
                      (pairStart_.capacity() + adjacencyStart_.capacity()) * sizeof(std::uint64_t) +
                      own_.capacity() * sizeof(std::unique_ptr<StepBonds>);
  for (const auto& own : own_)
    if (own)
      bytes += sizeof(StepBonds) + own->list.capacity() * sizeof(BondPair) +
               own->adjacency.capacity() * sizeof(std::int32_t);
  return bytes;
}

}  // namespace quorvel
