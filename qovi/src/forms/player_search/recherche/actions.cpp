// What the arbiter does with the players found: register, card, copy, keys, context menu and drag.
#include <wx/dnd.h>
#include <wx/menu.h>

#include "base/dialogues/boites.h"
#include "pasted_players/pasted_players.h"
#include "player_search/recherche/player_search_panel.h"
#include "player_view/player_view.h"
#include "possession.h"
#include "systeme/fichiers.h"
#include "application.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::wx;

namespace player_search {

namespace {

// Points at the vector local to glisser_depuis, so it is set during a drag only and null the rest
// of the time.
const std::vector<db::Fiche>* glisse = nullptr;

// Resets the dragged players whatever way the drag ends.
struct Glisse {
  explicit Glisse(const std::vector<db::Fiche>& joueurs) { glisse = &joueurs; }
  ~Glisse() { glisse = nullptr; }
  Glisse(const Glisse&) = delete;
  Glisse& operator=(const Glisse&) = delete;
};

}  // namespace

const wxDataFormat& FORMAT_JOUEUR() {
  static const wxDataFormat format(wxString::FromAscii("qovi/joueur-ffe"));
  return format;
}

const std::vector<db::Fiche>* joueur_glisse() { return glisse; }

// One field for each player, split by single spaces: refs 12 and 345 give "12 345". A missing or
// zero ref leaves its field empty but keeps its space, so the position still tells the player:
// three such refs and then 7 give three spaces and "7".
std::string donnees_glisse(const std::vector<db::Fiche>& joueurs) {
  std::string texte;
  for (std::size_t i = 0; i < joueurs.size(); ++i) {
    const db::Valeur& ref = db::champ(joueurs[i], "Ref");
    if (i) texte += ' ';
    if (db::entier(ref) != 0) texte += db::texte(ref);
  }
  return texte;
}

// Returns a reference to the stored action, so assigning to the result replaces the real drag, as
// the tests do.
Glisser& glisser() {
  static Glisser action = [](wxWindow* source, wxDataObject& donnees) {
    wxDropSource depart(donnees, source);
    depart.DoDragDrop(wxDrag_CopyOnly);
  };
  return action;
}

MontrerFiche& montrer_fiche() {
  static MontrerFiche action = [](wxWindow* parent, const db::Fiche& joueur) {
    auto* dialogue = common3::ui::cree<PlayerViewDialog>(parent, joueur);
    dialogue->ShowModal();
    dialogue->Destroy();
  };
  return action;
}

}  // namespace player_search

