/*
 * Runs the identification of requests against a small player base written to a temporary folder.
 * The players are picked so that the scores fall on or near the limits of the decision. Tests
 * compare the candidates as pairs of Ref and score, then the confidence, the note and the choice.
 * Each test gets its own base through the fixture.
 */
#include "inscriptions/identification.h"

#include <gtest/gtest.h>

#include "fichier/test_outils.h"
#include "inscriptions/base_essai.h"
#include "inscriptions/nettoyage.h"

namespace qovi::db::inscriptions {
namespace {

using test::DossierTemporaire;

class IdentificationTest : public ::testing::Test {
 protected:
  // Points APPDATA into the temporary folder, so that code reading it stays within the test's own
  // files.
  void SetUp() override {
    ::setenv("APPDATA", (dossier_ / "appdata").c_str(), 1);
    // LEROY/LEROI and GIRARD/GIRART differ by one letter, to get two strong candidates with a gap
    // just above and just below the limit. The last number of a row is the Ref of a club listed
    // further down.
    std::vector<essai::JoueurBase> joueurs = {
        {1, "A11111", "DUPONT", "Jean", "SenM", "12345678", 10},
        {2, "A22222", "DUPONT", "Paul"},
        {3, "B33333", "MARTIN", "Jean-Pierre", "SenM", "", 11},
        {4, "C44444", "PETIT", "Luc", "PpoM"},
        {5, "D55555", "ROBERT", "Marie", "SenF", "", 10},
        {6, "E66666", "LEROY", "Jean"},
        {7, "E77777", "LEROI", "Jean"},
        {8, "F88888", "GIRARD", "Jean"},
        {9, "F99999", "GIRART", "Jean"},
    };
    // Twelve players named MOREAU, "Alain" to "Llain" with Refs 100 to 111, are more than a
    // request may keep.
    for (int i = 0; i < 12; ++i)
      joueurs.push_back(
          {100 + i, fmt::format("G{:05}", i), "MOREAU", std::string(1, static_cast<char>('A' + i)) + "lain"});
    essai::creer_base_ffe(dossier_ / "Data.sqlite", joueurs,
                          {{10, "Échiquier Messin"}, {11, "Cercle de Nancy"}});
    // Opened once the file has been written, which is why the member is optional.
    base_.emplace(dossier_ / "Data.sqlite");
  }

  // Sends the typed code through the cleaning step, which gives the national code and the FIDE ID
  // as a pair. The request is copied out, since identifier() returns a reference to the local one.
  Demande identifie(Valeurs valeurs, const std::string& code = "") {
    Demande d(1, std::move(valeurs));
    std::tie(d.nr_ffe, d.fide) = nettoyer_code(code);
    return identifier(*base_, d);
  }

  static std::vector<std::pair<std::int64_t, double>> refs(const Demande& d) {
    std::vector<std::pair<std::int64_t, double>> r;
    for (const auto& c : d.candidats) r.emplace_back(*entier(champ(*c.joueur, "Ref")), c.score);
    return r;
  }
  // 0 stands for no choice; no player of the base has that Ref.
  static std::int64_t choix(const Demande& d) { return d.choix ? *entier(champ(*d.choix, "Ref")) : 0; }

