/*
 * Puts four placeholder pages in a notebook, each with one centred sentence from a constant table.
 * The constructor adds all the panels empty, then fills those that need not wait; preparer fills a
 * waiting page later and reports whether it did. The flags in remplies_ tie the two together, so
 * that remplir runs at most once for a page.
 */
#include "mainframe/volet/volet_provisoire.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string_view>

#include "mainframe/commandes/fenetre.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

using common3::ui::cree;
using common3::ui::wx;

namespace {

struct PageProvisoire {
  std::string_view titre;
  std::string_view texte;
};

constexpr std::array<PageProvisoire, 4> PAGES = {{
    {"Base FFE", "Recherche dans la base FFE : bientôt disponible"},
    {"Clubs", "Base des clubs : bientôt disponible"},
    {"Nouveau joueur", "Saisie d'un nouveau joueur : bientôt disponible"},
    {"Fiche", "Fiche du joueur : bientôt disponible"},
}};

bool sur_premier_affichage(int page) { return page == PAGE_MANUEL || page == PAGE_FICHE; }

}  // namespace

VoletProvisoire::VoletProvisoire(wxWindow* parent) : VoletJoueurs(parent) {
  nb_ = cree<wxNotebook>(this, wxID_ANY);
  for (const auto& page : PAGES) nb_->AddPage(cree<wxPanel>(nb_), wx(page.titre));
  // Comes after the loop above because remplir fetches its panel from the notebook by index.
  for (int page = 0; page < static_cast<int>(PAGES.size()); ++page)
    if (!sur_premier_affichage(page)) remplir(page);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(nb_, 1, wxEXPAND);
  SetSizer(boite);
  SetMinSize(wxSize(LARGEUR, -1));
}

bool VoletProvisoire::preparer(int page) {
  // A page that does not wait leaves here before at() checks its index.
  if (!sur_premier_affichage(page) || remplies_.at(page)) return false;
  remplir(page);
  if (page == PAGE_FICHE) SetMinSize(wxSize(LARGEUR_FICHE, -1));
  return true;
}

void VoletProvisoire::montrer(int page) {
  nb_->SetSelection(page);
  nb_->GetPage(page)->SetFocus();
}

void VoletProvisoire::remplir(int page) {
  auto* panneau = static_cast<wxPanel*>(nb_->GetPage(page));
  auto* texte = cree<wxStaticText>(panneau, wxID_ANY, wx(PAGES.at(page).texte), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  // Wraps at 340 pixels; with the 20-pixel border on both sides the text takes 380 of the 400.
  texte->Wrap(LARGEUR - 60);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->AddStretchSpacer();
  boite->Add(texte, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 20);
  boite->AddStretchSpacer();
  panneau->SetSizer(boite);
  panneau->Layout();
  remplies_.at(page) = true;
}

}  // namespace qovi::app::mainframe
