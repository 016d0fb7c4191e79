/*
 * Shows the stored update preferences and writes them back on save. The radio box carries no
 * channel names: a choice is tied to its channel by its index in CANAUX, both when the page opens
 * and when enregistrer() reads the selection. canal() gives the stored channel to both, so it must
 * be called before a new one is set.
 */
#include "options/preferences/page_maj.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "options/commun.h"
#include "possession.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "traduction.h"
#include "web/versions/versions.h"

namespace qovi::forms::options {

using common3::ui::cree;
using common3::ui::wx;
using common3::web::versions::CANAUX;

// The result is in CANAUX whatever the configuration holds, so the constructor's search finds an
// index to select.
std::string canal() {
  const auto v = app::config().get("canal");
  if (v.is_string() && std::find(CANAUX.begin(), CANAUX.end(), v.get<std::string>()) != CANAUX.end())
    return v.get<std::string>();
  return std::string(CANAUX.front());
}

PageProgramUpdate::PageProgramUpdate(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const app::Config& c = app::config();
  auto_ =
      cree<wxCheckBox>(this, wxID_ANY, _("Rechercher une nouvelle version au lancement (une fois par jour)"));
  const auto verif = c.get("verif_maj", true);
  // False, 0 and the empty string untick the box. A missing preference takes the default true and
  // ticks it.
  auto_->SetValue(!(verif == false || verif == 0 || verif == ""));
  // These labels must stay in the order of CANAUX, since the index is what links them.
  wxArrayString choix;
  choix.Add(_("Standard"));
  choix.Add(_("Beta (versions de test)"));
  canal_ = cree<wxRadioBox>(this, wxID_ANY, _("Canal de mise à jour"), wxDefaultPosition, wxDefaultSize,
                            choix, 1, wxRA_SPECIFY_COLS);
  canal_->SetSelection(static_cast<int>(std::find(CANAUX.begin(), CANAUX.end(), canal()) - CANAUX.begin()));
  const auto derniere = c.get("derniere_verif_maj");
  // The empty string counts as no date because enregistrer() writes it to forget the last search.
  const bool jamais = !derniere.is_string() || derniere.get<std::string>().empty();
  wxString info = _("Version installée : {version}\nDernière recherche : {date}");
  info.Replace(wx("{version}"), wx(app::NUMERO));
  info.Replace(wx("{date}"), jamais ? _("jamais") : wx(derniere.get<std::string>()));
  auto* texte = cree<wxStaticText>(this, wxID_ANY, info);
  griser(texte);

  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(auto_, 0, wxALL, 12);
  racine->Add(canal_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(texte, 0, wxLEFT | wxRIGHT, 12);
  SetSizer(racine);
}

void PageProgramUpdate::enregistrer() {
  app::Config& c = app::config();
  const std::string choisi(CANAUX.at(canal_->GetSelection()));
  // Compared before "canal" is set below, or the two would be equal. A change of channel clears
  // the date of a search made on the old one.
  if (choisi != canal()) c.set("derniere_verif_maj", "");
  c.set("verif_maj", auto_->GetValue());
  c.set("canal", choisi);
  c.save();
}

}  // namespace qovi::forms::options
