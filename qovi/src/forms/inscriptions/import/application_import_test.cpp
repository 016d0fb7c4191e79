// The writes of an import on a real event of two tournaments and its waiting-list file: players
// added, registrations recorded, codes kept unique, the report and the undo lists.
#include "inscriptions/import/application.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "export/journal.h"
#include "inscriptions/import/essai_import.h"
#include "registre/rapprochement/essai_evenement.h"
#include "saisie/saisies.h"

namespace qovi::forms::registration_import {
namespace {

namespace fs = std::filesystem;
using essai::FenetreEssai;

class Application : public ::testing::Test, protected db::registre::test::EssaiEvenement {
 protected:
  FenetreEssai f;
  std::vector<Ligne> lignes;

  // The reference it returns holds only until the next call, since emplace_back may move the whole
  // vector. Extra fields such as fide, regle or annulee are therefore set before another line is
  // added.
  Ligne& ligne(Action action, ins::Valeurs valeurs, const std::string& tournoi = "",
               const std::string& code = "") {
    // Numbers follow insertion order from 1, because the size is read before the line goes in. The
    // error report quotes that number, as in "Ligne 1 (Bloque Eva)".
    lignes.emplace_back(ins::Demande(static_cast<std::int64_t>(lignes.size() + 1), std::move(valeurs)));
    auto& l = lignes.back();
    l.action = action;
    l.demande.tournoi = tournoi;
    l.demande.nr_ffe = code;
    return l;
  }
  void appliquer_(const std::string& fichier = "v1.csv") { appliquer(f, ev, lignes, fichier); }
  std::vector<reg::Inscription> inscriptions() { return reg::Registre(attente).inscriptions(); }
  // Opens the file anew at each call, so the tests compare what the import wrote to it and not a
  // list kept in memory.
  std::vector<db::Fiche> joueurs(const fs::path& fichier) {
    std::vector<db::Fiche> r;
    const db::Tournoi t(fichier, true);
    for (const auto* j : t.liste_joueurs()) r.push_back(j->fiche);
    return r;
  }
  // at() throws when the import showed no report, so a missing report fails the test instead of
  // reading past the end.
  const std::string& rapport() const { return f.rapports.at(0); }
};

// One line for each of three fates: added to a tournament, added without one, ignored. The third
// leaves no registration, which is why three lines give two records below.
TEST_F(Application, AjoutsDansUnTournoiEtEnAttente) {
  ligne(Action::AJOUT, {{"nom", "Durand"}, {"prenom", "Léa"}, {"billet", "B1"}, {"prix", "20"}}, "A");
  // No tournament means the waiting list. The absence has no rounds to apply to there, so it is
  // expected on the registration, word for word.
  ligne(Action::AJOUT, {{"nom", "Petit"}, {"prenom", "Luc"}, {"absences", "R1:absent"}});
  ligne(Action::IGNORE, {{"nom", "Annulé"}});
  appliquer_();

  ASSERT_EQ(joueurs(a).size(), 1u);
  EXPECT_EQ(db::texte(db::champ(joueurs(a)[0], "Nom")), "DURAND");
  // Each card journaled where it was created, so that a replay gives it back.
  for (const auto& [fichier, nom] : {std::pair{a, "DURAND Léa"}, std::pair{attente, "PETIT Luc"}}) {
    const db::Tournoi t(fichier, true);
    const auto journal = db::lire_journal(db::chemin_journal(t));
    // Stops here on an empty journal, since front() on it would be undefined.
    ASSERT_FALSE(journal.empty()) << fichier;
    EXPECT_EQ(journal.front().action, db::saisies::ACTION_INSCRIPTION);
    EXPECT_TRUE(journal.front().texte.starts_with(std::string(nom) + " : fiche créée"))
        << journal.front().texte;
  }
  EXPECT_FALSE(db::texte(db::champ(joueurs(a)[0], "RefFFE")).empty());  // made from the typed data
  const auto l = inscriptions();
  // An ASSERT, because the lines after it index both records.
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].Etat, reg::AFFECTE);
  EXPECT_EQ(l[0].Tournoi, "A");
  EXPECT_EQ(l[0].Source, "import v1.csv");
  EXPECT_EQ(l[0].Billet, "B1");
  // Only the end of the entry is compared; whatever the history puts before it is left free.
  EXPECT_TRUE(l[0].Historique.ends_with(" affecté à A (import v1.csv)\n"));
  EXPECT_EQ(l[1].Etat, reg::RESERVE);
  EXPECT_EQ(l[1].Tournoi, "");
  EXPECT_EQ(l[1].Absences, "R1:absent");

