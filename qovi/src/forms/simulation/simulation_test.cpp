// The simulation window through the main window's menu and the tab's bar: rounds played on a copy,
// the same seed giving the same standings, the open tournament's file left byte for byte as it was,
// and the retained simulation showing the bar's simulation group.
#include "simulation/simulation.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>

#include "essai/essai_ui.h"
#include "reference/complement.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::simulation {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

std::string octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class Simulation : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }
  void TearDown() override {
    if (chemin_) oublier_copie(*chemin_);
    Onglet::TearDown();
  }
  TournoiPanel& ouvert(int completes = 0, bool apparie = false, int resultats = 0) {
    auto& o = onglet(suisse("Open", 8, 5, completes, apparie, resultats));
    chemin_ = o.t->path();
    return o;
  }
  static std::vector<std::string> lignes(wxListCtrl* l) {
    std::vector<std::string> r;
    for (long n = 0; n < l->GetItemCount(); ++n)
      r.push_back(utf8(l->GetItemText(n, 1)) + " " + utf8(l->GetItemText(n, 2)));
    return r;
  }
  // Three rounds with seed 42 from a fresh copy; the copy's standings.
  static std::vector<std::string> trois_rondes(SimulationDialog& s) {
    s._repartir();
    s.ctrl<wxTextCtrl>("TextGraine")->ChangeValue(wx("42"));
    s.ctrl<wxSpinCtrl>("NumericRondes")->SetValue(3);
    s._jouer();
    return lignes(s.classement());
  }
  static void cliquer(wxWindow* b) {
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
  }

  std::optional<fs::path> chemin_;
};

TEST_F(Simulation, TroisRondesSurLaCopieLeFichierIntact) {
  auto& o = ouvert();
  const std::string avant = octets(o.t->path());
  EXPECT_FALSE(o.ctrl("BtSimFenetre")->IsShown());
  std::vector<std::string> premier;
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& s = dynamic_cast<SimulationDialog&>(d);
    EXPECT_EQ(utf8(s.ctrl<wxTextCtrl>("TextNom")->GetValue()), "Simulation");
    premier = trois_rondes(s);
    EXPECT_EQ(premier.size(), 8u);
    EXPECT_EQ(utf8(s.ctrl<wxStaticText>("LabelEtat")->GetLabel()), "Classement de la copie après la ronde 3");
    double total = 0;
    for (long n = 0; n < s.classement()->GetItemCount(); ++n) {
      double v = 0;
      wxString t = s.classement()->GetItemText(n, 2);
      t.Replace(wxASCII_STR(","), wxASCII_STR("."));
      t.ToCDouble(&v);
      total += v;
    }
    EXPECT_EQ(total, 12.0);  // three rounds of four games
    // The same seed replays alike from a fresh copy.
    EXPECT_EQ(trois_rondes(s), premier);
    s.ctrl<wxTextCtrl>("TextNom")->ChangeValue(wx("Essai"));
    capturer(&s, "qovi", "simulation");
    s._retenir();
    return s.GetReturnCode();
  });
  frame->on_menu("MenuAvanceSimulation");
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(octets(o.t->path()), avant);
  EXPECT_EQ(o.t->derniere_ronde(), 0);

  const auto cote = db::complement::lire(o.t->path());
  EXPECT_EQ(cote[CLE], "Essai");
  EXPECT_EQ(cote[CLE_BOUTONS], true);
  EXPECT_EQ(cote[CLE_GRAINE], 42);
  EXPECT_TRUE(boutons_visibles(*o.t));
  EXPECT_TRUE(o.ctrl("BtSimFenetre")->IsShown());
  EXPECT_EQ(utf8(o.ctrl("BtSimJouer")->GetToolTipText()), "Jouer la ronde avec la simulation « Essai »");
  capturer(frame, "qovi", "simulation_barre");

  // The bar plays the copy's next round.
  Reponses jeu;
  jeu.repondre(wxID_OK);
  cliquer(o.ctrl("BtSimJouer"));
  ASSERT_EQ(jeu.vues.size(), 1u);
  EXPECT_TRUE(jeu.vues[0].message.starts_with("Simulation « Essai » : ronde 4 jouée sur la copie."))
      << jeu.vues[0].message;
  EXPECT_EQ(octets(o.t->path()), avant);
}

TEST_F(Simulation, AbandonCacheLeGroupe) {
  auto& o = ouvert();
  retenir(o.t->path(), {"Essai", true, 7});
  o.maj_boutons_simulation();
  EXPECT_TRUE(o.ctrl("BtSimFenetre")->IsShown());
  Reponses r;
  r.agir([](wxDialog& d) {
    auto& s = dynamic_cast<SimulationDialog&>(d);
    EXPECT_EQ(utf8(s.ctrl<wxTextCtrl>("TextGraine")->GetValue()), "7");
    s._abandonner();
    return s.GetReturnCode();
  });
  cliquer(o.ctrl("BtSimFenetre"));
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_FALSE(db::complement::lire(o.t->path()).contains(CLE));
  EXPECT_FALSE(o.ctrl("BtSimFenetre")->IsShown());
}

