/*
 * Finds the event whose .xni, in the same folder as a tournament file, lists that file, and reads
 * the players of the event's tournaments. Files are matched by absolute normalised path, and the
 * same key looks up open tournaments. Nothing is cached: each call to evenement_de lists the
 * folder and parses the .xni files again until one matches.
 */
#include "registre/fichiers_evenement.h"

#include <algorithm>

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

// event.xni first, then the folder's other .xni files by name.
std::vector<fs::path> fichiers_xni(const fs::path& dossier) {
  std::vector<fs::path> autres;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(dossier, ec)) {
    if (e.path().extension() == ".xni" && e.path().filename() != common3::NOM_FICHIER &&
        e.is_regular_file(ec))
      autres.push_back(e.path());
  }
  // Directory iteration has no defined order; without the sort, the event chosen for a file listed
  // twice could vary.
  std::sort(autres.begin(), autres.end());
  std::vector<fs::path> liste;
  if (fs::is_regular_file(dossier / common3::NOM_FICHIER, ec))
    liste.push_back(dossier / common3::NOM_FICHIER);
  liste.insert(liste.end(), autres.begin(), autres.end());
  return liste;
}

}  // namespace

// Works on the text of the path alone: "sous/../b.dade" and "b.dade" get one key, but symbolic
// links are not followed.
std::string chemin_normalise(const fs::path& chemin) {
  return fs::absolute(chemin).lexically_normal().string();
}

std::optional<common3::Evenement> evenement_de(const fs::path& chemin) {
  const std::string cle = chemin_normalise(chemin);
  // Made absolute first, because the parent of a bare "a.dade" is an empty path.
  for (const auto& xni : fichiers_xni(fs::absolute(chemin).parent_path())) {
    // An exception raised here leaves the function, even if a later .xni lists the file; those
    // after the first match are not opened.
    common3::Evenement ev = common3::lire(xni.string());
    for (const auto& t : ev.tournois)
      if (chemin_normalise(ev.chemin_tournoi(t)) == cle) return ev;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, fs::path>> fichiers_tournois(const common3::Evenement& evenement) {
  std::vector<std::pair<std::string, fs::path>> liste;
  for (const auto& t : evenement.tournois) liste.emplace_back(t.nom, evenement.chemin_tournoi(t));
  return liste;
}

std::vector<std::pair<int, Fiche>> fiches_de(const fs::path& chemin,
                                             const std::map<std::string, const Tournoi*>& ouverts) {
  auto lire = [](const Tournoi& t) {
    std::vector<std::pair<int, Fiche>> fiches;
    for (const Joueur* j : t.liste_joueurs()) fiches.emplace_back(j->ref, j->fiche);
    return fiches;
  };
  if (auto it = ouverts.find(chemin_normalise(chemin)); it != ouverts.end() && it->second)
    return lire(*it->second);
  // The temporary tournament lives until the call returns, and the cards are copied out of it, so
  // the result does not depend on it.
  return lire(Tournoi(chemin, true));
}

}  // namespace qovi::db::registre
