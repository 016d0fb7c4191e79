// The General page laid out again in sizers, the file format recalled under it, and the pages the
// dialog does not show taken out of the notebook (their controls keep their values).
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <initializer_list>

#include "evenement/controles/champ_mot_de_passe.h"
#include "fenetre/window_geometry.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/tables/tables.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::cree;
using common3::ui::wx;

// The form's boxes were measured for Dade's font: a control never gets less than its text needs.
wxWindow* naturel(wxWindow* w) {
  if (!w) return w;
  w->InvalidateBestSize();
  const wxSize meilleure = w->GetBestSize();
  const wxSize mini = w->GetMinSize();
  // A text field keeps the width it was given: its natural width is the toolkit's, not its content's.
  const int largeur = dynamic_cast<wxTextCtrl*>(w) && mini.x > 0 ? mini.x : std::max(mini.x, meilleure.x);
  w->SetMinSize(wxSize(largeur, std::max(mini.y, meilleure.y)));
  return w;
}

wxBoxSizer* ligne(std::initializer_list<wxWindow*> controles) {
  auto* sizer = cree<wxBoxSizer>(wxHORIZONTAL);
  bool premier = true;
  for (wxWindow* c : controles) {
    if (!naturel(c)) continue;
    sizer->Add(c, 0, wxALIGN_CENTER_VERTICAL | (premier ? 0 : wxLEFT), premier ? 0 : 6);
    premier = false;
  }
  return sizer;
}

}  // namespace

void TournamentCreateDialog::_format_en_bas(const Info& info) {
  for (const char* nom : {"Label13", "TextVersion", "Label14", "TextUser"}) ctrl(nom)->Hide();
  std::string version;
  if (const auto it = info.find("Version"); it != info.end()) version = it->second;
  version.erase(0, version.find_first_not_of(" \t"));
  version.erase(version.find_last_not_of(" \t") + 1);
  format_fichier =
      cree<wxStaticText>(this, wxID_ANY, version.empty() ? wxString() : wx("Format Dade " + version));
  format_fichier->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  ctrl("CmdSave")->GetContainingSizer()->Insert(0, format_fichier, 0, wxALIGN_CENTER_VERTICAL);
  Layout();
}

