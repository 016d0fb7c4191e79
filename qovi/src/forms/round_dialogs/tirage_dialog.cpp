/*
 * Builds the modal window that draws players and binds its controls to the class's operations. The
 * constructor settles the page's tournament, then gathers the open tournaments and their stored
 * records, and only then lays out the controls, since labels and counts read that data.
 * Tournaments are held by plain pointer, while names and records are keyed by file path. The
 * edition is a callback given by the caller: the window passes it the page, the scope and the
 * names, and knows nothing of how the report is written.
 */
#include "round_dialogs/tirage_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "base/dialogues/boites.h"
#include "base/dialogues/tournois_a_jour.h"
#include "mainframe/cadre/hote_onglet.h"
#include "mainframe/joueurs/pages.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tirage/tirages_html.h"

namespace qovi::forms::tirage {

using common3::ui::cree;
using common3::ui::wx;

TirageDialog::TirageDialog(wxWindow* frame_, wxWindow* page_, Edition edition)
    : wxDialog(frame_, wxID_ANY, wx(std::string(app::TITRE) + " - " + TITRE_FENETRE), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      frame(frame_),
      page(page_),
      t(app::mainframe::joueurs::tournoi_de(page_)),
      edition_(std::move(edition)) {
  // tirage_au_sort tests the same condition before it builds the dialog, so this guards direct
  // construction. The steps below dereference t without a check.
  if (!t) throw std::invalid_argument("Aucun tournoi dans cet onglet.");
  lire_ouverts();
  // Records are read for the open tournaments and not just for this tab's, so that a player
  // validated in one of them can be kept out of the draw in another.
  for (db::Tournoi* x : ouverts) lignes[x->path()] = db::tirage::lire(*x);
  construire();
}

// The open tournaments in the main window's order, this tab's always among them.
void TirageDialog::lire_ouverts() {
  // When the frame cannot list its tabs, the page stands alone with an empty title, which makes
  // the loop fall back on the file name.
  std::vector<std::pair<wxWindow*, std::string>> paires{{page, ""}};
  if (auto* hote = dynamic_cast<app::mainframe::HoteOnglet*>(frame)) paires = hote->tournois_ouverts().first;
  for (const auto& [p, titre] : paires) {
    db::Tournoi* x = app::mainframe::joueurs::tournoi_de(p);
    if (!x) continue;
    // A linear search rather than a set: it drops duplicates and still keeps the tab order.
    if (std::find(ouverts.begin(), ouverts.end(), x) == ouverts.end()) ouverts.push_back(x);
    noms[x->path()] = titre.empty() ? x->nom_fichier() : titre;
  }
  if (std::find(ouverts.begin(), ouverts.end(), t) == ouverts.end()) ouverts.insert(ouverts.begin(), t);
  // emplace leaves an existing entry alone, so a tab title found in the loop wins over the file
  // name.
  noms.emplace(t->path(), t->nom_fichier());
}

void TirageDialog::construire() {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  // wxRB_GROUP starts the group and the next radio button joins it. Creating another radio button
  // between the two would break their exclusion.
  ce_tournoi = cree<wxRadioButton>(this, wxID_ANY, wx("Ce tournoi (" + nom_de(*t) + ")"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  tous = cree<wxRadioButton>(this, wxID_ANY,
                             wx("Tous les tournois ouverts (" + std::to_string(ouverts.size()) + ")"));
  ce_tournoi->SetValue(true);
  tous->Enable(ouverts.size() > 1);
  for (wxRadioButton* b : {ce_tournoi, tous})
    b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { _changer_portee(); });
  presents = cree<wxCheckBox>(
      this, wxID_ANY,
      wx("Seulement les joueurs présents à la ronde active de leur tournoi (ni forfait, ni absent)"));
  presents->SetValue(true);
  // Bound to _maj and not to _changer_portee: the option changes who can be drawn next but keeps a
  // pending draw.
  presents->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _maj(); });

  auto* portee = cree<wxBoxSizer>(wxHORIZONTAL);
  portee->Add(cree<wxStaticText>(this, wxID_ANY, wx("Joueurs de :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              10);
  portee->Add(ce_tournoi, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  portee->Add(tous, 0, wxALIGN_CENTER_VERTICAL);
  colonne->Add(portee, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  colonne->Add(presents, 0, wxALL, 12);

  auto* cadre = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Joueur tiré"));
  wxWindow* boite = cadre->GetStaticBox();
  nom = cree<wxStaticText>(boite, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // Set before GetCharHeight is read below, so that the reserved height is that of the large bold
  // font.
  nom->SetFont(wxFont(wxFontInfo(20).Bold()));
  details = cree<wxStaticText>(boite, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  // Empty at start: without a line's height the box would jump at the first draw.
  nom->SetMinSize(wxSize(-1, nom->GetCharHeight() * 3 / 2));
  details->SetMinSize(wxSize(-1, details->GetCharHeight()));
  bt_tirer = cree<wxButton>(boite, wxID_ANY, wx("Tirer au sort"));
  bt_present = cree<wxButton>(boite, wxID_ANY, wx("Présent : valider"));
  bt_absent = cree<wxButton>(boite, wxID_ANY, wx("Absent : retirer"));
  bt_tirer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _tirer(); });
  bt_present->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _decider(true); });
  bt_absent->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _decider(false); });
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  for (wxButton* b : {bt_tirer, bt_present, bt_absent}) boutons->Add(b, 0, wxALL, 6);
  cadre->Add(nom, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 12);
  cadre->Add(details, 0, wxEXPAND | wxALL, 6);
  cadre->Add(boutons, 0, wxALIGN_CENTER_HORIZONTAL);
  colonne->Add(cadre, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);

  etat = cree<wxStaticText>(this, wxID_ANY, wxString());
  colonne->Add(etat, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  colonne->Add(cree<wxStaticText>(this, wxID_ANY, wx("Joueurs validés :")), 0, wxLEFT | wxTOP, 12);
  liste = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(220)),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
  const std::pair<const char*, int> colonnes[] = {
      {"N°", 40}, {"Heure", 100}, {"Joueur", 190}, {"Tournoi", 110}, {"Club", 170}};
  for (const auto& [titre, largeur] : colonnes)
    liste->AppendColumn(wx(titre), wxLIST_FORMAT_LEFT, FromDIP(largeur));
  colonne->Add(liste, 1, wxEXPAND | wxALL, 12);

  bt_annuler = cree<wxButton>(this, wxID_ANY, wx("Annuler la dernière validation"));
  bt_etat = cree<wxButton>(this, wxID_ANY, wx("État des tirages"));
  bt_annuler->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _annuler(); });
  bt_etat->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _editer(); });
  auto* bas = cree<wxBoxSizer>(wxHORIZONTAL);
  bas->Add(bt_annuler, 0, wxRIGHT, 8);
  bas->Add(bt_etat);
  bas->AddStretchSpacer();
  // wxDialog closes itself on wxID_CANCEL, so this button needs no handler.
  bas->Add(cree<wxButton>(this, wxID_CANCEL, wx("Fermer")));
  colonne->Add(bas, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);

  SetSizerAndFit(colonne);
  // SetSizerAndFit sets a minimum size from the contents, so this one has to come after it to
  // replace it. Centring waits for the final size, and _maj for the existence of the controls it
  // fills.
  SetMinSize(FromDIP(wxSize(640, 540)));
  SetSize(FromDIP(wxSize(680, 620)));
  CentreOnParent();
  _maj();
}

