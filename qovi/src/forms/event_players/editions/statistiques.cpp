/*
 * Gathers what an event's statistics report needs and hands it to the frame, which makes the HTML.
 * The frame passes the event's tournaments to a callback; from them come the short names, the
 * count of waiting players and the output path, all kept in one Statistiques.
 */
#include "event_players/editions/statistiques.h"

#include <stdexcept>

#include "registre/evenements/evenement_fichier.h"
#include "xni/unicode.h"

namespace qovi::forms::event_players {

namespace fs = std::filesystem;

namespace {

// `tournois` must not be empty, as the first one is given to the report; the caller tests this.
void rediger(CadreStatistiques& cadre, const common3::Evenement& ev,
             const std::vector<db::Tournoi*>& tournois) {
  Statistiques s;
  s.tournois = tournois;
  s.noms = noms_courts(ev, tournois);
  s.en_attente = joueurs_en_attente(ev, cadre.tournois_par_chemin());
  s.chemin = chemin_statistiques(ev);
  // An event without a name keeps the default title.
  if (!ev.nom.empty()) s.titre = ev.nom;
  cadre.rapport(*tournois.front(),
                [&](db::Tournoi& premier) { return cadre.statistiques_html(premier, cadre.base_ffe(), s); });
}

}  // namespace

std::map<std::string, std::string> noms_courts(const common3::Evenement& ev,
                                               const std::vector<db::Tournoi*>& tournois) {
  // Paths are normalised on both sides to be compared, but the result is keyed by the tournament's
  // own path. A file the event does not list falls back on the tournament's own name.
  std::map<std::string, std::string> par_fichier;
  for (const auto& t : ev.tournois)
    par_fichier.insert_or_assign(reg::chemin_normalise(ev.chemin_tournoi(t)), t.nom);
  std::map<std::string, std::string> noms;
  for (const db::Tournoi* t : tournois) {
    auto it = par_fichier.find(reg::chemin_normalise(t->path()));
    noms.insert_or_assign(t->path().string(), it != par_fichier.end() ? it->second : t->nom());
  }
  return noms;
}

// A missing or unreadable registry counts as 0, so it does not stop the report.
std::size_t joueurs_en_attente(const common3::Evenement& ev, const reg::Ouverts& ouverts) {
  const std::string chemin = reg::chemin_registre(ev);
  try {
    if (chemin.empty() || !fs::is_regular_file(chemin)) return 0;
    return reg::fiches_de(chemin, ouverts).size();
  } catch (const std::exception&) {
    return 0;
  }
}

fs::path chemin_statistiques(const common3::Evenement& ev) {
  const std::string court(common3::xni::trim(ev.nom_court));
  // An empty short name is accepted; a bad one throws before the folder is created.
  if (std::string e = common3::erreur_nom_court(court); !court.empty() && !e.empty())
    throw std::invalid_argument(e);
  const fs::path dossier = reg::chemin_absolu(ev.chemin).parent_path() / DOSSIER_SORTIE;
  fs::create_directories(dossier);
  return dossier / (ev.prefixe_fichiers() + std::string(SUFFIXE_STATISTIQUES));
}

void statistiques_evenement(CadreStatistiques& cadre, const common3::Evenement& ev) {
  cadre.avec_tournois(ev, [&](const std::vector<db::Tournoi*>& tournois) {
    if (!tournois.empty()) rediger(cadre, ev, tournois);
  });
}

}  // namespace qovi::forms::event_players
