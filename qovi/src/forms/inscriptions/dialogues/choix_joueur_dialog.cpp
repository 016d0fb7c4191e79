/*
 * Shows possible players in a list and ends with the user's decision in `choix`. Rows come first
 * from the caller, later from `_chercher`; both go through `_remplir`, which keeps `joueurs` in
 * step with the list so that a row number is enough to find the player. The accepting buttons and
 * a double click end in `_fin`, which records the choice before closing, while cancelling leaves
 * `choix` as it was built.
 */
#include "inscriptions/dialogues/choix_joueur_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/dialogues/boites.h"
#include "fichier/formats.h"
#include "inscriptions/identification.h"
#include "possession.h"
#include "reference/ffe.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::registration_import {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Titles and widths in pixels. The index is the column number in the list, so a column added or
// moved here must change in `cellules` too.
const std::array<ChoixJoueurDialog::Colonne, 9> ChoixJoueurDialog::COLONNES = {{
    {"Score", 50},
    {"Nom", 130},
    {"Prénom", 110},
    {"Code FFE", 70},
    {"Cat", 45},
    {"Né le", 80},
    {"Club", 170},
    {"Elo", 50},
    {"Rapide", 55},
}};

std::vector<Propose> proposes(const std::vector<ins::Candidat>& candidats) {
  std::vector<Propose> r;
  r.reserve(candidats.size());
  // The order of the candidates is kept and becomes the order of the rows.
  for (const auto& c : candidats) r.push_back({c.score, c.joueur});
  return r;
}

std::string ChoixJoueurDialog::resume(const Saisie& saisie) {
  // Fixes the order of the parts; the map itself would run alphabetically, with `billet` first.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> PARTIES = {{
      {"nom", ""},
      {"prenom", ""},
      {"code", "code :"},
      {"club", "club :"},
      {"billet", "billet :"},
  }};
  std::string texte = "Saisi : ";
  bool premiere = true;
  for (const auto& [cle, libelle] : PARTIES) {
    const auto it = saisie.find(cle);
    if (it == saisie.end() || it->second.empty()) continue;
    if (!premiere) texte += "   ";
    // An empty label still leaves its blank: a lone name `Dupont` gives `Saisi :  Dupont`, with
    // two blanks after the colon.
    texte += fmt::format("{} {}", libelle, it->second);
    premiere = false;
  }
  return texte;
}

// `p.joueur` must not be null: it is dereferenced unchecked.
std::array<std::string, 9> ChoixJoueurDialog::cellules(const Propose& p) {
  const db::Fiche& j = *p.joueur;
  const db::Valeur& nele = db::champ(j, "NeLe");
  // Only the presence of the score is tested, so a score of 0 shows as `0.00` and a missing one as
  // an empty cell.
  return {
      p.score ? fmt::format("{:.2f}", *p.score) : std::string(),
      db::texte(db::champ(j, "Nom")),
      db::texte(db::champ(j, "Prenom")),
      db::texte(db::champ(j, "NrFFE")),
      db::texte(db::champ(j, "Cat")),
      db::texte(nele).empty() ? std::string() : db::format_date(nele),
      db::texte(db::champ(j, "ClubNom")),
      db::texte(db::champ(j, "Elo")),
      db::texte(db::champ(j, "Rapide")),
  };
}

