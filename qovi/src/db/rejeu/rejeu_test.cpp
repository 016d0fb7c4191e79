// The replay on real tournament files, with journals written by the real entry module.
#include "rejeu/rejeu.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <functional>
#include <memory>

#include "coupe/essai_coupe.h"
#include "coupe/ronde.h"
#include "departages/essai_tournoi.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/stockage/remplacement.h"
#include "reference/complement.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of Etat, outside the unnamed one below. A failed comparison of two vectors then shows each
// element as "état : raison" instead of its raw bytes.
void PrintTo(const Etat& e, std::ostream* os) { *os << e.etat << " : " << e.raison; }
void PrintTo(const Manque& m, std::ostream* os);  // with the copies' tests

namespace {

using test::carte;
using test::TournoiEssai;

// Result codes as set_resultat and saisir_resultat take them: 3 is read back as "1-0", 1 as "0-1"
// and 2 as "1/2". Code 0 is a board without a result, which the messages show as "(vide)".
constexpr int GAIN_BLANC = 3, GAIN_NOIR = 1, NULLE = 2;

// Four players, round 1 paired: 0-1 and 2-3, no result yet.
struct QuatreJoueurs : TournoiEssai {
  // The two boards are paired on the tournament itself, not through saisies, and leave no journal
  // line. The tests rely on this: two entries on a new tournament must give exactly two lines.
  QuatreJoueurs()
      : TournoiEssai(
            3, {carte("Alpha", 2000), carte("Bravo", 1900), carte("Charlie", 1800), carte("Delta", 1700)}) {
    t->apparier(1, ref(0), ref(1));
    t->apparier(1, ref(2), ref(3));
  }
};

// Each test gets its own fixture, hence a new tournament file and an empty journal. Entries made
// through saisies change the file and add lines; calls on e.t directly change the file alone,
// which is how the tests imitate a restored copy or another program.
struct Rejeu : ::testing::Test {
  // Reads the journal from disk at each call, so lines added since, those of a replay included,
  // are seen. A test that needs the lines as they stood before a replay has to keep the vector it
  // got earlier.
  std::vector<LigneJournal> journal() { return lire_journal(chemin_journal(*e.t)); }
  // Uses the default provenance, etrangere: the names in the lines are checked against the players
  // too. A test that renames a player and wants no such check calls etats itself with
  // Provenance::propre.
  std::vector<std::string> noms_etats(const std::vector<LigneJournal>& lignes) {
    std::vector<std::string> r;
    for (const Etat& s : etats(*e.t, lignes)) r.push_back(s.etat);
    return r;
  }
  QuatreJoueurs e;
};

// The two lines are 0 -> 3 and 3 -> 1. With the file at 1 the second is done and the first counts
// as done because the second replaced it. With the file back at 0 both have to be applied, the
// second being judged on the 3 that the first will leave.
TEST_F(Rejeu, ResultatCorrigeRejoueJusquALaValeurFinale) {
  saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_BLANC);
  saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_NOIR);
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 2u);
  // Already in the file: both lines are done, the first one superseded by the second.
  EXPECT_EQ(etats(*e.t, lignes), (std::vector<Etat>{{std::string(FAIT), "remplacé par une saisie suivante"},
                                                    {std::string(FAIT), ""}}));

  // set_resultat writes no journal line, so the two lines read above remain the whole history of
  // the board while the file goes back to 0.
  e.t->set_resultat(1, e.ref(0), 0);  // as after restoring a copy taken before the entries
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>{std::string(APPLIQUER), std::string(APPLIQUER)}));
  std::vector<std::string> erreurs;
  const Bilan b = rejouer(*e.t, lignes, [&](const std::string& s) { erreurs.push_back(s); });
  EXPECT_EQ(b.appliquees, 2);
  EXPECT_TRUE(b.conflits.empty());
  EXPECT_TRUE(erreurs.empty());
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(0)), GAIN_NOIR);
  // Written to the file, not only in memory.
  Tournoi relu(e.chemin());
  EXPECT_EQ(saisies::code_resultat(relu, 1, e.ref(0)), GAIN_NOIR);
  // The journal is read again after the replay, and its first line is still the oldest entry. It
  // must now be done, otherwise a second replay would offer it again.
  EXPECT_EQ(noms_etats(journal()).front(), FAIT);
}

// A line is applied only from the value it found. This one says 0 -> 3 and the file holds 2, which
// is neither its start nor its end, so it is a conflict and the 2 stays.
TEST_F(Rejeu, ConflitCompteEtJamaisForce) {
  saisies::saisir_resultat(*e.t, 1, e.ref(2), GAIN_BLANC);
  const auto lignes = journal();
  e.t->set_resultat(1, e.ref(2), NULLE);  // changed since by other means
  EXPECT_EQ(etats(*e.t, lignes).front(),
            (Etat{std::string(CONFLIT), "le tournoi a 1/2, la saisie partait de (vide)"}));
  // The conflict comes back in Bilan::conflits with its reason. It isn't reported through the
  // error callback, which is for a line whose application failed.
  const Bilan b = rejouer(*e.t, lignes, [](const std::string&) {});
  ASSERT_EQ(b.conflits.size(), 1u);
  EXPECT_EQ(b.appliquees, 0);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(2)), NULLE);
}

// An entry refused by a locked file leaves no line: the replay has nothing of it to offer.
TEST_F(Rejeu, SaisieNonEnregistreeNonProposee) {
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(e.chemin().c_str(), &autre), SQLITE_OK);
  // The guard closes the second connection on every way out, including the early return of a
  // failing ASSERT. While that connection stays open with its transaction, it holds the lock on
  // the file.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> garde(autre, sqlite3_close);
  // An exclusive transaction on another connection keeps the tournament's own write from getting
  // its lock, so the next entry throws.
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_ANY_THROW(saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_BLANC));
  // The lock has to be released before the next entry, which is meant to succeed and to leave the
  // journal's single line.
  sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
  saisies::saisir_resultat(*e.t, 1, e.ref(2), NULLE);
  // Puts the second board back to 0 without a journal line, so that its 0 -> 2 line is to apply
  // again. The first board needs nothing: its entry threw and must have left neither a value nor a
  // line.
  e.t->set_resultat(1, e.ref(2), 0);
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(etats(*e.t, lignes), (std::vector<Etat>{{std::string(APPLIQUER), ""}}));
  EXPECT_EQ(rejouer(*e.t, lignes, [](const std::string&) {}).appliquees, 1);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(0)), 0);
}

// A settings save journals the variables it changes and its settings of the side file: a restore of a copy
// taken before it, then the replay, gives them back.
TEST_F(Rejeu, ReglagesDuTournoiRendus) {
  // The old values are read before the changes: noter_info needs the previous "Lieu", and
  // noter_reglages gets the side file as it was in order to tell which settings changed. One
  // variable and two settings give the three lines expected below.
  saisies::en_une_ecriture(*e.t, {}, EcritureTournoi::SiModifie::refuser, [&](const saisies::Origine& o) {
    const auto avant = complement::lire(e.chemin());
    const std::string lieu = e.t->info_de("Lieu").value_or("");
    e.t->set_infos({{"Lieu", "Brest"}});
    saisies::noter_info(*e.t, "Lieu", lieu, o);
    complement::ecrire(e.chemin(), {{"points_exempt", 0.5}, {"table_format", "T"}});
    saisies::noter_reglages(*e.t, avant, o);
  });
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>(3, std::string(FAIT))));
  // As after the restore.
  e.t->set_infos({{"Lieu", ""}});
  // The two settings live in the side file, not in the tournament's variables, so undoing the save
  // means removing them there as well as emptying "Lieu".
  complement::retirer(e.chemin(), "points_exempt");
  complement::retirer(e.chemin(), "table_format");
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>(3, std::string(APPLIQUER))));
  const Bilan b = rejouer(*e.t, lignes, [](const std::string& m) { ADD_FAILURE() << m; });
  EXPECT_EQ(b.appliquees, 3);
  EXPECT_EQ(Tournoi(e.chemin(), true).info_de("Lieu"), "Brest");
  const auto annexe = complement::lire(e.chemin());
  // The fallback 1.0 differs from the 0.5 that was saved, and the empty text from "T", so a key
  // the replay failed to write can't pass for a restored one.
  EXPECT_EQ(annexe.value("points_exempt", 1.0), 0.5);
  EXPECT_EQ(annexe.value("table_format", ""), "T");
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>(3, std::string(FAIT))));
}

