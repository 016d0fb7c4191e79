// The status bar on a real frame: state and address, help mode, version, light and alert panel.
#include "affichage/barre_etat.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "constantes.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;

// Puts a real bar on a frame and counts its two callbacks, so a test can send made-up mouse events
// and see which callback ran.
class Barre : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("barre"), wxDefaultPosition,
                                       wxSize(900, 200));
    barre = common3::ui::cree<BarreEtat>(
        cadre, [this] { ++alertes; }, [this] { ++adresses; });
    cadre->SetStatusBar(barre);
    cadre->Show();
    // Leaves pending events, the first resize among them, time to run before a test reads field
    // rectangles.
    pomper(50ms);
  }
  // The bar is a child of the frame and is destroyed with it.
  void TearDown() override { cadre->Destroy(); }

  std::string champ(int i) const { return utf8(barre->GetStatusText(i)); }
  // A window without a tooltip reads as an empty string, so a removed tip and one never set
  // compare alike.
  std::string bulle(wxWindow* w) const { return w->GetToolTip() ? utf8(w->GetToolTip()->GetTip()) : ""; }
  // dx counts from the left edge of the state field, at mid height, in the bar's own coordinates,
  // which are those _sur_adresse compares with.
  wxPoint dans_etat(int dx) const {
    wxRect r;
    barre->GetFieldRect(BarreEtat::ETAT, r);
    return {r.x + dx, r.y + r.height / 2};
  }
  // ProcessEvent runs the handlers before it returns, so the counters can be checked on the next
  // line without pumping events.
  void relacher(wxWindow* w, wxPoint p) {
    wxMouseEvent evt(wxEVT_LEFT_UP);
    evt.SetPosition(p);
    evt.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(evt);
  }
  void survoler(wxPoint p) {
    wxMouseEvent evt(wxEVT_MOTION);
    evt.SetPosition(p);
    barre->GetEventHandler()->ProcessEvent(evt);
  }

  wxFrame* cadre = nullptr;
  BarreEtat* barre = nullptr;
  int alertes = 0, adresses = 0;
};

TEST_F(Barre, EtatInitial) {
  // The constructor gives the light a picture but no tip; the first set_voyant with a known state
  // adds it.
  EXPECT_EQ(bulle(barre->voyant), "");
  EXPECT_FALSE(barre->icone_qr->IsShown());
  EXPECT_FALSE(barre->icone_alerte->IsShown());
  EXPECT_FALSE(barre->alerte->IsShown());
  EXPECT_EQ(champ(BarreEtat::ETAT), "");
  EXPECT_EQ(champ(BarreEtat::EVENEMENT), "");
  EXPECT_EQ(champ(BarreEtat::VERSION), std::string(NUMERO));
  capturer(cadre, "qoviweb", "barre_etat_initiale");
}

TEST_F(Barre, AdresseCliquableSurToutLeChamp) {
  barre->set_etat("En service : http://10.0.0.2:8080/", true);
  const std::string affiche = champ(BarreEtat::ETAT);
  EXPECT_TRUE(affiche.ends_with("En service : http://10.0.0.2:8080/"));
  const auto espaces = affiche.find_first_not_of(' ');
  // 27 is the icon's 21 pixels plus the 6 that set_etat adds. Rounding to whole spaces may give
  // more, never less.
  EXPECT_GE(barre->GetTextExtent(wxString(' ', espaces)).x, 27);
  EXPECT_TRUE(barre->icone_qr->IsShown());
  survoler(dans_etat(200));
  EXPECT_EQ(bulle(barre), "Cliquer : QR code de l'adresse, pour les téléphones et tablettes");
  relacher(barre, dans_etat(300));  // right of the text
  EXPECT_EQ(adresses, 1);
  // The icon covers part of the field and receives the clicks made on it, so its own handler is
  // checked apart from the bar's.
  relacher(barre->icone_qr, {2, 2});
  EXPECT_EQ(adresses, 2);
  capturer(cadre, "qoviweb", "barre_etat_adresse");

  barre->set_etat("Arrêté (port 80)", false);
  EXPECT_EQ(champ(BarreEtat::ETAT), "Arrêté (port 80)");
  EXPECT_FALSE(barre->icone_qr->IsShown());
  // The same field, no longer clickable: the motion handler has to remove the tip it set, and the
  // click must not count.
  survoler(dans_etat(20));
  EXPECT_EQ(bulle(barre), "");
  relacher(barre, dans_etat(20));
  EXPECT_EQ(adresses, 2);
}

