// The daily look for a new version on the real window: the update site is asked only while the settings
// let the window look.
#include "essai_fenetre.h"
#include "essai/essai_ui.h"
#include "web/testdata/faux_site.h"

namespace qw::fenetre {
namespace {

class Version : public FenetreEssai {
 protected:
  std::size_t demandes_de_versions() const {
    std::size_t n = 0;
    for (const auto& d : site.journal()) n += d["chemin"].get<std::string>().rfind("/maj/", 0) == 0;
    return n;
  }

  common3::web::essai::FauxSite site;
};

TEST_F(Version, LeSiteNEstDemandeQueSiLeReglageLeVeut) {
  fenetre->reglages.verif_maj = 0;
  fenetre->verifier_version();
  pomper(1500ms);
  EXPECT_EQ(demandes_de_versions(), 0u);

  fenetre->reglages.verif_maj = 1;
  fenetre->verifier_version();
  EXPECT_TRUE(attendre_que([&] { return demandes_de_versions() > 0; }, 10s));
  pomper(200ms);
  EXPECT_EQ(demandes_de_versions(), 1u);
}

}  // namespace
}  // namespace qw::fenetre
