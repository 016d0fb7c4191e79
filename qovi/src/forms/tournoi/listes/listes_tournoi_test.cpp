#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "berger/berger.h"
#include "coupe/coupe.h"
#include "departages/essai_tournoi.h"
#include "tournoi/listes/attributs.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes/constantes.h"
#include "tournoi/listes/filtres.h"
#include "tournoi/listes/tri.h"

namespace qovi::forms {
namespace {

using db::Fiche;
using db::test::TournoiEssai;

enum { ZOLA, ELIE, LUC, ALICE, DUPONT, MARTIN, EBERT, ABEL };

Fiche fiche(const char* nom, const char* prenom, std::int64_t elo) {
  Fiche f{{"Nom", nom}, {"Prenom", prenom}, {"Fide", "F"}};
  if (elo) f["Elo"] = elo;
  return f;
}

// A Swiss of 8 players in its second round. Accented names, a surname typed in lower case,
// Martin unrated and checked in. Round 1 played; round 2: Élie-Alice (no result), Luc-Ébert
// (1-0), Abel's bye; Zola on a one-point joker, Dupont on a half-point one, Martin forfeit.
class Suisse : public ::testing::Test {
 protected:
  Suisse()
      : e(3, {fiche("Zola", "Émile", 1800), fiche("Élie", "Anne", 2100), fiche("durand", "Luc", 1800),
              fiche("DURAND", "Alice", 1650), fiche("Dupont", "Jean", 1800), fiche("Martin", "Chloé", 0),
              fiche("Ébert", "Zoé", 1950), fiche("Abel", "Hélène", 1400)}) {
    auto& t = *e.t;
    t.modifier_joueur(e.ref(ZOLA), {{"Cat", "SenM"}, {"Club", "Lyon"}, {"NeLe", db::Date{1980, 5, 2}}});
    t.modifier_joueur(e.ref(ELIE), {{"Cat", " senF"}, {"Club", "annecy"}, {"NeLe", db::Date{1975, 1, 9}}});
    t.modifier_joueur(e.ref(MARTIN), {{"Pointe", std::int64_t{1}}, {"Club", "Échecs Club"}});
    t.modifier_joueur(e.ref(LUC), {{"Rapide", std::int64_t{1500}}, {"RapideFide", " N "}});
    t.modifier_joueur(e.ref(ABEL), {{"Fixe", std::int64_t{12}}});
    e.partie(1, ELIE, ZOLA, 3);
    e.partie(1, EBERT, DUPONT, 2);
    e.partie(1, LUC, ALICE, 1);
    e.partie(1, ABEL, MARTIN, 3);
    t.apparier(2, e.ref(ELIE), e.ref(ALICE));
    e.partie(2, LUC, EBERT, 3);
    e.exempt(2, ABEL);
    t.joker(e.ref(ZOLA), 2, 6);
    t.joker(e.ref(DUPONT), 2, 2);
    t.forfait(e.ref(MARTIN), 2);
    t.set_ronde_active(2);
  }
  std::vector<const db::Joueur*> tous() const { return std::as_const(*e.t).liste_joueurs(); }
  std::vector<const db::Joueur*> parmi(std::initializer_list<int> qui) const {
    std::vector<const db::Joueur*> res;
    for (int i : qui) res.push_back(&e.joueur(i));
    return res;
  }
  std::vector<int> refs(std::initializer_list<int> qui) const {
    std::vector<int> res;
    for (int i : qui) res.push_back(e.ref(i));
    return res;
  }

