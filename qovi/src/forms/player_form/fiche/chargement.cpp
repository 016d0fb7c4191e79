// A card record in and out of the controls. The controls and `club_ref` are the card's whole state.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "base/champs/choix_codes.h"
#include "card_widgets/card_widgets.h"
#include "fichier/formats.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/fiche/nombres.h"
#include "player_form/fiche/tables.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms {

using namespace player_form;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

std::string en_texte(const db::Valeur& v) {
  return db::est_nul(v) ? std::string() : db::sans_espaces(db::texte(v));
}

// A stored rating as a whole number; a text that is no number is shown as it is.
std::string classement(const db::Valeur& v) {
  if (db::est_nul(v) || db::texte(v).empty()) return {};
  // The fraction is cut, not rounded: 1899.7 shows as 1899. A value that is not finite would have
  // no whole number and falls through to its text.
  if (const auto x = db::reel(v); x && std::isfinite(*x))
    return std::to_string(static_cast<long long>(std::trunc(*x)));
  return en_texte(v);
}

// Null means no code at all, which differs from an empty code. read() keeps the same rule and
// writes null when nothing is selected.
std::optional<std::string> code(const db::Valeur& v) {
  if (db::est_nul(v)) return std::nullopt;
  return db::texte(v);
}

}  // namespace

// Goes through load(), so the columns not listed here come out null and empty their controls, and
// the club reference is forgotten too.
void FicheJoueur::clear() {
  const db::Valeur e{std::int64_t{db::ELO_ESTIME}};
  load({{"Federation", std::string("FRA")},
        {"Fide", std::string("E")},
        {"RapideFide", std::string("E")},
        {"BlitzFide", std::string("E")},
        {"Elo", e},
        {"Rapide", e},
        {"Blitz", e},
        {"AffType", std::string("N")}});
}

void FicheJoueur::load(const db::Fiche& fiche, std::optional<int> ref_joueur) {
  for (const ChampTexte& t : TEXTES) {
    db::Valeur v = db::champ(fiche, t.colonne);
    // The entry without a column shows the player's number, which comes from the caller and not
    // from the record; without a number it stays empty.
    if (t.colonne.empty()) v = ref_joueur ? db::Valeur{std::int64_t{*ref_joueur}} : db::nul();
    if (t.colonne == "NeLe") v = db::format_date(v);
    // ChangeValue() sends no text event, where SetValue() would run the bound handlers on a
    // half-filled card. One actualiser() at the end does the work instead.
    ctrl<wxTextCtrl>(t.controle)->ChangeValue(wx(en_texte(v)));
  }
  for (const ChampChoix& c : CHOIX)
    select_code(ctrl<wxChoice>(c.controle), code(db::champ(fiche, c.colonne)));
  for (const ChampNombre& n : NUMERIQUES)
    ctrl<wxTextCtrl>(n.controle)->ChangeValue(wx(classement(db::champ(fiche, n.colonne))));
  ctrl<wxCheckBox>("CheckPointe")->SetValue(db::vrai(db::champ(fiche, "Pointe")));
  // No control holds the club reference, so it is kept here for read() to give back, and set
  // before actualiser() runs.
  club_ref = db::champ(fiche, "ClubRef");
  actualiser();
}

// Builds a new record from the controls and throws std::invalid_argument, with a message for the
// user, at the first field it refuses. The card itself is not changed.
db::Fiche FicheJoueur::read() const {
  db::Fiche r;
  // The player's number and RefFFE are shown on the card but left out of the record.
  for (const ChampTexte& t : TEXTES)
    if (!t.colonne.empty() && t.colonne != "RefFFE")
      r[std::string(t.colonne)] = db::sans_espaces(utf8(ctrl<wxTextCtrl>(t.controle)->GetValue()));
  r["Nom"] = db::majuscules(db::texte(r["Nom"]));
  for (const ChampChoix& c : CHOIX) {
    const auto code = selected_code(ctrl<wxChoice>(c.controle));
    r[std::string(c.colonne)] = code ? db::Valeur{*code} : db::nul();
  }
  for (const ChampNombre& n : NUMERIQUES) {
    const std::string s = db::sans_espaces(utf8(ctrl<wxTextCtrl>(n.controle)->GetValue()));
    const std::optional<int> v = classement_lu(s);
    // An empty rating is allowed; a text that classement_lu() cannot read is an error.
    if (!s.empty() && !v)
      throw std::invalid_argument("Classement " + std::string(n.colonne) + " invalide : " + s + " (0 à " +
                                  std::to_string(ELO_MAX) + ")");
    // Empty and 0 both mean no rating and are written as null, while "1500" is written as the
    // number 1500.
    r[std::string(n.colonne)] = v.value_or(0) ? db::Valeur{std::int64_t{*v}} : db::nul();
  }
  r["NrFFE"] = db::majuscules(db::texte(r["NrFFE"]));
  r["Pointe"] = std::int64_t{ctrl<wxCheckBox>("CheckPointe")->GetValue() ? 1 : 0};
  r["ClubRef"] = club_ref;
  if (db::texte(r["Nom"]).empty()) throw std::invalid_argument("Le nom du joueur est obligatoire");
  // The model would read 15/3/30 or 1930-03-15 as well: what the card writes must be what it checked.
  const std::string ne_le = db::texte(r["NeLe"]);
  // The birth date may be left empty.
  if (!ne_le.empty() && !card_widgets::date_ou_none(ne_le))
    throw std::invalid_argument("Date de naissance invalide : " + ne_le + " (jj/mm/aaaa)");
  return r;
}

}  // namespace qovi::forms
