// The round-one questions on real windows: the default colour button, the draw by lot, the group sizes
// of the accelerated systems with their warnings, and the answers written together into the file.
#include "round_dialogs/round_one.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "acceleration/test_tournoi.h"
#include "essai/essai_ui.h"
#include "fichier/stockage/acces.h"
#include "possession.h"
#include "texte_ui.h"
#include "fichier/acces_essai.h"

namespace qovi::forms::round_one {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Each test gets its own trial tournament and parent frame. Some tests only construct the dialog
// and inspect it; the others go through demander_round_one, with a scripted action in the
// arbiter's place, and then read the file again.
class RoundOne : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(50, 50), wxSize(900, 700));
    cadre->Show();
  }
  void TearDown() override {
    // The deletion of a frame is deferred, hence the events pumped after it.
    cadre->Destroy();
    pomper(50ms);
  }

  // Players rated `elos`, the system `pairing` and its EloBase values.
  void preparer(const std::vector<int>& elos, const std::string& pairing = "",
                const std::map<std::string, std::string>& info = {}) {
    for (int elo : elos) e.ajouter(elo);
    if (!pairing.empty()) e.t->set_info("Pairing", pairing);
    for (const auto& [k, v] : info) e.t->set_info(k, v);
  }

  // The INFO variable as the file holds it.
  std::string dans_fichier(const std::string& variable) {
    // Reads the file anew instead of asking the open model, so that a value changed in memory only
    // does not pass for a written one. "<absent>" tells a missing variable from an empty one.
    const auto info = db::lire_info(e.chemin);
    const auto it = info.find(variable);
    return it == info.end() ? "<absent>" : it->second;
  }

  // Runs the button's handler at once and says whether its parent has closed. This holds for the
  // colour buttons, children of the dialog; "Proposer" sits in the static box, so its result tells
  // nothing.
  static int presser(wxButton* b) {
    wxCommandEvent evt(wxEVT_BUTTON, b->GetId());
    evt.SetEventObject(b);
    b->ProcessWindowEvent(evt);
    return b->GetParent()->IsShown() ? wxID_CANCEL : wxID_OK;
  }

  // Goes depth first in creation order, down into the static box, whose texts are not direct
  // children of the dialog.
  static std::vector<std::string> textes(wxWindow* w) {
    std::vector<std::string> t;
    for (wxWindow* c : w->GetChildren()) {
      if (auto* s = dynamic_cast<wxStaticText*>(c)) t.push_back(utf8(s->GetLabelText()));
      for (const std::string& sous : textes(c)) t.push_back(sous);
    }
    return t;
  }

  db::test::TournoiDEssai e{7};
  wxFrame* cadre = nullptr;
};

TEST_F(RoundOne, CouleursDansLOrdreEtLibelleParDefaut) {
  ASSERT_EQ(COULEURS.size(), 3u);
  EXPECT_EQ(COULEURS[0].code, "white1");
  EXPECT_EQ(COULEURS[1].code, std::nullopt);
  EXPECT_EQ(COULEURS[2].code, "black1");
  EXPECT_EQ(COULEURS[1].libelle, "Au hasard");
  preparer({1800, 1600});
  // The constructor sets all that is checked here, so the dialog need not be shown.
  RoundOneDialog d(cadre, *e.t);
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Appariement de la ronde 1");
  EXPECT_EQ(d.GetDefaultItem(), d.boutons[0]);  // no CouleurInitiale: "white1"
  EXPECT_EQ(textes(&d).at(0), "Couleur du joueur le plus fort (n°1) :");
  // No acceleration system, so no group sizes.
  EXPECT_EQ(d.compte, nullptr);
  RoundOneDialog coupe(cadre, *e.t, "black1", {"Couleur des joueurs aux numéros impairs (1er tour) :"});
  EXPECT_EQ(textes(&coupe).at(0), "Couleur des joueurs aux numéros impairs (1er tour) :");
  EXPECT_EQ(coupe.GetDefaultItem(), coupe.boutons[2]);
}

