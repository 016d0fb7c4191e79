// The web companion's message log: every module writes here, from any thread; the window's message
// pane subscribes, and device entries and errors also go to the program log when the viewer option is on.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "brislog/constantes.h"
#include "brislog/journal.h"
#include "xni/unicode.h"

namespace qw {

inline constexpr std::string_view INFO = "INFO";
inline constexpr std::string_view SAISIE = "SAISIE";
inline constexpr std::string_view ERREUR = "ERREUR";
inline constexpr std::string_view ONGLET_SAISIES = "Saisies";

class Journal {
 public:
  // Called on the logging thread with (level, line); hands the line over to its own thread itself.
  using Abonne = std::function<void(const std::string& niveau, const std::string& ligne)>;

  Journal() = default;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  void visionneuse(bool active, std::string_view niveau = common3::NIVEAU_VISIONNEUSE);
  void abonner(Abonne fonction);

  void info(const common3::Texte& texte);
  void saisie(const common3::Texte& texte);
  void erreur(const common3::Texte& texte);

  void _ecrire(std::string_view niveau, const common3::Texte& texte);

 private:
  std::shared_ptr<const common3::Journal> brislog() const;

  mutable std::mutex mutex_;
  std::vector<Abonne> abonnes_;
  std::shared_ptr<const common3::Journal> brislog_;
};

// The one log of the process.
extern Journal journal;

using common3::xni::texte_sur;

// Local time of day as hh:mm:ss, the prefix of every line.
std::string heure_ligne();

}  // namespace qw
