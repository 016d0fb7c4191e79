/*
 * Lets the user edit the server settings in a modal dialog and writes back only what differs.
 * modifier_options reads the file once, fills the dialog with that reading, and on OK compares it
 * with what reglages() collects; the resulting pairs go to config::ecrire, then to the log. The
 * constructor stores the pointers of the controls that reglages() and _activer() use later. File
 * access and error reporting stay in modifier_options, so the dialog can be opened with settings
 * built in memory.
 */
#include "options/dialogue_options.h"

#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "actions/boites.h"
#include "serveur/demarrage.h"
#include "champ_nombre.h"
#include "constantes.h"
#include "journal.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

using Champ = std::int64_t config::Reglages::*;
// Ties each key to its member so that changements can compare all the settings in one loop. A
// setting left out of this table could still be edited in the dialog, but its change would never
// be found or written. The row order is also the order of the pairs in the log.
constexpr std::array<std::pair<const char*, Champ>, 8> CHAMPS = {{
    {"port", &config::Reglages::port},
    {"websocket", &config::Reglages::websocket},
    {"surveillance", &config::Reglages::surveillance},
    {"visionneuse", &config::Reglages::visionneuse},
    {"libelles_onglets", &config::Reglages::libelles_onglets},
    {"boost_pointage", &config::Reglages::boost_pointage},
    {"boost_rondes", &config::Reglages::boost_rondes},
    {"boost_delai", &config::Reglages::boost_delai},
}};

// The upper bound decides the lower one: 65535 marks the port, which starts at 1, while the other
// fields accept 0 because it is a real choice there (no watch, or re-reading only on changes). A
// new field given 65535 as its maximum would refuse 0 too.
wxSpinCtrl* champ(wxWindow* parent, std::int64_t valeur, int max, int largeur, const char* aide = nullptr) {
  auto* c = cree<wxSpinCtrl>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             max == 65535 ? 1 : 0, max, static_cast<int>(valeur));
  largeur_champ_nombre(c, largeur);
  if (aide) c->SetToolTip(wx(aide));
  return c;
}

// Anything but 0 ticks the box. The exact number is lost: a stored 2 is shown ticked and read back
// as 1 by un_ou_zero.
wxCheckBox* coche(wxWindow* parent, const char* libelle, std::int64_t valeur) {
  auto* c = cree<wxCheckBox>(parent, wxID_ANY, wx(libelle));
  c->SetValue(valeur != 0);
  return c;
}

