// Checks made while typing: they colour the fields and show one message, and block nothing.
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string>

#include "base/champs/choix_codes.h"
#include "base/dialogues/dialogue.h"
#include "card_widgets/card_widgets.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/fiche/nombres.h"
#include "player_form/fiche/tables.h"
#include "reference/referentiel_texte.h"
#include "saisie/numerotation.h"
#include "texte_ui.h"

namespace qovi::forms {

using namespace player_form;
using common3::ui::utf8;
using common3::ui::wx;
namespace cw = card_widgets;

namespace {

// Width at which the message wraps when its label is narrower, as an empty one is.
constexpr int LARGEUR_MESSAGE_MIN = 200;
// First age no longer shown: 119 is, 120 is not.
constexpr int AGE_MAX = 120;
// The fields repainted by valider; each one erreurs can name has to be here to turn to the error
// colour.
constexpr std::string_view CONTROLES_VERIFIES[] = {"TextNrFFE", "TextFideCode", "TextNeLe", "TextTableFixe",
                                                   "TextElo",   "TextRapide",   "TextBlitz"};

bool chiffres(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Works from what the controls hold, not from a record, so it must be called after any change that
// sends no event.
void FicheJoueur::actualiser() {
  const auto texte = [this](std::string_view nom) { return utf8(ctrl<wxTextCtrl>(nom)->GetValue()); };
  const std::optional<int> a = cw::age(cw::date_ou_none(texte("TextNeLe")));
  age->SetLabel(a && *a >= 0 && *a < AGE_MAX ? wx("(" + std::to_string(*a) + " ans)") : wxString());

  const auto cat = selected_code(ctrl<wxChoice>("ComboCat"));
  // Without a category the lookup gets an empty code and the label ends up empty; Jun gives U20.
  const auto u = db::libelle(db::CATEGORIES_U, db::categorie_tournoi(cat).value_or(""));
  cat_u->SetLabel(wx(u.value_or("")));

  entete->maj(texte("TextNom"), texte("TextPrenom"),
              {db::sans_espaces(texte("TextNrFFE")), selected_code(ctrl<wxChoice>("ComboFederation")), cat,
               db::sans_espaces(texte("TextClub"))});
  federation->maj();
  for (cw::PastilleType* p : pastilles) p->maj();
  valider();
}

// Reads the fields afresh at each call and adds at most one message for a field. The order of the
// checks matters, as valider shows the first message. The duplicate finder is asked only about
// codes that are well formed and not empty.
std::vector<std::pair<std::string, std::string>> FicheJoueur::erreurs() const {
  std::vector<std::pair<std::string, std::string>> e;
  const auto ajouter = [&e](std::string_view nom, std::string message) {
    e.emplace_back(std::string(nom), std::move(message));
  };
  const auto texte = [this](std::string_view nom) { return utf8(ctrl<wxTextCtrl>(nom)->GetValue()); };
  const auto utilise_par = [this](std::string_view champ, const std::string& valeur) -> std::string {
    if (!doublon) return {};
    // None and an empty name both mean that nobody holds the code.
    return doublon(std::string(champ), valeur).value_or("");
  };

  // Built once, as this runs while typing. regex_match needs the whole text to fit, so Z621070 is
  // refused; the code is put in capitals first, so z62107 passes.
  static const std::regex CODE_FFE("[A-Z][0-9]{5}");
  const std::string code = db::majuscules(db::sans_espaces(texte("TextNrFFE")));
  if (!code.empty() && !std::regex_match(code, CODE_FFE))
    ajouter("TextNrFFE", "Code FFE : une lettre et 5 chiffres (ex. Z62107)");
  else if (const std::string nom = code.empty() ? "" : utilise_par("NrFFE", code); !nom.empty())
    ajouter("TextNrFFE", "Code FFE déjà utilisé par " + nom);

  const std::string fide = db::sans_espaces(texte("TextFideCode"));
  if (!fide.empty() && !chiffres(fide))
    ajouter("TextFideCode", "Fide ID : chiffres seulement");
  else if (const std::string nom = fide.empty() ? "" : utilise_par("FideCode", fide); !nom.empty())
    ajouter("TextFideCode", "Fide ID déjà utilisé par " + nom);

  const std::string ne_le = db::sans_espaces(texte("TextNeLe"));
  // An empty date is no error. The date is compared only once it is known to have been read, and
  // today itself is accepted.
  if (const auto d = cw::date_ou_none(ne_le); !ne_le.empty() && (!d || *d > cw::aujourdhui()))
    ajouter("TextNeLe", "Date de naissance : jj/mm/aaaa (pas dans le futur)");

  for (const ChampNombre& n : NUMERIQUES) {
    const std::string s = db::sans_espaces(texte(n.controle));
    // classement_lu gives none for an empty text too, so emptiness is tested first. 03000 passes
    // as 3000, 3001 does not.
    if (!s.empty() && !classement_lu(s))
      ajouter(n.controle, "Classement " + std::string(n.colonne) + " : de 0 à " + std::to_string(ELO_MAX));
  }

  try {
    // The reading accepts plain numbers beyond the last table, which get a message of their own:
    // 1005 is 5 past 1000. A text it cannot read throws, and that message is shown as it is.
    const int t = db::numerotation::lire_fixe(db::Valeur{texte("TextTableFixe")}).numero;
    if (t > db::numerotation::TABLE_FIXE_MAX)
      ajouter("TextTableFixe", "Pas une table : pour Dade, départage manuel " +
                                   std::to_string(t - db::numerotation::TABLE_FIXE_MAX));
  } catch (const std::invalid_argument& ex) {
    ajouter("TextTableFixe", ex.what());
  }
  return e;
}

// Repaints all the checked fields each time, so a corrected one loses its error colour. A
// mandatory field outside that list is not painted here.
void FicheJoueur::valider() {
  const auto e = erreurs();
  for (std::string_view nom : CONTROLES_VERIFIES) {
    const bool faux = std::any_of(e.begin(), e.end(), [nom](const auto& p) { return p.first == nom; });
    wxWindow* c = ctrl(nom);
    c->SetBackgroundColour(faux                                   ? cw::COULEUR_ERREUR
                           : obligatoires.count(std::string(nom)) ? couleur_obligatoire()
                                                                  : couleur_saisie());
    c->Refresh();
  }
  const std::string m = e.empty() ? std::string() : e.front().second;
  // Compared with the text before wrapping, since the label itself may hold added line breaks; an
  // unchanged message costs no new layout.
  if (m == message_) return;
  message_ = m;
  const int largeur = std::max(erreur->GetSize().x, LARGEUR_MESSAGE_MIN);  // before the label resizes it
  // SetLabelText keeps an "&" in a player's name as a plain character instead of a shortcut mark.
  erreur->SetLabelText(wx(m));
  erreur->Wrap(largeur);
  // Wrapping changes the label's height, so the parent has to place its contents again.
  erreur->GetParent()->Layout();
}

}  // namespace qovi::forms
