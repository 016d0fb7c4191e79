/*
 * Finds, reads, updates and copies the side files that share a tournament's stem. Each update
 * rereads the whole object, changes one key and replaces the file.
 */
#include "annexe.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qovi::db {

namespace fs = std::filesystem;

fs::path chemin_annexe(const fs::path& tournoi, bool prive) {
  fs::path p = tournoi;
  p.replace_extension(prive ? ".priv" : ".qovi");
  return p;
}

nlohmann::json lire_annexe(const fs::path& tournoi) {
  std::ifstream f(chemin_annexe(tournoi));
  if (!f) return nlohmann::json::object();
  // With exceptions off, bad JSON gives a discarded value, which is not an object.
  auto j = nlohmann::json::parse(f, nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

void ecrire_cle_annexe(const fs::path& tournoi, const std::string& cle, const nlohmann::json& valeur) {
  fs::path cible = chemin_annexe(tournoi);
  nlohmann::json j = lire_annexe(tournoi);
  if (valeur.is_null()) {
    // Removing an absent key writes nothing, so no file is created for it.
    if (!j.contains(cle)) return;
    j.erase(cle);
  } else {
    j[cle] = valeur;
  }
  fs::path temp = cible;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream f(temp, std::ios::trunc);
    // Invalid UTF-8 is replaced instead of making dump() throw.
    f << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    f.flush();
    // Checked after the flush and before the rename, so a failed write leaves the old file in
    // place.
    if (!f) throw std::runtime_error("Écriture impossible : " + temp.string());
  }
  fs::rename(temp, cible);
}

void copier_annexes(const fs::path& source, const fs::path& dest) {
  for (bool prive : {false, true}) {
    fs::path s = chemin_annexe(source, prive);
    if (fs::is_regular_file(s))
      fs::copy_file(s, chemin_annexe(dest, prive), fs::copy_options::overwrite_existing);
  }
}

}  // namespace qovi::db
