// Assignment of the event's players: by the arbiter's choice and by the requested tournament and the
// rules, on real files, the moves asked of the main window's transfer and the boxes shown.
#include <gtest/gtest.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_actions.h"
#include "registre/rapprochement/places_main.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using reg::test::EssaiEvenement;
using Transfert = essai::PrincipaleEssai::Transfert;
using Noms = std::set<std::string>;

// `affecter_regles` noted, then run.
struct VueNotee : VueJoueurs {
  using VueJoueurs::VueJoueurs;
  // One entry per call: the names of the rows in order, the title, and the number of players to
  // identify.
  std::vector<std::tuple<std::vector<std::string>, std::string, int>> regles;
  // Being an override, it also catches the calls made inside reaffecter and rendre_aux_regles.
  // Tests that pass the rows alone get the title "Affectation" from the default given here.
  void affecter_regles(const std::vector<Ligne>& l, const std::string& titre = "Affectation",
                       int a_identifier = 0) override {
    std::vector<std::string> noms;
    for (const Ligne& lg : l) noms.push_back(essai::EvenementEnVue<>::nom_de(lg));
    regles.emplace_back(noms, titre, a_identifier);
    VueJoueurs::affecter_regles(l, titre, a_identifier);
  }
};

db::Fiche carte(const std::string& nom, const std::string& prenom, const std::string& code,
                std::int64_t elo) {
  auto f = EssaiEvenement::carte(nom, prenom, code, code.empty() ? 10'000'001 : 0);
  // A zero adds no rating, which is how SANS ends up matching neither threshold.
  if (elo) f["Elo"] = elo;
  return f;
}

// Rules: B from 2000, A from 1000. In A, placed there by hand: MANUEL (2200) and POSE (1200). In B:
// BRUNO (2050). Waiting: DEMANDEUR (1500, asked for "  b  "), FORT (2100), MOYEN (1500), SANS (no
// rating) and ZOE (created by hand, to identify). PIA: a registration withdrawn from A.
struct Affectation : essai::EvenementEnVue<VueNotee> {
  void SetUp() override {
    EvenementEnVue::SetUp();
    // The stricter rule stands first: FORT, at 2100, satisfies both and is expected in B.
    e.ev.regles_affectation = {"B; elo >= 2000", "A; elo >= 1000"};
    e.ev.noter_regle = true;
    e.ev.enregistrer();
    // Runs on the registration just before it is saved, so the mark is on disk when the view
    // opens.
    auto main_a = [](reg::Inscription& ins) { reg::marquer_place_main(ins, "A"); };
    placer(e.a, carte("MANUEL", "Dan", "A20005", 2200), reg::AFFECTE, "A", main_a);
    placer(e.a, carte("POSE", "Eve", "A20006", 1200), reg::AFFECTE, "A", main_a);
    placer(e.b, carte("BRUNO", "Fox", "A20008", 2050), reg::AFFECTE, "B");
    placer(e.attente, carte("DEMANDEUR", "Ann", "A20001", 1500), reg::RESERVE, "",
           [](reg::Inscription& ins) { ins.Souhait = "  b  "; });
    placer(e.attente, carte("FORT", "Ben", "A20002", 2100));
    placer(e.attente, carte("MOYEN", "Cid", "A20003", 1500));
    placer(e.attente, carte("SANS", "Gus", "A20004", 0));
    placer(e.attente, carte("ZOE", "Ivy", "", 1500));
    // Registered without being added to a file: PIA's row has a registration but no presence, and
    // the actions must skip it.
    inscrire(carte("PIA", "Hal", "A20009", 1500), reg::RETIRE, "A");
    // Comes last because the view reads the files as they stand at that moment.
    ouvrir();
  }
  // Writes the player to his file and his registration to the waiting-list file, so that the row
  // has both a presence and a registration.
  void placer(const fs::path& fichier, const db::Fiche& f, std::string_view etat = reg::RESERVE,
              const std::string& tournoi = "", const Carte& retouche = {}) {
    joueur(fichier, f);
    inscrire(f, etat, tournoi, retouche);
  }
  // Looks the row up in the view at each call. It needs a player with a presence, so it cannot be
  // used for PIA.
  int ref(const std::string& nom) { return ligne(nom).presence->ref; }
  wxWindow* page(const std::string& nom) { return pages.at(nom); }
  std::string message(std::size_t i = 0) { return reponses.vues.at(i).message; }
  // The rules are saved before the refresh, so a test can change them while the view is open.
  void regles(std::vector<std::string> textes, bool noter = true) {
    e.ev.regles_affectation = std::move(textes);
    e.ev.noter_regle = noter;
    e.ev.enregistrer();
    vue->rafraichir();
  }
  // An empty tournament accepts the row wherever it is. BRUNO, ZOE and PIA are left out.
  const std::vector<std::pair<std::string, std::string>> TOUS = {
      {"DEMANDEUR", ""}, {"FORT", ""}, {"MOYEN", ""}, {"SANS", ""}, {"MANUEL", ""}, {"POSE", ""}};
};

