// Reconciliation of an event's registrations with its tournament files, on real files.
#include "registre/rapprochement/rapprochement.h"

#include <fmt/format.h>

#include <fstream>

#include <gtest/gtest.h>

#include "registre/rapprochement/essai_evenement.h"
#include "registre/rapprochement/places_main.h"

namespace qovi::db::registre {
namespace {

namespace fs = std::filesystem;

// Each helper opens its own Registre on the waiting-list file, so what a test reads back has been
// through the file and not just through memory.
class Rapprochement : public ::testing::Test, protected test::EssaiEvenement {
 protected:
  Rapport rapprocher_() {
    Registre reg(attente);
    return rapprocher(reg, ev, {});
  }
  std::vector<Inscription> inscriptions() { return Registre(attente).inscriptions(); }
  Inscription inscrire(const Fiche& fiche, std::string_view etat, const std::string& tournoi = "") {
    Registre reg(attente);
    Inscription ins;
    ins.prendre_fiche(fiche);
    ins.Etat = std::string(etat);
    ins.Tournoi = tournoi;
    // Saving fills in the Id, which the returned copy carries for later comparison along with its
    // Maj.
    reg.enregistrer(ins);
    return ins;
  }
};

// Four registrations and no player in any file. The two active ones are closed, each in its own
// way, and the two already closed must not be touched.
TEST_F(Rapprochement, PersonneNullePart) {
  inscrire(carte("DUPONT", "Jean"), RESERVE);
  inscrire(carte("MARTIN", "Paul"), AFFECTE, "A");
  const auto retire = inscrire(carte("DURAND", "Luc"), RETIRE, "B");
  const auto desinscrit = inscrire(carte("PETIT", "Léa"), DESINSCRIT);
  Rapport r = rapprocher_();
  EXPECT_EQ(r.changees, (std::vector<std::string>{"DUPONT Jean : à affecter → désinscrit",
                                                  "MARTIN Paul : affecté à A → retiré de A"}));
  EXPECT_TRUE(r.nouvelles.empty() && r.anomalies.empty() && r.erreurs.empty());
  auto lues = inscriptions();
  EXPECT_EQ(lues[1].Etat, RETIRE);
  EXPECT_EQ(lues[1].Tournoi, "A");
  EXPECT_EQ(lues[2].Maj, retire.Maj);  // not written
  EXPECT_EQ(lues[3].Maj, desinscrit.Maj);
}

// The codes "A100" and "a100" count as one person, so three cards give two registrations. The one
// for DUPONT holds both tournaments, which an exclusive event reports.
TEST_F(Rapprochement, AjoutDirectDansDeuxTournois) {
  ajouter(a, carte("DUPONT", "Jean", "A100"));
  ajouter(b, carte("Dupont", "Jean", "a100"));
  ajouter(b, carte("MARTIN", "Paul"));
  Rapport r = rapprocher_();
  EXPECT_EQ(r.nouvelles, (std::vector<std::string>{"DUPONT Jean", "MARTIN Paul"}));
  EXPECT_TRUE(r.changees.empty());
  EXPECT_EQ(r.anomalies, (std::vector<std::string>{"DUPONT Jean : inscrit dans A, B (événement exclusif)"}));
  EXPECT_TRUE(r.texte().starts_with("2 inscription(s) ajoutée(s)\n"));
  auto lues = inscriptions();
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[0].Etat, AFFECTE);
  EXPECT_EQ(lues[0].Tournoi, "A, B");
  EXPECT_EQ(lues[0].Source, "ajout direct");
  EXPECT_TRUE(lues[0].DateInscription);
  EXPECT_TRUE(lues[0].Historique.ends_with(" affecté à A, B (ajout direct)\n")) << lues[0].Historique;
  EXPECT_EQ(lues[0].Fiche.value("NrFFE", ""), "A100");  // the card of the first tournament
  EXPECT_EQ(lues[1].Tournoi, "B");

