// A player rated 0 who played, under every tie-break and performance method with the tie-breaks of a new
// tournament: the standings, the crosstables, the club standings, the prize pages, the CSV and the event
// site's document are always written; a tie-break that no rule can give a value is left empty for the
// players whose value needs that rating only, and every page says so.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "classement/classement.h"
#include "classement/editions/grille_americaine.h"
#include "classement/editions/page_classement.h"
#include "classement/editions/prix_editions.h"
#include "club_standings/page_clubs.h"
#include "departages/dade_tiebreaks.h"
#include "departages/departages.h"
#include "departages/essai_tournoi.h"
#include "departages/performance.h"
#include "perfs/perfs_html.h"
#include "export/editions/pages_test_outils.h"
#include "prix/definition/stockage.h"
#include "publication/documents/publication.h"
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
  static Fiche au_club(Fiche f) {
    f["Club"] = std::string("Club A");
    return f;
  }
  test::TournoiEssai e{
      3,
      {au_club(test::carte("Alpha", 2100)), au_club(test::carte("Bravo", 1900)),
       au_club(test::carte("Charlie", 1700)),
       au_club(Fiche{{"Nom", "Zéro"}, {"Prenom", "P"}, {"Elo", std::int64_t{0}}, {"Fide", ""}})}};
  void SetUp() override {
    test::ReglagesParDefaut::SetUp();
    e.t->set_info("Genre", "ToutesRondes");
    prix::ecrire(*e.t,
                 {{"attribution", "A la Place"}, {"lignes", {{{"type", "general"}, {"prix", "100 / 50"}}}}});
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
      // Only the performances that need Zéro's rating are left out: his own needs his opponents' only.
      const bool zero = l.joueur->nom_complet().starts_with("Zéro");
      EXPECT_EQ(std::holds_alternative<std::monostate>(l.valeurs[perf]), c.remarque && !zero)
          << sous << " " << l.joueur->nom_complet();
      EXPECT_FALSE(std::holds_alternative<std::monostate>(l.valeurs[0])) << sous;  // Brésilien computed
    }
    std::vector<std::filesystem::path> pages;
    for (const auto edition :
         {&classement_html, &classement_csv, &grille_americaine_html, &grille_berger_html,
          &club_standings::club_standings_html, +[](const Tournoi& t) { return palmares_html(t); },
          +[](const Tournoi& t) { return emargement_prix_html(t); }})
      ASSERT_NO_THROW(pages.push_back(edition(*e.t))) << sous;
    for (const auto& p : pages) {
      ASSERT_TRUE(std::filesystem::exists(p)) << sous << " " << p;
      if (p.extension() == ".csv") continue;
      const bool dit = lire(p).find(" non calculé pour 3 joueurs : un joueur sans cote") != std::string::npos;
      EXPECT_EQ(dit, c.remarque) << sous << " " << p;
    }
    // The event site's document writes an empty value 0: its standings say which column holds such values.
    const auto document = publication::json_tournoi_v2(*e.t, "t", 1, "", "qovi");
    ASSERT_TRUE(document.contains("classement")) << sous;
    EXPECT_EQ(document["classement"].contains("remarques"), c.remarque) << sous;
  }
}

// Each rating tie-break keeps the values that do not need Zéro's rating: his own average of opponents, but
// not his own rating; no one's average of the opponents' performances, each of which needs it.
TEST_F(JoueurSansCote, VidesSeulementOuLaCoteManque) {
  dade_tiebreaks::definir("fide");
  performance::definir("fide", nul());
  const struct {
    const char* code;
    std::vector<std::string> avec_valeur;  // players who have one, by name
    int vides;
  } cas[] = {
      {"ARO", {"Zéro"}, 3},
      {"ARO/C1", {"Zéro"}, 3},
      {"PTP", {"Zéro"}, 3},
      {"APRO", {}, 4},
      {"RTNG", {"Alpha", "Bravo", "Charlie"}, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.code);
    Classement cl;
    ASSERT_NO_THROW(cl = calcul_classement(*e.t, std::nullopt, std::vector<std::string>{c.code}));
    std::vector<std::string> avec;
    for (const auto& l : cl.lignes)
      if (!std::holds_alternative<std::monostate>(l.valeurs.at(0)))
        avec.push_back(texte(champ(l.joueur->fiche, "Nom")));
    std::sort(avec.begin(), avec.end());
    EXPECT_EQ(avec, c.avec_valeur);
    ASSERT_EQ(cl.remarques.size(), 1u);
    EXPECT_NE(cl.remarques[0].find(fmt::format(" pour {} joueur", c.vides)), std::string::npos)
        << cl.remarques[0];
  }
}

}  // namespace
}  // namespace qovi::db

