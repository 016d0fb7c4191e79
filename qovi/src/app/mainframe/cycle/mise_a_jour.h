// The update notice in the main status bar, the end of the automatic update check, the removal of the
// logs older than the installation, and the status-bar report. Updates are never downloaded here: the
// notice's click opens the new version's address.
#pragma once

#include <nlohmann/json.hpp>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "avis/user_notices.h"

namespace qovi::app {
class MainStatusStrip;
}

namespace qovi::app::mainframe {

// The version information of the update module, passed on unread.
using InfoVersion = nlohmann::ordered_json;

// `proposer` on this platform: the version's address opened through the desktop (nothing without one).
void ouvrir_adresse_version(wxWindow* fenetre, const InfoVersion& info);

// What the notice uses of the update module and of the update dialogs, both outside the window.
struct ServicesMaj {
  // `noter_verification`: a completed check and its result.
  std::function<void(const std::optional<InfoVersion>&)> noter_verification;
  // `noter_installation`: how many log files older than the installation it removed.
  std::function<std::optional<int>()> noter_installation;
  std::function<std::string(const InfoVersion&)> libelle;
  std::function<void(wxWindow*, const InfoVersion&)> proposer = ouvrir_adresse_version;
  // An information record of the program log; by default the program's journal.
  std::function<void(const std::string&)> journaliser;
};

class AvisMaj {
 public:
  AvisMaj(wxWindow* fenetre, MainStatusStrip& status, ServicesMaj services);

  // `maj_disponible`.
  const std::optional<InfoVersion>& maj_disponible() const { return maj_disponible_; }

  // `signaler_maj`: none removes the notice.
  void signaler_maj(const std::optional<InfoVersion>& info);
  // `_maj_trouvee`: a failed check shows nothing and is not recorded; one line goes to standard output.
  void maj_trouvee(const std::optional<InfoVersion>& info, const std::optional<std::string>& erreur);
  // `_nettoyer_logs`.
  void nettoyer_logs();
  // `informer_barre`: the coloured line over the information field, and the complete text in the log.
  void informer_barre(const std::string& texte, const common3::ui::Remarques& remarques,
                      common3::ui::Niveau niveau);

 private:
  wxWindow* fenetre_;
  MainStatusStrip& status_;
  ServicesMaj services_;
  std::optional<InfoVersion> maj_disponible_;
};

// The automatic check on a thread of its own. Its answer reaches `fin` on the user-interface thread,
// and only while this object and its window both live: a window destroyed first gets nothing. A check
// still running at the end is left to finish alone (a network read may take its whole delay) and never
// touches the window or the application afterwards.
class VerificationMaj {
 public:
  // Raises on a failure of the check; none when the program is up to date.
  using Verifier = std::function<std::optional<InfoVersion>()>;
  using Fin =
      std::function<void(const std::optional<InfoVersion>& info, const std::optional<std::string>& erreur)>;

  VerificationMaj(wxWindow* fenetre, Verifier verifier, Fin fin);
  ~VerificationMaj();
  VerificationMaj(const VerificationMaj&) = delete;
  VerificationMaj& operator=(const VerificationMaj&) = delete;

  struct Etat;

 private:
  wxWeakRef<wxWindow> fenetre_;
  Fin fin_;
  std::shared_ptr<Etat> etat_;
};

// The check against the update site's version list for this program, version and channel.
std::optional<InfoVersion> verifier_version(const std::string& canal);

}  // namespace qovi::app::mainframe
