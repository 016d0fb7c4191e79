// Opening and closing tournaments.
#include <unistd.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "application.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/voisins.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "mainframe/joueurs/pages.h"
#include "mainframe/volet/volet_joueurs.h"
#include "services/boites/boites.h"
#include "services/journal/journal_app.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;
using joueurs::page_tournoi;
using joueurs::tournoi_de;

namespace {

// Trims outer blanks first, then outer double quotes, so a pasted path with spaces around
// "/t/Open.dade" in quotes gives /t/Open.dade. Blanks inside the quotes are kept. A relative path
// is resolved against the current directory.
std::string chemin_normal(const std::string& brut) {
  const auto debut = brut.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return fs::absolute("").string();
  std::string t = brut.substr(debut, brut.find_last_not_of(" \t\r\n") - debut + 1);
  const auto d = t.find_first_not_of('"');
  t = d == std::string::npos ? std::string() : t.substr(d, t.find_last_not_of('"') - d + 1);
  return fs::absolute(fs::path(t)).string();
}

// The unsigned char parameter matters: a byte above 127, as in an accented name, could reach
// tolower as a negative number, which is undefined.
std::string minuscules(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Only a transfer refers to other tournaments here, by its source or its target. Groups are
// searched at any depth, and null members are skipped.
bool pointe_vers(const db::Annulation& a, const db::Tournoi* fermant) {
  if (a.genre == "transfert" && (a.source == fermant || a.cible == fermant)) return true;
  return std::any_of(a.groupe.begin(), a.groupe.end(),
                     [&](const auto& membre) { return membre && pointe_vers(*membre, fermant); });
}

}  // namespace

// A group goes as a whole even when a single member points to the closing tournament. Otherwise a
// later undo could follow a pointer to a destroyed object.
void oublier_annulations(db::Tournoi& t, const db::Tournoi* fermant) {
  std::erase_if(t.annulations, [&](const auto& a) { return a && pointe_vers(*a, fermant); });
}

// SQLite writes its journal beside the file: a writable file in a read-only folder cannot be changed.
void controler_ouvrable(const fs::path& chemin) {
  // Tested before the regular-file check, which would reduce the more precise message to "Fichier
  // introuvable".
  if (const auto nature = db::nature_speciale(chemin))
    throw std::runtime_error("Ce n'est pas un fichier de tournoi mais " + *nature);
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec)) throw std::runtime_error("Fichier introuvable");
  if (::access(chemin.c_str(), W_OK) != 0)
    throw std::runtime_error("Le fichier Dade est protégé en écriture...");
  if (::access(chemin.parent_path().c_str(), W_OK) != 0)
    throw std::runtime_error("Le dossier du fichier Dade est protégé en écriture...");
  // Compared in lower case, so "OPEN.DADE" is accepted.
  const std::string extension = minuscules(chemin.extension().string());
  if (extension != ".dade" && extension != ".mdb") throw std::runtime_error("Format de Fichier inconnu");
}

// A file that has vanished leaves the recent list before controler_ouvrable throws; the menu is
// rebuilt only when retirer_fichier reports a removal.
void MainFrame::verifier_ouvrable(const fs::path& chemin) {
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec) && config().retirer_fichier(chemin)) maj_recents();
  controler_ouvrable(chemin);
}

// Both paths go through the same normalisation before being compared. Null means that no open page
// holds the file.
Page* MainFrame::page_de_fichier(const std::string& chemin) const {
  const std::string cle = db::registre::chemin_normalise(chemin);
  for (Page* page : panels())
    if (PageTournoi* p = page_tournoi(page); p && db::registre::chemin_normalise(p->path()) == cle)
      return page;
  return nullptr;
}

