/*
 * Builds a dialog that edits an acceleration system as lines of rule text and gives back a JSON
 * definition. The constructor creates the controls, then fills them from the given definition;
 * choosing a model refills them through the same method. The check button and OK both go through
 * lire_champs, which turns the fields into JSON and evaluates the rules for the tournament's
 * number of rounds. An std::invalid_argument on that path becomes red text under the fields, and
 * on OK also an error box, with the dialog left open. After construction, definition_ changes only
 * when OK has passed the check.
 */
#include "custom_acceleration/systeme_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "acceleration/acceleration_templates.h"
#include "base/champs/choix_codes.h"
#include "base/champs/disposition.h"
#include "base/dialogues/boites.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::forms {

namespace ca = db::custom_acceleration;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Kept untranslated here; _() translates it at each use, as the title of the dialog and of the
// error box.
constexpr const char* MOT = N_("Système de l'arbitre");

// The language's lines: one per line of the field.
std::vector<std::string> lignes(const wxTextCtrl* champ) {
  std::vector<std::string> r;
  // Blank lines are kept as empty strings, so an entry's position matches its line in the field:
  // "A\n\nB" gives three entries.
  for (const auto& l : wxStringTokenize(champ->GetValue(), wx("\n"), wxTOKEN_RET_EMPTY_ALL))
    r.push_back(utf8(l));
  return r;
}

// Turns the array under `cle` into field text. The newline goes before an entry, not after it:
// ["A", "B"] gives "A\nB", without a final newline that lignes would read back as an extra entry.
// A missing key or a value that is not an array leaves the text empty.
wxString texte_lignes(const ca::Json& d, const char* cle) {
  std::string t;
  if (d.contains(cle) && d.at(cle).is_array())
    for (const auto& l : d.at(cle)) t += (t.empty() ? "" : "\n") + ca::texte_de(l);
  return wx(t);
}

std::string champ(const ca::Json& d, const char* cle) {
  return d.contains(cle) ? ca::texte_de(d.at(cle)) : "";
}

// wxHSCROLL turns word wrap off, so one row on screen is one rule however long it is, matching the
// way lignes splits the text.
wxTextCtrl* zone_regles(wxWindow* parent, int hauteur) {
  auto* z = cree<wxTextCtrl>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(460, hauteur),
                             wxTE_MULTILINE | wxHSCROLL);
  z->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
  return z;
}

std::string joindre(const std::vector<std::string>& noms) {
  std::string t;
  for (const auto& n : noms) t += (t.empty() ? "" : ", ") + n;
  return t;
}

}  // namespace

// An absent definition, or a JSON value that is not an object, becomes {}; montrer can then look
// keys up in it and TransferDataFromWindow can write them by name.
SystemeDialog::SystemeDialog(wxWindow* parent, wxWindow* fenetre, const std::optional<Json>& definition,
                             int nb_rondes)
    : Dialogue(parent, titre_boite(_(MOT)), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      modeles_(db::acceleration_templates::tous(app::app_xni())),
      definition_(definition && definition->is_object() ? *definition : Json::object()),
      nb_rondes_(nb_rondes) {
  // The controls must exist before montrer writes to them. construire also ends by fitting the
  // window, so GetSize() below is the fitted size.
  construire();
  montrer(definition_);
  if (fenetre) {
    const wxRect r = fenetre->GetScreenRect();
    // Half the size difference is the offset: a frame at (50, 50) of 900x700 and a dialog of
    // 500x600 give (200, 50), hence the position (250, 100).
    SetPosition(r.GetPosition() + (r.GetSize() - GetSize()) / 2);
  } else {
    CentreOnParent();
  }
}

void SystemeDialog::construire() {
  nom = cree<wxTextCtrl>(this, wxID_ANY);
  modeles = cree<wxChoice>(this, wxID_ANY);
  std::vector<Choix> choix{{"", _("(choisir un modèle)")}};
  for (const auto& [n, m] : modeles_.items()) choix.push_back({n, wx(n)});
  fill_choice(modeles, choix);
  select_code(modeles, std::string());
  modeles->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _modele(); });
  groupes = zone_regles(this, 80);
  groupes->SetToolTip(
      _("Une ligne par groupe : nom ; conditions (elo >= base1, rang <= N/2, cat = U10, sexe = F). Un joueur "
        "va dans le premier groupe dont il remplit les conditions, sinon dans le dernier."));
  points = zone_regles(this, 190);
  points->SetToolTip(
      _("Une ligne par règle : groupe ; conditions (ronde = 1-2, ronde <= R/2, sr >= 3) ; points. La "
        "première règle vraie du groupe donne les points fictifs."));
  sans_points = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(50, -1), wxTE_RIGHT);
  sans_points->SetToolTip(_("Nombre de dernières rondes sans points fictifs"));

  auto* aide = cree<wxStaticText>(this, wxID_ANY,
                                  _("N : nombre de joueurs, R : nombre de rondes, sr : score réel avant la "
                                    "ronde. Points fictifs de 0 à 10."));
  aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

  auto* bouton = cree<wxButton>(this, wxID_ANY, _("Vérifier"));
  bouton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { verifier(); });
  resultat = cree<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(380, -1));

  // The labels come in marked with N_ and are translated here, in one place.
  auto libelle = [this](const char* t) { return cree<wxStaticText>(this, wxID_ANY, _(t)); };
  auto* grille =
      grille_libelles({{libelle(N_("Nom :")), nom},
                       {libelle(N_("Modèle :")), ligne({modeles})},
                       {libelle(N_("Groupes :")), groupes},
                       {libelle(N_("Points :")), points},
                       {libelle(N_("Sans points :")), ligne({sans_points, libelle(N_("dernières rondes"))})},
                       {nullptr, aide}});
  auto* verification = cree<wxBoxSizer>(wxHORIZONTAL);
  verification->Add(bouton, 0, wxALIGN_CENTER_VERTICAL);
  verification->Add(resultat, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);

  auto* tout = cree<wxBoxSizer>(wxVERTICAL);
  // The grid alone has a stretch factor, so it takes the extra height when the dialog is enlarged.
  tout->Add(grille, 1, wxEXPAND | wxALL, 10);
  tout->Add(verification, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  tout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(tout);
}

