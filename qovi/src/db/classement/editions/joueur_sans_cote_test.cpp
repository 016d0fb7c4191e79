// A player rated 0 who played, under every tie-break and performance method with the tie-breaks of a new
// tournament: the standings, the crosstables and the CSV are always written, and a tie-break that no
// rule can give a value is left empty and said so on the page.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "classement/classement.h"
#include "classement/editions/grille_americaine.h"
#include "classement/editions/page_classement.h"
#include "departages/dade_tiebreaks.h"
#include "departages/departages.h"
#include "departages/essai_tournoi.h"
#include "departages/performance.h"
#include "export/editions/pages_test_outils.h"
#include "toutes_rondes/grille_berger.h"

namespace qovi::db {
namespace {

std::string lire(const std::filesystem::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class JoueurSansCote : public test::ReglagesParDefaut {
 protected:
  // Four players in a round robin of three rounds, all played; "Zéro" has no rating at all.
  test::TournoiEssai e{3,
                       {test::carte("Alpha", 2100), test::carte("Bravo", 1900), test::carte("Charlie", 1700),
                        Fiche{{"Nom", "Zéro"}, {"Prenom", "P"}, {"Elo", std::int64_t{0}}, {"Fide", ""}}}};
  void SetUp() override {
    test::ReglagesParDefaut::SetUp();
    e.t->set_info("Genre", "ToutesRondes");
    const int parties[][4] = {{1, 0, 3, 1}, {1, 1, 2, 2}, {2, 3, 1, 3},
                              {2, 2, 0, 1}, {3, 0, 1, 2}, {3, 2, 3, 2}};
    for (const auto& p : parties) e.partie(p[0], p[1], p[2], p[3]);
  }
  void TearDown() override {
    dade_tiebreaks::definir(std::nullopt);
    performance::definir(std::nullopt);
    test::ReglagesParDefaut::TearDown();
  }
};

TEST_F(JoueurSansCote, ToutesLesPagesSontEcrites) {
  const auto lues = departages::lire(*e.t);
  ASSERT_EQ(std::vector<std::string>(lues.begin(), lues.begin() + 3),
            (std::vector<std::string>{"Brésilien", "Solkoff", "Performance"}));
  struct Cas {
    const char* methode;
    const char* perf;
    Valeur nc;
    bool remarque;  // the performance has no rule for the unrated player
  };
  const std::vector<Cas> cas{
      {"fide", "dade", nul(), false}, {"fide", "dade", std::int64_t{1400}, false},
      {"fide", "fide", nul(), true},  {"fide", "fide", std::int64_t{1400}, false},
      {"dade", "dade", nul(), false}, {"dade", "dade", std::int64_t{1400}, false},
      {"dade", "fide", nul(), true},  {"dade", "fide", std::int64_t{1400}, false},
  };
  for (const auto& c : cas) {
    const std::string sous = fmt::format("{} / {} / {}", c.methode, c.perf, texte(c.nc));
    dade_tiebreaks::definir(c.methode);
    performance::definir(c.perf, c.nc);
    Classement cl;
    ASSERT_NO_THROW(cl = calcul_classement(*e.t)) << sous;
    ASSERT_EQ(cl.lignes.size(), 4u) << sous;
    EXPECT_EQ(cl.remarques.size(), c.remarque ? 1u : 0u) << sous;
    const std::size_t perf = cl.entetes.size() - 1;
    for (const auto& l : cl.lignes) {
      ASSERT_EQ(l.valeurs.size(), cl.entetes.size()) << sous;
      EXPECT_EQ(std::holds_alternative<std::monostate>(l.valeurs[perf]), c.remarque)
          << sous << " " << l.joueur->nom_complet();
      EXPECT_FALSE(std::holds_alternative<std::monostate>(l.valeurs[0])) << sous;  // Brésilien computed
    }
    std::vector<std::filesystem::path> pages;
    for (const auto edition :
         {&classement_html, &classement_csv, &grille_americaine_html, &grille_berger_html})
      ASSERT_NO_THROW(pages.push_back(edition(*e.t))) << sous;
    for (const auto& p : pages) {
      ASSERT_TRUE(std::filesystem::exists(p)) << sous << " " << p;
      if (p.extension() == ".csv") continue;
      const bool dit = lire(p).find("non calculé : un joueur sans cote") != std::string::npos;
      EXPECT_EQ(dit, c.remarque) << sous << " " << p;
    }
  }
}

}  // namespace
}  // namespace qovi::db
