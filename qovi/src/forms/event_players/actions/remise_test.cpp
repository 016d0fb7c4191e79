// Putting players back on real files: into the waiting-list file, and into their tournament of
// origin with its question, its groups, the players already there, the exclusive refusal, the
// absences that could not be applied and the report.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_fichiers.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;

// A: MARTIN Paul A11111, DUBOIS Léa B22222; B: PETIT Luc C33333; nobody waits.
class Remise : public essai::ActionsEvenement {
 protected:
  void remplir() override {
    ajouter(a, carte("MARTIN", "Paul", "A11111"));
    ajouter(a, carte("DUBOIS", "Léa", "B22222"));
    ajouter(b, carte("PETIT", "Luc", "C33333"));
  }

  // A registration whose player is in no file, with its card copy.
  static Ligne retire(const db::Fiche& copie, const std::string& tournoi, const std::string& absences = "",
                      std::string_view etat = reg::RETIRE) {
    auto ins = std::make_shared<reg::Inscription>();
    ins->prendre_fiche(copie);
    ins->Etat = std::string(etat);
    ins->Tournoi = tournoi;
    ins->Absences = absences;
    return Ligne("", nullptr, ins, "retire");
  }
};

TEST_F(Remise, EnAttente) {
  db::Fiche illisible = carte("ROUX", "Jean");
  illisible["Elo"] = std::string("beaucoup");
  reponses.repondre(wxID_OK);
  vue->remettre({retire(carte("DURAND", "Marc", "D44444"), "A"), retire(illisible, "A"),
                 retire(carte("NOIR", "Zoé"), "B")});

  // One box for the row that could not be added; the others are added; no question.
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(reponses.vues[0].message.starts_with("ROUX Jean : ")) << reponses.vues[0].message;
  EXPECT_EQ(noms("En attente"), (std::vector<std::string>{"DURAND Marc", "NOIR Zoé"}));
  EXPECT_EQ(cartes_journalisees("En attente"), (std::vector<std::string>{"+ DURAND Marc", "+ NOIR Zoé"}));
  EXPECT_EQ(principale->demandes_pages, (std::vector<std::set<std::string>>{{}}));
  EXPECT_EQ(principale->avec_registres, std::vector<bool>{true});
  EXPECT_EQ(principale->rafraichies, std::vector<wxWindow*>{onglets["En attente"]});
  EXPECT_EQ(principale->registres_a_jour, std::vector<fs::path>{attente});
}

TEST_F(Remise, OrigineOrdreDesGroupesEtProblemes) {
  principale->refus_controle = {"", "LEROY Anne : déjà inscrit dans A (événement exclusif)"};
  reponses.repondre(wxID_OK).repondre(wxID_OK);
  vue->remettre_origine({
      retire(carte("PETIT", "Luc", "C33333"), "B"),                 // already there
      retire(carte("DURAND", "Marc", "D44444"), "B", "R9:absent"),  // beyond the last round
      retire(carte("LEROY", "Anne", "E55555"), "B"),                // refused: exclusive event
      retire(carte("DUBOIS", "Léa"), "A", "", reg::AFFECTE),        // maybe the same: not held back
  });

  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Tournoi d'origine");
  EXPECT_EQ(reponses.vues[0].message,
            "Remettre dans leur tournoi d'origine :\n\nA : 1 joueur(s)\nB : 3 joueur(s)\n\n"
            "Les résultats des rondes déjà jouées ne sont pas gardés par le fichier d'attente.");
  EXPECT_EQ(principale->demandes_pages, (std::vector<std::set<std::string>>{{"A", "B"}}));
  EXPECT_EQ(principale->avec_registres, std::vector<bool>{false});

  EXPECT_EQ(noms("B"), (std::vector<std::string>{"PETIT Luc", "DURAND Marc"}));
  EXPECT_EQ(cartes_journalisees("B"), std::vector<std::string>{"+ DURAND Marc"});
  EXPECT_EQ(noms("A"), (std::vector<std::string>{"MARTIN Paul", "DUBOIS Léa", "DUBOIS Léa"}));
  EXPECT_EQ(principale->rafraichies, (std::vector<wxWindow*>{onglets["B"], onglets["A"]}));
  EXPECT_EQ(principale->registres_a_jour, (std::vector<fs::path>{b, a}));
  ASSERT_EQ(principale->retraits.size(), 2u);
  EXPECT_EQ(principale->retraits[0].first, tournois["B"].get());
  EXPECT_EQ(db::texte(principale->retraits[0].second.at("Nom")), "DURAND");

  EXPECT_EQ(reponses.vues[1].titre, "Qovi - Tournoi d'origine");
  EXPECT_EQ(reponses.vues[1].message,
            "2 joueur(s) remis dans leur tournoi.\n\nNon remis ou incomplets :\n"
            "PETIT Luc : déjà dans B\n"
            "DURAND Marc, absence : R9 : le tournoi n'a que 7 rondes\n"
            "LEROY Anne : déjà inscrit dans A (événement exclusif)");
  EXPECT_TRUE(cadre->avis.empty());
}

TEST_F(Remise, OrigineAnnuleeOuSansProbleme) {
  reponses.repondre(wxID_CANCEL);
  vue->remettre_origine({retire(carte("DURAND", "Marc", "D44444"), "B")});
  EXPECT_TRUE(principale->demandes_pages.empty());
  EXPECT_EQ(noms("B"), std::vector<std::string>{"PETIT Luc"});

  reponses.repondre(wxID_OK);
  vue->remettre_origine({retire(carte("DURAND", "Marc", "D44444"), "B"), retire(carte("NOIR", "Zoé"), "A")});
  EXPECT_EQ(reponses.vues.size(), 2u);  // the two questions, no report box
  ASSERT_EQ(cadre->avis.size(), 1u);
  EXPECT_EQ(cadre->avis[0].texte, "2 joueur(s) remis dans leur tournoi.");
  EXPECT_EQ(cadre->avis[0].niveau, common3::ui::Niveau::REUSSI);
  EXPECT_EQ(noms("B"), (std::vector<std::string>{"PETIT Luc", "DURAND Marc"}));

  // A file that cannot be opened: nothing is written.
  principale->pages_donnees.reset();
  reponses.repondre(wxID_OK);
  vue->remettre_origine({retire(carte("ROUX", "Jean"), "A")});
  EXPECT_EQ(noms("A"), (std::vector<std::string>{"MARTIN Paul", "DUBOIS Léa", "NOIR Zoé"}));
  EXPECT_EQ(cadre->avis.size(), 1u);
}

TEST_F(Remise, OrigineTrenteLignesAuPlus) {
  for (const std::size_t n : {30u, 31u}) {
    SCOPED_TRACE(n);
    const std::vector<Ligne> lignes(n, retire(carte("MARTIN", "Paul", "A11111"), "A"));
    ui_essai::Reponses r;
    r.repondre(wxID_OK).repondre(wxID_OK);
    vue->remettre_origine(lignes);
    ASSERT_EQ(r.vues.size(), 2u);
    std::string attendu = "0 joueur(s) remis dans leur tournoi.\n\nNon remis ou incomplets :\n";
    for (int i = 0; i < 30; ++i) attendu += fmt::format("{}MARTIN Paul : déjà dans A", i ? "\n" : "");
    if (n == 31) attendu += "\n... et 1 autres";
    EXPECT_EQ(r.vues[1].message, attendu);
  }
}

}  // namespace
}  // namespace qovi::forms::event_players
