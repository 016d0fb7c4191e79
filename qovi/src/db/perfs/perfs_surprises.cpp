#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "classement/editions/affichage.h"
#include "departages/performance.h"
#include "export/editions/feuilles_appariement.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_tr.h"
#include "export/editions/rapports.h"
#include "fichier/formats.h"
#include "perfs/cellules_joueur.h"
#include "perfs/perfs_html.h"

namespace qovi::db {

namespace {

struct Surprise {
  long long ecart;
  int ronde;
  std::string no_table;
  const Joueur* bas;   // the lower-rated player
  const Joueur* haut;  // the higher-rated one
  int res;             // the lower-rated player's: 2 or 3
};

const std::vector<std::string> ENTETES_PERFS = {"", "Joueur", "Né le",  "Sexe", "Cat",
                                                "", "Pts",    "Jouées", "Perf", "Écart"};

std::string signe(long long v) { return fmt::format("{:+d}", v); }

std::vector<Surprise> surprises(const Tournoi& t, int r, const std::string& classement) {
  std::vector<Surprise> s;
  for (int x = 1; x <= r; ++x)
    for (const auto& a : t.appariements(x)) {
      if (!a.noir || a.res < 1 || a.res > 3) continue;
      const Cote blanc = cote_joueur(*a.blanc, classement), noir = cote_joueur(*a.noir, classement);
      if (!blanc.classe() || !noir.classe()) continue;
      const bool blanc_bas = blanc.cote < noir.cote;
      const int res = blanc_bas ? a.res : 4 - a.res;
      const long long ecart = blanc_bas ? noir.cote - blanc.cote : blanc.cote - noir.cote;
      if ((res == 2 || res == 3) && ecart > 0)
        s.push_back({ecart, x, a.no_table, blanc_bas ? a.blanc : a.noir, blanc_bas ? a.noir : a.blanc, res});
    }
  std::stable_sort(s.begin(), s.end(), [](const Surprise& a, const Surprise& b) {
    return std::tuple(-a.ecart, _plus_jeune(*a.bas), a.ronde) <
           std::tuple(-b.ecart, _plus_jeune(*b.bas), b.ronde);
  });
  return s;
}

}  // namespace

std::filesystem::path perfs_surprises_html(const Tournoi& tournoi) {
  const int r = tournoi.derniere_ronde_complete();
  if (r <= 0) throw RienAEditer("Aucune ronde complète");
  const std::string classement = tournoi.classement();
  const auto perfs = performance::performances(tournoi, r);
  std::map<int, int> jouees;
  const int mini = (r + 1) / 2;
  std::vector<const Joueur*> qualifies;
  for (const Joueur* j : tournoi.liste_joueurs()) {
    for (int n = 1; n <= r; ++n) jouees[j->ref] += performance::_jouee(tournoi, *j, n) ? 1 : 0;
    const auto p = perfs.find(j->ref);
    if (jouees[j->ref] >= mini && p != perfs.end() && p->second != 0) qualifies.push_back(j);
  }
  const auto perf = [&](const Joueur* j) { return static_cast<long long>(perfs.at(j->ref)); };
  const auto cote = [&](const Joueur* j) { return cote_joueur(*j, classement); };

  const auto ligne_joueur = [&](int k, const Joueur* j) {
    Cellules c = {{"n", std::to_string(k)}, {"", _nom_titre(j)}};
    for (auto& x : _cellules_joueur(*j)) c.push_back(std::move(x));
    c.push_back({"n", cote(j).aff});
    c.push_back({"n", format_points(j->points(r))});
    c.push_back({"c", std::to_string(jouees[j->ref])});
    c.push_back({"n", std::to_string(perf(j))});
    c.push_back({"n", cote(j).classe() ? signe(perf(j) - cote(j).cote) : ""});
    return c;
  };
  auto entetes = ENTETES_PERFS;
  entetes[5] = classement;
  const auto section = [&](std::vector<const Joueur*> joueurs, auto cle) {
    std::stable_sort(joueurs.begin(), joueurs.end(), [&](auto a, auto b) { return cle(a) < cle(b); });
    if (joueurs.size() > NB_PERFS) joueurs.resize(NB_PERFS);
    if (joueurs.empty()) return std::string("<p class=info>Aucune.</p>");
    std::vector<Cellules> lignes;
    for (const Joueur* j : joueurs) lignes.push_back(ligne_joueur(static_cast<int>(lignes.size()) + 1, j));
    return tableau_cellules(entetes, lignes);
  };
  const std::string meilleures = section(
      qualifies, [&](const Joueur* j) { return std::tuple(-perf(j), _plus_jeune(*j), j->nom_complet()); });
  std::vector<const Joueur*> progressent;
  for (const Joueur* j : qualifies)
    if (cote(j).classe() && perf(j) > cote(j).cote) progressent.push_back(j);
  const std::string progressions = section(progressent, [&](const Joueur* j) {
    return std::tuple(cote(j).cote - perf(j), _plus_jeune(*j), j->nom_complet());
  });

  const auto toutes = surprises(tournoi, r, classement);
  const auto tableau_surprises = [&](int res, const std::string& titre) {
    std::vector<Cellules> lignes;
    for (const auto& s : toutes) {
      if (s.res != res || static_cast<int>(lignes.size()) >= NB_SURPRISES.at(res)) continue;
      Cellules c = {{"c", std::to_string(s.ronde)}, {"c", s.no_table}, {"", _nom_titre(s.bas)}};
      for (auto& x : _cellules_joueur(*s.bas)) c.push_back(std::move(x));
      c.push_back({"n", cote(s.bas).aff});
      c.push_back({"", _nom_titre(s.haut)});
      c.push_back({"n", cote(s.haut).aff});
      c.push_back({"n", std::to_string(s.ecart)});
      lignes.push_back(std::move(c));
    }
    const std::vector<std::string> e = {"Rd",  "Table",    "Joueur",     "Né le",    "Sexe",
                                        "Cat", classement, "Adversaire", classement, "Écart"};
    return "<h2>" + echapper_html(titre) + "</h2>\n" +
           (lignes.empty() ? std::string("<p class=info>Aucune.</p>") : tableau_cellules(e, lignes));
  };

  const std::string corps =
      fmt::format(
          "<h2>Meilleures performances</h2>\n<p class=info>joueurs ayant joué au moins {} partie{} sur "
          "{}</p>\n",
          mini, mini > 1 ? "s" : "", r) +
      meilleures + "\n<h2>Plus fortes progressions (performance - classement)</h2>\n" + progressions + "\n" +
      tableau_surprises(3, "Victoires surprises (contre un adversaire mieux classé)") + "\n" +
      tableau_surprises(2, "Nulles surprises (contre un adversaire mieux classé)");
  const std::string info = "Meilleures perfs et surprises " + _titre_ronde(tournoi, r) +
                           " (performance calculée selon la méthode Dade)";
  return _page_tr(tournoi, info, corps, "_Perfs.htm");
}

}  // namespace qovi::db