  TournoiEssai e;
};

std::vector<std::string> titres(const PlanColonnes& plan) {
  std::vector<std::string> res;
  for (const auto& c : plan.colonnes()) res.push_back(c.titre);
  return res;
}

const std::vector<std::string> DETAIL = {"",     "Né le",       "Cat",  "Sexe",  "Ok",
                                         "Payé", "Commentaire", "Club", "Ligue", "Fédération"};

std::vector<std::string> joueurs_attendus(bool tirage, const std::string& classement) {
  std::vector<std::string> res = {"", "N°", "Ref"};
  if (tirage) res.push_back("Tirage");
  for (const char* t : {"Pts", "Nom", "Prénom"}) res.push_back(t);
  res.push_back(classement);
  res.push_back("Ty");
  res.insert(res.end(), DETAIL.begin(), DETAIL.end());
  return res;
}

TEST_F(Suisse, ColonnesSelonLeGenreEtLeClassement) {
  struct Cas {
    const char* nom;
    std::function<void(db::Tournoi&)> regler;
    bool tirage;
    std::string classement;
  };
  const std::vector<Cas> cas = {
      {"suisse Elo", [](db::Tournoi&) {}, false, "Elo"},
      {"suisse rapide", [](db::Tournoi& t) { t.set_info("ClassElo", " rapide "); }, false, "Rapide"},
      {"suisse blitz", [](db::Tournoi& t) { t.set_info("ClassElo", "Blitz"); }, false, "Blitz"},
      {"inconnu", [](db::Tournoi& t) { t.set_info("ClassElo", "Standard"); }, false, "Elo"},
      {"toutes rondes", [](db::Tournoi& t) { t.set_info("Genre", "ToutesRondes"); }, true, "Elo"},
      {"coupe", [](db::Tournoi& t) { db::coupe::definir(t, true); }, true, "Elo"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    c.regler(*e.t);
    auto choix = choisir_colonnes(*e.t);
    PlanColonnes j(COLS_JOUEURS, CENTRE_JOUEURS), d(COLS_JOUEURS, CENTRE_JOUEURS);
    j.afficher(choix.joueurs, choix.titres);
    d.afficher(choix.dispo, choix.titres);
    EXPECT_EQ(titres(j), joueurs_attendus(c.tirage, c.classement));
    EXPECT_EQ(titres(d), (std::vector<std::string>{"", "Pts", "Nom", "Prénom", c.classement}));
    EXPECT_EQ(j.colonnes().front().largeur, 0);
    db::coupe::definir(*e.t, false);
    e.t->set_info("Genre", "Suisse");
    e.t->set_info("ClassElo", "Elo");
  }
}

TEST_F(Suisse, ColonnePlaceDeLaZoneDesTables) {
  const auto garder = db::Tournoi::garder_trous;
  struct Cas {
    int ronde;
    bool trous;
    bool place;
  };
  // Round 2 has Abel's fixed board, but as a bye it is never moved: round 1 is.
  for (auto [ronde, trous, place] :
       {Cas{0, true, false}, Cas{1, true, true}, Cas{1, false, false}, Cas{2, true, false}}) {
    SCOPED_TRACE(ronde);
    db::Tournoi::garder_trous = [trous = trous] { return trous; };
    e.t->set_ronde_active(ronde);
    PlanColonnes p(COLS_PAIRINGS, CENTRE_PAIRINGS);
    p.afficher(choisir_colonnes(*e.t).tables);
    std::vector<std::string> attendu = {"Ech.", "Pts", "Blancs", "Res.", "Noirs", "Pts"};
    if (place) attendu.push_back("Place");
    EXPECT_EQ(titres(p), attendu);
    EXPECT_EQ(p.positions_pts(), (std::vector<int>{1, 5}));
    EXPECT_FALSE(p.position(1));
    EXPECT_FALSE(p.position(7));
  }
  db::Tournoi::garder_trous = garder;
}

TEST(PlanColonnes, ReconstruitSeulementSurChangement) {
  PlanColonnes p(COLS_JOUEURS, CENTRE_JOUEURS);
  EXPECT_TRUE(p.afficher({0, C_NUM, C_REF, C_ELO}));
  EXPECT_FALSE(p.afficher({0, C_NUM, C_REF, C_ELO}, {}));
  EXPECT_TRUE(p.afficher({0, C_REF, C_NUM, C_ELO}));
  EXPECT_TRUE(p.afficher({0, C_REF, C_NUM, C_ELO}, {{C_ELO, "Rapide"}}));
  EXPECT_FALSE(p.afficher({0, C_REF, C_NUM, C_ELO}, {{C_ELO, "Rapide"}}));
  EXPECT_EQ(p.colonnes()[2].titre, "N°");
  EXPECT_TRUE(p.colonnes()[2].centre);
  EXPECT_FALSE(p.colonnes()[1].centre);
  EXPECT_EQ(p.colonnes()[3].titre, "Rapide");
  EXPECT_EQ(p.logique(1), C_REF);
  EXPECT_FALSE(p.logique(-1));
  EXPECT_FALSE(p.logique(4));
  EXPECT_FALSE(p.position(C_TIRAGE));
  EXPECT_THROW(p.afficher({0, 19}), std::out_of_range);
}

TEST_F(Suisse, ClicsSurEloPuisTriDesJoueurs) {
  // Ties in name order both ways; accents and case folded as in the event's list (Ébert among the E's);
  // a lower-case surname ties with its capitals.
  const auto par_nom = refs({ABEL, DUPONT, ALICE, LUC, EBERT, ELIE, MARTIN, ZOLA});
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), std::nullopt, true, {}), par_nom);

