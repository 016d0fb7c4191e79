// Registering one player in an open tournament: duplicates by code, the event's rules, the page, the
// status text; and the players placed by hand noted for the next reconciliation.
#include <gtest/gtest.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "reference/complement.h"
#include "services/paquet.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using Ajout = essai::Joueurs;

TEST_F(Ajout, DoublonsParCodeSeulement) {
  evenement({"A"}, false, false);
  inscrire(chemin("A"), carte("Dupont", "jean", "A100", 500));
  inscrire(chemin("A"), carte("MARTIN", "Paul", "", 700));
  MainFrame& f = construire();
  ouvrir(chemin("A"));
  struct Cas {
    db::Fiche fiche;
    bool inscrit;
  };
  const Cas cas[] = {
      {carte("DUPONT", "Jean", "A100", 999), false},  // same code, other reference
      {carte("MARTINEZ", "Pablo", "", 700), false},   // no code, same reference
      {carte("MARTIN", "Paul", "B200", 700), false},  // another code, the same reference
      {carte("MARTIN", "Paul", "B200", 701), true},  {carte("MAIN", "Léa", "", 901), true},
      {carte("MAIN", "Léa", "", 902), true},  // hand-made cards: names are not compared
  };
  std::vector<std::string> refus;
  for (const Cas& c : cas)
    EXPECT_EQ(f._ajouter(c.fiche, nullptr, &refus), c.inscrit) << db::texte(c.fiche.at("Nom"));
  EXPECT_EQ(refus, (std::vector<std::string>{"Dupont jean est déjà inscrit dans ce tournoi.",
                                             "MARTIN Paul est déjà inscrit dans ce tournoi.",
                                             "MARTIN Paul est déjà inscrit dans ce tournoi."}));
  EXPECT_EQ(noms(chemin("A")).size(), 5u);
}

TEST_F(Ajout, PageCibleSelectionEtTexteDeStatut) {
  evenement({"A", "B"}, false, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  ASSERT_EQ(f.courant(), b);
  const int avant = suivie(b).rafraichissements;
  ASSERT_TRUE(f._ajouter(carte("DUPONT", "Jean", "A100")));
  EXPECT_EQ(info(), "DUPONT Jean inscrit");
  EXPECT_EQ(suivie(b).rafraichissements, avant + 1);
  EXPECT_EQ(suivie(b).selection, tournoi_de(b).liste_joueurs().back()->ref);
  ASSERT_TRUE(f._ajouter(carte("MARTIN", "Paul", "B200"), b));
  EXPECT_EQ(info(), "MARTIN Paul inscrit");
  db::Fiche roux = carte("ROUX", "Anne", "D400");
  roux["Sexe"] = std::string("F");
  ASSERT_TRUE(f._ajouter(roux, b));
  EXPECT_EQ(info(), "ROUX Anne inscrite");
  ASSERT_TRUE(f._ajouter(carte("PETIT", "Léa", "C300"), a));
  EXPECT_EQ(info(), "PETIT Léa inscrit dans A");
  EXPECT_EQ(suivie(a).selection, tournoi_de(a).liste_joueurs().back()->ref);
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"PETIT Léa"}));
}

// Nothing to register into, or a tournament that refuses the write: a box, or a line naming the card.
TEST_F(Ajout, RefusSansTournoiOuEcritureRefusee) {
  evenement({"A", "B"}, false, false);
  lecture_seule.insert(chemin("B"));
  MainFrame& f = construire();
  const db::Fiche jean = carte("DUPONT", "Jean", "A100");
  {
    Reponses reponses;
    EXPECT_FALSE(f._ajouter(jean));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Ouvrez d'abord un tournoi.");
  }
  std::vector<std::string> refus;
  EXPECT_FALSE(f._ajouter(jean, nullptr, &refus));
  Page* b = ouvrir(chemin("B"));
  EXPECT_FALSE(f._ajouter(jean, b, &refus));
  ASSERT_EQ(refus.size(), 2u);
  EXPECT_EQ(refus[0], "DUPONT Jean : Ouvrez d'abord un tournoi.");
  EXPECT_TRUE(refus[1].starts_with("DUPONT Jean : Tournoi ouvert en lecture seule")) << refus[1];
  EXPECT_FALSE(f._registre_minuterie.IsRunning());
  EXPECT_EQ(info(), "");
}

