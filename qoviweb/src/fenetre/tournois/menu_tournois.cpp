// The Tournois tab's context menu and its actions on one row.
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <functional>

#include "actions/boites.h"
#include "bureau.h"
#include "constantes.h"
#include "fenetre.h"
#include "serveur/http/requete.h"
#include "systeme/fichiers.h"
#include "systeme/lancer.h"
#include "texte_ui.h"
#include "tournois/panneau_tournois.h"

namespace qw::fenetre {

namespace {

// Each entry gets an id of its own and the handler is bound to that id, so a click runs this
// entry's action alone. The menu's binding owns the action, with all it captured.
void ajouter(wxMenu& menu, const std::string& libelle, bool actif, std::function<void()> action) {
  const int id = wxWindow::NewControlId();
  menu.Append(id, common3::ui::wx(libelle));
  menu.Enable(id, actif);
  menu.Bind(
      wxEVT_MENU, [action = std::move(action)](wxCommandEvent&) { action(); }, id);
}

}  // namespace

void PanneauTournois::_menu(wxContextMenuEvent&) {
  // GetNextItem gives -1 when no row is selected, and menu_pour then returns null. PopupMenu
  // returns once the menu is closed, so the menu outlives its display.
  if (const auto menu = menu_pour(liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)))
    PopupMenu(menu.get());
}

std::unique_ptr<wxMenu> PanneauTournois::menu_pour(long i) {
  if (i < 0 || i >= static_cast<long>(_lignes.size())) return nullptr;
  // A copy, and the actions capture copies in turn: _afficher clears and refills _lignes, which
  // would leave a reference dangling.
  const Reference ligne = _lignes[static_cast<std::size_t>(i)];
  const bool en_marche = principale.serveur.actif();
  const std::string tag = encoder_pourcent(ligne.tag);
  auto menu = std::make_unique<wxMenu>();
  // The pause action takes the raw tag; the page addresses below take the percent-encoded one.
  ajouter(*menu, ligne.etat == "pause" ? "Reprendre " + ligne.tag : "Mettre " + ligne.tag + " en pause",
          ligne.etat != "erreur", [this, t = ligne.tag] { _pause(t); });
  menu->AppendSeparator();
  ajouter(*menu, "Voir les rondes dans le navigateur", en_marche,
          [this, tag] { _page("ronde.html?t=" + tag); });
  ajouter(*menu, "Voir le pointage dans le navigateur", en_marche,
          [this, tag] { _page("pointage.html?t=" + tag + "&onglet=TOUS"); });
  menu->AppendSeparator();
  const bool fichier = !ligne.fichier.empty();
  ajouter(*menu, "Ouvrir dans qovi", fichier, [this, f = ligne.fichier] { _qovi(f); });
  ajouter(*menu, "Ouvrir l'emplacement du fichier", fichier, [this, i] { _emplacement(i); });
  return menu;
}

void PanneauTournois::_pause(const std::string& tag) {
  // Redraws at once instead of waiting for the next tick: the state shown is worked out from the
  // pauses at display time.
  principale.basculer_pause_tournoi(tag);
  _afficher();
}

void PanneauTournois::_page(const std::string& chemin) {
  common3::ui::bureau().ouvrir_adresse(principale.adresse("127.0.0.1") + chemin);
}

void PanneauTournois::_qovi(const std::filesystem::path& fichier) {
  if (!common3::ui::lancer("qovi", {fichier}))
    avertir(this, "qovi introuvable : il doit être installé avec qoviweb.", std::string(TITRE));
}

// Also reached by a double-click on a row, which does not go through the menu's enabled state, so
// the index and the empty path are checked here.
void PanneauTournois::_emplacement(long i) {
  if (i < 0 || i >= static_cast<long>(_lignes.size())) return;
  const auto& fichier = _lignes[static_cast<std::size_t>(i)].fichier;
  if (!fichier.empty()) common3::ui::ouvrir_emplacement(fichier);
}

}  // namespace qw::fenetre