TEST_F(RoundOne, BoutonParDefautSelonCouleurInitiale) {
  struct Cas {
    std::string stockee;
    int defaut;  // -1: none
  };
  for (const Cas& c : {Cas{" Black1 ", 2}, Cas{"white1", 0}, Cas{"", 0}, Cas{"bleu", -1}}) {
    // Put straight into the model's map: only the reading by the dialog is tested, not the file.
    e.t->info["CouleurInitiale"] = c.stockee;
    RoundOneDialog d(cadre, *e.t);
    EXPECT_EQ(d.GetDefaultItem(), c.defaut < 0 ? nullptr : d.boutons[static_cast<std::size_t>(c.defaut)])
        << c.stockee;
  }
}

TEST_F(RoundOne, EntreeValideNoirSansTirage) {
  preparer({1800, 1600}, "", {{"CouleurInitiale", " Black1 "}});
  Reponses r;
  r.agir([&](wxDialog& w) {
    auto& d = dynamic_cast<RoundOneDialog&>(w);
    capturer(&d, "qovi", "round_one_simple");
    // Stands for Enter, which presses the default button. " Black1 " in the file chose that
    // button, and the code "black1" replaces it.
    return presser(dynamic_cast<wxButton*>(d.GetDefaultItem()));
  });
  const auto res = demander_round_one(cadre, *e.t);
  ASSERT_TRUE(res);
  EXPECT_EQ(*res, std::make_pair(std::string("black1"), false));
  EXPECT_EQ(dans_fichier("CouleurInitiale"), "black1");
  EXPECT_EQ(dans_fichier("EloBase1"), "<absent>");
}

TEST_F(RoundOne, AnnulerNEcritRien) {
  preparer({1800, 1600}, "Haley", {{"CouleurInitiale", "black1"}});
  {
    Reponses r;
    r.repondre(wxID_CANCEL);
    EXPECT_EQ(demander_round_one(cadre, *e.t), std::nullopt);
  }
  Reponses r;
  r.agir([](wxDialog& w) {
    wxKeyEvent echap(wxEVT_CHAR_HOOK);
    echap.m_keyCode = WXK_ESCAPE;
    dynamic_cast<RoundOneDialog&>(w)._touche(echap);
    // A dialog that ignored Escape would give wxID_OK here, and the question would then go on to
    // the writing instead of returning nothing.
    return w.IsShown() ? wxID_OK : wxID_CANCEL;
  });
  EXPECT_EQ(demander_round_one(cadre, *e.t), std::nullopt);
  EXPECT_EQ(dans_fichier("CouleurInitiale"), "black1");
  // The system is Haley, so an accepted dialog would have written this value.
  EXPECT_EQ(dans_fichier("EloBase1"), "<absent>");
}

TEST_F(RoundOne, AuHasardEcritBlancOuNoir) {
  preparer({1800, 1600});
  std::set<std::string> vues;
  // Stops as soon as both colours have come up. Forty fair draws all alike have a chance of 2 in
  // 2^40, about 2 in a million million.
  for (int i = 0; i < 40 && vues.size() < 2; ++i) {
    Reponses r;
    r.agir([](wxDialog& w) { return presser(dynamic_cast<RoundOneDialog&>(w).boutons[1]); });
    const auto res = demander_round_one(cadre, *e.t);
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->second);
    EXPECT_EQ(dans_fichier("CouleurInitiale"), res->first);
    vues.insert(res->first);
  }
  EXPECT_EQ(vues, (std::set<std::string>{"white1", "black1"}));
}

