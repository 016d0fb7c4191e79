// Zones 1 and 3 on real tournament files: who is listed, the cells, the counts, and the cup state.
#include "tournoi/listes/zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "coupe/essai_coupe.h"
#include "departages/essai_tournoi.h"
#include "reference/complement.h"
#include "tournoi/listes/colonnes.h"

namespace qovi::forms {
namespace {

using Textes = std::vector<std::string>;

db::Fiche fiche_zone(const char* nom, const char* prenom, std::int64_t elo) {
  return {{"Nom", nom}, {"Prenom", prenom}, {"Elo", elo}, {"Fide", "F"}};
}

// Round 1 of ten: two games (one without result), a pairing bye, both jokers, a forfeit, a general
// forfeit and a player left unpaired.
class Ronde : public ::testing::Test {
 protected:
  Ronde()
      : e(3, {fiche_zone("Abel", "Anne", 2000), fiche_zone("Bernard", "Bob", 1990),
              fiche_zone("Céline", "Cara", 1980), fiche_zone("Dupont", "Dan", 1970),
              fiche_zone("Ebert", "Eva", 1960), fiche_zone("Faure", "Fay", 1950),
              fiche_zone("Gros", "Guy", 1940), fiche_zone("Hugo", "Hal", 1930),
              fiche_zone("Ibar", "Ian", 1920), fiche_zone("Jolie", "Jo", 1910)}) {
    e.partie(1, 0, 1, 3);
    e.t->apparier(1, e.ref(2), e.ref(3));
    e.t->joker(e.ref(4), 1, 6);
    e.t->joker(e.ref(5), 1, 2);
    e.t->forfait(e.ref(6), 1);
    e.exempt(1, 7);
    e.t->forfait_general(e.ref(9), 1);
    e.t->set_ronde_active(1);
  }
  Textes noms_indispo(const Filtres& f = {}, Tri tri = {I_NOM, true}) const {
    Textes res;
    for (int ref : lignes_indispo(*e.t, f, tri)) res.push_back(e.t->joueur(ref)->nom_complet());
    return res;
  }
  Textes ligne(int board, const Fictifs& fictifs = {}) const {
    for (const auto& a : e.t->appariements(e.t->ronde_active()))
      if (a.board == board) {
        auto l = ligne_table(*e.t, a, fictifs, {}, 0);
        return Textes(l.textes.begin(), l.textes.end());
      }
    return {};
  }
  db::test::TournoiEssai e;
};

TEST_F(Ronde, IndisponiblesEtStatuts) {
  EXPECT_EQ(noms_indispo(), (Textes{"Ebert Eva", "Faure Fay", "Gros Guy", "Jolie Jo"}));
  struct Cas {
    int joueur;
    Textes cellules;
  };
  const Cas cas[] = {
      {4, {"J1", "Ebert", "Eva", "0"}},
      {5, {"J½", "Faure", "Fay", "0"}},
      {6, {"F0", "Gros", "Guy", "0"}},
      {9, {"F0", "Jolie", "Jo", "0"}},  // general forfeit
  };
  for (const auto& c : cas) {
    auto t = textes_indispo(*e.t, e.joueur(c.joueur), {});
    EXPECT_EQ(Textes(t.begin(), t.end()), c.cellules) << c.joueur;
  }
  EXPECT_EQ(compte_indispo(4), "4 non joueurs");
  EXPECT_EQ(compte_indispo(1), "1 non joueur");
  EXPECT_EQ(compte_indispo(0), "0 non joueur");
}

TEST_F(Ronde, IndisponiblesFiltresEtTris) {
  struct Cas {
    const char* nom;
    Filtres f;
    Tri tri;
    Textes attendu;
  };
  const Cas cas[] = {
      {"aucun ne correspond", Filtres::depuis("zzz", 0), {I_NOM, true}, {}},
      {"recherche", Filtres::depuis(" gros ", 0), {I_NOM, true}, {"Gros Guy"}},
      {"joueurs actifs", Filtres::depuis("", 1), {I_NOM, true}, {"Ebert Eva", "Faure Fay", "Gros Guy"}},
      {"ST montant", {}, {I_ST, true}, {"Gros Guy", "Jolie Jo", "Ebert Eva", "Faure Fay"}},
      {"ST descendant", {}, {I_ST, false}, {"Faure Fay", "Ebert Eva", "Gros Guy", "Jolie Jo"}},
      {"prénom descendant", {}, {I_PRENOM, false}, {"Jolie Jo", "Gros Guy", "Faure Fay", "Ebert Eva"}},
  };
  for (const auto& c : cas) EXPECT_EQ(noms_indispo(c.f, c.tri), c.attendu) << c.nom;
}

TEST_F(Ronde, IndisponiblesPointsAvantLaRonde) {
  e.t->forfait(e.ref(4), 2);
  e.t->forfait(e.ref(5), 2);
  e.t->forfait(e.ref(6), 2);
  e.t->set_ronde_active(2);
  EXPECT_EQ(noms_indispo({}, {I_PTS, false}), (Textes{"Ebert Eva", "Faure Fay", "Gros Guy", "Jolie Jo"}));
  EXPECT_EQ(noms_indispo({}, {I_PTS, true}), (Textes{"Gros Guy", "Jolie Jo", "Faure Fay", "Ebert Eva"}));
  // Fictitious points show in the cell, not in the key.
  EXPECT_EQ(textes_indispo(*e.t, e.joueur(5), {{e.ref(5), 1}})[I_PTS], "½+1");
  EXPECT_EQ(noms_indispo({}, {I_PTS, false}).front(), "Ebert Eva");
  // A player paired in the round is never listed, whatever the game.
  e.partie(2, 0, 1, 5);
  EXPECT_EQ(noms_indispo().size(), 4u);
}

TEST_F(Ronde, CellulesDesTables) {
  struct Cas {
    const char* nom;
    int board;
    Textes cellules;
  };
  const auto r = [this](int i) { return std::to_string(e.ref(i)); };
  const Cas cas[] = {
      {"résultat", 1, {"1", r(0), "0", "Abel Anne", "1-0", "Bernard Bob", "0", r(1), "1"}},
      {"sans résultat", 2, {"2", r(2), "0", "Céline Cara", "", "Dupont Dan", "0", r(3), "2"}},
      {"exempt", 3, {"3", r(7), "0", "Hugo Hal", "1-F", "EXEMPT", "", "", "3"}},
  };
  for (const auto& c : cas) EXPECT_EQ(ligne(c.board), c.cellules) << c.nom;

  const struct {
    int code;
    const char* texte;
  } resultats[] = {{1, "0-1"}, {2, "1/2"}, {4, "F-1"}, {5, "F-F"}, {6, "1-F"}, {7, "0-0"}, {0, ""}};
  for (const auto& x : resultats) {
    e.t->set_resultat(1, e.ref(2), x.code);
    EXPECT_EQ(ligne(2)[4], x.texte) << x.code;
  }
}

TEST_F(Ronde, TablesGardeesEtComptes) {
  struct Cas {
    const char* nom;
    std::string recherche;
    std::vector<int> boards;
    ComptesTables comptes;
    const char* texte;
  };
  const Cas cas[] = {
      {"toutes", "", {1, 2, 3}, {2, 1, true}, "2 tables + exempt"},
      {"par les Noirs", "bern", {1}, {1, 1, false}, "1 table"},
      {"seul l'exempt", "hugo", {3}, {0, 0, true}, "0 table + exempt"},
      {"personne", "zzz", {}, {0, 0, false}, "0 table"},
  };
  for (const auto& c : cas) {
    auto tables = tables_gardees(*e.t, Filtres::depuis(c.recherche, 0));
    std::vector<int> boards;
    for (const auto& a : tables) boards.push_back(a.board);
    EXPECT_EQ(boards, c.boards) << c.nom;
    EXPECT_EQ(compter_tables(tables), c.comptes) << c.nom;
    EXPECT_EQ(compte_tables(compter_tables(tables)), c.texte) << c.nom;
  }
  EXPECT_EQ(compter_tables(tables_gardees(*e.t, {})).sans_resultat(), 1);
  // A filter of players does not reduce the tables, only the search does.
  EXPECT_EQ(tables_gardees(*e.t, Filtres::depuis("", 3)).size(), 3u);
  e.t->set_ronde_active(2);  // not paired
  EXPECT_TRUE(tables_gardees(*e.t, {}).empty());
}

TEST_F(Ronde, PointsEtFictifsDesTables) {
  e.partie(2, 1, 0, 2);
  e.t->set_ronde_active(2);
  auto l = ligne(1, {{e.ref(1), 1}});
  EXPECT_EQ(l[2], "0+1");
  EXPECT_EQ(l[6], "1");
}

TEST(TablesFixes, DeplaceeEtPlace) {
  db::test::TournoiEssai e(1, {fiche_zone("A", "a", 2000), fiche_zone("B", "b", 1990),
                               fiche_zone("C", "c", 1980), fiche_zone("D", "d", 1970)});
  e.t->modifier_joueur(e.ref(3), {{"Fixe", std::int64_t{10}}});
  e.t->apparier(1, e.ref(0), e.ref(1));
  e.t->apparier(1, e.ref(2), e.ref(3));
  e.t->set_ronde_active(1);
  std::vector<std::tuple<std::string, std::string, FondTable>> vu;
  for (const auto& a : tables_gardees(*e.t, {})) {
    auto l = ligne_table(*e.t, a, {}, {}, 0);
    vu.emplace_back(l.textes[0], l.textes[P_PLACE], l.fond);
  }
  EXPECT_EQ(vu, (std::vector<std::tuple<std::string, std::string, FondTable>>{
                    {"1", "1", FondTable::liste}, {"10", "2", FondTable::deplacee}}));
}

// A cup of 8 with two-game matches: 1-8 decided, 4-5 tied, 2-7 decided, 3-6 not played.
class Coupe : public ::testing::Test {
 protected:
  Coupe() : c(8, true, 6) {
    c.partie(1, 1, 8, 3);
    c.partie(1, 4, 5, 2);
    c.partie(1, 2, 7, 3);
    c.partie(1, 3, 6, 0);
    c.partie(2, 8, 1, 2);
    c.partie(2, 5, 4, 2);
    c.partie(2, 7, 2, 1);
    c.t().set_ronde_active(2);
  }
  // Per board of the active round: (Blancs, Noirs, background).
  std::vector<std::tuple<std::string, std::string, FondTable>> lignes(const EtatCoupe& etat) {
    std::vector<std::tuple<std::string, std::string, FondTable>> res;
    const int tour = tour_affiche(c.t(), etat);
    for (const auto& a : c.t().appariements(c.t().ronde_active())) {
      auto l = ligne_table(c.t(), a, {}, etat, tour);
      res.emplace_back(l.textes[3], l.textes[5], l.fond);
    }
    return res;
  }
  std::string ligne_de(int k, const EtatCoupe& etat) {
    for (const auto& [blancs, noirs, fond] : lignes(etat))
      if (blancs.starts_with("JOUEUR" + std::to_string(k) + " ") ||
          noirs.starts_with("JOUEUR" + std::to_string(k) + " "))
        return blancs + " | " + noirs +
               (fond == FondTable::egalite           ? " | orange"
                : fond == FondTable::egalite_resolue ? " | vert"
                                                     : "");
    return "";
  }
  void designer(int a, int b, int qualifie) {
    db::coupe::ecrire_departage(
        c.t(), 1, c.ref(a), c.ref(b),
        db::coupe::Objet::parse(R"({"regle":{"etapes":[],"final":"arbitre"},"final":{"qualifie":)" +
                                std::to_string(c.ref(qualifie)) + "}}"));
  }
  db::test::CoupeEssai c;
};

TEST_F(Coupe, MarquesEgalitesEtMessages) {
  std::optional<ChoixCoupe> choix;
  auto maj = maj_coupe(c.t(), choix);
  EXPECT_EQ(
      maj.message,
      "Coupe : éliminés (forfait général) : JOUEUR8 P, JOUEUR7 P ; 1 égalité à départager (en orange) : "
      "menu contextuel de la table, « Départage »");
  EXPECT_EQ(c.jeu(8, 3).cl, "F");
  EXPECT_EQ(ligne_de(1, maj.etat), "JOUEUR8 P | JOUEUR1 P  ✔");
  EXPECT_EQ(ligne_de(4, maj.etat), "JOUEUR5 P | JOUEUR4 P | orange");
  EXPECT_EQ(ligne_de(2, maj.etat), "JOUEUR7 P | JOUEUR2 P  ✔");
  // The first game of the stage carries the same marks.
  c.t().set_ronde_active(1);
  EXPECT_EQ(ligne_de(1, maj.etat), "JOUEUR1 P  ✔ | JOUEUR8 P");
  EXPECT_EQ(ligne_de(4, maj.etat), "JOUEUR4 P | JOUEUR5 P | orange");
  EXPECT_EQ(ligne_de(3, maj.etat), "JOUEUR3 P | JOUEUR6 P");

  // Same undecided tie, nothing new: nothing to tell.
  EXPECT_EQ(maj_coupe(c.t(), choix).message, "");

  designer(4, 5, 5);
  maj = maj_coupe(c.t(), choix);
  EXPECT_EQ(maj.message, "Coupe : éliminé (forfait général) : JOUEUR4 P");
  EXPECT_EQ(ligne_de(4, maj.etat), "JOUEUR4 P | JOUEUR5 P  ✔ | vert");

  // Round 3, stage 2: the eliminated players are unavailable, nothing of stage 1 is marked.
  c.t().set_ronde_active(3);
  Textes noms;
  for (int ref : lignes_indispo(c.t(), {}, {I_NOM, true})) noms.push_back(c.t().joueur(ref)->nom_complet());
  EXPECT_EQ(noms, (Textes{"JOUEUR4 P", "JOUEUR7 P", "JOUEUR8 P"}));
  c.partie(3, 1, 5, 0);
  EXPECT_EQ(ligne_de(1, maj.etat), "JOUEUR1 P | JOUEUR5 P");
}

TEST(CoupeSimple, PasUneCoupe) {
  db::test::TournoiEssai e(1, {fiche_zone("A", "a", 2000), fiche_zone("B", "b", 1990)});
  e.partie(1, 0, 1, 2);
  std::optional<ChoixCoupe> choix;
  auto maj = maj_coupe(*e.t, choix);
  EXPECT_TRUE(maj.etat.vide());
  EXPECT_EQ(maj.message, "");
  EXPECT_FALSE(choix);
  EXPECT_EQ(tour_affiche(*e.t, maj.etat), 0);
}

TEST(CoupeSimple, ResultatCorrige) {
  db::test::CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 3);
  c.t().set_ronde_active(1);
  std::optional<ChoixCoupe> choix;
  EXPECT_EQ(maj_coupe(c.t(), choix).message, "Coupe : éliminé (forfait général) : JOUEUR8 P");
  c.t().set_resultat(1, c.ref(1), 1);
  EXPECT_EQ(maj_coupe(c.t(), choix).message,
            "Coupe : éliminé (forfait général) : JOUEUR1 P ; forfait général retiré : JOUEUR8 P");
  EXPECT_TRUE(choix && choix->empty());
}

// Read-only, a recorded elimination the corrected result no longer justifies is lifted in memory only.
TEST(CoupeSimple, LectureSeuleResultatCorrige) {
  db::test::CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 3);
  std::optional<ChoixCoupe> choix;
  maj_coupe(c.t(), choix);
  c.t().set_resultat(1, c.ref(1), 1);
  db::Tournoi lu(c.t().path(), true);
  EXPECT_EQ(maj_coupe(lu, choix).message,
            "Coupe : éliminé (forfait général) : JOUEUR1 P ; forfait général retiré : JOUEUR8 P");
  EXPECT_EQ(lu.joueur(c.ref(8))->parties[2].cl, "R");
  EXPECT_EQ(lu.joueur(c.ref(1))->parties[2].cl, "F");
  EXPECT_EQ(db::coupe::elimines(lu), (std::map<int, int>{{c.ref(8), 2}}));
  EXPECT_EQ(db::Tournoi(c.t().path(), true).joueur(c.ref(8))->parties[2].cl, "F");
}

