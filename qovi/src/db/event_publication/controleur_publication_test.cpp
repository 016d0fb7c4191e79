// The publication controller of an event: its tournaments, numbers, options and
// the event-site listings (on a local folder target).
#include "event_publication/controleur_publication.h"

#include <gtest/gtest.h>

#include <fstream>

#include "event_publication/essai_publication.h"
#include "publication/parametres/parametres_publication.h"
#include "web/reseau/erreurs.h"
#include "web/site_brisquel/client.h"

namespace qovi::db::event_publication {
namespace {

namespace fs = std::filesystem;
using test::EvenementEssai;

// The period is 0 when the setting is zero or negative, and a positive setting is raised to at
// least 600: 300 gives 600, while 900 stays 900. A controller built without the automatic flag
// answers 0 for the same settings.
TEST_F(EvenementEssai, Periode) {
  struct Cas {
    std::int64_t auto_publish;
    int periode;
  } cas[] = {{0, 0}, {300, 600}, {600, 600}, {900, 900}, {-5, 0}};
  auto automatique = controleur(nullptr, true);
  auto manuel = controleur();
  for (const auto& c : cas) {
    // Both controllers share this event through its pointer, so a setting changed after their
    // construction shows in the next periode() call.
    ev->auto_publish = c.auto_publish;
    EXPECT_EQ(automatique->periode(), c.periode) << c.auto_publish;
    EXPECT_EQ(manuel->periode(), 0);
  }
  // A source without an event must leave every query below answerable: period 0, empty texts and
  // lists, no exception.
  auto sans = std::make_shared<Publication>(std::make_shared<SourceFichiers>(nullptr, "p"), journal.journal(),
                                            "q", true);
  EXPECT_EQ(sans->periode(), 0);
  EXPECT_FALSE(sans->brisquel_configure());
  EXPECT_EQ(sans->numero_ffe("Open A"), "");
  EXPECT_TRUE(sans->tournois().empty());
}

// arretee() tells a loop that died by itself from one that was asked to end. It stays false for a
// controller without a loop, for a live loop and after arreter().
TEST_F(EvenementEssai, ArretDuTravailleur) {
  using namespace std::chrono_literals;
  // Polls for up to 300 x 10 ms, about 3 s, because the loop ends on its own thread at an unknown
  // moment.
  auto attendre_fin = [](const Publication& p) {
    for (int i = 0; i < 300 && !p.arretee(); ++i) std::this_thread::sleep_for(10ms);
  };
  EXPECT_FALSE(controleur()->arretee());
  auto s = source();
  auto p = std::make_shared<Publication>(s, journal.journal(), "qovi", true, 1ms);
  EXPECT_FALSE(p->arretee());    // alive
  // The loop reads its period outside its try block, so an unreadable event ends it, whereas a
  // failed run would just be logged.
  s->evenement_en_echec = true;  // the loop fails on its own
  attendre_fin(*p);
  EXPECT_TRUE(p->arretee());
  // The fault is cleared before relancer(), otherwise the new loop would fail again at its first
  // tick.
  s->evenement_en_echec = false;
  p->relancer();
  EXPECT_FALSE(p->arretee());
  p->arreter();
  // With a tick of 1 ms, 50 ms give the loop many chances to see the stop, so false here is not
  // just a loop still running.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(p->arretee());  // asked to stop
  p->relancer();               // the stop is never cleared: ends at its first check
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(p->arretee());
}

// Rests on the fixture's numbers: Open A has " 12345 " in the event and 12346 in its file, C has
// "1x" and 777, B has neither number nor file, and Zed is not in the event.
TEST_F(EvenementEssai, NumerosEtAdresses) {
  auto p = controleur();
  EXPECT_EQ(p->numero_ffe("Open A"), "12345");  // the event's, trimmed
  EXPECT_EQ(p->numero_ffe("C"),
            "777");                   // the event's is not a number: the file's
  EXPECT_EQ(p->numero_ffe("B"), "");  // no valid number, no file
  EXPECT_EQ(p->numero_ffe("Zed"), "");
  EXPECT_EQ(p->adresse_ffe("Zed"), "");
  EXPECT_NE(p->adresse_ffe("Open A").find("12345"), std::string::npos);
  // The two valid numbers differ, which is reported in words; the event's one still wins in
  // numero_ffe().
  EXPECT_EQ(p->ecart_homologation("Open A"),
            "n° d'homologation : 12345 dans l'événement, 12346 dans le fichier");
  // "1x" counts as no number at all, so there is nothing to compare with the file's 777.
  EXPECT_EQ(p->ecart_homologation("C"), "");
  EXPECT_TRUE(p->brisquel_configure());
  // A password of "_off" counts as absent, like the lone "_" used in other tests.
  ev->event_pass = "_off";
  EXPECT_FALSE(p->brisquel_configure());
}

TEST_F(EvenementEssai, Tournois) {
  auto t = controleur()->tournois();
  ASSERT_EQ(t.size(), 2u);  // B has no file
  EXPECT_EQ(t[0], (TournoiPublie{"Open A", "a.dade", true, true, true}));
  // The first flag is false because C's password in the event is "_", which counts as none.
  EXPECT_EQ(t[1], (TournoiPublie{"C", "c.dade", false, true, true}));
}

TEST_F(EvenementEssai, Options) {
  auto p = controleur();
  p->definir_nettoyage("Open A",
                       true);  // already so: nothing written, nothing logged
  // The options of a.dade are kept beside it in a.qovi; setting a value that already holds must
  // not create that file.
  EXPECT_FALSE(fs::exists(dossier / "a.qovi"));
  p->definir_nettoyage("Open A", false);
  p->definir_departage_manuel("Open A", true);
  p->definir_departage_manuel("B", true);  // no file: nothing
  EXPECT_FALSE(publication::nettoyage_active(dossier / "a.dade"));
  EXPECT_TRUE(p->departage_manuel("Open A"));
  EXPECT_FALSE(p->departage_manuel("B"));
  // Four calls leave two lines: the unchanged option and the tournament without a file are both
  // silent.
  EXPECT_EQ(journal.lignes(), (std::vector<std::string>{"INFO Site fédéral : Open A envoyé désormais "
                                                        "avec les données privées des joueurs",
                                                        "INFO Site fédéral : Open A envoyé désormais "
                                                        "avec le départage manuel"}));
}

TEST_F(EvenementEssai, ListeEtRetraitSurLeSite) {
  // The site names a document after its tag with the space turned into an underscore, so "Open A"
  // is t_Open_A.json there. Autre matches no tournament of the event.
  for (const char* nom : {"t_Open_A.json", "t_Autre.json", "t_C.json"})
    std::ofstream(site / "club" / "ev42" / nom) << R"({"info": {"nom": "x"}})";
  auto p = controleur();
  auto liste = p->tournois_brisquel();
  EXPECT_FALSE(liste.message) << *liste.message;
  ASSERT_EQ(liste.lignes.size(), 3u);
  // The listing gives site tags such as "Open_A"; matching them to the event has to allow for the
  // underscore.
  for (const auto& l : liste.lignes) EXPECT_EQ(l.dans_evenement, l.tag != "Autre") << l.tag;

  // An empty request changes nothing and logs nothing, although three documents are on the site.
  EXPECT_TRUE(p->retirer_brisquel({}).lignes.empty());
  EXPECT_TRUE(journal.lignes().empty());
  // The answer is the listing after the removal: three documents less one leave two.
  auto reste = p->retirer_brisquel({"Autre"});
  EXPECT_EQ(reste.lignes.size(), 2u);
  p->retirer_brisquel({"Open_A", "C"});
  // One line is logged per request, not per document, and the verb agrees in number: "retiré" for
  // one, "retirés" for two.
  EXPECT_EQ(
      journal.lignes(),
      (std::vector<std::string>{
          "INFO " + common3::web::site_brisquel::nom() + " : Autre retiré de l'événement club.ev42",
          "INFO " + common3::web::site_brisquel::nom() + " : Open_A, C retirés de l'événement club.ev42"}));

  // Missing credentials come back as a message in the listing, not as an exception.
  ev->event_pass = "_";
  EXPECT_EQ(p->tournois_brisquel().message, common3::web::site_brisquel::nom() +
                                                " : identifiant ou mot de passe de l'événement absent "
                                                "([brisquel] d'event.xni)");
}

TEST_F(EvenementEssai, RetraitImpossible) {
  // The fixture created a folder for club.ev42 alone, so this identifier leads nowhere on the
  // target.
  ev->event_id = "absent";
  auto p = controleur();
  auto r = p->retirer_brisquel({"X"});
  ASSERT_TRUE(r.message);
  EXPECT_TRUE(r.message->starts_with(common3::web::site_brisquel::nom() + " : ")) << *r.message;
  ASSERT_EQ(journal.lignes().size(), 1u);
  // The caller and the journal get the same text; the journal line adds the names that were to be
  // removed.
  EXPECT_EQ(journal.lignes()[0], "ERREUR Retrait de X : " + *r.message);
}

// Each kind of failure has its own wording: the site's known refusals get advice, an input/output
// error its bare text, and an unexpected exception its type name as well.
TEST_F(EvenementEssai, TextesDesEchecsDuSite) {
  namespace sb = common3::web::site_brisquel;
  auto p = controleur();
  const std::string d = sb::nom();
  struct Cas {
    std::exception_ptr e;
    std::string texte;
  } cas[] = {
      {std::make_exception_ptr(sb::ConnexionRefusee("ev42")),
       d + " : connexion refusée pour l'événement « club.ev42 » (identifiant ou mot "
           "de passe de [brisquel] d'event.xni)"},
      {std::make_exception_ptr(sb::EnvoiNonPropose("ev42")),
       d +
           " : connexion acceptée pour l'événement « club.ev42 », mais le site ne "
           "propose pas l'envoi : vérifier "
           "l'événement sur " +
           sb::nom_defaut() + " (actif)"},
      {std::make_exception_ptr(common3::web::ErreurEntreeSortie("délai dépassé\r\nINFO faux")),
       d + " : délai dépassé  INFO faux"},
      {std::make_exception_ptr(std::logic_error("bizarre")), d + " : logic_error : bizarre"},
  };
  // The exceptions carry "ev42" but the texts say "club.ev42", which comes from the event passed
  // in. In the third case CR and LF each become a space, hence the double space, and the text
  // stays on one line.
  for (const auto& c : cas) EXPECT_EQ(p->_erreur_brisquel(*ev, c.e), c.texte);
}

}  // namespace
}  // namespace qovi::db::event_publication
