/*
 * Runs the options dialog for the main window and applies its answers to that window, or switches
 * the reference base directly. Both entry points go through `changer_base`, which records the
 * choice in the preferences before the base service reopens from them. `options` reads what it
 * needs while the dialog is alive, and offers a restart only after it has gone.
 */
#include "options/fenetre_options.h"

#include <wx/utils.h>

#include "base/dialogues/boites.h"
#include "ffe/ffe.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/menu_fenetres.h"
#include "mainframe/volet/volet_resultats.h"
#include "options/donnees/page_base.h"
#include "options/options_dialog.h"
#include "options/preferences/page_affichage.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "traduction.h"

namespace qovi::forms::options {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

// The base service opens what the preferences name: the choice becomes theirs. True when a base opened.
bool changer_base(const std::string& provider, const std::optional<std::string>& path) {
  wxBusyCursor attente;
  app::Config& c = app::config();
  c.set("ffe_provider", provider);
  // Without a path the recorded one is kept, so going to the server and back does not lose the
  // local file.
  if (path) c.set("ffe_path", *path);
  c.save();
  app::ffe::changer_base();
  return app::ffe::base_ffe() != nullptr;
}

void indisponible(app::mainframe::MainFrame& frame) {
  error(&frame, "Base de référence indisponible :\n" + app::ffe::derniere_erreur());
}

}  // namespace

void options(app::mainframe::MainFrame& frame, int onglet, const std::optional<std::string>& provider) {
  bool langue = false, affichage = false;
  {
    // The dialog lives in this block only: a restart offer must not open over it, so the two flags
    // carry its answers out.
    OptionsDialog d(&frame, onglet, provider);
    const bool enregistre = d.ShowModal() == wxID_OK;
    if (enregistre) {
      if (frame.right) frame.right->maj_infobulles();
      frame.maj_moteur();
    }
    if (enregistre && (d.base_modifiee() || provider)) {
      const PageBase& page = *d.base;
      // The error is left out when the local file is not given or does not exist; it is shown for
      // a source that should have opened.
      if (!changer_base(page.provider(), page.is_net() ? std::nullopt : std::optional(page.path())) &&
          !page.absente())
        indisponible(frame);
      frame._database_update();
    } else if (d.base->maj_faite) {
      frame._database_update();
    }
    if (enregistre && d.affichage->zones() != app::config().vrai("zones_superposees"))
      app::mainframe::disposer_zones(app::config(), *frame.conteneur, d.affichage->zones());
    langue = enregistre && d.langue_modifiee();
    affichage = enregistre && d.affichage->modifiee();
  }
  // One offer at most: a restart for the language also brings in the new display.
  if (langue) {
    frame.redemarrage.proposer_redemarrage_langue();
  } else if (affichage) {
    wxString raison = _("Le nouvel affichage sera utilisé au prochain lancement de {titre}.");
    raison.Replace(wx("{titre}"), wx(app::TITRE));
    frame.redemarrage.proposer_redemarrage(utf8(raison), utf8(_("Affichage")));
  }
}

void choisir_base(app::mainframe::MainFrame& frame, const std::string& provider) {
  if (!changer_base(provider, std::nullopt)) {
    indisponible(frame);
    options(frame, ONGLET_BASE, provider);
  }
  // This runs after a failure too, because the new source is already recorded by then, even if the
  // dialog was cancelled.
  frame._database_update();
}

}  // namespace qovi::forms::options
