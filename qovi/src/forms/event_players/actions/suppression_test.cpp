// Deleting players from the event's files and withdrawing waiting duplicates, on real files open as
// the fake main window's pages: the questions, the files asked for, what is deleted, refusals.
#include <gtest/gtest.h>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_fichiers.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;
using common3::ui::Niveau;
using essai::Actions;

// Serves both as the rows' tournament name and as the key of the waiting list's page, since the
// registry file is handled like one more tournament.
const std::string ATTENTE_SUPPRESSION(reg::NOM_REGISTRE);

// A row of a player who is in no page's tournament under that Ref: the model refuses to delete him.
Ligne fantome(const std::string& tournoi, const std::string& nom, int ref) {
  // The null third argument leaves the row without a registration; deletion reads only the player,
  // his ref and his name.
  auto p = std::make_shared<reg::Presence>();
  p->tournoi = tournoi;
  p->ref = ref;
  p->fiche = {{"Nom", nom}, {"Prenom", "Zoé"}};
  return Ligne(tournoi, p, nullptr);
}

using Suppression = Actions;

// The rows are given as B, waiting list, A, A, so the summary's alphabetical order, the names'
// order and the refresh order can be told apart. The last row has no player and must appear
// nowhere, which is why A counts 2 and not 3.
TEST_F(Suppression, DeuxTournoisEtLAttenteEnUneQuestion) {
  reponses.repondre(wxID_OK);
  vue->supprimer({ligne("PETIT", "B"), ligne("DURAND", ATTENTE_SUPPRESSION), ligne("MARTIN", "A"),
                  ligne("DUBOIS", "A"), Ligne("A", nullptr, nullptr)});

  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Suppression");
  EXPECT_EQ(reponses.vues[0].message,
            "Supprimer :\n\nA : 2 joueur(s)\nB : 1 joueur(s)\nEn attente : 1 joueur(s)\n\n"
            "PETIT Luc\nDURAND Marc\nMARTIN Paul\nDUBOIS Léa");
  ASSERT_EQ(principale->demandes_pages.size(), 1u);
  // The registry's name stays in the set of files asked for, and the flag beside it is raised as
  // well.
  EXPECT_EQ(principale->demandes_pages[0], (std::set<std::string>{"A", "B", ATTENTE_SUPPRESSION}));
  EXPECT_TRUE(principale->avec_registres[0]);

  EXPECT_TRUE(noms("A").empty());
  EXPECT_TRUE(noms("B").empty());
  // MARTIN was deleted from A only. The row chosen decides the file, so his entry in the waiting
  // list stays.
  EXPECT_EQ(noms(ATTENTE_SUPPRESSION), std::vector<std::string>{"MARTIN Paul"});
  EXPECT_EQ(cartes_journalisees("A"), (std::vector<std::string>{"- MARTIN Paul", "- DUBOIS Léa"}));
  EXPECT_EQ(cartes_journalisees(ATTENTE_SUPPRESSION), std::vector<std::string>{"- DURAND Marc"});
  // Each file refreshed after its own rows, in the order of the first rows.
  EXPECT_EQ(principale->rafraichies,
            (std::vector<wxWindow*>{onglets["B"], onglets[ATTENTE_SUPPRESSION], onglets["A"]}));
  EXPECT_EQ(principale->registres_a_jour, (std::vector<fs::path>{b, attente, a}));
  EXPECT_TRUE(cadre->avis.empty());
  EXPECT_FALSE(present("PETIT", "B"));  // the view was refreshed at once
  EXPECT_TRUE(present("MARTIN", ATTENTE_SUPPRESSION));
}

// Without a waiting row the registry is not asked for, and the flag passed to pages_evenement
// stays false.
TEST_F(Suppression, TournoisSeulsSansLeFichierDAttente) {
  reponses.repondre(wxID_OK);
  vue->supprimer({ligne("MARTIN", "A")});
  ASSERT_EQ(principale->avec_registres.size(), 1u);
  EXPECT_FALSE(principale->avec_registres[0]);
  EXPECT_EQ(noms("A"), std::vector<std::string>{"DUBOIS Léa"});
  EXPECT_EQ(noms(ATTENTE_SUPPRESSION).size(), 2u);
}

