/*
 * Judges the file left by the earlier run before writing this process's id over it; failures to
 * read, write or delete are swallowed, so they never stop the program.
 */
#include "environs/lancement.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "systeme/instance.h"
#include "xni/fichier.h"

namespace qw::fenetre {

namespace {

std::optional<long> pid_de(const std::filesystem::path& fichier) {
  try {
    return common3::ui::lire_pid(common3::xni::lire_octets(fichier.string()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

MarqueLancement::MarqueLancement(std::filesystem::path fichier) : fichier_(std::move(fichier)) {
  const auto pid = pid_de(fichier_);
  // This process's own id is excluded because the system reuses ids: the old marker may carry the
  // number given to this run.
  anormal_ = pid && *pid != ::getpid() && !common3::ui::processus_actif(*pid);
  try {
    common3::xni::remplacer_fichier_prive(fichier_.string(),
                                          nlohmann::json{{"pid", ::getpid()}}.dump() + "\n");
  } catch (const std::exception&) {  // without a marker, the next start sees no abnormal end
  }
}

void MarqueLancement::terminer() {
  std::error_code ec;
  if (pid_de(fichier_) == ::getpid()) std::filesystem::remove(fichier_, ec);
}

}  // namespace qw::fenetre
