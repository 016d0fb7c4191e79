// The options commands of the real main window: the tab each opens, what a save changes in the window,
// and a cancel that changes nothing.
#include "options/fenetre_options.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

#include "essai/essai_ui.h"
#include "options/donnees/page_base.h"
#include "options/moteur/page_moteur.h"
#include "options/options_dialog.h"
#include "options/preferences/page_affichage.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_fenetre.h"

namespace qovi::forms::options {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

class Commande : public forms::essai::FenetreQovi {
 protected:
  // The settings and qovi.xni are written before `construire`, so the window reads them as it
  // starts. `Data.sqlite` holds a single letter: it exists as a file but is not a usable base.
  void SetUp() override {
    FenetreQovi::SetUp();
    ecrire(dossier / "Data.sqlite", "x");
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
    ecrire(xni(), texte_xni);
    construire();
  }
  std::filesystem::path xni() const { return dossier / "programme" / "qovi.xni"; }
  // Runs the menu command; `action` works on the dialog and gives its answer.
  std::vector<Boite> commande(const std::string& menu, std::function<int(OptionsDialog&)> action,
                              std::vector<int> suite = {}) {
    Reponses r;
    // The action is queued for the options dialog and the ids of `suite` for the boxes that
    // follow, in that order. The cast to a reference throws if another dialog comes up first.
    r.agir([&](wxDialog& d) { return action(dynamic_cast<OptionsDialog&>(d)); });
    for (int id : suite) r.repondre(id);
    frame->on_menu(menu);
    // An answer left over means that an expected box never appeared, which the returned list alone
    // would not make obvious.
    EXPECT_EQ(r.en_attente(), 0u) << menu;
    return r.vues;
  }
  // The handler is called directly and the dialog's return code is passed on, so a save that was
  // refused is not reported as an OK.
  static int enregistrer(OptionsDialog& d) {
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    d._enregistrer(clic);
    return d.GetReturnCode();
  }
  std::string moteur_affiche() const {
    return utf8(frame->status->GetStatusText(app::MainStatusStrip::MOTEUR));
  }

  // The text is kept whole so that the tests can compare the file with it afterwards and detect
  // any write to the program's copy.
  const std::string texte_xni = "[general]\n[bbp]\nengine_cmd = bbp %1\n";
};

TEST_F(Commande, OptionsEnregistreesMettentAJourLeMoteur) {
  EXPECT_EQ(moteur_affiche(), "Moteur : INTERNE");
  commande("MenuTournoiOptions", [](OptionsDialog& d) {
    EXPECT_EQ(d.nb->GetCurrentPage(), static_cast<wxWindow*>(d.moteur));
    d.moteur->choix->SetStringSelection(wx("bbp"));
    // Selecting from code sends no event, so the page is told by hand to show the engine just
    // chosen.
    d.moteur->_afficher();
    return enregistrer(d);
  });
  EXPECT_EQ(moteur_affiche(), "Moteur : bbp");
  // Into the user's file; the program's copy stays as it was.
  EXPECT_EQ(lire(app::xni_utilisateur()), "[general]\nengine = bbp\nengine_controle = aucun\n");
  EXPECT_EQ(lire(xni()), texte_xni);
}

// Two pages are changed before the cancel, so the test covers the settings kept in qovi.xni as
// well as those in the configuration.
TEST_F(Commande, AnnulerNeChangeRien) {
  commande("MenuTournoiOptions", [](OptionsDialog& d) {
    d.moteur->choix->SetStringSelection(wx("bbp"));
    d.affichage->zones_choix->SetSelection(1);
    return wxID_CANCEL;
  });
  EXPECT_EQ(lire(xni()), texte_xni);
  // The user's file must not even be created, which is stricter than finding it without the new
  // engine.
  EXPECT_FALSE(std::filesystem::exists(app::xni_utilisateur()));
  EXPECT_FALSE(app::config().vrai("zones_superposees"));
  EXPECT_EQ(moteur_affiche(), "Moteur : INTERNE");
}

TEST_F(Commande, AffichageZonesEtRedemarrage) {
  const auto vues = commande("MenuFenetreAffichage",
                             [](OptionsDialog& d) {
                               EXPECT_EQ(d.nb->GetCurrentPage(), static_cast<wxWindow*>(d.affichage));
                               // The two settings take different paths: the zones are laid out at
                               // once, whereas the theme leads to the restart offer, which the
                               // prepared No declines.
                               d.affichage->zones_choix->SetSelection(1);
                               d.affichage->theme->SetSelection(1);
                               return enregistrer(d);
                             },
                             {wxID_NO});
  EXPECT_TRUE(app::config().vrai("zones_superposees"));
  EXPECT_TRUE(app::config().vrai("dark_mode"));
  // The first entry is the options dialog itself and the second the restart offer.
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(vues[1].titre, "Qovi - Affichage");
  EXPECT_TRUE(vues[1].message.starts_with("Le nouvel affichage sera utilisé au prochain lancement de Qovi."));
}

TEST_F(Commande, AccesALaBase) {
  commande("MenuTournoiAccesBase", [](OptionsDialog& d) {
    EXPECT_EQ(d.nb->GetCurrentPage(), static_cast<wxWindow*>(d.base));
    EXPECT_EQ(d.base->provider(), "local");
    capturer(&d, "qovi", "options_acces_base");
    return wxID_CANCEL;
  });
}

TEST_F(Commande, ServeurInjoignableMeneALaBase) {
  Reponses r;
  // The error box comes first and must be closed before the options open, so the order of these
  // answers matters.
  r.repondre(wxID_OK).agir([](wxDialog& d) {
    auto& options = dynamic_cast<OptionsDialog&>(d);
    EXPECT_EQ(options.nb->GetCurrentPage(), static_cast<wxWindow*>(options.base));
    // The page shows the server although it could not be opened: the source asked for stays
    // selected, ready to be set up.
    EXPECT_TRUE(options.base->is_net());
    return wxID_CANCEL;
  });
  // The fixture configures no server, so the connection fails without any network access.
  frame->on_menu("MenuCtxConnectNet");
  EXPECT_EQ(r.en_attente(), 0u);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[0].message, "Base de référence indisponible :\nServeur FFE non configuré");
}

}  // namespace
}  // namespace qovi::forms::options