  EXPECT_EQ(rapport(), "inscrits dans A : 1\nmis en attente : 1\nignorées : 1");
  EXPECT_FALSE(f.icones_avertissement.at(0));
  EXPECT_EQ(f.infos, std::vector<std::string>{"Inscriptions importées (v1.csv)"});
  EXPECT_EQ(f.curseur, 0);
  EXPECT_EQ(f.maj, 1);
  EXPECT_EQ(f.vues, 1);
  // Undo lists back to their length before the import; both tabs refreshed.
  for (const auto& [chemin, o] : f.onglets) {
    EXPECT_TRUE(o->tournoi.annulations.empty()) << chemin;
    EXPECT_EQ(o->rafraichissements, 1) << chemin;
  }
}

// A player made from typed data gets a reference above every one of the event: a hand-made player of
// the waiting list, a registration whose player has gone.
TEST_F(Application, ReferenceAuDessusDeLEvenement) {
  struct Cas {
    bool en_attente;  // else a registration alone
    std::int64_t ref;
  };
  for (const Cas c : {Cas{true, 900000700}, Cas{false, 900000900}}) {
    // A new event for each turn: A must hold just the player made here, and a card left by the
    // first case would blur the second, where the reference is known from a registration alone.
    db::registre::test::EssaiEvenement e;
    db::Fiche deja = carte("DEJA", "Eve");
    deja["RefFFE"] = c.ref;
    if (c.en_attente) {
      e.ajouter(e.attente, deja);
    } else {
      // No file of players holds this reference: the record says the player was withdrawn from A,
      // yet its number must still count as used.
      reg::Inscription ins;
      ins.prendre_fiche(deja);
      ins.Etat = std::string(reg::RETIRE);
      ins.Tournoi = "A";
      reg::Registre(e.attente).enregistrer(ins);
    }
    FenetreEssai fenetre;
    std::vector<Ligne> nouvelles;
    nouvelles.emplace_back(ins::Demande(1, {{"nom", "Neuf"}, {"prenom", "Ana"}}));
    nouvelles.back().action = Action::AJOUT;
    nouvelles.back().demande.tournoi = "A";
    appliquer(fenetre, e.ev, nouvelles, "v1.csv");
    const db::Tournoi t(e.a, true);
    ASSERT_EQ(t.liste_joueurs().size(), 1u);
    // value_or(0) turns a missing reference into a failure, and the strict comparison refuses a
    // reuse of the same number.
    EXPECT_GT(db::entier(db::champ(t.liste_joueurs()[0]->fiche, "RefFFE")).value_or(0), c.ref) << c.ref;
  }
}

// A player created beside one of his name is named in the report, for the arbiter to check; players who
// share a first name and a birth date but not their surname are no double registration.
TEST_F(Application, HomonymeCreeEtPrenomsPartages) {
  // Keeps the reference given to the existing player, since the report must quote it.
  const int j05 = ajouter(a, carte("J05", "P"));
  ligne(Action::AJOUT, {{"nom", "J05"}, {"prenom", "P"}, {"nele", "01/01/1990"}}, "A");
  // These three share first name and birth date with one another, but each has its own surname, so
  // none may appear in the report. With the J05 already there and the J05 added, A ends with five
  // players.
  for (const char* nom : {"NOUVEAU00", "NOUVEAU01", "NOUVEAU02"})
    ligne(Action::AJOUT, {{"nom", nom}, {"prenom", "Yann"}, {"nele", "01/01/1990"}}, "A");
  appliquer_();
  ASSERT_EQ(joueurs(a).size(), 5u);
  EXPECT_EQ(rapport(),
            fmt::format("inscrits dans A : 4\n\nJ05 P : créé dans A à côté d'un joueur du même nom "
                        "(J05 P, Ref {}) : vérifiez qu'il ne s'agit pas du même joueur",
                        j05));
}