  DossierTemporaire dossier_;
  std::optional<BaseFFE> base_;
};

// The expected values follow from the weights: 0.6 + 0.4 x 0.5 = 0.8 without a first name, on the
// request's side or the player's, and 0.6 + 0.4 x 0.9 = 0.96 for "Jean" against "Jean-Pierre".
// Hyphen and blank compare as equal.
TEST_F(IdentificationTest, ScoreNom) {
  const Fiche jp = {{"Nom", std::string("MARTIN")}, {"Prenom", std::string("Jean-Pierre")}};
  EXPECT_DOUBLE_EQ(score_nom("Martin", "Jean-Pierre", jp), 1.0);
  EXPECT_DOUBLE_EQ(score_nom("Jean Pierre", "martin", jp), 1.0);
  EXPECT_DOUBLE_EQ(score_nom("Martin", "", jp), 0.8);
  EXPECT_DOUBLE_EQ(score_nom("Martin", "Jean", jp), 0.96);
  EXPECT_DOUBLE_EQ(score_nom("", "", jp), 0.0);
  const Fiche sans_prenom = {{"Nom", std::string("MARTIN")}};
  EXPECT_DOUBLE_EQ(score_nom("Martin", "Jean", sans_prenom), 0.8);
}

TEST_F(IdentificationTest, ParCode) {
  const Demande d = identifie({{"nom", "Dupont"}, {"prenom", "Jean"}}, "a11111");
  EXPECT_EQ(d.confiance, SUR);
  EXPECT_EQ(d.note, "code et nom cohérents");
  // One candidate: an agreeing code ends the identification before the search, so the other DUPONT
  // does not appear.
  EXPECT_EQ(refs(d), (std::vector<std::pair<std::int64_t, double>>{{1, 1.0}}));
  EXPECT_EQ(choix(d), 1);
  // Surname and first name typed in each other's field; the FIDE ID alone finds the player too.
  EXPECT_EQ(identifie({{"nom", "Jean"}, {"prenom", "Dupont"}}, "A11111").confiance, SUR);
  EXPECT_EQ(identifie({{"nom", "Dupont"}, {"prenom", "Jean"}}, "12345678").note, "code et nom cohérents");
}

// Paul reaches 1.0 by name and Jean gets 0.7 - 0.1 = 0.6 through the code. Paul is the one strong
// candidate, yet the contradicting code holds the result at PROBABLE with no choice.
TEST_F(IdentificationTest, CodeDUnFrere) {
  const Demande d = identifie({{"nom", "Dupont"}, {"prenom", "Paul"}}, "A11111");
  EXPECT_EQ(d.note, "le code ne correspond pas au nom saisi (code d'un autre joueur ?)");
  EXPECT_EQ(refs(d), (std::vector<std::pair<std::int64_t, double>>{{2, 1.0}, {1, 0.6}}));
  EXPECT_EQ(d.confiance, PROBABLE);
  EXPECT_EQ(choix(d), 0);
}

// LEROI gets 0.6 x 0.8 + 0.4 = 0.88, so LEROY leads by 0.12 and is chosen. An unknown code, unlike
// a contradicting one, does not lower the confidence.
TEST_F(IdentificationTest, CodeIntrouvable) {
  const Demande d = identifie({{"nom", "Leroy"}, {"prenom", "Jean"}}, "Z99999");
  EXPECT_EQ(d.note, "code introuvable dans la base");
  EXPECT_EQ(refs(d), (std::vector<std::pair<std::int64_t, double>>{{6, 1.0}, {7, 0.88}}));
  EXPECT_EQ(d.confiance, SUR);
  EXPECT_EQ(choix(d), 6);
}

TEST_F(IdentificationTest, Decisions) {
  struct Cas {
    Valeurs valeurs;
    std::vector<std::pair<std::int64_t, double>> candidats;
    std::string_view confiance;
  };
  // Each row sits near a limit. A bare surname gives exactly 0.8, which is still strong; 0.96
  // misses the 0.97 for SUR until the club adds 0.05. A U10 ticket takes 0.25 from a Ppo player,
  // leaving 0.75: nobody is strong, but the candidate stays listed. A single letter starts no
  // search.
  const std::vector<Cas> cas = {
      {{{"nom", "Robert"}}, {{5, 0.8}}, PROBABLE},
      {{{"nom", "Robert"}, {"club", "ECHIQUIER  messin"}}, {{5, 0.85}}, PROBABLE},
      {{{"nom", "Martin"}, {"prenom", "Jean"}}, {{3, 0.96}}, PROBABLE},
      {{{"nom", "Martin"}, {"prenom", "Jean"}, {"club", "Cercle de Nancy"}}, {{3, 1.01}}, SUR},
      // 1.0 - 0.9 is just under 0.1 in double precision.
      {{{"nom", "Girard"}, {"prenom", "Jean"}}, {{8, 1.0}, {9, 0.9}}, PLUSIEURS},
      {{{"nom", "Petit"}, {"prenom", "Luc"}, {"type_billet", "U10"}}, {{4, 0.75}}, AUCUN},
      {{{"nom", "Petit"}, {"prenom", "Luc"}, {"type_billet", "U8 et U10"}}, {{4, 1.0}}, SUR},
      {{{"nom", "D"}}, {}, AUCUN},
  };
  for (const auto& c : cas) {
    const Demande d = identifie(c.valeurs);
    EXPECT_EQ(refs(d), c.candidats) << d.nom_saisi();
    EXPECT_EQ(d.confiance, c.confiance) << d.nom_saisi();
  }
}

// All twelve score 0.8, so there is no lead and the list is cut to eight.
TEST_F(IdentificationTest, HuitCandidatsAuPlus) {
  const Demande d = identifie({{"nom", "Moreau"}});
  EXPECT_EQ(d.candidats.size(), 8u);
  EXPECT_EQ(d.confiance, PLUSIEURS);
}

// An undecided result must leave a choice made earlier, here a player absent from the base. The
// second call must replace the candidates rather than append to them. Equality holds although the
// player records are new objects, because they are compared by value.
TEST_F(IdentificationTest, DeuxAppelsEtChoixConserve) {
  Demande d(1, {{"nom", "Girard"}, {"prenom", "Jean"}});
  d.choix = std::make_shared<const Fiche>(Fiche{{"Ref", std::int64_t{42}}});
  identifier(*base_, d);
  const Demande premier = d;
  identifier(*base_, d);
  EXPECT_EQ(d, premier);
  EXPECT_EQ(choix(d), 42);
}

}  // namespace
}  // namespace qovi::db::inscriptions
