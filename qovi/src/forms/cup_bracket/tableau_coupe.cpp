/*
 * Asks which stages of the bracket to print, and how, then passes the answer to the edition.
 * `editer` calls `choisir`, which takes the stage names from `edition()`, fills a dialog from the
 * remembered preferences and runs it modally. The building functions store their control pointers
 * in one `Controles`, which the update rule and the final reading then share. Scale and sheet
 * settings are saved on OK alone; the stage range is returned but not remembered.
 */
#include "cup_bracket/tableau_coupe.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

#include "base/dialogues/boites.h"
#include "base/dialogues/dialogue.h"
#include "coupe/entiers.h"
#include "mainframe/cadre/main_frame.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::cup_bracket {

using common3::ui::cree;
using common3::ui::wx;
using Objet = nlohmann::ordered_json;

namespace {

const char* const AIDE_FEUILLES =
    "Chaque groupe de colonnes (tours) sur sa feuille, saut de page entre les feuilles : à coller après "
    "impression (avec l'échelle gardée, les matchs tombent à la même hauteur)";

// Reads a stored value of whatever JSON type as yes or no instead of throwing on an unexpected
// one: 1 counts as yes; 0, null and an empty list or map count as no.
bool vrai(const Objet& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  // For a JSON string `empty()` is false whatever its length, so strings need the comparison at
  // the end.
  return !v.is_null() && !v.empty() && v != "";
}

// The controls the update rule and the reading share; owned by the dialog.
struct Controles {
  wxChoice* du;
  wxChoice* au;
  wxCheckBox* echelle;
  wxCheckBox* par_feuilles;
  wxSpinCtrl* colonnes;
};

// Positions count from 0, so stage n sits at n - 1. The window name lets the control be found by
// `FindWindowByName`.
wxChoice* choix_tours(wxDialog& d, const std::vector<std::string>& noms, const char* nom, int position) {
  auto* c = cree<wxChoice>(&d, wxID_ANY);
  c->SetName(wx(nom));
  for (const auto& n : noms) c->Append(wx(n));
  c->SetSelection(position);
  return c;
}

wxSizer* ligne_tours(wxDialog& d, Controles& c, const std::vector<std::string>& noms) {
  auto* grille = cree<wxFlexGridSizer>(2, 8, 12);
  grille->AddGrowableCol(1);
  c.du = choix_tours(d, noms, "du", 0);
  c.au = choix_tours(d, noms, "au", static_cast<int>(noms.size()) - 1);
  c.au->SetToolTip(wx("Jusqu'à la finale : avec la colonne du vainqueur"));
  grille->Add(cree<wxStaticText>(&d, wxID_ANY, wx("Du")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(c.du, 0, wxEXPAND);
  grille->Add(cree<wxStaticText>(&d, wxID_ANY, wx("au")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(c.au, 0, wxEXPAND);
  return grille;
}

wxSizer* ligne_feuilles(wxDialog& d, Controles& c, const Objet& retenu, int tours) {
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  c.par_feuilles = cree<wxCheckBox>(&d, wxID_ANY, wx("Par feuilles de"));
  c.par_feuilles->SetName(wx("par_feuilles"));
  c.par_feuilles->SetValue(vrai(retenu.value("par_feuilles", Objet())));
  // A value that cannot be read as an integer counts as 0, and 0 becomes 2 columns. Anything else
  // is brought into 1..tours: with 4 stages, 7 gives 4 and -3 gives 1.
  const int colonnes = db::coupe::entier_json(retenu.value("colonnes", Objet())).value_or(0);
  c.colonnes = cree<wxSpinCtrl>(&d, wxID_ANY, wxString(), wxDefaultPosition, wxSize(60, -1), wxSP_ARROW_KEYS,
                                1, tours, std::clamp(colonnes == 0 ? 2 : colonnes, 1, tours));
  c.colonnes->SetName(wx("colonnes"));
  // GTK draws its arrows outside 60 pixels: never narrower than the control needs.
  c.colonnes->SetMinSize(wxSize(std::max(60, c.colonnes->GetBestSize().x), -1));
  for (wxWindow* w : {static_cast<wxWindow*>(c.par_feuilles), static_cast<wxWindow*>(c.colonnes)})
    w->SetToolTip(wx(AIDE_FEUILLES));
  ligne->Add(c.par_feuilles, 0, wxALIGN_CENTER_VERTICAL);
  ligne->Add(c.colonnes, 0, wxLEFT | wxRIGHT, 6);
  ligne->Add(cree<wxStaticText>(&d, wxID_ANY, wx("colonnes")), 0, wxALIGN_CENTER_VERTICAL);
  return ligne;
}

void construire(wxDialog& d, Controles& c, const std::vector<std::string>& noms, const Objet& retenu) {
  auto* tout = cree<wxBoxSizer>(wxVERTICAL);
  tout->Add(cree<wxStaticText>(&d, wxID_ANY, wx("Tours à afficher :")), 0, wxALL, 12);
  tout->Add(ligne_tours(d, c, noms), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  c.echelle = cree<wxCheckBox>(&d, wxID_ANY, wx("Garder l'échelle du tableau complet"));
  c.echelle->SetName(wx("echelle"));
  // Without a stored value the scale is kept, whereas a missing "par_feuilles" reads as unticked.
  const Objet echelle = retenu.value("echelle", Objet());
  c.echelle->SetValue(echelle.is_null() || vrai(echelle));
  c.echelle->SetToolTip(
      wx("Les matchs gardent la hauteur et l'espacement du tableau complet, même sans le 1er tour"));
  tout->Add(c.echelle, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  tout->Add(ligne_feuilles(d, c, retenu, static_cast<int>(noms.size())), 0, wxLEFT | wxRIGHT | wxTOP, 12);
  tout->Add(d.CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  d.SetSizer(tout);
  d.Fit();
  d.CentreOnParent();
}

// The range never runs backwards: the choice moved carries the other along.
void maj(const Controles& c, const wxCommandEvent* evt) {
  // The event is null on the first call, and the check box lands here too without touching the
  // range. With du at 1 and au at 3, moving au to 0 brings du to 0.
  if (evt && (evt->GetEventObject() == c.du || evt->GetEventObject() == c.au) &&
      c.du->GetSelection() > c.au->GetSelection()) {
    const bool du = evt->GetEventObject() == c.du;
    (du ? c.au : c.du)->SetSelection((du ? c.du : c.au)->GetSelection());
  }
  // Disabling leaves the number in place, so it is still there to be saved.
  c.colonnes->Enable(c.par_feuilles->GetValue());
}

}  // namespace

// Stages are returned counted from 1. A single stage gives the range 1 to 1, and no stage at all
// gives 1 to 0, which is empty.
std::optional<ChoixImpression> choisir(wxWindow* parent, const db::Tournoi& tournoi) {
  const auto noms = edition().noms_tours(tournoi);
  Objet retenu = app::config().get(PREFERENCE);
  // `value()` throws on JSON that is not a map, so an absent or odd preference is replaced before
  // the dialog reads it.
  if (!retenu.is_object()) retenu = Objet::object();
  // The edition's own scale and sheets.
  if (noms.size() < 2) return ChoixImpression{1, static_cast<int>(noms.size()), std::nullopt, std::nullopt};

  Dialogue d(parent, titre_boite("Tableau de la coupe"));
  Controles c{};
  construire(d, c, noms, retenu);
  const auto sur_evenement = [&c](wxCommandEvent& e) { maj(c, &e); };
  c.du->Bind(wxEVT_CHOICE, sur_evenement);
  c.au->Bind(wxEVT_CHOICE, sur_evenement);
  c.par_feuilles->Bind(wxEVT_CHECKBOX, sur_evenement);
  // Setting values from code raises no command event in wx, so the first enabled state has to be
  // applied by hand.
  maj(c, nullptr);
  if (d.ShowModal() != wxID_OK) return std::nullopt;

  const bool par_feuilles = c.par_feuilles->GetValue();
  app::config().set(PREFERENCE, Objet{{"echelle", c.echelle->GetValue()},
                                      {"par_feuilles", par_feuilles},
                                      {"colonnes", c.colonnes->GetValue()}});
  app::config().save();
  // List positions become stage numbers by adding 1. Unticked sheets give an explicit 0, a single
  // sheet, rather than an absent value that would leave the edition its default.
  return ChoixImpression{c.du->GetSelection() + 1, c.au->GetSelection() + 1, c.echelle->GetValue(),
                         par_feuilles ? c.colonnes->GetValue() : 0};
}

void editer(app::mainframe::MainFrame& mainframe, TournoiPanel& page) {
  const auto choix = choisir(&mainframe, *page.t);
  if (!choix) return;
  edition().imprimer(mainframe, page, *choix);
}

}  // namespace qovi::forms::cup_bracket
