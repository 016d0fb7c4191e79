#include "inscriptions/lecture/classeur/classeur_essai.h"
#include "inscriptions/lecture/classeur/classeur.h"
#include "inscriptions/lecture/lecture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/test_outils.h"

namespace qovi::db::inscriptions {
namespace {

using essai::ecrire_classeur;
using essai::feuille;
using test::DossierTemporaire;

std::string cellule(const std::string& ref, const std::string& contenu, const std::string& attributs = "") {
  return "<c r=\"" + ref + "\"" + attributs + ">" + contenu + "</c>";
}

class ClasseurTest : public ::testing::Test {
 protected:
  // The value read under column "V" of a sheet whose only data row holds `c` in B2.
  std::string valeur(const std::string& c) {
    const auto chemin = dossier_ / "c.xlsx";
    ecrire_classeur(chemin, {feuille(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>N</t></is></c>)"
                                     R"(<c r="B1" t="inlineStr"><is><t>V</t></is></c></row>)"
                                     R"(<row r="2"><c r="A2"><v>1</v></c>)" +
                                     c + "</row>")});
    return lire_fichier(chemin).lignes.at(0).at("V");
  }
  DossierTemporaire dossier_;
};

TEST_F(ClasseurTest, TexteDesCellules) {
  struct Cas {
    std::string cellule;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {cellule("B2", "<v>40543</v>", R"( s="1")"), "31/12/2010"},
      {cellule("B2", "<v>40543.6046875</v>", R"( s="2")"), "31/12/2010 14:30"},
      {cellule("B2", "<v>40543.0000001</v>", R"( s="1")"), "31/12/2010"},
      {cellule("B2", "<v>0.5</v>", R"( s="3")"), "12:00:00"},
      {cellule("B2", "<v>5e6</v>", R"( s="1")"), "5000000"},
      {cellule("B2", "<v>nan</v>", R"( s="1")"), "nan"},
      {cellule("B2", "<v>12345.0</v>"), "12345"},
      {cellule("B2", "<v>-3.0</v>"), "-3"},
      {cellule("B2", "<v>12.5</v>"), "12.5"},
      {cellule("B2", "<v>007</v>"), "7"},
      {cellule("B2", "<v>1</v>", R"( t="b")"), "True"},
      {cellule("B2", "<v>#N/A</v>", R"( t="e")"), "#N/A"},
      {cellule("B2", "<f>\"007\"</f>", R"( t="str")"), "007"},
      {cellule("B2", "<f> \"a\"\"b\"\"\" </f>", R"( t="str")"), "a\"b\""},
      {cellule("B2", "<f>007</f>"), "007"},
      {cellule("B2", "<f>-1,50</f>"), "-1,50"},
      {cellule("B2", "<f>SUM(A1:A2)</f><v>3</v>"), "3"},
      {cellule("B2", "<f>SUM(A1:A2)</f>"), ""},
      {cellule("B2", "<is><r><t>Jean</t></r><r><t xml:space=\"preserve\"> Pierre</t></r></is>",
               R"( t="inlineStr")"),
       "Jean Pierre"},
      {cellule("B2", "<is><t>=\"0612\"</t></is>", R"( t="inlineStr")"), "0612"},
      {cellule("B2", "<is><t>a_x000D_b</t></is>", R"( t="inlineStr")"), "a b"},
      {cellule("B2", "<v>2010-12-31T14:30:00</v>", R"( t="d")"), "31/12/2010 14:30"},
  };
  for (const auto& c : cas) EXPECT_EQ(valeur(c.cellule), c.texte) << c.cellule;
}

TEST_F(ClasseurTest, PremiereFeuilleTextesPartagesEtExtensions) {
  const auto chemin = dossier_ / "inscrits.Xlsm";
  ecrire_classeur(chemin,
                  {feuille(R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="C2" t="s"><v>1</v></c></row>)"
                           R"(<row r="5"><c r="A5" t="s"><v>2</v></c><c r="E5"><v>9</v></c></row>)"),
                   feuille(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")},
                  {"<t>Nom</t>", "<r><t>Pré</t></r><r><t>nom</t></r><rPh><t>x</t></rPh>", "<t>Dupont</t>"});
  const Table t = lire_fichier(chemin);
  EXPECT_EQ(t.colonnes, (std::vector<std::string>{"Nom", "colonne 2", "Prénom"}));
  EXPECT_EQ(t.lignes, (std::vector<Ligne>{{{"Nom", "Dupont"}, {"colonne 2", ""}, {"Prénom", ""}}}));
}

TEST_F(ClasseurTest, FeuilleNommee) {
  const auto chemin = dossier_ / "onglets.xlsx";
  ecrire_classeur(chemin,
                  {feuille(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Premier</t></is></c></row>)"),
                   feuille(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Code</t></is></c></row>)"
                           R"(<row r="2"><c r="A2" t="inlineStr"><is><t>A12345</t></is></c></row>)")},
                  {}, {"Résumé", " Joueurs &amp; co "});
  EXPECT_EQ(feuilles_classeur(chemin), (std::vector<std::string>{"Résumé", " Joueurs & co "}));
  Tableau tableau;
  lire_classeur(chemin, tableau, " Joueurs & co ");
  const Table t = std::move(tableau).fin();
  EXPECT_EQ(t.colonnes, (std::vector<std::string>{"Code"}));
  EXPECT_EQ(t.lignes, (std::vector<Ligne>{{{"Code", "A12345"}}}));
  Tableau autre;
  EXPECT_THROW(lire_classeur(chemin, autre, "Joueurs"), std::invalid_argument);
}

TEST_F(ClasseurTest, PremiereFeuilleVide) {
  const auto chemin = dossier_ / "vide.XLSX";
  ecrire_classeur(chemin, {feuille(R"(<row r="1"><c r="A1" t="inlineStr"><is><t> </t></is></c></row>)"),
                           feuille(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")});
  try {
    lire_fichier(chemin);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Fichier vide");
  }
}

TEST_F(ClasseurTest, PasUnClasseur) {
  const auto chemin = dossier_ / "faux.xlsx";
  std::ofstream(chemin) << "Nom;Prénom\n";
  try {
    lire_fichier(chemin);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Classeur illisible : ")) << e.what();
  }
}

}  // namespace
}  // namespace qovi::db::inscriptions
