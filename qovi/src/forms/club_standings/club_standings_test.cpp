// The club standings window through the main window's menu: the settings stored in the side file and
// the page written from them, its team scores counted again here from the players' results.
#include "club_standings/club_standings.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <tuple>
#include <vector>

#include "classement/classement.h"
#include "essai/essai_ui.h"
#include "reference/complement.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::club_standings {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

std::string octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// As the page writes points: halves with "½".
std::string points(double v) {
  if (v < 0) return "-" + points(-v);
  const int entier = static_cast<int>(v);
  const bool demi = v - entier > 0.25;
  return (entier || !demi ? std::to_string(entier) : "") + (demi ? "½" : "");
}

// The rows of the page's team ranking, each as its cells' texts.
std::vector<std::vector<std::string>> classement_des_equipes(const std::string& html) {
  const auto debut = html.find("Classement des équipes");
  const auto fin = html.find("Composition des équipes");
  const std::string partie = html.substr(debut, fin - debut);
  const std::regex rangee("<tr>(.*?)</tr>|<tr class=\"g\">(.*?)</tr>"), cellule("<td[^>]*>(.*?)</td>");
  std::vector<std::vector<std::string>> rangees;
  for (std::sregex_iterator r(partie.begin(), partie.end(), rangee), f; r != f; ++r) {
    const std::string corps = (*r)[1].matched ? (*r)[1].str() : (*r)[2].str();
    std::vector<std::string> cellules;
    for (std::sregex_iterator c(corps.begin(), corps.end(), cellule); c != f; ++c)
      cellules.push_back((*c)[1]);
    if (!cellules.empty()) rangees.push_back(std::move(cellules));
  }
  return rangees;
}

// One case of settings, as the window takes them.
struct Cas {
  int max, min_f, min_m;
  bool points;  // "Points retirés" rather than "Classée après les équipes conformes"
  const char* malus;
  double retrait;
};

struct Attendue {
  std::string nom;
  double score;
  std::vector<double> cle;
};

// The teams counted again from the individual standings as an arbiter reads the rules: going down a club's
// list, a player is taken while a minimum of their sex is still open, or while the places left exceed those
// the open minimums still need from the players to come; a second team from what is left counts only when
// it meets the minimums; then conforming teams first (unless points are taken off), best score, best places.
std::vector<Attendue> compter(const db::Classement& cl, const Cas& r) {
  struct Joueur {
    int rang;
    double points;
    std::string sexe;
  };
  std::vector<std::string> ordre;
  std::map<std::string, std::vector<Joueur>> clubs;
  auto carte = [](const db::Joueur* j, const char* cle) {
    const auto v = j->fiche.find(cle);
    return v != j->fiche.end() && std::holds_alternative<std::string>(v->second)
               ? std::get<std::string>(v->second)
               : std::string();
  };
  for (const auto& l : cl.lignes) {
    const auto club = carte(l.joueur, "Club");
    if (club.empty()) continue;
    if (!clubs.contains(club)) ordre.push_back(club);
    clubs[club].push_back({l.rang, l.points, carte(l.joueur, "Sexe")});
  }
  std::vector<Attendue> equipes;
  for (const auto& club : ordre) {
    std::vector<Joueur> reste = clubs[club];
    std::vector<std::vector<Joueur>> faites;
    for (int numero = 1; numero <= 2 && !reste.empty(); ++numero) {
      std::vector<Joueur> equipe, laisses;
      for (std::size_t i = 0; i < reste.size(); ++i) {
        auto ouvert = [&](const std::string& s, int mini) {
          const auto n =
              std::count_if(equipe.begin(), equipe.end(), [&](const Joueur& j) { return j.sexe == s; });
          const auto a_venir = std::count_if(reste.begin() + static_cast<long>(i) + 1, reste.end(),
                                             [&](const Joueur& j) { return j.sexe == s; });
          return std::pair{static_cast<long>(mini) - n, std::min<long>(std::max<long>(0, mini - n), a_venir)};
        };
        const auto [manque_f, reserve_f] = ouvert("F", r.min_f);
        const auto [manque_m, reserve_m] = ouvert("M", r.min_m);
        const Joueur& j = reste[i];
        const bool minimum = (j.sexe == "F" && manque_f > 0) || (j.sexe == "M" && manque_m > 0);
        const bool place = static_cast<long>(equipe.size()) + reserve_f + reserve_m < r.max;
        (static_cast<int>(equipe.size()) < r.max && (minimum || place) ? equipe : laisses).push_back(j);
      }
      faites.push_back(equipe);
      reste = laisses;
    }
    auto conforme = [&](const std::vector<Joueur>& e) {
      auto n = [&](const char* s) {
        return std::count_if(e.begin(), e.end(), [&](const Joueur& j) { return j.sexe == s; });
      };
      return n("F") >= r.min_f && n("M") >= r.min_m;
    };
    if (faites.size() == 2 && !conforme(faites[1])) faites.pop_back();
    for (std::size_t k = 0; k < faites.size(); ++k) {
      const auto& e = faites[k];
      double total = 0;
      for (const auto& j : e) total += j.points;
      const double score = !conforme(e) && r.points ? total - r.retrait : total;
      std::vector<double> cle{!conforme(e) && !r.points ? 1.0 : 0.0, -score};
      for (const auto& j : e) cle.push_back(j.rang);
      cle.resize(static_cast<std::size_t>(r.max) + 2, std::numeric_limits<double>::infinity());
      equipes.push_back({faites.size() == 2 ? club + " " + std::to_string(k + 1) : club, score, cle});
    }
  }
  std::stable_sort(equipes.begin(), equipes.end(),
                   [](const auto& a, const auto& b) { return a.cle < b.cle; });
  return equipes;
}