// The choice of a cup is a setting: a restore of a copy taken before it, then the replay, makes the
// tournament a cup again, of the same kind, the cup's other keys left as the file holds them.
TEST_F(Rejeu, ChoixDUneCoupeRendu) {
  // Two things are written to the cup's settings, its kind and the "elimines" list, yet a single
  // line is expected: the journal tells the choice of the cup, not that list.
  saisies::en_une_ecriture(*e.t, {}, EcritureTournoi::SiModifie::refuser, [&](const saisies::Origine& o) {
    const auto avant = complement::lire(e.chemin());
    coupe::definir(*e.t, true, true);
    coupe::_ecrire_reglage(*e.t, {{"elimines", {3}}});
    saisies::noter_reglages(*e.t, avant, o);
  });
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].texte, "Tournoi : Coupe non -> aller-retour");
  // Removes the whole "coupe" entry of the side file, the kind and the other keys with it, as if
  // the copy dated from before the tournament was a cup.
  complement::retirer(e.chemin(), "coupe");
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>{std::string(APPLIQUER)}));
  EXPECT_EQ(rejouer(*e.t, lignes, [](const std::string& m) { ADD_FAILURE() << m; }).appliquees, 1);
  EXPECT_TRUE(coupe::est_coupe(e.chemin()));
  EXPECT_TRUE(coupe::aller_retour(e.chemin()));
  // Changes a key the line does not carry. The line must still be done, since it is judged on the
  // kind of cup alone; comparing the whole entry would make it look undone or in conflict.
  coupe::_ecrire_reglage(*e.t, {{"elimines", {4}}});
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>{std::string(FAIT)}));
}

// A refused entry, its mark and a later line of the board, all of one second: putting the second's lines
// in the order of what they found keeps the refused line with its mark, so it is never applied.
TEST_F(Rejeu, SaisieNonEnregistreeResteAvecSaMarqueDansSaSeconde) {
  // Writes a line straight to the journal and leaves the tournament at 0. The date is forced so
  // that the three lines fall within one second, where their order can't come from the clock.
  auto ligne = [&](std::string_view action, const char* source, int avant, int apres) {
    auto entree = saisies::_entree_resultat(*e.t, 1, e.ref(0), e.ref(1), 1, avant, apres);
    entree.action = std::string(action);
    entree.date = "2026-12-31 08:44:29";
    saisies::_journaliser(*e.t, entree, source);
  };
  ligne("resultat", "qovi", 0, NULLE);
  ligne(saisies::NON_ENREGISTRE, "qovi", 0, NULLE);
  // This line runs 3 -> 0 and the first one 0 -> 2, so by the values they found it goes before the
  // two lines written above it. If that move parted the refused line from its mark, 0 -> 2 would
  // look like a plain entry and the replay would set the board to 1/2.
  ligne("resultat", "qoviweb Arbitre", GAIN_BLANC, 0);
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 3u);
  const auto s = etats(*e.t, lignes);
  // The states come back in the order of the lines given, whatever order they were judged in, so
  // s[0] is the refused entry and s[1] its mark.
  EXPECT_EQ(s[0], (Etat{std::string(IGNOREE), "saisie non enregistrée"}));
  EXPECT_EQ(s[1], (Etat{std::string(IGNOREE), "marque d'une saisie non enregistrée"}));
  EXPECT_EQ(rejouer(*e.t, lignes, [](const std::string&) {}).appliquees, 0);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(0)), 0);
}

// Refs and boards fit here, so a judgement on values alone would put Alpha's win on Xavier's game.
// The names in the line are what tells the two tournaments apart, which is why a foreign
// provenance checks them.
TEST_F(Rejeu, JournalDUnAutreTournoi) {
  saisies::saisir_resultat(*e.t, 1, e.ref(0), GAIN_BLANC);
  const auto lignes = journal();
  // Same Refs and pairing, other players.
  TournoiEssai autre(3, {carte("Xavier", 2000), carte("Yann", 1900)});
  autre.t->apparier(1, autre.ref(0), autre.ref(1));
  // Without equal Refs the line would be refused for an unknown player, and the test would say
  // nothing about names.
  ASSERT_EQ(autre.ref(0), e.ref(0));
  const auto s = etats(*autre.t, lignes);
  EXPECT_EQ(s.front().etat, CONFLIT);
  EXPECT_NE(s.front().raison.find("autre tournoi"), std::string::npos);
  EXPECT_TRUE(rejouer(*autre.t, lignes, [](const std::string&) {}).conflits.size() == 1);
  EXPECT_EQ(saisies::code_resultat(*autre.t, 1, autre.ref(0)), 0);
}

// Five lines are judged: a check-in, a comment, a swap of colours, a free message that holds no
// entry to apply, and a copy of the first line without its player. The first three are done; the
// last two are ignored, and no replay may apply them.
TEST_F(Rejeu, LignesDesJoueursEtLignesIgnorees) {
  saisies::pointer(*e.t, e.ref(1), true);
  saisies::changer_commentaire(*e.t, e.ref(1), "arrivé en retard");
  saisies::permuter(*e.t, 1, e.ref(2));
  journal_tournoi(*e.t, "Appariement de la ronde 2");
  auto lignes = journal();
  lignes.push_back(lignes.front());
  lignes.back().blanc.reset();  // incomplete
  ASSERT_EQ(lignes.size(), 5u);
  EXPECT_EQ(noms_etats(lignes),
            (std::vector<std::string>{std::string(FAIT), std::string(FAIT), std::string(FAIT),
                                      std::string(IGNOREE), std::string(IGNOREE)}));
  EXPECT_EQ(etats(*e.t, lignes).back().raison, "ligne incomplète");

  // Undone by other means: the three lines are to apply again, and apply.
  e.t->modifier_joueur(e.ref(1), {{"Pointe", std::int64_t{0}}, {"Commentaire", std::string()}});
  // After the swap Delta has White on the second board, so his Ref names it now. Swapping again
  // puts Charlie back on White, and the journal's swap is to apply once more.
  e.t->permuter(1, e.ref(3));
  EXPECT_EQ(noms_etats(lignes).front(), APPLIQUER);
  const Bilan b = rejouer(*e.t, lignes, [](const std::string&) {});
  EXPECT_EQ(b.appliquees, 3);
  EXPECT_EQ(b.ignorees, 2);
  EXPECT_TRUE(vrai(champ(e.t->joueur(e.ref(1))->fiche, "Pointe")));
  EXPECT_EQ(texte(champ(e.t->joueur(e.ref(1))->fiche, "Commentaire")), "arrivé en retard");
  // The index in parties is the round number, so parties[1] is the game of round 1. Delta has
  // White again, which shows that the swap was applied once and not twice.
  EXPECT_EQ(e.t->joueur(e.ref(3))->parties[1].cl, "B");
}

// The lines are 0 -> 3 and 3 -> 2, with the file at 0. Given alone, the second expects a 3 that
// neither the file nor an earlier line supplies, so it is a conflict and the board stays at 0.
TEST_F(Rejeu, UneLigneJugeeAvecLesPrecedentesAAppliquer) {
  // 0 -> 1-0 then 1-0 -> 1/2: on a file still at 0, the second line is judged after the first.
  saisies::saisir_resultat(*e.t, 1, e.ref(2), GAIN_BLANC);
  saisies::saisir_resultat(*e.t, 1, e.ref(2), NULLE);
  auto lignes = journal();
  e.t->set_resultat(1, e.ref(2), 0);
  // Only the second line is given: it no longer fits without the first.
  EXPECT_EQ(etats(*e.t, {lignes[1]}).front().etat, CONFLIT);
  std::vector<std::string> erreurs;
  const Bilan b = rejouer(*e.t, {lignes[1]}, [&](const std::string& s) { erreurs.push_back(s); });
  EXPECT_EQ(b.conflits.size(), 1u);
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(2)), 0);
}

// A phone's result that waited for the journal is appended after the arbiter's correction made later: the
// replay goes by the dates and ends on the correction, both lines applied, none in conflict.
TEST_F(Rejeu, LignesArriveesDansLeDesordreJugeesDansLOrdreDesDates) {
  // Writes a result line with a chosen date and leaves the tournament as it is, so that the order
  // in the file and the order of the dates can differ.
  auto ligne = [&](const char* date, const char* source, int avant, int apres) {
    auto entree = saisies::_entree_resultat(*e.t, 1, e.ref(0), e.ref(1), 1, avant, apres);
    entree.date = date;
    saisies::_journaliser(*e.t, entree, source);
  };
  // First in the file but four seconds later by its date: 3 -> 1 at :37, while 0 -> 3 below is of
  // :33. Taken in file order, 3 -> 1 would be judged on a board at 0 and end in conflict.
  ligne("2026-12-30 22:20:37", "qovi", GAIN_BLANC, GAIN_NOIR);
  ligne("2026-12-30 22:20:33", "qoviweb Table 1", 0, GAIN_BLANC);
  const auto lignes = sans_doublons(journal());
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>{std::string(APPLIQUER), std::string(APPLIQUER)}));
  // Given the raw journal, in file order, rather than the vector sans_doublons sorted: rejouer has
  // to put the lines in date order itself.
  const Bilan b = rejouer(*e.t, journal(), [](const std::string&) {});
  EXPECT_EQ(b.appliquees, 2);
  EXPECT_TRUE(b.conflits.empty());
  EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(0)), GAIN_NOIR);
}

