/*
 * Builds a grid of settings in which each row pairs a choice with an optional input control, then
 * turns the choices into a map for the devices and a readable summary. The constructor fills
 * `lignes`, and both `_choix` and `reglages` walk that table, so a new setting needs just one more
 * row. `_choix` runs on each change: it enables the inputs whose row asks for a typed value, then
 * calls the owner's callback. `reglages` changes nothing and can be called at any time after
 * construction. A key missing from its map leaves the device's setting alone, while a null value
 * erases it.
 */
#include "appareils/page_reglages.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "champ_nombre.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr const char* AIDE =
    "Paramétrage local des appareils (page Info) ; « inchangé » : l'appareil garde le sien. La page de "
    "l'appareil se recharge.";

// Null when the option holds a plain json value, so comparing the result with &INCHANGE or &SAISIE
// is then simply false. The markers are compared by address, which works across source files
// because they are inline constants with one address in the whole program.
const Marqueur* marqueur(const ValeurOption& v) {
  const auto* m = std::get_if<const Marqueur*>(&v);
  return m ? *m : nullptr;
}

// For "  Bob " the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters are
// copied. A text made of blanks alone gives an empty string.
std::string sans_blancs(const std::string& texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n\f\v");
  if (debut == std::string::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(" \t\r\n\f\v") - debut + 1);
}

// The shortest form that reads back as the same number, with a digit after the point.
std::string decimal(double x) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. `to_chars` writes
  // no terminating zero, hence the string built from the two pointers.
  char tampon[32];
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x).ptr;
  std::string texte(tampon, fin);
  // 2.0 is written as "2" and becomes "2.0"; a form with an exponent, such as 1e+20, is left as it
  // is.
  if (texte.find_first_of(".e") == std::string::npos) texte += ".0";
  return texte;
}

// The control's type decides the type of the json value: text, integer or decimal. A text left
// blank gives null, so typing nothing as a new name erases the name. A row offering SAISIE must
// come with one of these three controls, since the last cast is used without a test.
json valeur_saisie(wxWindow* controle) {
  if (auto* champ = dynamic_cast<wxTextCtrl*>(controle)) {
    const std::string texte = sans_blancs(utf8(champ->GetValue()));
    return texte.empty() ? json() : json(texte);
  }
  if (auto* entier = dynamic_cast<wxSpinCtrl*>(controle)) return entier->GetValue();
  return dynamic_cast<wxSpinCtrlDouble*>(controle)->GetValue();
}

// Text for the summary alone; the value sent keeps its own form. A speed of 2.5 reads "2,5" and
// null reads "effacé".
std::string texte_valeur(const json& v) {
  std::string texte;
  if (v.is_null()) return "effacé";
  if (v.is_string())
    texte = v.get<std::string>();
  else if (v.is_number_float())
    texte = decimal(v.get<double>());
  else
    texte = v.dump();
  std::replace(texte.begin(), texte.end(), '.', ',');
  return texte;
}

// The starting value is 20, so the range given must contain it; 1 to 500 and 5 to 3600 both do.
wxSpinCtrl* spin(wxWindow* parent, int min, int max) {
  auto* c = cree<wxSpinCtrl>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             min, max, 20);
  largeur_champ_nombre(c, 80);
  return c;
}

}  // namespace

// The first button carries wxRB_GROUP and the next ones join it, which keeps several groups on one
// parent independent. `libelles` must not be empty, because the first button is switched on at the
// end.
std::vector<wxRadioButton*> _radios(wxWindow* parent, const std::vector<std::string>& libelles) {
  std::vector<wxRadioButton*> radios;
  for (const auto& l : libelles)
    radios.push_back(cree<wxRadioButton>(parent, wxID_ANY, wx(l), wxDefaultPosition, wxDefaultSize,
                                         radios.empty() ? wxRB_GROUP : 0));
  radios.front()->SetValue(true);
  return radios;
}

// When no button is on, the result is the number of buttons, one past the last valid index. Groups
// made by `_radios` start with a button on.
int _choisi(const std::vector<wxRadioButton*>& radios) {
  const auto it = std::find_if(radios.begin(), radios.end(), [](wxRadioButton* r) { return r->GetValue(); });
  return static_cast<int>(it - radios.begin());
}

