#pragma once
// The global bracket pairing on weights of type W. Included only by the per-width files made from
// global_run_width.cpp.in: each width is compiled on its own.
#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>

#include "algorithm/blossom/matcher.h"
#include "pairing/swisslib/matching/criteria_pairs.h"
#include "pairing/swisslib/matching/global_run.h"
#include "pairing/swisslib/matching/pair_tables.h"

namespace matchloom::swisslib {

namespace detail {

template <class W>
bool positive(const W& w) {
  return w.sign() > 0;
}

template <class W>
class globalRun {
 public:
  explicit globalRun(const globalInput& in)
      : ctx_(in.ctx),
        groups_(in.groups),
        cc_(in.cc),
        mc_(in.mc),
        states_(in.states),
        params_(in.params),
        weightBits_(in.weightBits) {}

  GlobalPairing run() {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      bounds_.push_back(static_cast<int>(players_.size()));
      for (const PlayerState* p : groups_[g].Players) {
        players_.push_back(p);
        groupOf_.push_back(static_cast<int>(g));
      }
    }
    bounds_.push_back(static_cast<int>(players_.size()));
    n_ = static_cast<int>(players_.size());
    GlobalPairing out;
    if (n_ == 1) {
      out.Unmatched = players_[0];
      return out;
    }
    admissible_.reset(n_);
    for (int i = 0; i < n_; ++i) {
      for (int j = i + 1; j < n_; ++j) {
        const PlayerState &a = *players_[i], &b = *players_[j];
        admissible_.set(i, j,
                        !HasPlayed(a, b) && !IsPairForbiddenByID(a.ID, b.ID, cc_) &&
                            C3AbsoluteColorConflict(ProposedPairing{&a, &b, 0}, cc_));
      }
    }
    findPABBracket();
    for (const PlayerState* p : players_) facts_.push_back(factsOf(*p, params_));

    matcher_.emplace(blossom::detail::PairGraph<W>(n_, weightBits_), true);
    for (int i = 0; i < n_; ++i) {
      checkContext(ctx_);
      for (int j = i + 1; j < n_; ++j) {
        if (!admissible_(i, j)) continue;
        W w = baseEdgeWeight<W>(facts_[i], facts_[j], false, false, false, params_);
        if (!positive(w)) w = W(1);
        matcher_->setWeight(i, j, w);
      }
    }
    finalized_.assign(n_, 0);
    committed_.assign(n_, 0);
    mate_.assign(n_, -1);
    steps();
    out.Pairs = std::move(pairs_);
    for (int i = 0; i < n_; ++i) {
      if (!committed_[i]) {
        out.Unmatched = players_[i];
        break;
      }
    }
    return out;
  }

 private:
  // Matches the players not finalized on their live weights. The matcher keeps its last matching and
  // repairs it after the changes made since: the steps below change a few players' weights at a time.
  void match() {
    matcher_->solve();
    matchingEmpty_ = true;
    for (int v = 0; v < n_; ++v) {
      mate_[v] = finalized_[v] ? -1 : matcher_->mateOf(v);
      if (mate_[v] >= 0) matchingEmpty_ = false;
    }
  }

  // The pre-matching that finds the bracket from which the PAB will come (odd fields only).
  void findPABBracket() {
    if (n_ % 2 == 0) return;
    const auto result = pabPrematching(players_, admissible_, params_, mc_, groups_[0].Score);
    if (result.empty()) return;
    auto mateOf = [&](int i) {
      return i < static_cast<int>(result.size()) ? static_cast<int>(result[i]) : -1;
    };
    int left = -1;
    for (int i = 0; i < n_; ++i) {
      if (mateOf(i) < 0) {
        left = i;
        break;
      }
    }
    if (left < 0) return;
    pabBracket_ = groupOf_[left];
    if (mc_.LegacyByeGames) {
      for (const PlayerState* p : players_)
        if (p->Score <= players_[left]->Score + 0.001) params_.PABEligible.insert(p->ID);
    }
    if (pabBracket_ == 0) {
      c9Flag_ = true;
      for (int i = bounds_[0]; i < bounds_[1]; ++i) {
        const int m = mateOf(i);
        if (m >= 0 && groupOf_[m] != 0) c9Flag_ = false;
      }
    }
    if (!mc_.LegacyByeGames) {
      for (int i = bounds_[pabBracket_]; i < n_; ++i) params_.PABEligible.insert(players_[i]->ID);
      for (int i = bounds_[pabBracket_]; i < bounds_[pabBracket_ + 1]; ++i)
        params_.C9Candidates.insert(players_[i]->ID);
    }
  }

