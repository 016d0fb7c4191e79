/*
 * Updates a tournament's players from a FIDE list, either the local file or a fresh download. The
 * players' FIDE IDs are gathered first and passed to the list reader, then the state of the lists
 * decides which sources are offered. The changes found go to the write step shared with the
 * federation update, which makes the copy and shows the report. Giving up or failing before that
 * step leaves the tournament unwritten.
 */
#include "tournament_update/maj_fide.h"

#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>

#include "avis/user_notices.h"
#include "base/base.h"
#include "database_update/database_update.h"
#include "database_update/progression.h"
#include "fichier/tournoi.h"
#include "texte_ui.h"
#include "tournament_update/calcul.h"
#include "tournament_update/choix_maj.h"
#include "tournament_update/liste_fide.h"
#include "tournament_update/maj_donnees.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::tournament_update {

namespace fs = std::filesystem;
namespace tu = app::tournament_update;
using app::database_update::progression;
using common3::ui::wx;

namespace {

// Players without a FIDE ID are skipped, and an ID that occurs twice is kept once.
std::set<std::string> ids_fide(const db::Tournoi& t) {
  std::set<std::string> ids;
  for (const db::Joueur* j : t.liste_joueurs())
    if (auto id = tu::fide_id(j->fiche); !id.empty()) ids.insert(std::move(id));
  return ids;
}

// The order of the two entries matters: maj_fide reads index 1 as the download. No value means a
// local list with nothing newer, so there is no source to choose.
std::optional<std::vector<std::string>> choix_source(const tu::EtatListe& etat) {
  if (etat.local.empty()) return std::vector<std::string>{"Télécharger la liste de la FIDE"};
  if (etat.nouvelle)
    return std::vector<std::string>{"Utiliser la liste locale", "Télécharger la nouvelle liste de la FIDE"};
  return std::nullopt;
}

// Uses local time. tm_mon counts from 0 and tm_year from 1900, so 0 and 125 print as 01 and 2025.
// last_write_time throws if the file cannot be read.
std::string date_du_fichier(const fs::path& chemin) {
  const auto t =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(fs::last_write_time(chemin)));
  std::tm tm{};
  localtime_r(&t, &tm);
  return fmt::format("{:02}/{:02}/{:04}", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

// The ratings of the wanted IDs; none when the arbiter aborted or the list failed (he has been told).
std::optional<tu::ClassementsFide> lire_liste(wxWindow* parent, const fs::path& dossier,
                                              const tu::EtatListe& etat, bool telecharger,
                                              const std::set<std::string>& ids, fs::path& liste) {
  std::optional<tu::ClassementsFide> classements;
  std::optional<std::string> erreur;
  {
    wxProgressDialog dialogue(wx(TITRE_MAJ_FIDE), wx("Liste FIDE..." + std::string(50, ' ')), 1000, parent,
                              wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    try {
      // Also an output: the caller names this path and its date in the report, so a download must
      // replace it.
      liste = etat.local;
      if (telecharger) {
        dialogue.Pulse(wx("Téléchargement de la liste FIDE..."));
        liste = tu::telecharger_liste_fide(dossier, etat.distant,
                                           progression(dialogue, "Téléchargement de la liste FIDE :"));
      }
      classements = tu::classements_fide(liste, ids, progression(dialogue, "Préparation de la liste FIDE :"));
    } catch (const app::database_update::Interruption&) {
      // An abort leaves erreur empty, so no error box follows. It is caught before the general
      // case to keep the two apart.
      classements.reset();
    } catch (const std::exception& e) {
      classements.reset();
      erreur = e.what();
    }
  }
  // The progress window is destroyed by now. Pending events are handled before another window
  // opens.
  wxYield();
  if (erreur) error(parent, *erreur, TITRE_MAJ_FIDE);
  return classements;
}

}  // namespace

void maj_fide(wxWindow* parent, TournoiPanel& page) {
  const std::set<std::string> ids = ids_fide(*page.t);
  if (ids.empty())
    return common3::ui::informer(parent, "Aucun joueur du tournoi n'a de FIDE ID.", {},
                                 common3::ui::Niveau::ATTENTION);
  const fs::path dossier = app::database_update::cible().parent_path();
  tu::EtatListe etat;
  {
    wxBusyCursor occupe;
    etat = tu::etat_liste_fide(dossier);
  }
  // Past this test, an empty local list means that the remote one is known, so the download has
  // something to fetch.
  if (etat.local.empty() && !etat.distant)
    return error(parent,
                 "Aucune liste FIDE locale dans " + dossier.string() + " et site de la FIDE injoignable :\n" +
                     common3::web::adresse_affichable(tu::adresse_liste_fide()),
                 TITRE_MAJ_FIDE);
  const auto source = choix_source(etat);
  std::vector<std::string> cadences;
  // Only the entry matching the tournament's own rating type is offered, and the list may stay
  // empty.
  for (const auto& [cadence, cle] : CLES_FIDE_LENT)
    if (cadence == page.t->classement()) cadences.push_back(cadence);
  const auto choix = demander_choix(parent, page.t.get(), TITRE_MAJ_FIDE, false, cadences,
                                    Infos{"Liste FIDE", tu::infos_liste_fide(dossier, etat)}, source);
  if (!choix) return;
  // Without a local list it downloads whatever was answered. With one, the answer counts only if a
  // newer list was offered.
  const bool telecharger = etat.local.empty() || (etat.nouvelle && choix->liste == 1);

  fs::path liste;
  const auto classements = lire_liste(parent, dossier, etat, telecharger, ids, liste);
  if (!classements) return;
  tu::Resultat res = tu::changements_fide(*page.t, *classements);
  appliquer_fide_lent(*page.t, res, *choix);
  // No refusals are passed, so the default empty list accepts every change.
  _ecrire(parent, page, TITRE_MAJ_FIDE,
          "liste FIDE du " + date_du_fichier(liste) + " (" + liste.string() + ")", res);
}

}  // namespace qovi::forms::tournament_update
