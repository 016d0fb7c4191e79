// The exclusive event's question before a second tournament, and the waiting list the registered player
// leaves, on real files of one event.
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "export/journal.h"
#include "saisie/saisies.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "services/paquet.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using Controle = essai::Joueurs;
namespace reg = db::registre;

// A player twice in A and once in B, registered in C: the tournaments are named once each, in order.
TEST_F(Controle, ExclusifDemandeOuRefuse) {
  evenement({"B", "A", "C"});
  const db::Fiche jean = carte("DUPONT", "Jean", "A100");
  inscrire(chemin("B"), jean);
  inscrire(chemin("A"), jean);
  inscrire(chemin("A"), carte("Dupont", "Jean", "a100"));
  MainFrame& f = construire();
  Page* c = ouvrir(chemin("C"));
  db::Tournoi& t = tournoi_de(c);
  {
    Reponses reponses;
    reponses.repondre(wxID_NO).repondre(wxID_YES);
    EXPECT_FALSE(f._controle_evenement(jean, t));
    EXPECT_TRUE(f._controle_evenement(jean, t));
    ASSERT_EQ(reponses.vues.size(), 2u);
    EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Doublon");
    EXPECT_EQ(
        reponses.vues[0].message,
        "DUPONT Jean est déjà inscrit dans A, B.\n\nL'événement est exclusif : un joueur ne joue qu'un seul "
        "tournoi.\nL'inscrire quand même dans « C » ?");
  }
  Reponses aucune;
  std::vector<std::string> refus;
  EXPECT_FALSE(f._controle_evenement(jean, t, {}, &refus));
  EXPECT_FALSE(f._controle_evenement(carte("", "Jean", "A100"), t, {}, &refus));
  EXPECT_FALSE(f._controle_evenement(carte("", "", "A100"), t, {}, &refus));
  EXPECT_EQ(refus, (std::vector<std::string>{"DUPONT Jean : déjà inscrit dans A, B (événement exclusif)",
                                             "Jean : déjà inscrit dans A, B (événement exclusif)",
                                             " : déjà inscrit dans A, B (événement exclusif)"}));
  // The files the caller names do not count.
  EXPECT_TRUE(f._controle_evenement(jean, t, {chemin("A"), chemin("B")}, &refus));
  EXPECT_EQ(refus.size(), 3u);
  EXPECT_TRUE(aucune.vues.empty());
}

// No search, no question: the event is not exclusive, the file is in no event, the target is the
// waiting-list file, the only other place is the waiting list, or the names alone cannot prove it.
TEST_F(Controle, SansQuestion) {
  const auto libre = evenement({"A", "B"}, false, true, "libre");
  const auto strict = evenement({"A", "B"});
  const std::string seul = tournoi("Seul", 0, 7, "ailleurs");
  const db::Fiche jean = carte("DUPONT", "Jean", "A100");
  for (const std::string& fichier : {chemin("B", "libre"), chemin("B")}) inscrire(fichier, jean);
  inscrire(seul, jean);
  inscrire(chemin("B"), db::Fiche{{"Nom", "MARTIN"}, {"Prenom", "Paul"}, {"NeLe", db::Date{1990, 5, 1}}});
  inscrire(strict.chemin_registre(), carte("PETIT", "Léa", "P1"));
  MainFrame& f = construire();
  Reponses reponses;
  EXPECT_TRUE(f._controle_evenement(jean, tournoi_de(ouvrir(chemin("A", "libre")))));
  EXPECT_TRUE(f._controle_evenement(jean, tournoi_de(ouvrir(tournoi("Autre", 0, 7, "ailleurs")))));
  EXPECT_TRUE(f._controle_evenement(jean, tournoi_de(ouvrir(strict.chemin_registre()))));
  db::Tournoi& a = tournoi_de(ouvrir(chemin("A")));
  EXPECT_TRUE(f._controle_evenement(carte("PETIT", "Léa", "P1"), a));
  EXPECT_TRUE(f._controle_evenement(carte("MARTIN", "Paul"), a));  // "peut-etre": no birth date here
  EXPECT_TRUE(reponses.vues.empty());
}