// Label, field and unit on one line.
wxSizer* rangee(wxWindow* parent, const char* libelle, wxSpinCtrl* c, const char* unite) {
  // `parent` must be the window `c` was created in, so that the label, the field and the unit are
  // siblings in the same box.
  auto* r = cree<wxBoxSizer>(wxHORIZONTAL);
  r->Add(cree<wxStaticText>(parent, wxID_ANY, wx(libelle)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  r->Add(c, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  r->Add(cree<wxStaticText>(parent, wxID_ANY, wx(unite)), 0, wxALIGN_CENTER_VERTICAL);
  return r;
}

wxStaticText* note(wxWindow* parent, const char* texte) {
  return cree<wxStaticText>(parent, wxID_ANY, wx(texte));
}

std::int64_t un_ou_zero(const wxCheckBox* c) { return c->GetValue() ? 1 : 0; }

}  // namespace

DialogueOptions::DialogueOptions(wxWindow* parent, const config::Reglages& r,
                                 const std::filesystem::path& xni)
    : wxDialog(parent, wxID_ANY, wx(std::string(TITRE) + " - Options")) {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);

  auto* serveur = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Serveur"));
  // The controls of a group are children of its static box, not of the dialog, as wxWidgets
  // advises for a wxStaticBoxSizer.
  wxWindow* s = serveur->GetStaticBox();
  auto* grille = cree<wxFlexGridSizer>(2, 8, 8);
  grille->Add(cree<wxStaticText>(s, wxID_ANY, wx("Port :")), 0, wxALIGN_CENTER_VERTICAL);
  const std::string aide_port =
      "Port des pages web (80 : adresse sans numéro de port) ;\n" + std::string(PORT_RESERVE);
  port = champ(s, r.port, 65535, 90, aide_port.c_str());
  grille->Add(port);
  serveur->Add(grille, 0, wxALL, 8);
  websocket = coche(s, "Pages prévenues tout de suite des changements (WebSocket)", r.websocket);
  websocket->SetToolTip(wx(
      "Saisie sur un appareil, dans qovi ou dans Dade, annonce, page demandée par Appareils > Piloter... : "
      "les pages se mettent à jour sans attendre leur rafraîchissement (jusqu'à 20 s)"));
  serveur->Add(websocket, 0, wxLEFT | wxRIGHT, 8);
  surveillance =
      champ(s, r.surveillance, 3600, 70,
            "Secondes entre deux regards sur la date des fichiers tournoi (changements de qovi ou de "
            "Dade) ; 0 : pas de surveillance");
  serveur->Add(rangee(s, "Surveillance des fichiers tournoi :", surveillance, "s (0 : aucune)"), 0,
               wxLEFT | wxTOP, 8);
  serveur->Add(note(s, "avec WebSocket : un fichier modifié par qovi ou Dade est annoncé aux pages"), 0,
               wxLEFT, 32);
  visionneuse = coche(s, "Erreurs et saisies envoyées aussi à la visionneuse des logs", r.visionneuse);
  serveur->Add(visionneuse, 0, wxALL, 8);
  colonne->Add(serveur, 0, wxEXPAND | wxALL, 12);

  auto* boost = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Boost (nombreux appareils)"));
  wxWindow* b = boost->GetStaticBox();
  boost_pointage = coche(b, "Boost du pointage", r.boost_pointage);
  boost_rondes = coche(b, "Boost des rondes et des fiches", r.boost_rondes);
  boost->Add(boost_pointage, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  boost->Add(boost_rondes, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  boost_delai = champ(b, r.boost_delai, 3600, 70);
  boost->Add(rangee(b, "Fréquence de relecture :", boost_delai, "s (0 : seulement si les données changent)"),
             0, wxALL, 8);
  colonne->Add(boost, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);

  auto* appareils = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Appareils"));
  wxWindow* a = appareils->GetStaticBox();
  libelles =
      coche(a, "Libellés à côté des icônes des onglets (Tous, Défil, À saisir...)", r.libelles_onglets);
  appareils->Add(libelles, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  appareils->Add(note(a, "valeur initiale : chaque appareil peut la changer (page Info)"), 0, wxLEFT, 32);
  appareils->AddSpacer(8);
  colonne->Add(appareils, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);

  auto* fichier = cree<wxStaticText>(
      this, wxID_ANY, wx("Enregistré dans " + xni.string() + "\npris en compte au démarrage du serveur"));
  fichier->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  colonne->Add(fichier, 0, wxALL, 12);
  colonne->Add(boutons_ok_annuler(*this, "Enregistrer"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);

  // These three boxes are the ones _activer reads; the other two enable nothing, so they need no
  // handler.
  for (wxCheckBox* c : {websocket, boost_pointage, boost_rondes})
    c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { _activer(); });
  // SetValue on a check box sends no wxEVT_CHECKBOX, so the initial enabled state has to be set by
  // hand.
  _activer();
  // The fit gives the dialog its final size; centring before it would use the wrong one.
  SetSizerAndFit(colonne);
  CentreOnParent();
}

// Disabling greys a field but keeps its number. Unticking WebSocket with a watch period of 45
// therefore changes websocket alone, and 45 is back when the box is ticked again.
void DialogueOptions::_activer() {
  surveillance->Enable(websocket->GetValue());
  boost_delai->Enable(boost_pointage->GetValue() || boost_rondes->GetValue());
}

// Reads the controls at the time of the call, so it still works after ShowModal has returned, as
// long as the dialog object exists.
config::Reglages DialogueOptions::reglages() const {
  config::Reglages r;
  r.port = port->GetValue();
  r.websocket = un_ou_zero(websocket);
  r.surveillance = surveillance->GetValue();
  r.visionneuse = un_ou_zero(visionneuse);
  r.libelles_onglets = un_ou_zero(libelles);
  r.boost_pointage = un_ou_zero(boost_pointage);
  r.boost_rondes = un_ou_zero(boost_rondes);
  r.boost_delai = boost_delai->GetValue();
  return r;
}

// With port 8080 and visionneuse 1 before, 8181 and 0 after, the result is {port, 8181},
// {visionneuse, 0}. Equal settings yield no pair, so identical arguments give an empty list.
std::vector<std::pair<std::string, std::int64_t>> changements(const config::Reglages& avant,
                                                              const config::Reglages& apres) {
  std::vector<std::pair<std::string, std::int64_t>> changes;
  for (const auto& [cle, champ_] : CHAMPS)
    if (avant.*champ_ != apres.*champ_) changes.emplace_back(cle, apres.*champ_);
  return changes;
}

std::string liste_changements(const std::vector<std::pair<std::string, std::int64_t>>& changes) {
  std::string texte;
  for (const auto& [cle, valeur] : changes)
    texte += (texte.empty() ? "" : ", ") + cle + " = " + std::to_string(valeur);
  return texte;
}

bool modifier_options(wxWindow* parent, const std::filesystem::path& xni) {
  // A message from the reading does not stop the command: it is logged and the dialog opens on the
  // values returned with it.
  const auto [lus, message] = config::lire(xni);
  if (!message.empty()) journal.erreur(message);
  DialogueOptions dialogue(parent, lus, xni);
  if (dialogue.ShowModal() != wxID_OK) return false;
  // `lus` is both what the dialog showed and the base of the comparison. The file is not read
  // again here, so an edit made to it meanwhile does not count as a change.
  const auto changes = changements(lus, dialogue.reglages());
  // OK without a change ends like Cancel: no write, no log line, and false for the caller.
  if (changes.empty()) return false;
  try {
    config::ecrire(changes, xni);
  } catch (const std::exception& e) {
    journal.erreur("Options : écriture de " + xni.string() + " impossible : " + e.what());
    boite(parent, "Écriture de " + xni.string() + " impossible :\n" + e.what(), {}, wxOK | wxICON_ERROR);
    return false;
  }
  // Reached only once ecrire has returned without throwing, so the log never announces a save that
  // failed.
  journal.info("Options enregistrées : " + liste_changements(changes));
  return true;
}

}  // namespace qw::fenetre
