// The registration record: identity, card copy, history and state labels.
#include "registre/attente/inscription.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qovi::db::registre {
namespace {

// The space is joined before trimming, so a missing name or first name must leave no stray blank
// at either end.
TEST(Inscription, NomComplet) {
  struct Cas {
    std::string nom, prenom, attendu;
  } cas[] = {{"DUPONT", "Jean", "DUPONT Jean"}, {"DUPONT", "", "DUPONT"}, {"", "Jean", "Jean"}, {"", "", ""}};
  for (const auto& c : cas) {
    Inscription ins;
    ins.Nom = c.nom;
    ins.Prenom = c.prenom;
    EXPECT_EQ(ins.nom_complet(), c.attendu);
  }
}

TEST(Inscription, PrendreFiche) {
  // Text holding a number is accepted as a reference; zero, negatives, non-numeric text and NULL
  // all leave RefFFE empty.
  struct Cas {
    Valeur ref;
    std::optional<std::int64_t> attendue;
  } refs[] = {{std::string("42"), 42},
              {std::int64_t{0}, {}},
              {std::int64_t{-4}, {}},
              {std::string("abc"), {}},
              {nul(), {}}};
  for (const auto& c : refs) {
    Inscription ins;
    ins.prendre_fiche({{"RefFFE", c.ref}});
    EXPECT_EQ(ins.RefFFE, c.attendue) << texte(c.ref);
  }

  Inscription ins;
  ins.Etat = std::string(AFFECTE);
  ins.Historique = "avant\n";
  ins.Billet = "T-1";
  ins.prendre_fiche({{"NrFFE", std::string(" a12345 ")},
                     {"FideCode", std::int64_t{12345}},
                     {"Nom", std::string(" DUPONT ")},
                     {"Prenom", std::string("Jean ")}});
  // The code is both trimmed and put in upper case: " a12345 " gives "A12345".
  EXPECT_EQ(ins.NrFFE, "A12345");
  EXPECT_EQ(ins.FideCode, "12345");
  EXPECT_EQ(ins.nom_complet(), "DUPONT Jean");
  EXPECT_TRUE(est_nul(ins.NeLe));
  EXPECT_EQ(ins.Etat, AFFECTE);
  EXPECT_EQ(ins.Historique, "avant\n");
  EXPECT_EQ(ins.Billet, "T-1");
  // The copy keeps the card's raw values, blanks included and FideCode as a number, unlike the
  // cleaned fields. ordered_json compares entries in order, so the expected keys follow the order
  // of CHAMPS_JOUEUR and not that of the card above.
  EXPECT_EQ(ins.Fiche,
            (Carte{{"NrFFE", " a12345 "}, {"Nom", " DUPONT "}, {"Prenom", "Jean "}, {"FideCode", 12345}}));

  // A second card replaces the first, and its numeric zero clears the earlier "12345".
  ins.prendre_fiche({{"FideCode", std::int64_t{0}}});
  EXPECT_EQ(ins.FideCode, "");
}

TEST(Inscription, Noter) {
  Inscription ins;
  // The 59 seconds are cut, not rounded: the line reads 09:05.
  ins.noter("affecté à A", DateHeure{{2026, 3, 7}, 9, 5, 59});
  ins.noter("retiré de A", DateHeure{{2026, 3, 8}, 14, 30, 0});
  EXPECT_EQ(ins.Historique, "07/03/2026 09:05 affecté à A\n08/03/2026 14:30 retiré de A\n");

  Inscription maintenant_;
  const DateHeure avant = maintenant();
  maintenant_.noter("x");
  const DateHeure m = maintenant();
  // The stamp is one of the minutes around the call.
  auto ligne = [](const DateHeure& d) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02} x\n", d.date.jour, d.date.mois, d.date.annee, d.heure,
                       d.minute);
  };
  EXPECT_TRUE(maintenant_.Historique == ligne(avant) || maintenant_.Historique == ligne(m))
      << maintenant_.Historique;
}

TEST(Inscription, CopieDeLaFiche) {
  // The entries cover the rules of the copy: empty text, NULL, the two excluded fields and the
  // unknown Ronde must go, while the numeric zero stays.
  const Fiche fiche = {{"Nom", std::string("DUPONT")},
                       {"Prenom", std::string("")},
                       {"NeLe", DateHeure{{1990, 5, 6}, 12, 30, 0}},
                       {"Elo", std::int64_t{0}},
                       {"Sexe", nul()},
                       {"Pointe", std::int64_t{1}},
                       {"Fixe", std::int64_t{3}},
                       {"Ronde", std::string("inconnue")}};
  const Carte copie = copie_fiche(fiche);
  EXPECT_EQ(copie, (Carte{{"Nom", "DUPONT"}, {"NeLe", "1990-05-06"}, {"Elo", 0}}));
  EXPECT_EQ(copie.begin().key(), "Nom");  // the card's order, not the alphabet's

  const Fiche remise = fiche_depuis_copie(Carte{{"Nom", "DUPONT"}, {"NeLe", "1990-05-06"}, {"Inconnu", 1}});
  EXPECT_EQ(remise, (Fiche{{"Nom", std::string("DUPONT")}, {"NeLe", std::string("1990-05-06")}}));
  // A default Carte is JSON null, not an object, so the card comes back empty.
  EXPECT_TRUE(fiche_depuis_copie(Carte()).empty());
}

// RESERVE ignores the tournament given, "archive" shows an unknown state returned unchanged, and
// an empty state gives "?" even with a tournament.
TEST(Inscription, Libelle) {
  struct Cas {
    std::string_view etat, tournoi, attendu;
  } cas[] = {
      {AFFECTE, "Open A", "affecté à Open A"},
      {AFFECTE, "", "affecté"},
      {RETIRE, "Open A", "retiré de Open A"},
      {RETIRE, "", "retiré"},
      {RESERVE, "Open A", "à affecter"},
      {DESINSCRIT, "", "désinscrit"},
      {"archive", "", "archive"},
      {"", "Open A", "?"},
  };
  for (const auto& c : cas) EXPECT_EQ(libelle(c.etat, c.tournoi), c.attendu) << c.etat;
}

TEST(Inscription, IdentiteCopiee) {
  Inscription ins;
  ins.Nom = "DUPONT";
  ins.RefFFE = 12;
  Fiche id = ins.identite();
  // RefFFE is set here, but an empty one would also be present as NULL, so the count stays six.
  EXPECT_EQ(id.size(), 6u);
  EXPECT_EQ(champ(id, "RefFFE"), Valeur(std::int64_t{12}));
  id["Nom"] = std::string("MARTIN");
  EXPECT_EQ(ins.Nom, "DUPONT");
}

}  // namespace
}  // namespace qovi::db::registre
