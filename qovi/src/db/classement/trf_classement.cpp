#include "classement/trf_classement.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <system_error>

#if __has_include("export/trf26.h")
#include "export/trf26.h"
#define QOVI_TRF26 1
#endif

namespace qovi::db {

std::string texte_trf_classement(const Tournoi& tournoi, int jusqua, bool cotes_nc) {
#ifdef QOVI_TRF26
  return texte_trf26(tournoi, {.jusqua = jusqua, .toutes_cotes = true, .cotes_nc = cotes_nc});
#else
  (void)tournoi, (void)jusqua, (void)cotes_nc;
  throw std::logic_error("Écriture TRF-26 non disponible dans cette version");
#endif
}

void ecrire_trf_classement(const std::filesystem::path& chemin, std::string_view texte) {
  static std::atomic<unsigned> compteur{0};
  auto temp = chemin;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(compteur++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw std::filesystem::filesystem_error("Écriture du fichier TRF impossible", temp,
                                              std::make_error_code(std::errc::io_error));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, chemin, ec);
  if (ec) {
    std::error_code ignore;
    std::filesystem::remove(temp, ignore);
    throw std::filesystem::filesystem_error("Écriture du fichier TRF impossible", chemin, ec);
  }
}

}  // namespace qovi::db
