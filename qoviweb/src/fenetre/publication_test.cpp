// The companion's publication, from the real window to the stand-in of the event site on 127.0.0.1: the
// publish dialog of the window, and the automatic publication that leaves paused tournaments aside.
#include "publication.h"

#include <wx/checkbox.h>

#include "essai_fenetre.h"
#include "essai/essai_ui.h"
#include "publish_dialog/dialogue_publier.h"
#include "web/site_brisquel/cible.h"
#include "web/site_brisquel/client.h"
#include "web/testdata/faux_site.h"

namespace qw::fenetre {
namespace {

namespace brisquel = common3::web::site_brisquel;

// The event carries the site's account; B is a second tournament.
class PublicationEssai : public FenetreEssai {
 protected:
  void SetUp() override {
    FenetreEssai::SetUp();
    brisquel::definir_site();
    ev.ajouter("B", 3, {qovi::db::test::carte("Zeta", 1500), qovi::db::test::carte("Eta", 1400)});
    ev.fermer_modeles();
    auto e = common3::lire(ev.chemin_evenement().string());
    e.tournois = ev.lignes;
    e.event_id = "12.3";
    e.event_pass = "secret";
    e.auto_publish = 600;
    e.enregistrer(ev.chemin_evenement().string());
  }
  void TearDown() override {
    FenetreEssai::TearDown();
    brisquel::definir_site();
  }
  // The tags the site holds for the event.
  std::vector<std::string> sur_le_site() {
    std::vector<std::string> tags;
    for (const auto& t : brisquel::tournois("12.3", "secret")) tags.push_back(t.tag);
    return tags;
  }

  common3::web::essai::FauxSite site;
};

TEST_F(PublicationEssai, PublierDepuisLaFenetre) {
  Reponses reponses;
  fenetre->publier();  // no event: no dialog
  EXPECT_TRUE(reponses.vues.empty());
  ASSERT_TRUE(charger());
  EXPECT_EQ(fenetre->publication.adresse_brisquel(), brisquel::adresse_evenement("12.3"));
  EXPECT_TRUE(fenetre->GetMenuBar()->IsEnabled(fenetre->ids.at("voir_brisquel")));
  EXPECT_FALSE(fenetre->publication.arretee());

  reponses.repondre(wxID_CANCEL);
  fenetre->publier();
  reponses.agir([&](wxDialog& d) {
    auto& dialogue = dynamic_cast<common3::ui::DialoguePublier&>(d);
    EXPECT_EQ(dialogue.lignes.size(), 2u);
    for (auto& l : dialogue.lignes) l.site->SetValue(l.tag == "A");
    capturer(&d, "qoviweb", "publier");
    return wxID_OK;
  });
  fenetre->publier();
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].titre, std::string(TITRE) + " - Publier");
  ASSERT_TRUE(attendre_message("Publication terminée")) << messages();
  EXPECT_EQ(sur_le_site(), std::vector<std::string>{"A"});
  // The cancelled dialog sent nothing: one run only.
  const std::string m = messages();
  EXPECT_EQ(m.find("Publication : "), m.rfind("Publication : ")) << m;

  fenetre->voir_brisquel();
  ASSERT_FALSE(bureau->demandes.empty());
  EXPECT_EQ(bureau->demandes.back().quoi, "adresse");
  EXPECT_EQ(bureau->demandes.back().arguments.at(0), brisquel::adresse_evenement("12.3"));
}

TEST_F(PublicationEssai, AutomatiqueSansLesTournoisEnPause) {
  ASSERT_TRUE(charger());
  fenetre->basculer_pause_tournoi("B");
  fenetre->publication.tic = 1ms;  // 600 ticks between two runs
  fenetre->publication.relancer();
  ASSERT_TRUE(attendre_message("Publication automatique terminée")) << messages();
  EXPECT_EQ(sur_le_site(), std::vector<std::string>{"A"});

  fenetre->basculer_pause();
  ASSERT_TRUE(attendre_message("Publication automatique : rondes en pause, rien n'est publié")) << messages();
  fenetre->surveiller();
  EXPECT_TRUE(fenetre->_pannes.empty());
  fenetre->publication.arreter();
  EXPECT_FALSE(fenetre->publication.arretee());  // stopped on request, not by itself
}

}  // namespace
}  // namespace qw::fenetre
