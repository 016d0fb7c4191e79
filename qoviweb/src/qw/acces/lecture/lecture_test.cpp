// What the devices read: configuration, pairings, players list, player sheet, group summary,
// publication, banner.
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "xni/unicode.h"

namespace qw {
namespace {

namespace fs = std::filesystem;
using essai::carte;

// Each test gets its own event on disk, loaded into a new `Acces`. Tournament A has 7 rounds, two
// of them paired, and holds the special cases; B has one player and no pairings.
class Lecture : public ::testing::Test {
 public:
  void SetUp() override {
    auto& a = ev.ajouter(
        "A", 7,
        {carte("Alpha", 2000, "F"), carte("Beta", 1900, ""), carte("Gamma", 0), carte("Delta", 1700)});
    // Round 1: Alpha beats Beta (code 3, read back as "1-0"), Gamma has the bye (code 6, "1 F")
    // and Delta is absent.
    a.apparier(1, ref(0), ref(1));
    a.set_resultat(1, ref(0), 3);
    a.apparier(1, ref(2), qovi::db::EXEMPT_REF);
    a.set_resultat(1, ref(2), 6);
    a.forfait(ref(3), 1);
    // Round 2 reverses the colours: Beta is White against Alpha. Gamma against Delta is left
    // without a result.
    a.apparier(2, ref(1), ref(0));
    a.set_resultat(2, ref(1), 5);  // stored as a double forfeit...
    a.apparier(2, ref(2), ref(3));
    // Delta's half-point joker for round 3, the first round not paired: it appears both as the
    // absence in the players list and as the status on the sheet.
    a.joker(ref(3), 3, 2);
    // The surrounding blanks are deliberate: the tests expect them to be trimmed.
    a.modifier_joueur(ref(0), {{"CP", std::string(" 75001 ")},
                               {"NrFFE", std::string(" A12345 ")},
                               {"RefFFE", std::int64_t{4321}},
                               {"FideCode", std::string(" 123 ")}});
    ev.ajouter("B", 5, {carte("Epsilon", 1600)});
    ev.fermer_modeles();
    // Written before `charger`, which reads the event from its file.
    ev.ecrire();
    acces.charger(ev.chemin_evenement());
  }
  int ref(int i) const { return ev.ref("A", i); }
  template <class F>
  Json lire(F f) {
    // Reading methods such as `_ronde` use the access thread's tournaments, so they are run there
    // rather than on the test's thread.
    return essai::sur_le_fil(acces, f);
  }

