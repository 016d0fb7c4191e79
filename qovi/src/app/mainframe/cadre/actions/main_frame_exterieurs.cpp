// The commands that hand something over to another program: the settings file to an editor, the event to
// the web companion, a tournament file to the file manager, its federation page to the browser.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "bureau.h"
#include "evenement.h"
#include "web/federation/fiches.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "services/boites/boites.h"
#include "services/reglages/config.h"
#include "services/reglages/qovi_xni.h"
#include "systeme/fichiers.h"
#include "systeme/lancer.h"
#include "traduction.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;
using joueurs::tournoi_de;

namespace {

// Trims both ends and keeps inner blanks. Text that is empty or all blank returns early, because
// the length below needs a first non-blank to count from. With "  61234 " the first is at 2 and
// the last at 6, so the length is 6 + 1 - 2 = 5.
std::string sans_blancs(const std::string& texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n\f\v");
  if (debut == std::string::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(" \t\r\n\f\v") + 1 - debut);
}

// The empty text is refused explicitly because all_of is true on an empty range. The characters
// are taken as unsigned char because isdigit is undefined for negative values, which accented
// bytes can give.
bool que_des_chiffres(const std::string& texte) {
  return !texte.empty() &&
         std::all_of(texte.begin(), texte.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

void MainFrame::editer_configuration() {
  const fs::path xni = xni_utilisateur();
  try {
    // Run before the editor is given the path; a failure shows the reason and opens nothing.
    creer_qovi_xni();
  } catch (const std::system_error& e) {
    // An error code of zero carries no useful message, so the exception's own text is shown
    // instead.
    const std::string raison = e.code() ? e.code().message() : std::string(e.what());
    error(this, "Création impossible :\n" + xni.string() + "\n\n" + raison);
    return;
  }
  common3::ui::ouvrir_editeur(xni);
}

void MainFrame::ouvrir_qoviweb() {
  // Stays empty when no event is found; the companion is then launched without a file.
  std::vector<fs::path> fichiers;
  // The event open in the window first, else the one beside the current tournament.
  if (const auto page = modules_.evenements ? evenements().page_ouverte(*this) : std::nullopt;
      page && !page->empty()) {
    fichiers.push_back(*page);
  } else if (const db::Tournoi* t = tournoi_de(courant())) {
    const fs::path evenement = t->path().parent_path() / common3::NOM_FICHIER;
    // With an error code, a failed check counts as "no such file" instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(evenement, ec)) fichiers.push_back(evenement);
  }
  if (!common3::ui::lancer("qoviweb", fichiers))
    error(this, _("QOVIWEB introuvable : il doit être installé avec QOVI."));
}

void MainFrame::ouvrir_emplacement(Page& page) {
  const db::Tournoi* t = tournoi_de(&page);
  if (!t) return;
  if (!common3::ui::ouvrir_emplacement(t->path()))
    error(this, "Fichier introuvable :\n" + t->path().string());
}

void MainFrame::voir_site(Page& page) {
  const db::Tournoi* t = tournoi_de(&page);
  if (!t) return;
  // A missing field becomes an empty text, so missing, blank and non-numeric values all end in the
  // same message.
  const std::string numero = sans_blancs(t->info_de("Homologation").value_or(""));
  if (!que_des_chiffres(numero)) {
    error(this, _("Ce tournoi n'a pas de numéro d'homologation : le saisir d'abord (Tournoi > Editer)."),
          _("Voir sur le site fédéral"));
    return;
  }
  common3::ui::bureau().ouvrir_adresse(common3::web::federation_site::url_fiche_tournoi(numero));
}

}  // namespace qovi::app::mainframe
