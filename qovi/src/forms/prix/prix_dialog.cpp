/*
 * Edits a working copy of a tournament's prizes, which reaches the file only on saving. Row n of
 * the list is entry n of definition_["lignes"], and choisie_ indexes both, with -1 for no line.
 * Selecting a row fills the fields, and each edit of a field goes back through lire_champs into
 * the definition and redraws the rows. The awarding mode and sharing settings are read only when
 * previewing or saving. Saving goes through a second model of the file and hands over lue_, the
 * definition the edits started from, so that another program's change can be noticed.
 */
#include "prix/prix_dialog.h"

#include <wx/msgdlg.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <exception>
#include <string>

#include "base/dialogues/fin_dialogue.h"
#include "base/champs/choix_codes.h"
#include "possession.h"
#include "prix/definition/lignes.h"
#include "prix/definition/normalisation.h"
#include "prix/definition/stockage.h"
#include "prix/definition/valeurs.h"
#include "prix/lignes_prix.h"
#include "texte_ui.h"

namespace qovi::forms::prix {

namespace p = db::prix;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr int COL_LIGNE = 0, COL_PRIX = 1, COL_CUMUL = 2, COL_MESSAGE = 3;

// `codes` sets which entries appear and in what order; the table only supplies their labels.
std::vector<Choix> choix_table(db::Table table, auto codes) {
  std::vector<Choix> r;
  for (auto code : codes) r.push_back({std::string(code), wx(p::libelle_requis(table, code))});
  return r;
}

std::vector<Choix> choix_restes() {
  std::vector<Choix> r;
  for (const auto& [code, lib] : p::RESTES) r.push_back({std::string(code), wx(std::string(lib))});
  return r;
}

// The extents a category line may take: "U12 Pupille", ..., then "toutes" (every younger, or older, one).
std::vector<Choix> choix_etendues(const std::string& cat) {
  std::vector<Choix> r;
  for (const auto& code : p::choix_etendue(cat))
    r.push_back(
        {code, code == p::AUCUNE ? wx("toutes") : wx(code + " " + p::libelle_requis(p::LIBELLES_CAT, code))});
  return r;
}

// The family whose lines share one "Cumulable": the Elo bands with the unrated line, the age
// categories; none for a line that has its own.
std::optional<std::string> famille(const std::string& type) {
  // The name returned is also the key of the shared flag in the definition, which lire_champs
  // writes.
  if (type == "elo" || type == "nc") return "elo_cumul";
  if (type == "categorie") return "cat_cumul";
  return std::nullopt;
}

bool de_famille(const Objet& ligne, const std::string& cle) {
  // A type without a family gives an empty optional, which never equals a key.
  return famille(p::texte_membre(ligne, "type")) == cle;
}

// An Elo bound as typed: a whole number, or none for an empty or unreadable field.
Objet borne(const wxString& texte) {
  // "1800" gives the number 1800; an empty field gives null, which stays in the line as "no
  // bound".
  const auto v = p::_entier(Objet(utf8(texte)));
  return v ? Objet(*v) : Objet(nullptr);
}

}  // namespace

