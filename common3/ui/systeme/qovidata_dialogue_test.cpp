// The data-folder conversation: create at the usual place, choose another, fall back, record.
#include "systeme/qovidata_dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <wx/button.h>
#include <wx/frame.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

// The system's own text, in the locale the windows run with.
std::string pas_un_dossier() { return std::generic_category().message(ENOTDIR); }

namespace fs = std::filesystem;
using namespace essai;

const std::string TITRE = "Brisquel QOVI";
const std::string QUESTION_DEBUT = "Le dossier des données de l'arbitre (QoviData) n'existe pas encore :\n";

// The settings library stood in for: where the folder is, the fallback, and what gets recorded.
struct Donnees : ::testing::Test {
  DossierTemporaire temp;
  fs::path programme = temp / "Brisquel" / "qovi";
  fs::path xni = programme / "qovi.xni";
  fs::path usuel = temp / "Brisquel" / "QoviData";
  fs::path secours = temp / "appdata" / "brisquel" / "QoviData";
  fs::path nomme;  // what the settings file names; empty: the usual place
  std::vector<fs::path> enregistres;
  std::function<void()> echec_ecriture;
  std::vector<std::string> erreurs;
  wxFrame* cadre = nullptr;

  LieuDonnees lieu() {
    return {[this](const fs::path& x) {
              EXPECT_EQ(x, xni);
              return nomme.empty() ? usuel : nomme;
            },
            [this] { return secours; },
            [this](const fs::path& x, const fs::path& chemin) {
              EXPECT_EQ(x, xni);
              if (echec_ecriture) echec_ecriture();
              enregistres.push_back(chemin);
            }};
  }
  ErreurDonnees erreur() {
    return [this](wxWindow* parent, const std::string& message, const std::string& titre) {
      EXPECT_EQ(parent, cadre);
      EXPECT_EQ(titre, TITRE);
      erreurs.push_back(message);
    };
  }
  std::optional<fs::path> assurer_ici() { return assurer(cadre, TITRE, xni, lieu(), erreur()); }

  void SetUp() override {
    demarrer();
    fs::create_directories(programme);
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx(TITRE));
  }
  void TearDown() override {
    cadre->Destroy();
    pomper();
  }
  // Makes `chemin` impossible to create, even for the administrator: its parent is a file.
  static void bloquer(const fs::path& chemin) {
    ASSERT_FALSE(fs::exists(chemin.parent_path()));
    fs::create_directories(chemin.parent_path().parent_path());
    std::ofstream(chemin.parent_path()) << "un fichier";
  }
  // The usual place in a folder that cannot hold it, as a program installed where the user may not write.
  void usuel_protege() {
    usuel = temp / "Programmes" / "QoviData";
    bloquer(usuel);
  }
};

std::string libelle(wxDialog& d, int id) {
  auto* bouton = dynamic_cast<wxButton*>(wxWindow::FindWindowById(id, &d));
  return bouton ? utf8(bouton->GetLabel()) : "";
}

TEST_F(Donnees, UnDossierExistantEstRenduSansBoite) {
  fs::create_directories(usuel);
  Reponses reponses;
  EXPECT_EQ(assurer_ici(), usuel);
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_TRUE(enregistres.empty());
}

TEST_F(Donnees, CreerALEmplacementUsuelNEnregistreRien) {
  Reponses reponses;
  reponses.agir([](wxDialog& d) {
    EXPECT_EQ(libelle(d, wxID_YES), "&Créer");
    EXPECT_EQ(libelle(d, wxID_NO), "C&hoisir un autre dossier...");
    EXPECT_EQ(libelle(d, wxID_CANCEL), "Annuler");
    d.Show();
    capturer(&d, "commun", "dossier_donnees");
    d.Hide();
    return wxID_YES;
  });
  const fs::path profond = temp / "a" / "b" / "QoviData";
  nomme = profond;  // a folder named by the settings file that no longer exists is created there again
  EXPECT_EQ(assurer_ici(), profond);
  EXPECT_TRUE(fs::is_directory(profond));
  EXPECT_TRUE(enregistres.empty());
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Brisquel QOVI - QoviData");
  EXPECT_EQ(reponses.vues[0].message,
            QUESTION_DEBUT + profond.string() +
                "\n\nIl garde vos réglages personnels et les données de QOVI et QOVIWEB (modèles de listes, "
                "aperçus des albums photo). Les mises à jour n'y touchent jamais.\n\nLe créer à cet "
                "emplacement, ou choisir un autre dossier ?");
}

TEST_F(Donnees, AnnulerOuFermerLaBoiteNeCreeRien) {
  Reponses reponses;
  reponses.repondre(wxID_CANCEL);
  EXPECT_EQ(assurer_ici(), std::nullopt);
  EXPECT_FALSE(fs::exists(usuel));
}

TEST_F(Donnees, EmplacementUsuelImpossibleLeSecoursEstProposeEtEnregistre) {
  usuel_protege();
  for (int accepte : {wxID_NO, wxID_YES}) {
    Reponses reponses;
    reponses.repondre(wxID_YES).repondre(accepte);
    const auto resultat = assurer_ici();
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_EQ(reponses.vues[1].titre, "Brisquel QOVI - QoviData");
    EXPECT_EQ(reponses.vues[1].message,
              "Création impossible du dossier :\n" + usuel.string() + "\n(" + pas_un_dossier() +
                  ")\n\nCréer le dossier QoviData ici à la place ?\n" + secours.string());
    if (accepte == wxID_NO) {
      EXPECT_EQ(resultat, std::nullopt);
      EXPECT_FALSE(fs::exists(secours));
    } else {
      EXPECT_EQ(resultat, secours);
      EXPECT_TRUE(fs::is_directory(secours));
      EXPECT_EQ(enregistres, std::vector<fs::path>{secours});
    }
  }
}

