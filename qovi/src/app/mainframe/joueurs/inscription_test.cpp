// Registering federation-base players, pasted lines and hand-made cards: one box per refusal or one box
// for a whole action, the status texts, and one undo for a whole paste.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <fmt/format.h>

#include <system_error>
#include <tuple>

#include "avis/user_notices.h"
#include "essai/essai_ui.h"
#include "ffe/ffe.h"
#include "inscriptions/base_essai.h"
#include "mainframe/joueurs/essai_joueurs.h"
#include "saisie/essai_saisie.h"
#include "services/paquet.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
namespace ins_essai = db::inscriptions::essai;
namespace reg = db::registre;

class Inscription : public essai::Joueurs {
 protected:
  void SetUp() override {
    Joueurs::SetUp();
    std::vector<ins_essai::JoueurBase> joueurs = {{1, "A12345", "DUPONT", "Jean"},
                                                  {2, "B23456", "MARTIN", "Paul"},
                                                  {3, "C34567", "PETIT", "Léa"},
                                                  {4, "", "ROSSI", "Marco", "SenM", "12345678"}};
    for (int i = 0; i < 17; ++i)
      joueurs.push_back({100 + i, fmt::format("K{:05}", i), "SERIE", fmt::format("N{}", i)});
    ins_essai::creer_base_ffe(dossier / "Data.sqlite", joueurs, {});
    config().set("ffe_path", (dossier / "Data.sqlite").string());
    ffe::changer_base();
  }
  void TearDown() override {
    ffe::fermer();
    Joueurs::TearDown();
  }
  static std::vector<db::Fiche> base(const std::vector<std::int64_t>& refs) {
    std::vector<db::Fiche> joueurs;
    for (std::int64_t ref : refs) joueurs.push_back(*ffe::base_ffe()->trouver(db::Valeur{ref}));
    return joueurs;
  }
  // "name|ref|state tournament|ticket" of each registration.
  std::vector<std::string> inscriptions_lues(const common3::Evenement& ev) const {
    std::vector<std::string> lues;
    reg::Registre registre(ev.chemin_registre());
    for (const auto& ins : registre.inscriptions())
      lues.push_back(fmt::format("{}|{}|{} {}|{}", ins.nom_complet(), ins.RefFFE.value_or(0), ins.Etat,
                                 ins.Tournoi, ins.Billet));
    return lues;
  }
  std::string compte_rendu() const {
    const wxStaticText* etiquette = common3::ui::etiquette_de(frame->status);
    return etiquette ? common3::ui::utf8(etiquette->GetLabel()) : "";
  }
};

// Three lines: one found by code and name, one by its code alone, one unreadable.
TEST_F(Inscription, CollerConfirmerRefuserEtAnnulerDUnCoup) {
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  const std::size_t avant = tournoi_de(a).annulations.size();
  Reponses reponses;
  reponses.repondre(wxID_OK);
  f.coller_joueurs(a, "A12345;DUPONT Jean\r\nB23456\r\nZ9\r\n");
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Coller");
  EXPECT_EQ(reponses.vues[0].message, "Inscrire dans « A » d'après leur seul code :\n\nB23456  MARTIN Paul");
  EXPECT_EQ(reponses.vues[1].message, "Non inscrits :\n\nLigne 3 (Z9) : code mal formé : Z9");
  EXPECT_NE(reponses.vues[1].titre.find("Coller"), std::string::npos);
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"DUPONT Jean", "MARTIN Paul"}));
  EXPECT_NE(compte_rendu().find("2 joueurs collés dans A"), std::string::npos) << compte_rendu();
  std::vector<int> colles;
  for (const db::Joueur* j : tournoi_de(a).liste_joueurs()) colles.push_back(j->ref);
  EXPECT_EQ(suivie(a).selections, colles);  // every pasted player, not the first alone
  ASSERT_EQ(tournoi_de(a).annulations.size(), avant + 1);
  capturer(&f, "qovi", "collage_joueurs");

  f.annuler(*a);
  EXPECT_TRUE(noms(chemin("A")).empty());
  EXPECT_EQ(info(), "Annulé : l'ajout de 2 joueurs");
}

// A refused player stays out of the group: undoing the paste leaves the player registered before it.
TEST_F(Inscription, CollerDoublonPuisAnnuler) {
  evenement({"A"}, false, false);
  inscrire(chemin("A"), carte("DUPONT", "Jean", "A12345", 1));
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Reponses reponses;
  f.coller_joueurs(a, "A12345;DUPONT Jean\nB23456;MARTIN Paul\nC34567;PETIT Léa\n");
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "Non inscrits :\n\nDUPONT Jean est déjà inscrit dans ce tournoi.");
  ASSERT_EQ(noms(chemin("A")).size(), 3u);
  f.annuler(*a);
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"DUPONT Jean"}));
}

