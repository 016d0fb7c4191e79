/*
 * Ranks the finished games of the active round by how far a player's score beat the one expected
 * from the ratings. perfs_ronde_html passes each finished game between two rated players to
 * examiner, once per side, then sorts what was kept, cuts the list and turns it into table rows.
 * The entries only borrow the tournament's players, so they must not outlive it.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "export/editions/feuilles_appariement.h"
#include "export/editions/page_tr.h"
#include "export/editions/rapports.h"
#include "perfs/cellules_joueur.h"
#include "perfs/perfs_html.h"

namespace qovi::db {

namespace {

struct Resultat {
  double plus_value;
  int board;
  const Joueur* joueur;
  const Joueur* adversaire;
  double score;
  std::string no_table;
};

// The side scored more than the rating difference predicted: a difference counts at most 400 points.
void examiner(std::vector<Resultat>& r, const Appariement& a, const Joueur* j, const Joueur* adv,
              double score, const std::string& classement) {
  // The cap keeps the expected score between 1/11 and 10/11: for 1500 against 2200, -700 becomes
  // -400, the expectation is 0.09 and a win brings +0.91.
  const double d = std::clamp<double>(
      static_cast<double>(cote_joueur(*j, classement).cote - cote_joueur(*adv, classement).cote), -400, 400);
  const double attendu = 1 / (1 + std::pow(10.0, -d / 400));
  // A loss cannot pass, the expectation being above 0, and at most one side of a game does, since
  // both scores and both expectations sum to 1.
  if (score > attendu) r.push_back({score - attendu, a.board, j, adv, score, a.no_table});
}

}  // namespace

std::filesystem::path perfs_ronde_html(const Tournoi& tournoi) {
  const int r = tournoi.ronde_active();
  if (r <= 0) throw RienAEditer("Aucune ronde active");
  const std::string classement = tournoi.classement();
  std::vector<Resultat> resultats;
  int terminees = 0;
  for (const auto& a : tournoi.appariements(r)) {
    if (!a.noir || a.res < 1 || a.res > 3) continue;
    // Counted before the rating test, so the total on the page includes games with an unrated
    // player.
    ++terminees;
    if (!cote_joueur(*a.blanc, classement).classe() || !cote_joueur(*a.noir, classement).classe()) continue;
    // Results are seen from White: 3 gives White 1 and Black 0, 2 gives each 0.5.
    examiner(resultats, a, a.blanc, a.noir, (a.res - 1) / 2.0, classement);
    examiner(resultats, a, a.noir, a.blanc, (3 - a.res) / 2.0, classement);
  }
  if (resultats.empty()) throw RienAEditer(fmt::format("Ronde {} : aucune partie jouée et terminée", r));

  const auto cle = [](const Resultat& x) {
    // Rounding to six decimals makes surpluses that differ only by floating-point noise tie, so
    // that age, then board, decides.
    return std::tuple(-std::round(x.plus_value * 1e6) / 1e6, _plus_jeune(*x.joueur), x.board);
  };
  std::stable_sort(resultats.begin(), resultats.end(),
                   [&](const auto& a, const auto& b) { return cle(a) < cle(b); });
  if (resultats.size() > NB_PERFS_RONDE) resultats.resize(NB_PERFS_RONDE);

  std::vector<Cellules> lignes;
  for (const auto& x : resultats) {
    const Cote moi = cote_joueur(*x.joueur, classement), lui = cote_joueur(*x.adversaire, classement);
    Cellules c = {{"n", std::to_string(lignes.size() + 1)}, {"c", x.no_table}, {"", _nom_titre(x.joueur)}};
    for (auto& v : _cellules_joueur(*x.joueur)) c.push_back(std::move(v));
    c.push_back({"n", moi.aff});
    c.push_back({"c", x.score == 1 ? "gain" : "nulle"});
    c.push_back({"", _nom_titre(x.adversaire)});
    c.push_back({"n", lui.aff});
    // Opponent minus player and not capped, so beating a lower-rated opponent shows a minus.
    c.push_back({"n", fmt::format("{:+d}", lui.cote - moi.cote)});
    c.push_back({"n", fmt::format("+{:.2f}", x.plus_value)});
    lignes.push_back(std::move(c));
  }
  const std::vector<std::string> entetes = {"",           "Table",    "Joueur",   "Né le",
                                            "Sexe",       "Cat",      classement, "Résultat",
                                            "Adversaire", classement, "Écart",    "Plus-value"};
  const std::string info = fmt::format(
      "Meilleures perfs de la ronde {} ({} parties terminées ; plus-value : résultat - résultat attendu "
      "d'après le "
      "classement)",
      r, terminees);
  return _page_tr(tournoi, info, tableau_cellules(entetes, lignes), fmt::format("_PerfsR{}.htm", r));
}

}  // namespace qovi::db
