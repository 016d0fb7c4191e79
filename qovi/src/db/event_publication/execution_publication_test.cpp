// Publication runs of an event: the event site is a local folder target; the
// federation sends that reach no site stop before any network access.
#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "event_publication/controleur_publication.h"
#include "event_publication/essai_publication.h"
#include "fichier/tournoi.h"
#include "outils/options_enfant.h"
#include "web/site_brisquel/cible.h"

namespace qovi::db::event_publication {
namespace {

namespace fs = std::filesystem;
using test::EvenementEssai;
using test::FauxSiteFederal;

std::string D() { return common3::web::site_brisquel::nom(); }

// Three ways to have nothing to do: false, an empty list of names, and no event at all. None gives
// a result, and the first two log one line each.
TEST_F(EvenementEssai, RienAPublier) {
  auto p = controleur();
  EXPECT_TRUE(p->publier(false, {}, "Publication").empty());
  EXPECT_TRUE(p->publier(std::vector<std::string>{}, {}, "Publication").empty());
  EXPECT_EQ(journal.lignes(), (std::vector<std::string>{"INFO Publication : rien à publier",
                                                        "INFO Publication : rien à publier"}));
  // The early returns must free the run lock too.
  EXPECT_FALSE(p->en_cours());
  auto sans =
      std::make_shared<Publication>(std::make_shared<SourceFichiers>(nullptr, "p"), journal.journal(), "q");
  EXPECT_TRUE(sans->publier(true, {"Open A"}, "Publication").empty());
  EXPECT_EQ(journal.lignes().size(),
            2u);  // no event: not even the nothing-to-publish line
}

// Three federation tags fail in two ways that read the same: C has the password "_", and Zed is
// not in the event. Both are refused before any federation send.
TEST_F(EvenementEssai, EnvoiAuSiteEtRefusFederal) {
  auto p = controleur();
  auto r = p->publier(std::vector<std::string>{"Open A", "C"}, {"C", "Zed", "Zed"}, "Publication");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].first) << r[0].second;
  // Only the start is compared, since the end depends on what the target answers.
  EXPECT_TRUE(r[0].second.starts_with(D() + " : t_Open_A.json, t_C.json envoyé (")) << r[0].second;
  EXPECT_TRUE(fs::exists(site / "club" / "ev42" / "t_Open_A.json"));
  EXPECT_EQ(r[1], (Resultat{false, "Site fédéral : C sans mot de passe dans event.xni, non publié"}));
  EXPECT_EQ(r[2], (Resultat{false, "Site fédéral : Zed sans mot de passe dans event.xni, non publié"}));
  EXPECT_EQ(r[3], r[2]);  // a name given twice is tried twice
  auto lignes = journal.lignes();
  // The opening line lists the targets as requested, with Zed twice, before anything has been
  // tried.
  EXPECT_EQ(lignes.front(), "INFO Publication : " + D() + " (Open A, C) + site fédéral (C, Zed, Zed)");
  // The duration is rounded to whole seconds, so this holds for a run of less than half a second.
  EXPECT_EQ(lignes.back(), "INFO Publication terminée en 0 s");
}

TEST_F(EvenementEssai, SansCompteSurLeSite) {
  ev->event_pass = "_";
  // Both sources of the number have to go: with the event's alone removed, the file's 12346 would
  // be used. Hence the file is made again below without one.
  ev->tournois[0].numero = "";
  auto p = controleur();
  fs::remove(dossier / "a.dade");
  creer_tournoi(dossier / "a.dade", {{"Nom", "Open A"}});
  auto r = p->publier(true, {"Open A"}, "Publication");
  // A refusal for the event site does not stop the federation part, so there are two results.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], (Resultat{false, D() + " : identifiant ou mot de passe de "
                                         "l'événement absent ([brisquel] "
                                         "d'event.xni), rien n'est envoyé"}));
  EXPECT_EQ(r[1], (Resultat{false,
                            "Site fédéral : Open A sans n° d'homologation (ni "
                            "dans event.xni ni dans le "
                            "fichier), non publié"}));
}

TEST_F(EvenementEssai, AucunDocumentEtEchecDEnvoi) {
  ev->tournois = {common3::TournoiEvenement("B", "b.dade")};
  auto p = controleur();
  // B has no file, so no document is produced and the send is not reached.
  EXPECT_EQ(p->publier(true, {}, "Publication"),
            (Resultats{{false, D() + " : aucun tournoi chargé, rien n'est envoyé"}}));
  // The controller is kept and sees the new tournament list, as it reads the event at each run.
  ev->tournois = {common3::TournoiEvenement("C", "c.dade")};
  fs::remove_all(site / "club" / "ev42");  // the event's folder on the target is missing
  auto r = p->publier(true, {}, "Publication");
  ASSERT_EQ(r.size(), 1u);
  // What follows the prefix is the type and text of the underlying error, which this test leaves
  // open.
  EXPECT_TRUE(r[0].second.starts_with(D() + " : envoi impossible : ")) << r[0].second;
}