  // ----- one step's window -----

  int localMate(int pos) const {
    const int m = mate_[window_[pos]];
    return m < 0 ? -1 : posOf_[m];
  }
  bool isResident(int pos) const { return pos >= c_ && pos < e_; }
  W local(int a, int b) const { return local_.at(a, b); }
  bool hasLocal(int a, int b) const { return local_.has(a, b); }
  // Sets the live weight between window positions a and b; a is the player the change is about.
  void setLive(int a, int b, const W& w) { matcher_->setWeight(window_[a], window_[b], w); }

  // a and b were taken out of the matcher with their mates matched together.
  void exchanged(int a, int b) {
    const int ma = mate_[window_[a]], mb = mate_[window_[b]];
    mate_[ma] = mb;
    mate_[mb] = ma;
    commit(a, b);
  }

  void commit(int a, int b) {
    if (a > b) std::swap(a, b);
    const int ga = window_[a], gb = window_[b];
    stepPairs_.push_back(ProposedPairing{players_[ga], players_[gb], bracketScore_});
    for (int g : {ga, gb}) {
      finalized_[g] = committed_[g] = 1;
      matcher_->removeVertex(g);
    }
    committedStep_[a] = committedStep_[b] = 1;
  }

  void steps() {
    const int numGroups = static_cast<int>(groups_.size());
    for (int i = bounds_[0]; i < bounds_[1]; ++i) window_.push_back(i);
    c_ = 0;
    int nextGroup = 1;
    const int budget = 2 * numGroups + 2;
    for (int step = 0; step < budget; ++step) {
      if (!(window_.size() > 1 || nextGroup < numGroups)) break;
      checkContext(ctx_);
      e_ = static_cast<int>(window_.size());
      int merged = -1;
      if (nextGroup < numGroups) {
        for (int i = bounds_[nextGroup]; i < bounds_[nextGroup + 1]; ++i)
          if (!committed_[i]) window_.push_back(i);
        merged = nextGroup++;
      }
      if (window_.size() < 2) break;
      runStep();
      finishStep(merged);
      if (window_.size() <= 1 && nextGroup >= numGroups) break;
    }
  }

  void runStep() {
    const int w = static_cast<int>(window_.size());
    posOf_.assign(n_, -1);
    for (int p = 0; p < w; ++p) posOf_[window_[p]] = p;
    committedStep_.assign(w, 0);
    stepPairs_.clear();
    bracketScore_ = players_[window_[c_ < e_ ? c_ : 0]]->Score;

    // The step reads its own weights only among the carried and resident players, never between two
    // carried ones: those keep their live weight from the steps before.
    local_.reset(e_);
    const bool c9 = mc_.ApplyC9 && c9Flag_;
    for (int i = 0; i < w; ++i) {
      checkContext(ctx_);
      for (int j = std::max(i + 1, c_); j < w; ++j) {
        const int gi = window_[i], gj = window_[j];
        if (!admissible_(gi, gj)) continue;
        W x = baseEdgeWeight<W>(facts_[gi], facts_[gj], j < e_, j >= e_, c9, params_);
        if (!positive(x)) x = W(1);
        if (j < e_) local_.set(i, j, x);
        matcher_->setWeight(gi, gj, x);
      }
    }
    match();
    carriedPasses();
    remainder();
  }