// lue_ is copied from definition_, so definition_ must stay declared before it in the class.
PrixDialog::PrixDialog(wxWindow* parent, db::Tournoi& tournoi)
    : DadeDialog(parent, "Prix"), tournoi_(tournoi), definition_(p::lire(tournoi)), lue_(definition_) {
  auto* zone = ctrl("ZoneLignes");
  lignes_ = cree<wxListCtrl>(zone, wxID_ANY, wxDefaultPosition, zone->GetSize(),
                             wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, wx("ListeLignes"));
  auto* sizer = cree<wxBoxSizer>(wxVERTICAL);
  sizer->Add(lignes_, 1, wxEXPAND);
  zone->SetSizer(sizer);
  lignes_->AppendColumn(wx("Ligne"), wxLIST_FORMAT_LEFT, 170);
  lignes_->AppendColumn(wx("Prix"), wxLIST_FORMAT_LEFT, 200);
  lignes_->AppendColumn(wx("Cumul"), wxLIST_FORMAT_LEFT, 60);
  lignes_->AppendColumn(wx("Message"), wxLIST_FORMAT_LEFT, 220);

  fill_choice(ctrl<wxChoice>("ComboAttribution"), choix_table(p::LIBELLES_ATTRIBUTION, p::ATTRIBUTIONS));
  select_code(ctrl<wxChoice>("ComboAttribution"), p::texte_membre(definition_, "attribution"));
  // A definition without a rate shows 50.
  ctrl<wxSpinCtrl>("NumericTaux")
      ->SetValue(static_cast<int>(p::entier_membre(p::membre(definition_, "partage"), "taux").value_or(50)));
  fill_choice(ctrl<wxChoice>("ComboReste"), choix_restes());
  select_code(ctrl<wxChoice>("ComboReste"), p::texte_membre(p::membre(definition_, "partage"), "reste"));
  // A stored code that the list does not know leaves nothing selected; "aucun" is then taken.
  if (ctrl<wxChoice>("ComboReste")->GetSelection() == wxNOT_FOUND)
    select_code(ctrl<wxChoice>("ComboReste"), "aucun");
  fill_choice(ctrl<wxChoice>("ComboType"), choix_table(p::TYPES, p::AJOUTABLES));
  ctrl<wxChoice>("ComboType")->SetSelection(0);

  remplir();
  lier_champs();
  // Comes after the rows exist. With no line at all, choisir turns 0 into -1 and the fields are
  // emptied and disabled.
  choisir(0);
  CentreOnParent();
}

// Rebuilds the rows but leaves choisie_ as it was, so callers that added or removed a line must
// call choisir afterwards.
void PrixDialog::remplir() {
  lignes_->DeleteAllItems();
  for (long n = 0; n < static_cast<long>(definition_["lignes"].size()); ++n) {
    lignes_->InsertItem(n, wxString());
    montrer_rangee(n);
  }
}

void PrixDialog::choisir(long n) {
  if (n < 0 || n >= lignes_->GetItemCount()) n = -1;
  choisie_ = n;
  if (n >= 0)
    lignes_->SetItemState(n, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  // Called directly as well as from the selection event, since choosing no line (-1) selects no
  // row.
  montrer_ligne(n);
}

void PrixDialog::montrer_ligne(long n) {
  // While this is set, lire_champs ignores events, so a half-filled set of fields cannot be copied
  // over the line.
  en_cours_ = true;
  // Stands for the line when none is selected: its texts read as empty, and it has no key that
  // would enable a field.
  const Objet vide = Objet::object();
  const Objet& l = n >= 0 ? definition_["lignes"][static_cast<std::size_t>(n)] : vide;
  const std::string type = p::texte_membre(l, "type");
  ctrl<wxTextCtrl>("TextPrix")->ChangeValue(wx(p::texte_membre(l, "prix")));
  ctrl<wxCheckBox>("CheckCumul")->SetValue(!p::est_vide(p::membre(l, "cumul")));
  ctrl<wxTextCtrl>("TextZone")->ChangeValue(wx(p::texte_membre(l, "zone")));
  const auto entier = [&](const char* cle) {
    const auto v = p::entier_membre(l, cle);
    return v ? wx(std::to_string(*v)) : wxString();
  };
  ctrl<wxTextCtrl>("TextMin")->ChangeValue(entier("min"));
  ctrl<wxTextCtrl>("TextMax")->ChangeValue(entier("max"));
  auto* etendue = ctrl<wxChoice>("ComboEtendue");
  // The extents depend on the line's category, so the list is rebuilt for each line and stays
  // empty for the other types.
  etendue->Clear();
  if (type == "categorie") {
    fill_choice(etendue, choix_etendues(p::texte_membre(l, "cat")));
    select_code(etendue, p::texte_membre(l, "etendue"));
  }
  ctrl("LabelFamille")->SetLabel(wx(texte_famille(type)));
  ctrl("TextPrix")->Enable(n >= 0);
  // The keys present in the line tell which settings it has; lire_champs relies on the same keys.
  ctrl("CheckCumul")->Enable(l.contains("cumul"));
  for (const char* nom : {"TextZone", "LabelZone"}) ctrl(nom)->Enable(l.contains("zone"));
  for (const char* nom : {"TextMin", "TextMax", "LabelMin", "LabelMax"}) ctrl(nom)->Enable(type == "elo");
  for (const char* nom : {"ComboEtendue", "LabelEtendue"}) ctrl(nom)->Enable(type == "categorie");
  ctrl("BtSupprimer")->Enable(n >= 0 && supprimable(l));
  en_cours_ = false;
}

void PrixDialog::lier_champs() {
  lignes_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    // The index is set before the fields are filled, so that later edits go to the newly selected
    // line.
    choisie_ = e.GetIndex();
    montrer_ligne(choisie_);
  });
  // Text events come at each keystroke, so the definition and the row messages follow the typing,
  // including unfinished values.
  for (const char* nom : {"TextPrix", "TextZone", "TextMin", "TextMax"})
    ctrl(nom)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { lire_champs(); });
  ctrl("CheckCumul")->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { lire_champs(); });
  ctrl("ComboEtendue")->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { lire_champs(); });
  ctrl("BtAjouter")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _ajouter(); });
  ctrl("BtSupprimer")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _supprimer(); });
  ctrl("BtApercu")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _apercu(); });
  ctrl("CmdSave")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _enregistrer(); });
  ctrl("CmdCancel")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  SetEscapeId(ctrl("CmdCancel")->GetId());
}