// The question lists 15 lines, then counts the rest; the FIDE id stands for a missing federation code.
TEST_F(Inscription, QuestionDesCodesSeuls) {
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  const auto codes = [](int n) {
    std::string texte;
    for (int i = 0; i < n; ++i) texte += fmt::format("K{:05}\n", i);
    return texte;
  };
  struct Cas {
    std::string texte;
    std::string fin;
  };
  const Cas cas[] = {
      {codes(17), "\nK00014  SERIE N14\n... et 2 autres"},
      {codes(15), "\nK00013  SERIE N13\nK00014  SERIE N14"},
      {"12345678\n", ":\n\n12345678  ROSSI Marco"},
  };
  for (const Cas& c : cas) {
    Reponses reponses;  // cancelled: nothing registered, nothing else shown
    f.coller_joueurs(a, c.texte + "Z9\n");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_TRUE(reponses.vues[0].message.ends_with(c.fin)) << reponses.vues[0].message;
  }
  EXPECT_TRUE(noms(chemin("A")).empty());
  EXPECT_FALSE(tournoi_de(a).peut_annuler());
}

// No base, or only rejected lines: one box, nothing registered, no report.
TEST_F(Inscription, CollageSansBaseOuToutRejete) {
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  {
    Reponses reponses;
    f.coller_joueurs(a, "Z9\nDUPONT Jean\n");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message,
              "Non inscrits :\n\nLigne 1 (Z9) : code mal formé : Z9\n"
              "Ligne 2 (DUPONT Jean) : code mal formé : DUPONT Jean");
  }
  EXPECT_EQ(compte_rendu(), "");
  EXPECT_FALSE(tournoi_de(a).peut_annuler());
  config().set("ffe_path", (dossier / "absente.sqlite").string());
  ffe::changer_base();
  Reponses reponses;
  f.coller_joueurs(a, "A12345\n");
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "Base FFE indisponible : collage impossible.");
  EXPECT_TRUE(noms(chemin("A")).empty());
}

TEST_F(Inscription, DepuisLaBase) {
  evenement({"A", "B"}, false, false);
  inscrire(chemin("A"), carte("DUPONT", "Jean", "A12345"));
  MainFrame& f = construire();
  {
    Reponses reponses;
    EXPECT_FALSE(f.inscrire_ffe(base({2, 3})));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Ouvrez d'abord un tournoi.");
  }
  Page* a = ouvrir(chemin("A"));
  Page* b = ouvrir(chemin("B"));
  struct Cas {
    std::vector<std::int64_t> refs;
    Page* page;
    bool resultat;
    std::string statut;
    std::vector<std::string> boites;
  };
  const Cas cas[] = {
      // One record in a list: its own box, the status of a single registration.
      {{1}, a, false, "", {"DUPONT Jean est déjà inscrit dans ce tournoi."}},
      {{}, a, false, "0 joueur inscrit dans A", {}},
      {{1, 1},
       a,
       false,
       "0 joueur inscrit dans A",
       {"Non inscrits :\n\nDUPONT Jean est déjà inscrit dans ce tournoi.\n"
        "DUPONT Jean est déjà inscrit dans ce tournoi."}},
      {{1, 2, 3},
       a,
       true,
       "2 joueurs inscrits dans A",
       {"Non inscrits :\n\nDUPONT Jean est déjà inscrit dans ce tournoi."}},
      {{3}, nullptr, true, "PETIT Léa inscrit", {}},  // the current tab, B
  };
  for (const Cas& c : cas) {
    f.status->set_info("");
    Reponses reponses;
    EXPECT_EQ(f.inscrire_ffe(base(c.refs), c.page), c.resultat) << c.statut;
    EXPECT_EQ(info(), c.statut);
    std::vector<std::string> boites;
    for (const Boite& boite : reponses.vues) boites.push_back(boite.message);
    EXPECT_EQ(boites, c.boites) << c.statut;
  }
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"DUPONT Jean", "MARTIN Paul", "PETIT Léa"}));
  EXPECT_EQ(noms(chemin("B")), (std::vector<std::string>{"PETIT Léa"}));
  EXPECT_EQ(tournoi_de(b).liste_joueurs().front()->fiche.at("RefFFE"), db::Valeur{std::int64_t{3}});
}

// Several players of an exclusive event found elsewhere in it: no question, each one refused and listed.
TEST_F(Inscription, EvenementExclusifSansQuestionPourPlusieurs) {
  evenement({"A", "B"});
  inscrire(chemin("B"), carte("DUPONT", "Jean", "A12345", 1));
  inscrire(chemin("B"), carte("MARTIN", "Paul", "B23456", 2));
  MainFrame& f = construire();
  Page* a = ouvrir(chemin("A"));
  Reponses reponses;
  EXPECT_TRUE(f.inscrire_ffe(base({1, 2, 3}), a));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(reponses.vues[0].message.starts_with("Non inscrits :\n\nDUPONT Jean"))
      << reponses.vues[0].message;
  EXPECT_NE(reponses.vues[0].message.find("\nMARTIN Paul"), std::string::npos) << reponses.vues[0].message;
  EXPECT_EQ(noms(chemin("A")), (std::vector<std::string>{"PETIT Léa"}));
}

