/*
 * Gathers the tournaments of one event for an operation. `entrer` first lists the files present on
 * disk, then takes each from its open page or opens it and keeps it in `lus`. The caller gets
 * plain pointers: those opened here die with `fermer` or the destructor, the others belong to
 * their pages. One failed opening gives up the whole set.
 */
#include "event_players/lignes/tournois_evenement.h"

#include <wx/utils.h>

#include <optional>

#include "base/base.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/evenements/fiches.h"

namespace qovi::forms::event_players {

namespace fs = std::filesystem;

namespace {

bool fichier_present(const fs::path& chemin) {
  // With the error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return !chemin.empty() && fs::is_regular_file(chemin, ec);
}

}  // namespace

TournoisEvenement::TournoisEvenement(Principale& frame_, common3::Evenement ev_, bool avec_registre_)
    : frame(frame_), ev(std::move(ev_)), avec_registre(avec_registre_) {}

TournoisEvenement::~TournoisEvenement() {
  try {
    fermer();
  } catch (...) {  // a destructor cannot pass it on; `fermer` called by the block does
  }
}

void TournoisEvenement::fermer() {
  // The list is emptied before the closing, so if one `close` throws, the destructor's later call
  // does not close the same tournaments again.
  auto ouverts = std::move(lus);
  lus.clear();
  for (auto& t : ouverts) t->close();
}

std::vector<db::Tournoi*> TournoisEvenement::entrer() {
  std::vector<fs::path> chemins;
  for (const auto& [nom, chemin] : reg::fichiers_tournois(ev))
    if (fichier_present(chemin)) chemins.push_back(chemin);
  if (avec_registre)
    if (const fs::path registre = reg::chemin_registre(ev); fichier_present(registre))
      chemins.push_back(registre);

  std::vector<db::Tournoi*> pages;
  std::optional<std::string> echec;
  {
    // The block ends the busy cursor before an error box appears.
    wxBusyCursor occupe;
    try {
      for (const auto& chemin : chemins) {
        wxWindow* page = frame.page_de_fichier(chemin);
        db::Tournoi* t = page ? frame.tournoi(page) : nullptr;
        if (!t) t = lus.emplace_back(std::make_unique<db::Tournoi>(chemin)).get();
        pages.push_back(t);
      }
    } catch (const std::exception& e) {
      echec = e.what();
    }
  }
  if (echec) {
    error(frame.fenetre(), *echec);
    lus.clear();
    return {};
  }
  if (pages.empty()) error(frame.fenetre(), "Aucun tournoi de l'événement n'est lisible.");
  return pages;
}

}  // namespace qovi::forms::event_players