// Writes to the controls and leaves definition_ alone, so a model loaded and then cancelled
// changes nothing. The old check result is cleared because it spoke of the previous text.
void SystemeDialog::montrer(const Json& d) {
  nom->ChangeValue(wx(champ(d, "nom")));
  groupes->ChangeValue(texte_lignes(d, "groupes"));
  points->ChangeValue(texte_lignes(d, "points"));
  sans_points->ChangeValue(wx(d.contains("sans_points") ? champ(d, "sans_points") : "0"));
  resultat->SetLabelText(wxString());
}

void SystemeDialog::_modele() {
  const auto code = selected_code(modeles).value_or("");
  // An empty code or a name missing from the models loads nothing, and what was typed stays.
  if (code.empty() || !modeles_.contains(code)) return;
  montrer(modeles_.at(code));
  // Back to the placeholder: the text can now be edited away from the model, and the same model
  // can be picked again.
  select_code(modeles, std::string());
}

SystemeDialog::Json SystemeDialog::lire_champs() const {
  const std::string n = utf8(nom->GetValue());
  // A name made of spaces and tabs counts as missing. This test comes first, so its message takes
  // precedence over one about the rules.
  if (n.find_first_not_of(" \t") == std::string::npos)
    throw std::invalid_argument(utf8(_("Nom du système manquant")));
  Json d = ca::vers_dict(n, lignes(groupes), lignes(points), utf8(sans_points->GetValue()));
  // Every rule evaluated for this number of rounds: a division by zero shows here, not at pairing time.
  ca::tableau(ca::depuis_dict(d), nb_rondes_);
  return d;
}

bool SystemeDialog::verifier() {
  try {
    const auto systeme = ca::depuis_dict(lire_champs());
    // Zero means that no round gets points: "Haley" over 7 rounds gives 2, while 7 last rounds
    // without points out of 7 give 0 and the second text.
    const int derniere = ca::derniere_ronde(systeme, nb_rondes_);
    const wxString noms = wx(joindre(systeme.noms_groupes()));
    const wxString texte =
        derniere > 0
            ? wxString::Format(_("Système valide : groupes %s ; points fictifs jusqu'à la ronde %d sur %d."),
                               noms, derniere, nb_rondes_)
            : wxString::Format(_("Système valide : groupes %s ; aucun point fictif sur %d ronde(s)."), noms,
                               nb_rondes_);
    // An earlier failure may have left the label red.
    resultat->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    resultat->SetLabelText(texte);
    return true;
  } catch (const std::invalid_argument& e) {
    resultat->SetForegroundColour(*wxRED);
    resultat->SetLabelText(wx(e.what()));
    return false;
  }
}

// wxWidgets calls this when OK is pressed, and false keeps the dialog open. Cancel does not come
// through here.
bool SystemeDialog::TransferDataFromWindow() {
  if (!verifier()) {
    error(this, resultat->GetLabelText(), _(MOT));
    return false;
  }
  const Json lu = lire_champs();
  // Merged key by key instead of replacing the whole object, so keys that no field shows survive.
  for (const auto& [cle, valeur] : lu.items()) definition_[cle] = valeur;
  return true;
}

}  // namespace qovi::forms