TEST_F(EvenementEssai, UneSeulePublicationALaFois) {
  auto s = source();
  // Set before the run starts, so that it is sure to stop inside json().
  s->retenir();
  auto p = controleur(s);
  std::promise<Resultats> fin;
  p->lancer(true, {}, [&](const Resultats& r) { fin.set_value(r); });
  // Waits until the run is inside json(), hence already holding the lock. Without this, the
  // publier() call below could win the lock and block on this very thread.
  s->attendre_entree();
  EXPECT_TRUE(p->en_cours());
  EXPECT_EQ(p->publier(true, {}, "Publication automatique"),
            (Resultats{{false, "Publication automatique : une publication est déjà en cours"}}));
  EXPECT_EQ(journal.lignes().back(), "ERREUR Publication automatique : une publication est déjà en cours");
  // Needed before the future is read, otherwise the held run would never deliver its results.
  s->relacher();
  auto r = fin.get_future().get();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].first);
  // The lock is freed before the completion is called, so this is already false once the results
  // arrive.
  EXPECT_FALSE(p->en_cours());
}

// The file list is read in _ffe() ahead of its try block, so this failure leaves publier()
// altogether and is turned into a result by lancer().
TEST_F(EvenementEssai, EchecQuiEchappeALaPublication) {
  auto s = source();
  s->fichiers_en_echec = true;
  auto p = controleur(s);
  std::promise<Resultats> fin;
  p->lancer(false, {"Open A"}, [&](const Resultats& r) { fin.set_value(r); });
  auto r = fin.get_future().get();  // the caller is never left waiting
  EXPECT_EQ(r, (Resultats{{false, "Publication : runtime_error : liste des fichiers illisible"}}));
  // Leaving by an exception frees the lock as well.
  EXPECT_FALSE(p->en_cours());
}

TEST_F(EvenementEssai, EnvoisAuSiteFederal) {
  // The fake site accepts number and password pairs. Open A matches with the event's 12345, not
  // the file's 12346; C will present mdpC where "autre" is expected, and so is refused.
  FauxSiteFederal federal(dossier.chemin(), {"12345:mdpA", "777:autre"});
  // Replaces "_", which would stop C before it reached the site.
  ev->tournois[2].mot_de_passe = "mdpC";
  {
    // The inner scope closes the tournament before it is sent. The added player has an address, so
    // there is private data for the send to leave out.
    Tournoi t(dossier / "a.dade");
    t.ajouter_joueur({{"Nom", std::string("A")}, {"Adresse", std::string("12 rue des Lilas")}});
  }
  auto p = controleur();
  auto r = p->publier(false, {"Open A", "C"}, "Publication");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], (Resultat{true,
                            "Site fédéral : Open A envoyé (n° 12345, "
                            "Open 12345, affiché, sans les données "
                            "privées)"}));
  EXPECT_EQ(r[1], (Resultat{false,
                            "Site fédéral : C : connexion refusée (n° "
                            "d'homologation 777 ou mot de passe "
                            "d'event.xni)"}));
  auto lignes = journal.lignes();
  // The mismatch goes to the journal alone, not to the two results, because the send went ahead.
  EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                      "ERREUR Publication : Open A : n° d'homologation : 12345 "
                      "dans l'événement, 12346 dans le "
                      "fichier ; envoi avec celui de l'événement"),
            lignes.end());
  EXPECT_TRUE(fs::exists(federal.recus / "a.dade"));
  auto t = p->tournois();
  EXPECT_FALSE(t[0].modifie);  // recorded: the next automatic run leaves it
  // A refused send records nothing, so C remains due.
  EXPECT_TRUE(t[1].modifie);
}

// Polls for up to 500 x 10 ms, about 5 s, and returns the last state so that the caller can assert
// on it.
bool attendre(const std::function<bool()>& condition) {
  for (int i = 0; i < 500 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return condition();
}

TEST_F(EvenementEssai, BoucleAutomatique) {
  ev->auto_publish = 600;
  auto s = source();
  s->pause_evenement = true;
  // Open A is the one tournament with a usable password, so pausing it empties the federation list
  // while the event site is still served.
  s->en_pause_ = {"Open A"};  // paused alone: left off the federation list
  const std::string pause = "INFO Publication automatique : rondes en pause, rien n'est publié";
  // 600 ticks of 1 ms make one period.
  auto p = std::make_shared<Publication>(s, journal.journal(), "qovi", true, std::chrono::milliseconds(1));
  EXPECT_TRUE(journal.lignes().empty());  // never a run at start
  ASSERT_TRUE(attendre([&] { return !journal.lignes().empty(); }));
  EXPECT_EQ(journal.lignes()[0], pause);
  // The pause of the whole event is checked before any document is requested.
  EXPECT_EQ(s->appels_json, 0);
  s->pause_evenement = false;
  // Waits for the end of the run as well as its start, so that its lines are in the journal before
  // they are read.
  ASSERT_TRUE(attendre([&] { return s->appels_json > 0 && !p->en_cours(); }));
  p->arreter();
  auto lignes = journal.lignes();
  // The exact line, without a "site fédéral" part, shows that the paused tournament was left out.
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), "INFO Publication automatique : " + D()), lignes.end());
  EXPECT_FALSE(p->arretee());
  const auto appels = s->appels_json.load();
  // 600 ticks of 1 ms could bring another run within this time if the loop were still alive.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_EQ(s->appels_json, appels);  // stopped: no further run
}

}  // namespace
}  // namespace qovi::db::event_publication

// This program stands for the desktop manager when the sends start children of it.
int main(int argc, char** argv) {
  // Tried before the test framework starts: a child launched with such an option does its job and
  // exits with that code instead of running the tests again.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