// Each line meets a code held in a different place: a card of A, a FIDE code, a line of the same
// import, the waiting list. The player is added every time; only the disputed code is dropped.
TEST_F(Application, CodesDejaPris) {
  ajouter(a, carte("ANCIEN", "Paul", "K1"));
  {
    db::Fiche fide = carte("FIDE", "Ana");
    fide["FideCode"] = std::string("123");
    ajouter(a, fide);
  }
  ajouter(attente, carte("ATTEND", "Zoé", "K9"));
  // The blanks around the code must not hide the clash: it is compared, and reported, as K1.
  ligne(Action::AJOUT, {{"nom", "Un"}}, "A", " K1 ");
  // The two codes are judged apart: FIDE 123 is already held in A and is dropped, while K2 is free
  // and stays on the registration.
  auto& deux = ligne(Action::AJOUT, {{"nom", "Deux"}}, "A", "K2");
  deux.demande.fide = "123";
  // K2 was free in the files before the import and was given out by the line just above, so the
  // check has to count codes written during the run.
  ligne(Action::AJOUT, {{"nom", "Trois"}}, "A", "K2");
  // The clash is with a player of the waiting list, which the report calls "En attente".
  ligne(Action::AJOUT, {{"nom", "Quatre"}}, "", "K9");
  // A code of "0" is shared by two players of B and gives no message, so it does not count as a
  // code already taken.
  ajouter(b, carte("NUL", "Max", "0"));
  ligne(Action::AJOUT, {{"nom", "Zero"}}, "B", "0");
  appliquer_();

  EXPECT_EQ(rapport(),
            "inscrits dans A : 3\ninscrits dans B : 1\nmis en attente : 1\n\n"
            "Un : NrFFE K1 déjà pris dans A, joueur ajouté sans ce code\n"
            "Deux : FideCode 123 déjà pris dans A, joueur ajouté sans ce code\n"
            "Trois : NrFFE K2 déjà pris dans A, joueur ajouté sans ce code\n"
            "Quatre : NrFFE K9 déjà pris dans En attente, joueur ajouté sans ce code");
  EXPECT_TRUE(f.icones_avertissement.at(0));
  const auto l = inscriptions();
  std::map<std::string, std::string> codes;
  for (const auto& ins : l) codes[ins.Nom] = ins.NrFFE;
  EXPECT_EQ(codes["UN"], "");
  EXPECT_EQ(codes["DEUX"], "K2");
  EXPECT_EQ(codes["TROIS"], "");
  EXPECT_EQ(codes["QUATRE"], "");
}

TEST_F(Application, AbsencesReglesEtCommentaire) {
  // Asks for the applied rule to be noted in the player's comment, which both lines below depend
  // on.
  ev.noter_regle = true;
  // R1 exists and is applied; R9 lies beyond the 7 rounds of the tournament, so it is reported
  // while the player and his other absence go through.
  auto& un = ligne(Action::AJOUT, {{"nom", "Un"}, {"absences", "R1:absent; R9:absent"}}, "A");
  un.regle = "A; elo < 1800";
  auto& long_ = ligne(Action::AJOUT, {{"nom", "Long"}, {"commentaire", "x"}}, "B");
  // A rule of 400 characters cannot fit in the comment. The player is still added and the report
  // says the rule was not noted.
  long_.regle = std::string(400, 'r');
  appliquer_();

  EXPECT_EQ(rapport(),
            "inscrits dans A : 1\ninscrits dans B : 1\n\n"
            "Un : absence non appliquée, R9 : le tournoi n'a que 7 rondes\n"
            "Long : commentaire trop long, règle appliquée non notée");
  const auto fiche = joueurs(a).at(0);
  EXPECT_NE(db::texte(db::champ(fiche, "Commentaire")).find("elo < 1800"), std::string::npos);
  // The absence of R1 shows as "F" in the game of round 1. begin() is enough because A holds a
  // single player.
  EXPECT_EQ(db::Tournoi(a).joueurs().begin()->second.parties.at(1).cl, "F");
}

