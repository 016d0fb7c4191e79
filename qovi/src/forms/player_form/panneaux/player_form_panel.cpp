/*
 * Runs the blank card on which a new player is typed and registered in the active tournament. The
 * constructor builds the shared form, removes a page, renames the buttons and ties the card to the
 * duplicate search. The button and the Enter key both lead to `_save`, which reads the card,
 * requires a sex and a full birth date, derives the category and passes the result to `on_save`.
 * The card is cleared once that callback accepts it, so a refusal loses no typing. The tournament
 * is asked for again at each duplicate check, so the search follows the active one.
 */
#include "player_form/panneaux/player_form_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <stdexcept>

#include "avis/onglets.h"
#include "base/champs/choix_codes.h"
#include "base/champs/disposition.h"
#include "base/dialogues/boites.h"
#include "base/dialogues/dialogue.h"
#include "base/formulaires/formulaires.h"
#include "card_widgets/textes/textes_carte.h"
#include "mainframe/joueurs/pages.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/panneaux/doublon.h"
#include "player_form/panneaux/zone_aide.h"
#include "player_search/commun/aides_recherche.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr int PAGE_TOURNOI = 2;

// The stored value of `champ` as the duplicate checks compare it: trimmed, upper-cased, false as empty.
std::string cle_doublon(const db::Fiche& fiche, const std::string& champ) {
  const db::Valeur& v = db::champ(fiche, champ);
  return db::vrai(v) ? db::majuscules(db::sans_espaces(db::texte(v))) : std::string();
}

}  // namespace

// Returns the full name of the first match in the order of joueurs(). Without `sauf`, no player is
// excluded, since a reference never equals an empty optional. Callers should pass a non-empty
// value: an empty one equals the key of a player whose field is blank.
std::optional<std::string> doublon_dans(const db::Tournoi* t, const std::string& champ,
                                        const std::string& valeur, std::optional<int> sauf) {
  if (!t) return std::nullopt;
  const std::string cherche = db::majuscules(valeur);
  for (const auto& [ref, j] : t->joueurs())
    if (ref != sauf && cle_doublon(j.fiche, champ) == cherche) return j.nom_complet();
  return std::nullopt;
}

PlayerFormPanel::PlayerFormPanel(wxWindow* parent, Inscrire on_save_,
                                 PlayerSearchPanel::ListeTournois tournois_)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx("PlayerFormPanel")),
      on_save(std::move(on_save_)) {
  construire_formulaire(this, "PlayerForm");
  auto* nb = ctrl<wxNotebook>("TabJoueur");
  nb->DeletePage(PAGE_TOURNOI);
  onglets = std::make_unique<common3::ui::MarqueOnglets>(nb);
  // An empty std::function throws when called, so a missing list is replaced by one that returns
  // an empty result, and `_doublon` can call it without a check.
  tournois = tournois_ ? std::move(tournois_) : [] { return PlayerSearchPanel::Tournois{}; };
  fiche = std::make_unique<FicheJoueur>(
      this, [this](const std::string& champ, const std::string& valeur) { return _doublon(champ, valeur); },
      false, true);
  fiche->clear();

  auto* inscrire = ctrl<wxButton>("CmdSave");
  inscrire->SetLabel(wx("&Inscrire"));
  inscrire->SetToolTip(wx("Inscrire ce joueur dans le tournoi actif"));
  auto* effacer = ctrl<wxButton>("CmdClose");
  effacer->SetLabel(wx("Effacer"));
  effacer->SetToolTip(wx("Effacer la fiche"));
  ranger_boutons_bas(this);
  inscrire->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _save(); });
  // This event climbs from the focused control to its parents, so one binding on the panel covers
  // the card's fields.
  Bind(wxEVT_CHAR_HOOK, &PlayerFormPanel::_entree, this);
  effacer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { fiche->clear(); });
  // Bound after the card's own handler, so called before it: the card's refresh shows the new category.
  ctrl("TextNeLe")->Bind(wxEVT_TEXT, &PlayerFormPanel::_calculer_cat, this);

  ctrl("TextNeLe")
      ->SetToolTip(wx("Date de naissance (jj/mm/aaaa), obligatoire : la catégorie en est déduite"));
  ctrl("ComboSexe")->SetToolTip(wx("Sexe, obligatoire"));
  // Sex is not in this list; `_save` checks it separately.
  fiche->obligatoires = {"TextNom", "TextNeLe"};
  colorer_saisies(this, {ctrl("TextNom"), ctrl("TextNeLe")});
  aide = zone_aide(this);
}

// Left to the base class, the controls would be destroyed after the members, and their handlers
// could still reach a `fiche` already gone.
PlayerFormPanel::~PlayerFormPanel() {
  // The card's handlers go with the controls, before the card itself.
  DestroyChildren();
}

void PlayerFormPanel::focus() {
  ctrl<wxNotebook>("TabJoueur")->SetSelection(0);
  ctrl("TextNom")->SetFocus();
}

void PlayerFormPanel::set_club(const db::Fiche& club) { fiche->set_club(club); }

// Nobody is excluded, as the typed player is not registered yet; with no active tournament the
// answer is none.
std::optional<std::string> PlayerFormPanel::_doublon(const std::string& champ,
                                                     const std::string& valeur) const {
  return doublon_dans(app::mainframe::joueurs::tournoi_de(tournois().second), champ, valeur);
}

std::optional<db::Date> PlayerFormPanel::_ne_le() const {
  // The card's own reading of a typed date: a text still being typed, or 15/03/00, is no date.
  return card_widgets::date_ou_none(utf8(ctrl<wxTextCtrl>("TextNeLe")->GetValue()));
}

void PlayerFormPanel::_calculer_cat(wxCommandEvent& evt) {
  // Lets the event go on to the card's own handler, which would otherwise never see the typed
  // text.
  evt.Skip();
  // While the date is incomplete, the category stays as it was.
  if (const auto d = _ne_le()) select_code(ctrl<wxChoice>("ComboCat"), db::categorie(*d));
}

// Enter in a field of the card registers the player; a button or a multi-line field keeps its own Enter.
void PlayerFormPanel::_entree(wxKeyEvent& evt) {
  const int touche = evt.GetKeyCode();
  if ((touche != WXK_RETURN && touche != WXK_NUMPAD_ENTER) || evt.GetModifiers() != wxMOD_NONE)
    return evt.Skip();
  wxWindow* focus = wxWindow::FindFocus();
  const auto* texte = dynamic_cast<wxTextCtrl*>(focus);
  // Without the button test, Enter on "Effacer" would register the player instead of clearing the
  // card. With no focused control both casts give null and the key registers.
  if (dynamic_cast<wxButton*>(focus) || (texte && texte->IsMultiLine())) return evt.Skip();
  _save();
}

// Checks run in order and the first failure is the one shown: the card's own reading, then sex,
// then birth date. Nothing reaches `on_save` until they pass.
void PlayerFormPanel::_save() {
  db::Fiche carte;
  try {
    carte = fiche->read();
    if (!db::vrai(db::champ(carte, "Sexe"))) throw std::invalid_argument("Le sexe du joueur est obligatoire");
    const auto d = _ne_le();
    if (!d) throw std::invalid_argument("La date de naissance (jj/mm/aaaa) est obligatoire");
    // Derived again from the date, so a category picked by hand in the list does not override it.
    carte["Cat"] = db::categorie(*d);
  } catch (const std::invalid_argument& e) {
    error(this, e);
    return;
  }
  if (!on_save(carte)) return;
  fiche->clear();
  ctrl("TextNom")->SetFocus();
}

}  // namespace qovi::forms