  void carriedPasses() {
    std::vector<char> locked(c_, 0);
    if (c_ > 0 && !matchingEmpty_) {
      int s = 0;
      while (s < c_) {
        int t = s + 1;
        while (t < c_ && players_[window_[t]]->Score == players_[window_[s]]->Score) ++t;
        int r = t - s, m = 0;
        for (int k = s; k < t; ++k)
          if (isResident(localMate(k))) ++m;
        for (int k = s; k < t && m > 0; ++k) {
          if (m < r) {
            if (!isResident(localMate(k))) {
              for (int res = c_; res < e_; ++res)
                if (hasLocal(k, res)) setLive(k, res, local(k, res) | W(1));
              match();
            }
            if (isResident(localMate(k))) {
              locked[k] = 1;
              for (int res = c_; res < e_; ++res)
                if (hasLocal(k, res)) setLive(k, res, local(k, res) | W(e_ - c_ + 1));
              --m;
            }
            --r;
          } else {
            locked[k] = 1;
          }
        }
        s = t;
      }
    }
    const int w = static_cast<int>(window_.size());
    std::vector<int> residents(e_ - c_);
    std::iota(residents.begin(), residents.end(), c_);
    for (int k = 0; k < c_; ++k) {
      if (!locked[k] || committedAtOnce(k, residents)) continue;
      std::int64_t bonus = w;
      for (int res = e_ - 1; res >= c_; --res) {
        if (committedStep_[res] || !hasLocal(k, res)) continue;
        setLive(k, res, local(k, res) + W(bonus++));
      }
      match();
      const int lm = localMate(k);
      if (isResident(lm)) commit(k, lm);
    }
  }

  void remainder() {
    std::vector<int> rem;
    for (int pos = c_; pos < e_; ++pos) {
      if (committedStep_[pos]) continue;
      const int lm = localMate(pos);
      if (lm >= 0 && lm < c_) continue;
      rem.push_back(pos);
    }
    const int rs = static_cast<int>(rem.size());
    std::vector<int> remIndex(window_.size(), -1);
    for (int p = 0; p < rs; ++p) remIndex[rem[p]] = p;
    auto fwd = [&](int p) {
      const int lm = localMate(rem[p]);
      return lm >= 0 && remIndex[lm] > p;
    };
    int X = 0;
    for (int p = 0; p < rs; ++p)
      if (fwd(p)) ++X;
    if (X == 0) X = std::min(rs / 2, c_ > 0 ? (e_ - c_) / 2 : rs / 2);

    // Remainder weights: a bonus for pairing each of the first X members forward, highest first. The
    // weight of rem[p] and rem[q], p < q, is the step's own plus twice the bonus of p, or none where the
    // step's is none, so it is worked out when read instead of kept in a second table as large as the
    // step's: the step's weights change only where a pair is dropped, and then both are none.
    const W top = W(1) << (2 * params_.ScoreGroupSizeBits);
    auto bonusOf = [&](int p) { return (p < X ? top : W(0)) - W(p); };
    auto remW = [&](int p, int q) -> W {
      if (p > q) std::swap(p, q);
      if (!hasLocal(rem[p], rem[q])) return W(0);
      const W bonus = bonusOf(p);
      return local(rem[p], rem[q]) + bonus + bonus;
    };
    // A member with a bonus gains twice it on each of its pairs with later members: its dual rises as
    // much, so that a forward pair stays tight and the matching is kept where it is still the best.
    for (int p = 0; p < rs; ++p)
      if (const W bonus = bonusOf(p); positive(bonus)) matcher_->raiseDual(window_[rem[p]], bonus + bonus);
    for (int p = 0; p < rs; ++p)
      for (int q = p + 1; q < rs; ++q) setLive(rem[p], rem[q], remW(p, q));
    match();
    exchanges(rem, remW, X, fwd);

    // Pair filter: keep the pairs of a forward-paired member with a later one that is not.
    std::vector<char> isFwd(rs);
    for (int p = 0; p < rs; ++p) isFwd[p] = fwd(p);
    for (int p = 0; p < rs; ++p)
      for (int q = p + 1; q < rs; ++q) {
        if (!isFwd[p] || isFwd[q]) local_.drop(rem[p], rem[q]);
        setLive(rem[p], rem[q], local(rem[p], rem[q]));
      }
    match();

    // Fix the remainder pairs, highest member first, each with its nearest forward partner.
    for (int p = 0; p < rs; ++p) {
      checkContext(ctx_);
      const int a = rem[p];
      if (committedStep_[a] || !fwd(p)) continue;
      if (committedAtOnce(a, std::span<const int>(rem).subspan(p + 1))) continue;
      pin(a, std::span<const int>(rem).subspan(p + 1));
    }
  }

