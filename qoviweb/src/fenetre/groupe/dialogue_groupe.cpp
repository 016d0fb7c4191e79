/*
 * Builds the group dialog in one of three modes (creation, joining, information) and returns what
 * was typed. The constructor adds the mode's rows and records each editable field with its key in
 * champs, whose order then drives reading, focus and checks. Pressing the affirmative button runs
 * on_ok, which either warns and leaves the dialog open or lets wxWidgets close it. dialogue_groupe
 * picks the mode from the window's state, runs the dialog modally and turns the fields into a
 * ValeursGroupe.
 */
#include "groupe/dialogue_groupe.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "actions/boites.h"
#include "environs/adresses.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fenetre.h"
#include "groupe/membre.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre::groupe_ui {

using common3::ui::ChampMotDePasse;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

struct Mode {
  const char* titre;
  const char* bouton;
  const char* aide;
};

const Mode CREATION{"Créer un groupe", "Créer",
                    "Ce qoviweb est le premier membre du groupe. Les autres le rejoignent en donnant son "
                    "adresse et le code."};
const Mode ADHESION{"Rejoindre un groupe", "Rejoindre",
                    "Le membre contacté renvoie la composition du groupe ; ce serveur s'annonce ensuite aux "
                    "autres."};
const Mode INFOS{"Infos du groupe", "Enregistrer",
                 "Nom du groupe et code sont envoyés à tous les membres. Pour changer le code, tous doivent "
                 "être en ligne ; les autres le donneront ensuite pour rejoindre le groupe."};

// infos wins over rejoindre, and with both false the mode is creation. It is a free function
// because the constructor needs the title for its base class, before any member exists. The
// reference returned is to a constant of this file, so it may be kept.
const Mode& mode_de(bool rejoindre, bool infos) { return infos ? INFOS : rejoindre ? ADHESION : CREATION; }

constexpr int LARGEUR_CHAMP = 280;

// Removes white space at both ends only: "  Salle 2 \t" gives "Salle 2". For a blank string the
// first search returns npos, so the first erase empties it; the second search then gives npos + 1,
// which wraps to 0, and erasing from 0 is valid on an empty string.
std::string sans_blancs(std::string s) {
  constexpr const char* BLANCS = " \t\r\n\v\f";
  s.erase(0, s.find_first_not_of(BLANCS));
  s.erase(s.find_last_not_of(BLANCS) + 1);
  return s;
}

// The two special kinds are tried first because neither can be read as a wxTextCtrl here. Whatever
// remains is cast without a check, so a new kind of field put in champs needs its own test above
// the last line.
wxString texte_de(wxWindow* champ) {
  if (auto* mdp = dynamic_cast<ChampMotDePasse*>(champ)) return mdp->GetValue();
  if (auto* liste = dynamic_cast<wxComboBox*>(champ)) return liste->GetValue();
  return static_cast<wxTextCtrl*>(champ)->GetValue();
}

}  // namespace

