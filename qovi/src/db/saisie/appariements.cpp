// The journal line of a pairing: the whole round as it stands after the write, so that a replay on a
// copy taken before pairs it the same way, and a complementary pairing's line covers the earlier boards.
#include <algorithm>
#include <charconv>
#include <set>

#include "saisie/saisies.h"

namespace qovi::db::saisies {

std::string texte_tables(const Tournoi& t, int ronde) {
  std::vector<std::pair<int, int>> tables;
  for (const Appariement& a : t.appariements(ronde))
    if (a.blanc) tables.emplace_back(a.blanc->ref, a.noir ? a.noir->ref : EXEMPT_REF);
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

namespace {

struct Jeu {
  int blanc, noir, code;
};

// The round's games as they stand, White first, with White's result.
std::vector<Jeu> jeux(const Tournoi& t, int ronde) {
  std::vector<Jeu> r;
  for (const auto& [blanc, noir] : lire_tables(texte_tables(t, ronde)))
    r.push_back({blanc, noir, noir == EXEMPT_REF ? 0 : code_resultat(t, ronde, blanc)});
  return r;
}

// Each result a write took away, as its own line before the unpairing's: a replay on a copy that still
// holds it clears it too, even when the round is paired again on the same boards (the pairing lines alone
// could not tell that copy from the file).
void noter_resultats_perdus(Tournoi& t, int ronde, const std::vector<Jeu>& avant, const Origine& origine) {
  for (const Jeu& j : avant) {
    if (j.noir == EXEMPT_REF || j.code == 0) continue;
    const Joueur* blanc = t.joueur(j.blanc);
    const bool gardee = blanc && blanc->parties[static_cast<std::size_t>(ronde)].appariee &&
                        blanc->parties[static_cast<std::size_t>(ronde)].adv == j.noir &&
                        code_resultat(t, ronde, j.blanc) == j.code;
    if (!gardee) _noter(t, _entree_resultat(t, ronde, j.blanc, j.noir, {}, j.code, 0), origine);
  }
}

// Games and byes of a round's boards text.
std::pair<int, int> nombre(const std::string& tables) {
  std::pair<int, int> n;
  for (const auto& [blanc, noir] : lire_tables(tables)) ++(noir == EXEMPT_REF ? n.second : n.first);
  return n;
}

// As the tab counts them: a bye holds no table ("3 tables + exempt").
std::string nombre_tables(std::pair<int, int> n) {
  const auto [parties, exempts] = n;
  std::string texte = std::to_string(parties) + (parties > 1 ? " tables" : " table");
  if (exempts == 1) texte += " + exempt";
  if (exempts > 1) texte += " + " + std::to_string(exempts) + " exempts";
  return texte;
}

void noter_desappariement(Tournoi& t, int ronde, const std::string& avant, const std::string& apres,
                          const Origine& origine) {
  if (avant == apres) return;
  const auto [parties_avant, exempts_avant] = nombre(avant);
  const auto [parties_apres, exempts_apres] = nombre(apres);
  _noter(t,
         {.action = std::string(ACTION_DESAPPARIEMENT),
          .texte = "Désappariement de la ronde " + std::to_string(ronde) + " : " +
                   nombre_tables({parties_avant - parties_apres, exempts_avant - exempts_apres}),
          .ronde = ronde,
          .avant = avant,
          .apres = apres},
         origine);
}

}  // namespace

void noter_appariement(Tournoi& t, int ronde, const Origine& origine) {
  const std::string tables = texte_tables(t, ronde);
  _noter(t,
         {.action = std::string(ACTION_APPARIEMENT),
          .texte = "Appariement de la ronde " + std::to_string(ronde) + " : " + nombre_tables(nombre(tables)),
          .ronde = ronde,
          .apres = tables},
         origine);
}

// Each pairing write and its lines are one step: a kill after its commit leaves them to the next step.
void apparier_table(Tournoi& t, int ronde, int ref_blanc, int ref_noir, const Origine& origine) {
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    t.apparier(ronde, ref_blanc, ref_noir);
    noter_appariement(t, ronde, o);
  });
}

void desapparier_tables(Tournoi& t, int ronde, const std::vector<int>& refs, const Origine& origine) {
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    const std::string avant = texte_tables(t, ronde);
    const std::vector<Jeu> jeux_avant = jeux(t, ronde);
    for (int ref : refs) t.desapparier(ronde, ref);
    noter_resultats_perdus(t, ronde, jeux_avant, o);
    noter_desappariement(t, ronde, avant, texte_tables(t, ronde), o);
  });
}

int desapparier_ronde(Tournoi& t, int ronde, const Origine& origine) {
  return remplacer_appariements(t, {{ronde, {}}}, origine);
}

int tout_desapparier(Tournoi& t, const Origine& origine) {
  int n = 0;
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    std::map<int, std::string> avant;
    std::map<int, std::vector<Jeu>> jeux_avant;
    for (int r = 1; r <= t.nbr_rondes(); ++r) {
      avant[r] = texte_tables(t, r);
      jeux_avant[r] = jeux(t, r);
    }
    n = t.tout_desapparier();
    for (const auto& [r, tables] : avant) {
      noter_resultats_perdus(t, r, jeux_avant[r], o);
      noter_desappariement(t, r, tables, "", o);
    }
  });
  return n;
}

namespace {

std::set<std::pair<int, int>> sans_couleurs(const std::vector<std::pair<int, int>>& tables) {
  std::set<std::pair<int, int>> r;
  for (const auto& [blanc, noir] : tables) r.insert(std::minmax(blanc, noir));
  return r;
}

// A round paired again on the same boards: what it lost are its results and maybe some colours, journaled
// as such (an unpairing and a pairing of the same boards would tell a replay nothing).
void noter_memes_tables(Tournoi& t, int ronde, const std::vector<Jeu>& avant, const Origine& origine) {
  noter_resultats_perdus(t, ronde, avant, origine);
  for (const Jeu& j : avant)
    if (j.noir != EXEMPT_REF && t.joueur(j.noir) &&
        t.joueur(j.noir)->parties[static_cast<std::size_t>(ronde)].cl == "B")
      _noter(t, _entree_permutation(t, ronde, j.blanc, j.noir), origine);
}

}  // namespace

int remplacer_appariements(Tournoi& t, const std::map<int, std::vector<std::pair<int, int>>>& tables,
                           const Origine& origine, bool ordre_donne) {
  int n = 0;
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::refuser, [&](const Origine& o) {
    std::map<int, std::string> textes;
    std::map<int, std::vector<Jeu>> avant;
    for (const auto& [r, paires] : tables) {
      textes[r] = texte_tables(t, r);
      avant[r] = jeux(t, r);
    }
    n = t.remplacer_appariements(tables, ordre_donne);
    for (const auto& [r, paires] : tables) {
      if (!paires.empty() && sans_couleurs(lire_tables(textes[r])) == sans_couleurs(paires)) {
        noter_memes_tables(t, r, avant[r], o);
        continue;
      }
      noter_resultats_perdus(t, r, avant[r], o);
      noter_desappariement(t, r, textes[r], "", o);
      if (!paires.empty()) noter_appariement(t, r, o);
    }
  });
  return n;
}

}  // namespace qovi::db::saisies