TEST_F(Application, MisesAJourEtBilletsAnnules) {
  // Sets up a registration in a given state together with the card that state implies: in A when
  // assigned, in the waiting list when reserved, and nowhere for one who has left.
  auto connue = [&](const std::string& nom, std::string_view etat, const std::string& tournoi) {
    db::Fiche fiche = carte(nom, "Jean", "K" + nom);
    if (etat == reg::AFFECTE) ajouter(a, fiche);
    if (etat == reg::RESERVE) ajouter(attente, fiche);
    reg::Registre r(attente);
    reg::Inscription ins;
    ins.prendre_fiche(fiche);
    ins.Etat = std::string(etat);
    ins.Tournoi = tournoi;
    ins.Paiement = "payé";
    ins.Source = "import v0.csv";
    r.enregistrer(ins);
    return ins;
  };
  // A braced list is evaluated from left to right, so the records are saved in the order in which
  // l[0], l[1] and l[2] read them. The vector stays const, as the lines keep pointers to its
  // elements.
  const std::vector<reg::Inscription> connues{connue("PLACE", reg::AFFECTE, "A"),
                                              connue("PARTI", reg::DESINSCRIT, ""),
                                              connue("SAGE", reg::RESERVE, "")};
  auto& place = ligne(Action::MAJ, {{"nom", "Place"}, {"paye", "non"}, {"valide", "non"}});
  place.demande.annulee = true;
  auto& parti = ligne(Action::MAJ, {{"nom", "Parti"}, {"valide", "non"}});
  parti.demande.annulee = true;
  // "oui" says what the kept "payé" already says, so this line must change nothing: empty history
  // and the source of the earlier import.
  ligne(Action::MAJ, {{"nom", "Sage"}, {"paye", "oui"}});
  for (std::size_t i = 0; i < 3; ++i) lignes[i].demande.deja = &connues[i];
  appliquer_("v1.csv");

  // All three lines count as updated, but only PLACE still sits in a tournament and needs the
  // arbiter. PARTI has already left, so his cancelled ticket is recorded without a notice.
  EXPECT_EQ(rapport(), "mis à jour : 3\n\nPLACE Jean (affecté à A) : billet annulé, à retirer à la main");
  EXPECT_TRUE(f.icones_avertissement.at(0));
  const auto l = inscriptions();
  EXPECT_TRUE(l[0].Historique.ends_with(" billet annulé (import v1.csv)\n")) << l[0].Historique;
  EXPECT_TRUE(l[1].Historique.ends_with(" paiement : annulé (import v1.csv)\n")) << l[1].Historique;
  EXPECT_EQ(l[2].Historique, "");
  EXPECT_EQ(l[2].Source, "import v0.csv");
  EXPECT_EQ(joueurs(a).size(), 1u);  // the cancelled player is not removed
}

// Two tickets tied to the same player end in one registration holding the later ticket, while the
// report counts lines and so says 2.
TEST_F(Application, DeuxLiensUneInscription) {
  const int ref = ajouter(b, carte("PRESENT", "Ana", "K5"));
  for (const char* billet : {"B1", "B2"}) {
    auto& l = ligne(Action::LIER, {{"nom", "Present"}, {"billet", billet}});
    // A LIER line needs to know which player it is tied to, so the presence is filled in by hand
    // with the tournament, the file, the reference and the card.
    l.place = reg::Presence{"B", b.string(), ref, db::Tournoi(b).joueurs().at(ref).fiche};
  }
  appliquer_();
  EXPECT_EQ(rapport(), "rattachés à un inscrit : 2");
  const auto l = inscriptions();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Etat, reg::AFFECTE);
  EXPECT_EQ(l[0].Tournoi, "B");
  EXPECT_EQ(l[0].Billet, "B2");
  EXPECT_EQ(joueurs(b).size(), 1u);
}

