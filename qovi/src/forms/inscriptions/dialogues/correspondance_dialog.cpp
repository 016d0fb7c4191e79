/*
 * Shows one row per registration field, each with a column choice and a preview, and turns the
 * rows into a mapping. The constructor builds the model bar, then the rows, and fills the bar
 * last, because showing a model writes into the rows through `afficher` and `_appliquer`. The
 * mapping itself is not stored: `correspondance` reads the controls again at each call, and the
 * check behind OK, the line of unused columns and the test of the model in use rely on it.
 */
#include "inscriptions/dialogues/correspondance_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include <fmt/format.h>

#include "affectation/affectation.h"
#include "base/champs/aides_saisie.h"
#include "base/dialogues/boites.h"
#include "inscriptions/correspondance.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::forms::registration_import {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace modeles_import = db::import_templates;

namespace {

constexpr std::string_view AIDE_CHOIX =
    "Modèle d'import : colonnes d'une billetterie ou d'un formulaire ; prédéfinis (Billetweb, Monitico) puis "
    "les vôtres, enregistrés dans QoviData/imports.xni";
constexpr std::string_view AIDE_LIBRE =
    "Ajoute un champ nommé par vous (jour, formule, age...), rempli par une colonne du fichier et lu par les "
    "règles d'affectation : « OpenA ; @jour ~ samedi », « Jeunes ; @age <= 12 »";

// Returns a copy of the first line with at least one non-empty cell, so blank lines above the data
// do not empty the previews. A cell holding only a space counts as filled. Without such a line the
// result is empty and so is every preview.
ins::Ligne premiere_remplie(const std::vector<ins::Ligne>& lignes) {
  for (const auto& l : lignes)
    if (std::any_of(l.begin(), l.end(), [](const auto& c) { return !c.second.empty(); })) return l;
  return {};
}

std::string texte_aide(std::size_t lignes, std::size_t colonnes) {
  return fmt::format(
      "{} lignes, {} colonnes. À droite : la valeur de la première ligne. * obligatoire.\n"
      "Un modèle donne les colonnes d'une billetterie ou d'un formulaire ; les champs qu'il ne trouve pas "
      "sont "
      "devinés d'après les en-têtes.",
      lignes, colonnes);
}

bool special(std::string_view nom) { return nom == DEVINEES || nom == DERNIER_IMPORT; }

// The rating types a rating given without one may take; the first leaves it unrated.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> TYPES_COTES = {{
    {"", "(aucun : cotes comptées non classées)"},
    {"F", "F - Fide"},
    {"N", "N - National"},
    {"E", "E - Estimé"},
}};

}  // namespace

