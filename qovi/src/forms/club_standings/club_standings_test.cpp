// The club standings window through the main window's menu: the settings stored in the side file and
// the page written from them, its team scores counted again here from the players' results.
#include "club_standings/club_standings.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <fstream>
#include <map>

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
  const int entier = static_cast<int>(v);
  const bool demi = v - entier > 0.25;
  return (entier || !demi ? std::to_string(entier) : "") + (demi ? "½" : "");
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
