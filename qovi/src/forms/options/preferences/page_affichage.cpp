/*
 * Builds the display page from the stored settings and writes the choices back on request. The
 * constructor keeps the starting values next to the controls, and modifiee() compares the two.
 * Radio buttons are read by position, so the order of the labels has to match MODES and
 * TAILLES_ICONES. The zones layout stands apart: zones() reports it to the caller, while
 * modifiee() and enregistrer() leave it out.
 */
#include "options/preferences/page_affichage.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "options/commun.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "traduction.h"

namespace qovi::forms::options {

using common3::ui::cree;

namespace {

// Sizes other than 24 and 32 get the "Normales" label, so a size added to TAILLES_ICONES needs its
// own branch here.
wxString libelle_taille(int taille) {
  if (taille == 24) return _("Grandes (24 pixels)");
  if (taille == 32) return _("Très grandes (32 pixels)");
  return _("Normales (16 pixels)");
}

wxRadioBox* radio(wxWindow* parent, const wxString& titre, const wxArrayString& choix, int selection) {
  auto* r = cree<wxRadioBox>(parent, wxID_ANY, titre, wxDefaultPosition, wxDefaultSize, choix, 1,
                             wxRA_SPECIFY_COLS);
  r->SetSelection(selection);
  return r;
}

}  // namespace

PageAffichage::PageAffichage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const app::Config& c = app::config();
  const auto stocke = c.get("affichage_tournois");
  // Windows are the default: a missing, non-text or unknown value keeps them. The type is tested
  // first because get<std::string>() throws on a value that is not a string.
  mode_initial = std::string(conteneur::FENETRES);
  if (stocke.is_string() && stocke.get<std::string>() == conteneur::ONGLETS)
    mode_initial = conteneur::ONGLETS;
  wxArrayString modes;
  modes.Add(_("Un onglet par tournoi"));
  modes.Add(_("Une fenêtre par tournoi (les volets gauche et droit restent fixes)"));
  mode = radio(this, _("Affichage des tournois"), modes, mode_initial == conteneur::ONGLETS ? 0 : 1);
  volet_initial = c.vrai("volet_joueurs_libre");
  volet = cree<wxCheckBox>(this, wxID_ANY,
                           _("Volet des joueurs dans une fenêtre, à placer librement parmi les tournois"));
  volet->SetValue(volet_initial);
  volet->SetToolTip(
      _("Mode « une fenêtre par tournoi » seulement : la recherche FFE, les clubs et la fiche du "
        "joueur s'ouvrent dans une fenêtre déplaçable, au lieu du volet de gauche"));
  // The pane choice has a meaning only with one window per tournament. This call sets the starting
  // state, the handler below follows later clicks; a greyed box keeps its tick, which is still
  // saved.
  volet->Enable(mode_initial == conteneur::FENETRES);
  mode->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { volet->Enable(affichage() == conteneur::FENETRES); });

  wxArrayString zones_libelles;
  zones_libelles.Add(_("Côte à côte"));
  zones_libelles.Add(_("L'une au-dessus de l'autre"));
  zones_choix = radio(this, _("Zones joueurs et non joueurs (appliqué tout de suite)"), zones_libelles,
                      c.vrai("zones_superposees") ? 1 : 0);

  initiale = app::taille_icones();
  wxArrayString tailles;
  for (int t : app::TAILLES_ICONES) tailles.Add(libelle_taille(t));
  // The button number is the size's position in TAILLES_ICONES, so taille_icones() has to return a
  // size from that list.
  const auto pos = std::find(app::TAILLES_ICONES.begin(), app::TAILLES_ICONES.end(), initiale);
  choix = radio(this, _("Taille des icônes des menus et de la barre d'outils"), tailles,
                static_cast<int>(pos - app::TAILLES_ICONES.begin()));

  sombre_initial = c.vrai("dark_mode");
  wxArrayString themes;
  themes.Add(_("Clair"));
  themes.Add(_("Sombre"));
  theme = radio(this, _("Thème"), themes, sombre_initial ? 1 : 0);
  auto* note = cree<wxStaticText>(this, wxID_ANY,
                                  _("Le changement prend effet au prochain lancement de l'application."));
  griser(note);

  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(mode, 0, wxEXPAND | wxALL, 12);
  racine->Add(volet, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  for (wxWindow* w :
       {static_cast<wxWindow*>(zones_choix), static_cast<wxWindow*>(choix), static_cast<wxWindow*>(theme)})
    racine->Add(w, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(note, 0, wxLEFT | wxRIGHT, 12);
  SetSizer(racine);
}

// With no button selected, GetSelection() gives -1 and at() throws instead of reading outside the
// array.
int PageAffichage::taille() const { return app::TAILLES_ICONES.at(choix->GetSelection()); }
std::string PageAffichage::affichage() const { return std::string(MODES.at(mode->GetSelection())); }
bool PageAffichage::zones() const { return zones_choix->GetSelection() == 1; }
bool PageAffichage::sombre() const { return theme->GetSelection() == 1; }

// The starting values are not refreshed by enregistrer(), so a change is still reported after the
// save.
bool PageAffichage::modifiee() const {
  return taille() != initiale || affichage() != mode_initial || sombre() != sombre_initial ||
         volet->GetValue() != volet_initial;
}

// Sets the four values first, then saves once.
void PageAffichage::enregistrer() {
  app::Config& c = app::config();
  c.set("taille_icones", taille());
  c.set("affichage_tournois", affichage());
  c.set("volet_joueurs_libre", volet->GetValue());
  c.set("dark_mode", sombre());
  c.save();
}

}  // namespace qovi::forms::options
