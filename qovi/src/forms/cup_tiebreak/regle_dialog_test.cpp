// The cup play-off rule dialog on real windows: models, stage edits, adding and removing stages, the
// tournament option, and the edit of a tournament's stored rule.
#include "cup_tiebreak/regle_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "coupe/essai_coupe.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using Objet = RegleDialog::Objet;
namespace ct = db::cup_tiebreak;
namespace modeles = cup_tiebreak;

Objet etape_regle(const std::string& libelle, int parties, bool mort_subite = false) {
  return Objet{{"libelle", libelle}, {"parties", parties}, {"mort_subite", mort_subite}};
}

// Matches none of the models, and its stages all differ, so a test can tell which one moved or
// went. It is normalised to compare directly with the dialog's rule.
Objet trois_etapes() {
  return ct::normaliser(
      Objet{{"etapes", Objet::array({etape_regle("A", 1), etape_regle("B", 3, true), etape_regle("C", 4)})},
            {"final", "arbitre"}});
}

// Runs the bound handler before returning, without a real mouse click. The event carries the
// control's id and object, as one of its own would.
void cliquer_regle(wxWindow* w, wxEventType type = wxEVT_BUTTON) {
  wxCommandEvent e(type, w->GetId());
  e.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(e);
}

void choisir_nom(wxChoice* c, const std::string& nom) {
  // A failed ASSERT leaves only this helper, before the event is sent; the calling test goes on.
  ASSERT_TRUE(c->SetStringSelection(wx(nom))) << nom;
  cliquer_regle(c, wxEVT_CHOICE);
}

// The "Retirer" buttons of the grid, in stage order.
std::vector<wxButton*> boutons_retirer(const RegleDialog& d) {
  std::vector<wxButton*> r;
  // Children come in creation order, which is the order of the stages. The pointers hold only
  // until the grid is rebuilt.
  for (auto* w : d.zone->GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(w); b && b->GetLabel() == wx("Retirer")) r.push_back(b);
  return r;
}

// Looks only at the direct children of the stage area, so the same text elsewhere in the dialog
// does not count.
bool montre(const RegleDialog& d, const std::string& texte) {
  for (auto* w : d.zone->GetChildren())
    if (auto* s = dynamic_cast<wxStaticText*>(w); s && utf8(s->GetLabel()) == texte) return true;
  return false;
}

// Gives each test a visible parent frame on which to open its dialogs.
class Regle : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(50, 50), wxSize(900, 700));
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    // Destroying a top-level window is deferred; the events must run for it to really go before
    // the next test.
    pomper(50ms);
  }
  wxFrame* cadre = nullptr;
};

TEST_F(Regle, SansEtapeLaDesignationFinaleDecide) {
  RegleDialog d(cadre, Objet{{"etapes", Objet::array()}, {"final", "arbitre"}});
  d.Show();
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Coupe : règle de départage");
  EXPECT_TRUE(d.lignes.empty());
  EXPECT_TRUE(montre(d, "Libellé"));
  EXPECT_TRUE(montre(d, "(aucune : désignation finale directement)"));
  // "arbitre" is the second entry of FINALS, hence position 1.
  EXPECT_EQ(d.final->GetSelection(), 1);
  EXPECT_EQ(utf8(d.modele->GetStringSelection()), "Désignation par l'arbitre");
  // One entry more than the models: "Personnalisé", which must come last.
  EXPECT_EQ(d.modele->GetCount(), modeles::MODELES().size() + 1);
  EXPECT_EQ(utf8(d.modele->GetString(d.modele->GetCount() - 1)), modeles::PERSONNALISE);
  EXPECT_EQ(d.tournoi, nullptr);
  EXPECT_FALSE(d.resultat().second);
  capturer(&d, "qovi", "cup_tiebreak_sans_etape");
}

