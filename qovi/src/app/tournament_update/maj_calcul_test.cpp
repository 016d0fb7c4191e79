// The update calculation over a real federation base and real tournament files: matching, compared
// columns, names, absents, the rate replacements, and the one write that is all or nothing.
#include "tournament_update/calcul.h"

#include <gtest/gtest.h>

#include "reference/ffe.h"
#include "services/reglages/essai_reglages.h"
#include "tournament_update/essai_maj.h"

namespace qovi::app::tournament_update {
namespace {

using db::Fiche;
using std::int64_t;

// Each test starts from a fresh base of five players and a tournament of seven. The tests reach
// the players by position: 0 DUPONT, 1 MARTIN, 2 LEVEQUE, 3 PETIT, 4 ROUX, 5 INCONNU, 6 ANONYME; a
// new row must go at the end, and the expected counts change with it.
class Calcul : public app::essai::Reglages {
 protected:
  void SetUp() override {
    Reglages::SetUp();
    // Columns left out of a row get values from the helper: LÉVÊQUE's row names no Sexe, Cat,
    // Federation or AffType, yet the first test expects M, Sen, FRA and A from it. ClubRef 7
    // points to the club given at the end.
    essai::creer_base_maj(dossier / "Data.sqlite",
                          {
                              // matched by RefFFE: rating and club moved
                              {{"Ref", int64_t{101}},
                               {"NrFFE", "A10101"},
                               {"Nom", "DUPONT"},
                               {"Prenom", "Jean"},
                               {"Elo", int64_t{1712}},
                               {"Fide", "F"},
                               {"FideCode", "20000101"},
                               {"ClubRef", int64_t{7}}},
                              // matched by NrFFE, known under another name
                              {{"Ref", int64_t{102}},
                               {"NrFFE", "B10202"},
                               {"Nom", "MARTINEZ"},
                               {"Prenom", "Ana"},
                               {"Elo", int64_t{1400}}},
                              // matched by FideCode; the tournament spells the name without accents
                              {{"Ref", int64_t{103}},
                               {"NrFFE", "C10303"},
                               {"Nom", "LÉVÊQUE"},
                               {"Prenom", "Zoé"},
                               {"Elo", int64_t{1650}},
                               {"Fide", "F"},
                               {"FideCode", "20000303"}},
                              // up to date
                              {{"Ref", int64_t{104}},
                               {"NrFFE", "D10404"},
                               {"Nom", "PETIT"},
                               {"Prenom", "Luc"},
                               {"Elo", int64_t{1500}},
                               {"Fide", "N"}},
                              // the base has no word on the rapid rating: the tournament's stays
                              {{"Ref", int64_t{105}},
                               {"NrFFE", "E10505"},
                               {"Nom", "ROUX"},
                               {"Prenom", "Max"},
                               {"Elo", int64_t{1500}},
                               {"Fide", "N"}},
                          },
                          {{7, "Echiquier Messin", "GES"}});
    base.emplace(dossier / "Data.sqlite");
    // The rows that must show no unexpected difference spell out M, Sen, FRA and A, the same
    // values as the base. LEVEQUE leaves them out on purpose of the comparison, so they come up as
    // changes. The last two rows cannot be matched: one has a number the base does not know, the
    // other has no code at all.
    chemin = essai::creer_tournoi_maj(
        dossier / "t" / "open.dade",
        {
            {{"RefFFE", int64_t{101}},
             {"NrFFE", "A10101"},
             {"Nom", "DUPONT"},
             {"Prenom", "Jean"},
             {"Elo", int64_t{1690}},
             {"Fide", "F"},
             {"FideCode", "20000101"},
             {"Club", "Ancien club"},
             {"Sexe", "M"},
             {"Cat", "Sen"},
             {"Federation", "FRA"},
             {"AffType", "A"}},
            {{"NrFFE", "B10202"},
             {"Nom", "MARTIN"},
             {"Prenom", "Paul"},
             {"Elo", int64_t{1400}},
             {"Sexe", "M"},
             {"Cat", "Sen"},
             {"Federation", "FRA"},
             {"Fide", "N"},
             {"AffType", "A"}},
            {{"FideCode", "20000303"}, {"Nom", "LEVEQUE"}, {"Prenom", "Zoe"}, {"Elo", int64_t{1650}}},
            {{"RefFFE", int64_t{104}},
             {"NrFFE", "D10404"},
             {"Nom", "PETIT"},
             {"Prenom", "Luc"},
             {"Sexe", "M"},
             {"Cat", "Sen"},
             {"Federation", "FRA"},
             {"Elo", int64_t{1500}},
             {"Fide", "N"},
             {"AffType", "A"}},
            {{"RefFFE", int64_t{105}},
             {"NrFFE", "E10505"},
             {"Nom", "ROUX"},
             {"Prenom", "Max"},
             {"Sexe", "M"},
             {"Cat", "Sen"},
             {"Federation", "FRA"},
             {"Elo", int64_t{1500}},
             {"Fide", "N"},
             {"AffType", "A"},
             {"Rapide", int64_t{1480}},
             {"RapideFide", "N"}},
            {{"NrFFE", "Z99999"}, {"Nom", "INCONNU"}, {"Prenom", "Jo"}},
            {{"Nom", "ANONYME"}, {"Prenom", "Al"}},
        });
    t.emplace(chemin);
  }
  void TearDown() override {
    // The tournament and the base are released before the parent fixture is torn down, in the
    // reverse order of SetUp.
    t.reset();
    base->close();
    base.reset();
    Reglages::TearDown();
  }