void PrixDialog::lire_champs() {
  if (en_cours_ || choisie_ < 0) return;
  Objet& l = definition_["lignes"][static_cast<std::size_t>(choisie_)];
  l["prix"] = utf8(ctrl<wxTextCtrl>("TextPrix")->GetValue());
  // Optional settings are written only where the line already has the key, so an edit never gives
  // a line a setting foreign to its type.
  if (l.contains("zone")) l["zone"] = utf8(ctrl<wxTextCtrl>("TextZone")->GetValue());
  if (l.contains("min")) l["min"] = borne(ctrl<wxTextCtrl>("TextMin")->GetValue());
  if (l.contains("max")) l["max"] = borne(ctrl<wxTextCtrl>("TextMax")->GetValue());
  if (l.contains("etendue"))
    if (const auto e = selected_code(ctrl<wxChoice>("ComboEtendue"))) l["etendue"] = *e;
  if (l.contains("cumul")) {
    const bool cumul = ctrl<wxCheckBox>("CheckCumul")->GetValue();
    // The definition's flag is the one stored: every line of the family follows it.
    if (const auto cle = famille(p::texte_membre(l, "type"))) {
      // Ticking the box on one Elo band sets "elo_cumul" and the flag of every "elo" and "nc"
      // line. A line without a family changes only its own.
      definition_[*cle] = cumul;
      for (auto& autre : definition_["lignes"])
        if (de_famille(autre, *cle)) autre["cumul"] = cumul;
    }
    l["cumul"] = cumul;
  }
  // All the rows are redrawn, not just the selected one, as a family's flag may have changed
  // several.
  for (long n = 0; n < lignes_->GetItemCount(); ++n) montrer_rangee(n);
}

void PrixDialog::montrer_rangee(long n) {
  const Objet& l = definition_["lignes"][static_cast<std::size_t>(n)];
  lignes_->SetItem(n, COL_LIGNE, wx(p::libelle(l)));
  lignes_->SetItem(n, COL_PRIX, wx(p::texte_membre(l, "prix")));
  lignes_->SetItem(n, COL_CUMUL, wx(p::est_vide(p::membre(l, "cumul")) ? "" : "oui"));
  lignes_->SetItem(n, COL_MESSAGE, wx(message_ligne(l)));
}