TEST_F(Regle, ModeleCopieEtEditionsReconnues) {
  RegleDialog d(cadre, trois_etapes());
  d.Show();
  EXPECT_EQ(utf8(d.modele->GetStringSelection()), modeles::PERSONNALISE);
  // Choosing "Personnalisé" changes nothing.
  choisir_nom(d.modele, std::string(modeles::PERSONNALISE));
  EXPECT_EQ(d.regle, trois_etapes());

  // `modele` refers to the table's own entry and `avant` is a copy, so the later comparison would
  // reveal an edit that reached the table.
  const auto& [nom, modele] = modeles::MODELES().front();
  const Objet avant = modele;
  choisir_nom(d.modele, nom);
  EXPECT_EQ(d.regle, modele);
  ASSERT_EQ(d.lignes.size(), modele["etapes"].size());
  EXPECT_EQ(d.final->GetSelection(), 0);

  auto* libelle = std::get<0>(d.lignes[0]);
  // For a text control SetValue does send wxEVT_TEXT, so _lire has run by the next line.
  libelle->SetValue(wx("Rapide 15+10"));
  EXPECT_EQ(d.regle["etapes"][0]["libelle"], "Rapide 15+10");
  EXPECT_EQ(utf8(d.modele->GetStringSelection()), modeles::PERSONNALISE);
  EXPECT_EQ(modele, avant);
  EXPECT_EQ(libelle, std::get<0>(d.lignes[0])) << "the edit does not rebuild the grid";
  // Putting the label back makes the model recognised again: the name is worked out from the rule,
  // not remembered as a "modified" state.
  libelle->SetValue(wx(modele["etapes"][0]["libelle"].get<std::string>()));
  EXPECT_EQ(utf8(d.modele->GetStringSelection()), nom);

  // Unlike the text control, the radio box sends nothing on SetSelection, so the event is sent by
  // hand.
  d.final->SetSelection(1);
  cliquer_regle(d.final, wxEVT_RADIOBOX);
  EXPECT_EQ(d.regle["final"], "arbitre");
  EXPECT_EQ(utf8(d.modele->GetStringSelection()), modeles::PERSONNALISE);
}

TEST_F(Regle, AjouterGardeLesEditions) {
  RegleDialog d(cadre, trois_etapes());
  d.Show();
  std::get<0>(d.lignes[1])->SetValue(wx("Blitz 3+2"));
  std::get<1>(d.lignes[2])->SetValue(7);  // no event: "Ajouter" reads the controls itself
  auto* ajouter = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(wx("Ajouter une étape"), &d));
  ASSERT_NE(ajouter, nullptr);
  cliquer_regle(ajouter);
  ASSERT_EQ(d.lignes.size(), 4u);
  EXPECT_EQ(d.regle["etapes"][1]["libelle"], "Blitz 3+2");
  EXPECT_EQ(d.regle["etapes"][2]["parties"], 7);
  // The new stage goes at the end with its default values, after the three edited ones.
  EXPECT_EQ(d.regle["etapes"][3], etape_regle("Blitz", 2));
  EXPECT_EQ(utf8(std::get<0>(d.lignes[3])->GetValue()), "Blitz");
  capturer(&d, "qovi", "cup_tiebreak_etapes");
}

// Removal must hit the right stage, keep edits made elsewhere and still work after each rebuild,
// down to no stage at all.
TEST_F(Regle, RetirerEnleveLEtapeDeSaPosition) {
  RegleDialog d(cadre, trois_etapes());
  d.Show();
  std::get<0>(d.lignes[0])->SetValue(wx("A1"));
  // Ticking from code sends no event: this value is kept only because _retirer reads the controls
  // before erasing.
  std::get<2>(d.lignes[2])->SetValue(true);
  cliquer_regle(boutons_retirer(d)[1]);
  // The grid is rebuilt after the click handler has returned, so its size has to be waited for.
  ASSERT_TRUE(attendre_que([&] { return d.lignes.size() == 2; }));
  EXPECT_EQ(d.regle["etapes"][0], etape_regle("A1", 1));
  EXPECT_EQ(d.regle["etapes"][1], etape_regle("C", 4, true));
  EXPECT_EQ(utf8(std::get<0>(d.lignes[1])->GetValue()), "C");
  // The buttons are fetched again because the rebuild destroyed the earlier ones. Position 1,
  // which was B, is now C.
  cliquer_regle(boutons_retirer(d)[1]);
  ASSERT_TRUE(attendre_que([&] { return d.lignes.size() == 1; }));
  EXPECT_EQ(d.regle["etapes"][0]["libelle"], "A1");
  cliquer_regle(boutons_retirer(d)[0]);
  ASSERT_TRUE(attendre_que([&] { return d.lignes.empty(); }));
  EXPECT_TRUE(montre(d, "(aucune : désignation finale directement)"));
}

