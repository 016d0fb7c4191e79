// Loading an event in a worker thread; after an abnormal end of the previous run, its tournament files
// are first opened in child processes, so that a file that crashes the driver is left closed.
#include <wx/msgdlg.h>

#include <filesystem>
#include <thread>

#include "actions/boites.h"
#include "constantes.h"
#include "evenement.h"
#include "fenetre.h"
#include "journal.h"
#include "outils/driver_check.h"
#include "config.h"
#include "environs/recents.h"

namespace qw::fenetre {

namespace fs = std::filesystem;

namespace {

// A tournament the driver failed to open: the path serves to exclude it from the load, the name
// and the detail to tell the user.
struct Plantage {
  std::string nom, chemin, detail;
};

// Called from the loading thread, where no dialog may be shown. The text is therefore built here,
// then copied into the function posted to the window, since it outlives this call.
void signaler_plantages(const Fenetre::Vie& vie, const std::vector<Plantage>& plantages) {
  std::string lignes;
  for (const auto& p : plantages) lignes += (lignes.empty() ? "" : "\n") + ("- " + p.nom + " : " + p.detail);
  const std::string texte =
      "Après l'arrêt brutal du lancement précédent, ces tournois n'ont pas été ouverts : le pilote ODBC "
      "SQLite plante en les ouvrant.\n\n" +
      lignes + "\n\n" + qovi::db::driver_check::pilote_access() +
      "\n\nLe fichier est peut-être abîmé, ou le pilote est défaillant : réinstallez le pilote ODBC "
      "(paquets unixodbc et libsqliteodbc de la distribution).";
  Fenetre::poster(
      vie, [texte](Fenetre& f) { avertir(&f, texte, std::string(TITRE) + " - Tournois non ouverts"); });
}

// Returns the paths of the tournaments to leave closed. An event file that cannot be read gives an
// empty list rather than an error: the load goes on, and a failure there is journaled by charger.
std::vector<std::string> tournois_qui_plantent(const Fenetre::Vie& vie, const fs::path& chemin) {
  common3::Evenement ev;
  try {
    ev = common3::lire(chemin.string());
  } catch (const std::exception&) {
    return {};
  }
  journal.info(
      "Arrêt anormal du lancement précédent : contrôle des tournois de l'événement par le pilote ODBC "
      "SQLite (processus à part)");
  std::vector<Plantage> plantages;
  for (const auto& t : ev.tournois) {
    const std::string fichier = ev.chemin_tournoi(t);
    std::error_code ec;
    // A missing file is neither tested nor excluded: its absence says nothing about the driver.
    if (!fs::is_regular_file(fichier, ec)) continue;
    const auto [ok, detail] = qovi::db::driver_check::tester(fichier);
    if (ok) continue;
    plantages.push_back({t.nom, fichier, detail});
    journal.erreur(t.nom + " : non ouvert, " + detail + " (" + fichier + ")");
  }
  if (!plantages.empty()) signaler_plantages(vie, plantages);
  std::vector<std::string> exclus;
  for (const auto& p : plantages) exclus.push_back(p.chemin);
  return exclus;
}

}  // namespace

// Returns at once: the work goes on in a detached thread and its outcome comes back through
// _fin_chargement. While _chargement is set, a second request is dropped, not queued.
void Fenetre::charger(const fs::path& chemin) {
  if (_chargement) return;
  _chargement = true;
  // Sessions are emptied before the event changes; _fin_chargement then takes back those that
  // still match the event and its password.
  sessions.vider();
  maj_etat();
  // Reads the flag and clears it in one step, so the slow check in child processes applies to a
  // single load, and later ones go straight to the file.
  const bool tester = std::exchange(tester_tournois, false);
  // The captures are copies, because charger has returned long before the thread ends and its
  // parameter may be gone by then.
  std::thread([this, chemin, tester, vie = vie_] {
    pthread_setname_np(pthread_self(), "chargement");
    bool ok = false, change = false;
    try {
      const auto exclus = tester ? tournois_qui_plantent(vie, chemin) : std::vector<std::string>{};
      const auto ev = acces.charger(chemin, exclus);
      // Set between the two steps on purpose. If acces.charger throws, ok and change are both
      // false; if charger_groupe throws, ok is false but change is true, so the pauses are still
      // restored while the event is not added to the recent list.
      change = true;
      charger_groupe(ev);
      ok = true;
    } catch (const std::exception& e) {
      journal.erreur("Chargement de " + chemin.string() + " impossible : " + e.what());
    }
    poster(vie, [chemin, ok, change](Fenetre& f) { f._fin_chargement(chemin, ok, change); });
  }).detach();
}

// `change`: the access thread serves the new event, even when its group state could not be read.
void Fenetre::_fin_chargement(const fs::path& chemin, bool ok, bool change) {
  _chargement = false;
  if (ok) {
    config::ajouter_recent(chemin);
    maj_recents();
  }
  // The previous event's pauses must never apply to this one.
  if (change) restaurer_pauses(acces.evenement() ? fs::path(acces.evenement()->chemin) : chemin);
  if (ok) {
    if (const auto ev = acces.evenement())
      if (const int n = sessions.reprendre(chemin, ev->groupe_mot_de_passe); n > 0)
        journal.info(std::to_string(n) +
                     " appareil(s) toujours connecté(s) comme arbitre (même événement, même mot de passe)");
  }
  maj_etat();
}

}  // namespace qw::fenetre
