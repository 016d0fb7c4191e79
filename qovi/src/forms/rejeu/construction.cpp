/*
 * Builds the window that replays a tournament's journal, and opens it. The constructor picks the
 * tournament's own journal, creates and lays out the controls, then reads the journal. The
 * controls hold no logic: filters go to _afficher(), ticks to _case() and _cocher(), the replay to
 * _rejouer(). rejouer_journal() is the way in and has the tab read its file again first. The
 * window keeps a plain pointer to the tab's tournament, so it must not outlive it.
 */
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>

#include <fmt/format.h>

#include "export/chemins.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "rejeu/rejeu_dialog.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::rejeu {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// The button's handler owns the action. The actions given here capture the dialog, which is the
// button's parent and so outlives it.
wxButton* bouton(wxWindow* parent, const char* libelle, std::function<void()> action) {
  auto* b = cree<wxButton>(parent, wxID_ANY, wx(libelle));
  b->Bind(wxEVT_BUTTON, [action = std::move(action)](wxCommandEvent&) { action(); });
  return b;
}

}  // namespace

// journal_du_tournoi() uses `t`, so `t` must stay declared before `chemin` in the class: members
// are initialised in declaration order, not in the order of this list.
RejeuDialog::RejeuDialog(wxWindow* frame_, TournoiPanel& page_)
    : wxDialog(frame_, wxID_ANY, wx(fmt::format("{} - {}", app::TITRE, TITRE_FENETRE)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      frame(frame_),
      page(page_),
      t(page_.t.get()),
      chemin(journal_du_tournoi()) {
  construire();
  _lire();
}

// The suffix follows the whole file name: a nom_fichier() of "Open" gives "Open_resultats.log" in
// the tournament's out folder.
std::filesystem::path RejeuDialog::journal_du_tournoi() const {
  return db::dossier_out(*t) / (t->nom_fichier() + "_resultats.log");
}

void RejeuDialog::construire() {
  fichier = cree<wxStaticText>(this, wxID_ANY, wxString());
  auto* autre = bouton(this, "Autre fichier...", [this] { _choisir(); });
  avertissement = cree<wxStaticText>(
      this, wxID_ANY,
      wx("Ce fichier n'est pas le journal des saisies de ce tournoi : vérifiez que ses lignes le "
         "concernent avant de les rejouer."));
  avertissement->SetForegroundColour(wxColour(200, 100, 0));
  periode = cree<wxCheckBox>(this, wxID_ANY, wx("Période du"));
  periode->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _afficher(); });
  // Bound by reference, so the assignments below fill the members themselves; a copy would leave
  // `bornes` without its pickers. The first pair is the start of the period, the second its end.
  for (auto& [date, heure] : bornes) {
    date = cree<wxDatePickerCtrl>(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN);
    heure = cree<wxTimePickerCtrl>(this, wxID_ANY);
    date->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { _afficher(); });
    // The time picker reports through wxDateEvent as well.
    heure->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) { _afficher(); });
  }
  a_appliquer = cree<wxCheckBox>(this, wxID_ANY, wx("Seulement les lignes à appliquer"));
  a_appliquer->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _afficher(); });
  liste = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 320), wxLC_REPORT);
  // Without this call the rows have no boxes and the two check events bound below never come.
  liste->EnableCheckBoxes();
  // The widths add up to 865, within the 956 that the minimum width of 980 leaves between the two
  // margins of 12, before the frame's borders.
  const std::pair<const char*, int> colonnes[] = {{"Date", 120}, {"Source", 110}, {"Action", 85}, {"Rd", 35},
                                                  {"Table", 45}, {"Saisie", 300}, {"État", 170}};
  // Inserting at the current count appends, so column numbers follow the table above.
  for (const auto& [titre, largeur] : colonnes)
    liste->InsertColumn(liste->GetColumnCount(), wx(titre), wxLIST_FORMAT_LEFT, largeur);
  liste->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& e) { _case(e.GetIndex(), true); });
  liste->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& e) { _case(e.GetIndex(), false); });
  liste->Bind(wxEVT_LIST_COL_CLICK, &RejeuDialog::_clic_entete, this);
  etat = cree<wxStaticText>(this, wxID_ANY, wxString());
  bt_rejouer = bouton(this, "Rejouer les lignes cochées", [this] { _rejouer(); });
  auto* tout = bouton(this, "Tout cocher", [this] { _cocher(true); });
  auto* rien = bouton(this, "Tout décocher", [this] { _cocher(false); });
  // The second argument limits the change to the selected rows.
  auto* sel_oui = bouton(this, "Cocher la sélection", [this] { _cocher(true, true); });
  auto* sel_non = bouton(this, "Décocher la sélection", [this] { _cocher(false, true); });
  for (wxButton* b : {sel_oui, sel_non})
    b->SetToolTip(wx("Lignes sélectionnées (Maj + clic : une plage, Ctrl + clic : une ligne de plus)"));

  auto* ligne1 = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne1->Add(cree<wxStaticText>(this, wxID_ANY, wx("Journal :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne1->Add(fichier, 1, wxALIGN_CENTER_VERTICAL);
  ligne1->Add(autre, 0, wxLEFT, 8);
  auto* ligne2 = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne2->Add(periode, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // The word goes between the pairs only, so the line reads "Période du", start, "au", end.
  for (std::size_t i = 0; i < bornes.size(); ++i) {
    if (i > 0)
      ligne2->Add(cree<wxStaticText>(this, wxID_ANY, wx("au")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ligne2->Add(bornes[i].first, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ligne2->Add(bornes[i].second, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  }
  ligne2->Add(a_appliquer, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 14);
  auto* ligne3 = cree<wxBoxSizer>(wxHORIZONTAL);
  for (wxButton* b : {tout, rien, sel_oui}) ligne3->Add(b, 0, wxRIGHT, 6);
  // The wider gap sets the ticking buttons apart from the replay.
  ligne3->Add(sel_non, 0, wxRIGHT, 16);
  ligne3->Add(bt_rejouer);
  ligne3->AddStretchSpacer();
  ligne3->Add(cree<wxButton>(this, wxID_CANCEL, wx("Fermer")));

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(ligne1, 0, wxEXPAND | wxALL, 12);
  colonne->Add(avertissement, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  colonne->Add(ligne2, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  // The one item with a proportion: the list alone takes the height gained when the window is
  // enlarged.
  colonne->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
  colonne->Add(etat, 0, wxEXPAND | wxALL, 12);
  colonne->Add(ligne3, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(colonne);
  // After SetSizerAndFit(), which sets a minimum of its own from the contents and would replace
  // this one.
  SetMinSize(wxSize(980, 520));
  SetSize(wxSize(1020, 620));
  // Last, because centring depends on the final size.
  CentreOnParent();
}

void rejouer_journal(wxWindow* frame, wxWindow* page) {
  auto* onglet = dynamic_cast<TournoiPanel*>(page);
  // A null page, a page of another kind or a tab without a tournament opens nothing.
  if (!onglet || !onglet->t) return;
  // Each line is judged on the file as it is now: a phone's write the tab has not read yet (a box was open)
  // is read first, or it would be offered again as still to apply.
  if (!onglet->relire_avant_ecriture()) return;
  // Built only after the reading, since its constructor already reads the journal against the
  // tab's tournament.
  RejeuDialog dialogue(frame, *onglet);
  dialogue.ShowModal();
}

}  // namespace qovi::forms::rejeu
