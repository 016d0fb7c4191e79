/*
 * Binds one card to the controls of a window that already exists. The constructor does the work in
 * a fixed sequence: it fills the choice lists, locks the two reference fields, has the form laid
 * out, attaches the handlers and then chains the tab order. Each control is reached by name
 * through ctrl, which relies on the cast made in controles.
 */
#include "player_form/fiche/fiche_joueur.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <stdexcept>

#include "avis/infobulles_gtk.h"
#include "base/champs/aides_saisie.h"
#include "base/champs/choix_codes.h"
#include "base/formulaires/formulaires.h"
#include "card_widgets/saisies/choix_clavier.h"
#include "player_form/fiche/tables.h"
#include "texte_ui.h"

namespace qovi::forms {

using namespace player_form;

namespace {

// The card shows the reference labels as they stand, untranslated.
std::vector<Choix> choix_de(db::Table table) {
  std::vector<Choix> choix;
  choix.reserve(table.size());
  for (const db::Paire& p : table) choix.push_back({std::string(p.code), common3::ui::wx(p.libelle)});
  return choix;
}

}  // namespace

FicheJoueur::FicheJoueur(wxWindow* win_, Doublon doublon_, bool liens_, bool entete_dessus_)
    : win(win_), liens(liens_), entete_dessus(entete_dessus_), doublon(std::move(doublon_)) {
  for (const ChampChoix& c : CHOIX) {
    auto* liste = ctrl<wxChoice>(c.controle);
    fill_choice(liste, choix_de(*c.codes), true);
    sans_molette(liste);
  }
  ctrl<wxTextCtrl>("TextRef")->SetEditable(false);
  ctrl<wxTextCtrl>("TextRefFFE")->SetEditable(false);

  _disposer();

  auto* club = ctrl<wxTextCtrl>("TextClub");
  club->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { _choisir_club(); });
  club->Bind(wxEVT_KEY_DOWN, &FicheJoueur::_club_key, this);
  ctrl("TextNom")->Bind(wxEVT_KILL_FOCUS, &FicheJoueur::_nom_majuscules, this);
  card_widgets::lettres_au_clavier(ctrl<wxChoice>("ComboSexe"));

  // Runs after _disposer because a window moves only among its siblings, so the fields must
  // already be on their pages.
  for (std::span<const std::string_view> ordre : ORDRE_TAB)
    for (std::size_t i = 1; i < ordre.size(); ++i) ctrl(ordre[i])->MoveAfterInTabOrder(ctrl(ordre[i - 1]));
  common3::ui::infobulles_dans_l_ecran(win);
}

// Throws when win is not a ControlesMixin; the constructor's first ctrl call comes through here,
// so a wrong window fails at once.
const ControlesMixin& FicheJoueur::controles() const {
  if (const auto* c = dynamic_cast<const ControlesMixin*>(win)) return *c;
  throw std::logic_error("La fenêtre de la fiche joueur ne donne pas ses contrôles");
}

}  // namespace qovi::forms