// `controle` false asks nothing; the waiting list is left only when asked; the reconciliation is always
// requested after a write.
TEST_F(Ajout, ControleEtListeDAttenteAuChoix) {
  const auto ev = evenement({"A", "B"});
  const std::string attente = ev.chemin_registre();
  inscrire(chemin("B"), carte("DUPONT", "Jean", "A100"));
  inscrire(attente, carte("DUPONT", "Jean", "A100"));
  inscrire(attente, carte("MARTIN", "Paul", "B200"));
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Reponses reponses;
  ASSERT_TRUE(f._ajouter(carte("DUPONT", "Jean", "A100"), a, nullptr, false));
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"MARTIN Paul"}));
  EXPECT_EQ(info(), "DUPONT Jean inscrit");  // his own text comes last

  ASSERT_TRUE(f._ajouter(carte("MARTIN", "Paul", "B200"), a, nullptr, true, {}, false));
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"MARTIN Paul"}));
  EXPECT_TRUE(f._registre_minuterie.IsRunning());
  ASSERT_TRUE(reconcilie());
  EXPECT_EQ(etats(ev), (std::vector<std::pair<std::string, std::string>>{{"DUPONT Jean", "affecte A, B"},
                                                                         {"MARTIN Paul", "affecte A"}}));
}

// The waiting list cannot be opened behind the registration: nothing is shown and the player stays written.
TEST_F(Ajout, ListeDAttenteIllisibleSansEffetSurLInscription) {
  const auto ev = evenement({"A"});
  std::filesystem::permissions(ev.chemin_registre(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  std::ofstream(ev.chemin_registre(), std::ios::trunc) << "pas un tournoi";
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Reponses reponses;
  EXPECT_TRUE(f._ajouter(carte("DUPONT", "Jean", "A100"), a));
  EXPECT_EQ(info(), "DUPONT Jean inscrit");
  ASSERT_TRUE(reconcilie());
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"DUPONT Jean"}));
}

TEST_F(Ajout, PlacesALaMainParEvenement) {
  const auto ev = evenement({"A", "B"});
  const auto sans_attente = evenement({"C"}, true, false, "autre");
  MainFrame& f = construire();
  f._noter_places_main(ev.chemin_registre(), {carte("DUPONT", "Jean")});
  f._noter_places_main(tournoi("Seul", 0, 7, "ailleurs"), {carte("DUPONT", "Jean")});
  f._noter_places_main(chemin("C", "autre"), {carte("DUPONT", "Jean")});
  EXPECT_TRUE(f._places_main.empty());

  f._noter_places_main(chemin("B"), {carte("DUPONT", "Jean"), carte("MARTIN", "Paul")});
  f._noter_places_main((dossier / "tournois" / "." / "A.dade").string(), {carte("PETIT", "Léa")});
  ASSERT_EQ(f._places_main.size(), 1u);
  std::vector<std::pair<std::string, std::string>> notees;
  for (const auto& [fiche, nom] : f._places_main.at(ev.chemin))
    notees.emplace_back(db::texte(fiche.at("Nom")), nom);
  EXPECT_EQ(notees, (std::vector<std::pair<std::string, std::string>>{
                        {"DUPONT", "B"}, {"MARTIN", "B"}, {"PETIT", "A"}}));
  EXPECT_FALSE(f._registre_minuterie.IsRunning());
}

// The question speaks of the player as the card says: "il" or "elle".
TEST_F(Ajout, QuestionDuJoueurEnRetardAccordee) {
  const std::pair<const char*, const char*> cas[] = {{"M", "il"}, {"F", "elle"}, {"", "il"}};
  int n = 0;
  for (const auto& [sexe, pronom] : cas) {
    const std::string nom = "S" + std::to_string(++n);
    tournoi(nom, 2, 7);
    {
      db::Tournoi t(chemin(nom));
      std::vector<int> refs;
      for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
      t.apparier(1, refs[0], refs[1]);
    }
    MainFrame& f = construire();
    ouvrir(chemin(nom));
    Reponses reponses;
    reponses.repondre(wxID_CANCEL);
    db::Fiche fiche = carte("INDIA", "Camille");
    fiche["Sexe"] = std::string(sexe);
    ASSERT_TRUE(f._ajouter(fiche));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, std::string("INDIA Camille arrive après la ronde 1, déjà appariée.\n"
                                                    "Que reçoit-") +
                                            pronom + " pour cette ronde ?");
    ASSERT_TRUE(fermer_fenetre());
  }
}

