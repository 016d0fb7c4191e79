// The road of sign-up files: read, mapped, made requests, identified in the federation base, then
// placed and reconciled with an event of two tournaments.
#include <gtest/gtest.h>

#include <fstream>

#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "inscriptions/base_essai.h"
#include "inscriptions/correspondance.h"
#include "inscriptions/identification.h"
#include "inscriptions/lecture/classeur/classeur_essai.h"
#include "inscriptions/lecture/lecture.h"
#include "registre/attente/fichier_attente.h"
#include "registre/rapprochement/places_main.h"
#include "registre/rapprochement/rapprochement.h"

namespace qovi::db::inscriptions {
namespace {

using test::DossierTemporaire;

// Holds a player base, an event with the tournaments Open and Jeunes, and the event's registry,
// all in one temporary folder. The optional base is opened by SetUp once its file exists.
class ImportTest : public ::testing::Test {
 protected:
  // Builds things in the order in which they depend on each other: the base, the two tournament
  // files, the event that names them, then the registry made from the saved event.
  void SetUp() override {
    ::setenv("APPDATA", (dossier_ / "appdata").c_str(), 1);
    // Two players share the surname DUPONT, so the first name or the code has to tell them apart.
    essai::creer_base_ffe(dossier_ / "Data.sqlite",
                          {{1, "A11111", "DUPONT", "Jean"},
                           {2, "B22222", "MARTIN", "Luc", "PupM"},
                           {3, "C33333", "PETIT", "Zoé", "BenF"},
                           {4, "D44444", "DUPONT", "Paul"}},
                          {});
    base_.emplace(dossier_ / "Data.sqlite");
    creer_tournoi(dossier_ / "open.dade", {});
    creer_tournoi(dossier_ / "jeunes.dade", {});
    ev_ = common3::nouveau((dossier_ / "event.xni").string());
    ev_.nom = "Festival";
    // The tournaments are given by bare file names, and their files lie in the same folder as the
    // event.
    ev_.tournois = {{"Open", "open.dade"}, {"Jeunes", "jeunes.dade"}};
    ev_.enregistrer();
    chemin_registre_ = registre::creer(ev_, modele_vierge());
  }

  // The requests of one file, identified.
  std::vector<Demande> importer(const std::filesystem::path& fichier) {
    const Table t = lire_fichier(fichier);
    const Correspondance c = deviner_correspondance(t.colonnes);
    EXPECT_TRUE(manquants(c).empty()) << fichier;
    // The requests are then identified in place, hence the loop by reference: a copy would lose
    // the confidence and the choice.
    std::vector<Demande> ds = demandes(t.lignes, c);
    for (Demande& d : ds) identifier(*base_, d);
    return ds;
  }

  // Binary mode keeps the bytes as given. The temporary stream is closed at the end of its
  // statement, so the file is complete before its path is returned.
  std::filesystem::path ecrire(const std::string& nom, const std::string& contenu) {
    std::ofstream(dossier_ / nom, std::ios::binary) << contenu;
    return dossier_ / nom;
  }

