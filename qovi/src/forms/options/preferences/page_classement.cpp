/*
 * Edits how tie-breaks are computed: the treatment of unrated opponents in the Performance, and
 * the rule set for the others. The constructor selects the buttons from the settings in force.
 * verifier() checks the fixed rating without changing anything, so a caller can run it before the
 * first write. enregistrer() calls it again, stores the choices in the configuration, then hands
 * them to the two calculation modules, which use them without a restart.
 */
#include "options/preferences/page_classement.h"

#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <stdexcept>
#include <string>

#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "traduction.h"
#include "web/site_brisquel/cible.h"
#include "xni/unicode.h"

namespace qovi::forms::options {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace performance = db::performance;
namespace dade_tiebreaks = db::dade_tiebreaks;

namespace {

wxPanel* avis(wxWindow* parent) {
  auto* panneau = cree<wxPanel>(parent, wxID_ANY);
  // Background and text colours are both fixed, so the notice stays readable whatever colours the
  // theme gives.
  panneau->SetBackgroundColour(wxColour(255, 244, 229));
  wxString texte = _("Ces réglages, pour tous les tournois, ne concernent que le calcul des départages par "
                     "QOVI (classement, "
                     "grille américaine, prix, publication sur ") +
                   wx(common3::web::site_brisquel::nom_defaut()) +
                   _(", aussi par qoviweb). Ils n'agissent ni sur les appariements, ni sur les moteurs "
                     "externes (bbpPairings, "
                     "JaVaFo, matchloom), ni sur Dade.");
  auto* ligne = cree<wxStaticText>(panneau, wxID_ANY, texte);
  ligne->SetForegroundColour(wxColour(124, 45, 18));
  // Wrap() breaks the label as it stands, so it has to follow the creation of the full text.
  ligne->Wrap(520);
  auto* s = cree<wxBoxSizer>(wxVERTICAL);
  s->Add(ligne, 0, wxALL, 8);
  panneau->SetSizer(s);
  return panneau;
}

}  // namespace

PageClassement::PageClassement(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const performance::Reglage r = performance::reglages();
  // A stored rating of 0 counts as no fixed rating, like a missing one.
  const bool fixe = r.nc.has_value() && *r.nc != 0;
  wxArrayString entrees;
  entrees.Add(_("Dade : NC = moyenne des classés à même score"));
  entrees.Add(_("FIDE : NC avec leur Elo estimé"));
  entrees.Add(_("FIDE : NC avec un Elo fixe de"));
  choix = cree<wxRadioBox>(this, wxID_ANY, _("Départage Performance : adversaires non classés (NC)"),
                           wxDefaultPosition, wxDefaultSize, entrees, 1, wxRA_SPECIFY_COLS);
  // Method and fixed rating must both match a row of CHOIX: "fide" with 1600 selects button 2,
  // "fide" without a rating button 1. A pair outside the table leaves the box on its initial
  // button.
  for (std::size_t i = 0; i < CHOIX.size(); ++i)
    if (CHOIX[i].first == r.methode && CHOIX[i].second == fixe) choix->SetSelection(static_cast<int>(i));
  choix->SetToolTip(_("Calcul du départage Performance pour les adversaires non classés (NC)"));
  // 1400 is only a suggestion when no rating is fixed; it is not stored unless the third entry is
  // selected.
  nc = cree<wxTextCtrl>(this, wxID_ANY, wx(fixe ? std::to_string(*r.nc) : "1400"), wxDefaultPosition,
                        wxSize(60, -1), wxTE_RIGHT);
  nc->SetToolTip(_("Elo des NC pour la performance (méthode FIDE à Elo fixe)"));
  nc->Enable(choix->GetSelection() == 2);
  choix->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { nc->Enable(choix->GetSelection() == 2); });
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(this, wxID_ANY, _("Elo fixe des NC :")), 0, wxALIGN_CENTER_VERTICAL);
  ligne->Add(nc, 0, wxLEFT, 6);

  wxArrayString methodes;
  methodes.Add(_("FIDE 2024 (moteur INTERNE)"));
  methodes.Add(_("Compatible Dade : règles FIDE d'avant 2024"));
  autres = cree<wxRadioBox>(this, wxID_ANY, _("Autres départages (Buchholz, Sonnenborn-Berger, Koya...)"),
                            wxDefaultPosition, wxDefaultSize, methodes, 1, wxRA_SPECIFY_COLS);
  const std::string methode = dade_tiebreaks::methode();
  // Any method other than the second of METHODES shows as FIDE 2024.
  autres->SetSelection(methode == dade_tiebreaks::METHODES[1] ? 1 : 0);
  autres->SetToolTip(
      _("Rondes non jouées (exempt, forfaits) : adversaire virtuel et parties non jouées des "
        "adversaires comptées nulles (Dade), ou règles FIDE 2024"));

  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(avis(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  racine->Add(choix, 0, wxEXPAND | wxALL, 12);
  racine->Add(ligne, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(autres, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizer(racine);
}

// The text field matters only for the entry with a fixed rating; for the two others its content is
// ignored, even when invalid.
std::optional<int> PageClassement::verifier() const {
  if (!CHOIX.at(choix->GetSelection()).second) return std::nullopt;
  const std::string texte(common3::xni::trim(utf8(nc->GetValue())));
  // Digits only, so a sign, a decimal point or an inner space is refused: "1400" passes, "-5" and
  // "1400.5" do not.
  const bool chiffres = !texte.empty() && texte.find_first_not_of("0123456789") == std::string::npos;
  // std::stol throws when the number overflows, so it is called for nine digits at most, which fit
  // in a 32-bit long. Longer text becomes 0 and fails the range test below, even "0000001400".
  const long n = chiffres && texte.size() <= 9 ? std::stol(texte) : 0;
  if (n <= 0 || n > 3000) {
    wxString message = _("Elo fixe des NC invalide : {valeur}");
    // The value goes in after the translation, so the catalogue is searched with the placeholder
    // still in the text. An empty field is shown as "-".
    message.Replace(wx("{valeur}"), wx(texte.empty() ? "-" : texte));
    throw std::invalid_argument(utf8(message));
  }
  return static_cast<int>(n);
}

void PageClassement::enregistrer() {
  // Checked first: if it throws, neither the configuration nor the running calculation has
  // changed.
  const std::optional<int> fixe = verifier();
  const std::string_view methode = CHOIX.at(choix->GetSelection()).first;
  app::Config& c = app::config();
  c.set("performance", std::string(methode));
  // Null is stored when no rating is fixed, which replaces a rating saved earlier.
  c.set("performance_nc", fixe ? nlohmann::ordered_json(*fixe) : nlohmann::ordered_json(nullptr));
  c.set("departages_methode", std::string(dade_tiebreaks::METHODES.at(autres->GetSelection())));
  c.save();
  // Applied after save(), so an exception while saving leaves the calculation on its former
  // settings.
  performance::definir(methode, fixe ? db::Valeur(static_cast<std::int64_t>(*fixe)) : db::Valeur());
  dade_tiebreaks::definir(c.get("departages_methode").get<std::string>());
}

}  // namespace qovi::forms::options