// The desk's entry and a phone's correction on one board within one second, both kept waiting for the
// journal, appended in the reverse order: within that second each line goes after the one whose value it
// found, and the replay ends on the last of the chain.
TEST_F(Rejeu, LignesDUneSecondeDansLOrdreDeCeQuEllesOntTrouve) {
  // One journal line of a case, with the result it found and the one it set. The table is an
  // index, 0 or 1; the board number written in the journal is that index plus 1.
  struct Ligne {
    const char* source;
    int avant, apres;
    int table = 0;  // 0: Alpha-Bravo, 1: Charlie-Delta
  };
  // In "trois lignes a rebours" the file holds 2 -> 1, 3 -> 2, 0 -> 3. Each line goes after the
  // one that ended on the value it found, which gives 0 -> 3 -> 2 -> 1 and a final 1. With two
  // boards the chains are made per game, so mixed lines don't join 0 -> 3 of one board to 3 -> 1
  // of the other.
  const struct {
    const char* nom;
    std::vector<Ligne> lignes;  // in the journal's order, all of one second
    std::array<int, 2> finaux;  // each board's result at the end
  } cas[] = {
      {"correction du telephone avant la saisie du bureau",
       {{"qoviweb Arbitre", GAIN_BLANC, GAIN_NOIR}, {"qovi", 0, GAIN_BLANC}},
       {GAIN_NOIR, 0}},
      {"correction du bureau avant la saisie du telephone",
       {{"qovi", GAIN_BLANC, NULLE}, {"qoviweb Table 1", 0, GAIN_BLANC}},
       {NULLE, 0}},
      {"trois lignes a rebours",
       {{"qovi", NULLE, GAIN_NOIR}, {"qoviweb Arbitre", GAIN_BLANC, NULLE}, {"qovi", 0, GAIN_BLANC}},
       {GAIN_NOIR, 0}},
      {"deux tables, leurs lignes entremelees",
       {{"qoviweb Arbitre", GAIN_BLANC, GAIN_NOIR},
        {"qoviweb Arbitre", GAIN_BLANC, NULLE, 1},
        {"qovi", 0, GAIN_BLANC},
        {"qovi", 0, GAIN_BLANC, 1}},
       {GAIN_NOIR, NULLE}},
      {"deja dans l'ordre",
       {{"qovi", 0, GAIN_BLANC}, {"qoviweb Arbitre", GAIN_BLANC, GAIN_NOIR}},
       {GAIN_NOIR, 0}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // The cases share one tournament. The journal is removed and both boards set to 0 so that a
    // case finds none of the lines or results of the one before.
    std::filesystem::remove(chemin_journal(*e.t));
    for (int t = 0; t < 2; ++t) e.t->set_resultat(1, e.ref(2 * t), 0);
    for (const Ligne& l : c.lignes) {
      // Board k pairs players 2k and 2k + 1: index 0 gives Alpha and Bravo on table 1, index 1
      // gives Charlie and Delta on table 2.
      auto entree = saisies::_entree_resultat(*e.t, 1, e.ref(2 * l.table), e.ref(2 * l.table + 1),
                                              1 + l.table, l.avant, l.apres);
      entree.date = "2026-12-31 08:44:29";
      saisies::_journaliser(*e.t, entree, l.source);
    }
    const auto lignes = sans_doublons(journal());
    // Nothing may be dropped here: two lines may say the same values, such as 0 -> 3 on each
    // board, and still be different entries because their games differ.
    ASSERT_EQ(lignes.size(), c.lignes.size());
    for (const Etat& s : etats(*e.t, lignes)) EXPECT_EQ(s.etat, APPLIQUER) << s.raison;
    const Bilan b = rejouer(*e.t, lignes, [](const std::string&) {});
    EXPECT_EQ(b.appliquees, static_cast<int>(c.lignes.size()));
    EXPECT_TRUE(b.conflits.empty());
    for (int t = 0; t < 2; ++t)
      EXPECT_EQ(saisies::code_resultat(*e.t, 1, e.ref(2 * t)), c.finaux[static_cast<std::size_t>(t)]) << t;
  }
}

// A late entrant's card with every kind of value a card stores.
Fiche echo() {
  // The values cover text, a date, a decimal number, an integer and an empty text. A journal line
  // has to keep the type of each for the card to compare equal, column by column, after a replay.
  Fiche f = carte("Echo", 1500);
  f["NrFFE"] = std::string("E12345");
  f["NeLe"] = Date{2001, 5, 4};
  f["InscriptionRegle"] = 12.5;
  // Quotation marks, an apostrophe, a semicolon, a tab and accented letters in one text: a card
  // whose characters were not escaped in its line would come back cut or altered.
  f["Club"] = std::string("Club « L'Échiquier » ; 2e\tétage");
  f["Commentaire"] = std::string();
  f["Pointe"] = std::int64_t{0};
  return f;
}

// Everything a restore can lose and the replay must give back: the games, check-in, comment and card
// fields of every player (names are not entries).
std::string etat_complet(const Tournoi& t) {
  // One text per tournament, compared before and after a restore. A null comment and an empty one
  // give the same text here, so a difference between the two doesn't count as a loss.
  std::string r;
  for (const Joueur* j : t.liste_joueurs()) {
    r += std::to_string(j->ref) + (vrai(champ(j->fiche, "Pointe")) ? " P" : " -") + " [" +
         (est_nul(champ(j->fiche, "Commentaire")) ? std::string() : texte(champ(j->fiche, "Commentaire"))) +
         "] " + texte(champ(j->fiche, "Elo")) + " " + texte(champ(j->fiche, "InscriptionRegle")) + " <" +
         numerotation::texte_fixe(t.path(), *j) + ">";
    // Starts at 1 because the index is the round number. Colour, opponent and result are written
    // for each round, 0 standing for no opponent, so absences and byes show up as well as games.
    for (std::size_t k = 1; k < j->parties.size(); ++k) {
      const Partie& p = j->parties[k];
      r += " " + p.cl + "/" + std::to_string(p.adv.value_or(0)) + "/" + std::to_string(p.res);
    }
    r += "\n";
  }
  // Board numbers are written next to the two Refs, so a round given back with the right games on
  // other boards is seen as a difference. Rows without a Black player are left out here; the
  // players' own rounds above already tell them.
  for (int ronde = 1; ronde <= t.nbr_rondes(); ++ronde)
    for (const Appariement& a : t.appariements(ronde))
      if (a.noir)
        r += "ronde " + std::to_string(ronde) + " table " + std::to_string(a.board) + " : " +
             std::to_string(a.blanc->ref) + "-" + std::to_string(a.noir->ref) + "\n";
  return r;
}

// Entries made after a backup, the backup put back, then the journal replayed: the tournament holds what it
// held before the restore, except what no entry carries.
TEST_F(Rejeu, RestaurationPuisRejeuNePerdRien) {
  using Saisies = std::function<void(TournoiEssai&)>;
  const auto rien = [](TournoiEssai&) {};
  // The name is changed on the tournament itself and leaves no line, while the two entries after
  // it bear the new name. Once the backup is back the player is Alpha again: the tournament's own
  // journal gives both entries back, a foreign one makes two conflicts.
  const auto renommer = [](TournoiEssai& x) {
    x.t->modifier_joueur(x.ref(0), {{"Nom", std::string("Alphonse")}});
    saisies::saisir_resultat(*x.t, 1, x.ref(0), GAIN_BLANC);
    saisies::pointer(*x.t, x.ref(0), true);
  };
  // A case runs `avant`, takes the backup, runs `apres`, restores, then replays. `conflits` is
  // expected both from etats before the replay and from rejouer itself. `rondes` is 3 unless the
  // case acts in round 4 or needs that round to exist.
  const struct {
    const char* nom;
    Saisies avant;  // before the backup
    Saisies apres;  // after it
    Provenance provenance;
    std::size_t conflits;
    bool tout_rendu;  // false: the tournament stays as the backup had it
    int rondes = 3;
  } cas[] = {
      {"chaine de resultats", rien,
       [](TournoiEssai& x) {
         for (const int code : {GAIN_BLANC, NULLE, GAIN_NOIR})
           saisies::saisir_resultat(*x.t, 1, x.ref(0), code);
       },
       Provenance::propre, 0, true},
      {"permutation puis 0-0", rien,
       [](TournoiEssai& x) {
         // The swap gives Delta White, so the result has to be entered under his Ref. The replay
         // must therefore swap before it judges the result, or the line would not find its game.
         saisies::permuter(*x.t, 1, x.ref(2));
         saisies::saisir_resultat(*x.t, 1, x.ref(3), 7);
       },
       Provenance::propre, 0, true},
      {"pointage et commentaire", rien,
       [](TournoiEssai& x) {
         saisies::pointer(*x.t, x.ref(1), true);
         saisies::changer_commentaire(*x.t, x.ref(1), "arrivé en retard");
       },
       Provenance::propre, 0, true},
      {"joker et absent", rien,
       [](TournoiEssai& x) {
         saisies::changer_absence(*x.t, x.ref(0), 2, "joker_demi");
         saisies::changer_absence(*x.t, x.ref(1), 3, "absent");
       },
       Provenance::propre, 0, true},
      {"abandon", rien, [](TournoiEssai& x) { saisies::changer_absence(*x.t, x.ref(3), 2, "abandon"); },
       Provenance::propre, 0, true},
      {"absence du telephone puis abandon de la meme ronde", rien,
       [](TournoiEssai& x) {
         saisies::changer_absence(*x.t, x.ref(3), 2, "absent", {"qoviweb Arbitre"});
         saisies::changer_absence(*x.t, x.ref(3), 2, "abandon");
       },
       Provenance::propre, 0, true},
      {"absence, abandon puis retour a la ronde suivante", rien,
       [](TournoiEssai& x) {
         saisies::changer_absence(*x.t, x.ref(3), 2, "absent");
         saisies::changer_absence(*x.t, x.ref(3), 2, "abandon");
         saisies::changer_absence(*x.t, x.ref(3), 3, "retour");
       },
       Provenance::propre, 0, true},
      {"retour", [](TournoiEssai& x) { saisies::changer_absence(*x.t, x.ref(3), 2, "abandon"); },
       [](TournoiEssai& x) { saisies::changer_absence(*x.t, x.ref(3), 2, "retour"); }, Provenance::propre, 0,
       true},
      {"absence, abandon puis retour deux rondes plus loin", rien,
       [](TournoiEssai& x) {
         // Three entries on overlapping rounds: the withdrawal at round 2 replaces the absence of
         // the same round, and the return at round 4 ends it. What matters is the state of rounds
         // 2 to 4 taken together, which is why etat_complet writes each round of a player.
         saisies::changer_absence(*x.t, x.ref(3), 2, "absent");
         saisies::changer_absence(*x.t, x.ref(3), 2, "abandon");
         saisies::changer_absence(*x.t, x.ref(3), 4, "retour");
       },
       Provenance::propre, 0, true, 4},
      {"retour a la derniere ronde",
       [](TournoiEssai& x) { saisies::changer_absence(*x.t, x.ref(3), 2, "abandon"); },
       [](TournoiEssai& x) { saisies::changer_absence(*x.t, x.ref(3), 3, "retour"); }, Provenance::propre, 0,
       true},
      {"retour sur un joker choisi",
       [](TournoiEssai& x) {
         // The half-point bye of round 3 is chosen before the withdrawal at round 2. The
         // withdrawal and then the return both touch round 3, and the replay must leave there what
         // the live return left.
         saisies::changer_absence(*x.t, x.ref(3), 3, "joker_demi");
         saisies::changer_absence(*x.t, x.ref(3), 2, "abandon");
       },
       [](TournoiEssai& x) { saisies::changer_absence(*x.t, x.ref(3), 3, "retour"); }, Provenance::propre, 0,
       true, 4},
      {"meme table ecrite deux fois", rien,
       [](TournoiEssai& x) {
         saisies::saisir_resultat(*x.t, 1, x.ref(2), NULLE, 2);
         // Copies the last line under another source, as a phone does when it sends an entry
         // again. sans_doublons has to drop the copy, which the loop over neighbouring lines
         // checks further down.
         auto derniere = lire_journal(chemin_journal(*x.t)).back();
         saisies::_journaliser(*x.t,
                               {.action = derniere.action,
                                .texte = derniere.texte,
                                .ronde = 1,
                                .table = 2,
                                .blanc = x.ref(2),
                                .noir = x.ref(3),
                                .avant = texte(derniere.avant),
                                .apres = texte(derniere.apres)},
                               "qoviweb");
       },
       Provenance::propre, 0, true},
      {"joueur renomme, journal propre", rien, renommer, Provenance::propre, 0, true},
      {"joueur renomme, journal etranger", rien, renommer, Provenance::etrangere, 2, false},
      {"ronde appariee apres la sauvegarde", rien,
       [](TournoiEssai& x) {
         // The round is paired without a line in the journal. After the restore nothing can pair
         // it again, so the result has no game to go to: one conflict, and the tournament stays as
         // the backup had it.
         x.t->apparier(2, x.ref(0), x.ref(2));
         saisies::saisir_resultat(*x.t, 2, x.ref(0), GAIN_BLANC);
       },
       Provenance::propre, 1, false},
      {"ronde appariee et journalisee apres la sauvegarde", rien,
       [](TournoiEssai& x) {
         x.t->apparier(2, x.ref(0), x.ref(2));
         x.t->apparier(2, x.ref(1), EXEMPT_REF);
         // Journals the pairing of the round, bye included. This line is what lets the result and
         // the swap after it be applied to a backup that has no round 2.
         saisies::noter_appariement(*x.t, 2);
         saisies::saisir_resultat(*x.t, 2, x.ref(0), GAIN_BLANC);
         saisies::permuter(*x.t, 2, x.ref(0));
       },
       Provenance::propre, 0, true},
      {"appariement complementaire",
       [](TournoiEssai& x) {
         x.t->apparier(2, x.ref(0), x.ref(2));
         saisies::noter_appariement(*x.t, 2);
         saisies::saisir_resultat(*x.t, 2, x.ref(0), NULLE);
       },
       [](TournoiEssai& x) {
         // The second pairing adds a board to a round that already has one with a result.
         // Replaying its line must add Delta and Bravo without touching the draw between Alpha and
         // Charlie, which the backup already holds.
         x.t->apparier(2, x.ref(3), x.ref(1));
         saisies::noter_appariement(*x.t, 2);
         saisies::saisir_resultat(*x.t, 2, x.ref(3), GAIN_NOIR);
       },
       Provenance::propre, 0, true},
      {"ronde appariee, desappariee et pas reappariee", rien,
       [](TournoiEssai& x) {
         // Round 2 is empty both in the backup and at the end, so the result entered between the
         // two must not be a conflict for want of a game: unpairing the round later settles it.
         saisies::apparier_table(*x.t, 2, x.ref(0), x.ref(2));
         saisies::saisir_resultat(*x.t, 2, x.ref(0), GAIN_BLANC);
         saisies::desapparier_ronde(*x.t, 2);
       },
       Provenance::propre, 0, true},
      {"ronde desappariee puis appariee autrement",
       [](TournoiEssai& x) { saisies::saisir_resultat(*x.t, 1, x.ref(0), NULLE); },
       [](TournoiEssai& x) {
         saisies::desapparier_ronde(*x.t, 1);
         saisies::apparier_table(*x.t, 1, x.ref(0), x.ref(2));
         saisies::apparier_table(*x.t, 1, x.ref(3), x.ref(1));
         saisies::saisir_resultat(*x.t, 1, x.ref(0), GAIN_NOIR);
       },
       Provenance::propre, 0, true},
      {"ronde desappariee puis reappariee sur les memes tables",
       [](TournoiEssai& x) {
         saisies::saisir_resultat(*x.t, 1, x.ref(0), NULLE);
         saisies::saisir_resultat(*x.t, 1, x.ref(2), GAIN_BLANC);
       },
       [](TournoiEssai& x) {
         saisies::desapparier_ronde(*x.t, 1);
         // The same two boards as before, yet the round is a new one: the backup's 1/2 and 1-0
         // must not survive. Only the first board gets a result afterwards, so a leftover on the
         // second would show.
         x.t->apparier_ronde(1, {{x.ref(0), x.ref(1)}, {x.ref(2), x.ref(3)}}, {}, true);
         saisies::noter_appariement(*x.t, 1);
         saisies::saisir_resultat(*x.t, 1, x.ref(0), GAIN_NOIR);
       },
       Provenance::propre, 0, true},
      {"une table desappariee puis reappariee a la main",
       [](TournoiEssai& x) { saisies::saisir_resultat(*x.t, 1, x.ref(2), GAIN_BLANC); },
       [](TournoiEssai& x) {
         // One player is enough to name the board to unpair. Pairing the same two again gives an
         // empty board, and the replay has to clear the 1-0 the backup still holds although the
         // pairing looks unchanged.
         saisies::desapparier_tables(*x.t, 1, {x.ref(3)});
         saisies::apparier_table(*x.t, 1, x.ref(2), x.ref(3));
       },
       Provenance::propre, 0, true},
      {"ordre des tables donne au moment de l'appariement", rien,
       [](TournoiEssai& x) {
         // The boards are given in an order that doesn't follow the ratings: Delta and Bravo
         // first, Alpha and Charlie second. The replay has to keep that order and not number the
         // boards afresh.
         x.t->apparier_ronde(2, {{x.ref(3), x.ref(1)}, {x.ref(0), x.ref(2)}}, {}, true);
         saisies::noter_appariement(*x.t, 2);
       },
       Provenance::propre, 0, true},
      {"une table desappariee puis appariee a la main", rien,
       [](TournoiEssai& x) {
         saisies::saisir_resultat(*x.t, 1, x.ref(2), GAIN_BLANC);
         saisies::desapparier_tables(*x.t, 1, {x.ref(3)});
         saisies::apparier_table(*x.t, 1, x.ref(3), EXEMPT_REF);
       },
       Provenance::propre, 0, true},
      {"toutes rondes reappariees",
       [](TournoiEssai& x) { saisies::saisir_resultat(*x.t, 1, x.ref(0), NULLE); },
       [](TournoiEssai& x) {
         // The same boards again in round 1: its result is gone all the same.
         saisies::remplacer_appariements(*x.t, {{1, {{x.ref(0), x.ref(1)}, {x.ref(2), x.ref(3)}}},
                                                {2, {{x.ref(0), x.ref(2)}, {x.ref(1), x.ref(3)}}}});
         saisies::saisir_resultat(*x.t, 2, x.ref(1), GAIN_BLANC);
       },
       Provenance::propre, 0, true},
      {"tout desapparie",
       [](TournoiEssai& x) {
         saisies::apparier_table(*x.t, 2, x.ref(0), x.ref(3));
         saisies::saisir_resultat(*x.t, 1, x.ref(0), NULLE);
       },
       [](TournoiEssai& x) { saisies::tout_desapparier(*x.t); }, Provenance::propre, 0, true},
      {"resultats effaces", [](TournoiEssai& x) { saisies::saisir_resultat(*x.t, 1, x.ref(0), NULLE); },
       [](TournoiEssai& x) {
         // Clearing a result is an entry like any other, with 0 as its end value. The first board
         // goes from the backup's 1/2 to empty, while the second goes 0 -> 1 -> 0 and ends where
         // the backup already is.
         saisies::saisir_resultat(*x.t, 1, x.ref(2), GAIN_NOIR);
         for (const int blanc : {x.ref(0), x.ref(2)}) saisies::saisir_resultat(*x.t, 1, blanc, 0);
       },
       Provenance::propre, 0, true},
      {"table fixe et son libelle", rien,
       [](TournoiEssai& x) {
         // The second change differs from the first by one letter, so the number alone isn't
         // enough: the text of the fixed board has to come back as it was typed.
         saisies::modifier_fiche(*x.t, x.ref(1), x.joueur(1).fiche, {{"Fixe", std::string("150")}});
         saisies::modifier_fiche(*x.t, x.ref(1), x.joueur(1).fiche, {{"Fixe", std::string("A150")}});
       },
       Provenance::propre, 0, true},
      {"joueur inscrit en retard, ronde suivante appariee avec lui", rien,
       [](TournoiEssai& x) {
         // The lines that follow name the new player by this Ref. The replay must recreate the
         // card under the same Ref before it judges them; under another one the absence, the
         // pairing and the result would miss their player.
         const int e = saisies::inscrire(*x.t, echo());
         saisies::changer_absence(*x.t, e, 1, "absent");
         saisies::pointer(*x.t, e, true);
         saisies::apparier_table(*x.t, 2, e, x.ref(0));
         saisies::apparier_table(*x.t, 2, x.ref(1), x.ref(2));
         saisies::apparier_table(*x.t, 2, x.ref(3), EXEMPT_REF);
         saisies::saisir_resultat(*x.t, 2, e, GAIN_BLANC);
         saisies::saisir_resultat(*x.t, 2, x.ref(1), NULLE);
       },
       Provenance::propre, 0, true},
      {"joueur supprime", [](TournoiEssai& x) { saisies::inscrire(*x.t, echo()); },
       [](TournoiEssai& x) { saisies::supprimer(*x.t, x.t->liste_joueurs().back()->ref); },
       Provenance::propre, 0, true},
      {"joueur inscrit, pointe puis supprime", rien,
       [](TournoiEssai& x) {
         const int e = saisies::inscrire(*x.t, echo());
         saisies::pointer(*x.t, e, true);
         saisies::supprimer(*x.t, e);
       },
       Provenance::propre, 0, true},
      {"ajout annule", rien,
       [](TournoiEssai& x) {
         saisies::inscrire(*x.t, echo());
         saisies::annuler(*x.t);
       },
       Provenance::propre, 0, true},
      {"suppression annulee, son absence rendue",
       [](TournoiEssai& x) { saisies::changer_absence(*x.t, saisies::inscrire(*x.t, echo()), 2, "absent"); },
       [](TournoiEssai& x) {
         // The deletion takes the absence of round 2 with it and the undo brings it back. The
         // backup holds both card and absence, so replaying the deletion must be followed by a
         // full return of the card, its rounds included.
         saisies::supprimer(*x.t, x.t->liste_joueurs().back()->ref);
         saisies::annuler(*x.t);
       },
       Provenance::propre, 0, true},
      {"Ref reprise par un autre joueur", rien,
       [](TournoiEssai& x) {
         const int e = saisies::inscrire(*x.t, echo());
         saisies::supprimer(*x.t, e);
         Fiche foxtrot = carte("Foxtrot", 1400);
         // Foxtrot takes the Ref that Echo left, and the check-in after it belongs to him. The
         // replay has to tell two players under one number apart by their place in the journal.
         ASSERT_EQ(saisies::inscrire(*x.t, foxtrot), e);
         saisies::pointer(*x.t, e, true);
       },
       Provenance::propre, 0, true},
      {"fiche corrigee", rien,
       [](TournoiEssai& x) {
         saisies::modifier_fiche(*x.t, x.ref(1), x.joueur(1).fiche,
                                 {{"Elo", std::int64_t{2222}},
                                  {"InscriptionRegle", 12.5},
                                  {"Pointe", std::int64_t{1}},
                                  {"Commentaire", std::string("payé")}});
       },
       Provenance::propre, 0, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TournoiEssai x(
        c.rondes, {carte("Alpha", 2000), carte("Bravo", 1900), carte("Charlie", 1800), carte("Delta", 1700)});
    x.t->apparier(1, x.ref(0), x.ref(1));
    x.t->apparier(1, x.ref(2), x.ref(3));
    c.avant(x);
    // Copies the tournament as it stands before the entries. The journal is a file of its own and
    // isn't put back later, so it keeps the lines of the entries that the restore loses.
    const std::filesystem::path copie = sauvegarder_fichier(x.chemin(), x.dossier / "copies", "essai");
    const std::string sauvegarde = etat_complet(*x.t);
    c.apres(x);
    const std::string saisi = etat_complet(*x.t);
    // The tournament is closed before its file is replaced and opened anew afterwards; an object
    // kept over the copy would still hold the players and games of the lost state in memory.
    x.t->close();
    copier_base(copie, x.chemin());
    x.t = std::make_unique<Tournoi>(x.chemin());
    // Makes sure the restore really took the tournament back. Without this check a copy that did
    // nothing would make the replay look perfect.
    ASSERT_EQ(etat_complet(*x.t), sauvegarde);
    const auto lignes = sans_doublons(lire_journal(chemin_journal(*x.t)));
    // The dialog shows each line as the replay will find it: a result of a round that only a line to apply
    // pairs is no conflict.
    const auto avant = etats(*x.t, lignes, c.provenance);
    EXPECT_EQ(std::count_if(avant.begin(), avant.end(), [](const Etat& s) { return s.etat == CONFLIT; }),
              static_cast<std::ptrdiff_t>(c.conflits));
    // Looks for two neighbouring lines with the same action, text and end value, the trace a
    // repeated entry would leave after sans_doublons.
    for (std::size_t i = 1; i < lignes.size(); ++i)
      EXPECT_FALSE(lignes[i].action == lignes[i - 1].action && lignes[i].texte == lignes[i - 1].texte &&
                   lignes[i].apres == lignes[i - 1].apres)
          << lignes[i].texte;
    std::vector<std::string> erreurs;
    const Bilan b = rejouer(
        *x.t, lignes, [&](const std::string& e) { erreurs.push_back(e); }, c.provenance);
    // The message is built only when the expectation fails, that is when the list has an element,
    // so front() is never called on an empty list.
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(b.conflits.size(), c.conflits);
    for (const auto& [ligne, raison] : b.conflits) EXPECT_FALSE(raison.empty()) << ligne.texte;
    EXPECT_EQ(etat_complet(*x.t), c.tout_rendu ? saisi : sauvegarde);
    // Read again after the run, with the replay's own lines, nothing is left to apply.
    for (const Etat& s : etats(*x.t, sans_doublons(lire_journal(chemin_journal(*x.t))), c.provenance))
      EXPECT_NE(s.etat, APPLIQUER) << s.raison;
    // Replayed again, the journal changes nothing more.
    rejouer(
        *x.t, lignes, [](const std::string&) {}, c.provenance);
    // A second replay of the same lines must leave the tournament alone. A replay that applied an
    // old line of a chain again, such as 0 -> 3 on a board now at 1, would be caught here.
    EXPECT_EQ(etat_complet(*x.t), c.tout_rendu ? saisi : sauvegarde);
  }
}

// What a restore of a cup can lose besides the players' cards: its number of rounds, its own settings and
// every game.
std::string etat_coupe(const Tournoi& t) {
  // The cup's settings are read through valeur_journal, in the form the journal gives them, one
  // line per journaled key. A key that is not journaled isn't compared, since no replay could
  // bring it back.
  std::string r = "NbrRondes " + t.info_de("NbrRondes").value_or("") + "\n";
  for (const auto& c : coupe::CLES_JOURNALISEES)
    r += std::string(c.cle) + " " + coupe::valeur_journal(t, c.cle) + "\n";
  for (const Joueur* j : t.liste_joueurs()) {
    r += std::to_string(j->ref);
    for (std::size_t k = 1; k < j->parties.size(); ++k)
      r += " " + j->parties[k].cl + "/" + std::to_string(j->parties[k].adv.value_or(0)) + "/" +
           std::to_string(j->parties[k].res);
    r += "\n";
  }
  return r;
}

// Five players: draw numbers 1-3 get a bye in round 1, 4 meets 5; a round-1 pairing sets 3 rounds of 7.
TEST(RejeuCoupe, RestaurationPuisRejeuNePerdRien) {
  using Saisies = std::function<void(test::CoupeEssai&)>;
  const auto rien = [](test::CoupeEssai&) {};
  // Four is the number of rows the round makes with five players: three byes and one match. The
  // ASSERT inside the lambda returns from the lambda alone; the test then goes on to its own
  // checks.
  const auto ronde_1 = [](test::CoupeEssai& c) { ASSERT_EQ(coupe::apparier_ronde(c.t(), 1), 4); };
  const struct {
    const char* nom;
    Saisies avant;  // before the backup
    Saisies apres;  // after it
  } cas[] = {
      {"ronde 1 : nombre de rondes, jokers et tables", rien, ronde_1},
      {"reglages et tirage", rien,
       [](test::CoupeEssai& c) {
         // Covers settings that no player's card holds: the options, the tie-break rule and the
         // draw, here reversed from 1-5 to 5-1. In CupEssai terms ref() counts players from 1,
         // unlike the other fixture, which counts from 0.
         coupe::ecrire_reglages(c.t(), std::string(coupe::ALTERNER), true);
         coupe::ecrire_regle_departage(c.t(), coupe::Objet::parse(R"({"etapes":[],"final":"arbitre"})"));
         coupe::ecrire_numeros(c.t(),
                               {{c.ref(1), 5}, {c.ref(2), 4}, {c.ref(3), 3}, {c.ref(4), 2}, {c.ref(5), 1}});
       }},
      {"departage d'un match", ronde_1,
       [](test::CoupeEssai& c) {
         // The decision between two players follows a drawn match, so the lines depend on each
         // other: the result goes back to the board first, then the decision on that match.
         saisies::saisir_resultat(c.t(), 1, c.ref(4), NULLE);
         coupe::ecrire_departage(c.t(), 1, c.ref(4), c.ref(5), coupe::Objet{{"motif", "tirage au sort"}});
       }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    test::CoupeEssai c(5);
    k.avant(c);
    const std::filesystem::path chemin = c.t().path();
    const std::filesystem::path copie = sauvegarder_fichier(chemin, c.dossier / "copies", "essai");
    const std::string sauvegarde = etat_coupe(c.t());
    k.apres(c);
    const std::string saisi = etat_coupe(c.t());
    // A case whose entries changed nothing that etat_coupe writes would pass without testing the
    // replay, so it is stopped here.
    ASSERT_NE(saisi, sauvegarde);
    c.tournoi->close();
    copier_base(copie, chemin);
    // The cup's settings are in the side file, which copier_base doesn't bring back. Without this
    // second copy they would keep their new values, and the check on the restored state just below
    // would fail.
    complement::copier(copie, chemin, complement::AnnexesAbsentes::gardees);
    c.tournoi = std::make_unique<Tournoi>(chemin);
    ASSERT_EQ(etat_coupe(c.t()), sauvegarde);
    const auto lignes = sans_doublons(lire_journal(chemin_journal(c.t())));
    const auto avant = etats(c.t(), lignes, Provenance::propre);
    EXPECT_EQ(std::count_if(avant.begin(), avant.end(), [](const Etat& s) { return s.etat == CONFLIT; }), 0);
    std::vector<std::string> erreurs;
    const Bilan b = rejouer(
        c.t(), lignes, [&](const std::string& e) { erreurs.push_back(e); }, Provenance::propre);
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_TRUE(b.conflits.empty()) << b.conflits.front().first.texte << " : " << b.conflits.front().second;
    EXPECT_EQ(etat_coupe(c.t()), saisi);
    for (const Etat& s : etats(c.t(), sans_doublons(lire_journal(chemin_journal(c.t()))), Provenance::propre))
      EXPECT_NE(s.etat, APPLIQUER) << s.raison;
  }
}

// A corrected name or rating goes back field by field; a field another program changed since is a conflict.
TEST_F(Rejeu, FicheRejoueeChampParChamp) {
  // Keeps the card as it was when the arbiter opened it, which modifier_fiche takes along with the
  // new values. An empty return means that no field was refused.
  const Fiche chargee = e.joueur(0).fiche;
  ASSERT_TRUE(saisies::modifier_fiche(*e.t, e.ref(0), chargee,
                                      {{"Nom", std::string("Alphonse")}, {"Elo", std::int64_t{2222}}})
                  .empty());
  const auto lignes = journal();
  // One line per changed field, not one per save. This lets the name go back while the rating
  // stays in conflict.
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(noms_etats(lignes), (std::vector<std::string>{std::string(FAIT), std::string(FAIT)}));

  // As after restoring a copy taken before the correction, then another program rates him 2100.
  e.t->modifier_joueur(e.ref(0), {{"Nom", std::string("Alpha")}, {"Elo", std::int64_t{2100}}});
  EXPECT_EQ(etats(*e.t, lignes, Provenance::propre),
            (std::vector<Etat>{{std::string(CONFLIT), "le tournoi a 2100, la saisie partait de 2000"},
                               {std::string(APPLIQUER), ""}}));
  const Bilan b = rejouer(
      *e.t, lignes, [](const std::string&) {}, Provenance::propre);
  // The rating line says 2000 -> 2222 and the file holds 2100, so that field is left alone; the
  // name is still the one the line started from and is applied.
  EXPECT_EQ(b.appliquees, 1);
  EXPECT_EQ(b.conflits.size(), 1u);
  const Tournoi relu(e.chemin(), true);
  EXPECT_EQ(texte(champ(relu.joueur(e.ref(0))->fiche, "Nom")), "Alphonse");
  EXPECT_EQ(texte(champ(relu.joueur(e.ref(0))->fiche, "Elo")), "2100");
}

// A card created on a copy taken before it comes back with every column as stored, its fixed board's text
// and its Ref, and its line reads as a sentence followed by the card.
TEST_F(Rejeu, FicheCreeeRendueColonneParColonne) {
  const std::filesystem::path copie = sauvegarder_fichier(e.chemin(), e.dossier / "copies", "essai");
  Fiche f = echo();
  f["Fixe"] = std::string("A150");
  const int ref = saisies::inscrire(*e.t, f);
  // A copy of the player, not a pointer: the Tournoi object that owns him is closed and replaced
  // below, and the copy is what the restored card is compared with.
  const Joueur cree = *e.t->joueur(ref);
  const auto lignes = journal();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].action, "inscription");
  EXPECT_EQ(lignes[0].texte, "Echo P : fiche créée (Ref " + std::to_string(ref) + ")");
  const std::string carte = texte(lignes[0].apres);
  for (const char* morceau : {"\"Nom\":\"Echo\"", "\"Elo\":1500", "\"Fixe\":\"A150\"",
                              "\"NeLe\":\"2001-05-04", "\"Club\":\"Club « L'Échiquier » ; 2e\\tétage\""})
    EXPECT_NE(carte.find(morceau), std::string::npos) << morceau << " dans " << carte;

  e.t->close();
  copier_base(copie, e.chemin());
  e.t = std::make_unique<Tournoi>(e.chemin());
  // Confirms that the backup really dates from before the card; otherwise the creation line would
  // already be done and nothing would be replayed.
  ASSERT_FALSE(e.t->joueur(ref));
  EXPECT_EQ(etats(*e.t, lignes).front(), (Etat{std::string(APPLIQUER), ""}));
  EXPECT_EQ(rejouer(*e.t, lignes, [](const std::string&) {}).appliquees, 1);
  const Tournoi relu(e.chemin(), true);
  ASSERT_TRUE(relu.joueur(ref));
  const Fiche& rendue = relu.joueur(ref)->fiche;
  // The sizes and then each column are compared. Checking the columns alone would let a card with
  // extra ones pass.
  EXPECT_EQ(rendue.size(), cree.fiche.size());
  for (const auto& [colonne, v] : cree.fiche) EXPECT_EQ(champ(rendue, colonne), v) << colonne;
  EXPECT_EQ(numerotation::texte_fixe(relu.path(), *relu.joueur(ref)), "A150");
  EXPECT_FALSE(e.t->peut_annuler());  // a replay is not an addition the arbiter undoes
}

// The judgement of a card created or deleted, on the four players of round 1 (paired) and, for some cases,
// a card Echo entered before under the next Ref.
TEST_F(Rejeu, FichesCreeesEtSupprimeesJugees) {
  // The Ref the next registered player would take. The cases put a card under it or leave it free,
  // and the Refs of the four paired players stay out of the way.
  const int ref = e.ref(3) + 1;
  // The card as the file stores it, as the writers journal it.
  const auto ligne = [&](std::string_view action, int r, const Fiche& f) {
    // The card is stored under a spare Ref, read back and deleted, so that the line holds the
    // values in the form the file gives them. The player is copied before the deletion, which ends
    // the life of the one the tournament holds; his Ref is then set to the one the line must name.
    e.t->recreer_joueur(ref + 10, f);
    Joueur j = *e.t->joueur(ref + 10);
    e.t->supprimer_joueur(ref + 10, false);
    j.ref = r;
    // A creation carries its card in `apres` and a deletion in `avant`, since the one ends on the
    // card and the other starts from it. The text opens with the player's full name, as the lines
    // written by the entry module do.
    LigneJournal l;
    l.action = std::string(action);
    l.blanc = r;
    l.texte = j.nom_complet() + " : fiche";
    (action == saisies::ACTION_INSCRIPTION ? l.apres : l.avant) = saisies::carte_journal(*e.t, j);
    return l;
  };
  const auto creation = [&](int r = 0, Fiche f = echo()) {
    return ligne(saisies::ACTION_INSCRIPTION, r ? r : ref, f);
  };
  const auto suppression = [&](int r = 0, Fiche f = echo()) {
    return ligne(saisies::ACTION_SUPPRESSION, r ? r : ref, f);
  };
  const auto pointage = [&](int r) {
    return LigneJournal{.action = "pointage",
                        .blanc = r,
                        .avant = std::int64_t{0},
                        .apres = std::int64_t{1},
                        .texte = "Echo P : pointé"};
  };
  // A pairing line of round 2. Its end value lists the boards as "White-Black" pairs of Refs, for
  // example the new player's Ref, a dash and Delta's.
  const auto tables = [&](const std::string& texte) {
    return LigneJournal{
        .action = std::string(saisies::ACTION_APPARIEMENT), .ronde = 2, .apres = texte, .texte = "R2"};
  };
  const auto par = [](std::string_view etat, std::string raison = "") {
    return Etat{std::string(etat), raison};
  };
  const std::string r = std::to_string(ref);
  const std::string delta = std::to_string(e.ref(3));
  // Check-in is the one field that differs from echo(). Judged against a file that holds Echo not
  // checked in, this creation is still done, not a conflict, and the check-in line after it is
  // left to apply.
  Fiche pointe = echo();
  pointe["Pointe"] = std::int64_t{1};
  // Another name under an unchanged NrFFE: the code still identifies him, so a deletion written
  // under the old name applies to the renamed card.
  Fiche renomme = echo();  // the same federation code
  renomme["Nom"] = std::string("Écho");
  // Both the name and the NrFFE differ, so this is another player. A creation or a deletion that
  // finds him in place of Echo is a conflict, and the reason names the fields or the player found.
  Fiche autre = echo();
  autre["Nom"] = std::string("Zoulou");
  autre["NrFFE"] = std::string("Z1");
  // Cards made by hand share the same RefFFE and have no NrFFE set here. An equal RefFFE must
  // therefore not make Libre and Tardif one player when the second takes the Ref of the first.
  const auto fait_main = [](const char* nom) {
    Fiche f = carte(nom, 1400);
    f["RefFFE"] = std::int64_t{900000001};
    f["Commentaire"] = std::string();
    f["Pointe"] = std::int64_t{0};
    return f;
  };
  const Fiche libre = fait_main("Libre"), tardif = fait_main("Tardif");
  Fiche tardif_pointe = tardif;
  tardif_pointe["Pointe"] = std::int64_t{1};
  // Each line is judged after the earlier lines to apply: in "suppression d'un joueur qu'une ligne
  // apparie" the pairing line is to apply, so the deletion after it finds Echo paired in round 2
  // and is a conflict, though the file has no such game. A deletion later in the journal also
  // settles the lines before it: they are done, not missing their player.
  const struct {
    const char* nom;
    std::optional<Fiche> inscrite;  // the card under `ref` in the tournament
    std::vector<LigneJournal> lignes;
    std::vector<Etat> attendus;
  } cas[] = {
      {"absente", std::nullopt, {creation()}, {par(APPLIQUER)}},
      {"la meme", echo(), {creation()}, {par(FAIT)}},
      {"la meme, pointee depuis", echo(), {creation(0, pointe), pointage(ref)}, {par(FAIT), par(APPLIQUER)}},
      {"une autre sous la Ref",
       echo(),
       {creation(0, autre)},
       {par(CONFLIT, "la fiche de la Ref " + r +
                         " diffère : Nom « Echo » au lieu de « Zoulou », NrFFE « E12345 » au "
                         "lieu de « Z1 »")}},
      {"deja inscrit sous une autre Ref",
       echo(),
       {creation(ref + 1)},
       {par(CONFLIT, "Echo P est déjà inscrit sous la Ref " + r)}},
      {"creee puis supprimee",
       std::nullopt,
       {creation(), pointage(ref), suppression()},
       {par(FAIT, "remplacé par une saisie suivante"), par(FAIT, "joueur supprimé par une saisie suivante"),
        par(FAIT)}},
      {"creee puis appariee",
       std::nullopt,
       {creation(), pointage(ref), tables(r + "-" + delta)},
       {par(APPLIQUER), par(APPLIQUER), par(APPLIQUER)}},
      {"suppression faite", std::nullopt, {suppression()}, {par(FAIT)}},
      {"suppression a faire", echo(), {pointage(ref), suppression()}, {par(APPLIQUER), par(APPLIQUER)}},
      {"suppression d'un joueur apparie",
       std::nullopt,
       {suppression(e.ref(0), e.joueur(0).fiche)},
       {par(CONFLIT, "Alpha P est apparié dans la ronde 1")}},
      {"suppression d'un joueur qu'une ligne apparie",
       echo(),
       {tables(r + "-" + delta), suppression()},
       {par(APPLIQUER), par(CONFLIT, "Echo P est apparié dans la ronde 2")}},
      {"suppression d'un autre joueur sous la Ref",
       echo(),
       {suppression(0, autre)},
       {par(CONFLIT, "la Ref " + r + " est Echo P dans le tournoi")}},
      {"ligne d'un joueur supprime, sa Ref reprise par un autre",
       autre,
       {pointage(ref), suppression(), creation(0, autre)},
       {par(FAIT, "joueur supprimé par une saisie suivante"), par(FAIT, "remplacé par une saisie suivante"),
        par(FAIT)}},
      {"suppression d'un joueur renomme depuis", renomme, {suppression()}, {par(APPLIQUER)}},
      // Players made by hand share no licence: the reference a deletion freed goes to the next one.
      {"Ref et reference federale reprises par un inscrit fait main, pointe depuis",
       tardif_pointe,
       {suppression(0, libre), creation(0, tardif),
        [&] {
          auto l = pointage(ref);
          l.texte = "Tardif P : pointé";
          return l;
        }()},
       {par(FAIT, "remplacé par une saisie suivante"), par(FAIT), par(FAIT)}},
      {"supprimee puis recreee",
       echo(),
       {suppression(), creation(0, autre)},
       {par(APPLIQUER), par(APPLIQUER)}},
      {"fiche illisible",
       std::nullopt,
       {[&] {
         auto l = creation();
         l.apres = std::string("{pas une fiche");
         return l;
       }()},
       {par(IGNOREE, "ligne incomplète")}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // The cases share one tournament, so the card left under this Ref by the previous one is
    // removed before the next is set up. etats changes nothing, hence there is nothing else to
    // undo.
    if (e.t->joueur(ref)) e.t->supprimer_joueur(ref, false);
    if (c.inscrite) e.t->recreer_joueur(ref, *c.inscrite);
    EXPECT_EQ(etats(*e.t, c.lignes, Provenance::propre), c.attendus);
  }
}

// The desk deletes a player made by hand and registers the next one, who takes his Ref and his event
// reference; the phones comment on each: the file as it stands lacks nothing, and no line of the deleted
// player lands on his successor.
TEST_F(Rejeu, UneRefRepriseNeFaitManquerRienAuFichierTelQuIlEst) {
  const auto fait_main = [](const char* nom) {
    Fiche f = carte(nom, 1400);
    f["RefFFE"] = std::int64_t{900000001};
    return f;
  };
  Tournoi& t = *e.t;
  // The Ref of Libre, which Tardif takes after him. From here on the variable names whichever of
  // the two holds it, as do the lines in the journal.
  const int libre = saisies::inscrire(t, fait_main("Libre"));
  saisies::changer_commentaire(t, libre, "paye LIBRE", {"qoviweb", {}});
  saisies::supprimer(t, libre);
  ASSERT_EQ(saisies::inscrire(t, fait_main("Tardif")), libre);
  saisies::changer_commentaire(t, libre, "nouveau TARDIF", {"qoviweb", {}});
  t.relire();
  // The journal's lines under this Ref belong to two players. The comment on Libre must not be
  // reported as lost because the file shows the one on Tardif, and neither must Libre's card,
  // whose last line is its deletion.
  for (const Manque& m : manques(t, journal()))
    ADD_FAILURE() << m.genre << " " << m.qui << " : " << m.fichier;
  const Bilan bilan = rejouer(
      t, journal(), [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
  // Nothing is to apply since the file is already where the journal ends. A line of Libre judged
  // on Tardif's card would either count here or change the comment checked below.
  EXPECT_EQ(bilan.appliquees, 0);
  EXPECT_EQ(texte(champ(t.joueur(libre)->fiche, "Commentaire")), "nouveau TARDIF");
}

// A backup from before a deletion put back: the deleted player is in the file again, which the arbiter is
// told, and the replay deletes him again.
TEST_F(Rejeu, UneSuppressionPerdueEstDite) {
  Tournoi& t = *e.t;
  const int libre = saisies::inscrire(t, carte("Libre", 1400));
  const std::filesystem::path sauvegarde = e.chemin().parent_path() / "sauvegarde.dade";
  // Copies the tournament alone. The journal keeps the deletion written after it, and that is what
  // shows the loss once the copy is put back.
  std::filesystem::copy_file(e.chemin(), sauvegarde);
  saisies::supprimer(t, libre);
  EXPECT_TRUE(manques(t, journal()).empty());
  std::filesystem::copy_file(sauvegarde, e.chemin(), std::filesystem::copy_options::overwrite_existing);
  // The file was replaced under an open tournament; until it is read again the object would still
  // show the player as deleted.
  t.relire();
  const std::string inscrit = "inscrit (Ref " + std::to_string(libre) + ")";
  // The value acknowledged is the deletion, "supprimé", and the file holds a registered card. No
  // reason is given for not rendering it, which says that the replay can delete him again, as is
  // then checked.
  EXPECT_EQ(manques(t, journal()), (std::vector<Manque>{{"suppression", 0, "Libre P", "supprimé", inscrit}}));
  const Bilan bilan = rejouer(
      t, journal(), [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
  EXPECT_EQ(bilan.appliquees, 1);
  EXPECT_FALSE(t.joueur(libre));
  EXPECT_TRUE(manques(t, journal()).empty());
  // Registered again under his Ref and commented since: nothing lost.
  ASSERT_EQ(saisies::inscrire(t, carte("Libre", 1400)), libre);
  saisies::changer_commentaire(t, libre, "revenu", {"qoviweb", {}});
  for (const Manque& m : manques(t, journal()))
    ADD_FAILURE() << m.genre << " " << m.qui << " : " << m.fichier;
}

// A copy taken at some point of a key's history put back over the file: the file is judged against the
// value the key's lines end on, whatever came between, and the replay of the whole journal gives it back.
TEST_F(Rejeu, PerteJugeeSurLaValeurFinaleDeChaqueCle) {
  using Saisies = std::function<void(TournoiEssai&)>;
  // Returns an action that enters the codes one after the other on the first board. The inner
  // lambda captures the list by value, since it runs long after the argument of the outer one is
  // gone.
  const auto resultats = [](std::vector<int> codes) {
    return [codes](TournoiEssai& x) {
      for (int c : codes) saisies::saisir_resultat(*x.t, 1, x.ref(0), c);
    };
  };
  const auto pointages = [](std::vector<bool> valeurs) {
    return [valeurs](TournoiEssai& x) {
      for (bool v : valeurs) saisies::pointer(*x.t, x.ref(0), v);
    };
  };
  const auto absences = [](std::vector<std::string> statuts) {
    return [statuts](TournoiEssai& x) {
      for (const auto& s : statuts) saisies::changer_absence(*x.t, x.ref(0), 2, s);
    };
  };
  // The loss expected when the journal ends on 1-0 and the copy is from before the first result.
  // Round, players and both values are written as the arbiter reads them.
  const Manque partie{"résultat", 1, "Alpha P - Bravo P", "1-0", "(vide)"};
  struct Cas {
    std::string nom;
    Saisies avant_la_copie, apres;
    std::vector<Manque> attendus;
    Saisies ensuite{};  // after the copy is put back
  };
  // In "copie sur une valeur ancienne" the copy holds 3 and the lines go on 3 -> 2 -> 1 -> 2, so
  // the loss is "1/2" against "1-0". In "pointage revenu à la copie" the lines end on the value
  // the copy has, so nothing is missing. In "changée ailleurs depuis" the file holds 2 while the
  // last line started from 1: the loss is told along with the reason the replay can't give it
  // back.
  const std::vector<Cas> cas = {
      {"résultat remis", {}, resultats({GAIN_BLANC, GAIN_NOIR, GAIN_BLANC}), {partie}},
      {"résultat remis quatre fois",
       {},
       resultats({GAIN_BLANC, GAIN_NOIR, GAIN_BLANC, GAIN_NOIR}),
       {{"résultat", 1, "Alpha P - Bravo P", "0-1", "(vide)"}}},
      {"copie sur une valeur ancienne",
       resultats({GAIN_BLANC}),
       resultats({NULLE, GAIN_NOIR, NULLE}),
       {{"résultat", 1, "Alpha P - Bravo P", "1/2", "1-0"}}},
      {"pointage trois fois",
       {},
       pointages({true, false, true}),
       {{"pointage", 0, "Alpha P", "pointé", "non pointé"}}},
      {"pointage revenu à la copie", {}, pointages({true, false}), {}},
      {"absence renouvelée",
       {},
       absences({"absent", "present", "absent"}),
       {{"absence", 2, "Alpha P", "absent", "présent"}}},
      {"fiche",
       {},
       [](TournoiEssai& x) {
         ASSERT_TRUE(saisies::modifier_fiche(*x.t, x.ref(0), x.joueur(0).fiche, {{"Elo", std::int64_t{2222}}})
                         .empty());
       },
       {{"fiche", 0, "Alpha P", "Elo 2222", "Elo 2000"}}},
      {"inscription tardive",
       {},
       [](TournoiEssai& x) { saisies::inscrire(*x.t, echo()); },
       {{"inscription", 0, "Echo P", "inscrit (Ref 6)", "absent"}}},
      {"inscription tardive d'une joueuse",
       {},
       [](TournoiEssai& x) {
         Fiche f = echo();
         f["Sexe"] = std::string("F");
         saisies::inscrire(*x.t, f);
       },
       {{"inscription", 0, "Echo P", "inscrite (Ref 6)", "absent"}}},
      {"changée ailleurs depuis",
       {},
       resultats({GAIN_BLANC, GAIN_NOIR, GAIN_BLANC}),
       {{"résultat", 1, "Alpha P - Bravo P", "1-0", "1/2", "le tournoi a 1/2, la saisie partait de 0-1"}},
       [](TournoiEssai& x) { x.t->set_resultat(1, x.ref(0), NULLE); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QuatreJoueurs x;
    // Reads the journal at each call, because the replay further down adds lines of its own that
    // the last check must take into account.
    const auto lignes = [&x] { return lire_journal(chemin_journal(*x.t)); };
    if (c.avant_la_copie) c.avant_la_copie(x);
    const std::filesystem::path copie = x.dossier / "copie.dade";
    std::filesystem::copy_file(x.chemin(), copie);
    c.apres(x);
    // Puts the copy over the file, has the open tournament read it again, then makes the outside
    // change of the case if there is one. It runs twice, so both comparisons start from the same
    // file.
    const auto remettre = [&] {
      std::filesystem::copy_file(copie, x.chemin(), std::filesystem::copy_options::overwrite_existing);
      x.t->relire();
      if (c.ensuite) c.ensuite(x);
    };
    remettre();
    EXPECT_EQ(manques(*x.t, lignes()), c.attendus);
    rejouer(
        *x.t, lignes(), [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
    // After the replay the only losses left are those that were announced as not rendered. This
    // ties the prediction made by manques to what rejouer really does.
    std::vector<Manque> restent;
    for (const Manque& m : c.attendus)
      if (m.non_rendu) restent.push_back(m);
    EXPECT_EQ(manques(*x.t, lignes()), restent);
    // Saved over a second time: the replay's own lines change nothing of what is missing.
    remettre();
    // The journal now ends with the lines of the replay, and the file is back to the copy. The
    // losses must be the same as the first time, neither hidden nor doubled by those lines.
    EXPECT_EQ(manques(*x.t, lignes()), c.attendus);
  }
}

// The box's replay while phones write: each line is judged and written on the file as the write's lock
// finds it, and a line a later one on the same field replaced is done, never a conflict.
TEST_F(Rejeu, RejeuJugeLeFichierTelQuIlEstQuandIlEcrit) {
  const std::filesystem::path copie = e.dossier / "copie.dade";
  std::filesystem::copy_file(e.chemin(), copie);
  // Five comments on one player make a chain, from the empty one to b5, and the result adds a
  // sixth line. The copy taken just before holds none of them.
  for (const char* c : {"b1", "b2", "b3", "b4", "b5"}) saisies::changer_commentaire(*e.t, e.ref(0), c);
  saisies::saisir_resultat(*e.t, 1, e.ref(2), GAIN_BLANC);
  const auto lignes = journal();
  std::filesystem::copy_file(copie, e.chemin(), std::filesystem::copy_options::overwrite_existing);
  e.t->relire();
  // A phone's write after the tab read the copy.
  Tournoi(e.chemin()).modifier_joueur(e.ref(3), {{"Commentaire", std::string("téléphone")}});
  const Bilan b = rejouer(
      *e.t, lignes, [](const std::string& m) { ADD_FAILURE() << m; }, Provenance::propre);
  // The whole chain is applied, its intermediate values included: five comments and one result.
  // The phone's comment was written by another Tournoi after e.t had read the copy, so it survives
  // only if the replay reads the file again before it writes.
  EXPECT_EQ(b.appliquees, 6);
  EXPECT_TRUE(b.conflits.empty());
  const Tournoi relu(e.chemin(), true);
  EXPECT_EQ(texte(champ(relu.joueur(e.ref(0))->fiche, "Commentaire")), "b5");
  EXPECT_EQ(texte(champ(relu.joueur(e.ref(3))->fiche, "Commentaire")), "téléphone");
  EXPECT_EQ(saisies::code_resultat(relu, 1, e.ref(2)), GAIN_BLANC);

  // The file now holds a comment no line knows. b1 to b4 were each replaced by a later line and
  // stay done; only b5, the last of the chain, is compared with the file and is in conflict. The
  // result line isn't affected, which makes six states.
  e.t->modifier_joueur(e.ref(0), {{"Commentaire", std::string("autre")}});
  std::vector<std::string> attendus(4, std::string(FAIT));
  attendus.push_back(std::string(CONFLIT));
  attendus.push_back(std::string(FAIT));
  EXPECT_EQ(noms_etats(lignes), attendus);
}

}  // namespace
}  // namespace qovi::db::rejeu