  std::optional<Tri> tri;
  tri = clic_entete_joueurs(tri, C_ELO);
  ASSERT_EQ(tri, (Tri{C_ELO, false}));
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), tri, true, {}),
            refs({ELIE, EBERT, DUPONT, LUC, ZOLA, ALICE, ABEL, MARTIN}));
  tri = clic_entete_joueurs(tri, C_ELO);
  ASSERT_EQ(tri, (Tri{C_ELO, true}));
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), tri, true, {}),
            refs({MARTIN, ABEL, ALICE, DUPONT, LUC, ZOLA, EBERT, ELIE}));

  // In a rapid tournament Luc's rapid rating counts; the others fall back to Elo.
  e.t->set_info("ClassElo", "Rapide");
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), tri, true, {}),
            refs({MARTIN, ABEL, LUC, ALICE, DUPONT, ZOLA, EBERT, ELIE}));
}

TEST(ClicEntete, SuitesDeClics) {
  struct Cas {
    const char* nom;
    std::optional<Tri> avant;
    std::optional<int> col;
    std::optional<Tri> apres;
  };
  const std::vector<Cas> cas = {
      {"Pts commence décroissant", std::nullopt, C_PTS, Tri{C_PTS, false}},
      {"Nom commence croissant", std::nullopt, C_NOM, Tri{C_NOM, true}},
      {"même colonne inverse", Tri{C_NOM, true}, C_NOM, Tri{C_NOM, false}},
      {"Club après Elo", Tri{C_ELO, false}, C_CLUB, Tri{C_CLUB, true}},
      {"retour sur Elo", Tri{C_CLUB, true}, C_ELO, Tri{C_ELO, false}},
      {"N° ne fait rien", Tri{C_NOM, true}, C_NUM, std::nullopt},
      {"colonne vide ne fait rien", std::nullopt, 0, std::nullopt},
      {"hors colonnes", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(clic_entete_joueurs(c.avant, c.col), c.apres);
  }
  EXPECT_EQ(clic_entete_indispo(Tri{I_NOM, true}, I_PTS), (Tri{I_PTS, false}));
  EXPECT_EQ(clic_entete_indispo(Tri{I_NOM, true}, I_ST), (Tri{I_ST, true}));
  EXPECT_EQ(clic_entete_indispo(Tri{I_NOM, true}, -1), std::nullopt);
  EXPECT_EQ(clic_entete_pairings(Tri{0, true}, 6), (Tri{6, false}));
  EXPECT_EQ(clic_entete_pairings(Tri{0, true}, 0), (Tri{0, false}));
  EXPECT_EQ(clic_entete_pairings(Tri{0, true}, 5), (Tri{5, true}));
  EXPECT_EQ(clic_entete_pairings(Tri{0, true}, std::nullopt), std::nullopt);
}

TEST_F(Suisse, ClesDesColonnesDesJoueurs) {
  struct Cas {
    int col;
    bool ascendant;
    std::vector<int> ordre;
  };
  const std::vector<Cas> cas = {
      {C_NELE, true, {ELIE, ZOLA, ABEL, DUPONT, ALICE, LUC, EBERT, MARTIN}},
      {C_NELE, false, {ABEL, DUPONT, ALICE, LUC, EBERT, MARTIN, ZOLA, ELIE}},
      {C_OK, true, {ABEL, DUPONT, ALICE, LUC, EBERT, ELIE, ZOLA, MARTIN}},
      {C_CLUB, true, {ABEL, DUPONT, ALICE, LUC, EBERT, ELIE, MARTIN, ZOLA}},  // annecy, Échecs Club, Lyon
      {C_CAT, true, {ABEL, DUPONT, ALICE, LUC, EBERT, MARTIN, ELIE, ZOLA}},
      {C_SEXE, true, {ABEL, DUPONT, ALICE, LUC, EBERT, MARTIN, ELIE, ZOLA}},
      {C_TIRAGE, false, {ABEL, DUPONT, ALICE, LUC, EBERT, ELIE, MARTIN, ZOLA}},
      {C_REF, false, {ABEL, EBERT, MARTIN, DUPONT, ALICE, LUC, ELIE, ZOLA}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.col);
    std::vector<int> attendu;
    for (int i : c.ordre) attendu.push_back(e.ref(i));
    EXPECT_EQ(ordonner_joueurs(*e.t, tous(), Tri{c.col, c.ascendant}, true, {}), attendu);
  }
  EXPECT_THROW(cle_colonne(*e.t, C_NUM, true, {}), std::out_of_range);
  EXPECT_THROW(cle_colonne(*e.t, 0, true, {}), std::out_of_range);
}

TEST_F(Suisse, PointsDeLaZone2AvecFictifs) {
  const Fictifs fictifs = {{e.ref(LUC), 1.0}, {e.ref(EBERT), 1.0}};
  auto tri = clic_entete_joueurs(std::nullopt, C_PTS);
  // Before round 2: Élie, Alice, Abel 1; Luc 0+1 and Ébert ½+1; Dupont ½.
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), tri, false, fictifs),
            refs({EBERT, ABEL, ALICE, LUC, ELIE, DUPONT, MARTIN, ZOLA}));
  tri = clic_entete_joueurs(tri, C_PTS);
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), tri, false, fictifs),
            refs({MARTIN, ZOLA, DUPONT, ABEL, ALICE, LUC, ELIE, EBERT}));

  // The Joueurs page sorts by the total, without fictitious points.
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), tri, true, fictifs),
            ordonner_joueurs(*e.t, tous(), tri, true, {}));

  EXPECT_EQ(pts_ronde(*e.t, false), 1);
  EXPECT_EQ(pts_ronde(*e.t, true), 3);
  EXPECT_EQ(pts(*e.t, e.joueur(EBERT), 1, fictifs), "½+1");
  EXPECT_EQ(pts(*e.t, e.joueur(DUPONT), 1, fictifs), "½");
  EXPECT_EQ(pts(*e.t, e.joueur(EBERT), 3, fictifs), "½");
}

