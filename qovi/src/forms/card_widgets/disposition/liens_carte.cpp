/*
 * Builds the small linked parts of a card: the ratings table, the eye buttons and the address of a
 * FIDE profile. A button asks its function for an address at the click and hands it to the desktop
 * service, or rings when there is none. The bell is one replaceable function shared by the whole
 * program.
 */
#include "card_widgets/disposition/liens_carte.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "services/barre_outils/dessins.h"
#include "bureau.h"
#include "card_widgets/constantes.h"
#include "card_widgets/textes/textes_carte.h"
#include "possession.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// Created on first use, so it is ready whatever the order in which other static objects are
// initialised.
Cloche& cloche() {
  static Cloche c = [] { wxBell(); };
  return c;
}

}  // namespace

void sonner() { cloche()(); }

// An empty function brings the system bell back, so that sonner() always has something to call.
Cloche remplacer_cloche(Cloche c) {
  Cloche ancienne = std::move(cloche());
  cloche() = c ? std::move(c) : Cloche([] { wxBell(); });
  return ancienne;
}

// Two passes are needed because the grid fills row by row: all the titles must be added before the
// first value.
wxFlexGridSizer* tableau_classements(wxWindow* parent, const std::vector<Cellule>& cellules) {
  auto* grille = cree<wxFlexGridSizer>(2, static_cast<int>(cellules.size()), 1, 14);
  for (const Cellule& c : cellules) {
    auto* titre = cree<wxStaticText>(parent, wxID_ANY, wx(c.titre));
    titre->SetForegroundColour(gris());
    grille->Add(titre);
  }
  for (const Cellule& c : cellules) {
    auto* boite = cree<wxBoxSizer>(wxHORIZONTAL);
    boite->Add(c.valeur, 0, wxALIGN_CENTER_VERTICAL);
    boite->Add(c.pastille, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    grille->Add(boite);
  }
  return grille;
}

wxBitmapButton* bouton_lien(wxWindow* parent, const std::string& aide, FonctionUrl url) {
  auto* bouton = cree<wxBitmapButton>(parent, wxID_ANY, app::icone_oeil(16), wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE);
  bouton->SetToolTip(wx(aide));
  bouton->Bind(wxEVT_BUTTON, [url = std::move(url)](wxCommandEvent&) {
    const std::optional<std::string> adresse = url();
    if (adresse && !adresse->empty())
      common3::ui::bureau().ouvrir_adresse(*adresse);
    else
      sonner();
  });
  return bouton;
}

// Leading and trailing cleanup applies to text only; both forms then go through the same digit
// test. A negative number becomes "-5" and fails on its sign, and 0 becomes an empty text.
std::optional<std::string> url_profil_fide(const IdFide& fide_id) {
  std::string texte;
  if (const auto* t = std::get_if<std::string>(&fide_id)) texte = db::sans_espaces(*t);
  if (const auto* n = std::get_if<long long>(&fide_id)) texte = *n == 0 ? "" : std::to_string(*n);
  if (texte.empty() || !std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Leading zeros are dropped, so "00123" gives 123; a text of zeros alone has no first digit to
  // start from and gives no address.
  const std::size_t premier = texte.find_first_not_of('0');
  if (premier == std::string::npos) return std::nullopt;
  std::string adresse = URL_PROFIL_FIDE;
  adresse.replace(adresse.find("{id}"), 4, texte.substr(premier));
  return adresse;
}

}  // namespace qovi::forms::card_widgets