// The spinner brings values back into its range, 0 to 1 and 25 to 20, and the resulting rule
// carries the limited count.
TEST_F(Regle, PartiesDeUnAVingt) {
  RegleDialog d(cadre, ct::normaliser(Objet{{"etapes", Objet::array({etape_regle("Long", 40)})}}));
  auto* parties = std::get<1>(d.lignes[0]);
  EXPECT_EQ(parties->GetMin(), 1);
  EXPECT_EQ(parties->GetMax(), 20);
  parties->SetValue(0);
  EXPECT_EQ(parties->GetValue(), 1);
  parties->SetValue(25);
  EXPECT_EQ(parties->GetValue(), 20);
  EXPECT_EQ(d.resultat().first["etapes"][0]["parties"], 20);
}

TEST_F(Regle, CaseDuTournoi) {
  // False is not the same as no value: the box exists but is unticked.
  RegleDialog d(cadre, trois_etapes(), false);
  d.Show();
  ASSERT_NE(d.tournoi, nullptr);
  EXPECT_EQ(utf8(d.tournoi->GetLabel()), "Règle aussi des prochains départages du tournoi");
  EXPECT_FALSE(d.resultat().second);
  // No event is sent or needed, as resultat asks the box directly.
  d.tournoi->SetValue(true);
  EXPECT_TRUE(d.resultat().second);
  capturer(&d, "qovi", "cup_tiebreak_match");
  RegleDialog coche(cadre, trois_etapes(), true);
  EXPECT_TRUE(coche.tournoi->GetValue());
}

// First Cancel, then OK, on the stored rule: only the second may change it. The rule is read back
// through db::coupe, not from the dialog.
TEST_F(Regle, RegleDuTournoi) {
  db::test::CoupeEssai coupe(4);
  const Objet avant = db::coupe::regle_departage(*coupe.tournoi);
  {
    Reponses r;
    r.agir([](wxDialog& w) {
      // Both answers use the first line, so the tournament's starting rule must have at least one
      // stage.
      std::get<0>(dynamic_cast<RegleDialog&>(w).lignes[0])->SetValue(wx("Ne compte pas"));
      return wxID_CANCEL;
    });
    EXPECT_FALSE(modifier_regle_tournoi(cadre, *coupe.tournoi));
  }
  EXPECT_EQ(db::coupe::regle_departage(*coupe.tournoi), avant);
  {
    Reponses r;
    r.agir([](wxDialog& w) {
      auto& d = dynamic_cast<RegleDialog&>(w);
      EXPECT_EQ(d.tournoi, nullptr);
      std::get<0>(d.lignes[0])->SetValue(wx("Rapide 10+5"));
      capturer(&d, "qovi", "cup_tiebreak_tournoi");
      return wxID_OK;
    });
    EXPECT_TRUE(modifier_regle_tournoi(cadre, *coupe.tournoi));
  }
  // Only the label may differ: everything else must survive the passage through the controls and
  // the storage unchanged.
  Objet attendu = avant;
  attendu["etapes"][0]["libelle"] = "Rapide 10+5";
  EXPECT_EQ(db::coupe::regle_departage(*coupe.tournoi), attendu);
}

}  // namespace
}  // namespace qovi::forms