namespace qovi::db {
namespace {

// Every card typed in gets rating type E: with no player rated, no output prints a performance at all,
// not estimates of estimates (677 and -677); one rated player brings them back.
class SansJoueurClasse : public test::ReglagesParDefaut {};

TEST_F(SansJoueurClasse, PasDePerformanceImprimee) {
  const auto carte = [](const char* nom, int elo, const char* type) {
    Fiche f = test::carte(nom, elo, type);
    f["Club"] = std::string("Club A");
    return f;
  };
  const struct {
    const char* quoi;
    std::vector<Fiche> cartes;
    bool performance;
  } cas[] = {
      {"estimees",
       {carte("A", 1800, "E"), carte("B", 1600, "E"), carte("C", 1500, "E"), carte("D", 1400, "E")},
       false},
      {"sans_type",
       {carte("A", 1800, ""), carte("B", 1600, ""), carte("C", 1500, ""), carte("D", 1400, "")},
       false},
      {"cotes_0", {carte("A", 0, "F"), carte("B", 0, "F"), carte("C", 0, "F"), carte("D", 0, "F")}, false},
      {"un_classe",
       {carte("A", 1800, "F"), carte("B", 1600, "E"), carte("C", 1500, "E"), carte("D", 1400, "E")},
       true},
  };
  // Each output, and the text that shows it prints a performance.
  const std::vector<std::pair<const char*, std::string (*)(const Tournoi&)>> sorties = {
      {"classement", [](const Tournoi& t) { return lire(classement_html(t)); }},
      {"csv", [](const Tournoi& t) { return lire(classement_csv(t)); }},
      {"grille_americaine", [](const Tournoi& t) { return lire(grille_americaine_html(t)); }},
      {"grille_berger", [](const Tournoi& t) { return lire(grille_berger_html(t)); }},
      {"clubs", [](const Tournoi& t) { return lire(club_standings::club_standings_html(t)); }},
      {"site", [](const Tournoi& t) { return publication::json_tournoi_v2(t, "t", 1, "", "qovi").dump(); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::TournoiEssai e{3, c.cartes};
    e.t->set_info("Genre", "ToutesRondes");
    const int parties[][4] = {{1, 0, 3, 3}, {1, 1, 2, 2}, {2, 3, 1, 1},
                              {2, 2, 0, 1}, {3, 0, 1, 3}, {3, 2, 3, 2}};
    for (const auto& p : parties) e.partie(p[0], p[1], p[2], p[3]);
    const Classement cl = calcul_classement(*e.t);
    ASSERT_NE(std::find(cl.entetes.begin(), cl.entetes.end(), "TPR"), cl.entetes.end());
    for (const auto& [sortie, texte_de] : sorties) {
      const std::string texte = texte_de(*e.t);
      EXPECT_EQ(texte.find("TPR") != std::string::npos, c.performance) << sortie << "\n" << texte;
      EXPECT_EQ(texte.find("TPR non calculé"), std::string::npos) << sortie;
    }
    EXPECT_EQ(lire(classement_html(*e.t)).find("Performance :") != std::string::npos, c.performance);
    const std::string perfs = lire(perfs_surprises_html(*e.t));
    EXPECT_EQ(perfs.find("<th>Perf</th>") != std::string::npos, c.performance) << perfs;
  }
}

// The performance columns of the standings are left out from the first rated player on, whatever the
// method names them; the order and places stay those computed.
TEST_F(SansJoueurClasse, ColonnesDePerformanceRetirees) {
  test::TournoiEssai e{1, {test::carte("A", 1800, "E"), test::carte("B", 1600, "E")}};
  e.partie(1, 0, 1, 3);
  Classement cl = calcul_classement(*e.t);
  cl.entetes = {"BH", "TPR", "Perf", "PTP", "APRO", "APPO", "ARO"};
  for (auto& l : cl.lignes) l.valeurs = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
  cl.remarques = {"TPR non calculé pour 1 joueur", "ARO non calculé pour 1 joueur"};
  const Classement sans = sans_performance_vaine(*e.t, cl);
  EXPECT_EQ(sans.entetes, (std::vector<std::string>{"BH", "ARO"}));
  EXPECT_EQ(sans.remarques, (std::vector<std::string>{"ARO non calculé pour 1 joueur"}));
  ASSERT_EQ(sans.lignes.size(), cl.lignes.size());
  for (std::size_t i = 0; i < sans.lignes.size(); ++i) {
    EXPECT_EQ(sans.lignes[i].joueur, cl.lignes[i].joueur);
    EXPECT_EQ(sans.lignes[i].rang, cl.lignes[i].rang);
    EXPECT_EQ(sans.lignes[i].valeurs, (std::vector<ValeurDepartage>{1.0, 7.0}));
  }
  e.t->modifier_joueur(e.refs[0], {{"Fide", std::string("F")}});
  EXPECT_EQ(sans_performance_vaine(*e.t, cl).entetes, cl.entetes);
}

}  // namespace
}  // namespace qovi::db