// The registered player leaves the waiting list: every sure entry of him not paired there, whatever the
// event's exclusivity, with one status text each.
TEST_F(Controle, RetraitDeLaListeDAttente) {
  for (bool exclusif : {true, false}) {
    const std::string sous = exclusif ? "strict" : "libre";
    const auto ev = evenement({"A"}, exclusif, true, sous);
    const std::string attente = ev.chemin_registre();
    inscrire(attente, carte("DUPONT", "Jean", "A100"));
    inscrire(attente, carte("MARTIN", "Paul"));  // names alone: "peut-etre", stays
    inscrire(attente, carte("Dupont", "Jean", "a100"));
    inscrire(attente, carte("DUPONT", "Jeanne", "A100"));
    MainFrame& f = construire();
    Page* a = ouvrir(chemin("A", sous));
    Reponses reponses;
    const db::Fiche jean = carte("DUPONT", "Jean", "A100");
    EXPECT_TRUE(f._controle_evenement(jean, tournoi_de(a)));
    f._retirer_du_registre(tournoi_de(a), jean);
    EXPECT_EQ(noms(attente), (std::vector<std::string>{"MARTIN Paul"})) << sous;
    EXPECT_EQ(info(), "DUPONT Jeanne retiré des joueurs en attente (affecté à A)") << sous;
    std::vector<std::string> supprimees;  // journaled, so that a replay removes them again
    for (const db::LigneJournal& l : db::lire_journal(db::chemin_journal(db::Tournoi(attente, true))))
      if (l.action == db::saisies::ACTION_SUPPRESSION)
        supprimees.push_back(l.texte.substr(0, l.texte.find(" : ")));
    EXPECT_EQ(supprimees, (std::vector<std::string>{"DUPONT Jean", "Dupont Jean", "DUPONT Jeanne"})) << sous;
    EXPECT_TRUE(reponses.vues.empty());
    ASSERT_TRUE(fermer_fenetre());
  }
}

// Open in a tab, the waiting list loses the entry at once, without an undo for it; a paired entry stays.
TEST_F(Controle, ListeDAttenteOuverteEtJoueurApparie) {
  const auto ev = evenement({"A"});
  const std::string attente = ev.chemin_registre();
  const int jean = inscrire(attente, carte("DUPONT", "Jean", "A100"));
  const int luc = inscrire(attente, carte("DURAND", "Luc", "D400"));
  const int paul = inscrire(attente, carte("MARTIN", "Paul", "M500"));
  MainFrame& f = construire();
  Page* onglet = ouvrir(attente);
  db::Tournoi& t_attente = tournoi_de(onglet);
  t_attente.apparier(1, luc, paul);
  const std::size_t annulables = t_attente.annulations.size();
  Page* a = ouvrir(chemin("A"));
  const int avant = essai::Joueurs::suivie(onglet).rafraichissements;
  f._retirer_du_registre(tournoi_de(a), carte("DUPONT", "Jean", "A100"));
  f._retirer_du_registre(tournoi_de(a), carte("DURAND", "Luc", "D400"));
  EXPECT_EQ(t_attente.joueur(jean), nullptr);
  EXPECT_NE(t_attente.joueur(luc), nullptr);
  EXPECT_EQ(t_attente.annulations.size(), annulables);
  EXPECT_EQ(essai::Joueurs::suivie(onglet).rafraichissements, avant + 2);
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"DURAND Luc", "MARTIN Paul"}));
  // Registering into the waiting-list file itself takes nobody out of it.
  f._retirer_du_registre(t_attente, carte("DURAND", "Luc", "D400"));
  EXPECT_EQ(noms(attente).size(), 2u);
}

}  // namespace
}  // namespace qovi::app::mainframe
