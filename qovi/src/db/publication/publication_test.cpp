// The event-site documents of a real tournament file, and their value encodings.
#include "publication/publication.h"

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "reference/referentiel.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;

// Covers null, padded text and typed values; an unparsable number or date must give the empty
// encoding and not throw.
TEST(Publication, Encodages) {
  EXPECT_EQ(_texte(nul()), "");
  EXPECT_EQ(_texte(Valeur{std::string("  Zoé ")}), "Zoé");
  EXPECT_EQ(_texte(Valeur{std::int64_t{12}}), "12");
  // "12.5" and "ab12" are refused whole and not read up to the bad character, while the double
  // 1850.0 and the padded " 1850 " both give 1850.
  struct Cas {
    Valeur v;
    std::int64_t n;
  } nombres[] = {
      {nul(), 0},     {std::string(""), 0},          {std::string("12.5"), 0}, {std::string("ab12"), 0},
      {1850.0, 1850}, {std::string(" 1850 "), 1850}, {std::string("0"), 0},    {std::int64_t{7}, 7}};
  for (const auto& c : nombres) EXPECT_EQ(_nombre(c.v), c.n) << texte(c.v);
  EXPECT_EQ(_date_iso("01/03/2026 14:30"), "2026-03-01");
  EXPECT_EQ(_date_iso("pas une date"), "");
  EXPECT_EQ(_date_fiche(Valeur{Date{1990, 5, 4}}), "1990-05-04");
  EXPECT_EQ(_date_fiche(nul()), "");
}

// Each test starts from a new four-round tournament in a temporary folder, with a password and
// phone numbers set so that tests can check where they end up.
class DocumentTest : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  std::unique_ptr<Tournoi> t;
  std::vector<int> r;
  void SetUp() override {
    creer_tournoi(dossier / "t.dade", {{"Nom", "Open"}, {"NbrRondes", "4"}, {"FTPPassword", "secret"}});
    t = std::make_unique<Tournoi>(dossier / "t.dade");
    // The names are added out of alphabetical order, so an index built by name would not pass for
    // one built by Ref. The card has no "Sexe": "SenF" has to supply both the category and the
    // sex.
    for (const char* nom : {"C", "A", "B"})
      r.push_back(t->ajouter_joueur(
          {{"Nom", std::string(nom)}, {"Cat", std::string("SenF")}, {"Tel", std::string("01")}}));
  }
};

// Pairs round 1 fully, leaves round 2 without pairings and pairs round 3, so only round 1 may
// appear. Its second entry has null for Black because r[1] meets EXEMPT_REF.
TEST_F(DocumentTest, RondesHorsEtIndex) {
  t->apparier(1, r[2], r[0]);
  t->set_resultat(1, r[2], 3);
  t->apparier(1, r[1], EXEMPT_REF);
  // This result lies in a round with no pairings, where the export stops, so "hors" is expected to
  // stay empty.
  t->joker(r[0], 2, 2);
  t->apparier(3, r[0], r[1]);  // after an unpaired round 2: not published
  auto d = json_tournoi_v2(*t, "tag", 2, "", "qovi ?");
  // Players by Ref: indexes 0, 1, 2 for r[0], r[1], r[2].
  EXPECT_EQ(d["rondes"], Document::parse("[[[1, 2, 0, 3], [2, 1, null, 6]]]"));
  EXPECT_EQ(d["hors"], Document::array());
  EXPECT_EQ(d["joueurs"][0]["sexe"], "F");
  EXPECT_EQ(d["joueurs"][0]["cat"], "Sen");
  EXPECT_FALSE(d["joueurs"][0].contains("ref"));
  EXPECT_FALSE(d["joueurs"][0].contains("Tel"));
  EXPECT_FALSE(d.contains("info_plus"));
  auto complet = json_tournoi_v2(*t, "tag", 2, "", "qovi ?", true);
  EXPECT_EQ(complet["joueurs"][1]["ref"], r[1]);
  EXPECT_EQ(complet["info_plus"]["Nom"], "Open");
  EXPECT_FALSE(complet["info_plus"].contains("FTPPassword"));
}

// Here round 2 does have a pairing, so the joker of the player left out of it is published: [2, 2,
// 2] is position 2, round 2, result 2.
TEST_F(DocumentTest, HorsAppariement) {
  t->apparier(1, r[0], r[1]);
  t->apparier(1, r[2], EXEMPT_REF);
  t->apparier(2, r[0], r[1]);
  t->joker(r[2], 2, 2);
  EXPECT_EQ(json_tournoi_v2(*t, "t", 1, "", "p")["hors"], Document::parse("[[2, 2, 2]]"));
}

// Each player has a "Tel", so all three are kept; no amount is set, so the entry holds only "ref"
// and "Tel".
TEST_F(DocumentTest, ComplementPrive) {
  auto p = json_prive_v2(*t, "tag", "qovi ?");
  EXPECT_EQ(p["prive"], true);
  EXPECT_EQ(p["info_plus"], Document::object());  // the password only: left out
  ASSERT_EQ(p["joueurs"].size(), 3u);
  EXPECT_EQ(p["joueurs"][0], Document::parse(R"({"ref": )" + std::to_string(r[0]) + R"(, "Tel": "01"})"));
}

}  // namespace
}  // namespace qovi::db::publication