class ClubStandings : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }
  // Eight players over three clubs after two complete rounds.
  TournoiPanel& trois_clubs() {
    const std::string chemin = suisse("Clubs", 8, 5, 2);
    {
      db::Tournoi t(chemin);
      int i = 0;
      for (const db::Joueur* j : t.liste_joueurs()) {
        t.modifier_joueur(j->ref,
                          {{"Club", std::string(CLUBS[i % 3])}, {"Sexe", std::string(i % 2 ? "F" : "M")}});
        ++i;
      }
    }
    return onglet(chemin);
  }
  // Each club's points, its players all in its team.
  static std::map<std::string, double> compte(const db::Tournoi& t) {
    std::map<std::string, double> r;
    const int n = t.derniere_ronde_complete();
    for (const db::Joueur* j : t.liste_joueurs())
      r[std::get<std::string>(j->fiche.at("Club"))] += j->points(n);
    return r;
  }
  // Twenty players after three complete rounds: a club of nine of both sexes (two teams at most, one
  // player always left out), one of six men, one of three, one lone woman and one player without club.
  TournoiPanel& vingt_joueurs() {
    const std::string chemin = suisse("Vingt", 20, 5, 3);
    {
      db::Tournoi t(chemin);
      static constexpr const char* CLUB[] = {"Alpha", "Beta",  "Alpha", "Gamma", "Alpha", "Beta", "Alpha",
                                             "Delta", "Alpha", "Beta",  "Gamma", "Alpha", "",     "Beta",
                                             "Alpha", "Beta",  "Gamma", "Alpha", "Beta",  "Alpha"};
      static constexpr const char* SEXE = "FMMFMMFFMMMFMMFMFMMF";
      int i = 0;
      for (const db::Joueur* j : t.liste_joueurs()) {
        const std::string club = CLUB[i];
        t.modifier_joueur(j->ref, {{"Club", club}, {"Sexe", std::string(1, club == "Beta" ? 'M' : SEXE[i])}});
        ++i;
      }
    }
    return onglet(chemin);
  }
  void regler(ClubStandingsDialog& d, int max, int min_f, int min_m, const char* malus) {
    d.ctrl<wxSpinCtrl>("NumericMax")->SetValue(max);
    d.ctrl<wxSpinCtrl>("NumericMinF")->SetValue(min_f);
    d.ctrl<wxSpinCtrl>("NumericMinM")->SetValue(min_m);
    d.ctrl<wxTextCtrl>("TextMalus")->ChangeValue(wx(malus));
  }

  static constexpr const char* CLUBS[] = {"Alpha", "Beta", "Gamma"};
  BureauRemplace bureau;
};

