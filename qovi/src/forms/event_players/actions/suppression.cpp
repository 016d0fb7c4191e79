/*
 * Removes the selected rows' players from the files that hold them. Both methods obtain the
 * event's pages, look up the tournament open in a page, delete by the player's ref, then refresh
 * that page and report the file's path to the main window. The larger path groups rows by file,
 * confirms before asking for any file and gathers refusals into one notice; the other works on the
 * registry file alone, obtains it before confirming and tells each refusal at once.
 */
#include <wx/msgdlg.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "avis/user_notices.h"
#include "event_players/actions/confirmation.h"
#include "event_players/vue/vue.h"
#include "mainframe/joueurs/pages.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

namespace {

using common3::ui::Niveau;

// Limits the names only; the counts by file stay complete. With 16 players the question shows 15
// names and then "...".
inline constexpr std::size_t NOMS_MONTRES = 15;

// Rows by file, files in the order of their first row.
using Groupes = std::vector<std::pair<std::string, std::vector<const Ligne*>>>;

// The groups point into `lignes`, which must outlive them unchanged. Rows without a player are
// dropped, so an empty result means there is nothing to delete.
Groupes grouper(const std::vector<Ligne>& lignes) {
  Groupes groupes;
  for (const auto& lg : lignes) {
    if (!lg.presence) continue;
    auto it =
        std::find_if(groupes.begin(), groupes.end(), [&](const auto& g) { return g.first == lg.tournoi; });
    if (it == groupes.end()) it = groupes.insert(groupes.end(), {lg.tournoi, {}});
    it->second.push_back(&lg);
  }
  return groupes;
}

std::string question_suppression(const Groupes& groupes) {
  std::vector<std::string> resume, noms;
  for (const auto& [nom, rangs] : groupes) {
    resume.push_back(fmt::format("{} : {} joueur(s)", nom, rangs.size()));
    for (const Ligne* lg : rangs) noms.push_back(lg->presence->nom_complet());
  }
  // Only the lines by file are sorted; the names keep the order of the groups.
  std::sort(resume.begin(), resume.end());
  const bool trop = noms.size() > NOMS_MONTRES;
  if (trop) noms.resize(NOMS_MONTRES);
  return fmt::format("Supprimer :\n\n{}\n\n{}{}", fmt::join(resume, "\n"), fmt::join(noms, "\n"),
                     trop ? "\n..." : "");
}

}  // namespace

void VueJoueurs::supprimer(const std::vector<Ligne>& lignes) {
  const Groupes groupes = grouper(lignes);
  if (groupes.empty()) return;
  if (!confirmer(this, question_suppression(groupes), std::string(app::TITRE) + " - Suppression")) return;

  std::set<std::string> noms;
  for (const auto& g : groupes) noms.insert(g.first);
  // The last argument is true only when a selected row lies in the registry file.
  const auto pages = frame->pages_evenement(ev, noms, noms.contains(std::string(reg::NOM_REGISTRE)));
  if (!pages) return;

  std::vector<std::string> refus;
  for (const auto& [nom, rangs] : groupes) {
    const auto it = pages->find(nom);
    db::Tournoi* t = it == pages->end() ? nullptr : frame->tournoi(it->second);
    if (!t) continue;
    for (const Ligne* lg : rangs) {
      // Caught row by row, so that one refused player does not stop the deletion of the next ones.
      try {
        db::saisies::supprimer(*t, lg->presence->ref, app::mainframe::joueurs::origine(this));
      } catch (const std::invalid_argument& e) {
        refus.push_back(fmt::format("{} ({}) : {}", lg->presence->nom_complet(), nom, e.what()));
      }
    }
    frame->rafraichir_page(it->second);
    frame->registre_a_jour(t->path());
  }
  if (!refus.empty())
    common3::ui::informer(this, fmt::format("Non supprimé{} : {}", refus.size() > 1 ? "s" : "", refus.size()),
                          refus, Niveau::INFO);
  rafraichir();
}

// Every row must have a player: `presence` is dereferenced without a test, unlike in supprimer,
// where grouper filters the rows.
void VueJoueurs::retirer(const std::vector<Ligne>& lignes) {
  const auto pages = frame->pages_evenement(ev, {}, true);
  if (!pages) return;
  const auto it = pages->find(reg::NOM_REGISTRE);
  db::Tournoi* t = it == pages->end() ? nullptr : frame->tournoi(it->second);
  if (!t) return;

  std::vector<std::string> noms;
  for (const auto& lg : lignes) noms.push_back(lg.presence->nom_complet());
  if (!confirmer(this,
                 fmt::format("Retirer des joueurs en attente (ils sont déjà dans un tournoi) :\n\n{}",
                             fmt::join(noms, "\n")),
                 app::TITRE))
    return;

  for (const auto& lg : lignes) {
    try {
      db::saisies::supprimer(*t, lg.presence->ref, app::mainframe::joueurs::origine(this));
    } catch (const std::invalid_argument& e) {
      common3::ui::informer(this, e.what(), {}, Niveau::INFO);
    }
  }
  frame->rafraichir_page(it->second);
  frame->registre_a_jour(t->path());
  rafraichir_plus_tard();
}

}  // namespace qovi::forms::event_players
