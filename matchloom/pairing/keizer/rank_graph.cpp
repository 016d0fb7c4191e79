/*
 * Moves the ranks and the kept-apart lists into a graph and, unless no pair may meet, runs the
 * blossom matcher on it.
 */
#include "pairing/keizer/rank_graph.h"

#include "algorithm/blossom/matcher.h"

namespace matchloom::pairing::keizer {

std::vector<std::int64_t> matchByRank(std::vector<std::int64_t> rank, std::vector<std::vector<int>> apart) {
  rankGraph graph(std::move(rank), std::move(apart));
  if (graph.empty()) return {};
  return blossom::detail::Matcher<rankGraph::W, rankGraph>(std::move(graph), true).run();
}

}  // namespace matchloom::pairing::keizer
