// Error boxes and the notice of a missing function: their titles and texts as the user reads them.
#include "services/boites/boites.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <stdexcept>

#include "essai/essai_ui.h"
#include "texte_ui.h"

namespace qovi::app {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

TEST(Boites, TitresEtTextes) {
  Reponses reponses;
  wxFrame cadre(nullptr, wxID_ANY, wx("Qovi"));
  const std::runtime_error panne("Le fichier « a.dade » est introuvable");
  struct Cas {
    std::function<void()> montrer;
    std::string titre;
    std::string message;
  };
  const Cas cas[] = {
      {[&] { error(&cadre, "Ce tournoi est ouvert : fermez-le avant de l'écraser."); }, "Qovi - Erreur",
       "Ce tournoi est ouvert : fermez-le avant de l'écraser."},
      {[&] { error(&cadre, std::string("Non transférés :\n\nMARTIN Paul"), "Transfert"); },
       "Qovi - Transfert", "Non transférés :\n\nMARTIN Paul"},
      {[&] { error(&cadre, panne, wx("Édition")); }, "Qovi - Édition",
       "Le fichier « a.dade » est introuvable"},
      {[&] { error(&cadre, std::make_exception_ptr(panne)); }, "Qovi - Erreur",
       "Le fichier « a.dade » est introuvable"},
      {[&] { not_available(&cadre); }, "Qovi - Information",
       "Cette fonction n'est pas disponible dans cette version."},
  };
  for (const Cas& c : cas) {
    reponses.repondre(wxID_OK);
    c.montrer();
    ASSERT_FALSE(reponses.vues.empty());
    EXPECT_EQ(reponses.vues.back().classe, "message");
    EXPECT_EQ(reponses.vues.back().titre, c.titre);
    EXPECT_EQ(reponses.vues.back().message, c.message);
  }
  EXPECT_EQ(reponses.vues.size(), std::size(cas));
}

}  // namespace
}  // namespace qovi::app
