/*
 * Asks the options of a players update in a modal dialog, then applies the rate replacements that
 * were ticked. demander_choix lists the boxes to offer, starts from the defaults, opens
 * ChoixMajDialog if there is something to show and lays the answers over those defaults. Boxes
 * open on the stored preference, and a confirmed answer is written back where it differs.
 * appliquer_fide_lent takes such a Choix and reads it by the same keys.
 */
#include "tournament_update/choix_maj.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <stdexcept>

#include "possession.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournament_update/calcul.h"

namespace qovi::forms::tournament_update {

using common3::ui::cree;
using common3::ui::wx;

const std::vector<std::pair<std::string, bool>> DEFAUTS_CHOIX = {
    {"maj_club", true}, {"maj_rapide_par_fide_lent", false}, {"maj_blitz_par_fide_lent", false}};
const std::vector<std::pair<std::string, std::string>> CLES_FIDE_LENT = {
    {"Rapide", "maj_rapide_par_fide_lent"}, {"Blitz", "maj_blitz_par_fide_lent"}};

namespace {

bool defaut(const std::string& cle) {
  const auto it =
      std::find_if(DEFAUTS_CHOIX.begin(), DEFAUTS_CHOIX.end(), [&](const auto& d) { return d.first == cle; });
  // memorise asks for the default even when a preference is stored, so a Cas whose key is not in
  // DEFAUTS_CHOIX makes the dialog's constructor throw.
  if (it == DEFAUTS_CHOIX.end()) throw std::invalid_argument("Option de mise à jour inconnue : " + cle);
  return it->second;
}

// The stored answer taken as a truth value, as the preferences may hold 1 or "oui" as well as true.
bool memorise(const std::string& cle) {
  const auto v = app::config().get(cle, defaut(cle));
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get<std::string>().empty();
  // Null and an empty array or object read as unticked.
  return !v.is_null() && !v.empty();
}

std::string minuscules(std::string s) {
  // The byte goes through unsigned char because std::tolower is undefined for negative values,
  // which the bytes of an accented UTF-8 letter can be.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool Choix::vrai(const std::string& cle) const {
  const auto it = cles.find(cle);
  return it != cles.end() && it->second;
}

Cas cas_club() {
  return {"maj_club", "Mettre à jour le club et la ligue des joueurs",
          "À décocher pour un tournoi scolaire : le club et la ligue du tournoi sont conservés."};
}

Cas cas_cadence(const std::string& cadence) {
  // The match is case-sensitive: "Rapide" finds its key and gives "classement rapide" in both
  // texts, while "rapide" throws.
  const auto it = std::find_if(CLES_FIDE_LENT.begin(), CLES_FIDE_LENT.end(),
                               [&](const auto& c) { return c.first == cadence; });
  if (it == CLES_FIDE_LENT.end()) throw std::invalid_argument("Cadence inconnue : " + cadence);
  const std::string r = minuscules(cadence);
  return {it->second, "Remplacer le classement " + r + " national (ou estimé) par l'Elo FIDE lent",
          "Pour les joueurs qui ont un Elo FIDE lent mais pas de classement " + r + " FIDE."};
}

ChoixMajDialog::ChoixMajDialog(wxWindow* parent, const std::string& titre, const std::vector<Cas>& cases_,
                               const std::optional<Infos>& infos,
                               const std::optional<std::vector<std::string>>& liste_)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - " + titre)) {
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  // demander_choix repeats this test to decide whether a window is needed; change both together,
  // or an empty dialog may open.
  if (infos && !(infos->titre.empty() && infos->lignes.empty())) {
    auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx(infos->titre));
    for (const auto& ligne : infos->lignes)
      boite->Add(cree<wxStaticText>(boite->GetStaticBox(), wxID_ANY, wx(ligne)), 0, wxLEFT | wxRIGHT | wxTOP,
                 6);
    boite->AddSpacer(6);
    principal->Add(boite, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  }
  if (liste_ && !liste_->empty()) {
    wxArrayString libelles;
    for (const auto& l : *liste_) libelles.Add(wx(l));
    liste = cree<wxRadioBox>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, libelles, 1,
                             wxRA_SPECIFY_COLS);
    liste->SetSelection(0);
    principal->Add(liste, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  }
  if (cases_.empty())
    principal->AddSpacer(8);
  else
    principal->Add(cree<wxStaticText>(this, wxID_ANY, wx("Options de cette mise à jour :")), 0, wxALL, 12);
  for (const Cas& c : cases_) {
    auto* boite = cree<wxCheckBox>(this, wxID_ANY, wx(c.libelle));
    boite->SetValue(memorise(c.cle));
    principal->Add(boite, 0, wxLEFT | wxRIGHT, 12);
    auto* aide = cree<wxStaticText>(this, wxID_ANY, wx(c.aide));
    aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    principal->Add(aide, 0, wxLEFT, 32);
    principal->AddSpacer(12);
    // The key is kept beside its control so that choix() can pair them again. The dialog owns the
    // check box, so the pointer is valid as long as the dialog is.
    cases.emplace_back(c.cle, boite);
  }
  wxStdDialogButtonSizer* boutons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  boutons->GetAffirmativeButton()->SetLabel(wx("Mettre à jour"));
  boutons->GetCancelButton()->SetLabel(wx("Annuler"));
  principal->Add(boutons, 0, wxEXPAND | wxALL, 12);
  // Fitting measures what the sizer holds, so it follows the last Add, and centring needs the
  // final size.
  SetSizerAndFit(principal);
  CentreOnParent();
}

// Holds just the keys of the boxes shown, which lets demander_choix leave the other preferences
// alone. The index stays empty without a radio box, so 0 means the first line was chosen.
Choix ChoixMajDialog::choix() const {
  Choix c;
  for (const auto& [cle, boite] : cases) c.cles[cle] = boite->GetValue();
  if (liste) c.liste = liste->GetSelection();
  return c;
}

std::optional<Choix> demander_choix(wxWindow* parent, const db::Tournoi*, const std::string& titre, bool club,
                                    const std::vector<std::string>& cadences,
                                    const std::optional<Infos>& infos,
                                    const std::optional<std::vector<std::string>>& liste) {
  std::vector<Cas> cases;
  if (club) cases.push_back(cas_club());
  for (const auto& cadence : cadences) cases.push_back(cas_cadence(cadence));
  Choix choix;
  // An option that is not offered gets its default, not its stored preference: with maj_club
  // stored as false and `club` false, the result still says true.
  for (const auto& [cle, valeur] : DEFAUTS_CHOIX) choix.cles[cle] = valeur;
  const bool avec_infos = infos && !(infos->titre.empty() && infos->lignes.empty());
  if (cases.empty() && !avec_infos && !(liste && !liste->empty())) return choix;

  ChoixMajDialog dialogue(parent, titre, cases, infos, liste);
  // Leaving here on a cancel keeps the preferences untouched, as they are written further down.
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  const Choix coches = dialogue.choix();
  for (const auto& [cle, valeur] : coches.cles) choix.cles[cle] = valeur;
  choix.liste = coches.liste;
  bool change = false;
  // The comparison is between truth values: a stored 1 confirmed as ticked stays 1 in the file,
  // and a key never stored stays absent while the answer equals its default.
  for (const auto& [cle, valeur] : coches.cles)
    if (valeur != memorise(cle)) {
      app::config().set(cle, valeur);
      change = true;
    }
  if (change) app::config().save();
  return choix;
}

void appliquer_fide_lent(const db::Tournoi& tournoi, app::tournament_update::Resultat& res,
                         const Choix& choix) {
  // Walks CLES_FIDE_LENT rather than the map of choices, whose alphabetical order would put
  // maj_blitz_par_fide_lent before maj_rapide_par_fide_lent.
  for (const auto& [cadence, cle] : CLES_FIDE_LENT)
    if (choix.vrai(cle)) app::tournament_update::rapide_par_fide_lent(tournoi, res, cadence);
}

}  // namespace qovi::forms::tournament_update