TEST_F(Barre, AideDeMenuPuisRetour) {
  barre->set_etat("Arrêté (port 80)", false);
  barre->set_evenement("Open");
  barre->set_alerte("event.xni modifié");
  ASSERT_TRUE(barre->alerte->IsShown());
  barre->aide("Ouvrir");
  // A second entry with no fin_aide in between, as when the pointer moves along a menu. What was
  // saved at the first call must survive it.
  barre->aide("Quitter");
  EXPECT_EQ(champ(BarreEtat::ETAT), " Quitter");
  EXPECT_EQ(champ(BarreEtat::EVENEMENT), "");
  EXPECT_FALSE(barre->alerte->IsShown());
  // An entry without help blanks the field but stays in help mode, so the calls below are still
  // only recorded.
  barre->aide("");
  EXPECT_EQ(champ(BarreEtat::ETAT), "");
  barre->set_etat("En service : x", true);  // recorded, not shown
  barre->set_evenement("Open 2");
  EXPECT_FALSE(barre->icone_qr->IsShown());
  barre->fin_aide();
  // The space before the text comes from the room made for the QR icon: the padding was already
  // applied when the text was recorded.
  EXPECT_TRUE(champ(BarreEtat::ETAT).ends_with(" En service : x"));
  EXPECT_EQ(champ(BarreEtat::EVENEMENT), "Open 2");
  EXPECT_TRUE(barre->icone_qr->IsShown());
  EXPECT_TRUE(barre->alerte->IsShown());
  barre->fin_aide();  // no help shown: nothing
  EXPECT_EQ(champ(BarreEtat::EVENEMENT), "Open 2");

  barre->aide("Aide");
  barre->set_alerte("");  // hidden for good when the menu closes
  barre->fin_aide();
  EXPECT_FALSE(barre->alerte->IsShown());
}

TEST_F(Barre, VersionProposee) {
  barre->set_version("0.6.63.0");
  EXPECT_EQ(champ(BarreEtat::VERSION), std::string(NUMERO) + " (0.6.63.0 disponible)");
  barre->set_version(std::nullopt);
  EXPECT_EQ(champ(BarreEtat::VERSION), std::string(NUMERO));
  // The field shrinks back to the bare number plus its 20-pixel margin, so the longer text leaves
  // no width behind.
  EXPECT_EQ(barre->largeurs[BarreEtat::VERSION], barre->GetTextExtent(common3::ui::wx(NUMERO)).x + 20);
  // An empty string counts as no new version and must not give empty brackets.
  barre->set_version("");
  EXPECT_EQ(champ(BarreEtat::VERSION), std::string(NUMERO));
}

TEST_F(Barre, VoyantEtClignotement) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"marche", "Serveur en marche"},
      {"arret", "Serveur arrêté"},
      {"pause", "Serveur en marche, rondes en pause"},
  };
  for (const auto& [etat, aide] : cas) {
    barre->set_voyant(etat);
    EXPECT_EQ(bulle(barre->voyant), aide);
    EXPECT_FALSE(barre->_clignotement.IsRunning());
  }
  barre->set_voyant("panne");
  EXPECT_EQ(bulle(barre->voyant), "Panne : voir le panneau rouge");
  EXPECT_TRUE(barre->_clignotement.IsRunning());
  const bool allume = barre->_allume;
  // Waits for a timer tick to flip _allume, for 2 seconds at most, instead of sleeping for a fixed
  // time.
  EXPECT_TRUE(attendre_que([&] { return barre->_allume != allume; }, 2s));
  barre->set_voyant("marche");
  EXPECT_FALSE(barre->_clignotement.IsRunning());
  // An unknown state must leave the tip of the last known one.
  barre->set_voyant("inconnu");
  EXPECT_EQ(bulle(barre->voyant), "Serveur en marche");
}

TEST_F(Barre, PanneauRougeOuJauneEtIconeDAlerte) {
  barre->set_alerte("Accès aux tournois bloqué", "Cliquer pour relancer", true);
  EXPECT_TRUE(barre->alerte->IsShown());
  EXPECT_EQ(barre->alerte->GetBackgroundColour(), ROUGE_PANNE);
  EXPECT_EQ(barre->texte_alerte->GetForegroundColour(), *wxWHITE);
  EXPECT_EQ(bulle(barre->texte_alerte), "Cliquer pour relancer");
  EXPECT_EQ(bulle(barre->icone_panneau), "Cliquer pour relancer");
  barre->set_icone_alerte(true, "qoviweb.xni modifié\nevent.xni modifié");
  EXPECT_TRUE(barre->icone_alerte->IsShown());
  capturer(cadre, "qoviweb", "barre_etat_panne");
  // The label inside the panel and the icon over the light's field lead to the same callback,
  // hence the count of 2.
  relacher(barre->texte_alerte, {1, 1});
  relacher(barre->icone_alerte, {1, 1});
  EXPECT_EQ(alertes, 2);

  // The default arguments mean no tip and no failure, so the panel must go from red and white back
  // to yellow and black.
  barre->set_alerte("event.xni modifié");
  EXPECT_EQ(barre->alerte->GetBackgroundColour(), JAUNE_ALERTE);
  EXPECT_EQ(barre->texte_alerte->GetForegroundColour(), *wxBLACK);
  barre->set_icone_alerte(false);
  EXPECT_FALSE(barre->icone_alerte->IsShown());
  EXPECT_EQ(bulle(barre->icone_alerte), "");
  barre->set_alerte("");
  EXPECT_FALSE(barre->alerte->IsShown());
}

}  // namespace
}  // namespace qw::fenetre
