#include "publish_dialog/controleur_publication.h"

#include <gtest/gtest.h>

namespace common3::ui {
namespace {

// A controller as the web companion's may be: no homologation gap to tell.
struct SansEcart {
  struct Ligne {
    std::string tag, nom, maj;
    bool dans_evenement;
  };
  struct Liste {
    std::vector<Ligne> lignes;
    std::optional<std::string> message;
  };
  bool automatique = true;
  int periode() const { return 600; }
  bool brisquel_configure() const { return true; }
  std::vector<TournoiAPublier> tournois() const { return {{"A", "a.dade", true, false, false}}; }
  bool departage_manuel(const std::string&) const { return false; }
  std::string adresse_ffe(const std::string&) const { return ""; }
  std::string adresse_brisquel() const { return ""; }
  void definir_nettoyage(const std::string&, bool) {}
  void definir_departage_manuel(const std::string&, bool) {}
  Liste tournois_brisquel() const { return {{{"A", "Open", "", true}}, std::nullopt}; }
  Liste retirer_brisquel(const std::vector<std::string>&) const { return {{}, "refusé"}; }
};

TEST(PublicationDe, SansEcartDHomologation) {
  PublicationDe<SansEcart> p(std::make_shared<SansEcart>());
  EXPECT_EQ(p.ecart_homologation("A"), "");
  EXPECT_TRUE(p.automatique());
  EXPECT_EQ(p.tournois()[0].fichier, "a.dade");
  EXPECT_EQ(p.tournois_brisquel().lignes[0].nom, "Open");
  EXPECT_EQ(p.retirer_brisquel({"A"}).erreur, "refusé");
}

}  // namespace
}  // namespace common3::ui
