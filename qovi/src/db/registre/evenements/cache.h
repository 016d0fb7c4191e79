// What the registry read from a file, kept while the file keeps its signature. Shared across the
// web companion's threads: one lock per cache, values never changed once stored, bounded size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "fichier/stockage/fichier_sqlite.h"

namespace qovi::db::registre {

// The file's signature; a missing file is a file error.
Signature signature_existante(const std::filesystem::path& chemin);

template <typename V>
class CacheFichiers {
 public:
  explicit CacheFichiers(std::size_t taille_max = 512) : taille_max_(taille_max) {}

  std::shared_ptr<const V> trouver(const std::string& cle, const Signature& signature) const {
    std::lock_guard garde(verrou_);
    auto it = entrees_.find(cle);
    if (it == entrees_.end() || !(it->second.signature == signature)) return nullptr;
    return it->second.valeur;
  }

  void garder(const std::string& cle, const Signature& signature, std::shared_ptr<const V> valeur) {
    std::lock_guard garde(verrou_);
    if (entrees_.size() >= taille_max_ && !entrees_.contains(cle)) retirer_la_plus_ancienne();
    entrees_[cle] = {signature, std::move(valeur), ++tour_};
  }

 private:
  struct Entree {
    Signature signature;
    std::shared_ptr<const V> valeur;
    std::uint64_t tour = 0;
  };

  void retirer_la_plus_ancienne() {
    auto ancienne = entrees_.begin();
    for (auto it = entrees_.begin(); it != entrees_.end(); ++it)
      if (it->second.tour < ancienne->second.tour) ancienne = it;
    if (ancienne != entrees_.end()) entrees_.erase(ancienne);
  }

  std::size_t taille_max_;
  mutable std::mutex verrou_;
  std::map<std::string, Entree> entrees_;
  std::uint64_t tour_ = 0;
};

}  // namespace qovi::db::registre