PageReglages::PageReglages(wxWindow* parent, std::vector<std::string> tournois_, bool un_seul,
                           std::function<void()> changement_)
    : wxPanel(parent), changement(std::move(changement_)), tous(std::move(tournois_)) {
  auto* grille = cree<wxFlexGridSizer>(3, 6, 10);
  // Adds one row and records it in `lignes`. The grid has three columns, so each row must add
  // exactly three cells or the following rows shift.
  auto ligne = [&](const char* cle, const char* libelle, const char* court, std::vector<Option> options,
                   wxWindow* controle = nullptr, bool actif = true) {
    wxArrayString libelles;
    for (const auto& o : options) libelles.Add(wx(o.libelle));
    auto* choix = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxSize(170, -1), libelles);
    // INCHANGE is the first option of each row below, so a page left untouched sends nothing.
    choix->SetSelection(0);
    choix->Enable(actif);
    grille->Add(cree<wxStaticText>(this, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(choix, 0, wxALIGN_CENTER_VERTICAL);
    if (controle) {
      grille->Add(controle, 0, wxALIGN_CENTER_VERTICAL);
      // The input stays disabled until `_choix` finds SAISIE chosen on its row.
      controle->Disable();
    } else {
      grille->Add(0, 0);
    }
    choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _choix(); });
    lignes.push_back({cle, court, choix, std::move(options), controle});
    return choix;
  };
  // A null json: sent as a value, it makes the device erase its own setting.
  const json rien;
  // With several devices `un_seul` is false and this choice is disabled; `reglages` skips disabled
  // choices, so one name is never sent to several devices.
  auto* nom =
      ligne("nom-appareil", "Nom de l'appareil :", "nom",
            {{"inchangé", &INCHANGE}, {"effacé", rien}, {"nouveau nom :", &SAISIE}},
            cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1)), un_seul);
  if (!un_seul) nom->SetToolTip(wx("Un seul appareil à la fois (double-clic sur sa ligne)"));
  ligne("reglage-tables_par_onglet", "Tables par onglet :", "tables par onglet",
        {{"inchangé", &INCHANGE}, {"valeur de l'événement", rien}, {"valeur :", &SAISIE}},
        spin(this, 1, 500));
  ligne("reglage-rafraichissement", "Rafraîchissement (s) :", "rafraîchissement",
        {{"inchangé", &INCHANGE}, {"valeur de l'événement", rien}, {"valeur :", &SAISIE}},
        spin(this, 5, 3600));
  // Null and false differ here: "comme qoviweb" erases the setting, while "non" sends an explicit
  // false. On the next row "non" is the erased state itself.
  ligne("libelles-onglets", "Libellés des onglets :", "libellés",
        {{"inchangé", &INCHANGE}, {"comme qoviweb", rien}, {"oui", json(true)}, {"non", json(false)}});
  ligne("defilement-vertical", "Défilement vertical des rondes :", "défilement",
        {{"inchangé", &INCHANGE}, {"non", rien}, {"oui", json(true)}});
  auto* vitesse = cree<wxSpinCtrlDouble>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0.2, 10, 2, 0.1);
  largeur_champ_nombre(vitesse, 80);
  ligne("defilement-vitesse", "Vitesse du défilement (lignes/s) :", "vitesse",
        {{"inchangé", &INCHANGE}, {"par défaut", rien}, {"valeur :", &SAISIE}}, vitesse);

  modifier_tournois = cree<wxCheckBox>(this, wxID_ANY, wx("Tournois affichés :"));
  wxArrayString tags;
  for (const auto& t : tous) tags.Add(wx(t));
  tournois = cree<wxCheckListBox>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 90), tags);
  // All tournaments start checked, so ticking the box above without unchecking one hides nothing.
  for (unsigned i = 0; i < tournois->GetCount(); ++i) tournois->Check(i);
  tournois->Disable();
  modifier_tournois->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _choix(); });
  grille->Add(modifier_tournois, 0, wxALIGN_TOP | wxTOP, 2);
  grille->Add(tournois, 0, wxEXPAND);
  grille->Add(0, 0);

  auto* aide = cree<wxStaticText>(this, wxID_ANY, wx(AIDE));
  aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(grille);
  // Wrapped to the settings' width: on one line it ran past the tab's edge.
  aide->Wrap(std::max(grille->CalcMin().x, 360));
  colonne->Add(aide, 0, wxTOP, 10);
  auto* bord = cree<wxBoxSizer>(wxVERTICAL);
  bord->Add(colonne, 1, wxEXPAND | wxALL, 12);
  SetSizer(bord);
}

// All rows are gone through again whichever control changed, so the result doesn't depend on the
// order of the events.
void PageReglages::_choix() {
  for (const auto& l : lignes) {
    if (!l.controle) continue;
    const int i = l.choix->GetSelection();
    l.controle->Enable(i >= 0 && marqueur(l.options[static_cast<std::size_t>(i)].valeur) == &SAISIE);
  }
  tournois->Enable(modifier_tournois->GetValue());
  if (changement) changement();
}

std::pair<json, std::string> PageReglages::reglages() const {
  json sortie = json::object();
  std::vector<std::string> textes;
  for (const auto& l : lignes) {
    const int i = l.choix->GetSelection();
    // A row with no selection or a disabled choice adds neither a key nor a text.
    if (i < 0 || !l.choix->IsEnabled()) continue;
    const Option& o = l.options[static_cast<std::size_t>(i)];
    if (marqueur(o.valeur) == &INCHANGE) continue;
    json v;
    std::string libelle = o.libelle;
    if (marqueur(o.valeur) == &SAISIE) {
      v = valeur_saisie(l.controle);
      libelle = texte_valeur(v);
    } else {
      v = std::get<json>(o.valeur);
    }
    // Null is stored as well: the key must be present for the device to erase its setting.
    sortie[l.cle] = v;
    textes.push_back(l.court + " " + libelle);
  }
  if (modifier_tournois->GetValue()) {
    // The screen lists the tournaments shown, but the devices take the hidden ones. With A, B and
    // C known and B unchecked, the value is ["B"] and the summary says "tournois A, C".
    std::set<std::string> coches;
    for (unsigned i = 0; i < tournois->GetCount(); ++i)
      if (tournois->IsChecked(i)) coches.insert(utf8(tournois->GetString(i)));
    json masques = json::array();
    for (const auto& t : tous)
      if (!coches.contains(t)) masques.push_back(t);
    std::string liste;
    for (const auto& t : coches) liste += (liste.empty() ? "" : ", ") + t;
    // Nothing hidden is sent as null rather than as an empty array, which erases the device's
    // list.
    sortie["tournois-masques"] = masques.empty() ? json() : masques;
    textes.push_back("tournois " + (masques.empty() ? std::string("tous") : liste));
  }
  std::string resume;
  for (const auto& t : textes) resume += (resume.empty() ? "" : ", ") + t;
  return {sortie, resume};
}

}  // namespace qw::fenetre