// The order of the calls that add rows is the order of champs, hence of the values, of the first
// field reported empty and of the initial focus. infos is not stored: on_ok tells that mode by the
// absence of an "adresse" value.
DialogueGroupe::DialogueGroupe(wxWindow* parent, bool rejoindre, const std::string& nom,
                               const std::string& code, const std::string& membre, bool infos,
                               const std::optional<std::string>& mdp, const std::string& adresse)
    : wxDialog(parent, wxID_ANY, wx(mode_de(rejoindre, infos).titre)), rejoindre_(rejoindre) {
  const Mode& mode = mode_de(rejoindre, infos);
  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  grille->AddGrowableCol(1);
  if (rejoindre)
    ajouter_champ(grille, "adresse", "Adresse d'un membre :", adresse,
                  "Adresse d'un qoviweb du groupe, avec son port s'il n'est pas 80 (192.168.1.20:8080)");
  else
    ajouter_champ(grille, "nom", "Nom du groupe :", nom,
                  "Nom affiché du groupe (proposé : nom de l'événement)");
  ajouter_champ(grille, "code", "Code du groupe :", code,
                "Code demandé pour entrer dans le groupe, puis joint à chaque échange entre serveurs");
  ajouter_champ(
      grille, "membre", "Nom de ce serveur :", membre,
      "Nom de ce qoviweb dans le groupe (« Arbitre principal », « Salle 2 »...), unique dans le groupe");
  // With no password known, the field stays empty and shows its hint instead.
  if (infos) ajouter_mot_de_passe(grille, mdp.value_or(""));
  // Joining already has a field under the key "adresse", so this row must not be added there:
  // valeur returns the first match only.
  if (!rejoindre && !infos) ajouter_adresse_pc(grille, adresse);

  auto* aide = cree<wxStaticText>(this, wxID_ANY, wx(mode.aide));
  aide->Wrap(420);
  auto* boutons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  boutons->GetAffirmativeButton()->SetLabel(wx(mode.bouton));
  boutons->GetCancelButton()->SetLabel(wx("Annuler"));

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(grille, 0, wxALL | wxEXPAND, 12);
  colonne->Add(aide, 0, wxLEFT | wxRIGHT, 12);
  colonne->Add(boutons, 0, wxALL | wxEXPAND, 12);
  SetSizerAndFit(colonne);
  CentreOnParent();
  // Bound on the button itself, so on_ok sees the click before the dialog's own handling, which
  // would close it.
  boutons->GetAffirmativeButton()->Bind(wxEVT_BUTTON, &DialogueGroupe::on_ok, this);
  // Needs champs complete and the fields filled, hence last.
  placer_focus();
}

