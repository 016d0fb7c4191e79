/*
 * Asks which event and which tournaments to reopen. choisir_tournois gathers the existing files
 * without duplicates, decides which start ticked, runs the dialog and turns the ticks back into
 * paths. The dialog's rows show only labels, so rows and paths are matched by position: the
 * constructor appends them in the order of `fichiers`, and the result is read with the same index.
 * The list and the event box are created only when they have something to show, hence the tests
 * before reading them.
 */
#include "demarrage/demarrage.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>

#include "evenement.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::forms::demarrage {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::wx;

namespace {

// Paths follow POSIX rules here: two texts name the same file only when they are equal.
bool meme_fichier(const std::string& a, const std::string& b) { return a == b; }

bool contient(const std::vector<std::string>& liste, const std::string& chemin) {
  return std::any_of(liste.begin(), liste.end(),
                     [&](const std::string& c) { return meme_fichier(c, chemin); });
}

// With an error_code, a path that cannot be examined gives false instead of an exception.
bool est_fichier(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::is_regular_file(chemin, ec);
}

// Falls back on the file name both when the event has no name and when reading it throws, so an
// event file that cannot be read is still offered.
std::string nom_evenement(const std::string& chemin) {
  try {
    const std::string nom = common3::lire(chemin).nom;
    if (!nom.empty()) return nom;
  } catch (const std::exception&) {
    // an unreadable event keeps its file's name
  }
  return fs::path(chemin).filename().string();
}

wxStaticText* titre(wxWindow* parent, const wxString& texte) {
  auto* t = cree<wxStaticText>(parent, wxID_ANY, texte);
  t->SetFont(t->GetFont().Bold());
  return t;
}

}  // namespace

DemarrageDialog::DemarrageDialog(wxWindow* parent, const std::vector<std::string>& fichiers,
                                 const std::vector<std::string>& coches,
                                 const std::optional<std::string>& evenement, bool evenement_coche)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - ") + _("Reprendre"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  const bool avec_evenement = evenement && !evenement->empty();
  if (avec_evenement) {
    colonne->Add(titre(this, _("Événement :")), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    const fs::path p(*evenement);
    case_evenement = cree<wxCheckBox>(
        this, wxID_ANY, wx(nom_evenement(*evenement) + "    (" + p.parent_path().string() + ")"));
    case_evenement->SetValue(evenement_coche);
    case_evenement->SetToolTip(wx(*evenement));
    colonne->Add(case_evenement, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    colonne->Add(cree<wxStaticLine>(this, wxID_ANY), 0, wxEXPAND | wxALL, 12);
  }
  if (!fichiers.empty()) {
    // The top margin is added only without an event block, whose separating line already brings 12
    // pixels below it.
    colonne->Add(titre(this, _("Tournois à rouvrir :")), 0, wxLEFT | wxRIGHT | (avec_evenement ? 0 : wxTOP),
                 12);
    // 24 pixels per file plus 8, at most 320: 5 files give 128, and the limit is reached at 13.
    const int hauteur = std::min(24 * static_cast<int>(fichiers.size()) + 8, 320);
    liste = cree<wxCheckListBox>(this, wxID_ANY, wxDefaultPosition, wxSize(560, hauteur));
    for (const std::string& f : fichiers) {
      const fs::path p(f);
      const int i = liste->Append(wx(p.stem().string() + "    (" + p.parent_path().string() + ")"));
      liste->Check(static_cast<unsigned>(i), std::find(coches.begin(), coches.end(), f) != coches.end());
    }
    colonne->Add(liste, 1, wxEXPAND | wxALL, 12);
  }
  colonne->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(colonne);
  CentreOnParent();
}

// Cancelling, having nothing to offer and accepting with nothing ticked all give the same empty
// result.
Choix choisir_tournois(wxWindow* parent, const std::vector<std::string>& ouverts,
                       const std::vector<std::string>& recents, const std::optional<std::string>& evenement,
                       bool evenement_ouvert) {
  std::vector<std::string> fichiers;
  // Open files go first, and a file in both lists keeps its place among them: open {A, B} and
  // recent {B, C} give A, B, C.
  for (const auto* source : {&ouverts, &recents})
    for (const std::string& f : *source)
      if (est_fichier(f) && !contient(fichiers, f)) fichiers.push_back(f);
  // An event whose file no longer exists is dropped here, so the dialog gets no box for it.
  const std::optional<std::string> propose =
      evenement && est_fichier(*evenement) ? evenement : std::optional<std::string>();
  if (fichiers.empty() && !propose) return {};
  // Files already open start ticked; those known only from the recent list are offered unticked.
  std::vector<std::string> coches;
  for (const std::string& f : fichiers)
    if (contient(ouverts, f)) coches.push_back(f);
  DemarrageDialog boite(parent, fichiers, coches, propose, evenement_ouvert);
  if (boite.ShowModal() != wxID_OK) return {};
  Choix choix;
  // ShowModal hides the dialog without destroying it, so its controls can still be read here.
  for (std::size_t i = 0; boite.liste && i < fichiers.size(); ++i)
    if (boite.liste->IsChecked(static_cast<unsigned>(i))) choix.first.push_back(fichiers[i]);
  if (boite.case_evenement && boite.case_evenement->GetValue()) choix.second = propose;
  return choix;
}

}  // namespace qovi::forms::demarrage
