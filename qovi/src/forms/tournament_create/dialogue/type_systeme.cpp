// One "Type" list in place of Dade's kind and pairing lists, and the button of the arbiter's own
// accelerated system beside it.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <charconv>

#include "acceleration/acceleration.h"
#include "custom_acceleration/systeme_dialog.h"
#include "reference/complement.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/tables/tables.h"
#include "tournament_create/tables/types.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

// Only a map counts as a system; an empty map is none.
bool systeme_defini(const std::optional<nlohmann::ordered_json>& definition) {
  // The order matters: the optional is tested before it is read. No value, a JSON null, a list and
  // {} all give false; a map with one key is enough for true.
  return definition && definition->is_object() && !definition->empty();
}

}  // namespace

// Fills the type list and `codes_types` side by side: entry i of the list has its code at index i,
// so whatever is added to one must be added to the other.
void TournamentCreateDialog::_init_type(const Info& info) {
  auto* liste = ctrl<wxChoice>("ComboTournoiType");
  liste->SetMinSize(wxSize(170, -1));
  liste->SetToolTip(wx("Type de tournoi et méthode d'appariement (indispensable)"));
  liste->Clear();
  codes_types.clear();
  for (const auto& type : TYPES) {
    liste->Append(wx(type.libelle));
    codes_types.push_back(type.code);
  }
  // The system comes from the edited tournament, or else from the model. A stored value that is
  // not a map leaves `acc_perso` without one.
  acc_perso.reset();
  if (const db::Tournoi* source = tournoi ? tournoi : modele_source) {
    const auto lu = db::complement::lire(source->path());
    if (const auto it = lu.find(db::acceleration::CLE_PERSO); it != lu.end() && it->is_object())
      acc_perso = *it;
  }
  const wxPoint pos = liste->GetPosition();
  const wxSize taille = liste->GetSize();
  bouton_systeme = cree<wxButton>(liste->GetParent(), wxID_ANY, wx("Système..."),
                                  wxPoint(pos.x + taille.x + 6, pos.y - 1), wxSize(-1, taille.y + 2));
  bouton_systeme->SetToolTip(
      wx("Système accéléré de l'arbitre : groupes et points fictifs (modèles, Vérifier...)"));
  bouton_systeme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _systeme(); });
  // Only a choice made by the user passes true and may open the system's dialog; Skip lets other
  // handlers see the event too.
  liste->Bind(wxEVT_CHOICE, [this](wxCommandEvent& evt) {
    evt.Skip();
    _maj_systeme(true);
  });
  _choisir_type(info);
  // Selecting from code sends no choice event, so the button is brought up to date by hand.
  _maj_systeme(false);
}

void TournamentCreateDialog::_choisir_type(const Info& info) {
  auto* liste = ctrl<wxChoice>("ComboTournoiType");
  const CodeType code = code_type(info, tournoi);
  auto it = std::find(codes_types.begin(), codes_types.end(), code);
  // An old or unusual combination stays offered, so that saving does not change the type.
  if (it == codes_types.end() && (!code.first.empty() || !code.second.empty())) {
    liste->Append(wx(libelle_type(info)));
    codes_types.push_back(code);
    // push_back may move the vector's storage, so the iterator is taken again on the new last
    // entry.
    it = codes_types.end() - 1;
  }
  // With both halves of the code empty and no entry for it, nothing is selected and `type_choisi`
  // returns none.
  liste->SetSelection(it == codes_types.end() ? wxNOT_FOUND : static_cast<int>(it - codes_types.begin()));
}

std::optional<std::pair<std::string, std::string>> TournamentCreateDialog::type_choisi() const {
  const int i = ctrl<wxChoice>("ComboTournoiType")->GetSelection();
  // No selection is wxNOT_FOUND, which is negative; it is tested before the cast to an unsigned
  // index.
  if (i < 0 || static_cast<std::size_t>(i) >= codes_types.size()) return std::nullopt;
  return codes_types[static_cast<std::size_t>(i)];
}

void TournamentCreateDialog::_maj_systeme(bool ouvrir) {
  const auto type = type_choisi();
  const bool perso = type && type->second == db::acceleration::PERSO;
  bouton_systeme->Show(perso);
  if (perso && systeme_defini(acc_perso))
    bouton_systeme->SetToolTip(
        wx("Système : " + acc_perso->value("nom", std::string()) + " (cliquer pour le modifier)"));
  // The dialog opens after the current event is finished, not inside the list's own handler. A
  // system already defined is not opened again: the button is there for that.
  if (perso && ouvrir && !systeme_defini(acc_perso)) CallAfter([this] { _systeme(); });
}

void TournamentCreateDialog::_systeme() {
  // 7 rounds stand in when there is no rounds field or its text is not wholly a number: "9" gives
  // 9, "9x" keeps 7, and an empty field gives 0.
  int n = 7;
  if (rondes) {
    const std::string texte = utf8(rondes->GetValue());
    int lu = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), lu);
    if (texte.empty())
      n = 0;
    else if (erreur == std::errc() && fin == texte.data() + texte.size())
      n = lu;
  }
  wxWindow* fenetre = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
  SystemeDialog dialogue(this, fenetre ? fenetre : this, systeme_defini(acc_perso) ? acc_perso : std::nullopt,
                         n);
  // Cancelling leaves the system and the button as they were.
  if (dialogue.ShowModal() != wxID_OK) return;
  acc_perso = dialogue.definition();
  // False here, so that refreshing the button cannot open the dialog again.
  _maj_systeme(false);
}

}  // namespace qovi::forms::tournament_create