// Neither a copy nor a second question is ever expected, as the action has already asked. The Refs
// are compared in order, so the order of the rows counts.
void attendre_transfert(const Transfert& t, wxWindow* source, std::vector<int> refs, wxWindow* cible,
                        std::map<int, std::string> notes, bool manuel) {
  EXPECT_EQ(t.source, source);
  EXPECT_EQ(t.refs, refs);
  EXPECT_EQ(t.cible, cible);
  EXPECT_FALSE(t.copie);
  EXPECT_FALSE(t.confirmer);
  EXPECT_EQ(t.regles_notees, notes);
  EXPECT_EQ(t.manuel, manuel);
}

TEST_F(Affectation, AuChoixDeLArbitreParGroupe) {
  reponses.repondre(wxID_OK);
  const int avant = principale->maj;
  // BRUNO comes first on purpose, to make B the first group. DEMANDEUR is already at the
  // destination and PIA has no presence, so three of the five rows move.
  vue->affecter(lignes({{"BRUNO", ""}, {"MANUEL", ""}, {"DEMANDEUR", ""}, {"PIA", ""}, {"POSE", ""}}),
                std::string(reg::NOM_REGISTRE));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Affectation");
  // The text lists A before B, sorted by name, although the transfers below start with B.
  EXPECT_EQ(message(), "Affecter à En attente :\n\ndepuis A : 2 joueur(s)\ndepuis B : 1 joueur(s)");
  EXPECT_EQ(principale->demandes_pages, (std::vector<Noms>{{"A", "B", "En attente"}}));
  // True because the waiting-list file exists on disk.
  EXPECT_EQ(principale->avec_registres, std::vector<bool>{true});
  ASSERT_EQ(principale->transferts.size(), 2u);
  attendre_transfert(principale->transferts[0], page("B"), {ref("BRUNO")}, page("En attente"), {}, true);
  attendre_transfert(principale->transferts[1], page("A"), {ref("MANUEL"), ref("POSE")}, page("En attente"),
                     {}, true);
  EXPECT_GT(principale->maj, avant);
}

