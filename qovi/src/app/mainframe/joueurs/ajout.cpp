// Registering one player in an open tournament, and the players the arbiter placed there by hand.
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "saisie/exempt.h"
#include "listes/sexe.h"
#include "saisie/saisies.h"
#include "services/boites/boites.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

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

// Checked in when the tournament has begun and the arbiter checks players in: he is there, and the
// check-in question before each pairing would otherwise name him at every round.
db::Fiche fiche_en_cours(const db::Tournoi& t, db::Fiche fiche) {
  const auto joueurs = t.liste_joueurs();
  const bool pointage = std::any_of(joueurs.begin(), joueurs.end(), [](const db::Joueur* j) {
    return db::vrai(db::champ(j->fiche, "Pointe"));
  });
  if (t.derniere_ronde() >= 1 && pointage) fiche["Pointe"] = std::int64_t{1};
  return fiche;
}

std::string rondes_texte(int derniere) {
  return derniere == 1 ? "la ronde 1" : "les rondes 1 à " + std::to_string(derniere);
}

// The rounds already paired when a player is entered: the arbiter says what they give him, since an
// untouched round scores nothing without a word. Returns the part of the status text.
std::string rondes_manquees(wxWindow* fenetre, db::Tournoi& t, int ref) {
  const int derniere = t.derniere_ronde();
  const db::Joueur* j = t.joueur(ref);
  if (derniere < 1 || !j) return "";
  const double bye = db::exempt::points(t.path());
  const bool joker = bye > 0;
  const std::string statut_joker = bye == 0.5 ? "joker_demi" : "joker_1";
  const std::string libelle_joker = bye == 0.5 ? "Joker ½ point" : "Joker 1 point";
  const std::string rondes = rondes_texte(derniere);
  wxMessageDialog question(fenetre,
                           common3::ui::wx(j->nom_complet() + " arrive après " + rondes + ", déjà appariée" +
                                           (derniere > 1 ? "s" : "") + ".\nQue reçoit-" +
                                           (db::listes::_sexe(*j) == "F" ? "elle" : "il") + " pour " +
                                           (derniere > 1 ? "ces rondes" : "cette ronde") + " ?"),
                           common3::ui::wx(std::string(TITRE) + " - Inscription"),
                           (joker ? wxYES_NO | wxCANCEL : wxYES_NO) | wxICON_QUESTION);
  if (joker)
    question.SetYesNoCancelLabels(common3::ui::wx("0 point (absent)"), common3::ui::wx(libelle_joker),
                                  common3::ui::wx("Laisser disponible"));
  else
    question.SetYesNoLabels(common3::ui::wx("0 point (absent)"), common3::ui::wx("Laisser disponible"));
  const int reponse = question.ShowModal();
  std::string statut, libelle;
  if (reponse == wxID_YES) {
    statut = "absent";
    libelle = "0 point (absent)";
  } else if (joker && reponse == wxID_NO) {
    statut = statut_joker;
    libelle = libelle_joker;
  } else {
    return " ; " + rondes + " : laissée" + (derniere > 1 ? "s" : "") + " disponible" +
           (derniere > 1 ? "s" : "");
  }
  try {
    for (int r = 1; r <= derniere; ++r)
      if (t.joueur(ref)->parties[static_cast<std::size_t>(r)].cl == "R")
        db::saisies::changer_absence(t, ref, r, statut, joueurs::origine(fenetre));
  } catch (const std::exception& e) {
    error(fenetre, e.what());
  }
  return " ; " + rondes + " : " + libelle;
}

}  // namespace

db::saisies::Origine joueurs::origine(wxWindow* fenetre) {
  wxWeakRef<wxWindow> f(fenetre);
  return {"qovi", [f](const std::string& texte) {
            journal().erreur(texte);
            if (f)
              f->CallAfter([f, texte] {
                if (f) error(f.get(), texte, "Journal des saisies");
              });
          }};
}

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
  // Reading it again may replace the tab's tournament: taken only once that is done.
  if (PageTournoi* p = joueurs::page_tournoi(cible); p && !p->relire_avant_ecriture()) {
    if (refus) signaler("le fichier du tournoi ne peut pas être lu.");
    return false;
  }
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
    ref = db::saisies::inscrire(*t, fiche_en_cours(*t, fiche), joueurs::origine(this));
  } catch (const std::exception& e) {
    signaler(e.what());
    return false;
  }
  if (retirer_registre) _retirer_du_registre(*t, fiche);
  const std::string manquees = refus ? std::string() : rondes_manquees(this, *t, ref);
  registre_a_jour(t->path().string());
  joueurs::rafraichir(cible);
  if (PageTournoi* p = joueurs::page_tournoi(cible)) p->selectionner_joueur(ref);
  const db::Joueur* nouveau = t->joueur(ref);
  status->set_info((nouveau ? nouveau->nom_complet() + " " + db::listes::accorde(*nouveau, "inscrit")
                            : std::string(" inscrit")) +
                   (autre_page ? " dans " + t->nom_fichier() : std::string()) + manquees);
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
