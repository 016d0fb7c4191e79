#include "appariement/execution/journal_console.h"

#include <fcntl.h>
#include <unistd.h>

#include "export/heure_locale.h"
#include "reference/referentiel_texte.h"

namespace qovi::appariement {

std::string _net(std::string_view texte) { return db::sans_espaces(texte); }

void _journal(const std::filesystem::path& trf, std::string_view titre, std::string_view texte) {
  auto corps = std::string(texte);
  corps.erase(corps.find_last_not_of(" \t\r\n\f\v") + 1);
  if (corps.empty()) corps = "(aucune sortie console)";
  const auto record = "===== " + db::maintenant_local("%Y-%m-%d %H:%M:%S") + "  " + std::string(titre) +
                      "\nTRF : " + trf.string() + "\n" + corps + "\n\n";
  const auto chemin = trf.parent_path() / "console.log";
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // One write: records of engines run side by side never interleave.
  [[maybe_unused]] auto n = ::write(fd, record.data(), record.size());
  ::close(fd);
}

}  // namespace qovi::appariement
