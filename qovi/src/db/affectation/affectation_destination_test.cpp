/*
 * Checks, on tables of cases, how a registrant is matched against rules read from text and which
 * tournament comes out. The tests build rules with lire_regles, give them a card, a ticket name,
 * free fields and a table of reference letters, then compare the verdict of single conditions, of
 * whole rules, and of the choice between reference rules, request and ordinary rules. Cancellation
 * is looked up apart from the destination, so one registrant can have both. The last test covers
 * an earlier step: turning the typed request into a short name.
 */
#include <gtest/gtest.h>

#include <limits>

#include "affectation/affectation.h"
#include "assignment_reference/assignment_reference.h"

namespace qovi::db::affectation {
namespace {

using assignment_reference::AssignmentReference;

// Two known numbers with different letters, so that a test can tell a wrong letter (B12345 where A
// is asked) from an unknown number such as C12345.
AssignmentReference reference_ab() {
  AssignmentReference r;
  r.associer("A12345", "A");
  r.associer("B12345", "B");
  return r;
}

// The leading "X; " fills the tournament part that a line must begin with; no list of tournaments
// is passed, so X is accepted. Both at(0) calls throw if the text yields no rule or no condition,
// which fails the test instead of reading past the end.
Condition cond(const std::string& texte) { return lire_regles({"X; " + texte}).at(0).conditions.at(0); }

TEST(Evaluation, Conditions) {
  const AssignmentReference ref = reference_ab();
  // Keys are written the way conditions look them up, without the @. Values stay as typed: "3,5"
  // has to be read as 3.5 for "@note > 3" to hold.
  const Libres libres = {{"jour", "Samedi matin"}, {"age", "12"}, {"note", "3,5"}, {"mot", "douze"}};
  struct Cas {
    std::string condition;
    Fiche fiche;
    std::string billet, demande;
    bool attendu;
  };
  // Some results hang on a conversion: 1600.9 is cut to 1600, so "elo > 1600" fails, and "Open AB"
  // contains "open a" without being equal to it. A free field that is absent or not a number fails
  // every numeric comparison, even !=, whereas a missing rating is compared as 0 and so satisfies
  // "elo != 1000".
  const std::vector<Cas> cas = {
      // A missing rating counts as 0.
      {"elo < 1000", {}, "", "", true},
      {"elo >= 1000", {}, "", "", false},
      {"elo != 1000", {}, "", "", true},
      {"elo >= 1600", {{"Elo", std::int64_t{1600}}}, "", "", true},
      {"elo > 1600", {{"Elo", 1600.9}}, "", "", false},
      {"rapide = 1500", {{"Rapide", std::string(" 1500 ")}}, "", "", true},
      {"blitz < 1500", {{"Blitz", std::string("1400")}}, "", "", true},
      // A rating that is not a whole number reads as unrated.
      {"elo < 1", {{"Elo", std::string("1500,5")}}, "", "", true},
      {"elo < 1", {{"Elo", std::string("abc")}}, "", "", true},
      {"elo < 1", {{"Elo", std::string("99999999999999999999")}}, "", "", true},
      {"elo = 0", {{"Elo", 1e300}}, "", "", true},
      {"elo = 0", {{"Elo", std::numeric_limits<double>::quiet_NaN()}}, "", "", true},
      {"elo < 1", {{"Elo", Date{2000, 1, 1}}}, "", "", true},
      {"cat = U10", {{"Cat", std::string("PouM")}}, "", "", true},
      {"cat = U10", {{"Cat", std::string("U10")}}, "", "", true},
      {"cat = U10", {}, "", "", false},
      {"cat = U10, U12", {{"Cat", std::string("pou")}}, "", "", false},
      {"sexe = F", {{"Sexe", std::string(" f ")}}, "", "", true},
      {"sexe = F", {{"Sexe", std::string("Féminin")}}, "", "", true},
      {"sexe = F", {{"Sexe", std::string("")}}, "", "", false},
      {"sexe = M", {{"Sexe", std::string("F")}}, "", "", false},
      {"billet ~ open a", {}, "Open AB", "", true},
      {"billet = open a", {}, "Open AB", "", false},
      {"billet = TARIF JEUNE", {}, "tarif  jeune", "", true},
      {"billet = TARIF JEUNE", {}, "Tarif Jeune", "", true},
      {"billet ~ x", {}, "", "", false},
      {"billet = a, b", {}, "B", "", true},
      {"tournoi ~ élite", {}, "", "Open ELITE", true},
      {"tournoi = open", {}, "open", "", false},
      {"reference = A", {{"NrFFE", std::string(" a12345 ")}}, "", "", true},
      {"reference = B", {{"NrFFE", std::string("A12345")}}, "", "", false},
      {"reference = A", {{"NrFFE", std::string("C12345")}}, "", "", false},
      {"reference = A", {}, "", "", false},
      {"@jour ~ samedi", {}, "", "", true},
      {"@jour = samedi", {}, "", "", false},
      {"@absent ~ x", {}, "", "", false},
      {"@absent = x", {}, "", "", false},
      {"@age >= 12", {}, "", "", true},
      {"@age = 12", {}, "", "", true},
      {"@note > 3", {}, "", "", true},
      {"@mot != 3", {}, "", "", false},
      {"@absent != 3", {}, "", "", false},
      {"@absent < 3", {}, "", "", false},
  };
  // The cases share the same free fields and letters, so a false for @absent comes from the
  // missing key and a false for C12345 from the missing number, not from a null pointer.
  for (const auto& c : cas)
    EXPECT_EQ(cond(c.condition).remplie(c.fiche, c.billet, c.demande, &libres, &ref), c.attendu)
        << c.condition;
  // Without free fields or reference.
  EXPECT_FALSE(cond("@age >= 12").remplie({}));
  // The number is one that reference_ab knows, so only the absent reference table can make this
  // false.
  EXPECT_FALSE(cond("reference = A").remplie({{"NrFFE", std::string("A12345")}}));
}

TEST(Evaluation, Regle) {
  // A rule without conditions fits everybody, even an empty card, which is what lets a last line
  // such as "Loisir" catch the remaining registrants.
  const Regle sans = lire_regles({"A"}).at(0);
  EXPECT_TRUE(sans.convient({}));
  EXPECT_FALSE(sans.par_reference());
  EXPECT_TRUE(lire_regles({"A; elo > 1; reference = A"}).at(0).par_reference());
  // The first failed condition ends the test: the second would read a rating that is not there.
  const Regle r = lire_regles({"A; sexe = F; elo > 1000"}).at(0);
  // The rating of 2000 satisfies "elo > 1000", so the sexe condition alone decides this result.
  EXPECT_FALSE(r.convient({{"Sexe", std::string("M")}, {"Elo", std::int64_t{2000}}}));
  EXPECT_TRUE(r.convient({{"Sexe", std::string("F")}, {"Elo", std::int64_t{2000}}}));
}

// Registrants of one event and where the rules send them.
TEST(Destination, Inscrits) {
  const std::vector<Regle> regles = lire_regles(
      {
          "ANNULE; billet ~ rembours",
          "Jeunes; cat = U08, U10, U12",
          "Elite; reference = A",
          "Open; elo >= 1800",
          "Feminin; sexe = F",
          "Open; billet ~ open",
          "ANNULE; @statut = annule",
          "Loisir",
      },
      std::vector<std::string>{"Jeunes", "Elite", "Open", "Feminin", "Loisir"});
  const AssignmentReference ref = reference_ab();
  // The rule says "annule" and the field "Annulé"; they match because both sides are simplified
  // before being compared.
  const Libres annule = {{"statut", "Annulé"}};
  struct Cas {
    std::string nom;
    Fiche fiche;
    std::string billet, souhait;
    // With nullptr the "@statut" condition of rule 6 cannot hold.
    const Libres* libres;
    std::optional<std::string> tournoi;
    // Empty when the request decided, since no rule did.
    std::optional<std::size_t> regle;  // position of the deciding rule
    // Set independently of the two fields above: a cancelled registrant still has a destination.
    std::optional<std::size_t> annulation;
  };
  // Several cases fit more than one rule, to fix the priority. A12345 with category Pou and the
  // request Open fits rules 1 and 2, yet the reference rule 2 beats both the request and the
  // earlier rule 1. A woman rated 1900 fits rules 3 and 4 and goes to 3, the first; at 1500 rule 3
  // fails and 4 takes her. "Remboursement" contains "rembours", so rule 0 cancels while the
  // destination stays Loisir.
  const std::vector<Cas> cas = {
      {"jeune", {{"Cat", std::string("PupF")}}, "", "", nullptr, "Jeunes", 1, {}},
      {"référence avant la demande",
       {{"NrFFE", std::string("A12345")}, {"Cat", std::string("Pou")}},
       "",
       "Open",
       nullptr,
       "Elite",
       2,
       {}},
      {"demande avant les règles", {{"Cat", std::string("Pou")}}, "", "Open", nullptr, "Open", {}, {}},
      {"classé", {{"Elo", std::int64_t{1900}}, {"Sexe", std::string("F")}}, "", "", nullptr, "Open", 3, {}},
      {"joueuse",
       {{"Elo", std::int64_t{1500}}, {"Sexe", std::string("F")}},
       "",
       "",
       nullptr,
       "Feminin",
       4,
       {}},
      {"lettre B", {{"NrFFE", std::string("B12345")}}, "Billet Open", "", nullptr, "Open", 5, {}},
      {"dernière règle", {}, "", "", nullptr, "Loisir", 7, {}},
      {"remboursé", {}, "Remboursement", "", nullptr, "Loisir", 7, 0},
      {"annulé, et demande", {}, "", "Elite", &annule, "Elite", {}, 6},
  };
  for (const auto& c : cas) {
    // The empty text after the request is the one that "tournoi" conditions read; c.souhait is the
    // short name already worked out from the request.
    const Destination d = destination(regles, c.fiche, c.billet, c.souhait, "", c.libres, &ref);
    EXPECT_EQ(d.tournoi, c.tournoi) << c.nom;
    // The result carries the rule itself, not its position, so the expected position is first
    // turned into the rule found there.
    EXPECT_EQ(d.regle, c.regle ? std::optional<Regle>(regles[*c.regle]) : std::nullopt) << c.nom;
    EXPECT_EQ(tournoi_pour(regles, c.fiche, c.billet, c.souhait, "", c.libres, &ref), c.tournoi) << c.nom;
    // The request is not passed, as it has no part in a cancellation.
    const auto a = regle_annulation(regles, c.fiche, c.billet, "", c.libres, &ref);
    EXPECT_EQ(a, c.annulation ? std::optional<Regle>(regles[*c.annulation]) : std::nullopt) << c.nom;
  }
  // The @ is dropped, and fields of cancellation rules are listed too: @statut appears in rule 6
  // alone.
  EXPECT_EQ(champs_libres(regles), std::set<std::string>{"statut"});
}

TEST(Destination, CasLimites) {
  // Has a number but no rating, so its rating counts as 0 in the cancellation rules further down.
  const Fiche fiche = {{"NrFFE", std::string("A12345")}};
  const AssignmentReference vide;
  const AssignmentReference ref = reference_ab();
  const std::vector<Regle> aucune;
  EXPECT_EQ(regle_pour(aucune, fiche), std::nullopt);
  EXPECT_EQ(regle_reference(aucune, fiche, "", "", nullptr, &ref), std::nullopt);
  EXPECT_EQ(regle_annulation(aucune, fiche), std::nullopt);
  EXPECT_TRUE(champs_libres(aucune).empty());
  // The request decides even when the event has no rules; without a request the result is empty.
  EXPECT_EQ(destination(aucune, fiche, "", "B"), (Destination{"B", std::nullopt}));
  EXPECT_EQ(destination(aucune, fiche), Destination{});

  // Position 0 is a result.
  const std::vector<Regle> une = lire_regles({"A"});
  // The optional has to be tested for a value, not the position for being non-zero, or the first
  // rule would be lost.
  EXPECT_EQ(regle_pour(une, fiche), 0u);
  EXPECT_EQ(destination(une, fiche), (Destination{"A", une[0]}));

  // An empty reference asks no reference rule: the request, then the ordinary rules, decide.
  const std::vector<Regle> par_ref = lire_regles({"E; reference = A", "O"});
  EXPECT_EQ(regle_reference(par_ref, fiche, "", "", nullptr, &vide), std::nullopt);
  EXPECT_EQ(regle_reference(par_ref, fiche, "", "", nullptr, &ref), 0u);
  // Without letters "reference = A" cannot hold in the ordinary pass either, so E is skipped and
  // the second rule decides.
  EXPECT_EQ(destination(par_ref, fiche, "", "", "", nullptr, &vide), (Destination{"O", par_ref[1]}));

  // Only cancellation rules fit: no destination from them.
  const std::vector<Regle> annulations = lire_regles({"ANNULE; elo < 5", "Annulé; elo < 9"});
  // Both rules fit, since a missing rating of 0 is below 5 and below 9, but neither may give a
  // destination.
  EXPECT_EQ(destination(annulations, fiche), Destination{});
  EXPECT_EQ(destination(annulations, fiche, "", "B"), (Destination{"B", std::nullopt}));
  // When two cancellations fit, the first in the list is reported.
  EXPECT_EQ(regle_annulation(annulations, fiche), annulations[0]);
  EXPECT_EQ(regle_pour(annulations, fiche), std::nullopt);

  // A field named by two rules, one of them a cancellation, is listed once.
  EXPECT_EQ(champs_libres(lire_regles({"A; @jour ~ x", "ANNULE; @jour ~ y; @Repas = oui"})),
            (std::set<std::string>{"jour", "repas"}));
}

}  // namespace
}  // namespace qovi::db::affectation

