// Replies built from one cached answer are the same bytes until the envelope's time stamp moves on
// (once a second): at a few hundred devices, building, tagging and compressing each of them again
// would take the whole core. They are made once and shared.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace qw {

// A reply body with its entity tag and its gzip form; never changed once made.
struct Fige {
  std::string corps;
  std::string etiquette;
  std::string gzip;
};

class ReplisFiges {
 public:
  using Partage = std::shared_ptr<const nlohmann::ordered_json>;

  // The reply of `partage` with these `ajouts` (their text) under envelope `enveloppe` (its text):
  // the one made before when all three are the same, else `construire()` made into a new one.
  std::shared_ptr<const Fige> obtenir(const Partage& partage, const std::string& ajouts,
                                      const std::string& enveloppe,
                                      const std::function<std::string()>& construire);

 private:
  struct Entree {
    std::weak_ptr<const nlohmann::ordered_json> partage;
    std::string enveloppe;
    std::shared_ptr<const Fige> fige;
  };
  void elaguer();

  std::mutex verrou_;
  std::map<std::pair<const void*, std::string>, Entree> entrees_;
};

ReplisFiges& replis_figes();

}  // namespace qw