  // The second pass finds the same places, so only the anomaly could have appeared, and it depends
  // on the event being exclusive.
  ev.exclusif = false;
  EXPECT_TRUE(rapprocher_().anomalies.empty());
}

// Players with neither code nor reference (another program's cards): a second pass finds their
// registrations again instead of retiring them and adding new ones.
TEST_F(Rapprochement, SansCodeRetrouvesAuPassageSuivant) {
  ajouter(a, carte("MARTIN", "Paul"));
  ajouter(attente, carte("PETIT", "Léa"));
  EXPECT_EQ(rapprocher_().nouvelles.size(), 2u);
  // The cards match their registrations only as a maybe; they are found again because each
  // registration already names the place where the player is.
  const Rapport r = rapprocher_();
  EXPECT_TRUE(r.vide()) << r.texte();
  const auto lues = inscriptions();
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[0].Etat, AFFECTE);
  EXPECT_EQ(lues[1].Etat, RESERVE);

  // Moved to B: still one registration, now there.
  Tournoi ta(a);
  const int ref = ta.liste_joueurs().front()->ref;
  ta.supprimer_joueur(ref);
  ajouter(b, carte("MARTIN", "Paul"));
  rapprocher_();
  const auto apres = inscriptions();
  ASSERT_EQ(apres.size(), 3u);  // a card that only maybe matches is never moved: A retired, B added
  EXPECT_EQ(apres[0].Etat, RETIRE);
}

// Both presences fall into one new registration. The tournament decides its state, and the waiting
// player is reported but left in the file, as the reconciliation writes registrations and not
// players.
TEST_F(Rapprochement, EnAttenteEtDansUnTournoi) {
  ajouter(a, carte("DUPONT", "Jean", "A100"));
  ajouter(attente, carte("DUPONT", "Jean", "A100"));
  Registre reg(attente);
  Rapport r = rapprocher(reg, ev, {}, "tournoi existant");
  EXPECT_EQ(
      r.anomalies,
      (std::vector<std::string>{"DUPONT Jean : en attente et dans A (le retirer des joueurs en attente)"}));
  auto lues = reg.inscriptions();
  ASSERT_EQ(lues.size(), 1u);
  EXPECT_EQ(lues[0].Etat, AFFECTE);
  EXPECT_EQ(lues[0].Source, "tournoi existant");
  EXPECT_EQ(reg.t->liste_joueurs().size(), 1u);  // the waiting player stays
}

// One player for two registrations: the first takes him, the second is reported while still
// RESERVE and then closed in the same pass because nobody was attached to it.
TEST_F(Rapprochement, InscritDeuxFois) {
  const auto premiere = inscrire(carte("DUPONT", "Jean", "A100"), RESERVE);
  const auto seconde = inscrire(carte("DUPONT", "Jean", "A100"), RESERVE);
  ajouter(a, carte("DUPONT", "Jean", "A100"));
  Rapport r = rapprocher_();
  EXPECT_EQ(r.anomalies,
            (std::vector<std::string>{fmt::format("DUPONT Jean : inscrit deux fois (inscriptions {} et {})",
                                                  *premiere.Id, *seconde.Id)}));
  auto lues = inscriptions();
  EXPECT_EQ(lues[0].Etat, AFFECTE);
  EXPECT_EQ(lues[1].Etat, DESINSCRIT);
}

// B is filled first, yet A is handled first. Its presence takes the first free registration,
// whatever tournament that one had stored, and B is left with the second.
TEST_F(Rapprochement, InscritDeuxFoisDansDeuxTournois) {
  inscrire(carte("DUPONT", "Jean", "A100"), RESERVE);
  inscrire(carte("DUPONT", "Jean", "A100"), AFFECTE, "B");
  ajouter(b, carte("DUPONT", "Jean", "A100"));
  ajouter(a, carte("DUPONT", "Jean", "A100"));
  Rapport r = rapprocher_();
  // One each, in the event's order of tournaments; the double registration reported once.
  EXPECT_EQ(r.anomalies.size(), 1u);
  auto lues = inscriptions();
  EXPECT_EQ(lues[0].Tournoi, "A");
  EXPECT_EQ(lues[1].Tournoi, "B");
}

