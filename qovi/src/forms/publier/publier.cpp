/*
 * Runs one publication from start to end: the modal form gathers the choices, the send goes out
 * with them, and the arbiter then reads the outcome or an error box. Cancelling the form sends
 * nothing. A send that could not be noted in the out folder still counts as a success, with a
 * remark added.
 */
#include "publier/publier.h"

#include <wx/utils.h>

#include <exception>
#include <string>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "fichier/tournoi.h"
#include "publication/envoi/envoi_ffe.h"
#include "publier/publier_dialog.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::publier {

namespace {

std::string compte_rendu(const ChoixPublication& c, const db::publication::EnvoiFfe& envoi) {
  std::string texte = "Tournoi n° " + c.numero + " publié sur le site fédéral";
  // Worded from what the send reports, not from the box ticked in the form.
  texte += envoi.nettoyer ? " (sans les données privées)." : ".";
  return texte;
}

}  // namespace

void publier(wxWindow* parent, TournoiPanel& page) {
  const db::Tournoi& t = *page.t;
  ChoixPublication c;
  {
    PublierDialog dialogue(parent, t.path(), t.nom(), t.info_de("Homologation").value_or(""));
    if (dialogue.ShowModal() != wxID_OK) return;
    c = dialogue.choix();
  }
  try {
    // Destroyed as an exception unwinds, so the usual cursor is back before the error box opens.
    wxBusyCursor occupe;
    const auto envoi = db::publication::publier_tournoi_ffe(t.path(), c.numero, c.mot_de_passe, c.affiche,
                                                            "qovi", c.nettoyer, c.manuel);
    common3::ui::Remarques remarques;
    if (!envoi.note) remarques.push_back("L'envoi n'a pas pu être noté dans le dossier out.");
    common3::ui::informer(parent, compte_rendu(c, envoi), remarques);
  } catch (const std::exception& e) {
    error(parent, std::string("Publication impossible :\n") + e.what(), TITRE_PUBLIER);
  }
}

}  // namespace qovi::forms::publier