// Opens the tournament before creating any window, so a failure there leaves nothing to undo and
// goes up to ouvrir. Afterwards the page is added, the recent list and menus are updated, and the
// layout is settled before the page is shown. Messages are deferred so that they appear over a
// finished window.
Page* MainFrame::creer_page(const fs::path& chemin, bool selectionner) {
  wxWindowUpdateLocker gel(this);
  Page* page = nullptr;
  std::string avis;
  std::vector<std::string> reglees;  // what became of a write a kill left
  {
    wxBusyCursor occupe;
    auto t = db::Tournoi::ouvrir_ou_lire(chemin, avis);
    // Must be taken now: t is moved into the page below.
    reglees = t->prendre_ecritures_reglees();
    std::string titre = t->nom_fichier();
    // A file of the same name from another folder (a restored copy) is told apart by its folder.
    for (Page* autre : panels())
      if (PageTournoi* p = page_tournoi(autre); p && fs::path(p->path()).stem() == t->path().stem()) {
        // With Open.dade already open, a second one from the folder sauve is titled "Open
        // (sauve)". The earlier tab keeps its title.
        titre += " (" + t->path().parent_path().filename().string() + ")";
        break;
      }
    const std::string infobulle = t->nom() + "\n" + t->path().string();
    wxWindow* parent = conteneur->creer_parent(titre);
    try {
      page = modules_.page(parent, std::move(t), *this);
    } catch (...) {
      // A window made for this tournament alone goes with it; the notebook of the tabs mode stays.
      if (parent != conteneur->fenetre) parent->Destroy();
      throw;
    }
    conteneur->ajouter(page, titre, infobulle, selectionner);
  }
  // Reached only once the page exists, so a file that failed to open is not added to the recent
  // list. In a batch, ouvrir_plusieurs refreshes the menu once at the end.
  config().add_last_file(chemin);
  if (!_ouverture_groupee) maj_recents();
  if (selectionner) maj_etat();
  body->Layout();
  if (PageTournoi* p = page_tournoi(page)) p->finaliser_affichage();
  // In windows mode each page has its own window to size; in tabs mode only the selected page
  // needs it.
  if (mode_fenetres_ || selectionner) dimensionneur->_ajuster_avant_affichage(page);
  conteneur->montrer(page, selectionner);
  // After a batch too, once the window is drawn again.
  if (!avis.empty())
    common3::ui::differer(page, [this, texte = chemin.string() + "\n\n" + avis] { error(this, texte); });
  if (!reglees.empty())
    common3::ui::differer(page,
                          [this, texte = chemin.string(), reglees] { informer_boite(this, texte, reglees); });
  // reglee is true when settled writes are already being reported, so reprendre_coupees drops its
  // notes without telling the same story twice.
  common3::ui::differer(page, [this, page, reglee = !reglees.empty()] { reprendre_coupees(page, reglee); });
  return page;
}

// Returns the existing page when the file is already open, and null on failure. Errors go to the
// caller's list if there is one, otherwise to a box at once.
Page* MainFrame::ouvrir(const std::string& path, bool selectionner, std::vector<std::string>* erreurs) {
  const std::string chemin = chemin_normal(path);
  try {
    verifier_ouvrable(chemin);
    if (Page* deja = page_de_fichier(chemin)) {
      if (selectionner) conteneur->selectionner(deja);
      return deja;
    }
    Page* page = creer_page(chemin, selectionner);
    // The consistency check waits until the opening has returned to the event loop.
    common3::ui::differer(page, [page] {
      if (PageTournoi* p = page_tournoi(page)) p->controler_coherence("ouverture");
    });
    return page;
  } catch (const db::FichierVoisinEcarte& e) {
    // The file opens at the next try, as it came; the note beside it is settled
    // now too, or set aside when another tournament left it.
    std::string texte = e.what();
    for (const auto& note : db::regler_note_sans_onglet(chemin)) texte += "\n\n" + note;
    app::journal().erreur(texte);
    if (erreurs)
      erreurs->push_back(chemin + "\n" + texte);
    else
      avertir_boite(this, chemin + "\n\n" + texte, "Journal mis de côté");
    return nullptr;
  } catch (const std::exception& e) {
    if (erreurs)
      erreurs->push_back(chemin + "\n" + e.what());
    else
      error(this, chemin + "\n\n" + e.what());
    return nullptr;
  }
}