// Three ways out in the order of the code: no player in the rows, a refused question, then no
// pages obtained. The checks at the end cover all three together.
TEST_F(Suppression, RienAvantLaQuestionNiSansAccord) {
  vue->supprimer({Ligne("A", nullptr, nullptr)});  // registrations without a player
  EXPECT_TRUE(reponses.vues.empty());

  reponses.repondre(wxID_CANCEL);
  vue->supprimer({ligne("MARTIN", "A")});
  EXPECT_EQ(reponses.vues.size(), 1u);
  // With no pages given back, supprimer returns after its request but before it touches a
  // tournament.
  principale->pages_donnees.reset();  // a file that cannot be opened
  reponses.repondre(wxID_OK);
  vue->supprimer({ligne("MARTIN", "A")});

  // The single request comes from the accepted question; the cancelled one stopped before asking
  // for files.
  EXPECT_EQ(principale->demandes_pages.size(), 1u);
  EXPECT_EQ(noms("A").size(), 2u);
  EXPECT_TRUE(principale->rafraichies.empty());
  EXPECT_TRUE(principale->registres_a_jour.empty());
}

// Tries both sides of the limit. With 15 rows the last name is NOM14 and nothing follows; with 16,
// NOM15 is cut and "..." takes its place, while the count for B still says 16.
TEST_F(Suppression, QuinzeNomsAuPlus) {
  for (const auto& [nombre, fin] :
       std::vector<std::pair<int, std::string>>{{15, "NOM14 Zoé"}, {16, "NOM14 Zoé\n..."}}) {
    std::vector<Ligne> lignes;
    for (int i = 0; i < nombre; ++i) lignes.push_back(fantome("B", "NOM" + std::to_string(i), 100 + i));
    // Cancelling keeps the files unchanged between the two rounds, so only the question is tested.
    reponses.repondre(wxID_CANCEL);
    vue->supprimer(lignes);
    const std::string& message = reponses.vues.back().message;
    EXPECT_TRUE(message.ends_with("\nNOM13 Zoé\n" + fin)) << message;
    EXPECT_NE(message.find("B : " + std::to_string(nombre) + " joueur(s)"), std::string::npos);
  }
}

// Each case mixes one row that can be deleted with rows that are refused. One refusal gives the
// singular text, two give the plural, and both must come as a single notice.
TEST_F(Suppression, RefusRassemblesEnUneLigne) {
  struct Cas {
    Ligne supprimee;
    std::vector<Ligne> refusees;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {ligne("PETIT", "B"), {fantome("A", "FANTOME", 99)}, "Non supprimé : 1"},
      {ligne("DUBOIS", "A"),
       {fantome("A", "FANTOME", 99), fantome(ATTENTE_SUPPRESSION, "ESPRIT", 98)},
       "Non supprimés : 2"},
  };
  for (const auto& c : cas) {
    // The notices are cleared, but the files are not restored: the second case starts from what
    // the first left, and the checks after the loop rely on both deletions.
    cadre->avis.clear();
    reponses.repondre(wxID_OK);
    std::vector<Ligne> lignes = c.refusees;
    // The valid row goes first. In the second case this puts DUBOIS and FANTOME in the same group
    // for A, so A is handled before the waiting list and FANTOME is the first remark.
    lignes.insert(lignes.begin(), c.supprimee);
    vue->supprimer(lignes);
    ASSERT_EQ(cadre->avis.size(), 1u) << c.texte;
    EXPECT_EQ(cadre->avis[0].texte, c.texte);
    EXPECT_EQ(cadre->avis[0].niveau, Niveau::INFO);
    EXPECT_EQ(cadre->avis[0].remarques.front(), "FANTOME Zoé (A) : Joueur inconnu : 99");
    EXPECT_EQ(cadre->avis[0].remarques.size(), c.refusees.size());
  }
  EXPECT_EQ(cadre->avis[0].remarques.back(), "ESPRIT Zoé (En attente) : Joueur inconnu : 98");
  // The others were deleted all the same.
  EXPECT_TRUE(noms("B").empty());
  // DUBOIS went in the second case; MARTIN was never selected.
  EXPECT_EQ(noms("A"), std::vector<std::string>{"MARTIN Paul"});
}

