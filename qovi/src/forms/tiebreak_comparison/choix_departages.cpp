/*
 * Gathers the engines able to compute tie-breaks, lets the user pick engines and tie-breaks, and
 * remembers the answer. `choisir` drives it all: it takes the list from `moteurs()`, opens the
 * dialog on the saved preferences, and writes them back after an OK. The dialog plugs into its
 * base class through `_supplement`, which adds the tie-break box, and `_probleme`, which gives the
 * reason for refusing the current state. An absent tie-break list means the tournament's own
 * throughout, which differs from an empty list.
 */
#include "tiebreak_comparison/choix_departages.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "appariement/configuration/choix_moteur.h"
#include "appariement/configuration/constantes.h"
#include "appariement/configuration/liste_moteurs.h"
#include "departages/departages.h"
#include "possession.h"
#include "reference/reglages_xni.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tiebreak_comparison/moteur.h"
#include "tiebreak_comparison/textes_comparaison.h"
#include "tiebreak_rows/lignes_departages.h"
#include "xni_document.h"

namespace qovi::forms::compare_tiebreaks {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// Holds the names of the checked engines. The other key holds the chosen tie-breaks, or null for
// the tournament's own.
constexpr const char* PREFERENCE_MOTEURS = "compare_tiebreaks";
constexpr const char* PREFERENCE_CHOIX = "compare_tiebreaks_choix";

const char* const AIDE =
    "Chaque moteur coché recalcule le classement de la dernière ronde complète, comparé à celui de qovi : un "
    "onglet pour le classement, puis un par départage.\n\n"
    "Le tournoi n'est pas modifié, même avec d'autres départages que les siens. Seul le fichier TRF du "
    "classement est créé dans le dossier « out » du tournoi.";

// Fallback for a settings file in which no section declares a tie-break command. It yields a
// single engine, or none when the file, the section or its program is missing.
Moteurs moteur_par_defaut() {
  const auto xni = app::app_xni();
  if (!db::reglages_presents(xni)) return {};
  const common3::XniFile doc = db::lire_reglages(xni);
  const std::string section(SECTION);
  if (!doc.has_section(section)) return {};
  const auto programme = appariement::programme_moteur(doc, section);
  if (!programme) return {};
  return {{section, db::tiebreak_comparison::commande_par_defaut(*programme)}};
}

// None, for a value that is neither text nor array, makes the dialog check all engines; an empty
// array gives an empty list, hence no engine checked. A lone string counts as a list of one, and
// items that are not text are skipped.
std::optional<ChoixMoteursDialog::Noms> noms_retenus() {
  const auto v = app::config().get(PREFERENCE_MOTEURS);
  if (v.is_string()) return ChoixMoteursDialog::Noms{v.get<std::string>()};
  if (!v.is_array()) return std::nullopt;
  ChoixMoteursDialog::Noms noms;
  for (const auto& n : v)
    if (n.is_string()) noms.push_back(n.get<std::string>());
  return noms;
}

// An empty array is not the same as none: it opens the dialog on "Choisir :" with blank rows.
std::optional<Departages> choix_retenu() {
  const auto v = app::config().get(PREFERENCE_CHOIX);
  if (!v.is_array()) return std::nullopt;
  Departages d;
  for (const auto& x : v)
    if (x.is_string()) d.push_back(x.get<std::string>());
  return d;
}

Departages sans_vides(const Departages& d) {
  Departages r;
  std::copy_if(d.begin(), d.end(), std::back_inserter(r), [](const auto& x) { return !x.empty(); });
  return r;
}

}  // namespace

Moteurs moteurs() {
  try {
    auto liste = appariement::moteurs_departages();
    return liste.empty() ? moteur_par_defaut() : liste;
  } catch (const appariement::AppariementError&) {
  } catch (const common3::XniError&) {
  } catch (const std::system_error&) {
  }
  // A broken settings file offers no engine at all, not even the fallback.
  return {};
}

