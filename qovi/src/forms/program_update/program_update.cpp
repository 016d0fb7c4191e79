/*
 * Runs a search for a new version on request and supplies the callbacks of the daily look at
 * launch. A search reads the site, records the day, passes the answer to the caller's callback,
 * then either says the program is up to date or opens the proposal. The manual search and the
 * launch look share the "derniere_verif_maj" setting, so a search that succeeds also settles the
 * launch look for that day.
 */
#include "program_update/program_update.h"

#include <wx/utils.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "mainframe/cadre/main_frame.h"
#include "options/preferences/page_maj.h"
#include "possession.h"
#include "program_update/proposition.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "traduction.h"
#include "web/versions/versions.h"

namespace qovi::forms::program_update {

namespace pu = common3::web::program_update;
namespace versions = common3::web::versions;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Blocks the calling thread while the site is read. The busy cursor lasts as long as this scope,
// so it is gone before the caller shows an error box, even when the read throws. An empty result
// means there is nothing to propose.
std::optional<InfoVersion> lire_proposition() {
  wxBusyCursor attente;
  return versions::version_proposee(versions::lire_versions("qovi", app::NUMERO, DELAI_RECHERCHE),
                                    app::NUMERO, options::canal());
}

// Values go in after translation, so a translated sentence may place the markers in another order.
std::string a_jour() {
  wxString texte = _("{titre} est à jour (version {version}, canal {canal}).");
  texte.Replace(wx("{titre}"), wx(app::TITRE));
  texte.Replace(wx("{version}"), wx(app::NUMERO));
  texte.Replace(wx("{canal}"), wx(options::canal()));
  return utf8(texte);
}

}  // namespace

// A failed read returns before anything is recorded or signalled, so the launch look stays due.
void rechercher(wxWindow* frame, const std::function<void(const std::optional<InfoVersion>&)>& signaler_maj) {
  std::optional<InfoVersion> info;
  try {
    info = lire_proposition();
  } catch (const std::exception& e) {
    wxString texte = _("Impossible de joindre le site des mises à jour :\n{erreur}");
    texte.Replace(wx("{erreur}"), wx(e.what()));
    return error(frame, texte, "Mise à jour");
  }
  // Recorded and signalled before the proposal opens, since that window is modal and holds this
  // function until it is answered.
  noter_verification(info);
  signaler_maj(info);
  if (!info) return common3::ui::informer(frame, a_jour());
  proposer(frame, *info);
}

// The callback runs before this call returns, so capturing the frame by reference holds. The
// notice object may be absent and is tested first.
void rechercher(app::mainframe::MainFrame& frame) {
  rechercher(&frame, [&frame](const std::optional<InfoVersion>& info) {
    if (frame.avis_maj) frame.avis_maj->signaler_maj(info);
  });
}

void proposer(wxWindow* frame, const InfoVersion& info) {
  if (common3::ui::cree<Proposition>(frame, info)->choisir() != pu::INSTALLER) return;
  // No installer on this platform: the version's zip is opened in the browser.
  app::mainframe::ouvrir_adresse_version(frame, info);
}

namespace {
// Local date, such as 2026-12-01. The same text is written and compared, so a change of format
// makes the stored day look old once.
std::string aujourd_hui() { return fmt::format("{:%Y-%m-%d}", fmt::localtime(std::time(nullptr))); }
}  // namespace

// The answer is not looked at: finding a version and finding none both count as a check made.
void noter_verification(const std::optional<InfoVersion>&) {
  app::Config& c = app::config();
  c.set("derniere_verif_maj", aujourd_hui());
  c.save();
}

bool verification_due() {
  const app::Config& c = app::config();
  const auto voulue = c.get("verif_maj", true);
  // A missing preference counts as true. Only false, 0 and "" turn the look off; another value,
  // even the text "non", leaves it on.
  if (voulue == false || voulue == 0 || voulue == "") return false;
  const auto derniere = c.get("derniere_verif_maj");
  // Tests for a different day, not an earlier one: with 2026-12-01 stored, the look is due on
  // 2026-12-02 and also if the clock is set back to 2026-11-30.
  return !derniere.is_string() || derniere.get<std::string>() != aujourd_hui();
}

app::mainframe::ProgrammeMaj programme_maj() {
  app::mainframe::ProgrammeMaj maj;
  // The channel is read on the window's thread when the look is decided, before its thread starts.
  auto canal = std::make_shared<std::string>();
  // Both callbacks hold the same string, which outlives this function. This one must run first: it
  // fills the channel that verifier reads, which is empty until then.
  maj.verification_due = [canal] {
    *canal = options::canal();
    return verification_due();
  };
  maj.verifier = [canal] { return app::mainframe::verifier_version(*canal); };
  return maj;
}

}  // namespace qovi::forms::program_update