TEST_F(Rapprochement, DeplaceEtMarqueAMain) {
  const int ref = ajouter(a, carte("DUPONT", "Jean", "A100"));
  rapprocher_();
  {
    Registre reg(attente);
    // Marks the registration as placed by hand in A, which is where the player is, so the next
    // pass has no reason to clear it.
    noter_places_main(reg, {{carte("DUPONT", "Jean", "A100"), "A"}});
  }
  // A second reconciliation changes nothing and keeps the hand placement.
  Rapport r = rapprocher_();
  EXPECT_TRUE(r.vide()) << r.texte();
  EXPECT_EQ(place_main(inscriptions().at(0)), "A");

  retirer(a, ref);
  ajouter(b, carte("DUPONT", "Jean", "A100"));
  // While a tournament cannot be read, the mark stays.
  creer_tournoi(dossier / "c.dade", {});
  // C exists but holds no readable data, so it adds one error to the pass. The registration is
  // assigned to A and not to C, so it is not held back and follows its player to B.
  ev.tournois.emplace_back("C", "c.dade");
  std::ofstream(dossier / "c.dade", std::ios::trunc) << "illisible";
  r = rapprocher_();
  ASSERT_EQ(r.erreurs.size(), 1u);
  EXPECT_TRUE(r.erreurs[0].starts_with("C : illisible (")) << r.erreurs[0];
  EXPECT_EQ(r.changees, (std::vector<std::string>{"DUPONT Jean : affecté à A → affecté à B"}));
  EXPECT_EQ(inscriptions().at(0).Extra.value(CLE_PLACE_MAIN, ""), "A");
  // Without C the pass has no error. The player is in B and the mark says A, so it is cleared; the
  // state is the same as before, which is why the report stays empty.
  ev.tournois.pop_back();
  r = rapprocher_();
  EXPECT_TRUE(r.vide()) << r.texte();
  EXPECT_FALSE(inscriptions().at(0).Extra.contains(CLE_PLACE_MAIN));
}

TEST_F(Rapprochement, TournoiIllisibleLaisseSesInscriptions) {
  ajouter(a, carte("DUPONT", "Jean", "A100"));
  ajouter(b, carte("MARTIN", "Paul", "", 500));
  rapprocher_();
  const auto avant = inscriptions();
  // The good file is kept aside before being overwritten, to be put back at the end.
  fs::copy_file(a, dossier / "a.sauve");
  std::ofstream(a, std::ios::trunc) << "verrouillé un instant";
  Rapport r = rapprocher_();
  ASSERT_EQ(r.erreurs.size(), 1u);
  EXPECT_TRUE(r.changees.empty()) << r.texte();
  EXPECT_TRUE(r.nouvelles.empty());
  // DUPONT's registration names A, so it is skipped entirely: no history line and no new Maj.
  const auto pendant = inscriptions();
  EXPECT_EQ(pendant[0].Etat, AFFECTE);
  EXPECT_EQ(pendant[0].Historique, avant[0].Historique);
  EXPECT_EQ(pendant[0].Maj, avant[0].Maj);
  // A missing file is another matter: the player is found nowhere.
  fs::remove(a);
  r = rapprocher_();
  EXPECT_EQ(r.erreurs, (std::vector<std::string>{"A : fichier introuvable (" + a.string() + ")"}));
  EXPECT_EQ(r.changees, (std::vector<std::string>{"DUPONT Jean : affecté à A → retiré de A"}));
  // With the file back, the code A100 leads to the same registration although it is RETIRE, so it
  // returns to AFFECTE and no second one is added.
  fs::rename(dossier / "a.sauve", a);
  r = rapprocher_();
  EXPECT_EQ(r.changees, (std::vector<std::string>{"DUPONT Jean : retiré de A → affecté à A"}));
}

// The registry works on a Tournoi opened for reading, so aligning its ranking with A's throws, and
// the exception must come back as a message. There are no players or registrations, so nothing
// later in the pass tries to write.
TEST_F(Rapprochement, EchecDuClassement) {
  Tournoi(a).set_info("ClassElo", "Rapide");
  Tournoi lecture(attente, true);
  Registre reg(attente, &lecture);
  Rapport r = rapprocher(reg, ev, {});
  ASSERT_EQ(r.erreurs.size(), 1u);
  EXPECT_TRUE(r.erreurs[0].starts_with("Classement du fichier d'attente : ")) << r.erreurs[0];
}

TEST(RapportTest, Texte) {
  Rapport r;
  EXPECT_TRUE(r.vide());
  EXPECT_EQ(r.texte(), "");
  // New registrations appear as a count, not by name, and the empty list of anomalies leaves no
  // blank line between the others.
  r.nouvelles = {"A", "B"};
  r.changees = {"C : x → y"};
  r.erreurs = {"E"};
  EXPECT_FALSE(r.vide());
  EXPECT_EQ(r.texte(), "2 inscription(s) ajoutée(s)\nC : x → y\nE");
}

}  // namespace
}  // namespace qovi::db::registre