ChoixDepartagesDialog::ChoixDepartagesDialog(wxWindow* parent, const Noms& noms,
                                             const std::optional<Noms>& precedents, Departages du,
                                             std::optional<Departages> precedent)
    : ChoixMoteursDialog(Differe{}, parent, std::string(TITRE_FENETRE), AIDE, noms, precedents),
      du_tournoi(std::move(du)),
      choix_precedent(std::move(precedent)) {
  // Building waits until here because `_supplement` reads `du_tournoi` and `choix_precedent`, set
  // after the base constructor has run. Virtual calls made from that constructor would not reach
  // these overrides either.
  construire();
}

wxSizer* ChoixDepartagesDialog::_supplement() {
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Départages comparés"));
  auto* cadre = boite->GetStaticBox();
  std::string liste;
  for (const auto& d : du_tournoi) liste += (liste.empty() ? "" : ", ") + d;
  // `wxRB_GROUP` opens a group that the next radio button joins, so that selecting one clears the
  // other.
  tournoi = cree<wxRadioButton>(cadre, wxID_ANY, wx("Ceux du tournoi : " + (liste.empty() ? "aucun" : liste)),
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  autres = cree<wxRadioButton>(cadre, wxID_ANY, wx("Choisir :"));
  lignes_dep = cree<LignesDepartages>(cadre, NB_LIGNES, false, true, [this] { _maj(); });
  // The rows are filled even when the tournament's choice is selected, which gives a starting
  // point to whoever switches to "Choisir :".
  lignes_dep->definir(choix_precedent ? *choix_precedent : du_tournoi);
  (choix_precedent ? autres : tournoi)->SetValue(true);
  for (auto* b : {tournoi, autres}) b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { _maj(); });
  boite->Add(tournoi, 0, wxALL, 4);
  boite->Add(autres, 0, wxALL, 4);
  boite->Add(lignes_dep, 0, wxLEFT | wxBOTTOM, 24);
  return boite;
}

// Besides finding the problem, it greys the rows according to the radio buttons, so it must run
// again after a change of either. Empty text means no objection; a tournament without tie-breaks
// is accepted, an empty personal choice is not.
std::string ChoixDepartagesDialog::_probleme() {
  const bool choisir = autres->GetValue();
  lignes_dep->Enable(choisir);
  return choisir && departages_choisis().empty() ? "Choisir au moins un départage." : "";
}

Departages ChoixDepartagesDialog::departages_choisis() const { return sans_vides(lignes_dep->valeurs()); }

std::optional<Departages> ChoixDepartagesDialog::departages() const {
  if (tournoi->GetValue()) return std::nullopt;
  return departages_choisis();
}

std::pair<Moteurs, std::optional<Departages>> choisir(wxWindow* parent, const db::Tournoi& t) {
  const auto liste = moteurs();
  // Returns before any dialog is created; the caller gets the same empty pair as after a cancel.
  if (liste.empty()) return {};
  ChoixMoteursDialog::Noms noms;
  for (const auto& [nom, commande] : liste) noms.push_back(nom);
  const auto lus = db::departages::lire(t);
  ChoixMoteursDialog::Noms choisis;
  std::optional<Departages> departages;
  {
    ChoixDepartagesDialog dialogue(parent, noms, noms_retenus(),
                                   sans_vides(Departages(lus.begin(), lus.end())), choix_retenu());
    if (dialogue.ShowModal() != wxID_OK) return {};
    // Both answers are copied out before the block ends and destroys the dialog with its controls.
    choisis = dialogue.choisis();
    departages = dialogue.departages();
  }
  auto& config = app::config();
  config.set(PREFERENCE_MOTEURS, choisis);
  config.set(PREFERENCE_CHOIX, departages ? nlohmann::ordered_json(*departages) : nlohmann::ordered_json());
  config.save();
  Moteurs retenus;
  // Walks the engine list rather than the checked names, which keeps the order of `moteurs()` and
  // brings the command along with the name.
  for (const auto& m : liste)
    if (std::find(choisis.begin(), choisis.end(), m.first) != choisis.end()) retenus.push_back(m);
  return {retenus, departages};
}

}  // namespace qovi::forms::compare_tiebreaks
