// Value encodings, file tags and the round values of the event-site documents.
#include "publication/documents/valeurs_site.h"

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qovi::db::publication {
namespace {

// A null, an empty text and an unreadable date must all give an empty text without throwing.
// Date-times lose their time, and day and month are read in the order day/month/year.
TEST(Valeurs, Textes) {
  EXPECT_EQ(_texte(nul()), "");
  EXPECT_EQ(_texte(Valeur{std::string("  Zoé ")}), "Zoé");
  EXPECT_EQ(_texte(Valeur{std::int64_t{12}}), "12");
  EXPECT_EQ(_date_iso("01/03/2026 14:30"), "2026-03-01");
  EXPECT_EQ(_date_iso("pas une date"), "");
  EXPECT_EQ(_date_fiche(Valeur{Date{2024, 3, 9}}), "2024-03-09");
  EXPECT_EQ(_date_fiche(Valeur{std::string("")}), "");
  EXPECT_EQ(_date_fiche(Valeur{std::string("n'importe quoi")}), "");
  EXPECT_EQ(_date_fiche(nul()), "");
}

// Each row pairs a value with its expected encoding. The texts "12.5" and "ab12" are no integers
// and give 0, while spaces around "1850" are ignored. For amounts, "12.50" is read but "12,50" is
// not.
TEST(Valeurs, Nombres) {
  struct Cas {
    Valeur v;
    std::int64_t n;
  } nombres[] = {
      {nul(), 0},     {std::string(""), 0},          {std::string("12.5"), 0}, {std::string("ab12"), 0},
      {1850.0, 1850}, {std::string(" 1850 "), 1850}, {std::string("0"), 0},    {std::int64_t{7}, 7}};
  for (const auto& c : nombres) EXPECT_EQ(_nombre(c.v), c.n) << texte(c.v);
  struct Montant {
    Valeur v;
    Document attendu;
  } montants[] = {{std::string("15"), 15},
                  {std::string("12.50"), 12.5},
                  {std::string("12,50"), 0},
                  {nul(), 0},
                  {12.0, 12},
                  {-5.0, -5},
                  {std::string("quinze"), 0}};
  for (const auto& m : montants) {
    Document d = _montant(m.v);
    EXPECT_EQ(d, m.attendu) << texte(m.v);
    // The JSON library treats 12 and 12.0 as equal, so the equality above would accept a real
    // where an integer is due. The type is compared separately.
    EXPECT_EQ(d.is_number_integer(), m.attendu.is_number_integer()) << texte(m.v);
  }
}

// Comparing dumps tells 2 from 2.0. The last case has both a number and a display text, and the
// text must win.
TEST(Valeurs, Departages) {
  EXPECT_EQ(_valeur_departage_v2(2.0).dump(), "2");
  EXPECT_EQ(_valeur_departage_v2(2.5).dump(), "2.5");
  EXPECT_EQ(_valeur_departage_v2(std::monostate{}).dump(), "0");
  EXPECT_EQ(_valeur_departage_v2(departages::ValeurAffichee{19900504, "1990"}), "1990");
}

// Accents are dropped, other characters become separators, a run of separators shrinks to one, and
// separators at the ends go: "A_-_B" gives "A_B" and "--A--" gives "A". When nothing is left the
// tag is "tournoi". Different names can share a tag, as "Élite B" and "Elite (B)" do, so a tag
// does not identify a name.
TEST(Valeurs, TagDeFichier) {
  struct Cas {
    std::string nom, tag;
  } cas[] = {{"Open A", "Open_A"},     {"Élite - B", "Elite_B"}, {"Open A (U12)", "Open_A_U12"},
             {"A-B", "A-B"},           {"***", "tournoi"},       {"Élite B", "Elite_B"},
             {"Elite (B)", "Elite_B"}, {"Elite-B", "Elite-B"},   {"--A--", "A"},
             {"A_-_B", "A_B"},         {"", "tournoi"},          {"日本 Open", "Open"}};
  for (const auto& c : cas) EXPECT_EQ(tag_fichier(c.nom), c.tag) << c.nom;
  EXPECT_EQ(tag_fichier(std::string(70, 'x')).size(), 60u);
  EXPECT_EQ(nom_fichier_v2("Open A"), "t_Open_A.json");
  EXPECT_EQ(nom_fichier_prive_v2("Open A"), "t_Open_A.priv.json");
}

class Rondes : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  // The file lies in the fixture's folder, which outlives the tournament returned to the test.
  std::unique_ptr<Tournoi> ouvrir(const std::map<std::string, std::string>& info) {
    creer_tournoi(dossier / "t.dade", info);
    return std::make_unique<Tournoi>(dossier / "t.dade");
  }
};

// Round 1 loses its seconds. Round 3 is blank, round 4 unreadable and the others have no date:
// each still has its null entry, which keeps the seven positions.
TEST_F(Rondes, Horaires) {
  auto t = ouvrir(
      {{"NbrRondes", "7"}, {"DateRd1", "09/03/2024 14:05:33"}, {"DateRd3", "   "}, {"DateRd4", "illisible"}});
  Document h = horaires_v2(*t);
  ASSERT_EQ(h.size(), 7u);
  EXPECT_EQ(h[0], "2024-03-09T14:05");
  for (std::size_t i = 1; i < 7; ++i) EXPECT_TRUE(h[i].is_null()) << i;
}

TEST_F(Rondes, RondeAppariee) {
  auto t = ouvrir({{"NbrRondes", "5"}, {"Genre", "ToutesRondes"}});
  // Zero complete rounds plus one gives round 1, even before there are any players.
  EXPECT_EQ(derniere_ronde_appariee(*t), 1);  // no complete round yet
  int a = t->ajouter_joueur({{"Nom", std::string("A")}});
  int b = t->ajouter_joueur({{"Nom", std::string("B")}});
  // All five rounds are paired at once, so the values expected below can only come from the
  // results.
  for (int r = 1; r <= 5; ++r) t->apparier(r, a, b);
  for (int r = 1; r <= 3; ++r) t->set_resultat(r, a, 2);
  // Three complete rounds make the fourth the current one, although the fifth is paired too.
  EXPECT_EQ(derniere_ronde_appariee(*t), 4);
  for (int r = 4; r <= 5; ++r) t->set_resultat(r, a, 2);
  EXPECT_EQ(derniere_ronde_appariee(*t), 5);
  t->set_info("Genre", "Suisse");
  // A result of 0 leaves the last round incomplete again.
  t->set_resultat(5, a, 0);
  EXPECT_EQ(derniere_ronde_appariee(*t), 5);  // Swiss: the last paired round, complete or not
}

}  // namespace
}  // namespace qovi::db::publication
