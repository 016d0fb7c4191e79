#include "tiebreaker/records/cuts.h"

#include <cstddef>
#include <optional>

namespace matchloom::tiebreaker {

namespace {

// Index of the first contribution with the lowest value among those that pass the filter.
template <typename Filter>
std::optional<std::size_t> lowestValue(const contributionList& list, Filter keep) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!keep(list[i])) continue;
    if (!best || list[i].value < list[*best].value) best = i;
  }
  return best;
}

contributionList without(contributionList list, std::size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return list;
}

std::optional<std::size_t> lowestVUR(const contributionList& list) {
  return lowestValue(list, [](const tieBreakContribution& c) { return c.vur; });
}

}  // namespace

contributionList cutLeast(contributionList list) {
  if (list.empty()) return list;
  auto index = lowestVUR(list);
  if (!index) index = lowestValue(list, [](const tieBreakContribution&) { return true; });
  return without(std::move(list), *index);
}

contributionList cutGreatest(contributionList list) {
  if (list.empty()) return list;
  std::size_t best = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i].value > list[best].value) best = i;
  }
  return without(std::move(list), best);
}

contributionList cutLeastSonnebornBerger(contributionList list) {
  if (list.empty()) return list;
  std::size_t least = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const auto& c = list[i];
    const auto& l = list[least];
    if (c.significance < l.significance || (c.significance == l.significance && c.result < l.result)) {
      least = i;
    }
  }
  const auto vur = lowestVUR(list);
  if (vur && list[*vur].value >= list[least].value) return without(std::move(list), *vur);
  return without(std::move(list), least);
}

double sumValues(const contributionList& list) {
  double sum = 0;
  for (const auto& c : list) sum += c.value;
  return sum;
}

}  // namespace matchloom::tiebreaker