TEST_F(ClubStandings, ReglagesEnregistresEtPageConformeAuCompte) {
  auto& o = trois_clubs();
  Reponses r;
  r.agir([this](wxDialog& d) {
    auto& c = dynamic_cast<ClubStandingsDialog&>(d);
    // The defaults of a tournament without settings.
    EXPECT_EQ(c.ctrl<wxSpinCtrl>("NumericMax")->GetValue(), 6);
    EXPECT_EQ(utf8(c.ctrl<wxChoice>("ComboPenalite")->GetStringSelection()),
              "Classée après les équipes conformes");
    EXPECT_EQ(utf8(c.ctrl<wxTextCtrl>("TextMalus")->GetValue()), "1");
    // Each choice shows its longest entry whole, inside the window.
    for (const char* nom : {"ComboPenalite", "ComboDepartage"}) {
      auto* choix = c.ctrl<wxChoice>(nom);
      EXPECT_GE(choix->GetSize().x, choix->GetBestSize().x) << nom;
      EXPECT_LE(choix->GetRect().GetRight(), c.panneau()->GetClientSize().x) << nom;
    }
    regler(c, 3, 0, 0, "0,5");
    c.ctrl<wxChoice>("ComboDepartage")->SetSelection(1);
    capturer(&c, "qovi", "classement_clubs");
    c._valider();
    return c.GetReturnCode();
  });
  frame->on_menu("MenuRapportsClubStandings");
  ASSERT_EQ(r.vues.size(), 1u);

  const auto stocke = db::complement::lire(o.t->path())["club_standings"];
  EXPECT_EQ(stocke["max"], 3);
  EXPECT_EQ(stocke["min_f"], 0);
  EXPECT_EQ(stocke["malus"], 0.5);
  EXPECT_EQ(stocke["departage"], "departages");

  ASSERT_EQ(bureau->demandes.size(), 1u);
  const fs::path page = bureau->demandes[0].arguments.at(0);
  EXPECT_EQ(page.filename(), "Clubs_Clubs.htm");
  const std::string html = octets(page);
  for (const auto& [club, total] : compte(*o.t)) {
    SCOPED_TRACE(club);
    const auto debut = html.find(">" + club + "<");
    ASSERT_NE(debut, std::string::npos);
    const std::string ligne = html.substr(debut, html.find("</tr>", debut) - debut);
    EXPECT_NE(ligne.find(">" + points(total) + "<"), std::string::npos) << ligne;
  }
}

TEST_F(ClubStandings, EquipesConformesAuCompteIndependant) {
  auto& o = vingt_joueurs();
  const db::Classement cl = db::calcul_classement(*o.t);
  const Cas cas[] = {
      {3, 0, 0, false, "1", 1},     // the best three of a club, and its next three
      {4, 1, 1, false, "1", 1},     // minimums: the men's club not conforming, ranked after
      {4, 2, 1, true, "1,5", 1.5},  // points taken off instead
      {6, 2, 2, false, "1", 1},     // the defaults: a second team short of a minimum is dropped
      {2, 0, 2, true, "0,5", 0.5},  // two men wanted in a team of two
      {5, 3, 0, false, "1", 1},     // more women wanted than some clubs have
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.max << " joueurs, " << c.min_f << " F, " << c.min_m << " G, "
                                    << (c.points ? "malus " : "après ") << c.malus);
    bureau->demandes.clear();
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& dlg = dynamic_cast<ClubStandingsDialog&>(d);
      regler(dlg, c.max, c.min_f, c.min_m, c.malus);
      dlg.ctrl<wxChoice>("ComboPenalite")->SetSelection(c.points ? 1 : 0);
      dlg._valider();
      return dlg.GetReturnCode();
    });
    frame->on_menu("MenuRapportsClubStandings");
    ASSERT_EQ(bureau->demandes.size(), 1u);
    const auto page = classement_des_equipes(octets(bureau->demandes[0].arguments.at(0)));
    const auto attendues = compter(cl, c);
    ASSERT_EQ(page.size(), attendues.size());
    for (std::size_t i = 0; i < page.size(); ++i) {
      SCOPED_TRACE(attendues[i].nom);
      ASSERT_GE(page[i].size(), 4u);
      EXPECT_EQ(page[i][1], attendues[i].nom);
      EXPECT_EQ(page[i][3], points(attendues[i].score));
    }
  }
}

TEST_F(ClubStandings, RefusLaissentLeFichierIntact) {
  auto& o = trois_clubs();
  struct Cas {
    int max, min_f, min_m;
    const char* malus;
    const char* message;
  };
  const Cas cas[] = {
      {4, 3, 2, "1", "Les minimums de filles et de garçons dépassent le nombre de joueurs par équipe."},
      {4, 1, 1, "1,5x", "Malus invalide : un nombre de points est attendu."},
      {4, 1, 1, "", "Malus invalide : un nombre de points est attendu."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    Reponses r;
    r.agir([&](wxDialog& d) {
       auto& dlg = dynamic_cast<ClubStandingsDialog&>(d);
       regler(dlg, c.max, c.min_f, c.min_m, c.malus);
       dlg.SetReturnCode(wxID_CANCEL);
       dlg._valider();
       return dlg.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
     }).repondre(wxID_OK);
    frame->on_menu("MenuRapportsClubStandings");
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_EQ(r.vues[1].message, c.message);
    EXPECT_FALSE(db::complement::lire(o.t->path()).contains("club_standings"));
    EXPECT_TRUE(bureau->demandes.empty());
  }
}

}  // namespace
}  // namespace qovi::forms::club_standings