void TournamentCreateDialog::_disposer_generalites() {
  for (const auto& nom : MASQUES) ctrl(nom)->Hide();
  auto* page = ctrl<wxPanel>("TabGeneralites");
  auto* cadence = ctrl("TextCadence");
  cadence->SetMinSize(wxSize(130, -1));
  wxWindow* debut = pickers.at("TextDateDebut");
  wxWindow* fin = pickers.at("TextDateFin");
  struct Rangee {
    wxWindow* libelle;
    wxWindow* champ;     // a single field, or
    wxSizer* controles;  // a line of controls
  };
  const std::vector<Rangee> rangees{
      {ctrl("Label15"), nullptr,
       ligne({ctrl("TextHomologation"), bt_import, bt_copie, lb_mdp, mdp_ffe, note_mdp})},
      {ctrl("LbNom"), ctrl("TextNom"), nullptr},
      {ctrl("LbType"), nullptr,
       ligne({ctrl("ComboTournoiType"), bouton_systeme, ctrl("Label12"), rondes, ctrl("LabelCadence"),
              cadence})},
      {ctrl("Label3"), ctrl("TextLieu"), nullptr},
      {ctrl("Label4"), ctrl("TextArbitre"), nullptr},
      {ctrl("Label1"), nullptr, ligne({debut, ctrl("Label11"), fin})},
      {ctrl("Label9"), ctrl("ComboEloType"), nullptr},
      {lb_exempt, points_exempt, nullptr},
      {lb_tables, nullptr, ligne({format_table, lb_depart, depart_table, apercu_table})},
  };
  auto* grille = cree<wxFlexGridSizer>(2, 6, 8);
  grille->AddGrowableCol(1);
  for (const auto& r : rangees) {
    naturel(r.libelle);
    naturel(r.champ);
    grille->Add(r.libelle, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    if (r.controles)
      grille->Add(r.controles, 0, wxALIGN_CENTER_VERTICAL);
    else
      grille->Add(r.champ, 0,
                  dynamic_cast<wxTextCtrl*>(r.champ) ? int{wxEXPAND} : int{wxALIGN_CENTER_VERTICAL});
  }
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(grille, 1, wxEXPAND | wxALL, 10);
  page->SetSizer(boite);
  _ajuster_taille();
  _ordre_tabulation();
  ctrl(tournoi ? "TextNom" : "TextHomologation")->SetFocus();
}

void TournamentCreateDialog::_ajuster_taille() {
  auto* notebook = ctrl<wxNotebook>("TabTournoi");
  notebook->InvalidateBestSize();
  const wxSize meilleure = notebook->GetBestSize();
  const wxSize taille(std::max(meilleure.x, notebook->GetSize().x), meilleure.y);
  notebook->SetSize(taille);
  ctrl("TabGeneralites")->Layout();
  ctrl("MainPanel")->SetMinSize(taille);
  Layout();
  Fit();
}

// Centred on its parent and whole inside the work area of the parent's display. Left to the toolkit, the
// dialog opened again once a tournament was open came up mapped at a few pixels' size in the screen's corner,
// then grown there, cut: the place is given again once it shows.
void TournamentCreateDialog::_placer() {
  const wxWindow* parent = GetParent();
  const int indice = wxDisplay::GetFromWindow(parent ? parent : this);
  const wxRect zone = wxDisplay(static_cast<unsigned>(std::max(indice, 0))).GetClientArea();
  wxRect r(GetBestSize());
  r.SetSize(wxSize(std::min(r.width, zone.width), std::min(r.height, zone.height)));
  // The parent's place as GTK has it: wx's own is a title bar off once a dialog was let go.
  const auto* cadre = dynamic_cast<const wxTopLevelWindow*>(parent);
  r = r.CentreIn(cadre ? app::rect_a_l_ecran(*cadre) : parent ? parent->GetScreenRect() : zone);
  r.x = std::clamp(r.x, zone.x, zone.GetRight() + 1 - r.width);
  r.y = std::clamp(r.y, zone.y, zone.GetBottom() + 1 - r.height);
  SetSize(r);
  place_ = r;
}

void TournamentCreateDialog::_ordre_tabulation() {
  std::vector<wxWindow*> ordre{ctrl("TextHomologation")};
  for (wxWindow* w : std::initializer_list<wxWindow*>{bt_import, bt_copie})
    if (w) ordre.push_back(w);
  for (wxWindow* w : std::initializer_list<wxWindow*>{
           mdp_ffe, ctrl("TextNom"), ctrl("ComboTournoiType"), rondes, ctrl("TextCadence"), ctrl("TextLieu"),
           ctrl("TextArbitre"), pickers.at("TextDateDebut"), pickers.at("TextDateFin"), ctrl("ComboEloType"),
           points_exempt, format_table, depart_table})
    ordre.push_back(w);
  for (std::size_t i = 1; i < ordre.size(); ++i) ordre[i]->MoveAfterInTabOrder(ordre[i - 1]);
}

void TournamentCreateDialog::_masquer_onglets() {
  auto* notebook = ctrl<wxNotebook>("TabTournoi");
  for (std::size_t i = notebook->GetPageCount(); i-- > 0;) {
    wxWindow* page = notebook->GetPage(i);
    const std::string nom = common3::ui::utf8(page->GetName());
    if (std::find(ONGLETS_VISIBLES.begin(), ONGLETS_VISIBLES.end(), nom) != ONGLETS_VISIBLES.end()) continue;
    notebook->RemovePage(i);
    page->Hide();
  }
  _preparer_horaires();
  ctrl("Label167")->Hide();
  ctrl("TextPrixTotal")->Hide();
}

}  // namespace qovi::forms::tournament_create
