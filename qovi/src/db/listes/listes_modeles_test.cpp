/*
 * Checks the models kept in a settings-style text file: default and predefined models, name rules,
 * saving, deleting, exporting, and the fallbacks for values that cannot be used. The file tests
 * work in a temporary folder and either write raw text and read it back as models, or save a model
 * and look at both the models read and the exact text left on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fichier/test_outils.h"
#include "listes/modele.h"

namespace qovi::db::listes {
namespace {

namespace fs = std::filesystem;
using Tri = std::vector<std::pair<std::string, std::string>>;

// Read in binary to compare the exact bytes; a file that cannot be opened gives an empty string.
std::string contenu(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A settings file whose data folder is the test's own.
class ListesFichier : public ::testing::Test {
 protected:
  db::test::DossierTemporaire dossier;
  fs::path xni = dossier / "qovi.xni";
  void SetUp() override {
    std::ofstream(xni) << "[general]\nqovidata = donnees\n";
    // A stream creates no folder, so this one has to exist before ecrire opens a file in it.
    fs::create_directories(dossier / "donnees");
  }
  fs::path fichier() const { return chemin_fichier(xni); }
  void ecrire(const std::string& texte) { std::ofstream(fichier(), std::ios::binary) << texte; }
  // Puts one section M after a valid header and returns the model read from it; keys left out of
  // the text therefore show their reading defaults. at() throws if the section is not read.
  Modele seul(const std::string& section_et_cles) {
    ecrire("[general]\nformat = 1\n[liste M]\n" + section_et_cles);
    return lire_fichier(fichier()).at("M");
  }
};

TEST(ListesModeles, ModeleVideEtPredefinis) {
  Modele a = modele_vide(" X ");
  const Modele b = modele_vide();
  EXPECT_EQ(a.nom, " X ");
  EXPECT_EQ(b.tri, (Tri{{"nom", "asc"}}));
  EXPECT_EQ(b.colonnes, COLONNES_LISTE());
  // A change to one model's columns must reach neither another model nor the shared default list.
  a.colonnes.push_back("club");
  EXPECT_EQ(b.colonnes.size(), 9u);
  EXPECT_EQ(COLONNES_LISTE().size(), 9u);

  std::vector<std::string> noms;
  for (const auto& [nom, m] : PREDEFINIS()) noms.push_back(nom);
  EXPECT_EQ(noms,
            (std::vector<std::string>{"Liste alphabétique", "Liste par classement", "Jeunes par catégorie"}));
  EXPECT_EQ(PREDEFINIS().at("Liste alphabétique").titre, "Liste alphabétique des participants");
  EXPECT_EQ(PREDEFINIS().at("Liste par classement").tri, (Tri{{"classement", "desc"}, {"nom", "asc"}}));
  const Modele& jeunes = PREDEFINIS().at("Jeunes par catégorie");
  EXPECT_EQ(jeunes.cat_min, "");
  EXPECT_EQ(jeunes.cat_max, "Jun");
  EXPECT_EQ(jeunes.regrouper, "categorie");
  EXPECT_EQ(jeunes.colonnes.size(), 7u);
  EXPECT_EQ(PREDEFINIS().at("Liste par classement").colonnes, COLONNES_LISTE());
}

TEST(ListesModeles, NomsValides) {
  // Characters that open comments or separate keys elsewhere in such files are fine in a name. A
  // bracket or a line break would cut the [liste ...] header, and a name must have more than
  // blanks.
  for (const char* nom : {"Jeunes U12", "liste alphabétique", "a#b;c=d"}) EXPECT_TRUE(nom_valide(nom)) << nom;
  for (const char* nom : {" Liste alphabétique ", "a[b", "a]b", "a\nb", "   ", ""})
    EXPECT_FALSE(nom_valide(nom)) << nom;
}

TEST_F(ListesFichier, EnregistrerRenommerSupprimer) {
  EXPECT_TRUE(lire(xni).empty());
  // Liste with a capital is a foreign section: it is not read as a model, and saving or deleting
  // models must leave it in place.
  ecrire("# mes listes\n[Liste Autre]\ncle = 1\n");
  Modele m = modele_vide("Jeunes U12");
  m.titre = "Les jeunes";
  m.tri = {{"classement", "desc"}, {"comite", "asc"}};
  m.cat_max = "Pup";
  m.sexe = "F";
  m.elo_min = 1000;
  m.colonnes = {"nom", "club", "nom"};
  m.tous_tournois = true;
  m.sortie = "csv";
  m.saut = "lignes";
  m.lignes_page = 30;
  enregistrer(xni, m);
  EXPECT_EQ(lire(xni).at("Jeunes U12"), m);
  const std::string texte = contenu(fichier());
  EXPECT_TRUE(texte.starts_with("# mes listes\n[Liste Autre]\ncle = 1\n")) << texte;
  EXPECT_NE(texte.find("[general]"), std::string::npos);

  // Renaming is saving under the new name, then deleting the old one.
  Modele renomme = m;
  renomme.nom = "Jeunes filles";
  enregistrer(xni, renomme);
  supprimer(xni, "Jeunes U12");
  const Modeles lus = lire(xni);
  ASSERT_EQ(lus.size(), 1u);
  EXPECT_EQ(lus.at("Jeunes filles"), renomme);
  supprimer(xni, "Jeunes filles");
  EXPECT_TRUE(lire(xni).empty());
  EXPECT_NE(contenu(fichier()).find("[Liste Autre]"), std::string::npos);

  try {
    enregistrer(xni, modele_vide(" Liste alphabétique "));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Nom de modèle invalide : «  Liste alphabétique  »");
  }
}

TEST_F(ListesFichier, PremierEnregistrementEtSuppressionSansFichier) {
  supprimer(xni, "Absent");
  EXPECT_EQ(contenu(fichier()), "[general]\nformat = 1\n");
  fs::remove(fichier());
  enregistrer(xni, modele_vide("A"));
  EXPECT_TRUE(contenu(fichier()).starts_with("[general]\nformat = 1\n\n[liste A]\ntitre ="))
      << contenu(fichier());
}

TEST_F(ListesFichier, ValeursLuesEtReplis) {
  // Each value shows one rule: pays is unknown, club has no direction, and the blanks around a
  // colon lose that key; DESC in capitals falls back to asc. sexe accepts a small m, cat_min does
  // not accept jun. 2 000 with its blank becomes 0, -200 rises to 0 and 9999 comes down to 500.
  const Modele m = seul(
      "tri = [\n- nom:asc\n- pays:desc\n- classement : desc\n- cat:DESC\n- uxx:desc\n- club\n]\n"
      "sexe = m\ncat_min = jun\ncat_max = Jun\nelo_min = -200\nelo_max = 2 000\nlignes_page = 9999\n"
      "tous_tournois = oui\njoueurs = inconnu\nregrouper = club\nsortie = pdf\nsaut = groupe\npointes = Oui\n"
      "colonnes = [\n- inconnue\n]\n");
  EXPECT_EQ(m.tri, (Tri{{"nom", "asc"}, {"cat", "asc"}, {"uxx", "desc"}}));
  EXPECT_EQ(m.sexe, "M");
  EXPECT_EQ(m.cat_min, "");
  EXPECT_EQ(m.cat_max, "Jun");
  EXPECT_EQ(m.elo_min, 0);
  EXPECT_EQ(m.elo_max, 0);
  EXPECT_EQ(m.lignes_page, 500);
  EXPECT_TRUE(m.tous_tournois);
  EXPECT_EQ(m.joueurs, "tous");
  EXPECT_EQ(m.regrouper, "club");
  EXPECT_EQ(m.sortie, "html");
  EXPECT_EQ(m.saut, "groupe");
  EXPECT_EQ(m.pointes, "");
  EXPECT_EQ(m.colonnes, COLONNES_LISTE());

  EXPECT_EQ(seul("tri = nom:asc\ntous_tournois = Non\n").tri, Tri{});
  EXPECT_FALSE(seul("tous_tournois = Non\n").tous_tournois);
  EXPECT_EQ(seul("colonnes = []\n").colonnes, COLONNES_LISTE());
  EXPECT_EQ(seul("").tri, Tri{});  // no key: no sort key
}

TEST_F(ListesFichier, SectionsAvecBlancsEtVersionPlusRecente) {
  ecrire("[general]\nformat = 1\n[liste  Club ]\ntitre = ancien\n[listeX]\n[liste ]\n");
  // Only the Club section counts: blanks around the name are dropped, while [listeX] and an empty
  // name are passed over.
  EXPECT_EQ(lire(xni).size(), 1u);
  Modele m = lire(xni).at("Club");
  m.titre = "nouveau";
  enregistrer(xni, m);
  EXPECT_EQ(lire(xni).at("Club").titre, "nouveau");
  supprimer(xni, "Club");
  EXPECT_EQ(lire(xni).at("Club").titre, "ancien");  // the old header kept its blanks
  EXPECT_NE(contenu(fichier()).find("[listeX]"), std::string::npos);

  ecrire("[general]\nformat = 2\n[liste Futur]\n");
  // A newer format stays readable but refuses both changes; the bytes are kept to show that
  // neither touched the file.
  const std::string avant = contenu(fichier());
  EXPECT_EQ(lire(xni).count("Futur"), 1u);
  for (const auto& changer : {std::function<void()>([&] { enregistrer(xni, modele_vide("B")); }),
                              std::function<void()>([&] { supprimer(xni, "Futur"); })}) {
    try {
      changer();
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                "listes.xni vient d'une version plus récente de qovi : il n'est pas modifié "
                "par cette version (modèles lus seulement).");
    }
  }
  EXPECT_EQ(contenu(fichier()), avant);
}

TEST_F(ListesFichier, ExporterPuisRelire) {
  const fs::path exporte = dossier / "alpha.liste.xni";
  // Exporting takes a predefined model under its own name and writes a file with that one section,
  // which reads back equal.
  exporter(PREDEFINIS().at("Liste alphabétique"), exporte);
  const Modeles lus = lire_fichier(exporte);
  ASSERT_EQ(lus.size(), 1u);
  EXPECT_EQ(lus.at("Liste alphabétique"), PREDEFINIS().at("Liste alphabétique"));
  EXPECT_TRUE(contenu(exporte).starts_with("[general]\nformat = 1\n\n[liste Liste alphabétique]\n"))
      << contenu(exporte);
}

}  // namespace
}  // namespace qovi::db::listes