  // Looks a record up by the tournament's spelling of the name, not the base's. The pointer leads
  // into r, so r must outlive it and its list must not change meanwhile; a name without a record
  // gives null.
  const Changement* de(const Resultat& r, const std::string& nom) {
    for (const auto& c : r.changements)
      if (c.nom == nom) return &c;
    return nullptr;
  }
  // Joins the visible changes in the order they are held, as in "Elo=1712 Club=Echiquier Messin",
  // so the expected texts check the order of the columns as well as their values.
  static std::string champs(const Changement& c) {
    std::string s;
    for (const auto& [cle, v] : c.visibles) s += (s.empty() ? "" : " ") + cle + "=" + db::texte(v);
    return s;
  }

  std::optional<db::BaseFFE> base;
  std::filesystem::path chemin;
  std::optional<db::Tournoi> t;
};

TEST_F(Calcul, CorrespondancesColonnesEtNoms) {
  // The last argument asks for the club to be updated too. The seven players split into three
  // changed, two identical and two absent.
  const Resultat r = changements_ffe(*t, *base, true);
  EXPECT_TRUE(r.club);
  EXPECT_EQ(r.identiques, 2);  // PETIT, and ROUX whose only difference is a rating the base does not give
  EXPECT_EQ(r.absents,
            (std::vector<std::string>{"INCONNU Jo (Z99999)", "ANONYME Al (sans code FFE ni FIDE ID)"}));
  // The count is asserted first, so a player changed by mistake shows up even though the table
  // below looks at three names only.
  ASSERT_EQ(r.changements.size(), 3u);

  struct Cas {
    std::string nom;
    std::string visibles;
    bool nom_different;
    std::string nom_base;
  };
  // MARTIN is matched by his number alone, so another person's name comes in and nom_different is
  // set. LEVEQUE differs only by accents and capitals: the names are rewritten but the flag stays
  // false. Her Elo is missing from the text because 1650 stands on both sides.
  for (const Cas& c :
       {Cas{"DUPONT Jean", "Elo=1712 Club=Echiquier Messin Ligue=GES", false, "DUPONT Jean"},
        Cas{"MARTIN Paul", "Nom=MARTINEZ Prenom=Ana", true, "MARTINEZ Ana"},
        Cas{"LEVEQUE Zoe",
            "NrFFE=C10303 Nom=LÉVÊQUE Prenom=Zoé Sexe=M Cat=Sen Federation=FRA Fide=F AffType=A", false,
            "LÉVÊQUE Zoé"}}) {
    const Changement* ch = de(r, c.nom);
    ASSERT_NE(ch, nullptr) << c.nom;
    EXPECT_EQ(champs(*ch), c.visibles) << c.nom;
    EXPECT_EQ(ch->nom_different, c.nom_different) << c.nom;
    EXPECT_EQ(ch->nom_base, c.nom_base) << c.nom;
  }
  const Changement& dupont = *de(r, "DUPONT Jean");
  // The note is the signed difference between the new rating and the old one: 1712 - 1690 = 22.
  EXPECT_EQ(dupont.notes.at("Elo"), "+22");
  EXPECT_EQ(db::texte(dupont.anciennes.at("Club")), "Ancien club");
  EXPECT_EQ(dupont.fide_id, "20000101");
  // The base's own references are written for the next updates, without a report line.
  EXPECT_EQ(db::entier(db::champ(de(r, "MARTIN Paul")->valeurs, "RefFFE")), 102);
  EXPECT_EQ(db::entier(db::champ(dupont.valeurs, "ClubRef")), 7);
  // ClubRef is among the values to write but not among the visible ones.
  EXPECT_EQ(valeur_de(dupont.visibles, "ClubRef"), nullptr);
}

TEST_F(Calcul, ClubConserveSurDemande) {
  const Resultat r = changements_ffe(*t, *base, false);
  EXPECT_FALSE(r.club);
  EXPECT_EQ(champs(*de(r, "DUPONT Jean")), "Elo=1712");
  // Without the club update its reference must stay out of the values too, or the tournament would
  // keep the old club name beside the new reference. A missing field reads as an empty Valeur.
  EXPECT_EQ(db::champ(de(r, "DUPONT Jean")->valeurs, "ClubRef"), db::Valeur{});
}

TEST_F(Calcul, ValeursComparees) {
  struct Cas {
    db::Valeur a, b;
    bool meme;
  };
  // Values of different types are compared by content: blanks equal an empty value, the text "007"
  // equals the number 7, and a date at midnight equals its day-first text. Letter case counts, and
  // 0 is not the same as no value.
  for (const Cas& c : {Cas{db::Valeur{}, std::string("  "), true}, Cas{std::string("007"), int64_t{7}, true},
                       Cas{db::DateHeure{{2010, 5, 4}, 0, 0, 0}, std::string("04/05/2010"), true},
                       Cas{db::Date{2010, 5, 4}, db::Date{2010, 5, 5}, false},
                       Cas{std::string(" A "), std::string("A"), true},
                       Cas{std::string("a"), std::string("A"), false}, Cas{int64_t{0}, db::Valeur{}, false}})
    EXPECT_EQ(meme_valeur(c.a, c.b), c.meme) << db::texte(c.a) << " / " << db::texte(c.b);
}

TEST_F(Calcul, RemplacementParEloFideLent) {
  // Three rapid ratings are set up: DUPONT has an E rating, LEVEQUE already an F one, and PETIT an
  // N one along with a FIDE type that the base contradicts.
  t->modifier_joueur(t->liste_joueurs()[0]->ref, {{"Rapide", int64_t{1600}}, {"RapideFide", "E"}});
  t->modifier_joueur(t->liste_joueurs()[2]->ref, {{"Rapide", int64_t{1500}}, {"RapideFide", "F"}});
  t->modifier_joueur(t->liste_joueurs()[3]->ref,
                     {{"Fide", "F"}, {"Rapide", int64_t{1300}}, {"RapideFide", "N"}});
  Resultat r = changements_ffe(*t, *base, true);
  ASSERT_EQ(r.identiques, 1);  // PETIT's type now differs from the base's
  // The call changes r in place and adds one pair, column and number of replacements, to
  // fide_lent. It needs the result of changements_ffe, since it works from the ratings as they
  // will be after the update.
  rapide_par_fide_lent(*t, r, "Rapide");
  rapide_par_fide_lent(*t, r, "Blitz");
  // DUPONT (E, slow Elo as updated) and PETIT (N; his FIDE type comes from the tournament, the base says
  // "N" and is written: no), LEVEQUE already rated F at rapid; MARTIN and ROUX have no FIDE slow Elo.
  EXPECT_EQ(r.fide_lent, (std::vector<std::pair<std::string, int>>{{"Rapide", 1}, {"Blitz", 0}}));
  const Changement& dupont = *de(r, "DUPONT Jean");
  // The rapid rating takes 1712, the Elo about to be written, not the 1690 still in the
  // tournament.
  EXPECT_EQ(db::entier(db::champ(dupont.valeurs, "Rapide")), 1712);
  EXPECT_EQ(db::texte(db::champ(dupont.valeurs, "RapideFide")), "F");
  EXPECT_EQ(dupont.notes.at("Rapide"), "Elo FIDE lent");
  // The old value is the tournament's own rapid rating, set to 1600 above.
  EXPECT_EQ(db::entier(dupont.anciennes.at("Rapide")), 1600);

  // A player up to date who only gets the replacement gets a record in his place in the list; the players
  // the base does not give are replaced as well.
  t->modifier_joueur(t->liste_joueurs()[4]->ref, {{"Fide", "F"}});
  // This second base knows ROUX alone, with the Elo and FIDE type the tournament now gives him, so
  // he starts out identical.
  essai::creer_base_maj(dossier / "Data2.sqlite", {{{"Ref", int64_t{105}},
                                                    {"NrFFE", "E10505"},
                                                    {"Nom", "ROUX"},
                                                    {"Prenom", "Max"},
                                                    {"Elo", int64_t{1500}},
                                                    {"Fide", "F"}}});
  db::BaseFFE autre(dossier / "Data2.sqlite");
  Resultat seul = changements_ffe(*t, autre, true);
  ASSERT_EQ(seul.identiques, 1);
  rapide_par_fide_lent(*t, seul, "Rapide");
  // ROUX moves from the identical players to the changed ones, so the counter goes down from 1 to
  // 0.
  EXPECT_EQ(seul.identiques, 0);
  // DUPONT and PETIT are not in this base, but their own F type and Elo are enough for the
  // replacement. LEVEQUE keeps her F rapid rating and gets no record.
  ASSERT_EQ(seul.changements.size(), 3u);
  EXPECT_EQ(seul.changements[0].nom, "DUPONT Jean");
  EXPECT_EQ(seul.changements[1].nom, "PETIT Luc");
  // ROUX had 1480 with type N; his slow Elo of 1500 takes its place.
  EXPECT_EQ(champs(seul.changements[2]), "Rapide=1500 RapideFide=F");
  autre.close();
}

TEST_F(Calcul, EcritureToutOuRien) {
  Resultat r = changements_ffe(*t, *base, true);
  // The pointers lead into r.changements, which must not grow or be reordered while they are in
  // use.
  std::vector<const Changement*> tous;
  for (const auto& c : r.changements) tous.push_back(&c);
  // A value the column refuses, on the last record: the records before it are not written either.
  Changement faux = r.changements.back();
  // Only the copy is spoilt; the records of r stay good for the second attempt.
  faux.valeurs["Elo"] = std::string("deux mille");
  tous.push_back(&faux);
  EXPECT_THROW(appliquer(*t, tous), std::invalid_argument);
  // A second Tournoi opened on the same path shows what is in the file, while t shows what is in
  // memory. Both must still hold 1690 after the failure.
  db::Tournoi relu(chemin, true);
  EXPECT_EQ(db::entier(db::champ(relu.liste_joueurs()[0]->fiche, "Elo")), 1690);
  EXPECT_EQ(db::entier(db::champ(t->liste_joueurs()[0]->fiche, "Elo")), 1690);

  // With the faulty record gone, the same three records go through.
  tous.pop_back();
  appliquer(*t, tous);
  db::Tournoi apres(chemin, true);
  EXPECT_EQ(db::entier(db::champ(apres.liste_joueurs()[0]->fiche, "Elo")), 1712);
  EXPECT_EQ(db::texte(db::champ(apres.liste_joueurs()[1]->fiche, "Nom")), "MARTINEZ");
  EXPECT_EQ(db::texte(db::champ(t->liste_joueurs()[2]->fiche, "Prenom")), "Zoé");
  // A new calculation finds nothing left to change, so the values written compare equal to those
  // of the base.
  EXPECT_EQ(changements_ffe(*t, *base, true).changements.size(), 0u);
}

TEST_F(Calcul, ListeFide) {
  // Each entry holds the name, the title, then the standard, rapid and blitz ratings, with 0 for
  // none.
  ClassementsFide liste = {{"20000101", {"Dupont, Jean", "FM", 1750, 1700, 0}},
                           {"20000303", {"Leveque, Zoe", "WCM", 1650, 0, 1580}}};
  const Resultat r = changements_fide(*t, liste);
  // Only DUPONT and LEVEQUE have a FIDE ID; the other five players are counted as ignored, not as
  // absent.
  EXPECT_EQ(r.ignores, 5);
  EXPECT_TRUE(r.absents.empty());
  EXPECT_EQ(r.identiques, 0);
  ASSERT_EQ(r.changements.size(), 2u);
  // The title FM is stored as "f". The blitz rating of 0 brings no change, and Fide is not listed
  // because it is F already.
  EXPECT_EQ(champs(r.changements[0]), "Elo=1750 Rapide=1700 RapideFide=F FideTitre=f");
  EXPECT_FALSE(r.changements[0].nom_different);  // the list's "Surname, Firstname" is the same person
  // Her Elo of 1650 is unchanged and her rapid rating is 0, so only the blitz rating and the
  // missing FIDE type come up.
  EXPECT_EQ(champs(r.changements[1]), "Fide=F Blitz=1580 BlitzFide=F");
  liste.erase("20000303");
  // A player who has an ID that the list lacks is reported as absent, with the ID that was looked
  // for.
  EXPECT_EQ(changements_fide(*t, liste).absents, std::vector<std::string>{"LEVEQUE Zoe (FIDE ID 20000303)"});

  struct Cas {
    db::Valeur code;
    std::string id;
  };
  // The ID is trimmed, stripped of leading zeros and emptied when it is not a number or is zero.
  // This is the spelling classements_fide uses for its keys, so the two can be matched.
  for (const Cas& c :
       {Cas{std::string(" 0012345 "), "12345"}, Cas{std::string("0"), ""}, Cas{db::Valeur{}, ""},
        Cas{std::string("12a"), ""}, Cas{int64_t{20000101}, "20000101"}})
    EXPECT_EQ(fide_id({{"FideCode", c.code}}), c.id) << db::texte(c.code);
}

}  // namespace
}  // namespace qovi::app::tournament_update