TEST_F(Affectation, AuChoixDeLArbitreSansEffet) {
  struct Cas {
    std::string quoi;
    std::vector<std::pair<std::string, std::string>> lignes;
    int reponse;  // 0: no box expected
    bool pages;
    std::size_t boites, demandes;
  };
  // The cases stop at successive stages: before the question, at the question, and after it when
  // the pages are refused.
  const std::vector<Cas> cas = {
      {"déjà là ou sans joueur", {{"MANUEL", ""}, {"PIA", ""}}, 0, true, 0, 0},
      {"annulé", {{"BRUNO", ""}}, wxID_CANCEL, true, 1, 0},
      {"onglet impossible", {{"BRUNO", ""}}, wxID_OK, false, 1, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    // A fresh set of answers for each case makes the count of boxes start from zero.
    ui_essai::Reponses r;
    if (c.reponse) r.repondre(c.reponse);
    // The pages are not restored afterwards, so the case without them has to stay last.
    if (!c.pages) principale->pages_donnees.reset();
    principale->demandes_pages.clear();
    vue->affecter(lignes(c.lignes), "A");
    EXPECT_EQ(r.vues.size(), c.boites);
    EXPECT_EQ(principale->demandes_pages.size(), c.demandes);
    EXPECT_TRUE(principale->transferts.empty());
  }
}

TEST_F(Affectation, SelonLesRegles) {
  reponses.repondre(wxID_OK);
  // MOYEN (1500) fails the first rule and meets the second, FORT (2100) meets the first, and
  // DEMANDEUR (1500) goes to B by his request. POSE is in place, SANS matches nothing, and MANUEL
  // would go to B but was placed by hand.
  vue->affecter_regles(lignes(TOUS));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Affectation");
  EXPECT_EQ(message(),
            "Affectation :\n\n"
            "En attente → A : 1 joueur(s) : MOYEN Cid\n"
            "En attente → B : 2 joueur(s) : DEMANDEUR Ann, FORT Ben\n\n"
            "Déjà à leur place : 1\n"
            "Sans tournoi trouvé (restent où ils sont) : 1\n"
            "Placés à la main, gardés : 1 (MANUEL Dan)\n\n"
            "Un joueur déjà apparié reste dans son tournoi.");
  EXPECT_EQ(principale->demandes_pages, (std::vector<Noms>{{"A", "B", "En attente"}}));
  ASSERT_EQ(principale->transferts.size(), 2u);
  // The requested tournament notes no rule.
  attendre_transfert(principale->transferts[0], page("En attente"), {ref("MOYEN")}, page("A"),
                     {{ref("MOYEN"), "A; elo >= 1000"}}, false);
  attendre_transfert(principale->transferts[1], page("En attente"), {ref("DEMANDEUR"), ref("FORT")},
                     page("B"), {{ref("FORT"), "B; elo >= 2000"}}, false);

  // The main window of the test records the transfers without touching the files, so the same rows
  // ask for the same two moves again, this time without notes.
  regles({"B; elo >= 2000", "A; elo >= 1000"}, false);
  reponses.repondre(wxID_OK);
  vue->affecter_regles(lignes(TOUS));
  ASSERT_EQ(principale->transferts.size(), 4u);
  EXPECT_TRUE(principale->transferts[2].regles_notees.empty());
  EXPECT_TRUE(principale->transferts[3].regles_notees.empty());
}

TEST_F(Affectation, RienADeplacerOuAnnule) {
  // Gives one player for each count of the report; PIA, without a presence, appears in none of
  // them.
  vue->affecter_regles(lignes({{"POSE", ""}, {"SANS", ""}, {"MANUEL", ""}, {"PIA", ""}}), "Réaffectation", 1);
  // An empty list still produces a report, with zeros.
  vue->affecter_regles({}, "Réaffectation");
  vue->affecter_regles(lignes(TOUS), "Réaffectation", 1);  // cancelled
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(
      message(0),
      "Réaffectation : aucun joueur à changer de tournoi (1 déjà à leur place, 1 sans tournoi demandé ni "
      "règle qui convienne, 1 placé(s) à la main, gardé(s), 1 à identifier, non traités).");
  EXPECT_EQ(
      message(1),
      "Réaffectation : aucun joueur à changer de tournoi (0 déjà à leur place, 0 sans tournoi demandé ni "
      "règle qui convienne).");
  EXPECT_EQ(reponses.vues[2].titre, "Qovi - Réaffectation");
  // The note gets a line of its own after the players kept by hand; in the report without moves it
  // sits inside the parentheses.
  EXPECT_TRUE(
      message(2).ends_with("(MANUEL Dan)\n1 à identifier, non traités\n\n"
                           "Un joueur déjà apparié reste dans son tournoi."))
      << message(2);
  EXPECT_TRUE(principale->demandes_pages.empty());
  EXPECT_TRUE(principale->transferts.empty());
}

TEST_F(Affectation, ReglesFautives) {
  // Repeated here in full, so that a change to the heading shown to the arbiter makes the test
  // fail.
  const std::string entete = "Règles d'affectation (page Événement, onglet Affectation) :\n\n";
  // (rules, start of the refusal that follows the heading)
  const std::vector<std::pair<std::vector<std::string>, std::string>> cas = {{{"A", "Z; elo > 1"}, "Règle 2"},
                                                                             {{"B; reference = A"}, ""}};
  // The first case names Z, which is not a tournament of the event, in its second rule, and rules
  // are numbered from 1. The second uses a reference although the event has none.
  for (const auto& [textes, refus] : cas) {
    ui_essai::Reponses r;
    regles(textes);
    vue->affecter_regles(lignes(TOUS));
    ASSERT_EQ(r.vues.size(), 1u) << textes.back();
    const std::string& m = r.vues[0].message;
    // An empty refus leaves the wording free, but the size check still demands some text after the
    // heading.
    EXPECT_TRUE(m.starts_with(entete + refus) && m.size() > entete.size()) << m;
  }
  EXPECT_TRUE(principale->demandes_pages.empty());
  EXPECT_TRUE(principale->transferts.empty());
}

TEST_F(Affectation, ReferenceContraireALaDemande) {
  // Lists DEMANDEUR and BRUNO by their codes, both under A. The temporary stream closes at the end
  // of the statement, so the file is complete before the rules read it.
  std::ofstream(e.dossier / "ref.csv") << "NrFFE;TournoiABC\nA20001;A\nA20008;A\n";
  e.ev.assignment_reference = "ref.csv";
  for (const auto* nom : {"DEMANDEUR", "BRUNO"}) {
    const Ligne lg = ligne(nom);
    lg.ins->Souhait = "A";
    // Saved to disk because regles refreshes the view below.
    reg::Registre(e.attente).enregistrer(*lg.ins);
  }
  // Both players asked for A and are listed under A, yet the first rule sends that reference to B.
  // Hence two requests set aside: DEMANDEUR moves and BRUNO is already there.
  regles({"B; reference = A", "A; elo >= 1000"});
  reponses.repondre(wxID_OK);
  vue->affecter_regles(lignes({{"DEMANDEUR", ""}, {"BRUNO", ""}}));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(message(),
            "Affectation :\n\nEn attente → B : 1 joueur(s) : DEMANDEUR Ann\n\nDéjà à leur place : 1\n"
            "Référence d'affectation différente du tournoi demandé : 2\n\n"
            "Un joueur déjà apparié reste dans son tournoi.");
  ASSERT_EQ(principale->transferts.size(), 1u);
  // The rule is noted even though the player had made a request, since the rule decided his
  // destination.
  EXPECT_EQ(principale->transferts[0].regles_notees,
            (std::map<int, std::string>{{ref("DEMANDEUR"), "B; reference = A"}}));

  vue->affecter_regles(lignes({{"BRUNO", ""}}));  // already in B: the report leaves the request out
  EXPECT_EQ(message(1),
            "Affectation : aucun joueur à changer de tournoi (1 déjà à leur place, 0 sans tournoi demandé ni "
            "règle qui convienne).");
}

// The ticketing may name the tournament by its own name (INFO Nom) rather than its short name.
TEST_F(Affectation, DemandeParLeNomDuTournoi) {
  db::Tournoi(e.b).set_info("Nom", "Open Blitz");
  // The first request differs from the tournament's name in case and spacing and must still match.
  // The second matches no tournament, so MOYEN falls back on the rules and is not counted as a
  // request set aside.
  for (const auto& [nom, souhait] : {std::pair{"DEMANDEUR", "open  BLITZ "}, {"MOYEN", "Open Rapide"}}) {
    const Ligne lg = ligne(nom);
    lg.ins->Souhait = souhait;
    reg::Registre(e.attente).enregistrer(*lg.ins);
  }
  // With this single rule, DEMANDEUR (1500) would go to A; he can reach B through his request
  // alone.
  regles({"A; elo >= 1000"}, false);
  reponses.repondre(wxID_OK);
  vue->affecter_regles(lignes({{"DEMANDEUR", ""}, {"MOYEN", ""}}));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(message(),
            "Affectation :\n\nEn attente → A : 1 joueur(s) : MOYEN Cid\n"
            "En attente → B : 1 joueur(s) : DEMANDEUR Ann\n\nDéjà à leur place : 0\n\n"
            "Un joueur déjà apparié reste dans son tournoi.");
}

TEST_F(Affectation, ReaffecterSansLesJoueursAIdentifier) {
  selectionner({"DEMANDEUR", "FORT", "ZOE", "PIA", "BRUNO"});
  vue->reaffecter();  // cancelled
  ASSERT_EQ(vue->regles.size(), 1u);
  // The names follow the order of the view, not that of the selection. ZOE is the one to identify;
  // PIA is neither passed on nor counted.
  EXPECT_EQ(vue->regles[0], std::make_tuple(std::vector<std::string>{"BRUNO", "DEMANDEUR", "FORT"},
                                            std::string("Réaffectation"), 1));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(
      message().ends_with("Déjà à leur place : 1\n1 à identifier, non traités\n\n"
                          "Un joueur déjà apparié reste dans son tournoi."))
      << message();

  // Without a selection, reaffecter takes all the visible rows.
  selectionner({});
  vue->reaffecter();
  std::vector<std::string> attendus;
  for (std::size_t i : vue->visibles) {
    const Ligne& lg = vue->lignes[i];
    if (lg.presence && !lg.a_identifier()) attendus.push_back(nom_de(lg));
  }
  ASSERT_EQ(vue->regles.size(), 2u);
  EXPECT_EQ(std::get<0>(vue->regles[1]), attendus);
  // Eight players are present in the files, and ZOE is held back. The fixed number keeps the
  // comparison above from passing on two empty lists.
  EXPECT_EQ(attendus.size(), 7u);
  EXPECT_EQ(std::get<2>(vue->regles[1]), 1);
}

TEST_F(Affectation, RendreAuxReglesPuisAnnuler) {
  // Once the marks are gone, MANUEL (2200) is due for B while POSE (1200) is already right in A.
  // No answer is prepared, so the question is cancelled.
  vue->rendre_aux_regles(lignes({{"MANUEL", ""}, {"POSE", ""}}));
  ASSERT_EQ(vue->regles.size(), 1u);
  EXPECT_EQ(std::get<1>(vue->regles[0]), "Réaffectation");
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_TRUE(
      message().starts_with("Réaffectation :\n\nA → B : 1 joueur(s) : MANUEL Dan\n\n"
                            "Déjà à leur place : 1\n\n"))
      << message();
  EXPECT_TRUE(principale->transferts.empty());
  int rendus = 0;
  // Read again from the file: the cleared marks and the history line survive the cancelled move,
  // while Tournoi stays A because nothing was transferred.
  for (const auto& ins : reg::Registre(e.attente).inscriptions()) {
    if (ins.Nom != "MANUEL" && ins.Nom != "POSE") continue;
    ++rendus;
    EXPECT_EQ(reg::place_main(ins), "") << ins.Nom;
    EXPECT_TRUE(ins.Historique.ends_with("rendu aux règles d'affectation\n")) << ins.Historique;
    EXPECT_EQ(ins.Tournoi, "A");
  }
  // Makes sure the loop really met both registrations, as its checks would otherwise pass unseen.
  EXPECT_EQ(rendus, 2);
}

TEST_F(Affectation, RendreAuxReglesSansFichierDAttente) {
  // The rows are taken before the file goes, so the action starts from a view that still shows
  // them.
  const auto rangees = lignes({{"MANUEL", ""}});
  fs::remove(e.attente);
  vue->rendre_aux_regles(rangees);
  // The action gives up when the file cannot be opened, before it applies the rules or shows a
  // question.
  EXPECT_TRUE(vue->regles.empty());
  EXPECT_TRUE(reponses.vues.empty());
}

}  // namespace
}  // namespace qovi::forms::event_players
