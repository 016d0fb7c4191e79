/*
 * Shows the lines of an import in a list and lets the arbiter settle them one by one. The static
 * functions turn lines into cell texts, a doubt flag and a summary without needing a window.
 * `_remplir` rebuilds the rows from the lines and notes in `visibles` which line each row stands
 * for; `_choisir` goes back through `visibles` from the selected row to its line, asks for a
 * player, works out the destination again and refills. Choices are written straight into the
 * caller's lines, so cancelling the dialog does not undo them.
 */
#include "inscriptions/dialogues/verification_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <map>

#include <fmt/format.h>

#include "inscriptions/dialogues/choix_joueur_dialog.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::registration_import {

using common3::ui::cree;
using common3::ui::wx;

namespace {

wxColour couleur(Couleur c) { return wxColour(c.rouge, c.vert, c.bleu); }

// A line already imported shows no identification. A level missing from the label table is shown
// as its raw code rather than hidden.
std::string identification(const Ligne& l) {
  if (l.action == Action::MAJ) return "";
  const std::string& niveau = l.demande.confiance;
  for (const auto& [code, libelle] : ins::LIBELLES_CONFIANCE)
    if (code == niveau) return std::string(libelle);
  return niveau;
}

// A retained player comes first, then a creation by hand, then an ignored line; "?" means nothing
// is settled. Missing details keep their place: a player without code or category reads "MARTIN
// Paul (-, ?)".
std::string retenu(const Ligne& l) {
  if (const db::Fiche* j = l.joueur()) {
    const std::string code = db::texte(db::champ(*j, "NrFFE"));
    const std::string cat = db::texte(db::champ(*j, "Cat"));
    return fmt::format("{} {} ({}, {})", db::texte(db::champ(*j, "Nom")), db::texte(db::champ(*j, "Prenom")),
                       code.empty() ? "-" : code, cat.empty() ? "?" : cat);
  }
  if (l.a_creer()) return "créé à la main";
  if (l.ignoree()) return "—";
  return "?";
}

std::string remarque(const Ligne& l) {
  const std::string& note = l.demande.note;
  // With at least one side empty, joining them gives the other one or nothing; the separator is
  // needed when both are filled.
  if (note.empty() || l.alerte.empty()) return note + l.alerte;
  return note + " ; " + l.alerte;
}

std::string cle_resume(const Ligne& l) {
  // A line without an action is counted as an addition, under its tournament or under "registre"
  // when it has none.
  switch (l.action.value_or(Action::AJOUT)) {
    case Action::AJOUT:
      return l.demande.tournoi.empty() ? "registre" : l.demande.tournoi;
    case Action::LIER:
      return "déjà inscrits";
    case Action::MAJ:
      return "déjà importés";
    case Action::REMETTRE:
      return "supprimés, remis";
    case Action::IGNORE:
      return "ignorées";
  }
  return "";
}

}  // namespace

const std::array<VerificationDialog::Colonne, 7> VerificationDialog::COLONNES = {{
    {"Ligne", 45},
    {"Nom saisi", 170},
    {"Code saisi", 90},
    {"Identification", 115},
    {"Joueur retenu", 230},
    {"Destination", 170},
    {"Remarque", 260},
}};

// Three cases need the arbiter: an addition with neither a player nor a creation by hand, a link
// flagged `meme_nom`, and any line carrying an alert. An ignored line without an alert is
// therefore not doubtful, though no player is retained.
bool VerificationDialog::douteuse(const Ligne& l) {
  if (l.action == Action::AJOUT && !l.joueur() && !l.a_creer()) return true;
  if (l.action == Action::LIER && l.meme_nom) return true;
  return !l.alerte.empty();
}

std::array<std::string, 7> VerificationDialog::cellules(const Ligne& l) {
  return {
      std::to_string(l.demande.numero),
      l.demande.nom_saisi(),
      l.demande.get("code"),
      identification(l),
      retenu(l),
      l.lieu,
      remarque(l),
  };
}

std::string VerificationDialog::resume_de(const std::vector<Ligne>& demandes) {
  // Byte order of UTF-8 is the order of character codes.
  std::map<std::string, int> comptes;
  // Counted apart from the groups: a doubtful line also appears under its destination, so the
  // figures are not meant to add up.
  int a_voir = 0;
  for (const auto& l : demandes) {
    ++comptes[cle_resume(l)];
    if (douteuse(l)) ++a_voir;
  }
  std::string texte;
  for (const auto& [cle, n] : comptes) texte += fmt::format("{}{} : {}", texte.empty() ? "" : " · ", cle, n);
  if (a_voir) texte += fmt::format("   —   à vérifier : {}", a_voir);
  return texte;
}