std::string TirageDialog::nom_de(const db::Tournoi& x) const {
  const auto it = noms.find(x.path());
  return it != noms.end() ? it->second : x.nom_fichier();
}

void TirageDialog::_editer() {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!edition_) {
    app::not_available(this);
    return;
  }
  edition_(*page, _portee(), noms);
}

Edition edition_tirages(Rapport rapport) {
  return [rapport = std::move(rapport)](wxWindow& page, const std::vector<db::Tournoi*>& portee,
                                        const Noms& noms) {
    // The inner function captures the scope and names by reference, so the report service has to
    // run it before it returns.
    rapport(page, [&](db::Tournoi& t) {
      // Has to stay alive until tirages_html returns, because relus stores addresses obtained from
      // it.
      TournoisAJour a_jour;
      std::vector<db::Tournoi*> relus;
      for (db::Tournoi* x : portee) relus.push_back(&a_jour.de(*x));
      return db::tirage::tirages_html(a_jour.de(t), relus, noms);
    });
  };
}

void tirage_au_sort(wxWindow* frame, wxWindow* page, Edition edition) {
  if (!page || !app::mainframe::joueurs::tournoi_de(page)) return;
  TirageDialog dialogue(frame, page, std::move(edition));
  dialogue.ShowModal();
}

}  // namespace qovi::forms::tirage