// Opens several files with one redraw, one menu refresh and one error box. The result keeps a null
// for each file that failed, so with a bad second path out of three it reads page, null, page.
std::vector<Page*> MainFrame::ouvrir_plusieurs(const std::vector<std::string>& paths) {
  std::vector<std::string> chemins;
  std::copy_if(paths.begin(), paths.end(), std::back_inserter(chemins),
               [](const auto& p) { return !p.empty(); });
  if (_tester_fichiers && !chemins.empty()) {
    // Cleared before the call, so the check runs once even if it throws or leads back here.
    _tester_fichiers = false;
    chemins = modules_.controler_fichiers(*this, chemins);
  }
  // A single file takes the ordinary path: selected, with its own error box.
  if (chemins.size() <= 1) {
    std::vector<Page*> pages;
    for (const auto& c : chemins) pages.push_back(ouvrir(c, true));
    return pages;
  }
  std::vector<Page*> resultat;
  std::vector<std::string> erreurs;
  {
    wxWindowUpdateLocker gel(this);
    _ouverture_groupee = true;
    try {
      wxBusyCursor occupe;
      for (const auto& c : chemins) resultat.push_back(ouvrir(c, false, &erreurs));
    } catch (...) {
      // If the flag stayed set, later single openings would no longer refresh the recent list.
      _ouverture_groupee = false;
      throw;
    }
    _ouverture_groupee = false;
    std::vector<Page*> ouvertes;
    std::copy_if(resultat.begin(), resultat.end(), std::back_inserter(ouvertes), [](Page* p) { return p; });
    // The last file that did open is selected, even when the last path failed.
    if (!ouvertes.empty()) conteneur->selectionner(ouvertes.back());
    maj_recents();
    maj_etat();
    body->Layout();
    for (Page* page : ouvertes)
      if (PageTournoi* p = page_tournoi(page)) p->finaliser_affichage();
    // In windows mode creer_page has already sized each page.
    if (!mode_fenetres_ && !ouvertes.empty()) dimensionneur->_ajuster_avant_affichage(ouvertes.back());
  }
  // Shown after the block so that the update lock is released and the window is drawn behind the
  // box.
  if (!erreurs.empty()) {
    std::string texte;
    for (const auto& e : erreurs) texte += (texte.empty() ? "" : "\n\n") + e;
    error(this, texte, "Ouverture des tournois");
  }
  return resultat;
}

// What the rest of the window holds of a closing tournament goes before the tournament does.
void MainFrame::_liberer(Page* page) {
  // This order matters: other parts drop their references while the tournament still exists, and
  // only then does the page close it.
  if (db::Tournoi* t = tournoi_de(page)) oublier_tournoi(*t);
  if (PageTournoi* p = page_tournoi(page)) p->fermer();
}

// Clears the side pane and the undo lists of the open tournaments, where a transfer may still
// point to this one.
void MainFrame::oublier_tournoi(const db::Tournoi& ancien) {
  left->oublier(ancien);
  for (Page* autre : panels())
    if (db::Tournoi* a = tournoi_de(autre)) oublier_annulations(*a, &ancien);
}

// The notebook deletes the page itself after this returns, so the state update is posted; run now,
// it would still count the closing page.
void MainFrame::_fermeture_utilisateur(Page* page) {
  _liberer(page);
  common3::ui::differer(this, [this] { maj_etat(); });
}

// Closing from the program removes the page here, so the state can be updated at once.
void MainFrame::fermer(Page& page) {
  _liberer(&page);
  conteneur->retirer(&page);
  maj_etat();
}

// The lock hides the intermediate states, since fermer updates the menus after each page.
void MainFrame::fermer_tout() {
  wxWindowUpdateLocker gel(this);
  for (Page* page : panels()) fermer(*page);
  // The information line spoke of a tournament that is no longer open.
  status->set_info("");
}

}  // namespace qovi::app::mainframe