TEST_F(Suisse, TriDeLaZone1) {
  const auto indispo = parmi({ZOLA, DUPONT, MARTIN});
  struct Cas {
    Tri tri;
    std::vector<int> ordre;
  };
  for (const auto& [tri, ordre] : std::vector<Cas>{
           {{I_NOM, true}, {DUPONT, MARTIN, ZOLA}},
           {{I_ST, true}, {MARTIN, ZOLA, DUPONT}},
           {{I_ST, false}, {DUPONT, ZOLA, MARTIN}},
           {{I_PTS, false}, {DUPONT, MARTIN, ZOLA}},
           {{I_PRENOM, true}, {MARTIN, ZOLA, DUPONT}},  // Chloé, Émile, Jean
       }) {
    SCOPED_TRACE(tri.colonne);
    std::vector<int> attendu;
    for (int i : ordre) attendu.push_back(e.ref(i));
    EXPECT_EQ(ordonner_indispo(indispo, tri, 2), attendu);
  }
}

TEST_F(Suisse, TriDeLaZoneDesTables) {
  // Boards of round 2: 1 Élie-Alice (no result), 2 Luc-Ébert, 3 Abel's bye.
  const auto tables = e.t->appariements(2);
  ASSERT_EQ(tables.size(), 3u);
  struct Cas {
    Tri tri;
    std::vector<int> boards;
  };
  for (const auto& [tri, boards] : std::vector<Cas>{
           {{0, true}, {1, 2, 3}},
           {{0, false}, {3, 2, 1}},
           {{5, true}, {1, 2, 3}},  // DURAND, Ébert, EXEMPT: the bye among the names
           {{6, true}, {3, 2, 1}},  // the bye's -1 first
           {{P_PLACE, false}, {3, 2, 1}},
           {{P_PLACE, true}, {1, 2, 3}},
           {{2, false}, {1, 3, 2}},  // ties keep board order
           {{3, true}, {3, 2, 1}},
       }) {
    SCOPED_TRACE(tri.colonne);
    EXPECT_EQ(ordonner_tables(tables, tri, 2), boards);
  }
  EXPECT_EQ(ordonner_tables(tables, Tri{4, true}, 2).back(), 1);  // no result sorts as "~"
}

TEST(Fleche, SelonLaColonneAffichee) {
  PlanColonnes p(COLS_JOUEURS, CENTRE_JOUEURS);
  p.afficher({0, C_NUM, C_REF, C_PTS});
  EXPECT_EQ(fleche(Tri{C_PTS, false}, p), std::make_pair(3, false));
  EXPECT_FALSE(fleche(Tri{C_TIRAGE, true}, p));
  EXPECT_FALSE(fleche(std::nullopt, p));
  p.afficher({0, C_NUM, C_REF, C_TIRAGE, C_PTS});
  EXPECT_EQ(fleche(Tri{C_TIRAGE, true}, p), std::make_pair(3, true));
}