VerificationDialog::VerificationDialog(wxWindow* parent, std::vector<Ligne>& demandes,
                                       const common3::Evenement& ev, const std::vector<aff::Regle>& regles,
                                       db::BaseFFE* base, const IndexPresences& index_presences,
                                       const ParBillet& par_billet, const IndexInscriptions* supprimes,
                                       const aff::AssignmentReference* reference,
                                       const aff::NomsTournois* noms)
    : Dialogue(parent, wx(TITRE_IMPORT()), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      demandes(demandes),
      ev(ev),
      regles(regles),
      base(base),
      index_presences(index_presences),
      par_billet(par_billet),
      supprimes(supprimes),
      reference(reference),
      noms(noms) {
  liste = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(1100, 460), wxLC_REPORT);
  for (std::size_t i = 0; i < COLONNES.size(); ++i)
    liste->InsertColumn(static_cast<long>(i), wx(COLONNES[i].titre), wxLIST_FORMAT_LEFT, COLONNES[i].largeur);
  a_verifier = cree<wxCheckBox>(this, wxID_ANY, wx("Seulement les lignes à vérifier"));
  auto* choisir = cree<wxButton>(this, wxID_ANY, wx("Choisir le joueur..."));
  resume = cree<wxStaticText>(this, wxID_ANY, wxString());
  auto* aide = cree<wxStaticText>(this, wxID_ANY,
                                  wx("Double-clic : choisir le joueur de la base (lignes douteuses), créer à "
                                     "la main ou ignorer. Les lignes non identifiées sont mises en attente, "
                                     "avec le nom saisi ; elles pourront être identifiées plus tard (Joueurs "
                                     "de l'événement)."));
  // Wrapped before the sizer measures the text; otherwise this long sentence would set the width
  // of the window. With its two margins of 10, 1080 comes to the list's 1100.
  aide->Wrap(1080);
  // The standard identifiers let the dialog close itself with that answer, so neither button needs
  // a handler.
  auto* importer = cree<wxButton>(this, wxID_OK, wx("Importer"));
  auto* annuler = cree<wxButton>(this, wxID_CANCEL, wx("Annuler"));

  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { _choisir(); });
  choisir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _choisir(); });
  a_verifier->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _remplir(); });

  auto* barre = cree<wxBoxSizer>(wxHORIZONTAL);
  barre->Add(a_verifier, 0, wxALIGN_CENTER_VERTICAL);
  barre->Add(choisir, 0, wxLEFT, 12);
  barre->AddStretchSpacer();
  barre->Add(resume, 0, wxALIGN_CENTER_VERTICAL);
  auto* boutons = cree<wxBoxSizer>(wxHORIZONTAL);
  boutons->AddStretchSpacer();
  boutons->Add(importer);
  boutons->Add(annuler, 0, wxLEFT, 6);
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(aide, 0, wxALL, 10);
  colonne->Add(barre, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  colonne->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  colonne->Add(boutons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(colonne);
  CentreOnParent();
  // Comes last because it reads the check box and writes to the list and the summary label, which
  // must all exist.
  _remplir();
}

void VerificationDialog::_remplir() {
  liste->DeleteAllItems();
  visibles.clear();
  const bool filtre = a_verifier->GetValue();
  for (auto& l : demandes) {
    const bool douteux = douteuse(l);
    // A code that does not fit the typed name is kept in the filtered list even when the line is
    // not doubtful. It is recognised by the first words of its note, so rewording that note would
    // hide such lines.
    if (filtre && !douteux && !l.demande.note.starts_with("le code")) continue;
    const auto textes = cellules(l);
    // Rows are appended and `visibles` grows by one for each, so a row number is also an index
    // into it. A skipped line must add to neither.
    const long ligne = liste->InsertItem(liste->GetItemCount(), wx(textes[0]));
    for (std::size_t c = 1; c < textes.size(); ++c) liste->SetItem(ligne, static_cast<int>(c), wx(textes[c]));
    // Grey wins over doubt, so an ignored line with an alert is grey. `value_or` evaluates its
    // argument in every case, so the level `AUCUN` must itself have a colour.
    if (l.action == Action::IGNORE)
      liste->SetItemBackgroundColour(ligne, couleur(GRIS));
    else if (douteux)
      liste->SetItemBackgroundColour(
          ligne, couleur(couleur_confiance(l.demande.confiance).value_or(*couleur_confiance(ins::AUCUN))));
    visibles.push_back(&l);
  }
  // Counts all the lines, including those the filter hides; the new layout then makes room for the
  // longer or shorter text.
  resume->SetLabel(wx(resume_de(demandes)));
  Layout();
}

void VerificationDialog::_choisir() {
  const long ligne = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // No selection gives -1, for instance when the button is pressed on a fresh list.
  if (ligne < 0 || static_cast<std::size_t>(ligne) >= visibles.size()) return;
  Ligne& l = *visibles[static_cast<std::size_t>(ligne)];
  if (l.action == Action::MAJ) return;
  const auto& d = l.demande;
  const Saisie saisie{{"nom", d.get("nom")},
                      {"prenom", d.get("prenom")},
                      {"code", d.get("code")},
                      {"club", d.get("club")},
                      {"billet", d.get("type_billet")}};
  Choix choix;
  {
    // The choice is copied out before the block ends, so the player dialog is gone when the list
    // is rebuilt.
    ChoixJoueurDialog dialogue(this, base, saisie, proposes(d.candidats));
    if (dialogue.ShowModal() != wxID_OK) return;
    choix = dialogue.choix;
  }
  if (std::holds_alternative<std::monostate>(choix)) return;
  // Must be read before the choice is moved into the line below. Ignoring a line matches neither
  // test and leaves its level as it was.
  if (std::holds_alternative<ins::Joueur>(choix)) l.demande.confiance = "manuel";
  if (std::holds_alternative<Creer>(choix)) l.demande.confiance = "cree";
  l.choisir(std::move(choix));
  // The destination depends on the player retained, and the doubt flag, colour and cells depend on
  // the outcome, so this comes before the refill.
  destiner(l, ev, regles, index_presences, par_billet, supprimes, reference, noms);
  _remplir();
  // Selects the same position, not the same line. With the filter on, a settled line may leave the
  // list and the next one takes its row, so the arbiter can carry on; if it was the last row,
  // nothing is selected.
  if (ligne < liste->GetItemCount()) {
    liste->SetItemState(ligne, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    liste->EnsureVisible(ligne);
  }
}

}  // namespace qovi::forms::registration_import