CorrespondanceDialog::CorrespondanceDialog(wxWindow* parent, wxWindow* frame,
                                           std::vector<std::string> colonnes,
                                           const std::vector<ins::Ligne>& lignes, std::string_view initial,
                                           Correspondance devinee,
                                           const std::optional<Correspondance>& derniere)
    : Dialogue(parent, wx(TITRE_IMPORT() + " : colonnes"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      colonnes(std::move(colonnes)),
      devinee(std::move(devinee)),
      exemple(premiere_remplie(lignes)),
      frame(frame) {
  template_bar::Speciaux<Modele> speciaux;
  speciaux[std::string(DEVINEES)] = {"(colonnes devinées d'après les en-têtes)",
                                     modeles_import::depuis_correspondance("", this->devinee)};
  // Without a last mapping, or with an empty one, the entry is not listed at all.
  if (derniere && !derniere->empty())
    speciaux[std::string(DERNIER_IMPORT)] = {"(colonnes du dernier import de l'événement)",
                                             modeles_import::depuis_correspondance("", *derniere)};
  // The rows that the last two callbacks read and write do not exist yet, so the bar is only
  // created here and gets filled at the end of the constructor.
  barre = std::make_unique<BarreImport>(
      this, frame, magasin_imports(), TITRE_IMPORT(), AIDE_CHOIX, "Modèle d'import",
      std::string(modeles_import::EXTENSION), [](std::string_view nom) { return modeles_import::slug(nom); },
      [this](const std::string& nom) { return lire_ecran(nom); },
      [this](const std::string& nom, const Modele& m) { afficher(nom, m); }, std::move(speciaux));

  fenetre = cree<wxScrolledWindow>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  fenetre->SetScrollRate(0, 20);
  fenetre->SetMinSize(wxSize(620, 420));
  // Three cells a row: label, choice, preview. Whatever is added to the grid must fill all three,
  // or the cells after it slide into the wrong columns. Spare width goes to the previews.
  grille = cree<wxFlexGridSizer>(3, 6, 10);
  grille->AddGrowableCol(2, 1);
  choix_colonnes.push_back("(aucune)");
  // The parameter `colonnes` was moved into the member and can no longer be used, hence `this->`.
  // Entry 0 means no column, so the header at index k is entry k + 1.
  choix_colonnes.insert(choix_colonnes.end(), this->colonnes.begin(), this->colonnes.end());
  for (const auto& champ : ins::ORDRE_AFFICHAGE) {
    const std::string cle(champ.cle);
    const std::string libelle = std::string(champ.libelle) + (ins::obligatoire(champ.cle) ? " *" : "");
    wxChoice* c = choix_colonne();
    wxStaticText* apercu = apercu_vide();
    // Both pointers are captured by copy, since the locals end with each turn of the loop while
    // the handler lives on with the control.
    c->Bind(wxEVT_CHOICE, [this, c, apercu](wxCommandEvent&) { _apercu(c, apercu); });
    grille->Add(cree<wxStaticText>(fenetre, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(c, 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(apercu, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    choix[cle] = c;
    apercus[cle] = apercu;
    // `choix_type_cotes` is created nowhere else and `type_cotes` uses it without a null test, so
    // this key has to stay in the display order.
    if (cle == "type_blitz") ajouter_type_cotes();
  }
  auto* titre_libres = cree<wxStaticText>(fenetre, wxID_ANY, wx("Champs libres (règles : @nom)"));
  titre_libres->SetFont(titre_libres->GetFont().Bold());
  auto* ajouter = cree<wxButton>(fenetre, wxID_ANY, wx("+ Champ libre"));
  ajouter->SetToolTip(wx(AIDE_LIBRE));
  ajouter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _ajouter_libre(); });
  grille->Add(titre_libres, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 8);
  grille->Add(ajouter, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 8);
  // Fills the third cell of the row that holds the title and the button, so that the first free
  // row starts on a new line.
  grille->AddSpacer(0);
  fenetre->SetSizer(grille);

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(barre->sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  colonne->Add(cree<wxStaticText>(this, wxID_ANY, wx(texte_aide(lignes.size(), this->colonnes.size()))), 0,
               wxALL, 10);
  // The fixed width without automatic resizing keeps a long list of columns from changing the size
  // of the label.
  non_importees =
      cree<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(600, -1), wxST_NO_AUTORESIZE);
  non_importees->SetToolTip(
      wx("Ce que ces colonnes donnent n'entre pas dans les fiches : à compléter à la main"));
  colonne->Add(fenetre, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  colonne->Add(non_importees, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  colonne->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  Bind(wxEVT_BUTTON, &CorrespondanceDialog::_ok, this, wxID_OK);
  SetSizerAndFit(colonne);

  // The bar has to be filled before the type is proposed: the proposal depends on the mapping,
  // which is read from the rows and would still be empty.
  barre->remplir(initial);
  const std::string propose = ins::type_cotes_propose(this->colonnes, lignes, correspondance());
  // The proposal is made once, on opening; showing another model later leaves the type as it
  // stands. "" selects the first entry, "N" the third.
  for (std::size_t i = 0; i < TYPES_COTES.size(); ++i)
    if (TYPES_COTES[i].first == propose) choix_type_cotes->SetSelection(static_cast<int>(i));
  CentreOnParent();
}

CorrespondanceDialog::~CorrespondanceDialog() = default;

// Below the last rating: the type of the ratings that come without one.
void CorrespondanceDialog::ajouter_type_cotes() {
  wxArrayString types;
  for (const auto& [code, libelle] : TYPES_COTES) types.Add(wx(libelle));
  choix_type_cotes = cree<wxChoice>(fenetre, wxID_ANY, wxDefaultPosition, wxSize(220, -1), types, 0,
                                    wxDefaultValidator, wx("ChoixTypeCotes"));
  sans_molette(choix_type_cotes);
  choix_type_cotes->SetToolTip(
      wx("Type donné aux cotes du fichier qui n'ont pas de type : sans type, une cote compte comme non "
         "classée (prix par tranches Elo, statistiques) et n'est pas écrite dans l'export FIDE"));
  // This row is not put in `choix`, so it is neither part of the mapping nor changed by a model.
  grille->Add(cree<wxStaticText>(fenetre, wxID_ANY, wx("Type des cotes sans type")), 0,
              wxALIGN_CENTER_VERTICAL);
  grille->Add(choix_type_cotes, 0, wxALIGN_CENTER_VERTICAL);
  grille->AddSpacer(0);
}

wxChoice* CorrespondanceDialog::choix_colonne() {
  wxArrayString entrees;
  for (const auto& e : choix_colonnes) entrees.Add(wx(e));
  auto* c = cree<wxChoice>(fenetre, wxID_ANY, wxDefaultPosition, wxSize(220, -1), entrees);
  sans_molette(c);
  return c;
}

wxStaticText* CorrespondanceDialog::apercu_vide() {
  auto* apercu = cree<wxStaticText>(fenetre, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1),
                                    wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
  apercu->SetMinSize(wxSize(260, -1));
  apercu->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  return apercu;
}

// A header that the file lacks selects "(aucune)", just like no header. With "Nom" and "Club" as
// headers, "Club" has index 1 and becomes entry 2. Setting the selection sends no event, so
// callers refresh the preview themselves.
void CorrespondanceDialog::selectionner(wxChoice* c, const std::optional<std::string>& colonne) {
  int entree = 0;
  if (colonne)
    if (const auto it = std::find(colonnes.begin(), colonnes.end(), *colonne); it != colonnes.end())
      entree = static_cast<int>(it - colonnes.begin()) + 1;
  c->SetSelection(entree);
}

std::optional<std::string> CorrespondanceDialog::colonne_de(const wxChoice* c) const {
  const int i = c->GetSelection();
  // Both -1 (no selection) and 0 ("(aucune)") mean no column; entry 2 gives the header at index 1.
  if (i <= 0) return std::nullopt;
  return colonnes[static_cast<std::size_t>(i - 1)];
}

Correspondance CorrespondanceDialog::correspondance_de(std::string_view nom, const Modele& m) const {
  // Special entries hold literal headers, so a column is kept only when the file has exactly that
  // header. They are not completed with guesses: a field that the last import left empty stays
  // empty.
  if (special(nom)) {
    Correspondance r;
    for (const auto& [cle, colonne] : m.colonnes)
      if (std::find(colonnes.begin(), colonnes.end(), colonne) != colonnes.end()) r[cle] = colonne;
    return r;
  }
  // A model's headers are first matched to those of the file; the guessed mapping then serves for
  // the fields the model did not find.
  return modeles_import::completer(modeles_import::correspondance(m, colonnes), devinee);
}

void CorrespondanceDialog::_appliquer(std::string_view nom, const Modele& m) {
  const Correspondance c = correspondance_de(nom, m);
  // Every fixed row is written, including those the mapping does not mention, so nothing of the
  // model shown before remains.
  for (const auto& [cle, choix_champ] : choix) {
    const auto it = c.find(cle);
    selectionner(choix_champ, it == c.end() ? std::nullopt : std::optional(it->second));
    _apercu(choix_champ, apercus.at(cle));
  }
  std::vector<std::pair<std::string, std::string>> champs_libres;
  // Free fields are the keys that start with the prefix, which is cut off for the name box:
  // "@jour" is shown as "jour".
  for (const auto& [cle, colonne] : c)
    if (cle.starts_with(ins::PREFIXE_LIBRE))
      champs_libres.emplace_back(cle.substr(ins::PREFIXE_LIBRE.size()), colonne);
  // Existing free rows are reused in order and never removed. With three rows and a model of one
  // free field, the first row takes it and the other two are blanked, which takes them out of the
  // mapping.
  for (std::size_t k = 0; k < libres.size(); ++k) {
    const Libre& l = libres[k];
    const bool pris = k < champs_libres.size();
    // ChangeValue sends no text event, unlike SetValue, so nothing is recomputed while the row has
    // its new name but still its old column.
    l.nom->ChangeValue(pris ? wx(champs_libres[k].first) : wxString());
    selectionner(l.choix, pris ? std::optional(champs_libres[k].second) : std::nullopt);
    _apercu(l.choix, l.apercu);
  }
  // The start index is taken before the loop adds rows, so growing `libres` inside it does not
  // skip any field.
  for (std::size_t k = libres.size(); k < champs_libres.size(); ++k)
    _ajouter_libre(champs_libres[k].first, champs_libres[k].second);
}

void CorrespondanceDialog::_ajouter_libre(const std::string& nom, const std::optional<std::string>& colonne) {
  auto* boite = cree<wxTextCtrl>(fenetre, wxID_ANY, wx(nom), wxDefaultPosition, wxSize(150, -1));
  boite->SetHint(wx("nom (jour, age...)"));
  wxChoice* c = choix_colonne();
  wxStaticText* apercu = apercu_vide();
  c->Bind(wxEVT_CHOICE, [this, c, apercu](wxCommandEvent&) { _apercu(c, apercu); });
  // The name decides whether the row counts, since a row without a usable name imports nothing;
  // the line of unused columns therefore depends on each edit.
  boite->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_non_importees(); });
  selectionner(c, colonne);
  _apercu(c, apercu);
  grille->Add(boite, 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(c, 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(apercu, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);
  libres.push_back({boite, c, apercu});
  // Recomputes the scrollable height so that the scroll bar reaches the new row; Layout then
  // places its controls.
  fenetre->FitInside();
  fenetre->Layout();
  boite->SetFocus();
}

// The text comes from the sample line, and stays empty for "(aucune)" or for a header that line
// does not have. Each preview change also recomputes the unused columns, because it follows a
// change of choice.
void CorrespondanceDialog::_apercu(wxChoice* c, wxStaticText* apercu) {
  std::string texte;
  if (const auto colonne = colonne_de(c))
    if (const auto it = exemple.find(*colonne); it != exemple.end()) texte = it->second;
  apercu->SetLabel(wx(texte));
  _maj_non_importees();
}

void CorrespondanceDialog::_maj_non_importees() {
  // The label is created after the rows, so a call made before then has nothing to update.
  if (!non_importees) return;
  const std::string texte = ins::texte_non_importees(ins::colonnes_non_importees(colonnes, correspondance()));
  non_importees->SetLabel(wx(texte));
  non_importees->Show(!texte.empty());
}

Correspondance CorrespondanceDialog::correspondance() const {
  Correspondance r;
  for (const auto& [cle, c] : choix)
    if (const auto colonne = colonne_de(c)) r[cle] = *colonne;
  for (const Libre& l : libres) {
    const std::string nom = db::affectation::nom_libre(utf8(l.nom->GetValue()));
    if (const auto colonne = colonne_de(l.choix); colonne && !nom.empty())
      r[std::string(ins::PREFIXE_LIBRE) + nom] = *colonne;
  }
  return r;
}

std::string CorrespondanceDialog::type_cotes() const {
  // Entries follow the order of TYPES_COTES, so entry 1 is "F"; no selection reads as "".
  const int i = choix_type_cotes->GetSelection();
  return i < 0 ? "" : std::string(TYPES_COTES[static_cast<std::size_t>(i)].first);
}

std::string CorrespondanceDialog::modele_utilise() const {
  const std::string nom = barre->nom_choisi();
  if (special(nom)) return "";
  const auto it = barre->modeles.find(nom);
  if (it == barre->modeles.end()) return "";
  // The ordered map compares entries in sequence, and a model may list its fields in another order
  // than the rows. Sorting both sides leaves only the contents to compare.
  const auto sans_ordre = [](const Correspondance& c) {
    return std::map<std::string, std::string>(c.begin(), c.end());
  };
  // The model's mapping is worked out again rather than tracking edits, so undoing a change makes
  // the model count as used once more.
  return sans_ordre(correspondance_de(nom, it->second)) == sans_ordre(correspondance()) ? nom : "";
}

// Checks run in order and the first fault wins: missing required columns, then a free field
// without a name, then a repeated name.
std::string CorrespondanceDialog::_faute() const {
  if (const auto manque = ins::manquants(correspondance()); !manque.empty())
    return "Colonne obligatoire : " + fmt::format("{}", fmt::join(manque, ", "));
  std::vector<std::string> noms;
  // Rows left on "(aucune)" import nothing, so their names are not checked and may be blank or
  // repeated.
  for (const Libre& l : libres)
    if (l.choix->GetSelection() > 0) noms.push_back(db::affectation::nom_libre(utf8(l.nom->GetValue())));
  if (std::find(noms.begin(), noms.end(), "") != noms.end())
    return "Champ libre sans nom : donnez-lui un nom (lettres, chiffres), ou choisissez « (aucune) ».";
  std::set<std::string> vus;
  // The comparison is on normalised names, so "Jour" and "jour " clash as "jour".
  for (const auto& nom : noms)
    if (!vus.insert(nom).second) return "Champ libre « " + nom + " » en double.";
  return "";
}

void CorrespondanceDialog::_ok(wxCommandEvent& evt) {
  // Returning without Skip ends the event here, so the standard handling of OK never runs and the
  // dialog stays open. Skip below passes the event on to it, which closes the dialog.
  if (const std::string faute = _faute(); !faute.empty()) return error(this, faute);
  evt.Skip();
}

// The model takes the headers as this file spells them: a row filled through a model's "NOM" is
// read back as "Nom".
Modele CorrespondanceDialog::lire_ecran(const std::string& nom) const {
  return modeles_import::depuis_correspondance(nom, correspondance());
}

void CorrespondanceDialog::afficher(const std::string& nom, const Modele& m) { _appliquer(nom, m); }

template_bar::Magasin<Modele> magasin_imports() {
  // The functions are matched by position, so their order has to follow that of the fields in
  // `Magasin`.
  return {&modeles_import::PREDEFINIS,  &modeles_import::lire,          &modeles_import::lire_fichier,
          &modeles_import::enregistrer, &modeles_import::supprimer,     &modeles_import::exporter,
          &modeles_import::nom_valide,  &modeles_import::chemin_fichier};
}

}  // namespace qovi::forms::registration_import
