// Matches, qualifiers and colours of a cup, on real tournament files. Players are named by their
// draw numbers.
#include "coupe/couleurs.h"

#include <gtest/gtest.h>

#include <functional>

#include "coupe/essai_coupe.h"
#include "coupe/tableau.h"

namespace qovi::db::coupe {
namespace {

using test::CoupeEssai;

// A match in draw numbers.
std::pair<std::optional<int>, std::optional<int>> numeros_de(CoupeEssai& c, const Match& m) {
  return {c.num(m.a), c.num(m.b)};
}
using Paire = std::pair<std::optional<int>, std::optional<int>>;
const std::nullopt_t aucun = std::nullopt;

TEST(CoupeMatchs, PremierTour) {
  CoupeEssai huit(8), six(6);
  auto n8 = *numeros_valides(huit.t());
  const Paire attendus[] = {{1, 8}, {4, 5}, {2, 7}, {3, 6}};
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(numeros_de(huit, _match_tour1(n8, m)), attendus[m - 1]) << m;

  auto n6 = *numeros_valides(six.t());
  EXPECT_EQ(numeros_de(six, match(six.t(), n6, 1, 1)), Paire(1, aucun));
  EXPECT_EQ(numeros_de(six, match(six.t(), n6, 1, 3)), Paire(2, aucun));
  EXPECT_THROW(match(six.t(), n6, 2, 1), Indecis);  // 4-5 not played yet
  six.t().set_info("NbrRondes", "3");
  six.partie(1, 5, 4, 3);
  EXPECT_EQ(numeros_de(six, match(six.t(), n6, 2, 1)), Paire(1, 5));
}

struct CasQualifie {
  const char* nom;
  bool aller_retour;
  std::function<void(CoupeEssai&)> jeu;  // on the match 1-8 of a cup of 8
  std::optional<int> par_les_parties;    // draw number
  std::optional<std::string_view> raison;
  std::optional<int> avec_departage;
};

TEST(CoupeMatchs, QualifieDuMatch) {
  const CasQualifie cas[] = {
      {"victoire", false, [](CoupeEssai& c) { c.partie(1, 1, 8, 1); }, 8, aucun, 8},
      {"gain par forfait", false, [](CoupeEssai& c) { c.partie(1, 1, 8, 6); }, 1, aucun, 1},
      {"double forfait : égalité", false, [](CoupeEssai& c) { c.partie(1, 1, 8, 5); }, aucun, EGALITE, aucun},
      {"nulle : égalité", false, [](CoupeEssai& c) { c.partie(1, 8, 1, 2); }, aucun, EGALITE, aucun},
      {"pas joué", false, [](CoupeEssai&) {}, aucun, PAS_JOUE, aucun},
      {"joué contre un autre", false, [](CoupeEssai& c) { c.partie(1, 1, 7, 3); }, aucun, PAS_JOUE, aucun},
      {"résultat manquant", false, [](CoupeEssai& c) { c.partie(1, 1, 8, 0); }, aucun, RESULTAT_MANQUANT,
       aucun},
      {"abandon du gagnant au tour suivant", false,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 3);
         c.t().forfait(c.ref(1), 2);
       },
       8, aucun, 8},
      {"deux abandons : les parties décident", false,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 3);
         c.t().forfait(c.ref(1), 2);
         c.t().forfait(c.ref(8), 2);
       },
       1, aucun, 1},
      {"forfait posé par la coupe : pas un abandon", false,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 1);
         c.t().forfait(c.ref(1), 2);
         _ecrire_reglage(c.t(), {{"elimines", {{std::to_string(c.ref(1)), 2}}}});
       },
       8, aucun, 8},
      {"forfait enregistré plus tard : abandon", false,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 1);
         c.t().forfait(c.ref(1), 2);
         _ecrire_reglage(c.t(), {{"elimines", {{std::to_string(c.ref(1)), 3}}}});
       },
       8, aucun, 8},
      {"aller-retour : une victoire chacun puis départage", true,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 3);
         c.partie(2, 1, 8, 1);
         ecrire_departage(c.t(), 1, c.ref(1), c.ref(8),
                          Objet::parse(R"({"regle":{"etapes":[],"final":"arbitre"},"final":{"qualifie":)" +
                                       std::to_string(c.ref(8)) + "}}"));
       },
       aucun, EGALITE, 8},
      {"aller-retour : retour sans appariement", true, [](CoupeEssai& c) { c.partie(1, 1, 8, 3); }, aucun,
       PAS_JOUE, aucun},
      {"aller-retour : aller non joué, retour sans résultat", true,
       [](CoupeEssai& c) { c.partie(2, 8, 1, 0); }, aucun, PAS_JOUE, aucun},
      {"aller-retour : 1,5 à 0,5", true,
       [](CoupeEssai& c) {
         c.partie(1, 1, 8, 2);
         c.partie(2, 8, 1, 1);
       },
       1, aucun, 1},
  };
  for (const auto& x : cas) {
    CoupeEssai c(8, x.aller_retour, x.aller_retour ? 6 : 3);
    x.jeu(c);
    auto parties = _vainqueur_parties(c.t(), c.ref(1), c.ref(8), 1);
    EXPECT_EQ(c.num(parties.qualifie), x.par_les_parties) << x.nom;
    EXPECT_EQ(parties.raison, x.raison ? std::optional<std::string>(*x.raison) : std::nullopt) << x.nom;
    EXPECT_EQ(c.num(_vainqueur(c.t(), c.ref(1), c.ref(8), 1).qualifie), x.avec_departage) << x.nom;
    // A bye qualifies the present player whatever was played.
    EXPECT_EQ(_vainqueur(c.t(), c.ref(1), std::nullopt, 1), (Qualification{c.ref(1), std::nullopt})) << x.nom;
  }
}