// A failure of the cup module leaves no marks and keeps the announced ties.
TEST(CoupeSimple, EchecDuModule) {
  db::test::CoupeEssai c(8, false, 3);
  c.partie(1, 1, 8, 3);
  c.sql("CREATE TRIGGER panne BEFORE UPDATE ON JOUEUR BEGIN SELECT RAISE(ABORT, 'panne'); END");
  std::optional<ChoixCoupe> choix = ChoixCoupe{{1, 2, 3}};
  auto maj = maj_coupe(c.t(), choix);
  EXPECT_TRUE(maj.message.starts_with("Coupe : ")) << maj.message;
  EXPECT_TRUE(maj.etat.vide());
  EXPECT_EQ(choix, (ChoixCoupe{{1, 2, 3}}));
}

// The mend: a read-only tournament is never written; the eliminations it would get stay in memory.
TEST_F(Coupe, LectureSeuleEnMemoire) {
  const auto cote = db::complement::chemin(c.t().path());
  const auto date = std::filesystem::last_write_time(cote);
  const auto date_fichier = std::filesystem::last_write_time(c.t().path());
  db::Tournoi lu(c.t().path(), true);
  std::optional<ChoixCoupe> choix;
  auto maj = maj_coupe(lu, choix);
  EXPECT_EQ(
      maj.message,
      "Coupe : éliminés (forfait général) : JOUEUR8 P, JOUEUR7 P ; 1 égalité à départager (en orange) : "
      "menu contextuel de la table, « Départage »");
  EXPECT_EQ(lu.joueur(c.ref(8))->parties[3].cl, "F");
  EXPECT_EQ(lu.joueur(c.ref(8))->parties[6].cl, "F");
  EXPECT_EQ(std::filesystem::last_write_time(cote), date);
  EXPECT_EQ(std::filesystem::last_write_time(c.t().path()), date_fichier);
  EXPECT_EQ(db::Tournoi(c.t().path(), true).joueur(c.ref(8))->parties[3].cl, "R");
  EXPECT_EQ(maj_coupe(lu, choix).message, "");  // reported once

  lu.info["RondeActive"] = "3";
  EXPECT_EQ(lignes_indispo(lu, {}, {I_NOM, true}), (std::vector<int>{c.ref(7), c.ref(8)}));
}

}  // namespace
}  // namespace qovi::forms