// Each hand-made registration gets a reference of its own; a federation code already there is refused.
TEST_F(Inscription, ParMain) {
  evenement({"A"}, false, false);
  inscrire(chemin("A"), carte("DUPONT", "Jean", "A12345"));
  MainFrame& f = construire();
  const db::Fiche lea = carte("NOUVEAU", "Léa");
  {
    Reponses reponses;
    EXPECT_FALSE(f.inscrire_manuel(lea));
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Ouvrez d'abord un tournoi.");
  }
  ouvrir(chemin("A"));
  ASSERT_TRUE(f.inscrire_manuel(lea));
  ASSERT_TRUE(f.inscrire_manuel(lea));
  EXPECT_FALSE(lea.contains("RefFFE"));
  EXPECT_EQ(info(), "NOUVEAU Léa inscrit");
  Reponses reponses;
  EXPECT_FALSE(f.inscrire_manuel(carte("AUTRE", "Nom", "A12345")));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "DUPONT Jean est déjà inscrit dans ce tournoi.");
  const db::Tournoi t(chemin("A"), true);
  const auto joueurs = t.liste_joueurs();
  ASSERT_EQ(joueurs.size(), 3u);
  const db::Valeur r1 = db::champ(joueurs[1]->fiche, "RefFFE"), r2 = db::champ(joueurs[2]->fiche, "RefFFE");
  EXPECT_FALSE(db::est_nul(r1));
  EXPECT_NE(r1, r2);
}

// A waiting list filled without a federation base numbers its players from the hand-made floor; the
// first player typed into an empty tournament of the event takes a reference of his own, so nobody
// leaves the waiting list and no registration is rewritten as him.
TEST_F(Inscription, ParMainReferenceUniqueDansLEvenement) {
  const auto ev = evenement({"A"});
  const std::string attente = ev.chemin_registre();
  {
    db::Tournoi liste(attente);
    const int premier = liste.nouvelle_ref_ffe();
    reg::Registre registre(attente, &liste);
    for (const auto& [nom, prenom, decalage] :
         {std::tuple{"MARTIN", "Paul", 0}, std::tuple{"PETIT", "Zoé", 1}}) {
      const int ref = liste.ajouter_joueur(carte(nom, prenom, "", premier + decalage));
      reg::Inscription ins;
      ins.prendre_fiche(liste.joueurs().at(ref).fiche);
      ins.Billet = fmt::format("T{}", decalage);
      registre.enregistrer(ins);
    }
  }
  const auto avant = inscriptions_lues(ev);
  MainFrame& f = construire();
  ouvrir(chemin("A"));
  Reponses reponses;
  ASSERT_TRUE(f.inscrire_manuel(carte("NOUVEAU", "Léa")));
  ASSERT_TRUE(reconcilie());
  EXPECT_TRUE(reponses.vues.empty());
  EXPECT_EQ(noms(attente), (std::vector<std::string>{"MARTIN Paul", "PETIT Zoé"}));
  const auto apres = inscriptions_lues(ev);
  ASSERT_EQ(apres.size(), avant.size() + 1);
  for (std::size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(apres[i], avant[i]) << i;
  EXPECT_EQ(apres.back().substr(0, apres.back().find('|')), "NOUVEAU Léa");
  EXPECT_TRUE(apres.back().ends_with("|affecte A|")) << apres.back();
}

// A card whose journal line cannot be written stays registered; the arbiter is told which line, in a box
// once the registration is over, and the line is kept for the journal.
TEST_F(Inscription, JournalImpossibleDit) {
  using namespace std::chrono_literals;
  evenement({"A"}, false, false);
  MainFrame& f = construire();
  ouvrir(chemin("A"));
  db::test::JournalEspion espion;
  espion.echouer([] { throw std::system_error(std::make_error_code(std::errc::read_only_file_system)); });
  Reponses reponses;
  reponses.repondre(wxID_OK);
  ASSERT_TRUE(f.inscrire_manuel(carte("NOUVEAU", "Léa")));
  pomper(200ms);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_NE(reponses.vues[0].message.find("« NOUVEAU Léa : fiche créée (Ref "), std::string::npos)
      << reponses.vues[0].message;
  EXPECT_EQ(noms(chemin("A")), std::vector<std::string>{"NOUVEAU Léa"});
  EXPECT_EQ(db::saisies::lignes_en_attente(tournoi_de(f.courant())), 1u);
  // Once the journal can be written, the line reaches it: nothing is left for the question at quitting.
  espion.echouer({});
  EXPECT_EQ(db::saisies::reprendre_journal(tournoi_de(f.courant())), 1u);
  EXPECT_TRUE(db::saisies::saisies_en_memoire_seulement().empty());
}

}  // namespace
}  // namespace qovi::app::mainframe
