// The publish form through the main window's menu, against a stand-in of the federation's administration
// site: the stripped copy sent, and the refusals that send nothing.
#include "publier/publier.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "outils/options_enfant.h"
#include "publication/envoi/faux_site_federal.h"
#include "publication/parametres/parametres_publication.h"
#include "publier/publier_dialog.h"
#include "status_strip/main_status_strip.h"
#include "tournoi/onglet/essai_onglet.h"
#include "web/chiffre/chiffre.h"

namespace qovi::forms::publier {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

// Read in binary so that no byte is translated. A missing file gives an empty string, which the
// tests take as nothing received.
std::string octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A build without the enciphering pieces stores no password: the arbiter types it each time.
bool pieces_presentes() {
  // Only this exception means the pieces are lacking; another one would fail the test.
  try {
    common3::web::chiffre::pieces_du_build();
    return true;
  } catch (const common3::web::chiffre::ChiffrementIndisponible&) {
    return false;
  }
}

class Publier : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
    site.emplace(dossier / "site", std::vector<std::string>{"12345:bon"});
  }
  // The reverse of SetUp(): the site stays up until the window's side is torn down.
  void TearDown() override {
    Onglet::TearDown();
    site.reset();
  }
  // Prepares the file through its own db::Tournoi, whose block ends before the tab opens the same
  // file. The surname and the address are markers: the first must reach the site, the second must
  // not.
  TournoiPanel& ouvert() {
    const std::string chemin = tournoi("Open");
    {
      db::Tournoi t(chemin);
      t.set_info("Homologation", "12345");
      t.ajouter_joueur({{"Nom", std::string("LILAS")}, {"Adresse", std::string("12 rue des Lilas")}});
    }
    if (pieces_presentes()) db::publication::enregistrer_mot_de_passe_tournoi(chemin, "bon");
    return onglet(chemin);
  }
  // The notice laid over the status bar.
  std::string avis() {
    // The first visible text wins; an empty string means that no notice is shown.
    for (wxWindow* w : frame->status->GetChildren())
      if (auto* t = dynamic_cast<wxStaticText*>(w); t && t->IsShown()) return utf8(t->GetLabelText());
    return "";
  }

  std::optional<db::publication::test::FauxSiteFederal> site;
};

TEST_F(Publier, CopieSansDonneesPriveesEnvoyee) {
  auto& o = ouvert();
  Reponses r;
  // Registered before the menu call, because the form runs modally inside on_menu().
  r.agir([](wxDialog& d) {
    auto& p = dynamic_cast<PublierDialog&>(d);
    EXPECT_EQ(utf8(p.numero->GetValue()), "12345");
    EXPECT_EQ(utf8(p.mdp->GetValue()), pieces_presentes() ? "bon" : "");
    // Typed in any case, so that the send goes the same way whether or not a password was stored.
    p.mdp->ChangeValue(wx("bon"));
    EXPECT_TRUE(p.nettoyer->GetValue());
    EXPECT_FALSE(p.manuel->GetValue());
    capturer(&p, "qovi", "publier_site_federal");
    p._valider();
    return p.GetReturnCode();
  });
  frame->on_menu("MenuTournoiPublier");
  // The form is the one dialog seen: the success is told by the notice, not by a box.
  ASSERT_EQ(r.vues.size(), 1u);
  const std::string recu = octets(site->recus / o.t->path().filename());
  ASSERT_FALSE(recu.empty());
  EXPECT_NE(recu.find("LILAS"), std::string::npos);
  EXPECT_EQ(recu.find("12 rue des Lilas"), std::string::npos);
  EXPECT_NE(octets(o.t->path()).find("12 rue des Lilas"), std::string::npos);  // the file itself untouched
  EXPECT_NE(avis().find("Tournoi n° 12345 publié sur le site fédéral (sans les données privées)."),
            std::string::npos)
      << avis();
}

TEST_F(Publier, RefusNEnvoientRien) {
  auto& o = ouvert();
  struct Cas {
    const char* numero;
    const char* mdp;
    const char* message;  // the start of the error box's text
  };
  // The first two are stopped by _valider() before any send. The third passes the form, is refused
  // by the site, and its message comes from the catch in publier().
  const Cas cas[] = {
      {"", "bon", "Numéro d'homologation manquant ou invalide."},
      {"12345", "", "Mot de passe du tournoi manquant."},
      {"12345", "mauvais", "Publication impossible :\n"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    Reponses r;
    r.agir([&c](wxDialog& d) {
       auto& p = dynamic_cast<PublierDialog&>(d);
       p.numero->ChangeValue(wx(c.numero));
       p.mdp->ChangeValue(wx(c.mdp));
       // A refusal by _valider() leaves the return code alone. Starting from cancel, the code read
       // below is OK only if the form was accepted.
       p.SetReturnCode(wxID_CANCEL);
       p._valider();
       return p.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
     }).repondre(wxID_OK);
    frame->on_menu("MenuTournoiPublier");
    // The form, then the error box: opened over the form in the first two cases, after it in the
    // third.
    ASSERT_EQ(r.vues.size(), 2u);
    EXPECT_TRUE(r.vues[1].message.starts_with(c.message)) << r.vues[1].message;
    // The cases share one file name, so a file sent by an earlier case would show here too.
    EXPECT_FALSE(fs::exists(site->recus / o.t->path().filename()));
  }
}

}  // namespace
}  // namespace qovi::forms::publier

// This program stands for the desktop manager when the stripped copy starts a child of it.
int main(int argc, char** argv) {
  // Comes before the tests: a process started as a child does its work and leaves with that code,
  // without running them again.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