std::vector<long> PlayerSearchPanel::lignes_selectionnees() const {
  std::vector<long> lignes;
  for (long i = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = liste->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    lignes.push_back(i);
  return lignes;
}

std::optional<db::Fiche> PlayerSearchPanel::selection() const {
  const long i = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (i < 0 || i >= static_cast<long>(resultats.size())) return std::nullopt;
  return resultats[i];
}

PlayerSearchPanel::Joueurs PlayerSearchPanel::selections() const {
  Joueurs joueurs;
  for (long i : lignes_selectionnees())
    if (i < static_cast<long>(resultats.size())) joueurs.push_back(resultats[i]);
  return joueurs;
}

// The selected rows are collected before any is changed, so clearing one does not disturb the walk
// through the selection.
void PlayerSearchPanel::_selectionner_seul(long i) {
  for (long j : lignes_selectionnees())
    if (j != i) liste->SetItemState(j, 0, wxLIST_STATE_SELECTED);
  liste->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void PlayerSearchPanel::ecrire() {
  const Joueurs joueurs = selections();
  // A null page stands for the active tournament; the context menu passes the page of another one.
  if (!joueurs.empty() && on_inscrire) on_inscrire(joueurs, nullptr);
}

void PlayerSearchPanel::editer() {
  if (const auto joueur = selection()) player_search::montrer_fiche()(this, *joueur);
}

void PlayerSearchPanel::copier() { common3::ui::copier(db::pasted_players::texte(selections())); }

void PlayerSearchPanel::_on_activation(wxListEvent&) {
  if (!_double_clic) ecrire();
}

void PlayerSearchPanel::_on_double_clic(wxMouseEvent& evt) {
  int drapeaux = 0;
  const long i = liste->HitTest(evt.GetPosition(), drapeaux);
  // The list's own activation follows the double-click and would register the players; the flag
  // makes _on_activation ignore it. The card is deferred so that the activation passes first, and
  // the row is checked against resultats only then, as the results may have changed meanwhile.
  _double_clic = true;
  evt.Skip();
  common3::ui::differer(this, [this, i] {
    _double_clic = false;
    if (i >= 0 && i < static_cast<long>(resultats.size())) {
      _selectionner_seul(i);
      editer();
    }
  });
}

void PlayerSearchPanel::_on_key(wxKeyEvent& evt) {
  // With Ctrl, Shift or Alt held the key is passed on, so Ctrl+C stays free for other handlers.
  if (evt.GetModifiers() == wxMOD_NONE) {
    switch (evt.GetKeyCode()) {
      case 'E':
        return ecrire();
      case 'V':
        return editer();
      case 'C':
        return copier();
      default:
        break;
    }
  }
  evt.Skip();
}

std::unique_ptr<wxMenu> PlayerSearchPanel::menu_contextuel() {
  const bool choisi = selection().has_value();
  const Joueurs joueurs = selections();
  const std::string nombre = joueurs.size() < 2 ? "" : " (" + std::to_string(joueurs.size()) + " joueurs)";
  const auto [ouverts, actif] = tournois();
  std::vector<std::pair<wxWindow*, std::string>> autres;
  // The active tournament is left out, as the first menu line registers there; with no active one,
  // every open tournament stays.
  for (const auto& t : ouverts)
    if (t.first != actif) autres.push_back(t);

  auto menu = std::make_unique<wxMenu>();
  const auto ajouter = [&menu](const std::string& texte, bool actif_, std::function<void()> action) {
    wxMenuItem* item = menu->Append(wxID_ANY, wx(texte));
    item->Enable(actif_);
    menu->Bind(
        wxEVT_MENU, [action = std::move(action)](wxCommandEvent&) { action(); }, item->GetId());
  };
  ajouter("Enregistrer" + nombre + " [E]", choisi, [this] { ecrire(); });
  ajouter("Fiche du joueur [V]", choisi, [this] { editer(); });
  ajouter("Copier" + nombre + " [C]", choisi, [this] { copier(); });
  // These lines hold a copy of the players taken when the menu was made, while the lines above
  // read the selection when clicked: if the menu opens on three rows and one row is selected
  // later, a line here still registers three.
  if (choisi && !autres.empty()) {
    menu->AppendSeparator();
    for (const auto& [page, libelle] : autres)
      ajouter("Enregistrer" + nombre + " vers « " + libelle + " »", true,
              [this, joueurs, page = page] { on_inscrire(joueurs, page); });
  }
  return menu;
}

void PlayerSearchPanel::_on_context(wxContextMenuEvent&) {
  const std::unique_ptr<wxMenu> menu = menu_contextuel();
  // PopupMenu returns once the menu is closed and does not take ownership, so the unique_ptr frees
  // it afterwards.
  PopupMenu(menu.get());
}

void PlayerSearchPanel::_glisser(wxListEvent& evt) { glisser_depuis(evt.GetIndex()); }

void PlayerSearchPanel::glisser_depuis(long i) {
  if (i < 0 || i >= static_cast<long>(resultats.size())) return;
  // A drag from a selected row takes the whole selection; from another row, that row alone, which
  // becomes the selection.
  if (!(liste->GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) _selectionner_seul(i);
  const Joueurs joueurs = selections();
  // Declared after joueurs and so destroyed before it, also when the drag throws: the shared
  // pointer never outlives the vector.
  const player_search::Glisse en_cours(joueurs);
  const std::string octets = player_search::donnees_glisse(joueurs);
  wxCustomDataObject donnees(player_search::FORMAT_JOUEUR());
  donnees.SetData(octets.size(), octets.data());
  player_search::glisser()(liste, donnees);
}

}  // namespace qovi::forms
