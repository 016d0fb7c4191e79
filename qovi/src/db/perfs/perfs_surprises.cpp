/*
 * Builds the page of best performances, progressions and surprises, all taken up to the same last
 * complete round. The Perfs object computes performances, games played and the qualified players
 * once, in its constructor; its methods then only filter, sort and format them. The surprises are
 * collected apart, in one sorted list that surprises_de reads twice, once for wins and once for
 * draws. Players are held as borrowed pointers, so the tournament must outlive all of it.
 */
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

// One game in which the lower-rated player won or drew. The players are borrowed from the
// tournament, and ecart is above 0.
struct Surprise {
  long long ecart;
  int ronde;
  std::string no_table;
  const Joueur* bas;   // the lower-rated player
  const Joueur* haut;  // the higher-rated one
  int res;             // the lower-rated player's: 2 or 3
};

// Slot 5 stays blank here because section writes the name of the tournament's rating into it. The
// order must match the cells pushed by ligne_joueur.
const std::vector<std::string> ENTETES_PERFS = {"", "Joueur", "Né le",  "Sexe", "Cat",
                                                "", "Pts",    "Jouées", "Perf", "Écart"};

std::string signe(long long v) { return fmt::format("{:+d}", v); }

std::vector<Surprise> surprises(const Tournoi& t, int r, const std::string& classement) {
  std::vector<Surprise> s;
  for (int x = 1; x <= r; ++x)
    for (const auto& a : t.appariements(x)) {
      // Byes, with no Black player, and results outside 1 to 3, such as forfeits, are left out.
      if (!a.noir || a.res < 1 || a.res > 3) continue;
      const Cote blanc = cote_joueur(*a.blanc, classement), noir = cote_joueur(*a.noir, classement);
      if (!blanc.classe() || !noir.classe()) continue;
      const bool blanc_bas = blanc.cote < noir.cote;
      // Turns the result to the lower-rated player's side: a Black win, 1, becomes 3 when Black is
      // the lower, and a draw stays 2.
      const int res = blanc_bas ? a.res : 4 - a.res;
      const long long ecart = blanc_bas ? noir.cote - blanc.cote : blanc.cote - noir.cote;
      // Equal ratings fall to the second branch above with a gap of 0 and are dropped here, as
      // neither player is the lower one.
      if ((res == 2 || res == 3) && ecart > 0)
        s.push_back({ecart, x, a.no_table, blanc_bas ? a.blanc : a.noir, blanc_bas ? a.noir : a.blanc, res});
    }
  // Widest gap first, then the younger lower-rated player, then the earlier round. surprises_de
  // keeps the first rows it meets, so its cut depends on this order.
  std::stable_sort(s.begin(), s.end(), [](const Surprise& a, const Surprise& b) {
    return std::tuple(-a.ecart, _plus_jeune(*a.bas), a.ronde) <
           std::tuple(-b.ecart, _plus_jeune(*b.bas), b.ronde);
  });
  return s;
}

// What the page computes once: performances and games played after round r.
class Perfs {
 public:
  Perfs(const Tournoi& t, int r)
      : r_(r), classement_(t.classement()), perfs_(performance::performances(t, r)) {
    // With no player rated, every performance is an estimate of estimates: nobody qualifies.
    const bool vaines = !performance::un_joueur_classe(t);
    for (const Joueur* j : t.liste_joueurs()) {
      // Adding 0 still creates the entry, so each listed player has a count and the later at() in
      // ligne_joueur finds it.
      for (int n = 1; n <= r; ++n) jouees_[j->ref] += performance::_jouee(t, *j, n) ? 1 : 0;
      // Only players with a non-zero performance in perfs_ get through, which is what lets perf()
      // use at() without a test.
      const auto p = perfs_.find(j->ref);
      if (!vaines && jouees_[j->ref] >= mini() && p != perfs_.end() && p->second != 0)
        qualifies_.push_back(j);
    }
  }
  // Half the rounds, rounded up.
  int mini() const { return (r_ + 1) / 2; }

