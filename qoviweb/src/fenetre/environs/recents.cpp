#include "environs/recents.h"

#include <nlohmann/json.hpp>

#include "config.h"

namespace qw::fenetre {

namespace fs = std::filesystem;

namespace {

// POSIX paths: no case folding, only the separators and dots normalised.
bool meme_fichier(const fs::path& a, const fs::path& b) {
  return fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

void ecrire_recents(const std::vector<std::string>& liste, const nlohmann::ordered_json& autres = {}) {
  nlohmann::ordered_json membres = autres.is_object() ? autres : nlohmann::ordered_json::object();
  membres["recents"] = liste;
  config::ecrire_etat(membres);
}

}  // namespace

std::vector<std::string> recents() {
  const auto etat = config::lire_etat();
  std::vector<std::string> liste;
  if (const auto r = etat.find("recents"); r != etat.end() && r->is_array()) {
    for (const auto& e : *r)
      if (e.is_string()) liste.push_back(e.get<std::string>());
    return liste;
  }
  if (const auto e = etat.find("evenement");
      e != etat.end() && e->is_string() && !e->get<std::string>().empty())
    liste.push_back(e->get<std::string>());
  return liste;
}

void ajouter_recent(const fs::path& chemin) {
  const std::string absolu = fs::absolute(chemin).string();
  std::vector<std::string> liste{absolu};
  for (const auto& r : recents())
    if (!meme_fichier(r, chemin) && liste.size() < MAX_RECENTS) liste.push_back(r);
  ecrire_recents(liste, {{"evenement", absolu}});
}

void retirer_recent(const fs::path& chemin) {
  std::vector<std::string> liste;
  for (const auto& r : recents())
    if (!meme_fichier(r, chemin)) liste.push_back(r);
  ecrire_recents(liste);
}

std::string libelle_recent(const std::string& chemin) {
  const fs::path p(chemin);
  return p.parent_path().filename().string() + " - " + p.filename().string();
}

}  // namespace qw::fenetre