  essai::EvenementEssai ev;
  Acces acces;
};

TEST_F(Lecture, Configuration) {
  // "Z" is not a tournament of the event: it must neither appear in the list nor disturb B's
  // pause.
  acces.definir_pauses({"B", "Z"});
  const Json c = lire([&] { return acces._config({"A"}); });
  EXPECT_EQ(c["params"]["format"], "1");
  EXPECT_EQ(c["evenement"], "Open d'essai");
  EXPECT_EQ(c["rafraichissement"], 20);
  EXPECT_EQ(c["tables_par_onglet"], 20);
  // The general flag stays false while only some of the tournaments are paused.
  EXPECT_EQ(c["pause"], false);
  EXPECT_EQ(c["annonce"], "");
  ASSERT_EQ(c["tournois"].size(), 2u);
  EXPECT_EQ(c["tournois"][0], (Json{{"tag", "A"},
                                    {"nom", "Tournoi A"},
                                    {"couleur", ""},
                                    {"nbr_rondes", 7},
                                    {"protege", true},
                                    {"arbitre", true},
                                    {"ordre", 1},
                                    {"pause", false}}));
  // The rights passed were for A alone, so B is listed without them.
  EXPECT_EQ(c["tournois"][1]["arbitre"], false);
  EXPECT_EQ(c["tournois"][1]["pause"], true);
  acces.pause(true);
  EXPECT_TRUE(acces.pause());
  // The general pause replaces the set with the tags of the event, so "Z" is gone; lifting it
  // empties the set, B included.
  EXPECT_EQ(*acces.pauses(), (EnsembleTags{"A", "B"}));
  acces.pause(false);
  EXPECT_TRUE(acces.pauses()->empty());
}

// Checks the pairings of a finished round, of one beyond the last, of the default one and of a
// paused tournament.
TEST_F(Lecture, Ronde) {
  const Json r = lire([&] { return acces._ronde("A", 1); });
  EXPECT_EQ(r["info"]["ronde"], 1);
  EXPECT_EQ(r["info"]["en_cours"], 2);
  EXPECT_EQ(r["info"]["derniere"], 2);
  EXPECT_EQ(r["info"]["table_depart"], 1);
  EXPECT_EQ(r["info"]["table_prefixe"], "");
  EXPECT_EQ(r["info"]["table_largeur"], 0);
  ASSERT_EQ(r["data"].size(), 2u);
  EXPECT_EQ(r["data"][0]["num"], 1);
  EXPECT_EQ(r["data"][0]["res"], "1-0");
  // Points are those before the round, so the winner of round 1 still shows 0.
  EXPECT_EQ(r["data"][0]["blanc"],
            (Json{{"ref", ref(0)}, {"nom", "Alpha P"}, {"pts", 0.0}, {"classement", "2000F"}}));
  EXPECT_EQ(r["data"][0]["noir"]["classement"], "1900");
  EXPECT_TRUE(r["data"][1]["noir"].is_null());  // the bye
  // A round not paired yet gives the current round.
  EXPECT_EQ(lire([&] { return acces._ronde("A", 6); })["info"]["ronde"], 2);
  const Json r2 = lire([&] { return acces._ronde("A", std::nullopt); });
  // Beta lost round 1 and Alpha won it: 0 and 1 on entering round 2.
  EXPECT_EQ(r2["data"][0]["blanc"]["pts"], 0.0);
  EXPECT_EQ(r2["data"][0]["noir"]["pts"], 1.0);
  EXPECT_EQ(r2["data"][0]["res"], "F-F");
  // Gamma's rating is 0, which is written as "".
  EXPECT_EQ(r2["data"][1]["blanc"]["classement"], "");
  acces.definir_pauses({"A"});
  // The refusal comes even for a round that exists.
  EXPECT_THROW(lire([&] { return acces._ronde("A", 1); }), EnPause);
}

TEST_F(Lecture, Joueurs) {
  const Json j = lire([&] { return acces._joueurs(); });
  // Four players from A, then one from B.
  ASSERT_EQ(j["data"].size(), 5u);
  const Json& alpha = j["data"][0];
  EXPECT_EQ(alpha["trn"], "A");
  EXPECT_EQ(alpha["nr_ffe"], "A12345");
  EXPECT_EQ(alpha["fide_code"], "123");
  EXPECT_EQ(alpha["fiche_ffe"], "https://www.echecs.asso.fr/FicheJoueur.aspx?Id=4321");
  EXPECT_EQ(alpha["type_classement"], "Elo");
  EXPECT_TRUE(alpha["absence"].is_null());
  // Gamma has no federation reference, hence no link, and its rating is the number 0 here, not ""
  // as in the pairings.
  EXPECT_EQ(j["data"][2]["fiche_ffe"], "");
  EXPECT_EQ(j["data"][2]["classement"], 0);
  // Two rounds are paired, so the next one is 3, where Delta has the joker.
  EXPECT_EQ(j["data"][3]["absence"], (Json{{"statut", "joker_demi"}, {"ronde", 3}}));
  EXPECT_EQ(j["data"][4]["trn"], "B");
}

TEST_F(Lecture, Fiche) {
  // Being the arbiter of B gives no right over A. The message is compared too, which
  // `EXPECT_THROW` could not do.
  try {
    lire([&] { return acces._fiche({"B"}, "A", ref(0)); });
    FAIL();
  } catch (const Refus& e) {
    EXPECT_STREQ(e.what(), "Réservé à l'arbitre. / Arbiter only.");
  }
  const Json f = lire([&] { return acces._fiche({"A"}, "A", ref(3)); });
  EXPECT_EQ(f["joueur"]["derniere"], 2);
  // All 7 rounds are listed, played or not; index 0 is round 1.
  ASSERT_EQ(f["rondes"].size(), 7u);
  EXPECT_EQ(f["rondes"][0]["statut"], "absent");
  EXPECT_EQ(f["rondes"][1]["couleur"], "N");
  EXPECT_EQ(f["rondes"][2]["statut"], "joker_demi");
  // Round 3 comes after the last paired one: no points yet, and it can still be changed.
  EXPECT_EQ(f["rondes"][2]["pts"], "");
  EXPECT_EQ(f["rondes"][2]["modifiable"], true);
  const Json g = lire([&] { return acces._fiche({"A"}, "A", ref(2)); });
  EXPECT_EQ(g["rondes"][0]["adversaire"], "EXEMPT");
  EXPECT_EQ(g["rondes"][0]["res"], "1 F");
  const Json a = lire([&] { return acces._fiche({"A"}, "A", ref(0)); });
  EXPECT_EQ(a["inscription"]["cp"], "75001");
  // Code 5 reads as a forfeit for the player, not as a 0-0 game.
  EXPECT_EQ(a["rondes"][1]["res"], "0 F");
  // The bye's reference is not a player and has no sheet.
  EXPECT_THROW(lire([&] { return acces._fiche({"A"}, "A", qovi::db::EXEMPT_REF); }), Refus);
}

// The second poll must equal the first; then a fifth player is written through a separate
// `Tournoi`, and the next poll must count 5, which fails if the remembered number is kept after
// the file changed.
TEST_F(Lecture, ResumesDuGroupeSansRelirePourRien) {
  const Json r1 = lire([&] { return acces._infos_groupe(); });
  ASSERT_EQ(r1.size(), 2u);
  EXPECT_EQ(r1[0]["ronde"], 2);
  EXPECT_EQ(r1[0]["joueurs"], 4);
  // A player added by another program changes the file: the next poll reads the players again.
  const Json r2 = lire([&] { return acces._infos_groupe(); });
  EXPECT_EQ(r2, r1);
  {
    // The block ends this second object before the poll reads the file.
    qovi::db::Tournoi t(ev.chemin("A"));
    t.ajouter_joueur(carte("Zeta", 1500));
  }
  EXPECT_EQ(lire([&] { return acces._infos_groupe(); })[0]["joueurs"], 5);
}

TEST_F(Lecture, Publication) {
  acces.definir_pauses({"B"});
  const Json fichiers = lire([&] { return acces._json_publication(); });
  // B is paused and no tags are given, so A alone is written.
  ASSERT_EQ(fichiers.size(), 1u);
  EXPECT_EQ(fs::path(fichiers[0].get<std::string>()).filename(), "t_A.json");
  std::ifstream f(fichiers[0].get<std::string>());
  const Json doc = Json::parse(f);
  EXPECT_EQ(doc["prg"], "qoviweb " + numero());
}

TEST_F(Lecture, Annonce) {
  const fs::path chemin = ev.dossier / "annonce.txt";
  const auto ecrire = [&](const std::string& octets) { std::ofstream(chemin, std::ios::binary) << octets; };
  // No file yet: an absent announcement is empty, not an error.
  EXPECT_EQ(acces._annonce(), "");
  // The UTF-8 byte order mark and the blanks around the text are dropped.
  ecrire("\xEF\xBB\xBF  Bienvenue à tous  \n");
  EXPECT_EQ(acces._annonce(), "Bienvenue à tous");
  // E9 followed by a space is not valid UTF-8, so the bytes are read as Windows-1252, where E9 is
  // é and 80 is €.
  ecrire("Caf\xE9 \x80");  // Windows-1252
  EXPECT_EQ(acces._annonce(), "Café €");
  // A text starting with # after its blanks is switched off.
  ecrire("   # désactivée");
  EXPECT_EQ(acces._annonce(), "");
  // A long UTF-8 text cut by the 4,000-byte read inside a character stays UTF-8.
  ecrire("a" + [] {
    std::string s;
    for (int i = 0; i < 2100; ++i) s += "é";
    return s;
  }());
  const std::string lu = acces._annonce();
  // Three bytes: "a" and one é. Read as Windows-1252, the é would have become two other
  // characters.
  EXPECT_EQ(lu.substr(0, 3), "aé");
  EXPECT_EQ(common3::xni::longueur(lu), ANNONCE_MAX);
  // Switching the announcement off hides it although the file still has its text.
  acces.definir_annonce_active(false);
  EXPECT_EQ(acces._annonce(), "");
}

TEST_F(Lecture, CopiesDeLAnnonce) {
  const fs::path chemin = ev.dossier / "annonce.txt";
  std::ofstream(chemin) << "Ronde 3 à 14 h";
  const auto c1 = acces.sauver_annonce("avant modification");
  ASSERT_TRUE(c1);
  EXPECT_FALSE(acces.sauver_annonce("avant modification"));  // same text: no second copy
  std::ofstream(chemin) << "Ronde 4 à 16 h";
  const auto c2 = acces.sauver_annonce("avant modification");
  ASSERT_TRUE(c2);
  // Names grow with time, so sorting them gives the order of the copies.
  EXPECT_GT(c2->filename().string(), c1->filename().string());
  const fs::path dossier = ev.dossier / "annonce_sauve";
  // Sixty older copies; 10 + i runs from 10 to 69, two digits throughout, so the names sort in
  // order.
  for (int i = 0; i < 60; ++i)
    std::ofstream(dossier / ("annonce_2000-01-01_00-00-" + std::to_string(10 + i) + ".txt")) << i;
  std::ofstream(chemin) << "Ronde 5";
  ASSERT_TRUE(acces.sauver_annonce("x"));
  // 60 old copies, the two above and the new one make 63; saving must bring them down to 50.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 50);
}

}  // namespace
}  // namespace qw