TEST(CoupeMatchs, IndecisDuPremierMatchDuHaut) {
  CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 2);  // tied
  c.partie(1, 5, 4, 0);  // no result
  auto n = *numeros_valides(c.t());
  try {
    match(c.t(), n, 2, 1);
    FAIL();
  } catch (const Indecis& e) {
    EXPECT_EQ(e.tour, 1);
    EXPECT_EQ(c.num(e.a), 1);
    EXPECT_EQ(c.num(e.b), 8);
    EXPECT_EQ(e.raison, EGALITE);
    EXPECT_STREQ(e.what(), "Tour 1 : égalité");
  }
  EXPECT_EQ(Indecis::DESCRIPTION, "Match sans qualifié : égalité ou résultat manquant.");
}

TEST(CoupeMatchs, PetiteFinaleATroisJoueurs) {
  CoupeEssai c(3, false, 2);
  ecrire_reglages(c.t(), std::nullopt, true);
  auto n = *numeros_valides(c.t());
  EXPECT_THROW(match_petite_finale(c.t(), n), Indecis);
  c.partie(1, 3, 2, 1);
  EXPECT_EQ(numeros_de(c, match_petite_finale(c.t(), n)), Paire(aucun, 3));
  auto tables = appariements_ronde(c.t(), 2);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[1], (Table{2, c.ref(3), aucun}));
  EXPECT_EQ(std::set<int>({tables[0].blanc, *tables[0].noir}), std::set<int>({c.ref(1), c.ref(2)}));
}

// Boards in draw numbers.
std::vector<std::tuple<int, int, std::optional<int>>> numeros_de(CoupeEssai& c, const std::vector<Table>& v) {
  std::vector<std::tuple<int, int, std::optional<int>>> r;
  for (const auto& e : v) r.emplace_back(e.table, c.num(e.blanc), c.num(e.noir));
  return r;
}
using Tables = std::vector<std::tuple<int, int, std::optional<int>>>;

TEST(CoupeCouleurs, PremierTourEtCouleurInitiale) {
  struct {
    const char* couleur;
    bool aller_retour;
    int ronde;
    Tables attendu;
  } cas[] = {
      {nullptr, false, 1, {{1, 1, 8}, {2, 7, 2}, {3, 3, 6}, {4, 5, 4}}},
      {"white1", false, 1, {{1, 1, 8}, {2, 7, 2}, {3, 3, 6}, {4, 5, 4}}},
      {"black1", false, 1, {{1, 8, 1}, {2, 2, 7}, {3, 6, 3}, {4, 4, 5}}},
      {"  Black1 ", false, 1, {{1, 8, 1}, {2, 2, 7}, {3, 6, 3}, {4, 4, 5}}},
      {"", false, 1, {{1, 1, 8}, {2, 7, 2}, {3, 3, 6}, {4, 5, 4}}},
      {nullptr, true, 2, {{1, 8, 1}, {2, 2, 7}, {3, 6, 3}, {4, 4, 5}}},
  };
  for (const auto& x : cas) {
    CoupeEssai c(8, x.aller_retour);
    if (x.couleur) c.t().set_info("CouleurInitiale", x.couleur);
    EXPECT_EQ(numeros_de(c, appariements_ronde(c.t(), x.ronde)), x.attendu)
        << (x.couleur ? x.couleur : "(absent)") << " ronde " << x.ronde;
  }
}

