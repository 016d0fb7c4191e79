// The tab and its file: the two-second watch for another program's writes, the reload, the close.
#include <wx/dialog.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"

#include "boucles_modales.h"
#include "export/journal.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "rejeu/avis_manques.h"
#include "rejeu/relecture.h"
#include "saisie/saisies.h"
#include "services/journal/journal_app.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

// In the log too: the status bar keeps only the last word, and another tab's reload may replace it.
void dire_recharge(app::mainframe::HoteOnglet& frame, const db::Tournoi& t) {
  const std::string texte = t.nom_fichier() + " rechargé (modifié par un autre programme)";
  app::journal().info(texte);
  frame.informer_statut(texte);
}

std::string texte_illisible(const db::Tournoi& t, const std::exception& e) {
  return t.nom_fichier() + " ne peut plus être lu (" + e.what() +
         ") : aucune saisie n'est enregistrée tant qu'il ne peut pas être relu.";
}

// INFO variables that no list of the tab shows, sorts or filters by: what describes the tournament, its
// schedule, its prizes and its club and league standings.
bool hors_des_listes(const std::string& variable) {
  static const std::set<std::string, std::less<>> descriptives = {
      "Nom", "Lieu", "Arbitre", "DateDebut", "DateFin", "Homologation", "Cadence"};
  return descriptives.contains(variable) ||
         std::ranges::any_of(std::array{"DateRd", "Prix", "ClassementClub", "ClassementLigue"},
                             [&](const char* debut) { return variable.starts_with(debut); });
}

// What the lists are filled from that a read of the file may change.
struct ContenuListes {
  int ronde = 0;
  std::map<std::string, std::string> info{};
  std::vector<db::Joueur> joueurs{};  // in file order
  bool operator==(const ContenuListes&) const = default;
};

ContenuListes contenu_listes(const db::Tournoi& t) {
  ContenuListes c{t.ronde_active()};
  for (const auto& [variable, valeur] : t.info)
    if (!hors_des_listes(variable)) c.info.emplace(variable, valeur);
  for (const db::Joueur* j : t.liste_joueurs()) c.joueurs.push_back(*j);
  return c;
}

}  // namespace

// Native boxes are no top-level windows and popup menus no dialogs: the count of modal loops sees both.
bool TournoiPanel::dialogue_modal_ouvert() const {
  if (common3::ui::boucle_modale_en_cours()) return true;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->IsModal()) return true;
  return false;
}

// Nothing here may end the program: a failed look or reload is told once and tried again at the next tick.
void TournoiPanel::_verifier_fichier() {
  if (dialogue_modal_ouvert()) return;
  // Entries the journal could not take are appended as soon as it can.
  if (db::saisies::lignes_en_attente(*t) > 0)
    db::saisies::reprendre_journal(*t, {"qovi", [this](const std::string& m) {
                                          app::journal().info(m);
                                          frame.informer_statut(m);
                                        }});
  if (manques) manques->suivre();
  bool modifie = false;
  try {
    modifie = t->modifie_ailleurs();
  } catch (const std::exception&) {
    return;  // the file may be locked by the other program for a moment
  }
  if (!modifie && !echec_rechargement) return;
  try {
    recharger();
  } catch (const std::exception& e) {
    // The old memory stays on screen, and every write waits for the file to read again.
    const std::string texte = texte_illisible(*t, e);
    if (echec_rechargement != texte) {
      app::journal().avertissement(texte);
      frame.informer_statut(texte);
      echec_rechargement = texte;
      error(this, texte, "Tournoi illisible");
    }
    return;
  }
  dire_recharge(frame, *t);
}

// The new model is opened first and replaces the old one only once it is read: a file removed or locked
// leaves the tab on its last state, still usable.
void TournoiPanel::recharger(const std::string& restauration, bool montrer) {
  const int r = t->ronde_active();
  const auto avant = db::rejeu::resultats(*t);
  const db::Identite lue_avant = db::identite_tenue(*t);
  const db::Lieu lieu_avant = t->lieu_lu();
  {
    wxBusyCursor occupe;
    auto nouveau = std::make_unique<db::Tournoi>(t->path(), t->lecture_seule());
    nouveau->reprendre_ronde_gardee(*t);  // the round shown, which opening did not write
    frame.oublier_tournoi(*t);
    t->close();
    t = std::move(nouveau);
  }
  echec_rechargement.reset();
  if (montrer && t->ronde_active() != r)
    changement_ronde();
  else if (montrer)
    rafraichir();
  // The card let go of the old model: it shows the selected player again, as read now (a phone writing
  // every second would otherwise empty it as soon as it opens).
  frame.afficher_fiche(*this, joueur_selectionne());
  // A file saved over this one may have lost writes the journal acknowledged: the arbiter is told which,
  // and offered the replay that puts them back.
  if (manques)
    manques->apres_relecture(
        avant, lue_avant, lieu_avant,
        restauration.empty() ? db::rejeu::Venue::autre_fichier : db::rejeu::Venue::restauration,
        restauration);
}

bool TournoiPanel::ecriture_a_jour(const std::function<std::string(const db::Tournoi&)>& etat) {
  return ecriture_a_jour(Cible{etat, etat(*t)});
}

// The dialog's own write makes the file another program's to the tab: it is read whole, since another
// program may have written too while the dialog was open.
void TournoiPanel::apres_reglages(bool annexes) {
  const ContenuListes avant = contenu_listes(*t);
  const bool lu = _relire_si_modifie(false);
  if (!t->modifie_ailleurs()) t->load_info();
  if (!lu || annexes || contenu_listes(*t) != avant) return changement_ronde();
  _rafraichir_sans_listes();
}

std::string etat_partie(const db::Tournoi& t, int ronde, int ref) {
  const db::Joueur* j = t.joueur(ref);
  if (!j || ronde < 1 || ronde >= static_cast<int>(j->parties.size())) return {};
  const db::Partie& p = j->parties[static_cast<std::size_t>(ronde)];
  std::string etat = p.cl + "/" + (p.adv ? std::to_string(*p.adv) : "-") + "/" + std::to_string(p.res);
  if (p.adv && *p.adv != j->ref)
    if (const db::Joueur* adv = t.joueur(*p.adv); adv && ronde < static_cast<int>(adv->parties.size())) {
      const db::Partie& q = adv->parties[static_cast<std::size_t>(ronde)];
      etat += "|" + q.cl + "/" + std::to_string(q.res);
    }
  return etat;
}

bool TournoiPanel::_relire_si_modifie(bool montrer) {
  bool modifie = false;
  try {
    modifie = t->modifie_ailleurs();
  } catch (const std::exception&) {
    // The write itself will tell what is wrong with the file.
  }
  if (!modifie && !echec_rechargement) return true;
  try {
    recharger({}, montrer);
  } catch (const std::exception& e) {
    const std::string texte = texte_illisible(*t, e);
    echec_rechargement = texte;
    frame.informer_statut(texte);
    error(this, texte, "Tournoi illisible");
    return false;
  }
  dire_recharge(frame, *t);
  return true;
}

// A result typed on a phone while a question was open, or during the last two seconds, must not be
// overwritten unseen.
bool TournoiPanel::ecriture_a_jour(const Cible& cible) {
  if (!_relire_si_modifie(true)) return false;
  if (cible.etat(*t) == cible.vu) return true;
  common3::ui::informer(this, "Tournoi rechargé (modifié par un autre programme) : vérifiez puis recommencez",
                        {}, common3::ui::Niveau::ATTENTION);
  return false;
}

}  // namespace qovi::forms
