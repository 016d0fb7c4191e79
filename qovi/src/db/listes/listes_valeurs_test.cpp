/*
 * Checks what list columns show for a player and the value they sort by, through the CHAMPS
 * catalogue and the helper functions beside it: trimmed names, titles, rating in use, deduced sex,
 * draw numbers. Cells and sort keys are tested apart because an empty cell may still sort, as for
 * a player who is not pointed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "coupe/coupe.h"
#include "listes/colonnes.h"
#include "listes/essai_listes.h"
#include "listes/modele.h"
#include "reference/complement.h"

namespace qovi::db::listes {
namespace {

namespace fs = std::filesystem;
using I = std::int64_t;

class ListesValeurs : public test::Tournois {};

std::string cellule(const Tournoi& t, const Joueur& j, const std::string& cle) {
  return CHAMPS().at(cle).valeur(t, j);
}
ValeurTri tri(const Tournoi& t, const Joueur& j, const std::string& cle) {
  return CHAMPS().at(cle).cle_tri(t, j);
}

// nr belongs to the columns without being a field, hence 25 for 24; sorting leaves out titre as
// well, hence 23.
TEST(ListesCatalogue, ListesDerivees) {
  EXPECT_EQ(CHAMPS().size(), 24u);
  EXPECT_EQ(COLONNES().size(), 25u);
  EXPECT_EQ(COLONNES().front(), "nr");
  EXPECT_EQ(LIBELLES_COLONNES().at("nr"), "N° de ligne");
  EXPECT_EQ(TRIS().size(), 23u);
  EXPECT_EQ(TRIS().back(), "tournoi");
  for (const char* exclu : {"nr", "titre"}) EXPECT_EQ(std::count(TRIS().begin(), TRIS().end(), exclu), 0);
}

TEST_F(ListesValeurs, CellulesEtValeursDeTri) {
  Tournoi& t = tournoi("Open");
  // seul is only the handle for j(): the Nom given in the fields is the one shown.
  joueur(t, "seul", {{"Nom", " DUPONT "}, {"Elo", I{0}}, {"FideTitre", "wg"}, {"Cat", " VetM "}});
  joueur(t, "complet",
         {{"Nom", "Élan"},
          {"Prenom", "zoé"},
          {"Elo", I{1850}},
          {"Fide", "F"},
          {"FideTitre", " G "},
          {"Cat", "PupF"},
          {"NeLe", Date{2014, 3, 9}},
          {"Pointe", I{1}},
          {"Fixe", I{12}},
          {"AffType", "a"},
          {"Club", "Échecs Club"}});
  joueur(t, "bizarre", {{"FideTitre", "cm"}, {"Cat", "XyzM"}, {"Fixe", I{1001}}});

  const Joueur& seul = j("seul");
  EXPECT_EQ(cellule(t, seul, "nom"), "DUPONT");
  EXPECT_EQ(cellule(t, seul, "prenom"), "");
  // The key is the pair of surname and first name in capitals; prenom uses the same pair reversed,
  // so ties on one name are settled by the other.
  EXPECT_EQ(tri(t, seul, "nom"), ValeurTri(std::pair<std::string, std::string>("DUPONT", "")));
  EXPECT_EQ(cellule(t, seul, "classement"), "");
  // An unrated player has no sort value at all, which is not the same as a value of 0.
  EXPECT_EQ(tri(t, seul, "classement"), std::nullopt);
  EXPECT_EQ(cellule(t, seul, "titre"), "WGM");
  EXPECT_EQ(cellule(t, seul, "pointe"), "");
  EXPECT_EQ(tri(t, seul, "pointe"), ValeurTri(I{1}));
  EXPECT_EQ(cellule(t, seul, "naissance"), "");
  EXPECT_EQ(tri(t, seul, "naissance"), std::nullopt);
  EXPECT_EQ(cellule(t, seul, "uxx"), "S65");

  const Joueur& c = j("complet");
  EXPECT_EQ(cellule(t, c, "nom"), "Élan zoé");
  EXPECT_EQ(tri(t, c, "prenom"), ValeurTri(std::pair<std::string, std::string>("ZOÉ", "ÉLAN")));
  EXPECT_EQ(cellule(t, c, "titre"), "GM");
  EXPECT_EQ(cellule(t, c, "pointe"), "oui");
  EXPECT_EQ(tri(t, c, "pointe"), ValeurTri(I{0}));
  EXPECT_EQ(cellule(t, c, "table_fixe"), "12");
  EXPECT_EQ(tri(t, c, "table_fixe"), ValeurTri(I{12}));
  EXPECT_EQ(cellule(t, c, "naissance"), "09/03/2014");
  EXPECT_EQ(tri(t, c, "cat"), ValeurTri(std::pair<I, std::string>(2, "F")));
  EXPECT_EQ(cellule(t, c, "licence"), "A");
  EXPECT_EQ(tri(t, c, "club"), ValeurTri(std::string("ÉCHECS CLUB")));
  EXPECT_EQ(cellule(t, c, "tournoi"), "Open");

  const Joueur& b = j("bizarre");
  EXPECT_EQ(cellule(t, b, "titre"), "");
  // An unknown category takes rank 99, where Pup has 2, and still keeps its last letter for the
  // sex.
  EXPECT_EQ(tri(t, b, "cat"), ValeurTri(std::pair<I, std::string>(99, "M")));
  EXPECT_EQ(cellule(t, b, "uxx"), "");
  EXPECT_EQ(tri(t, b, "uxx"), std::nullopt);
  EXPECT_EQ(cellule(t, b, "table_fixe"), "");
  EXPECT_EQ(tri(t, b, "table_fixe"), std::nullopt);
}

TEST_F(ListesValeurs, ClassementDuTournoiRapide) {
  Tournoi& t = tournoi("Rapide", "Rapide");
  joueur(t, "a", {{"Elo", I{1500}}, {"Rapide", I{1620}}, {"Fide", "F"}, {"RapideFide", "N"}});
  joueur(t, "b", {{"Elo", I{1400}}, {"Rapide", I{0}}});
  EXPECT_EQ(cellule(t, j("a"), "classement"), "1620");
  // The type follows the rating in use: N comes from RapideFide, not the F of Fide.
  EXPECT_EQ(cellule(t, j("a"), "type"), "N");
  EXPECT_EQ(_cote(t, j("b")), 1400);  // no rapid rating: the standard one
}

TEST_F(ListesValeurs, SexeHomologationEtComite) {
  Tournoi& t = tournoi("Open");
  joueur(t, "f", {{"Sexe", ""}, {"Cat", "MinF"}});
  t.set_info("Homologation", " 12345 ");
  // Sexe is empty, so the last letter of MinF decides.
  EXPECT_EQ(_sexe(j("f")), "F");
  EXPECT_EQ(_cat(j("f")), "Min");
  EXPECT_EQ(_homologation(t), "12345");
  preparer_comites(entrees(), nullptr);
  EXPECT_EQ(_comite(t, j("f")), "");
  Modele m = modele_vide();
  EXPECT_FALSE(utilise_comite(m));
  m.tri.push_back({"comite", "asc"});
  EXPECT_TRUE(utilise_comite(m));
}

// The draw numbers follow the side file even when a rewrite keeps its modification time.
TEST_F(ListesValeurs, TirageSuitLeFichierAnnexe) {
  Tournoi& t = tournoi("Coupe");
  const Joueur& a = joueur(t, "a", {});
  const Joueur& b = joueur(t, "b", {});
  EXPECT_EQ(_tirage(t, a), std::nullopt);  // no side file yet
  coupe::definir(t, true);
  coupe::ecrire_numeros(t, {{a.ref, 1}, {b.ref, 2}});
  EXPECT_EQ(_tirage(t, a), 1);
  EXPECT_EQ(cellule(t, b, "tirage"), "2");

  // Another program swaps the numbers: a new file of the same size put in place, its time kept.
  const fs::path annexe = complement::chemin(t.path());
  // Kept to be put back after the swap, so that neither time nor size can tell the two files
  // apart.
  const auto heure = fs::last_write_time(annexe);
  complement::Objet contenu = complement::lire(t.path());
  auto& numeros = contenu[std::string(coupe::CLE)]["numeros"];
  numeros[std::to_string(a.ref)] = 2;
  numeros[std::to_string(b.ref)] = 1;
  const fs::path copie = annexe.string() + ".copie";
  std::ofstream(copie) << contenu.dump(2, ' ', false);
  // Swapping 1 and 2 keeps the length as long as the dump uses the same layout as the stored file;
  // a difference would make the test prove less.
  ASSERT_EQ(fs::file_size(copie), fs::file_size(annexe));
  // Renaming replaces the file instead of rewriting it: with the same size and time, it is still a
  // different file.
  fs::rename(copie, annexe);
  fs::last_write_time(annexe, heure);
  EXPECT_EQ(_tirage(t, a), 2);
  EXPECT_EQ(_tirage(t, b), 1);
}

}  // namespace
}  // namespace qovi::db::listes
