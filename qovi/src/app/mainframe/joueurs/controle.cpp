// The two rules of an event when a player enters one of its tournaments directly: an exclusive event
// asks before a second tournament, and the player leaves the event's waiting list.
#include <wx/msgdlg.h>

#include <algorithm>
#include <set>
#include <utility>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "registre/attente/inscription.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "registre/rapprochement/presences.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace reg = db::registre;
using common3::ui::wx;

namespace {

// Cuts blanks at both ends: for "  Jean " debut is 2 and the last non-blank is 5, so 4 characters
// are kept. Text made only of blanks returns early, because npos is no valid start for substr.
std::string sans_blancs(const std::string& s) {
  const auto debut = s.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return "";
  return s.substr(debut, s.find_last_not_of(" \t\r\n") - debut + 1);
}

// The trim removes the joining space when one part is missing: an empty Nom with "Jean" gives
// "Jean", and two empty parts give an empty name.
std::string nom_de(const db::Fiche& fiche) {
  return sans_blancs(db::texte(db::champ(fiche, "Nom")) + " " + db::texte(db::champ(fiche, "Prenom")));
}

// The event's other places of this player, the waiting list left out; the search's own failure is
// logged and counts as none.
std::vector<reg::Presence> doublons(const common3::Evenement& ev, const db::Fiche& fiche,
                                    const db::Tournoi& t, const std::vector<std::string>& sauf,
                                    const reg::Ouverts& ouverts) {
  try {
    // The target's own file is left out, since being in it is not being elsewhere, and so are the
    // files the caller names in sauf.
    std::vector<std::filesystem::path> exclus{t.path()};
    exclus.insert(exclus.end(), sauf.begin(), sauf.end());
    std::vector<reg::Presence> places = reg::inscrit_ailleurs(ev, fiche, ouverts, exclus);
    std::erase_if(places, [](const reg::Presence& p) { return p.tournoi == reg::NOM_REGISTRE; });
    return places;
  } catch (const std::exception& e) {
    journal().erreur(std::string("Contrôle des doublons de l'événement : ") + e.what());
    // An empty list makes _controle_evenement answer true, so a failed search does not hold up a
    // registration.
    return {};
  }
}

}  // namespace

// True means the registration may go on. With refus no box is shown: a line is added to it and the
// answer is false, which lets a caller gather the refusals of several players. Without it the user
// decides.
bool MainFrame::_controle_evenement(const db::Fiche& fiche, db::Tournoi& t,
                                    const std::vector<std::string>& sauf, std::vector<std::string>* refus) {
  const std::optional<common3::Evenement> ev = reg::evenement_de(t.path());
  if (!ev || !ev->exclusif || reg::est_registre(t.path())) return true;
  const std::vector<reg::Presence> places = doublons(*ev, fiche, t, sauf, tournois_par_chemin());
  if (places.empty()) return true;
  // The set names each tournament once and in order: two places in A and one in B read "A, B".
  std::set<std::string> noms;
  for (const reg::Presence& p : places) noms.insert(p.tournoi);
  std::string tournois;
  for (const std::string& n : noms) tournois += (tournois.empty() ? "" : ", ") + n;
  const std::string nom = nom_de(fiche);
  if (refus) {
    refus->push_back(nom + " : déjà inscrit dans " + tournois + " (événement exclusif)");
    return false;
  }
  const std::string question = nom + " est déjà inscrit dans " + tournois +
                               ".\n\nL'événement est exclusif : un joueur ne joue qu'un seul tournoi.\n"
                               "L'inscrire quand même dans « " +
                               t.nom() + " » ?";
  // No is the default button, and any answer but Yes counts as a refusal.
  return wxMessageBox(wx(question), wx(std::string(TITRE) + " - Doublon"),
                      wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) == wxYES;
}

// Unlike the check above, this applies whether or not the event is exclusive. Registering into the
// waiting-list file itself removes nobody.
void MainFrame::_retirer_du_registre(db::Tournoi& t, const db::Fiche& fiche) {
  const std::optional<common3::Evenement> ev = reg::evenement_de(t.path());
  if (!ev || reg::est_registre(t.path())) return;
  try {
    {
      std::unique_ptr<reg::Registre> registre = registre_ouvert(*ev);
      if (!registre) return;
      db::Tournoi& attente = *registre->t;
      // Refs and names are copied out first, because supprimer changes the very list being walked
      // and the name is still needed for the status text afterwards.
      std::vector<std::pair<int, std::string>> partants;
      // Only a sure match leaves; one that rests on names alone stays. A player already paired in
      // the waiting list stays too, as he would lose his games.
      for (const db::Joueur* j : std::as_const(attente).liste_joueurs())
        if (reg::meme_joueur(j->fiche, fiche) == reg::OUI && !j->premiere_ronde_appariee())
          partants.emplace_back(j->ref, j->nom_complet());
      for (const auto& [ref, nom] : partants) {
        // The removal follows from the registration: the waiting list's tab must not offer to undo it.
        db::saisies::supprimer(attente, ref, joueurs::origine(this), false);
        status->set_info(nom + " retiré des joueurs en attente (affecté à " + t.nom() + ")");
      }
    }
    // The block above has ended, so registre is released before the page is refreshed. The refresh
    // also runs when nobody was removed.
    joueurs::rafraichir(page_de_fichier(reg::chemin_registre(*ev)));
  } catch (const std::exception& e) {
    // The failure is only logged: the player's registration in t is not taken back.
    journal().erreur(std::string("Inscriptions de l'événement : ") + e.what());
  }
}

}  // namespace qovi::app::mainframe