using Retrait = Actions;

// Withdrawing removes the waiting entry only: A keeps its two players, and the only page refreshed
// is the waiting list's.
TEST_F(Retrait, LeDoublonQuitteLAttenteEtResteDansSonTournoi) {
  const Ligne doublon = ligne("MARTIN", ATTENTE_SUPPRESSION);
  EXPECT_EQ(doublon.sorte, "doublon");
  reponses.repondre(wxID_OK);
  vue->retirer({doublon});

  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi");
  EXPECT_EQ(reponses.vues[0].message,
            "Retirer des joueurs en attente (ils sont déjà dans un tournoi) :\n\nMARTIN Paul");
  // The set of names is empty because the registry is asked for by the flag alone.
  EXPECT_EQ(principale->demandes_pages, std::vector<std::set<std::string>>{{}});
  EXPECT_EQ(noms(ATTENTE_SUPPRESSION), std::vector<std::string>{"DURAND Marc"});
  EXPECT_EQ(cartes_journalisees(ATTENTE_SUPPRESSION), std::vector<std::string>{"- MARTIN Paul"});
  EXPECT_EQ(noms("A").size(), 2u);
  EXPECT_EQ(principale->rafraichies, std::vector<wxWindow*>{onglets[ATTENTE_SUPPRESSION]});
  EXPECT_EQ(principale->registres_a_jour, std::vector<fs::path>{attente});
  EXPECT_TRUE(present("MARTIN", ATTENTE_SUPPRESSION));  // refreshed only once the reconciliation has run
  // The view is refreshed later, so the test has to wait for the row to go, for 3 seconds at most.
  EXPECT_TRUE(ui_essai::attendre_que([&] { return !present("MARTIN", ATTENTE_SUPPRESSION); }, 3s));
  EXPECT_TRUE(present("MARTIN", "A"));
}

// Unlike in supprimer, the file is asked for before the question, so a cancelled withdrawal still
// counts one request and leaves both waiting players in place.
TEST_F(Retrait, AnnuleApresAvoirOuvertLeFichier) {
  reponses.repondre(wxID_CANCEL);
  vue->retirer({ligne("MARTIN", ATTENTE_SUPPRESSION)});
  EXPECT_EQ(principale->demandes_pages.size(), 1u);
  EXPECT_TRUE(principale->avec_registres[0]);
  EXPECT_EQ(noms(ATTENTE_SUPPRESSION).size(), 2u);
  EXPECT_TRUE(principale->registres_a_jour.empty());
}

// The valid row stands between two refused ones, to show that the loop goes on after a refusal and
// that later refusals are still told.
TEST_F(Retrait, ChaqueRefusDitAussitot) {
  reponses.repondre(wxID_OK);
  vue->retirer({fantome(ATTENTE_SUPPRESSION, "FANTOME", 99), ligne("MARTIN", ATTENTE_SUPPRESSION),
                fantome(ATTENTE_SUPPRESSION, "ESPRIT", 98)});
  ASSERT_EQ(cadre->avis.size(), 2u);
  EXPECT_EQ(cadre->avis[0].texte, "Joueur inconnu : 99");
  // The exception's text is the notice itself, with no list of remarks under it.
  EXPECT_TRUE(cadre->avis[0].remarques.empty());
  EXPECT_EQ(cadre->avis[0].niveau, Niveau::INFO);
  EXPECT_EQ(cadre->avis[1].texte, "Joueur inconnu : 98");
  EXPECT_EQ(noms(ATTENTE_SUPPRESSION), std::vector<std::string>{"DURAND Marc"});
}

}  // namespace
}  // namespace qovi::forms::event_players