// The colour and the separation values land in the file together.
TEST_F(RoundOne, ReponsesEcritesEnUneTransaction) {
  preparer({2200, 2000, 1900, 1700, 1500, 1400, 1300, 1200, 1100}, "SAD", {{"EloBase1", "2100"}});
  Reponses r;
  r.agir([&](wxDialog& w) {
    auto& d = dynamic_cast<RoundOneDialog&>(w);
    EXPECT_EQ(d.valeurs.at(0)->GetValue(), 2100);
    // Only EloBase1 is stored, so the second control starts from the proposal.
    EXPECT_EQ(d.valeurs.at(1)->GetValue(), d.propose.at(1));
    d.valeurs[1]->SetValue(1450);
    d._compter();
    capturer(&d, "qovi", "round_one_sad");
    return presser(d.boutons[2]);
  });
  const auto res = demander_round_one(cadre, *e.t);
  ASSERT_TRUE(res);
  const db::Tournoi relu(e.chemin, true);
  EXPECT_EQ(relu.info.at("CouleurInitiale"), "black1");
  EXPECT_EQ(relu.info.at("EloBase1"), "2100");
  EXPECT_EQ(relu.info.at("EloBase2"), "1450");
  // A file that refuses the write gets neither answer.
  e.t.reset();
  db::Tournoi seul(e.chemin, true);
  Reponses r2;
  // Presses "Blanc" while the file holds "black1": a write that got through would show in the
  // check below.
  r2.agir([](wxDialog& w) { return presser(dynamic_cast<RoundOneDialog&>(w).boutons[0]); });
  EXPECT_ANY_THROW(demander_round_one(cadre, seul));
  EXPECT_EQ(dans_fichier("CouleurInitiale"), "black1");
  // A write refused at the second separation value, after the colour: the colour is not kept either.
  // Made through the open model's connection: a file that holds a trigger does not open.
  db::Tournoi panne(e.chemin);
  // Both kinds of statement are blocked, so the test does not depend on how the value is written.
  // The trigger lets the colour and EloBase1 through and fails on EloBase2 alone.
  for (const char* quand : {"INSERT", "UPDATE"})
    db::test::connexion(panne).cursor().execute(
        std::string("CREATE TRIGGER panne_") + quand + " BEFORE " + quand +
        " ON INFO WHEN NEW.Variable = 'EloBase2' BEGIN SELECT RAISE(ABORT, 'panne'); END");
  panne.noter_fichier();
  Reponses r3;
  r3.agir([](wxDialog& w) { return presser(dynamic_cast<RoundOneDialog&>(w).boutons[0]); });
  EXPECT_ANY_THROW(demander_round_one(cadre, panne));
  // Still the colour of the first answer, although "white1" was accepted before the failure: the
  // whole step was undone.
  EXPECT_EQ(dans_fichier("CouleurInitiale"), "black1");
}

TEST_F(RoundOne, HaleyDeuxLignesSansAlerte) {
  preparer({2000, 1900, 1700, 1500}, "Haley");
  RoundOneDialog d(cadre, *e.t);
  // One separation value makes two groups.
  ASSERT_EQ(d.valeurs.size(), 1u);
  const int v = d.valeurs[0]->GetValue();
  EXPECT_EQ(v, d.propose.at(0));
  const std::string s = std::to_string(v);
  // rfind from position 0 that gives 0 means that the text starts with this line.
  EXPECT_EQ(utf8(d.compte->GetLabelText()).rfind("Groupe haut (Elo >= " + s + ") : ", 0), 0u);
  EXPECT_NE(utf8(d.compte->GetLabelText()).find("\nGroupe bas (Elo < " + s + ") : "), std::string::npos);
  EXPECT_NE(d.compte->GetForegroundColour(), ROUGE);
  capturer(&d, "qovi", "round_one_haley");
}

TEST_F(RoundOne, ComptesEtAlertes) {
  // 8 players: 1 of 8 is 12.5 %, shown 12 (ties to even).
  preparer({2300, 2100, 1900, 1800, 1700, 1600, 1500, 1400}, "SAD");
  struct Cas {
    std::vector<int> valeurs;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {{2000, 1750},
       "Groupe A (Elo >= 2000) : 2 joueurs (25 %)\nGroupe B (Elo >= 1750) : 2 joueurs (25 %)\n"
       "Groupe C (Elo < 1750) : 4 joueurs (50 %)"},
      {{2200, 1750},
       "Groupe A (Elo >= 2200) : 1 joueur (12 %)\nGroupe B (Elo >= 1750) : 3 joueurs (38 %)\n"
       "Groupe C (Elo < 1750) : 4 joueurs (50 %)\nChaque groupe doit compter de 25 % à 50 % des joueurs."},
      {{1500, 2200},
       "Groupe A (Elo >= 1500) : 7 joueurs (88 %)\nGroupe B (Elo >= 2200) : 0 joueur (0 %)\n"
       "Groupe C (Elo < 2200) : 1 joueur (12 %)\nEloBase2 doit être inférieur à EloBase1."},
  };
  // The cases give no warning, a size warning and an order warning. The last also has sizes out of
  // range (88 % and 0 %), but only the order is reported because it is checked first.
  for (const Cas& c : cas) {
    const Compte k = compter(*e.t, "SAD", c.valeurs, "Elo");
    EXPECT_EQ(k.texte, c.texte);
    // Both warnings contain "doit" and no other line does, so the expected flag follows from the
    // expected text.
    EXPECT_EQ(k.alerte, c.texte.find("doit") != std::string::npos);
  }
  RoundOneDialog d(cadre, *e.t);
  d.valeurs[0]->SetValue(1500);
  d.valeurs[1]->SetValue(2200);
  d._compter();
  EXPECT_EQ(d.compte->GetForegroundColour(), ROUGE);
  capturer(&d, "qovi", "round_one_alerte");
}