// The player is rebuilt from the card kept in the registration: the line gives no code, yet K7
// comes back, along with the absence of round 2.
TEST_F(Application, RemettreUnJoueurRetire) {
  reg::Inscription retire;
  retire.prendre_fiche(carte("RETIRE", "Max", "K7"));
  retire.Etat = std::string(reg::RETIRE);
  retire.Tournoi = "A";
  retire.Absences = "R2:absent";
  retire.Billet = "B7";
  retire.Source = "import v0.csv";
  // The two entries fare differently: "manquant" goes once the ticket is seen again, while the
  // free fields under "champs" stay.
  retire.Extra = {{"manquant", "v0b.csv"}, {"champs", {{"repas", "oui"}}}};
  { reg::Registre(attente).enregistrer(retire); }
  // The line points to the local record, which therefore has to live until the import is over.
  ligne(Action::REMETTRE, {{"nom", "Retire"}, {"billet", "B7"}}, "A").demande.deja = &retire;
  appliquer_();

  EXPECT_EQ(rapport(), "remis dans A (supprimés) : 1");
  ASSERT_EQ(joueurs(a).size(), 1u);
  EXPECT_EQ(db::texte(db::champ(joueurs(a)[0], "NrFFE")), "K7");
  EXPECT_EQ(db::Tournoi(a).joueurs().begin()->second.parties.at(2).cl, "F");  // the kept absences
  const auto l = inscriptions();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Extra.dump(), R"({"champs":{"repas":"oui"}})");
  EXPECT_NE(l[0].Historique.find("joueur supprimé, remis : affecté à A (import v1.csv)"), std::string::npos);
  EXPECT_EQ(l[0].Etat, reg::AFFECTE);  // the reconciliation followed the player
}

TEST_F(Application, LigneEnErreurLesAutresPassent) {
  // Makes B refuse the write, so the first line fails while the second, for A, must still go
  // through.
  f.lecture_seule = {"B"};
  ligne(Action::AJOUT, {{"nom", "Bloque"}, {"prenom", "Eva"}}, "B");
  ligne(Action::AJOUT, {{"nom", "Passe"}}, "A");
  appliquer_();
  const auto& r = rapport();
  // Stops at the colon, because the reason that follows is not fixed by this test.
  EXPECT_TRUE(r.starts_with("inscrits dans A : 1\n\nLigne 1 (Bloque Eva) : ")) << r;
  EXPECT_TRUE(f.icones_avertissement.at(0));
  // The failed line leaves no registration behind; the single one belongs to the player added to
  // A.
  EXPECT_EQ(inscriptions().size(), 1u);
}

// An import without lines still shows a report and one information message, and raises no warning.
TEST_F(Application, RienAImporter) {
  appliquer_();
  EXPECT_EQ(rapport(), "Rien à importer.");
  EXPECT_FALSE(f.icones_avertissement.at(0));
  EXPECT_EQ(f.infos.size(), 1u);
}

TEST(TexteRapport, BlocsDansLOrdre) {
  std::vector<std::string> manquants;
  // Five more than the 20 names the report lists, so the tail must read "... et 5 autres".
  for (int i = 1; i <= 25; ++i) manquants.push_back("m" + std::to_string(i));
  const std::map<std::string, int> faits{{"mis à jour", 1},
                                         {"mis en attente", 2},
                                         {"remis en attente (supprimés)", 1},
                                         {"remis dans B (supprimés)", 1}};
  const auto texte = texte_rapport(
      faits, 3, manquants, {"x (affecté à A) : billet annulé, à retirer à la main"}, {"refus"}, {"anomalie"});
  std::string attendu =
      "mis en attente : 2\nmis à jour : 1\nremis dans B (supprimés) : 1\nremis en attente (supprimés) : 1\n"
      "ignorées : 3\n\n25 billet(s) des imports précédents absent(s) de ce fichier (signalés dans Joueurs de "
      "l'événement, case « Manquants du dernier import » ; rien n'est supprimé) :\n";
  for (int i = 1; i <= 20; ++i) attendu += "m" + std::to_string(i) + "\n";
  attendu += "... et 5 autres\n\nx (affecté à A) : billet annulé, à retirer à la main\n\nrefus\n\nanomalie";
  EXPECT_EQ(texte, attendu);

  // Exactly 20 names fit: the list ends on m20 with no count of others.
  manquants.resize(20);
  EXPECT_TRUE(texte_rapport({}, 0, manquants, {}, {}, {}).ends_with("\nm20"));
  // With nothing to tell the text is empty, so the "Rien à importer." of an empty import is not
  // written here.
  EXPECT_EQ(texte_rapport({}, 0, {}, {}, {}, {}), "");
}

}  // namespace
}  // namespace qovi::forms::registration_import