// A player typed once rounds are paired: checked in when the arbiter checks players in, and asked what
// the rounds he missed give him.
TEST_F(Ajout, JoueurSaisiEnCoursDeTournoi) {
  struct Cas {
    const char* quoi;
    int rondes_jouees;
    bool pointage;
    std::optional<double> points_exempt;
    int reponse;  // wxID_NONE: no question expected
    bool pointe;
    std::string cl;
    int res;
    std::string statut;
  };
  const Cas cas[] = {
      {"0 point", 1, true, std::nullopt, wxID_YES, true, "F", 0,
       "INDIA Paul inscrit ; la ronde 1 : 0 point (absent)"},
      {"joker d'un point", 2, true, std::nullopt, wxID_NO, true, "F", 6,
       "INDIA Paul inscrit ; les rondes 1 à 2 : Joker 1 point"},
      {"joker d'un demi-point", 1, true, 0.5, wxID_NO, true, "F", 2,
       "INDIA Paul inscrit ; la ronde 1 : Joker ½ point"},
      {"laissée disponible", 1, true, std::nullopt, wxID_CANCEL, true, "R", 0,
       "INDIA Paul inscrit ; la ronde 1 : laissée disponible"},
      {"exempt sans point : pas de joker à proposer", 1, true, 0.0, wxID_YES, true, "F", 0,
       "INDIA Paul inscrit ; la ronde 1 : 0 point (absent)"},
      {"pas de pointage dans ce tournoi", 1, false, std::nullopt, wxID_YES, false, "F", 0,
       "INDIA Paul inscrit ; la ronde 1 : 0 point (absent)"},
      {"tournoi pas commencé", 0, true, std::nullopt, wxID_NONE, false, "R", 0, "INDIA Paul inscrit"},
  };
  int n = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::string nom = "T" + std::to_string(++n);
    tournoi(nom, 2, 7);
    {
      db::Tournoi t(chemin(nom));
      std::vector<int> refs;
      for (const db::Joueur* j : t.liste_joueurs()) refs.push_back(j->ref);
      if (c.pointage) t.modifier_joueur(refs[0], {{"Pointe", std::int64_t{1}}});
      for (int r = 1; r <= c.rondes_jouees; ++r) {
        t.apparier(r, refs[0], refs[1]);
        t.set_resultat(r, refs[0], 3);
      }
      if (c.points_exempt) db::complement::ecrire(t.path(), {{"points_exempt", *c.points_exempt}});
    }
    MainFrame& f = construire();
    ouvrir(chemin(nom));
    Reponses reponses;
    if (c.reponse != wxID_NONE) reponses.repondre(c.reponse);
    ASSERT_TRUE(f._ajouter(carte("INDIA", "Paul")));
    EXPECT_EQ(info(), c.statut);
    ASSERT_EQ(reponses.vues.size(), c.reponse == wxID_NONE ? 0u : 1u);
    if (!reponses.vues.empty()) {
      EXPECT_EQ(
          reponses.vues[0].message,
          c.rondes_jouees == 1
              ? "INDIA Paul arrive après la ronde 1, déjà appariée.\nQue reçoit-il pour cette ronde ?"
              : "INDIA Paul arrive après les rondes 1 à 2, déjà appariées.\nQue reçoit-il pour ces rondes ?");
    }
    const db::Tournoi relu(chemin(nom), true);
    const db::Joueur* india = relu.liste_joueurs().back();
    EXPECT_EQ(db::vrai(db::champ(india->fiche, "Pointe")), c.pointe);
    for (int r = 1; r <= c.rondes_jouees; ++r) {
      EXPECT_EQ(india->parties[static_cast<std::size_t>(r)].cl, c.cl) << r;
      EXPECT_EQ(india->parties[static_cast<std::size_t>(r)].res, c.res) << r;
    }
    ASSERT_TRUE(fermer_fenetre());
  }
}

}  // namespace
}  // namespace qovi::app::mainframe