  // Fixes a with the nearest of `later` (its partners, farthest last) that a matching of greatest weight
  // can give it. Its mate now is one: only the nearer pairs are raised, each the more the nearer, so that
  // the matching stays where none of them can be had. Were a left with a partner no nearer, another
  // matching of the same weight would be at hand: then every pair of a is raised, its mate's too.
  void pin(int a, std::span<const int> later) {
    const int mate = localMate(a);
    std::vector<int> partners;  // farthest first: each one's bonus is its place here
    for (auto it = later.rbegin(); it != later.rend(); ++it)
      if (!committedStep_[*it] && hasLocal(a, *it)) partners.push_back(*it);
    const auto bonusOf = [&](int b) -> std::int64_t {
      const auto at = std::find(partners.begin(), partners.end(), b);
      return at == partners.end() ? -1 : at - partners.begin();
    };
    const std::int64_t mateBonus = bonusOf(mate);
    // Nearer partners whose pair with a the duals leave loose cannot be had. With none left before the
    // mate, a keeps it; the nearest left, when a can have it by trading mates, needs no search either.
    for (auto it = partners.rbegin(); it != partners.rend(); ++it) {
      if (*it == mate) {
        commit(a, mate);
        return;
      }
      if (matcher_->loosePair(window_[a], window_[*it])) continue;
      if (matcher_->removeByExchange(window_[a], window_[*it])) {
        exchanged(a, *it);
        return;
      }
      break;
    }
    if (mateBonus >= 0) {
      for (std::int64_t k = mateBonus + 1; k < std::ssize(partners); ++k)
        setLive(a, partners[k], local(a, partners[k]) + W(k - mateBonus));
      match();
      if (const int lm = localMate(a); lm == mate || (lm >= 0 && bonusOf(lm) > mateBonus)) {
        commit(a, lm);
        return;
      }
    }
    for (std::int64_t k = 0; k < std::ssize(partners); ++k)
      setLive(a, partners[k], local(a, partners[k]) + W(k));
    match();
    const int lm = localMate(a);
    if (lm >= 0 && lm < e_ && !committedStep_[lm]) commit(a, lm);
  }

  // Commits a with its mate when that is the first of `order` (its partners, nearest first) still free in
  // the step that may meet it and another one after it may too. Fixing a raises its pairs with `order`,
  // most on the first and each above its pairs elsewhere, so the matching stays of greatest weight and
  // every matching of greatest weight keeps that pair: the repair is skipped.
  bool committedAtOnce(int a, std::span<const int> order) {
    const int mate = localMate(a);
    bool first = true;
    for (int b : order) {
      if (committedStep_[b] || !hasLocal(a, b)) continue;
      if (!first) {
        commit(a, mate);
        return true;
      }
      if (b != mate) return false;
      first = false;
    }
    return false;
  }

