// The two search filter forms built into an empty panel: their windows in creation order with Dade's
// names, places, sizes, texts and tips; labels keep their box; the titles stay untranslated.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <string>
#include <vector>

#include "club_search/formulaire/club_search_form.h"
#include "essai/essai_ui.h"
#include "player_search/formulaire/player_search_form.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// One expected control; its place in the list is compared with the window's place among the
// panel's children.
struct Attendu {
  const char* nom;
  wxRect rect;
  const char* texte;  // label text, "" for a field or a panel
  const char* aide;   // "" for none
};

// One form to build: the function that fills the panel, the panel's size and the controls expected
// afterwards.
struct Cas {
  const char* formulaire;
  wxWindow* (*construire)(wxWindow*);
  Dim taille;
  const char* titre;
  std::vector<Attendu> controles;
};

// Positions are relative to the panel. In the player form the first label starts at 8 and is 88
// wide, so it ends at 96, 3 pixels before its field at 99.
const std::vector<Cas> CAS = {
    {"PlayerSearch",
     &PlayerSearch::construire,
     PlayerSearch::TAILLE,
     PlayerSearch::TITRE,
     {{"FiltreNom",
       {99, 8, 220, 20},
       "",
       "Nom (avec * pour une recherche partielle) ou Code du joueur puis [ENTREE]"},
      {"LbFiltreNom", {8, 9, 88, 19}, "Nom ou Code :", ""},
      {"FiltrePrenom", {99, 32, 220, 20}, "", "Prénom à rechercher puis [ENTREE] (facultatif)"},
      {"LbFiltrePrenom", {8, 33, 88, 19}, "Prénom :", ""},
      {"PanelJr", {8, 56, 312, 280}, "", ""}}},
    {"ClubSearch",
     &ClubSearch::construire,
     ClubSearch::TAILLE,
     ClubSearch::TITRE,
     {{"FiltreCommune", {120, 6, 196, 20}, "", "Commune ou Code FFE du Club à rechercher puis [ENTREE]"},
      {"LbFiltreNom", {8, 7, 112, 19}, "Kommune ou Kode :", ""},
      {"PanelClub", {8, 36, 308, 280}, "", "Touche [Ecrire] pour copier le Club dans une fiche joueur"}}},
};

// A window without a tool tip gives the same empty text that Attendu uses for none, so both cases
// compare as strings.
std::string aide(const wxWindow* w) { return w->GetToolTip() ? utf8(w->GetToolTip()->GetTip()) : ""; }

TEST(FormulairesRecherche, ControlesDeDade) {
  common3::ui::essai::demarrer();
  for (const Cas& cas : CAS) {
    SCOPED_TRACE(cas.formulaire);
    auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx(cas.formulaire));
    auto* panneau = cree<wxPanel>(cadre, wxID_ANY, wxDefaultPosition, cas.taille);
    EXPECT_EQ(cas.construire(panneau), panneau);
    const auto& enfants = panneau->GetChildren();
    // ASSERT stops the test here on a different count, as the loop below takes one entry of
    // controles for each child and could run past the end.
    ASSERT_EQ(enfants.size(), cas.controles.size());
    std::size_t i = 0;
    for (wxWindow* w : enfants) {
      const Attendu& a = cas.controles[i++];
      EXPECT_EQ(utf8(w->GetName()), a.nom);
      EXPECT_EQ(w->GetRect(), a.rect) << a.nom;
      EXPECT_EQ(aide(w), a.aide) << a.nom;
      // Labels and fields take separate branches; the panels match neither and are checked by
      // name, rectangle and tip alone.
      if (auto* libelle = dynamic_cast<wxStaticText*>(w)) {
        EXPECT_EQ(utf8(libelle->GetLabel()), a.texte);
        EXPECT_TRUE(libelle->HasFlag(wxST_NO_AUTORESIZE | wxALIGN_RIGHT));
        // A longer (translated) text keeps the label's box.
        libelle->SetLabel(wx("Un libellé bien plus long que sa place"));
        EXPECT_EQ(w->GetSize(), a.rect.GetSize());
      } else if (auto* champ = dynamic_cast<wxTextCtrl*>(w)) {
        EXPECT_TRUE(champ->GetValue().empty());
      }
    }
    // Destroying the frame takes the panel and its controls with it.
    cadre->Destroy();
  }
  // The titles are stored untranslated.
  EXPECT_STREQ(PlayerSearch::TITRE, "Chercher un Joueur");
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
  EXPECT_STREQ(ClubSearch::TITRE, "Chercher un Club");
  EXPECT_STREQ(PlayerSearch::FORMULAIRE.nom, "PlayerSearch");
  EXPECT_STREQ(ClubSearch::FORMULAIRE.nom, "ClubSearch");
}

}  // namespace
}  // namespace qovi::forms