namespace qovi::db::affectation {
namespace {

// The requested tournament column holds what the ticketing names a tournament: its short name, or the
// tournament's own name.
TEST(TournoiDemande, NomCourtPuisNomDuTournoi) {
  const std::vector<std::string> courts{"A", "B", "Jeunes"};
  // The name of Jeunes differs from its short name by more than case, so the cases can show which
  // of the two was matched.
  const NomsTournois noms{{"A", "Open A"}, {"B", "Open B"}, {"Jeunes", "Tournoi des jeunes"}};
  // Short names match regardless of case and outer spaces (" b " gives B); full names also ignore
  // accents and repeated spaces. A part of a name is not enough: "Open" matches neither "Open A"
  // nor "Open B".
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"A", "A"},
      {" b ", "B"},
      {"Open A", "A"},
      {"open  a", "A"},
      {"OPEN B ", "B"},
      {"Tournoi des Jeunes", "Jeunes"},
      {"Tournoi dès jeunes", "Jeunes"},
      {"jeunes", "Jeunes"},
      {"Open", ""},
      {"Open C", ""},
      {"", ""},
  };
  for (const auto& [demande, attendu] : cas)
    EXPECT_EQ(tournoi_demande(demande, courts, noms), attendu) << demande;
  // Without the names, only the short names match.
  EXPECT_EQ(tournoi_demande("Open A", courts), "");
  // A short name wins over another tournament's name.
  EXPECT_EQ(tournoi_demande("B", courts, {{"A", "B"}, {"B", "Open B"}}), "B");
  // Two tournaments of one name: neither, and both are named for the arbiter.
  const NomsTournois memes{{"A", "Open"}, {"B", "open"}, {"C", "Jeunes"}};
  // "Open" and "open" are the same name once simplified, so two tournaments are found and the
  // request stays unresolved.
  EXPECT_EQ(tournoi_demande("Open", courts, memes), "");
  EXPECT_EQ(tournois_du_nom(" OPEN ", memes), (std::vector<std::string>{"A", "B"}));
  // A blank request is answered with an empty list before the names are looked at.
  EXPECT_EQ(tournois_du_nom("", memes), std::vector<std::string>{});
}

}  // namespace
}  // namespace qovi::db::affectation
