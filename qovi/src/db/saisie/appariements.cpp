// The journal line of a pairing: the whole round as it stands after the write, so that a replay on a
// copy taken before pairs it the same way, and a complementary pairing's line covers the earlier boards.
#include <algorithm>
#include <charconv>

#include "saisie/saisies.h"

namespace qovi::db::saisies {

std::string texte_tables(const Tournoi& t, int ronde) {
  std::vector<std::pair<int, int>> tables;
  for (const Appariement& a : t.appariements(ronde))
    if (a.blanc) tables.emplace_back(a.blanc->ref, a.noir ? a.noir->ref : EXEMPT_REF);
  std::sort(tables.begin(), tables.end());
  std::string s;
  for (const auto& [blanc, noir] : tables)
    s += (s.empty() ? "" : " ") + std::to_string(blanc) + "-" + std::to_string(noir);
  return s;
}

std::vector<std::pair<int, int>> lire_tables(std::string_view s) {
  std::vector<std::pair<int, int>> tables;
  while (!s.empty()) {
    const auto fin = std::min(s.find(' '), s.size());
    const std::string_view table = s.substr(0, fin);
    s.remove_prefix(std::min(fin + 1, s.size()));
    if (table.empty()) continue;
    const auto tiret = table.find('-');
    int blanc = 0, noir = 0;
    const auto entier = [](std::string_view s, int& n) {
      const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
      return ec == std::errc() && fin == s.data() + s.size();
    };
    if (tiret == std::string_view::npos || !entier(table.substr(0, tiret), blanc) ||
        !entier(table.substr(tiret + 1), noir))
      throw std::invalid_argument("Table illisible : " + std::string(table));
    tables.emplace_back(blanc, noir);
  }
  return tables;
}

void noter_appariement(Tournoi& t, int ronde, const Origine& origine) {
  const std::string tables = texte_tables(t, ronde);
  const auto n = static_cast<std::size_t>(std::count(tables.begin(), tables.end(), '-'));
  _noter(t,
         {.action = std::string(ACTION_APPARIEMENT),
          .texte = "Appariement de la ronde " + std::to_string(ronde) + " : " + std::to_string(n) +
                   (n > 1 ? " tables" : " table"),
          .ronde = ronde,
          .apres = tables},
         origine);
}

}  // namespace qovi::db::saisies
