/*
 * Matches a text against a wildcard pattern in two stages: both are decoded to code points and the
 * pattern is cut into tokens, then one loop walks tokens and text together with a single backtrack
 * point. The match has to cover the whole text, not a part of it. No pattern is refused, since a
 * bracket that opens no complete set is taken literally.
 */
#include "rule_templates/joker.h"

#include <cstddef>
#include <vector>

#include "xni/unicode.h"

namespace qovi::db::rule_templates {

namespace {

using common3::xni::CodePoint;

std::vector<CodePoint> points(std::string_view s) {
  std::vector<CodePoint> r;
  for (std::size_t i = 0; i < s.size();) r.push_back(common3::xni::suivant(s, i));
  return r;
}

enum class Sorte { etoile, un, lettre, ensemble };

struct Jeton {
  Sorte sorte;
  CodePoint c = 0;
  bool exclu = false;
  std::vector<CodePoint> membres;  // ranges are written a, -, z

  // Not reached for a star, which correspond_joker handles before asking.
  bool prend(CodePoint x) const {
    if (sorte == Sorte::un) return true;
    if (sorte == Sorte::lettre) return x == c;
    bool dedans = false;
    for (std::size_t k = 0; k < membres.size() && !dedans;) {
      // A dash makes a range when a member stands on both sides of it. In "a-" the bound k + 2 <
      // size fails, so "a" and "-" are compared one by one. A reversed range such as z-a holds
      // nothing.
      if (k + 2 < membres.size() && membres[k + 1] == '-') {
        dedans = membres[k] <= x && x <= membres[k + 2];
        k += 3;
      } else {
        dedans = membres[k] == x;
        ++k;
      }
    }
    return dedans != exclu;
  }
};

// A "[" without its closing "]" is an ordinary character; a "]" right after "[" or "[!" is a member.
std::size_t lire_ensemble(const std::vector<CodePoint>& m, std::size_t i, std::vector<Jeton>& jetons) {
  std::size_t j = i + 1;
  const bool exclu = j < m.size() && m[j] == '!';
  if (exclu) ++j;
  const std::size_t debut = j;
  if (j < m.size() && m[j] == ']') ++j;
  while (j < m.size() && m[j] != ']') ++j;
  if (j >= m.size()) {
    jetons.push_back({Sorte::lettre, '[', false, {}});
    return i + 1;
  }
  jetons.push_back(
      {Sorte::ensemble,
       0,
       exclu,
       {m.begin() + static_cast<std::ptrdiff_t>(debut), m.begin() + static_cast<std::ptrdiff_t>(j)}});
  return j + 1;
}

std::vector<Jeton> jetons_de(std::string_view motif) {
  const std::vector<CodePoint> m = points(motif);
  std::vector<Jeton> r;
  for (std::size_t i = 0; i < m.size();) {
    if (m[i] == '[') {
      i = lire_ensemble(m, i, r);
      continue;
    }
    if (m[i] == '*') {
      // Adjacent stars collapse into one token, as "**" accepts the same texts as "*".
      if (r.empty() || r.back().sorte != Sorte::etoile) r.push_back({Sorte::etoile, 0, false, {}});
    } else {
      r.push_back({m[i] == '?' ? Sorte::un : Sorte::lettre, m[i], false, {}});
    }
    ++i;
  }
  return r;
}

}  // namespace

bool correspond_joker(std::string_view motif, std::string_view texte) {
  const std::vector<Jeton> p = jetons_de(motif);
  const std::vector<CodePoint> t = points(texte);
  // Every token but "*" takes exactly one character, so going back to the last "*" suffices.
  std::size_t i = 0, j = 0;
  // p.size() stands for no star seen yet, in which case a mismatch fails at once.
  std::size_t etoile = p.size(), reprise = 0;
  while (j < t.size()) {
    if (i < p.size() && p[i].sorte == Sorte::etoile) {
      etoile = i++;
      reprise = j;
    } else if (i < p.size() && p[i].prend(t[j])) {
      ++i;
      ++j;
    } else if (etoile < p.size()) {
      i = etoile + 1;
      // The last star takes one more character and the tokens after it start again. For "*ab" on
      // "aab", "b" fails on the second "a", reprise goes from 0 to 1, and "ab" then matches from
      // there.
      j = ++reprise;
    } else {
      return false;
    }
  }
  while (i < p.size() && p[i].sorte == Sorte::etoile) ++i;
  // Stars left at the end match an empty run, while another token left over means the text was too
  // short.
  return i == p.size();
}

}  // namespace qovi::db::rule_templates