// Only the key "code" gives a masked field; another key gives a plain text control. Both are
// recorded in champs, which makes the field mandatory in on_ok.
void DialogueGroupe::ajouter_champ(wxSizer* grille, const std::string& cle, const std::string& libelle,
                                   const std::string& texte, const std::string& aide) {
  wxWindow* champ = nullptr;
  if (cle == "code") {
    auto* masque = cree<ChampMotDePasse>(this, LARGEUR_CHAMP);
    masque->ChangeValue(wx(texte));
    masque->SetToolTip(wx(aide));
    champ = masque;
  } else {
    champ = cree<wxTextCtrl>(this, wxID_ANY, wx(texte), wxDefaultPosition, wxSize(LARGEUR_CHAMP, -1));
    champ->SetToolTip(wx(aide));
  }
  grille->Add(cree<wxStaticText>(this, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(champ, 1, wxEXPAND);
  champs.emplace_back(cle, champ);
}

void DialogueGroupe::ajouter_adresse_pc(wxSizer* grille, const std::string& adresse) {
  // A PC on Wi-Fi and cable has two: the members poll the one the arbiter knows they reach.
  wxArrayString choix;
  for (const auto& a : adresses_locales()) choix.Add(wx(a));
  // The list only offers this PC's addresses: without the read-only style, another can be typed. A
  // given address is proposed even when it is not among the choices.
  auto* liste = cree<wxComboBox>(this, wxID_ANY, wx(adresse.empty() ? adresses_locales().front() : adresse),
                                 wxDefaultPosition, wxSize(LARGEUR_CHAMP, -1), choix, wxCB_DROPDOWN);
  liste->SetToolTip(
      wx("Adresse de ce PC que les autres membres interrogent, sans le port (celui du serveur) : une de ses "
         "cartes réseau, ou une autre tapée ici"));
  grille->Add(cree<wxStaticText>(this, wxID_ANY, wx("Adresse de ce PC :")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(liste, 1, wxEXPAND);
  champs.emplace_back("adresse", liste);
}

// The password is deliberately shown outside champs: it is absent from valeurs and
// champs_obligatoires, so an empty one does not block the affirmative button.
void DialogueGroupe::ajouter_mot_de_passe(wxSizer* grille, const std::string& mdp) {
  mdp_arbitre = cree<ChampMotDePasse>(this, LARGEUR_CHAMP);
  mdp_arbitre->ChangeValue(wx(mdp));
  // Each inner text control is locked, so that the password stays read-only whichever of them is
  // on display.
  for (wxTextCtrl* t : mdp_arbitre->champs()) {
    t->SetEditable(false);
    t->SetHint(wx("aucun"));
  }
  mdp_arbitre->SetToolTip(
      wx("Connexion des arbitres sur les pages web, pour tout l'événement ([groupe] mot_de_passe "
         "d'event.xni) : à changer par Événement > Modifier..., onglet Arbitre"));
  grille->Add(cree<wxStaticText>(this, wxID_ANY, wx("Mot de passe arbitre :")), 0, wxALIGN_CENTER_VERTICAL);
  grille->Add(mdp_arbitre, 1, wxEXPAND);
}

// One entry per field, in the order of champs: on_ok relies on this to go from an empty value back
// to its control by index.
std::vector<std::pair<std::string, std::string>> DialogueGroupe::valeurs() const {
  std::vector<std::pair<std::string, std::string>> v;
  for (const auto& [cle, champ] : champs) v.emplace_back(cle, sans_blancs(utf8(texte_de(champ))));
  return v;
}

// An unknown key and an empty field both give an empty string. dialogue_groupe and on_ok use this
// for keys that the current mode does not have.
std::string DialogueGroupe::valeur(const std::string& cle) const {
  for (const auto& [k, v] : valeurs())
    if (k == cle) return v;
  return {};
}

// A password field is replaced by its inner text controls, while the others are given as they are.
std::vector<wxWindow*> DialogueGroupe::champs_obligatoires() {
  std::vector<wxWindow*> liste;
  for (const auto& [cle, champ] : champs) {
    if (auto* mdp = dynamic_cast<ChampMotDePasse*>(champ))
      for (wxTextCtrl* t : mdp->champs()) liste.push_back(t);
    else
      liste.push_back(champ);
  }
  return liste;
}

// Stops at the first field that is blank or is "membre". With name and code filled the server's
// name gets the focus even if it has a value; with an empty code the code gets it. Since "membre"
// is in every mode, the address row after it is not reached.
void DialogueGroupe::placer_focus() {
  for (const auto& [cle, champ] : champs)
    if (sans_blancs(utf8(texte_de(champ))).empty() || cle == "membre") {
      champ->SetFocus();
      return;
    }
}

// Returning without Skip keeps the dialog open with what was typed. The checks stop at the first
// failure, so one press shows at most one warning.
void DialogueGroupe::on_ok(wxCommandEvent& evt) {
  const auto v = valeurs();
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].second.empty()) {
      avertir(this, "Tous les champs sont à remplir.");
      champs[i].second->SetFocus();
      return;
    }
  // Only the server's name is restricted: a semicolon in the group's name or code passes.
  if (valeur("membre").find(';') != std::string::npos) {
    avertir(this, "« ; » est interdit dans le nom du serveur.");
    return;
  }
  if (!rejoindre_ && !valeur("adresse").empty() && !groupe::adresse_valide(valeur("adresse") + ":1")) {
    avertir(this,
            "Adresse de ce PC incorrecte : une adresse IPv4 (192.168.1.20) ou un nom de PC, sans port.");
    return;
  }
  // Hands the click on to wxDialog, which ends the dialog with wxID_OK.
  evt.Skip();
}

// Joining takes precedence even when this server is already in a group. Fields that the mode does
// not show come back empty rather than with the value in v: nom when joining, adresse in
// information mode.
std::optional<ValeursGroupe> dialogue_groupe(Fenetre& f, const ValeursGroupe& v, bool rejoindre) {
  const bool infos = !rejoindre && f.groupe.actif();
  std::optional<std::string> mdp;
  // The password is looked up only for the information mode and when an event is loaded; otherwise
  // mdp stays without a value.
  if (const auto ev = f.acces.evenement(); infos && ev) mdp = ev->groupe_mot_de_passe;
  DialogueGroupe d(&f, rejoindre, v.nom, v.code, v.membre, infos, mdp, v.adresse);
  if (d.ShowModal() != wxID_OK) return std::nullopt;
  return ValeursGroupe{d.valeur("nom"), d.valeur("code"), d.valeur("membre"), d.valeur("adresse")};
}

}  // namespace qw::fenetre::groupe_ui