TEST(CoupeCouleurs, CinqJoueurs) {
  for (auto regle : {ALTERNER, EQUILIBRER}) {
    CoupeEssai c(5, false, 3);
    ecrire_reglages(c.t(), std::string(regle));
    EXPECT_EQ(numeros_de(c, appariements_ronde(c.t(), 1)),
              (Tables{{1, 1, aucun}, {2, 2, aucun}, {3, 3, aucun}, {4, 5, 4}}));
    c.partie(1, 5, 4, 3);
    EXPECT_EQ(numeros_de(c, appariements_ronde(c.t(), 2)), (Tables{{1, 1, 5}, {2, 2, 3}})) << regle;
  }
}

TEST(CoupeCouleurs, NumerosIncomplets) {
  CoupeEssai c(4);
  ecrire_numeros(c.t(), {{c.ref(1), 1}, {c.ref(2), 2}, {c.ref(3), 3}});
  try {
    appariements_ronde(c.t(), 1);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Numéros du tirage incomplets");
  }
}

TEST(CoupeCouleurs, BlancsDuMatch) {
  struct {
    const char* nom;
    std::string_view regle;
    std::string petit, grand;  // colours of rounds 1, 2 ..., "-" for an unpaired round
    int tour;
    bool blancs_au_debut;
    int blancs;  // draw number
  } cas[] = {
      {"équilibre : moins de Blancs", EQUILIBRER, "BNB", "NB", 4, true, 2},
      {"équilibre égal : dernière différence", EQUILIBRER, "BN", "NB", 3, true, 1},
      {"mêmes couleurs : le petit change", EQUILIBRER, "BN", "BN", 3, true, 1},
      {"différences comptées dans chaque histoire", EQUILIBRER, "B-N", "NB", 4, true, 1},
      {"alterner : petit sans couleur, grand finit Noir", ALTERNER, "--", "BN", 3, true, 2},
      {"alterner : le petit finit Blanc", ALTERNER, "BNB", "NB", 4, true, 2},
      {"alterner ignore l'équilibre", ALTERNER, "NBN", "BB", 4, true, 1},
      {"personne n'a de couleur, tour pair", EQUILIBRER, "", "", 2, true, 2},
      {"personne n'a de couleur, tour pair, Noirs au début", EQUILIBRER, "", "", 2, false, 1},
      {"premier tour : le numéro impair", EQUILIBRER, "", "", 1, true, 1},
  };
  for (const auto& x : cas) {
    CoupeEssai c(4, false, 5);
    auto ecrire = [&](int k, const std::string& couleurs) {
      for (std::size_t r = 0; r < couleurs.size(); ++r)
        if (couleurs[r] != '-')
          c.t()._set_partie(c.ref(k), static_cast<int>(r) + 1, std::string(1, couleurs[r]), c.ref(3), 3);
    };
    ecrire(1, x.petit);
    ecrire(2, x.grand);
    auto n = *numeros_valides(c.t());
    int debut = static_cast<int>(std::max(x.petit.size(), x.grand.size())) + 1;
    EXPECT_EQ(
        c.num(_blancs_du_match(c.t(), n, c.ref(2), c.ref(1), x.tour, debut, x.blancs_au_debut, x.regle)),
        x.blancs)
        << x.nom;
  }
}

TEST(CoupeCouleurs, HistoireSansExemptNiForfait) {
  CoupeEssai c(4, false, 4);
  c.partie(1, 1, 4, 3);
  c.t().joker(c.ref(1), 2, 6);
  c.t().forfait(c.ref(1), 3);
  c.t().apparier(4, c.ref(2), c.ref(1));
  EXPECT_EQ(_couleurs(c.t(), c.ref(1), 5), (std::vector<char>{'B', 'N'}));
  EXPECT_EQ(_couleurs(c.t(), c.ref(1), 4), (std::vector<char>{'B'}));
}

}  // namespace
}  // namespace qovi::db::coupe