  // remW(p, q): the remainder weight of rem[p] and rem[q]; it is none wherever local() is set to none.
  template <class RemW, class Fwd>
  void exchanges(const std::vector<int>& rem, const RemW& remW, int X, Fwd&& fwd) {
    const int rs = static_cast<int>(rem.size());
    int x = 0;
    for (int p = 0; p < X && p < rs; ++p)
      if (!fwd(p)) ++x;
    auto setForward = [&](int p, int delta) {
      for (int q = p + 1; q < rs; ++q)
        if (const W w = remW(p, q); positive(w)) setLive(rem[p], rem[q], w + W(delta));
    };
    if (x > 0 && X > 0) {
      int moved = 0;
      for (int p = std::min(X, rs) - 1; p >= 0 && moved < x; --p) {
        checkContext(ctx_);
        if (fwd(p)) {
          setForward(p, -1);
          match();
        }
        if (!fwd(p)) {
          ++moved;
          for (int q = p + 1; q < rs; ++q) {
            local_.drop(rem[p], rem[q]);
            setLive(rem[p], rem[q], W(0));
          }
        }
        setForward(p, 0);
      }
    }
    if (x > 0) {
      int counter = x;
      for (int p = X; p < rs && counter > 1; ++p) {
        checkContext(ctx_);
        bool raised = false;
        if (!fwd(p)) {
          setForward(p, 1);
          match();
          raised = true;
        }
        if (fwd(p)) {
          for (int q = 0; q < p; ++q) {
            local_.drop(rem[q], rem[p]);
            setLive(rem[q], rem[p], W(0));
          }
          --counter;
        }
        if (raised) setForward(p, 0);
      }
    }
  }

  void finishStep(int merged) {
    std::vector<int> next;
    int carried = 0;
    for (int pos = 0; pos < static_cast<int>(window_.size()); ++pos) {
      if (committedStep_[pos]) continue;
      next.push_back(window_[pos]);
      if (pos < e_) ++carried;
    }
    for (const ProposedPairing& pp : stepPairs_) {
      for (const PlayerState* p : {pp.White, pp.Black}) {
        auto it = states_.find(p->ID);
        if (it == states_.end()) continue;
        Float f = FloatNone;
        if (p->Score > bracketScore_ + 0.001)
          f = FloatDown;
        else if (p->Score < bracketScore_ - 0.001)
          f = FloatUp;
        it->second->FloatHistory.push_back(f);
      }
      pairs_.push_back(pp);
    }
    window_ = std::move(next);
    c_ = carried;
    if (n_ % 2 == 1 && merged >= 0 && pabBracket_ >= 0 && merged >= pabBracket_) {
      c9Flag_ = true;
      for (int g : window_) {
        const int m = mate_[g];
        if (m >= 0 && groupOf_[m] > merged) c9Flag_ = false;
      }
    } else {
      c9Flag_ = false;
    }
  }

  const Context& ctx_;
  const std::vector<ScoreGroup>& groups_;
  const CriteriaContext& cc_;
  MatchingCriteria mc_;
  std::map<std::string, PlayerState*, std::less<>>& states_;
  EdgeWeightParams params_;

  std::vector<const PlayerState*> players_;
  std::vector<int> groupOf_, bounds_;
  int n_ = 0;
  pairFlags admissible_;
  std::vector<pairFacts> facts_;
  int weightBits_ = 0;
  pairTable<W> local_;  // the step's weights among its first e_ players
  std::optional<blossom::PairMatching<W>> matcher_;
  std::vector<char> finalized_, committed_;
  std::vector<int> mate_;
  bool matchingEmpty_ = true;
  int pabBracket_ = -1;
  bool c9Flag_ = false;

  std::vector<int> window_, posOf_;
  int c_ = 0, e_ = 0;
  double bracketScore_ = 0;
  std::vector<char> committedStep_;
  std::vector<ProposedPairing> stepPairs_, pairs_;
};

}  // namespace detail

template <class W>
GlobalPairing pairGlobalOn(const globalInput& in) {
  return detail::globalRun<W>(in).run();
}

}  // namespace matchloom::swisslib