TEST_F(Donnees, SecoursImpossibleAussiUneBoiteDErreurLeNomme) {
  usuel_protege();
  bloquer(secours);
  Reponses reponses;
  reponses.repondre(wxID_YES).repondre(wxID_YES);
  EXPECT_EQ(assurer_ici(), std::nullopt);
  EXPECT_EQ(erreurs, std::vector<std::string>{"Création impossible du dossier :\n" + secours.string() +
                                              "\n\n" + pas_un_dossier()});
  EXPECT_TRUE(enregistres.empty());
}

TEST_F(Donnees, SansFonctionDErreurUneBoiteAvecLIconeDErreur) {
  usuel_protege();
  bloquer(secours);
  Reponses reponses;
  reponses.repondre(wxID_YES).repondre(wxID_YES).repondre(wxID_OK);
  EXPECT_EQ(assurer(cadre, TITRE, xni, lieu()), std::nullopt);
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(reponses.vues[2].classe, "message");
  EXPECT_EQ(reponses.vues[2].titre, "Brisquel QOVI - QoviData");
  EXPECT_EQ(reponses.vues[2].message,
            "Création impossible du dossier :\n" + secours.string() + "\n\n" + pas_un_dossier());
}

TEST_F(Donnees, ChoisirUnDossierNommeQoviDataQuelleQueSoitLaCasse) {
  const struct {
    std::string choisi, attendu;
  } cas[] = {
      {"Documents/QoviData", "Documents/QoviData"},
      {"Documents/QOVIDATA", "Documents/QOVIDATA"},
      {"Documents/qovidata/", "Documents/qovidata"},
      {"Documents/x/../QoviData", "Documents/QoviData"},
  };
  for (const auto& c : cas) {
    ChoixRemplace choix;
    choix->reponses.push_back({temp / c.choisi});
    Reponses reponses;
    reponses.repondre(wxID_NO);
    enregistres.clear();
    const fs::path attendu = temp / c.attendu;
    EXPECT_EQ(assurer_ici(), attendu) << c.choisi;
    EXPECT_EQ(reponses.vues.size(), 1u) << c.choisi;  // no question about the name
    EXPECT_EQ(enregistres, std::vector<fs::path>{attendu}) << c.choisi;
    EXPECT_TRUE(fs::is_directory(attendu)) << c.choisi;
    ASSERT_EQ(choix->demandes.size(), 1u);
    EXPECT_EQ(choix->demandes[0].titre, "Dossier QoviData (données de l'arbitre)");
    EXPECT_EQ(choix->demandes[0].dossier, temp / "Brisquel");  // the parent of the usual place
  }
}

TEST_F(Donnees, ChoisirUnAutreDossierDemandeSIlFautYCreerQoviData) {
  const fs::path arbitre = temp / "Arbitre";
  for (int reponse : {wxID_NO, wxID_YES}) {
    ChoixRemplace choix;
    choix->reponses.push_back({arbitre});
    Reponses reponses;
    reponses.repondre(wxID_NO).repondre(reponse);
    enregistres.clear();
    const fs::path attendu = reponse == wxID_YES ? arbitre : arbitre / "QoviData";
    EXPECT_EQ(assurer_ici(), attendu);
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_EQ(reponses.vues[1].message, "Utiliser ce dossier tel quel ?\n" + arbitre.string() +
                                            "\n\n(Non : un dossier QoviData y est créé.)");
    EXPECT_EQ(enregistres, std::vector<fs::path>{attendu});
    EXPECT_TRUE(fs::is_directory(attendu));
  }
}

TEST_F(Donnees, LaRacineDuDisqueAUnDernierNomVideEtPoseLaQuestion) {
  ChoixRemplace choix;
  choix->reponses.push_back({"/"});
  Reponses reponses;
  reponses.repondre(wxID_NO).repondre(wxID_YES);
  EXPECT_EQ(assurer_ici(), fs::path("/"));
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].message,
            "Utiliser ce dossier tel quel ?\n/\n\n(Non : un dossier QoviData y est créé.)");
  EXPECT_EQ(enregistres, std::vector<fs::path>{"/"});
}

TEST_F(Donnees, ChoixAbandonne) {
  ChoixRemplace choix;
  Reponses reponses;
  reponses.repondre(wxID_NO);
  EXPECT_EQ(assurer_ici(), std::nullopt);
  EXPECT_TRUE(enregistres.empty());
}

TEST_F(Donnees, EmplacementNonEnregistreLeDossierCreeResteSurLeDisque) {
  ChoixRemplace choix;
  choix->reponses.push_back({temp / "Ailleurs" / "QoviData"});
  echec_ecriture = [] {
    throw std::system_error(std::make_error_code(std::errc::read_only_file_system), "qovi.xni");
  };
  Reponses reponses;
  reponses.repondre(wxID_NO);
  EXPECT_EQ(assurer_ici(), std::nullopt);
  EXPECT_EQ(erreurs, std::vector<std::string>{"Emplacement non enregistré dans qovi.xni :\n" + xni.string() +
                                              "\n\n" + std::generic_category().message(EROFS)});
  EXPECT_TRUE(fs::is_directory(temp / "Ailleurs" / "QoviData"));
}

TEST_F(Donnees, UneAutreErreurDEnregistrementAtteintLAppelant) {
  usuel_protege();
  echec_ecriture = [] { throw std::runtime_error("ligne 3 : section non fermée"); };
  Reponses reponses;
  reponses.repondre(wxID_YES).repondre(wxID_YES);
  EXPECT_THROW(assurer_ici(), std::runtime_error);
  EXPECT_TRUE(erreurs.empty());
}

}  // namespace
}  // namespace common3::ui