TEST_F(RoundOne, BakuEtTournoiVide) {
  e.t->set_info("Pairing", "Haley");
  // Without players the percentages must come out as 0, and Haley gives no size warning.
  const Compte vide = compter(*e.t, "Haley", {1500}, "Elo");
  EXPECT_EQ(vide.texte,
            "Groupe haut (Elo >= 1500) : 0 joueur (0 %)\nGroupe bas (Elo < 1500) : 0 joueur (0 %)");
  preparer({2000, 1900, 1700, 1500, 1400}, "Baku");
  RoundOneDialog d(cadre, *e.t);
  // Groups by rank have no separation values, so there is nothing to type or to propose.
  EXPECT_TRUE(d.valeurs.empty());
  EXPECT_FALSE(d.proposer->IsShown());
  EXPECT_EQ(utf8(d.compte->GetLabelText()),
            "Groupe GA (n° 1 à 4) : 4 joueurs\nGroupe GB (n° 5 et suivants) : 1 joueurs");
  // Withdrawn or absent before round 1: not counted (FIDE C.04.5.1), number 2 still in the group.
  const auto refs = e.t->liste_joueurs();
  // Numbers 1, 3 and 4 remain to be paired: 1 and 3 form group GA, 4 is alone in GB.
  e.t->forfait_general(refs[1]->ref, 1);
  e.t->forfait(refs[4]->ref, 1);
  EXPECT_EQ(compter(*e.t, "Baku", {}, "Elo").texte,
            "Groupe GA (n° 1 à 3) : 2 joueurs\nGroupe GB (n° 4 et suivants) : 1 joueurs");
  bool intro = false;
  // The dialog was built before the forfeits, but its introduction does not depend on them.
  for (const std::string& t : textes(&d))
    intro |= t.find("leur rang initial (numéros d'appariement)") != t.npos;
  EXPECT_TRUE(intro);
  capturer(&d, "qovi", "round_one_baku");
}

TEST_F(RoundOne, EloBaseIllisibleEtProposer) {
  preparer({2300, 2100, 1900, 1800, 1700, 1600, 1500, 1400}, "Nicois",
           {{"EloBase1", "0"}, {"EloBase2", "abc"}});
  // Neither "0" nor "abc" serves as a separation value, so both controls start from the proposals.
  RoundOneDialog d(cadre, *e.t);
  ASSERT_EQ(d.propose.size(), 2u);
  EXPECT_EQ(d.valeurs[0]->GetValue(), d.propose[0]);
  EXPECT_EQ(d.valeurs[1]->GetValue(), d.propose[1]);
  // Values in the wrong order, and far from the proposals, so that the button has something to
  // replace.
  d.valeurs[0]->SetValue(100);
  d.valeurs[1]->SetValue(200);
  presser(d.proposer);
  EXPECT_EQ(d.valeurs[0]->GetValue(), d.propose[0]);
  EXPECT_EQ(d.valeurs[1]->GetValue(), d.propose[1]);
  // The same text as a direct count on the proposals, which shows that the button also refreshed
  // the sizes.
  EXPECT_EQ(utf8(d.compte->GetLabelText()), compter(*e.t, "Nicois", d.propose, "Elo").texte);
}

}  // namespace
}  // namespace qovi::forms::round_one