  DossierTemporaire dossier_;
  std::optional<BaseFFE> base_;
  common3::Evenement ev_;
  std::filesystem::path chemin_registre_;
};

// Takes three files of different formats through the whole road, one player each. The order of the
// requests matters, because the later steps reach them by index: 0 is Dupont, 1 Martin, 2 Petit.
TEST_F(ImportTest, DuFichierAuRapprochement) {
  std::vector<Demande> toutes;
  for (auto& d : importer(ecrire("helloasso.csv", "Nom;Prénom;Code FFE;Tournoi\nDUPONT;Jean;a11111;Open\n")))
    toutes.push_back(std::move(d));
  // The names and the code lie in nested objects, and their keys must still be matched to fields.
  // The ticket number has to come through as well, as checked below.
  for (auto& d :
       importer(ecrire("billetterie.json",
                       R"({"total": 1, "items": [{"ticket_id": "T-2", "attendee": {"Nom du participant":
                                 "Martin", "Prénom du participant": "Luc"}, "custom": {"Code FFE": "B22222"}}]})")))
    toutes.push_back(std::move(d));
  const auto classeur = dossier_ / "saisie.xlsx";
  // Cells of type "s" hold an index into the list of shared strings: 0 and 1 are the headings, 2
  // is "PETIT Zoé". The licence is a formula without a stored result, so its value has to come
  // from the formula text. The name sits in one column and must be split.
  essai::ecrire_classeur(
      classeur,
      {essai::feuille(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                      R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><f>"C33333"</f></c></row>)")},
      {"<t>Nom et prénom</t>", "<t>Licence</t>", "<t>PETIT Zoé</t>"});
  for (auto& d : importer(classeur)) toutes.push_back(std::move(d));

  ASSERT_EQ(toutes.size(), 3u);
  for (const Demande& d : toutes) {
    EXPECT_EQ(d.confiance, SUR) << d.nom_saisi();
    // Fatal, since the choice is dereferenced further down.
    ASSERT_TRUE(d.choix) << d.nom_saisi();
  }
  EXPECT_EQ(toutes[1].get("billet"), "T-2");

  // Dupont goes to the open, Martin to the youth tournament, Petit waits.
  {
    // The block ends both Tournoi objects before the reconciliation looks at the event's
    // tournaments.
    Tournoi open(dossier_ / "open.dade");
    open.ajouter_joueur(BaseFFE::vers_fiche_tournoi(*toutes[0].choix));
    Tournoi jeunes(dossier_ / "jeunes.dade");
    jeunes.ajouter_joueur(BaseFFE::vers_fiche_tournoi(*toutes[1].choix));
  }
  registre::Registre reg(chemin_registre_);
  // Petit's record goes into the registry's own tournament, not into one of the event's.
  reg.t->ajouter_joueur(BaseFFE::vers_fiche_tournoi(*toutes[2].choix));
  // All three are registered without a state or a tournament set here; the reconciliation has to
  // work these out. The wish is "Open" for Dupont, whose file has that column.
  for (const Demande& d : toutes) {
    registre::Inscription ins;
    ins.prendre_fiche(BaseFFE::vers_fiche_tournoi(*d.choix));
    ins.Source = "import";
    ins.Billet = d.get("billet");
    ins.Confiance = d.confiance;
    ins.Souhait = d.get("tournoi");
    reg.enregistrer(ins);
  }

  // The first pass finds Dupont and Martin in their tournaments and marks them as placed, while
  // Petit, present in neither, is held in reserve.
  const auto premier = registre::rapprocher(reg, ev_, {});
  EXPECT_TRUE(premier.erreurs.empty()) << premier.texte();
  auto inscriptions = reg.inscriptions();
  ASSERT_EQ(inscriptions.size(), 3u);
  EXPECT_EQ(inscriptions[0].Etat, registre::AFFECTE);
  EXPECT_EQ(inscriptions[0].Tournoi, "Open");
  EXPECT_EQ(inscriptions[1].Tournoi, "Jeunes");
  EXPECT_EQ(inscriptions[2].Etat, registre::RESERVE);

  // The mark is set on a local copy, so it must be saved for the next pass to see it.
  registre::marquer_place_main(inscriptions[1], "Jeunes");
  reg.enregistrer(inscriptions[1]);
  // Read after saving, so that the comparison starts from the marked state.
  const auto avant = reg.inscriptions();
  // A second pass over unchanged files must report nothing and add nothing to the histories, and
  // the hand-placed mark must survive it.
  const auto second = registre::rapprocher(reg, ev_, {});
  EXPECT_TRUE(second.vide()) << second.texte();
  const auto apres = reg.inscriptions();
  for (std::size_t i = 0; i < apres.size(); ++i) {
    EXPECT_EQ(apres[i].Etat, avant[i].Etat);
    EXPECT_EQ(apres[i].Tournoi, avant[i].Tournoi);
    EXPECT_EQ(apres[i].Historique, avant[i].Historique);
  }
  EXPECT_EQ(registre::place_main(apres[1]), "Jeunes");
}

}  // namespace
}  // namespace qovi::db::inscriptions