ChoixJoueurDialog::ChoixJoueurDialog(wxWindow* parent, db::BaseFFE* base, Saisie saisie,
                                     const std::vector<Propose>& candidats, bool ignorer)
    : Dialogue(parent, wx(std::string(app::TITRE) + " - Choisir le joueur"),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      base(base),
      saisie(std::move(saisie)) {
  const auto valeur = [this](std::string_view cle) {
    // Named through `this->` because the plain name is the constructor's parameter, already moved
    // from.
    const auto it = this->saisie.find(cle);
    return it == this->saisie.end() ? wxString() : wx(it->second);
  };
  auto* resume_saisie = cree<wxStaticText>(this, wxID_ANY, wx(resume(this->saisie)));
  resume_saisie->SetFont(resume_saisie->GetFont().Bold());
  // wxTE_PROCESS_ENTER makes Enter send wxEVT_TEXT_ENTER, bound below to the search; without it
  // those handlers would not run.
  nom =
      cree<wxTextCtrl>(this, wxID_ANY, valeur("nom"), wxDefaultPosition, wxSize(150, -1), wxTE_PROCESS_ENTER);
  prenom = cree<wxTextCtrl>(this, wxID_ANY, valeur("prenom"), wxDefaultPosition, wxSize(120, -1),
                            wxTE_PROCESS_ENTER);
  auto* chercher = cree<wxButton>(this, wxID_ANY, wx("Chercher"));
  chercher->Enable(base != nullptr);
  liste =
      cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(760, 240), wxLC_REPORT | wxLC_SINGLE_SEL);
  for (std::size_t i = 0; i < COLONNES.size(); ++i)
    liste->InsertColumn(static_cast<long>(i), wx(COLONNES[i].titre), wxLIST_FORMAT_LEFT, COLONNES[i].largeur);
  bouton_choisir = cree<wxButton>(this, wxID_OK, wx("Choisir ce joueur"));
  bouton_choisir->Disable();
  auto* creer = cree<wxButton>(this, wxID_ANY, wx("Créer à la main"));
  creer->SetToolTip(wx("Joueur absent de la base (non licencié) : fiche créée avec le nom saisi"));
  // Null when the caller does not offer to skip the line, hence the two tests further down.
  wxButton* ignorer_ligne = ignorer ? cree<wxButton>(this, wxID_ANY, wx("Ignorer cette ligne")) : nullptr;
  auto* annuler = cree<wxButton>(this, wxID_CANCEL, wx("Annuler"));

  nom->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { _chercher(); });
  prenom->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { _chercher(); });
  chercher->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _chercher(); });
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { _valider(); });
  liste->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { bouton_choisir->Enable(); });
  // Taken whole: the OK identifier alone never ends the dialog.
  bouton_choisir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _valider(); });
  creer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _fin(Creer{}); });
  if (ignorer_ligne) ignorer_ligne->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _fin(Ignorer{}); });

  // Needs the list with its columns and `bouton_choisir`, so it can only run once they exist.
  _remplir(candidats);

  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  boutons->Add(bouton_choisir, 0, 0, 0);
  boutons->Add(creer, 0, wxLEFT, 6);
  if (ignorer_ligne) boutons->Add(ignorer_ligne, 0, wxLEFT, 6);
  boutons->AddStretchSpacer();
  boutons->Add(annuler, 0, 0, 0);
  auto* recherche = cree<wxBoxSizer>(wxHORIZONTAL);
  recherche->Add(cree<wxStaticText>(this, wxID_ANY, wx("Nom :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  recherche->Add(nom, 0, wxRIGHT, 8);
  recherche->Add(cree<wxStaticText>(this, wxID_ANY, wx("Prénom :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  recherche->Add(prenom, 0, wxRIGHT, 8);
  recherche->Add(chercher, 0, 0, 0);
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(resume_saisie, 0, wxALL, 10);
  colonne->Add(recherche, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // The one item with proportion 1: the list takes the height gained when the dialog is enlarged.
  colonne->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  colonne->Add(boutons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(colonne);
  CentreOnParent();
}

void ChoixJoueurDialog::_remplir(const std::vector<Propose>& candidats) {
  liste->DeleteAllItems();
  joueurs.clear();
  for (const auto& p : candidats) {
    const auto textes = cellules(p);
    // Inserting creates the row with its first cell, so the loop below starts at 1. Rows are
    // appended, which keeps the row number equal to the index in `joueurs`.
    const long ligne = liste->InsertItem(liste->GetItemCount(), wx(textes[0]));
    for (std::size_t c = 1; c < textes.size(); ++c) liste->SetItem(ligne, static_cast<int>(c), wx(textes[c]));
    joueurs.push_back(p.joueur);
  }
  // An empty result leaves the button's state alone; if pressed then, `_valider` finds no
  // selection and does nothing.
  if (!joueurs.empty()) {
    liste->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    bouton_choisir->Enable();
  }
}

void ChoixJoueurDialog::_chercher() {
  // Enter in a name field leads here even when the search button is disabled.
  if (!base) return;
  const std::string n(common3::xni::trim(utf8(nom->GetValue())));
  const std::string p(common3::xni::trim(utf8(prenom->GetValue())));
  std::vector<db::Enregistrement> trouves;
  try {
    trouves = base->chercher_joueurs(n, p, 200);
  } catch (const std::exception& e) {
    // The list has not been touched yet, so the previous rows remain usable after a failed search.
    error(this, e);
    return;
  }
  const auto valeur = [this](std::string_view cle) {
    const auto it = saisie.find(cle);
    return it == saisie.end() ? std::string() : it->second;
  };
  std::vector<Propose> r;
  r.reserve(trouves.size());
  for (auto& j : trouves) {
    // Compared with the line as typed, not with the words searched, so a reworded search does not
    // change a player's score. Rounding to two decimals, as 0.6249 to 0.62, gives the sort the
    // same value the cell shows. The card is scored before the next line moves it away.
    const double score = std::round(ins::score_nom(valeur("nom"), valeur("prenom"), j) * 100) / 100;
    r.push_back({score, std::make_shared<const db::Fiche>(std::move(j))});
  }
  // Stable, so equal rounded scores keep the base's order. The comparison may dereference both
  // scores because the loop above sets one for each row.
  std::stable_sort(r.begin(), r.end(),
                   [](const Propose& a, const Propose& b) { return *a.score > *b.score; });
  _remplir(r);
}

void ChoixJoueurDialog::_valider() {
  // Gives -1 when no row is selected; the dialog then stays open.
  const long ligne = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (ligne >= 0 && static_cast<std::size_t>(ligne) < joueurs.size())
    _fin(joueurs[static_cast<std::size_t>(ligne)]);
}

void ChoixJoueurDialog::_fin(Choix c) {
  // Stored before the dialog ends, so `choix` is ready when `ShowModal` returns.
  choix = std::move(c);
  SetReturnCode(wxID_OK);
  EndDialog(wxID_OK);
}

}  // namespace qovi::forms::registration_import