TEST_F(Suisse, FiltresEtRecherche) {
  struct Cas {
    const char* saisie;
    int selection;
    bool ins;
    std::vector<int> gardes;
  };
  const std::vector<Cas> cas = {
      {"", -1, true, {ZOLA, ELIE, LUC, ALICE, DUPONT, MARTIN, EBERT, ABEL}},
      {"   ", 0, false, {ZOLA, ELIE, LUC, ALICE, DUPONT, MARTIN, EBERT, ABEL}},
      {"  dur ", 0, true, {LUC, ALICE}},
      // Accents and case folded on both sides, as the event's search does.
      {"é", 0, true, {ZOLA, ELIE, ALICE, DUPONT, MARTIN, EBERT, ABEL}},
      {"ELIE", 0, true, {ELIE}},
      {"ebert zoe", 0, true, {EBERT}},
      {"HÉLÈNE", 0, true, {ABEL}},
      {"lie", 0, true, {ELIE}},      // from inside a name
      {"zola é", 0, true, {ZOLA}},   // across surname and first name
      {"zola  é", 0, true, {ZOLA}},  // blanks folded too
      {"zolae", 0, true, {}},
      {"", 3, true, {ZOLA, ELIE, LUC, ALICE, DUPONT, EBERT, ABEL}},  // Non Pointés
      {"", 2, true, {}},                                             // general forfeit only
      {"", 2, false, {ZOLA, DUPONT, MARTIN}},                        // and this round's
      {"", 8, true, {ABEL}},                                         // Table Fixe
      {"d", 3, true, {LUC, ALICE, DUPONT}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.saisie) + "/" + std::to_string(c.selection) + (c.ins ? "/ins" : ""));
    std::vector<int> attendu;
    for (int i : c.gardes) attendu.push_back(e.ref(i));
    EXPECT_EQ(joueurs_filtres(*e.t, Filtres::depuis(c.saisie, c.selection), c.ins), attendu);
  }
}

TEST(Filtres, MarquesDesEntetes) {
  EXPECT_EQ(marques_entetes(Filtres::depuis(" ", -1)), (MarquesEntetes{}));
  EXPECT_EQ(marques_entetes(Filtres::depuis("x", 0)), (MarquesEntetes{true, true, true, true}));
  EXPECT_EQ(marques_entetes(Filtres::depuis("", 4)), (MarquesEntetes{true, true, true, false}));
}

TEST(Statuts, DeLaZone1ParCodeDeResultat) {
  for (auto [code, statut] : std::vector<std::pair<int, std::string>>{
           {6, "J1"}, {2, "J½"}, {4, "F0"}, {5, "F0"}, {0, "F0"}, {3, "F0"}}) {
    EXPECT_EQ(statut_indispo(code), statut) << code;
  }
}

TEST_F(Suisse, TypeDuClassementSansRepli) {
  e.t->set_info("ClassElo", "Rapide");
  EXPECT_EQ(type_classement(*e.t, e.joueur(LUC)), "N");
  EXPECT_EQ(type_classement(*e.t, e.joueur(ZOLA)), "");  // Fide "F" is not the rapid type
  EXPECT_EQ(rating(*e.t, e.joueur(ZOLA)), 1800);
  EXPECT_EQ(rating(*e.t, e.joueur(MARTIN)), 0);
  EXPECT_EQ(ordonner_joueurs(*e.t, tous(), Tri{C_TYPE, false}, true, {}),
            refs({LUC, ABEL, DUPONT, ALICE, EBERT, ELIE, MARTIN, ZOLA}));
}

TEST(Attributs, CarteDuJoueur) {
  EXPECT_EQ(categorie({{"Cat", " SenF "}}), "Sen");
  EXPECT_EQ(categorie({}), "");
  EXPECT_EQ(sexe({{"Sexe", " f "}}), "F");
  EXPECT_EQ(sexe({{"Cat", "SenF"}}), "F");
  EXPECT_EQ(sexe({{"Cat", "Sen"}}), "");
  EXPECT_EQ(sexe({{"Sexe", "M"}, {"Cat", "SenF"}}), "M");
  EXPECT_EQ(classement({{"ClassElo", " blitz"}}), "Blitz");
  EXPECT_EQ(classement({}), "Elo");
}

}  // namespace
}  // namespace qovi::forms