TEST_F(Simulation, RefusDuFormulaire) {
  ouvert();
  struct Cas {
    const char* nom;
    const char* graine;
    const char* message;
  };
  const Cas cas[] = {
      {"", "42", "Nom de la simulation manquant."},
      {"Essai", "-3", "Graine invalide : un nombre entier positif est attendu."},
      {"Essai", "99999999999", "Graine invalide : un nombre entier positif est attendu."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    Reponses r;
    r.agir([&](wxDialog& d) {
       auto& s = dynamic_cast<SimulationDialog&>(d);
       s.ctrl<wxTextCtrl>("TextNom")->ChangeValue(wx(c.nom));
       s.ctrl<wxTextCtrl>("TextGraine")->ChangeValue(wx(c.graine));
       s.SetReturnCode(wxID_CANCEL);
       s._retenir();
       return wxID_CANCEL;
     }).repondre(wxID_OK);
    frame->on_menu("MenuAvanceSimulation");
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_EQ(r.vues[1].message, c.message);
  }
}

// With a simulation retained, every button of the bar's group and of the window leaves the open file as
// it was, or says it acts on the tournament and asks first.
TEST_F(Simulation, ChaqueBoutonLaisseLeFichierOuDemande) {
  auto& o = ouvert(2, true, 2);  // round 3 paired, two of its results in
  retenir(o.t->path(), {"Essai", true, 7});
  o.maj_boutons_simulation();
  const std::string avant = octets(o.t->path());
  {
    Reponses r;
    r.repondre(wxID_OK);
    cliquer(o.ctrl("BtSimJouer"));
    EXPECT_EQ(r.vues.size(), 1u);
    EXPECT_EQ(octets(o.t->path()), avant);
  }
  for (const char* nom : {"BtSimDesapparier", "BtSimEffacer"}) {
    SCOPED_TRACE(nom);
    EXPECT_TRUE(utf8(o.ctrl(nom)->GetToolTipText()).ends_with(" du tournoi (pas la simulation)"));
    Reponses r;
    r.repondre(wxID_NO);
    cliquer(o.ctrl(nom));
    ASSERT_EQ(r.vues.size(), 1u);
    EXPECT_NE(r.vues[0].message.find("ronde"), std::string::npos) << r.vues[0].message;
    EXPECT_EQ(octets(o.t->path()), avant);
  }
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& s = dynamic_cast<SimulationDialog&>(d);
    for (const char* nom : {"BtGraine", "BtJouer", "BtRepartir", "BtJouer"}) {
      cliquer(s.ctrl(nom));
      EXPECT_EQ(octets(o.t->path()), avant) << nom;
    }
    s._retenir();
    return s.GetReturnCode();
  });
  cliquer(o.ctrl("BtSimFenetre"));
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(octets(o.t->path()), avant);
}

// Once the tournament has changed, the copy starts from it again: the window says so, and what it plays
// follows the tournament, not the older copy.
TEST_F(Simulation, LaCopieSuitLeTournoi) {
  auto& o = ouvert();
  const auto fenetre = [&](const std::function<void(SimulationDialog&)>& action) {
    Reponses r;
    r.agir([&](wxDialog& d) {
      action(dynamic_cast<SimulationDialog&>(d));
      return wxID_CANCEL;
    });
    frame->on_menu("MenuAvanceSimulation");
    ASSERT_EQ(r.vues.size(), 1u);
  };
  const auto etat = [](SimulationDialog& s) { return utf8(s.ctrl<wxStaticText>("LabelEtat")->GetLabel()); };
  fenetre([&](SimulationDialog& s) {
    trois_rondes(s);
    EXPECT_EQ(etat(s), "Classement de la copie après la ronde 3");
  });
  fenetre([&](SimulationDialog& s) { EXPECT_EQ(etat(s), "Classement de la copie après la ronde 3"); });

  ASSERT_EQ(jouer_suivante(*o.t, 5), 1);  // the arbiter's own round 1
  fenetre([&](SimulationDialog& s) {
    EXPECT_EQ(etat(s), "Le tournoi a changé depuis la copie : la prochaine simulation repart du tournoi.");
    EXPECT_EQ(s.classement()->GetItemCount(), 0);
    capturer(&s, "qovi", "simulation_copie_perimee");
    s.ctrl<wxSpinCtrl>("NumericRondes")->SetValue(1);
    s._jouer();
    EXPECT_EQ(etat(s), "Classement de la copie après la ronde 2");
  });

  ASSERT_EQ(jouer_suivante(*o.t, 5), 2);
  retenir(o.t->path(), {"Essai", true, 7});
  o.maj_boutons_simulation();
  Reponses jeu;
  jeu.repondre(wxID_OK);
  cliquer(o.ctrl("BtSimJouer"));
  ASSERT_EQ(jeu.vues.size(), 1u);
  EXPECT_TRUE(jeu.vues[0].message.starts_with(
      "Simulation « Essai » : ronde 3 jouée sur la copie. Copie refaite : le tournoi avait changé."))
      << jeu.vues[0].message;
}

// The draw follows the rating difference: a much stronger White wins most games, equal ratings
// draw sometimes and share the wins.
TEST(Tirage, SuitLEcartElo) {
  std::mt19937 alea(1);
  int gains_fort = 0, nulles_egaux = 0, gains_egaux = 0;
  for (int i = 0; i < 2000; ++i) {
    gains_fort += resultat_tire(2400, 1600, alea) == 3;
    const int r = resultat_tire(1800, 1800, alea);
    nulles_egaux += r == 2;
    gains_egaux += r == 3;
  }
  EXPECT_GT(gains_fort, 1900);
  EXPECT_GT(nulles_egaux, 400);
  EXPECT_GT(gains_egaux, 500);
  EXPECT_LT(gains_egaux, 900);
}

}  // namespace
}  // namespace qovi::forms::simulation
