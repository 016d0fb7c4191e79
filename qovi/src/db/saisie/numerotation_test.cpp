/*
 * Pins down board numbering, from the text functions up to the side file, the model's hook and the
 * overlap warnings between tournaments. The first tests call the format and parsing functions on
 * literal values, with no file involved. The Numerotation fixture works on one four-player
 * tournament whose fixed boards live in two places, the player's "Fixe" number and the side file's
 * text, so a test often has to set both. The Chevauchements fixture builds several tournament
 * files in one temporary folder and an event file that links them. Error messages are compared
 * word for word, so rewording one breaks a test here.
 */
#include "saisie/numerotation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "departages/essai_tournoi.h"
#include "evenement.h"
#include "registre/registre.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
namespace num = numerotation;
using test::carte;
using test::TournoiEssai;

// A format is up to five prefix characters starting with an unaccented letter, then up to four
// nines whose count is the width. "ABCDE9999" is the longest case, giving ("ABCDE", 4); a sixth
// prefix character, a fifth nine or anything after the nines makes the whole format invalid.
TEST(FormatDesTables, Grammaire) {
  struct Cas {
    const char* format;
    bool valide;
    std::string prefixe;
    int largeur;
  } cas[] = {
      {"", true, "", 0},        {"A", true, "A", 0},       {"A999", true, "A", 3},
      {"999", true, "", 3},     {"T-", true, "T-", 0},     {"ABCDE9999", true, "ABCDE", 4},
      {"A-9", true, "A-", 1},   {"a9", true, "a", 1},      {"x_.-y99", true, "x_.-y", 2},
      {"ABCDEF", false, "", 0}, {"99999", false, "", 0},   {"9A", false, "", 0},
      {"-A", false, "", 0},     {"A 9", false, "", 0},     {"A99999", false, "", 0},
      {"A9B", false, "", 0},    {"x_.-yz9", false, "", 0}, {"É9", false, "", 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(num::format_valide(c.format), c.valide);
    EXPECT_EQ(num::decouper(c.format), std::pair(c.prefixe, c.largeur));
  }
  // No format at all counts as the empty one: valid, with no prefix and no padding.
  EXPECT_TRUE(num::format_valide(std::nullopt));
  EXPECT_EQ(num::decouper(std::nullopt), std::pair(std::string(), 0));
}

TEST(FormatDesTables, LibellesEtApercu) {
  EXPECT_EQ(num::texte(5, "A999"), "A005");
  // The width is a minimum: 1000 has four digits for a width of 3 and is shown whole, so two
  // boards can't end up with the same text.
  EXPECT_EQ(num::texte(1000, "A999"), "A1000");
  EXPECT_EQ(num::texte(7, "99"), "07");
  EXPECT_EQ(num::texte(7, ""), "7");
  EXPECT_EQ(num::texte(7, "T-"), "T-7");
  // An invalid format still yields the bare number here, whereas the preview below gives an empty
  // text for one.
  EXPECT_EQ(num::texte(7, "ABCDEF"), "7");
  EXPECT_EQ(num::apercu("A999", 101), "A101, A102, A103...");
  EXPECT_EQ(num::apercu("A999", 5), "A005, A006, A007...");
  EXPECT_EQ(num::apercu("", 1), "1, 2, 3...");
  EXPECT_EQ(num::apercu("9A", 1), "");
}

// Null, blanks and zero all mean no board. A bare number may go up to 32767, a prefixed one only
// up to 1000. Typed zeros survive up to 1000 ("0150" stays "0150"), but above it the text is
// rebuilt from the number, so "01500" becomes "1500".
TEST(TableFixe, Saisies) {
  struct Cas {
    Valeur saisie;
    int numero;
    std::string texte;
  } acceptees[] = {
      {nul(), 0, ""},
      {std::string("  "), 0, ""},
      {std::string("0"), 0, ""},
      {std::int64_t{0}, 0, ""},
      {std::string(" A150 "), 150, "A150"},
      {std::string("0150"), 150, "0150"},
      {std::string("150"), 150, "150"},
      {std::int64_t{150}, 150, "150"},
      {std::string("T-12"), 12, "T-12"},
      {std::string("1001"), 1001, "1001"},
      {std::string("01500"), 1500, "1500"},
      {std::string("32767"), 32767, "32767"},
      {std::string("A1000"), 1000, "A1000"},
  };
  for (const auto& c : acceptees) {
    SCOPED_TRACE(db::texte(c.saisie));
    // The parentheses around the braces are needed: without them the preprocessor would split the
    // macro's arguments at the comma inside.
    EXPECT_EQ(num::lire_fixe(c.saisie), (num::Fixe{c.numero, c.texte}));
  }
  const std::string exemples = " (exemples : 150, A150, T-12)";
  // "0" means no board, yet "00" and "A0" are refused. "32768" is one above FIXE_MAX and gets the
  // same message as a malformed text.
  for (const char* s : {"00", "A0", "A 150", "150A", "ABCDEF1", "123456", "32768", "A", "-12", "1.5"}) {
    SCOPED_TRACE(s);
    try {
      num::lire_fixe(std::string(s));
      ADD_FAILURE() << "acceptée";
    } catch (const std::invalid_argument& err) {
      EXPECT_EQ(std::string(err.what()), "Table fixe invalide : " + std::string(s) + exemples);
    }
  }
  try {
    num::lire_fixe(std::string("A1001"));
    ADD_FAILURE() << "acceptée";
  } catch (const std::invalid_argument& err) {
    // Well formed but out of range for a prefixed board, hence a message that gives the range
    // instead of examples.
    EXPECT_STREQ(err.what(), "Table fixe invalide : A1001 (numéro de 1 à 1000)");
  }
}

class Numerotation : public ::testing::Test {
 protected:
  TournoiEssai e{3,
                 {carte("ALPHA", 2000), carte("BRAVO", 1900), carte("CHARLIE", 1800), carte("DELTA", 1700)}};
  // Initialised from `e`, so it has to stay declared after it.
  fs::path chemin = e.chemin();

  // Writes the side file's text as it is, which lets a test store broken JSON or values the
  // setters refuse.
  void ecrire_brut(const std::string& json) {
    // The temporary stream closes at the end of this statement, so its write can't overwrite the
    // modification time set next.
    std::ofstream(complement::chemin(chemin)) << json;
    // A new modification time even on coarse clocks.
    fs::last_write_time(complement::chemin(chemin),
                        fs::last_write_time(complement::chemin(chemin)) + std::chrono::seconds(++decalage_));
  }
  // Changes the player's number only; the side file keeps its text, which is how the tests make
  // the two disagree.
  void fixe_dade(int i, Valeur v) { e.t->modifier_joueur(e.ref(i), {{"Fixe", v}}); }

 private:
  // Grows at each write: with a constant shift, two writes in the same clock tick would carry the
  // same time and the cache could miss the second.
  int decalage_ = 0;
};

// A value that can't be used gives the default, an empty format or board 1, and raises nothing.
// Numbers are cut to an integer (12.7 gives 12), while a text must already be one, so "12.5" falls
// back to 1.
TEST_F(Numerotation, ReglageLuEtValide) {
  EXPECT_EQ(num::reglage(chemin), std::pair(std::string(), 1));
  struct Cas {
    const char* json;
    std::string format;
    int depart;
    std::size_t fixes;
  } cas[] = {
      {R"({"table_format": "A999", "table_depart": 101})", "A999", 101, 0},
      {R"({"table_depart": "12"})", "", 12, 0},
      {R"({"table_depart": " 12 "})", "", 12, 0},
      {R"({"table_depart": 12.7})", "", 12, 0},
      {R"({"table_depart": 0})", "", 1, 0},
      {R"({"table_depart": 10000})", "", 1, 0},
      {R"({"table_depart": "douze"})", "", 1, 0},
      {R"({"table_depart": "12.5"})", "", 1, 0},
      {R"({"table_depart": 1e300})", "", 1, 0},
      {R"({"table_depart": null})", "", 1, 0},
      {R"({"table_format": 999})", "", 1, 0},
      {R"({"table_format": "ABCDEF"})", "", 1, 0},
      {R"({"tables_fixes": ["A150"]})", "", 1, 0},
      {R"({"tables_fixes": {"7": "A150"}})", "", 1, 1},
      {R"(cassé)", "", 1, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.json);
    ecrire_brut(c.json);
    EXPECT_EQ(num::reglage(chemin), std::pair(c.format, c.depart));
    EXPECT_EQ(num::_lire(chemin)->fixes.size(), c.fixes);
  }
}

// Comparing shared pointers compares addresses, so equality proves the same object was handed out
// again. Keeping `premier` alive also stops the next settings from reusing its address.
TEST_F(Numerotation, CacheRelitSeulementApresUnChangement) {
  num::definir(chemin, "A999", std::int64_t{101});
  auto premier = num::_lire(chemin);
  EXPECT_EQ(num::_lire(chemin), premier);  // unchanged side file: the same settings, not parsed again
  num::definir(chemin, "B", std::int64_t{101});
  auto second = num::_lire(chemin);
  EXPECT_NE(second, premier);
  EXPECT_EQ(second->format, "B");
  EXPECT_EQ(premier->format, "A999");  // what was handed out never changes
  fixe_dade(0, std::int64_t{150});
  num::noter_fixe(chemin, e.ref(0), "A150");
  EXPECT_NE(num::_lire(chemin), second);
  EXPECT_EQ(num::fixe(chemin, e.joueur(0)), (num::Fixe{150, "A150"}));
  // A side file that disappeared gives the defaults.
  fs::remove(complement::chemin(chemin));
  EXPECT_EQ(num::reglage(chemin), std::pair(std::string(), 1));
}

TEST_F(Numerotation, CachePartageEntreFils) {
  num::definir(chemin, "T", std::int64_t{5});
  std::vector<std::thread> fils;
  // Atomic because eight threads add to it; the total is checked only after they are joined, and
  // 1600 means no read ever saw other settings.
  std::atomic<int> justes = 0;
  for (int i = 0; i < 8; ++i)
    fils.emplace_back([&] {
      for (int k = 0; k < 200; ++k) justes += num::reglage(chemin) == std::pair(std::string("T"), 5);
    });
  for (auto& f : fils) f.join();
  EXPECT_EQ(justes, 8 * 200);
}

TEST_F(Numerotation, FixeDadeEtTexteDuFichierAnnexe) {
  fixe_dade(0, std::int64_t{150});
  num::noter_fixe(chemin, e.ref(0), "A150");
  EXPECT_EQ(num::fixe(chemin, e.joueur(0)), (num::Fixe{150, "A150"}));
  EXPECT_EQ(num::texte_fixe(chemin, e.joueur(0)), "A150");
  fixe_dade(0, std::int64_t{151});  // Dade's number changed: the text no longer applies
  // The stored "A150" reads as 150, which differs from 151, so the bare number is shown.
  EXPECT_EQ(num::fixe(chemin, e.joueur(0)), (num::Fixe{151, "151"}));
  fixe_dade(0, std::int64_t{0});
  EXPECT_EQ(num::fixe(chemin, e.joueur(0)), num::Fixe{});
  EXPECT_EQ(num::texte_fixe(chemin, e.joueur(0)), "");
  fixe_dade(0, std::int64_t{1500});  // no board, but the card still shows it
  EXPECT_EQ(num::fixe(chemin, e.joueur(0)), num::Fixe{});
  EXPECT_EQ(num::texte_fixe(chemin, e.joueur(0)), "1500");
  // A negative number is shown nowhere, unlike 1500 above.
  fixe_dade(0, std::int64_t{-3});
  EXPECT_EQ(num::texte_fixe(chemin, e.joueur(0)), "");
  // A stored text that no longer parses falls back to Dade's number.
  fixe_dade(1, std::int64_t{150});
  // The inner space makes lire_fixe refuse this text, so it is written raw to get it into the
  // file.
  ecrire_brut("{\"tables_fixes\": {\"" + std::to_string(e.ref(1)) + "\": \"A 150\"}}");
  EXPECT_EQ(num::fixe(chemin, e.joueur(1)), (num::Fixe{150, "150"}));
}

// The three outcomes drive noter_fixe: no text leaves the side file alone, a text is stored, and
// an empty text removes the player's entry.
TEST_F(Numerotation, SeparerFixe) {
  Fiche nombre = {{"Nom", std::string("X")}, {"Fixe", std::int64_t{12}}};
  EXPECT_EQ(num::separer_fixe(nombre), std::pair(nombre, std::optional<std::string>()));
  Fiche sans = {{"Nom", std::string("X")}};
  EXPECT_EQ(num::separer_fixe(sans), std::pair(sans, std::optional<std::string>()));
  Fiche texte = {{"Nom", std::string("X")}, {"Fixe", std::string("A150")}};
  auto [copie, lib] = num::separer_fixe(texte);
  EXPECT_EQ(champ(copie, "Fixe"), Valeur{std::int64_t{150}});
  EXPECT_EQ(lib, "A150");
  EXPECT_EQ(champ(texte, "Fixe"), Valeur{std::string("A150")});
  auto [videe, rien] = num::separer_fixe({{"Fixe", std::string("")}});
  EXPECT_EQ(champ(videe, "Fixe"), Valeur{std::int64_t{0}});
  // An optional without a value would not equal "", so this also checks that a text is present,
  // which is what erases the entry.
  EXPECT_EQ(rien, "");
  Fiche invalide = {{"Fixe", std::string("A1001")}};
  EXPECT_THROW(num::separer_fixe(invalide), std::invalid_argument);
  EXPECT_EQ(champ(invalide, "Fixe"), Valeur{std::string("A1001")});
}

TEST_F(Numerotation, NoterFixe) {
  // Creates the side file, whose time is read below, with a key that numbering doesn't own and
  // must preserve.
  complement::ecrire(chemin, {{"autre", "garde"}});
  auto modifie = [&] { return fs::last_write_time(complement::chemin(chemin)); };
  auto avant = modifie();
  num::noter_fixe(chemin, e.ref(0), "150");  // a bare number needs no entry
  num::noter_fixe(chemin, e.ref(0), std::nullopt);
  EXPECT_EQ(modifie(), avant);
  num::noter_fixe(chemin, e.ref(0), "A150");
  num::noter_fixe(chemin, e.ref(1), "T-3");
  auto j = complement::lire(chemin);
  EXPECT_EQ(j["autre"], "garde");
  EXPECT_EQ(j["tables_fixes"][std::to_string(e.ref(0))], "A150");
  num::noter_fixe(chemin, e.ref(0), "");
  EXPECT_FALSE(complement::lire(chemin)["tables_fixes"].contains(std::to_string(e.ref(0))));
  // A bare number replaces "T-3" by removing it; as this was the last entry, the whole
  // "tables_fixes" key goes too.
  num::noter_fixe(chemin, e.ref(1), "3");
  j = complement::lire(chemin);
  EXPECT_FALSE(j.contains("tables_fixes"));
  EXPECT_EQ(j["autre"], "garde");
  EXPECT_THROW(num::noter_fixe(chemin, e.ref(1), "A1001"), std::invalid_argument);
}

// The format is trimmed and the first board stored as an integer even when typed as text. Default
// values are not stored: an empty format and board 1 remove their keys.
TEST_F(Numerotation, Definir) {
  num::definir(chemin, "  A999 ", std::string("101"));
  auto j = complement::lire(chemin);
  EXPECT_EQ(j["table_format"], "A999");
  EXPECT_EQ(j["table_depart"], 101);
  num::definir(chemin, "", std::int64_t{1});
  j = complement::lire(chemin);
  EXPECT_FALSE(j.contains("table_format"));
  EXPECT_FALSE(j.contains("table_depart"));
  // The state every refusal below must leave intact. The case with both values wrong shows that
  // the format is judged first.
  num::definir(chemin, "B", std::int64_t{7});
  struct Cas {
    std::optional<std::string_view> format;
    Valeur depart;
    std::string message;
  } refus[] = {
      {"B", std::int64_t{0}, "Première table invalide : 0 (1 à 9999)"},
      {"B", std::int64_t{10000}, "Première table invalide : 10000 (1 à 9999)"},
      {"A99999", std::int64_t{5}, "Format des tables invalide : A99999 (exemples : A, A999, 999)"},
      {"A99999", std::int64_t{0}, "Format des tables invalide : A99999 (exemples : A, A999, 999)"},
      {"B", std::string("sept"), "Première table invalide : sept (1 à 9999)"},
  };
  for (const auto& c : refus) {
    SCOPED_TRACE(c.message);
    try {
      num::definir(chemin, c.format, c.depart);
      ADD_FAILURE() << "accepté";
    } catch (const std::invalid_argument& err) {
      EXPECT_EQ(std::string(err.what()), c.message);
    }
    EXPECT_EQ(num::reglage(chemin), std::pair(std::string("B"), 7));
  }
}

TEST_F(Numerotation, CrochetDuModele) {
  num::definir(chemin, "A99", std::int64_t{5});
  fixe_dade(3, std::int64_t{20});
  num::noter_fixe(chemin, e.ref(3), "A20");
  fixe_dade(2, std::int64_t{1500});
  ReglageTables r = num::reglage_tables(*e.t);
  EXPECT_EQ(r.format, "A99");
  EXPECT_EQ(r.depart, 5);
  // Only the player on board 20 is listed: 1500 is above TABLE_FIXE_MAX and so counts as no fixed
  // board.
  EXPECT_EQ(r.textes_fixes, (std::map<int, std::string>{{e.ref(3), "A20"}}));
  auto ancien = Tournoi::reglage_tables;
  Tournoi::reglage_tables = num::reglage_tables;
  e.t->apparier(1, e.ref(0), e.ref(1));
  e.t->apparier(1, e.ref(2), e.ref(3));
  auto tables = e.t->appariements(1);
  // The hook is shared by all tournaments, so it is put back before ASSERT_EQ, which leaves the
  // test at once on failure.
  Tournoi::reglage_tables = ancien;
  ASSERT_EQ(tables.size(), 2u);
  // The first game takes board 5, padded to two digits by "A99"; the second takes its player's
  // fixed text.
  EXPECT_EQ(tables[0].no_table, "A05");
  EXPECT_EQ(tables[1].no_table, "A20");
}

// Two tournaments of one event share boards: the warning names the other one's boards.
class Chevauchements : public ::testing::Test {
 protected:
  // Declared before the tournaments so that it is destroyed after them, once they no longer use
  // its files.
  test::DossierTemporaire dossier;
  std::map<std::string, std::unique_ptr<Tournoi>> tournois;

  Tournoi& tournoi(const std::string& nom, int joueurs, const std::string& format, int depart) {
    fs::path p = dossier / (nom + ".dade");
    creer_tournoi(p, {{"Nom", nom}});
    auto t = std::make_unique<Tournoi>(p);
    for (int i = 0; i < joueurs; ++i) t->ajouter_joueur(carte(nom + std::to_string(i), 1500));
    num::definir(p, format, std::int64_t{depart});
    return *(tournois[nom] = std::move(t));
  }
  // Lists the names without checking that their files exist, which lets a test name a missing
  // tournament.
  void evenement(const std::vector<std::string>& noms) {
    common3::Evenement ev = common3::nouveau((dossier.chemin() / common3::NOM_FICHIER).string());
    for (const auto& n : noms) ev.tournois.emplace_back(n, n + ".dade");
    ev.enregistrer();
  }
};

// A tournament uses one board per two players: 20 players from board 11 end at 11 + 10 - 1 = 20. B
// touches that range by its first board alone, and C starts just past it. Each range is written in
// the other tournament's own format, and "Absent", which has no file, is passed over.
TEST_F(Chevauchements, PlagesQuiSeRecouvrent) {
  Tournoi& a = tournoi("A", 20, "", 11);  // boards 11 to 20
  tournoi("B", 10, "T999", 20);           // 20 to 24: overlaps
  tournoi("C", 10, "", 21);               // 21 to 25: does not
  tournoi("D", 1, "", 11);                // one player: no board
  tournoi("E", 30, "", 1);                // 1 to 15: overlaps
  evenement({"A", "B", "C", "D", "E", "Absent"});
  EXPECT_EQ(num::chevauchements(a, {}),
            (std::vector<std::string>{"B : tables T020 à T024", "E : tables 1 à 15"}));
  // An open tournament is counted in memory.
  Tournoi& c = *tournois["C"];
  // Two removals leave 8 players, so 4 boards from 18 end at 21; counting 10 players would give
  // 22.
  c.supprimer_joueur(c.liste_joueurs()[0]->ref);
  c.supprimer_joueur(c.liste_joueurs()[0]->ref);
  num::definir(c.path(), "", std::int64_t{18});
  std::map<std::string, const Tournoi*> ouverts = {{registre::chemin_normalise(c.path()), &c}};
  EXPECT_EQ(num::chevauchements(a, ouverts),
            (std::vector<std::string>{"B : tables T020 à T024", "C : tables 18 à 21", "E : tables 1 à 15"}));
}

// A and E share boards 1 to 10, yet a tournament starting at board 1 gets no warning. S starts at
// 11, but its single player fills no board, so nothing can overlap.
TEST_F(Chevauchements, SeulementDepuisUnePremiereTableAutreQueUn) {
  Tournoi& a = tournoi("A", 20, "", 1);
  Tournoi& seul = tournoi("S", 1, "", 11);
  tournoi("E", 30, "", 1);
  evenement({"A", "S", "E"});
  EXPECT_TRUE(num::chevauchements(a, {}).empty());
  EXPECT_TRUE(num::chevauchements(seul, {}).empty());
}

// Both tournaments use the same boards, but without an event file nothing links them; an
// unreadable one gives the same empty list, not an exception.
TEST_F(Chevauchements, SansEvenement) {
  Tournoi& a = tournoi("A", 20, "", 101);
  tournoi("B", 20, "", 101);
  EXPECT_TRUE(num::chevauchements(a, {}).empty());
  std::ofstream(dossier.chemin() / common3::NOM_FICHIER) << "[event\n tournois = [ cassé";
  EXPECT_TRUE(num::chevauchements(a, {}).empty());
}

}  // namespace
}  // namespace qovi::db
