// Test support for the standings: a TRF file of a test tournament, as the checker reads it, and the
// standings computed on it.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "classement/classement.h"
#include "classement/trf_classement.h"
#include "departages/essai_tournoi.h"
#include "export/chemins.h"
#include "reference/referentiel.h"

namespace qovi::db::test {

// Round block of a player: opponent's start number, colour and result as the TRF reports them.
inline std::string bloc_trf(const Tournoi&, const Joueur& j, int n, const std::map<int, int>& tpn) {
  const Partie& p = j.parties[static_cast<std::size_t>(n)];
  if (p.appariee && p.adv == EXEMPT_REF) return "0000 - U";
  if (!p.appariee) return fmt::format("0000 - {}", p.res == 6 ? "F" : p.res == 2 ? "H" : "Z");
  const char* res = "0";
  switch (p.res) {
    case 3:
      res = "1";
      break;
    case 2:
      res = "=";
      break;
    case 6:
      res = "+";
      break;
    case 4:
      res = "-";
      break;
    case 5:  // the engine's reader refuses "0" on both sides: a played 0-0 goes as a double forfeit
      res = "-";
      break;
  }
  return fmt::format("{:>4} {} {}", tpn.at(*p.adv), p.cl == "B" ? "w" : "b", res);
}

// Rounds 1 to `jusqua`, each player's card rating; an unrated player gets the estimate of a blank card,
// or nothing without `cotes_nc`.
inline std::string trf_essai(const Tournoi& t, int jusqua, bool cotes_nc = true) {
  const auto tpn = t.tpn();
  std::map<int, const Joueur*> par_numero;
  for (const auto& [ref, cid] : tpn) par_numero[cid] = t.joueur(ref);
  std::string contenu = fmt::format("012 Essai\r\n092 Swiss Dutch\r\nXXR {}\r\n", t.nbr_rondes());
  for (const auto& [cid, j] : par_numero) {
    auto elo = entier(champ(j->fiche, "Elo")).value_or(0);
    const bool estime = elo == 0 || texte(champ(j->fiche, "Fide")) == "E";
    if (estime) elo = cotes_nc ? (elo ? elo : ELO_ESTIME) : 0;
    std::string ligne = fmt::format("001 {:>4}      {:<33} {:>4} FRA{:>28.1f} {:>4}", cid, j->nom_complet(),
                                    elo ? std::to_string(elo) : "", j->points(jusqua), cid);
    for (int n = 1; n <= jusqua; ++n) ligne += "  " + bloc_trf(t, *j, n, tpn);
    contenu += ligne + "\r\n";
  }
  return contenu;
}

// The standings computation on the test TRF file, in place of the tournament's own TRF writer.
inline Classement classement_essai(const Tournoi& t, int r, const std::vector<std::string>& departages) {
  const auto plan = _plan_classement(t, r, departages);
  const auto trf = _chemin(t, _suffixe_trf(r));
  ecrire_trf_classement(trf, trf_essai(t, r, !plan.nc_fixe));
  return _classement_trf(t, plan, trf);
}

// Six players, five rounds planned, three complete and the fourth paired without results. Every kind of
// unplayed round: forfeit win and loss, pairing bye, half-point and full-point byes, absence, double
// forfeit; a played 0-0; an unrated player; a player without birth date; texts that CSV must protect.
class TournoiComplet : public TournoiEssai {
 public:
  TournoiComplet() : TournoiEssai(5, cartes()) {
    partie(1, 0, 1, 3);
    partie(1, 2, 3, 2);
    partie(1, 4, 5, 6);
    partie(2, 1, 2, 7);
    exempt(2, 0);
    t->joker(ref(3), 2, 2);
    t->joker(ref(4), 2, 6);
    t->forfait(ref(5), 2);
    partie(3, 0, 3, 1);
    partie(3, 1, 4, 5);
    partie(3, 5, 2, 2);
    for (auto [b, n] : {std::pair{0, 1}, {2, 3}, {4, 5}}) t->apparier(4, ref(b), ref(n));
  }

  static std::vector<Fiche> cartes() {
    auto c = [](const std::string& nom, Valeur elo, const std::string& type, Fiche plus) {
      Fiche f{{"Nom", nom}, {"Prenom", "P"}, {"Elo", elo}, {"Fide", type}};
      f.merge(plus);
      return f;
    };
    using I = std::int64_t;
    return {
        c("Alpha", I{2100}, "F",
          {{"FideTitre", "g"},
           {"Club", "Club A"},
           {"Federation", "FRA"},
           {"Cat", "SenM"},
           {"Sexe", "M"},
           {"NeLe", Date{1990, 5, 1}},
           {"Ligue", "IDF"}}),
        c("Bravo", I{1900}, "F",
          {{"FideTitre", "wf"},
           {"Club", "Club;B"},
           {"Federation", "FRA"},
           {"Cat", "SepF"},
           {"Sexe", "F"},
           {"NeLe", Date{1970, 1, 15}}}),
        c("Charlie", I{1875}, "N", {{"FideTitre", "c"}, {"Club", "=Formule"}, {"Cat", "JunM"}}),
        c("Delta", I{1399}, "E",
          {{"Club", " club a "}, {"Cat", "Pup"}, {"Sexe", "F"}, {"NeLe", Date{2014, 3, 2}}}),
        c("Echo", I{99}, "F", {{"Cat", "Se"}, {"NeLe", Date{2001, 7, 9}}}),
        c("Fox\"trot", nul(), "", {{"Club", "Club A"}, {"Cat", "MinM"}, {"NeLe", Date{2009, 11, 30}}}),
    };
  }
};

}  // namespace qovi::db::test