  std::string meilleures() const {
    // The minus sign puts the highest performance first; ties go to the younger player, then to
    // the name.
    return section(qualifies_,
                   [&](const Joueur* j) { return std::tuple(-perf(j), _plus_jeune(*j), j->nom_complet()); });
  }
  std::string progressions() const {
    std::vector<const Joueur*> progressent;
    // An unrated player has no rating to progress from. The key below, rating minus performance,
    // is negative for those kept, so the largest gain comes first.
    for (const Joueur* j : qualifies_)
      if (cote(j).classe() && perf(j) > cote(j).cote) progressent.push_back(j);
    return section(progressent, [&](const Joueur* j) {
      return std::tuple(cote(j).cote - perf(j), _plus_jeune(*j), j->nom_complet());
    });
  }
  std::string surprises_de(const std::vector<Surprise>& toutes, int res, const std::string& titre) const {
    std::vector<Cellules> lignes;
    for (const auto& s : toutes) {
      // Each result has its own limit, and at() throws for a res other than 2 or 3. Rows past the
      // limit are skipped, the best ones having come first.
      if (s.res != res || static_cast<int>(lignes.size()) >= NB_SURPRISES.at(res)) continue;
      Cellules c = {{"c", std::to_string(s.ronde)}, {"c", s.no_table}, {"", _nom_titre(s.bas)}};
      for (auto& x : _cellules_joueur(*s.bas)) c.push_back(std::move(x));
      c.insert(c.end(), {{"n", cote(s.bas).aff},
                         {"", _nom_titre(s.haut)},
                         {"n", cote(s.haut).aff},
                         {"n", std::to_string(s.ecart)}});
      lignes.push_back(std::move(c));
    }
    const std::vector<std::string> e = {"Rd",  "Table",     "Joueur",     "Né le",     "Sexe",
                                        "Cat", classement_, "Adversaire", classement_, "Écart"};
    return "<h2>" + echapper_html(titre) + "</h2>\n" +
           (lignes.empty() ? AUCUNE : tableau_cellules(e, lignes));
  }

 private:
  static inline const std::string AUCUNE = "<p class=info>Aucune.</p>";

  long long perf(const Joueur* j) const { return perfs_.at(j->ref); }
  Cote cote(const Joueur* j) const { return cote_joueur(*j, classement_); }

  Cellules ligne_joueur(int k, const Joueur* j) const {
    Cellules c = {{"n", std::to_string(k)}, {"", _nom_titre(j)}};
    for (auto& x : _cellules_joueur(*j)) c.push_back(std::move(x));
    c.insert(c.end(), {{"n", cote(j).aff},
                       {"n", format_points(j->points(r_))},
                       {"c", std::to_string(jouees_.at(j->ref))},
                       {"n", std::to_string(perf(j))},
                       {"n", cote(j).classe() ? signe(perf(j) - cote(j).cote) : ""}});
    return c;
  }

  template <class Cle>
  std::string section(std::vector<const Joueur*> joueurs, Cle cle) const {
    // The list came in by value, so sorting and cutting it leave qualifies_ whole for the other
    // section.
    std::stable_sort(joueurs.begin(), joueurs.end(), [&](auto a, auto b) { return cle(a) < cle(b); });
    if (joueurs.size() > NB_PERFS) joueurs.resize(NB_PERFS);
    if (joueurs.empty()) return AUCUNE;
    std::vector<Cellules> lignes;
    for (const Joueur* j : joueurs) lignes.push_back(ligne_joueur(static_cast<int>(lignes.size()) + 1, j));
    auto entetes = ENTETES_PERFS;
    entetes[5] = classement_;
    return tableau_cellules(entetes, lignes);
  }

  int r_;
  std::string classement_;
  std::map<int, std::int64_t> perfs_;
  std::map<int, int> jouees_;
  std::vector<const Joueur*> qualifies_;
};

}  // namespace

std::filesystem::path perfs_surprises_html(const Tournoi& tournoi) {
  // A round still being played is ignored, so performances, games played and surprises all cover
  // the same games.
  const int r = tournoi.derniere_ronde_complete();
  if (r <= 0) throw RienAEditer("Aucune ronde complète");
  const Perfs p(tournoi, r);
  const auto toutes = surprises(tournoi, r, tournoi.classement());
  const std::string corps =
      fmt::format(
          "<h2>Meilleures performances</h2>\n<p class=info>joueurs ayant joué au moins {} partie{} sur "
          "{}</p>\n",
          p.mini(), p.mini() > 1 ? "s" : "", r) +
      p.meilleures() + "\n<h2>Plus fortes progressions (performance - classement)</h2>\n" + p.progressions() +
      "\n" + p.surprises_de(toutes, 3, "Victoires surprises (contre un adversaire mieux classé)") + "\n" +
      p.surprises_de(toutes, 2, "Nulles surprises (contre un adversaire mieux classé)");
  const std::string info = "Meilleures perfs et surprises " + _titre_ronde(tournoi, r) +
                           " (performance calculée selon la méthode Dade)";
  return _page_tr(tournoi, info, corps, "_Perfs.htm");
}

}  // namespace qovi::db
