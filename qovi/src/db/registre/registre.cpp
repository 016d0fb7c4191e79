/*
 * Finds the event a tournament or registry file belongs to, and lists an event's tournament files
 * and their player cards. Paths are compared as text, so both sides go through chemin_normalise
 * first, including the keys of the map of open tournaments. Events are searched in a fixed order
 * and the first one naming the file wins.
 */
#include "registre/registre.h"

#include <algorithm>

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

bool nomme(const common3::Evenement& e, const std::string& cle) {
  if (chemin_normalise(e.chemin_registre()) == cle) return true;
  return std::any_of(e.tournois.begin(), e.tournois.end(),
                     [&](const auto& t) { return chemin_normalise(e.chemin_tournoi(t)) == cle; });
}

std::vector<fs::path> xni_du_dossier(const fs::path& dossier) {
  std::vector<fs::path> autres;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives no entries instead of throwing.
  for (const auto& e : fs::directory_iterator(dossier, ec))
    if (e.path().extension() == ".xni" && e.path().filename() != common3::NOM_FICHIER)
      autres.push_back(e.path());
  // Directory order is unspecified; sorting keeps the choice stable when several events name one
  // file. The main event file goes in front afterwards, so it wins over all others.
  std::sort(autres.begin(), autres.end());
  if (fs::exists(dossier / common3::NOM_FICHIER))
    autres.insert(autres.begin(), dossier / common3::NOM_FICHIER);
  return autres;
}

}  // namespace

std::string chemin_normalise(const fs::path& chemin) {
  if (chemin.empty()) return "";
  // weakly_canonical accepts a path whose end does not exist, so a file not yet created still has
  // a key.
  return fs::weakly_canonical(fs::absolute(chemin)).lexically_normal().string();
}

std::optional<common3::Evenement> evenement_de(const fs::path& chemin) {
  const fs::path absolu = fs::absolute(chemin);
  const std::string cle = chemin_normalise(absolu);
  for (const fs::path& xni : xni_du_dossier(absolu.parent_path())) {
    common3::Evenement e = common3::lire(xni.string());
    if (nomme(e, cle)) return e;
  }
  const std::string nom = absolu.filename().string();
  const std::string_view suffixe = common3::SUFFIXE_REGISTRE;
  // Fallback on the name alone: "open_inscriptions.dade" leads to "open.xni". The strict
  // comparison refuses a name that is nothing but the suffix.
  if (nom.size() > suffixe.size() && nom.ends_with(suffixe)) {
    fs::path xni = absolu.parent_path() / (nom.substr(0, nom.size() - suffixe.size()) + ".xni");
    if (fs::exists(xni)) return common3::lire(xni.string());
  }
  return std::nullopt;
}

std::string nom_court(const common3::Evenement& evenement, const fs::path& chemin) {
  const std::string cle = chemin_normalise(chemin);
  for (const auto& t : evenement.tournois)
    if (chemin_normalise(evenement.chemin_tournoi(t)) == cle) return t.nom;
  return "";
}

std::vector<std::pair<std::string, fs::path>> fichiers_tournois(const common3::Evenement& evenement) {
  std::vector<std::pair<std::string, fs::path>> fichiers;
  for (const auto& t : evenement.tournois) fichiers.emplace_back(t.nom, evenement.chemin_tournoi(t));
  return fichiers;
}

std::vector<std::pair<int, Fiche>> fiches_de(const fs::path& chemin,
                                             const std::map<std::string, const Tournoi*>& ouverts) {
  auto lister = [](const Tournoi& t) {
    std::vector<std::pair<int, Fiche>> fiches;
    for (const Joueur* j : t.liste_joueurs()) fiches.emplace_back(j->ref, j->fiche);
    return fiches;
  };
  // A null pointer in the map counts as not open, and the file is read instead.
  if (auto it = ouverts.find(chemin_normalise(chemin)); it != ouverts.end() && it->second)
    return lister(*it->second);
  Tournoi lu(chemin, true);
  return lister(lu);
}

}  // namespace qovi::db::registre
