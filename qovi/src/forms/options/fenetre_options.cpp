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

// The base service opens what the preferences name: the page's choice becomes theirs.
void changer_base(app::mainframe::MainFrame& frame, const PageBase& page) {
  wxBusyCursor attente;
  app::Config& c = app::config();
  c.set("ffe_provider", page.provider());
  if (!page.is_net()) c.set("ffe_path", page.path());
  c.save();
  app::ffe::changer_base();
  if (!app::ffe::base_ffe() && !page.absente())
    error(&frame, "Base de référence indisponible :\n" + app::ffe::derniere_erreur());
}

}  // namespace

void options(app::mainframe::MainFrame& frame, int onglet, const std::optional<std::string>& provider) {
  bool langue = false, affichage = false;
  {
    OptionsDialog d(&frame, onglet, provider);
    const bool enregistre = d.ShowModal() == wxID_OK;
    if (enregistre) {
      if (frame.right) frame.right->maj_infobulles();
      frame.maj_moteur();
    }
    if (enregistre && (d.base_modifiee() || provider)) {
      changer_base(frame, *d.base);
      frame._database_update();
    } else if (d.base->maj_faite) {
      frame._database_update();
    }
    if (enregistre && d.affichage->zones() != app::config().vrai("zones_superposees"))
      app::mainframe::disposer_zones(app::config(), *frame.conteneur, d.affichage->zones());
    langue = enregistre && d.langue_modifiee();
    affichage = enregistre && d.affichage->modifiee();
  }
  if (langue) {
    frame.redemarrage.proposer_redemarrage_langue();
  } else if (affichage) {
    wxString raison = _("Le nouvel affichage sera utilisé au prochain lancement de {titre}.");
    raison.Replace(wx("{titre}"), wx(app::TITRE));
    frame.redemarrage.proposer_redemarrage(utf8(raison), utf8(_("Affichage")));
  }
}

}  // namespace qovi::forms::options
