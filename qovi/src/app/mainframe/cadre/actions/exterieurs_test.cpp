// The commands that hand over to another program, with the desktop recorded instead of started: the
// settings file made when missing, the web companion given the event of the active tournament, the file
// manager on a tournament file, the federation page of an approval number; and what the arbiter reads
// when one cannot be done.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include <cstdlib>
#include <filesystem>

#include "appariement/configuration/parametres.h"
#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/disposition/page_tournoi.h"
#include "services/reglages/config.h"

namespace qovi::app::mainframe {
namespace {

// The system's own text, in the locale the windows run with.
std::string pas_un_dossier() { return std::generic_category().message(ENOTDIR); }

namespace fs = std::filesystem;
using namespace common3::ui::essai;

class Exterieurs : public essai::Principale {
 protected:
  void TearDown() override {
    ::unsetenv("BRISQUEL_QOVIWEB");
    Principale::TearDown();
  }
  static db::Tournoi& t(Page* page) { return *dynamic_cast<PageTournoi&>(*page).tournoi(); }

  BureauRemplace bureau;
};

// The editor gets the user's own file, made once from the program's copy, which stays as it was.
TEST_F(Exterieurs, FichierDeReglagesDeLUtilisateurCreeUneFoisEtOuvert) {
  construire();
  const std::string programme = "[general]\nengine = matchloom\n";
  ecrire(app_xni(), programme);
  const fs::path xni = xni_utilisateur();
  EXPECT_EQ(xni, app::chemin_config().parent_path() / "qovi.xni");
  ASSERT_FALSE(fs::exists(xni));
  frame->on_menu("MenuTournoiConfiguration");
  EXPECT_EQ(lire(xni), programme);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].quoi, "editeur");
  EXPECT_EQ(bureau->demandes[0].arguments, std::vector<std::string>{xni.string()});
  // An existing file is opened as it stands.
  ecrire(xni, "[general]\nengine = perso\n");
  frame->editer_configuration();
  EXPECT_EQ(lire(xni), "[general]\nengine = perso\n");
  EXPECT_EQ(lire(app_xni()), programme);
  ASSERT_EQ(bureau->demandes.size(), 2u);
  EXPECT_EQ(bureau->demandes[1].arguments, std::vector<std::string>{xni.string()});
  // Without a program's copy, the user's file comes from the template.
  fs::remove(xni);
  fs::remove(app_xni());
  frame->editer_configuration();
  EXPECT_TRUE(lire(xni).find("[general]") != std::string::npos);
  EXPECT_FALSE(fs::exists(app_xni()));
}

TEST_F(Exterieurs, FichierDeReglagesImpossibleACreer) {
  construire();
  ecrire(dossier / "fichier", "");
  ::setenv("APPDATA", (dossier / "fichier").c_str(), 1);
  const fs::path xni = xni_utilisateur();
  Reponses r;
  frame->editer_configuration();
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].message, "Création impossible :\n" + xni.string() + "\n\n" + pas_un_dossier());
  EXPECT_TRUE(bureau->demandes.empty());
}

// The event file beside the active tournament is the only file handed over, given in full.
TEST_F(Exterieurs, CompagnonWebAvecOuSansEvenement) {
  const fs::path programme = dossier / "qoviweb";
  ecrire(programme, "");
  ::setenv("BRISQUEL_QOVIWEB", programme.c_str(), 1);
  construire();
  frame->on_menu("BtQoviweb");
  Page* a = frame->ouvrir(tournoi("A"), true);
  frame->ouvrir_qoviweb();
  const fs::path evenement = dossier / "tournois" / "event.xni";
  ecrire(evenement, "[evenement]\n");
  frame->on_menu("MenuTournoiQoviweb");
  ASSERT_EQ(bureau->demandes.size(), 3u);
  for (const auto& d : bureau->demandes) EXPECT_EQ(d.quoi, "demarrer");
  EXPECT_EQ(bureau->demandes[0].arguments, std::vector<std::string>{programme.string()});
  EXPECT_EQ(bureau->demandes[1].arguments, std::vector<std::string>{programme.string()});
  EXPECT_EQ(bureau->demandes[2].arguments,
            (std::vector<std::string>{programme.string(), evenement.string()}));
  ASSERT_TRUE(a);
}

TEST_F(Exterieurs, EmplacementDuFichier) {
  construire();
  Reponses r;
  // No tournament: nothing at all.
  frame->on_menu("MenuTournoiEmplacement");
  EXPECT_TRUE(bureau->demandes.empty());
  const std::string chemin = tournoi("A");
  Page* a = frame->ouvrir(chemin, true);
  frame->on_menu("MenuTournoiEmplacement");
  EXPECT_EQ(bureau->demandes.size(), 1u);
  EXPECT_TRUE(r.vues.empty());
  // The file went away while its tab stayed open.
  fs::remove(chemin);
  frame->ouvrir_emplacement(*a);
  EXPECT_EQ(bureau->demandes.size(), 1u);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].message, "Fichier introuvable :\n" + chemin);
}

TEST_F(Exterieurs, PageFederaleSelonLeNumeroDHomologation) {
  construire();
  Reponses r;
  frame->on_menu("BtVoirSite");
  EXPECT_TRUE(bureau->demandes.empty());
  EXPECT_TRUE(r.vues.empty());
  Page* a = frame->ouvrir(tournoi("A"), true);
  const struct {
    std::optional<std::string> numero;
    bool accepte;
  } cas[] = {{" 61234 ", true}, {"61-234", false}, {"6123A", false}, {"", false}, {"  ", false}, {{}, false}};
  for (const auto& c : cas) {
    const std::string quoi = c.numero.value_or("(absent)");
    bureau->demandes.clear();
    r.vues.clear();
    if (c.numero)
      t(a).info["Homologation"] = *c.numero;
    else
      t(a).info.erase("Homologation");
    frame->on_menu("MenuTournoiVoirSite");
    if (c.accepte) {
      ASSERT_EQ(bureau->demandes.size(), 1u) << quoi;
      EXPECT_EQ(bureau->demandes[0].quoi, "adresse");
      const std::string adresse = bureau->demandes[0].arguments.at(0);
      EXPECT_NE(adresse.find("/FicheTournoi.aspx?Ref=61234"), std::string::npos) << adresse;
      EXPECT_TRUE(adresse.ends_with("Ref=61234")) << adresse;
      EXPECT_TRUE(r.vues.empty());
    } else {
      EXPECT_TRUE(bureau->demandes.empty()) << quoi;
      ASSERT_EQ(r.vues.size(), 1u) << quoi;
      EXPECT_EQ(r.vues[0].titre, "Qovi - Voir sur le site fédéral");
      EXPECT_EQ(r.vues[0].message,
                "Ce tournoi n'a pas de numéro d'homologation : le saisir d'abord (Tournoi > Editer).");
    }
  }
}

}  // namespace
}  // namespace qovi::app::mainframe
