// The search itself and the result list: one row per player, rating of the class shown, flags shared.
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "base/dialogues/boites.h"
#include "fenetre/resources.h"
#include "ffe/ffe.h"
#include "player_search/recherche/player_search_panel.h"
#include "reference/ffe.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

std::string cellule(const db::Fiche& j, std::string_view cle) { return db::texte(db::champ(j, cle)); }

// Text made only of blanks gives an empty string. For " N " the first and last kept positions are
// both 1, so the length is 1 - 1 + 1 = 1.
std::string sans_blancs(std::string s) {
  const auto debut = s.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return {};
  return s.substr(debut, s.find_last_not_of(" \t\r\n") - debut + 1);
}

}  // namespace

// Queries into a local list and replaces `resultats` and the rows only on success; a missing base
// or a failed query shows a message and leaves the former results in place.
void PlayerSearchPanel::chercher() {
  const std::shared_ptr<db::BaseFFE> base = app::ffe::base_ffe();
  if (!base) {
    error(this, "Base de référence FFE indisponible :\n" + app::ffe::derniere_erreur() +
                    "\n\nUtilisez Fichier > Options, onglet Base de référence, pour la configurer.");
    return;
  }
  const std::string nom = utf8(filtre_nom()->GetValue());
  const std::string prenom = utf8(filtre_prenom()->GetValue());
  Joueurs trouves;
  try {
    // Its scope ends with the try block, so the normal cursor is back before the error box opens.
    wxBusyCursor occupe;
    trouves = base->chercher_joueurs(nom, prenom, LIMITE);
  } catch (const std::exception& e) {
    error(this, e);
    return;
  }
  resultats = std::move(trouves);
  liste->DeleteAllItems();
  const wxColour gris = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  // Rows are inserted in the order of `resultats`, so an index is valid in both; `set_classement`
  // relies on this to rewrite cells without a query.
  for (long i = 0; i < static_cast<long>(resultats.size()); ++i) {
    const db::Fiche& j = resultats[i];
    const std::string type = sans_blancs(cellule(j, "AffType"));
    liste->InsertItem(i, wxString());
    liste->SetItem(i, 1, wx(type));
    if (type.empty() || type == "N") liste->SetItemTextColour(i, gris);
    liste->SetItem(i, 2, wxString(), _flag(cellule(j, "Federation")));
    liste->SetItem(i, 3, wx(cellule(j, "NrFFE")));
    liste->SetItem(i, 4, wx(cellule(j, "Nom")));
    liste->SetItem(i, 5, wx(cellule(j, "Prenom")));
    liste->SetItem(i, C_ELO, wx(_rating(j)));
    liste->SetItem(i, 7, wx(cellule(j, "ClubNom")));
  }
}

std::string PlayerSearchPanel::_rating(const db::Fiche& j) const {
  // `at` throws on an unknown key; `set_classement` keeps `classement` among the keys of
  // `CHAMPS_ELO`. A rating of 0 is shown as an empty cell.
  const db::Valeur& v = db::champ(j, CHAMPS_ELO.at(classement));
  if (db::entier(v) == 0) return {};
  return db::texte(v);
}

void PlayerSearchPanel::set_classement(const std::optional<std::string>& classe) {
  // The match is exact: "rapide" falls back to "Elo", as does a missing class.
  const std::string choisie = classe && CHAMPS_ELO.contains(*classe) ? *classe : "Elo";
  if (choisie == classement) return;
  classement = choisie;
  wxListItem colonne;
  colonne.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
  colonne.SetText(wx(classement));
  colonne.SetImage(-1);
  liste->SetColumn(C_ELO, colonne);
  for (long i = 0; i < static_cast<long>(resultats.size()); ++i)
    liste->SetItem(i, C_ELO, wx(_rating(resultats[i])));
}

int PlayerSearchPanel::_flag(const std::string& code) {
  // Each trimmed code adds its image once, so "FRA" and "FRA " share an index. Images are not
  // removed between searches, which keeps the stored indices valid.
  const std::string c = sans_blancs(code);
  auto trouve = flag_index.find(c);
  if (trouve == flag_index.end()) trouve = flag_index.emplace(c, flags.Add(app::resources::flag(c))).first;
  return trouve->second;
}

}  // namespace qovi::forms
