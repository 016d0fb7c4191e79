// Registering one player in an open tournament, and the players the arbiter placed there by hand.
#include <filesystem>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "services/boites/boites.h"
#include "status_strip/main_status_strip.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;
namespace reg = db::registre;

namespace {

std::string code(const db::Fiche& fiche, std::string_view cle) {
  return reg::texte_vrai(db::champ(fiche, cle));
}

// Within one tournament a player is his federation code when he has one, else his reference.
const db::Joueur* deja_inscrit(const db::Tournoi& t, const db::Fiche& fiche) {
  const std::string nr = code(fiche, "NrFFE");
  const std::string ref = code(fiche, "RefFFE");
  for (const db::Joueur* j : t.liste_joueurs()) {
    if (!nr.empty() && nr == code(j->fiche, "NrFFE")) return j;
    if (!ref.empty() && ref == code(j->fiche, "RefFFE")) return j;
  }
  return nullptr;
}

}  // namespace

bool MainFrame::_ajouter(const db::Fiche& fiche, Page* page, std::vector<std::string>* refus, bool controle,
                         const std::vector<std::string>& sauf, bool retirer_registre) {
  const auto signaler = [&](const std::string& message, bool nomme = false) {
    if (!refus)
      error(this, message);
    else if (nomme)
      refus->push_back(message);
    else
      refus->push_back(db::texte(db::champ(fiche, "Nom")) + " " + db::texte(db::champ(fiche, "Prenom")) +
                       " : " + message);
  };
  const bool autre_page = page && page != courant();
  Page* cible = page ? page : courant();
  db::Tournoi* t = joueurs::tournoi_de(cible);
  if (!t) {
    signaler("Ouvrez d'abord un tournoi.");
    return false;
  }
  if (const db::Joueur* j = deja_inscrit(*t, fiche)) {
    signaler(j->nom_complet() + " est déjà inscrit dans ce tournoi.", true);
    return false;
  }
  if (controle && !_controle_evenement(fiche, *t, sauf, refus)) return false;
  int ref = 0;
  try {
    ref = t->ajouter_joueur(fiche);
  } catch (const std::exception& e) {
    signaler(e.what());
    return false;
  }
  if (retirer_registre) _retirer_du_registre(*t, fiche);
  registre_a_jour(t->path().string());
  joueurs::rafraichir(cible);
  if (PageTournoi* p = joueurs::page_tournoi(cible)) p->selectionner_joueur(ref);
  const db::Joueur* nouveau = t->joueur(ref);
  status->set_info((nouveau ? nouveau->nom_complet() : std::string()) + " inscrit" +
                   (autre_page ? " dans " + t->nom_fichier() : std::string()));
  return true;
}

void MainFrame::_noter_places_main(const std::string& chemin, const std::vector<db::Fiche>& fiches) {
  const std::optional<common3::Evenement> ev = reg::evenement_de(chemin);
  if (!ev) return;
  const std::string registre = reg::chemin_registre(*ev);
  std::error_code ec;
  if (registre.empty() || !fs::is_regular_file(registre, ec)) return;
  const std::string cle = reg::chemin_normalise(chemin);
  std::string nom;
  for (const auto& [court, complet] : reg::fichiers_tournois(*ev))
    if (reg::chemin_normalise(complet) == cle) {
      nom = court;
      break;
    }
  if (nom.empty()) return;
  auto& places = _places_main[ev->chemin];
  for (const db::Fiche& fiche : fiches) places.emplace_back(fiche, nom);
}

}  // namespace qovi::app::mainframe
