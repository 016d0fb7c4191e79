#include "tournament_create/creation/creation.h"

#include <unistd.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "acceleration/acceleration.h"
#include "base/base.h"
#include "choix_fichiers.h"
#include "coupe/coupe.h"
#include "departages/departages.h"
#include "fenetre/resources.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "publication/parametres/parametres_publication.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "services/reglages/config.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/tables/types.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::tournament_create {

namespace {

namespace fs = std::filesystem;
using app::mainframe::MainFrame;
using app::mainframe::PageTournoi;

db::Tournoi* tournoi_de(wxWindow* page) {
  auto* p = dynamic_cast<PageTournoi*>(page);
  return p ? p->tournoi() : nullptr;
}

// Case and separators do not tell two paths apart here: the file may come from another system.
std::string cle(const fs::path& chemin) {
  std::string texte = fs::absolute(chemin).lexically_normal().string();
  std::replace(texte.begin(), texte.end(), '\\', '/');
  std::transform(texte.begin(), texte.end(), texte.begin(), [](unsigned char c) { return std::tolower(c); });
  return texte;
}

bool inscriptible(const fs::path& dossier) {
  std::error_code ec;
  return !dossier.empty() && fs::is_directory(dossier, ec) && ::access(dossier.c_str(), W_OK | X_OK) == 0;
}

// The first folder the user can write of: the source's, the recent ones, the documents folder, the home
// folder. Left to the toolkit, the chooser proposes the current folder, which a program started from a
// checkout or a system folder may not write.
fs::path dossier_depart(db::Tournoi* modele) {
  std::vector<fs::path> dossiers;
  if (modele) dossiers.push_back(modele->path().parent_path());
  for (auto& d : app::config().dossiers_recents()) dossiers.emplace_back(std::move(d));
  dossiers.emplace_back(wxStandardPaths::Get().GetDocumentsDir().utf8_string());
  dossiers.emplace_back(wxGetHomeDir().utf8_string());
  for (const fs::path& d : dossiers)
    if (inscriptible(d)) return d;
  return {};
}

bool ouvert(MainFrame& frame, const fs::path& chemin) {
  for (wxWindow* page : frame.panels())
    if (const auto* t = tournoi_de(page); t && cle(t->path()) == cle(chemin)) return true;
  return false;
}

// The new file from the preferred blank tournament, else the shipped one; then what INFO cannot hold.
// Returns what the model held that the new file leaves out (its triggers and views).
std::vector<std::string> creer(const fs::path& chemin, const Valeurs& v, const std::string& mot_de_passe) {
  const std::string modele = app::config()["modele_path"].get<std::string>();
  std::error_code erreur;
  std::vector<std::string> retires;
  if (fs::is_regular_file(modele, erreur)) {
    retires = db::creer_tournoi(chemin, v.info, fs::path(modele));
  } else if (const auto contenu = app::resources::lire(app::resources::MODELE)) {
    retires = db::creer_tournoi_contenu(chemin, v.info, *contenu);
  } else {
    retires = db::creer_tournoi(chemin, v.info, fs::path(modele));
  }
  db::acceleration::enregistrer_systeme(chemin, v.acceleration, v.acceleration_def);
  if (!v.departages.empty()) db::departages::ecrire(chemin, v.departages);
  db::exempt::definir(chemin, v.points_exempt);
  db::numerotation::definir(chemin, v.table_format, db::Valeur(std::int64_t{v.table_depart}));
  if (!mot_de_passe.empty()) db::publication::enregistrer_mot_de_passe_tournoi(chemin, mot_de_passe);
  if (v.coupe && !v.coupe->empty()) db::coupe::definir(chemin, true, *v.coupe == "AR");
  return retires;
}

}  // namespace

void nouveau_tournoi(MainFrame& frame, wxWindow* source) {
  db::Tournoi* modele = source ? tournoi_de(source) : nullptr;
  if (source && !modele) return;
  TournamentCreateDialog dialogue(&frame, nullptr, modele);
  // A file refused (a tab holds it, its folder cannot be written) or the choice given up brings the
  // form back as it was filled.
  while (dialogue.ShowModal() == wxID_OK) {
    const Valeurs v = dialogue.valeurs();
    const auto chemin = common3::ui::choix_fichiers().enregistrer(
        &frame, {"Créer un Tournoi", dossier_depart(modele), nom_fichier_propose(v.info) + ".dade",
                 "Base de tournoi (*.dade)|*.dade"});
    if (!chemin) continue;
    if (ouvert(frame, *chemin)) {
      error(&frame, "Ce tournoi est ouvert : fermez-le avant de l'écraser.");
      continue;
    }
    std::vector<std::string> retires;
    try {
      db::creer_a_la_place(*chemin, [&] { retires = creer(*chemin, v, dialogue.mot_de_passe()); });
    } catch (const std::exception& e) {
      error(&frame, e);
      continue;
    }
    if (!retires.empty())
      informer_boite(
          &frame,
          "Le modèle de tournoi contenait ce que nos programmes ne créent pas ; le nouveau tournoi ne "
          "l'a pas repris :",
          retires);
    try {
      frame.ouvrir(chemin->string(), true);
    } catch (const std::exception& e) {
      error(&frame, e);
    }
    return;
  }
}

void editer_tournoi(MainFrame& frame, wxWindow& page) {
  db::Tournoi* t = tournoi_de(&page);
  if (!t) return;
  TournamentCreateDialog dialogue(&frame, t);
  auto* onglet = dynamic_cast<TournoiPanel*>(&page);
  if (onglet)
    // A save refused for another program's write: the tab reads the file, and the dialog goes on with
    // the tab's new model.
    dialogue.relire = [onglet] {
      onglet->relire_avant_ecriture();
      return onglet->t.get();
    };
  if (dialogue.ShowModal() != wxID_OK) return;
  if (onglet) {
    onglet->apres_reglages(dialogue.annexes_enregistrees());
    t = onglet->t.get();
  } else if (!t->modifie_ailleurs()) {
    t->load_info();
  }
  frame.conteneur->set_infobulle(&page, t->nom() + "\n" + t->path().string());
  if (onglet) alerte_tables(onglet->actions());
}

}  // namespace qovi::forms::tournament_create