// These controls have no handler of their own, so the definition may lag behind them until this is
// called; preview and save both call it first.
void PrixDialog::lire_reglages() {
  definition_["attribution"] = selected_code(ctrl<wxChoice>("ComboAttribution")).value_or("A la Place");
  definition_["partage"]["taux"] = ctrl<wxSpinCtrl>("NumericTaux")->GetValue();
  definition_["partage"]["reste"] = selected_code(ctrl<wxChoice>("ComboReste")).value_or("aucun");
}

void PrixDialog::_ajouter() {
  const std::string type = selected_code(ctrl<wxChoice>("ComboType")).value_or("");
  if (type.empty()) return;
  if (!ajout_possible(definition_, type))
    return error(this, "Il y a déjà une ligne « " + p::libelle_requis(p::TYPES, type) + " ».");
  definition_["lignes"].push_back(p::ligne_vide(type));
  remplir();
  // The new line was appended, so it is the last row.
  choisir(lignes_->GetItemCount() - 1);
  ctrl("TextPrix")->SetFocus();
}

void PrixDialog::_supprimer() {
  // The rule is tested here too, since this method is public and can be called without the button.
  if (choisie_ < 0 || !supprimable(definition_["lignes"][static_cast<std::size_t>(choisie_)])) return;
  definition_["lignes"].erase(static_cast<std::size_t>(choisie_));
  const long n = choisie_;
  remplir();
  // The line that moved up into the place is chosen, or the new last one: deleting row 4 of rows 0
  // to 4 selects row 3. Deleting the only row gives -1, no selection.
  choisir(std::min(n, static_cast<long>(lignes_->GetItemCount()) - 1));
}

void PrixDialog::_apercu() {
  lire_reglages();
  std::string texte;
  try {
    texte = texte_attribution(db::gains_prix_de(tournoi_, definition_));
  } catch (const std::exception& e) {
    // A failed calculation puts its message in the preview box, and the dialog goes on.
    texte = e.what();
  }
  ctrl<wxTextCtrl>("TextApercu")->ChangeValue(wx(texte));
}

void PrixDialog::_enregistrer() {
  lire_reglages();
  // Faults stop the save before the file is opened.
  if (const auto f = fautes(definition_); !f.empty()) return signaler("Prix non enregistrés :", f);
  try {
    // A model of its own, read under the lock: the tab's, which its lists show, reads the file after.
    const bool a_jour = !tournoi_.modifie_ailleurs();
    db::Tournoi t(tournoi_.path());
    p::ecrire(t, definition_, lue_);
    // True only if nobody else wrote before our write or since; asked while the second model is
    // still open.
    const bool seule = a_jour && !t.modifie_ailleurs();
    t.close();
    // Our own write alone: the tab's model takes it now, so that its file check does not tell it as another
    // program's. With another program's write too, the check reads it and tells it, and what it lost.
    if (seule) tournoi_.recharger();
  } catch (const p::PrixModifies& e) {
    // The other program's prizes are taken as the new start: the next Enregistrer writes these over them.
    lue_ = e.actuelle;
    wxMessageDialog question(this,
                             wx("Les prix ont été modifiés par un autre programme depuis l'ouverture de "
                                "cette fenêtre ; rien n'a été enregistré.\n\nRemplacer ses prix par ceux "
                                "de cette fenêtre ?"),
                             GetTitle(), wxYES_NO | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES) return;
    // Runs the whole save again, now starting from the prizes just read; yet another change in
    // between would ask the question again.
    return _enregistrer();
  } catch (const std::exception& e) {
    // The dialog stays open with its edits, so the save can be tried again.
    return error(this, e);
  }
  // Reached only after a successful write.
  terminer(*this, wxID_OK);
}

// The result of ShowModal is not needed: a save has already written the file and, where it could,
// reloaded `tournoi`. The call returns once the window is closed, so the reference the dialog
// keeps must last only that long.
void definir_prix(wxWindow* parent, db::Tournoi& tournoi) {
  PrixDialog dialogue(parent, tournoi);
  dialogue.ShowModal();
}

}  // namespace qovi::forms::prix
