/*
 * Turns forfeits, returns and byes asked for in the tab into writes on the tournament. Range
 * changes ("abandon", "retour") go through retirer: it finds the starting round, gets the
 * arbiter's agreement, then writes player by player; one-round changes skip the question. Before a
 * write, a text built from the games concerned is compared with the file's current state through
 * ecriture_a_jour. The players not checked in have their own path, used by the menu command and
 * before pairing: list them, ask, back up, check again, write in one loop.
 */
#include "tournoi/actions/saisie/absences.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "berger/berger.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "saisie/saisies.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/sauvegarde.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

namespace {

constexpr std::size_t NOMS_MONTRES = 20;

// These two statuses cover every round from the given one on; the others touch a single round. The
// choice decides which games etat_absence watches.
bool statut_etendu(std::string_view statut) { return statut == "abandon" || statut == "retour"; }

// Round 0 (before the first pairing) counts as round 1 for the range statuses. A round robin has all
// its rounds paired, so the desk may show one ahead of the round being played: the range then starts
// no later than the first round still missing a result.
int ronde_depuis(const db::Tournoi& t) {
  const int active = std::max(t.ronde_active(), 1);
  if (!db::berger::est_toutes_rondes(t)) return active;
  // Desk on round 5 with rounds 1 to 3 complete: min(5, 3 + 1) gives 4. With all 5 rounds complete
  // the clamp brings 6 back to 5. The inner max keeps the upper bound at 1 or more, since
  // std::clamp is undefined when its bounds cross.
  return std::min(active, std::clamp(t.derniere_ronde_complete() + 1, 1, std::max(t.nbr_rondes(), 1)));
}

// The first round a withdrawal (or a return) from `ronde` changes: a round already played is skipped,
// so that the texts and the journal name a round that is forfeited.
int premiere_changee(const db::Tournoi& t, int ref, int ronde, bool abandon) {
  if (!t.joueur(ref)) return ronde;
  const db::saisies::Retrait a = db::saisies::retrait(t, ref, ronde, abandon);
  // One past the last round stands for "nothing found"; the return line turns it back into the
  // asked round, at least 1.
  int premiere = t.nbr_rondes() + 1;
  for (const auto* rondes : {&a.libres, &a.parties})
    if (!rondes->empty()) premiere = std::min(premiere, rondes->front());
  return premiere > t.nbr_rondes() ? std::max(ronde, 1) : premiere;
}

// One player at a time: an error on one is shown and the next go on; a player whose games another
// program changed meanwhile stops the rest, for the arbiter to look again. Returns the players whose
// games the write changed.
std::vector<int> ecrire_absences(OngletActions& o, const std::vector<int>& refs, int ronde,
                                 std::string_view statut) {
  std::vector<int> changes;
  for (int ref : refs) {
    const std::string s(statut);
    // Worked out inside the loop because the check for the previous player may have read the file
    // again and the model may differ.
    const int r = statut_etendu(statut) ? premiere_changee(o.t(), ref, ronde, statut == "abandon") : ronde;
    if (!o.ecriture_a_jour([ref, r, s](const db::Tournoi& t) { return etat_absence(t, ref, r, s); })) break;
    // Must come after the check, which can reload the model: taken earlier, it could count another
    // program's change as this write's.
    const std::string avant = etat_absence(o.t(), ref, r, s);
    if (_absence(o, ref, r, statut) && etat_absence(o.t(), ref, r, s) != avant) changes.push_back(ref);
  }
  return changes;
}

std::string pluriel(std::size_t n) { return n > 1 ? "s" : ""; }

std::string liste_noms(const std::vector<std::string>& noms) {
  std::string liste;
  // Three names give "A, B et C", two give "A et B", one stands alone.
  for (std::size_t i = 0; i < noms.size(); ++i)
    liste += (i == 0 ? "" : i + 1 == noms.size() ? " et " : ", ") + noms[i];
  return liste;
}

// A text such as "3:12,15," for round 3 and players 12 and 15. A check-in, a new absence or a
// newly completed round alters it, which is how a stale question is noticed.
std::string cible_non_pointes(const db::Tournoi& t) {
  const NonPointes np = non_pointes(t);
  std::string texte = std::to_string(np.ronde) + ":";
  for (int ref : np.refs) texte += std::to_string(ref) + ",";
  return texte;
}

}  // namespace

std::string etat_absence(const db::Tournoi& t, int ref, int ronde, std::string_view statut) {
  // A fixed mark for a player who is gone, so that his removal by another program differs from the
  // state seen before.
  if (!t.joueur(ref)) return "?";
  if (!statut_etendu(statut)) return etat_partie(t, ronde, ref);
  std::string etat;
  for (int r = std::max(ronde, 1); r <= t.nbr_rondes(); ++r) etat += etat_partie(t, r, ref) + ";";
  return etat;
}

bool absence_a_jour(OngletActions& o, int ref, int ronde, std::string_view statut) {
  // The lambda owns a copy of the status, so it does not depend on the caller's buffer behind the
  // string_view.
  const std::string s(statut);
  if (!o.ecriture_a_jour([ref, ronde, s](const db::Tournoi& t) { return etat_absence(t, ref, ronde, s); }))
    return false;
  return _absence(o, ref, ronde, statut);
}

std::string question_retrait(const std::vector<std::string>& noms, int ronde, std::size_t parties,
                             bool abandon) {
  const std::string s = pluriel(parties);
  const std::string n = std::to_string(parties);
  const std::string verbe = parties > 1 ? "deviennent" : "devient";
  return (abandon ? "Forfait général de " : "Retour définitif de ") + liste_noms(noms) +
         " à partir de la ronde " + std::to_string(ronde) + " :\n" +
         (abandon ? n + " partie" + s + " déjà appariée" + s + " " + verbe +
                        " forfait (l'adversaire gagne par forfait)."
                  : n + " partie" + s + " perdue" + s + " par forfait " +
                        (parties > 1 ? "redeviennent" : "redevient") + " à jouer.") +
         "\n\nContinuer ?";
}

std::string texte_sans_retrait(const std::vector<std::string>& noms, int ronde, bool abandon) {
  const std::string debut = (abandon ? "Forfait général" : "Retour définitif") +
                            std::string(" à partir de la ronde ") + std::to_string(ronde) +
                            " : rien à changer pour " + liste_noms(noms);
  return debut +
         (abandon ? " (parties jouées, exempts ou forfaits déjà déclarés)." : " (aucun forfait à lever).");
}

bool accord_retrait(wxWindow* parent, const db::Tournoi& t, const std::vector<int>& refs, int ronde,
                    std::string_view statut) {
  const bool abandon = statut == "abandon";
  std::vector<std::string> changes, inchanges;
  std::size_t parties = 0;
  int premiere = t.nbr_rondes() + 1;
  for (int ref : refs) {
    const db::Joueur* j = t.joueur(ref);
    if (!j) continue;
    const db::saisies::Retrait a = db::saisies::retrait(t, ref, ronde, abandon);
    (a.vide() ? inchanges : changes).push_back(j->nom_complet());
    // Only paired games are counted: unpaired rounds are changed without a question, as they take
    // nothing from an opponent.
    parties += a.parties.size();
    if (!a.vide()) premiere = std::min(premiere, premiere_changee(t, ref, ronde, abandon));
  }
  if (!inchanges.empty())
    common3::ui::informer(parent, texte_sans_retrait(inchanges, std::max(ronde, 1), abandon), {},
                          common3::ui::Niveau::ATTENTION);
  // The notice about unchanged players has been shown by now, so false here is not silent. With
  // some players changeable, the rest of refs still go through the write loop, where they count as
  // unchanged.
  if (changes.empty()) return false;
  if (parties == 0) return true;
  wxMessageDialog question(parent, common3::ui::wx(question_retrait(changes, premiere, parties, abandon)),
                           common3::ui::wx(app::TITRE), wxOK | wxCANCEL | wxICON_QUESTION);
  return question.ShowModal() == wxID_OK;
}

namespace {

// The players grouped by the round their change starts at, earliest first.
std::string bilan_retrait(const std::map<int, std::vector<std::string>>& noms, bool abandon) {
  std::string bilan = abandon ? "Forfait général" : "Retour définitif";
  for (const auto& [ronde, liste] : noms)
    bilan += (ronde == noms.begin()->first ? " à partir de la ronde " : " ; à partir de la ronde ") +
             std::to_string(ronde) + " : " + liste_noms(liste);
  return bilan;
}

// Without a paired game to forfeit there is no question: the status bar names who was changed.
void retirer(OngletActions& o, const std::vector<int>& refs, std::string_view statut) {
  const int ronde = ronde_depuis(o.t());
  // An empty refs stops here, before any notice or question.
  if (refs.empty() || !accord_retrait(o.fenetre(), o.t(), refs, ronde, statut)) return;
  const bool abandon = statut == "abandon";
  std::map<int, int> debuts;  // read before the write changes what is left
  for (int ref : refs) debuts[ref] = premiere_changee(o.t(), ref, ronde, abandon);
  std::map<int, std::vector<std::string>> noms;
  // Only the players whose games really changed are named, each under the starting round kept in
  // debuts. After a break in the loop the status bar therefore tells just what was done.
  for (int ref : ecrire_absences(o, refs, ronde, statut))
    if (const db::Joueur* j = o.t().joueur(ref)) noms[debuts[ref]].push_back(j->nom_complet());
  if (!noms.empty()) o.frame().informer_statut(bilan_retrait(noms, abandon));
}

}  // namespace

void forfait_general(OngletActions& o, std::optional<std::vector<int>> refs) {
  // No value means the selection of the players list; an empty vector is a value, and leads to no
  // change at all.
  retirer(o, refs ? *refs : refs_joueurs(o), "abandon");
}

void retour_definitif(OngletActions& o, std::optional<std::vector<int>> refs) {
  retirer(o, refs ? *refs : refs_joueurs(o), "retour");
}

void forfait_ronde(OngletActions& o) {
  const int ronde = o.t().ronde_active();
  if (ronde == 0 || inscrits(o)) return;
  ecrire_absences(o, refs_joueurs(o), ronde, "absent");
}

void retour_ronde(OngletActions& o, std::optional<std::vector<int>> refs) {
  const int ronde = o.t().ronde_active();
  // The inscrits test applies only when the players come from the list selection. Callers that
  // pass refs, as zone 1 does in the panel, go through whatever it says.
  if (ronde == 0 || (!refs && inscrits(o))) return;
  ecrire_absences(o, refs ? *refs : refs_joueurs(o), ronde, "present");
}

std::string_view statut_joker(int res) {
  if (res == 6) return "joker_1";
  if (res == 2) return "joker_demi";
  return "present";
}

void joker(OngletActions& o, int res, std::optional<int> r) {
  if (!r && inscrits(o)) return;
  // Zone 1 passes its player in r; without one the selected player of the list is taken. No player
  // or round 0 means nothing is written.
  const std::optional<int> ref = r ? r : ref_joueur(o);
  const int ronde = o.t().ronde_active();
  if (!ref || ronde == 0) return;
  absence_a_jour(o, *ref, ronde, statut_joker(res));
}

NonPointes non_pointes(const db::Tournoi& t) {
  NonPointes np;
  // With 5 rounds and 2 complete this gives 3. With all 5 complete it stays at 5, and a tournament
  // without rounds falls back to 1.
  np.ronde = std::min(t.nbr_rondes(), t.derniere_ronde_complete() + 1);
  if (np.ronde <= 0) np.ronde = 1;
  const auto r = static_cast<std::size_t>(np.ronde);
  for (const db::Joueur* j : t.liste_joueurs())
    if (!db::vrai(db::champ(j->fiche, "Pointe")) && r < j->parties.size() && j->parties[r].cl == "R") {
      np.refs.push_back(j->ref);
      np.noms.push_back(j->nom_complet());
    }
  return np;
}

std::string question_non_pointes(int ronde, std::vector<std::string> noms) {
  const std::size_t n = noms.size();
  // Sorts the by-value copy, so the caller's names keep the file order that matches refs.
  std::sort(noms.begin(), noms.end());
  std::string liste;
  // Of 25 names the first 20 are listed, then "... et 5 autres".
  for (std::size_t i = 0; i < std::min(n, NOMS_MONTRES); ++i) liste += (i ? "\n" : "") + noms[i];
  if (n > NOMS_MONTRES) liste += "\n... et " + std::to_string(n - NOMS_MONTRES) + " autres";
  return "Déclarer forfait général à partir de la ronde " + std::to_string(ronde) + " les " +
         std::to_string(n) + " joueur" + pluriel(n) + " non pointé" + pluriel(n) + " ?\n\n" + liste +
         "\n\nUne sauvegarde (auto_save) est faite avant.";
}

std::string bilan_non_pointes(int ronde, std::size_t faits, std::size_t n) {
  // 2 done of 5 gives "2 sur 5"; a full run gives "5" alone.
  const std::string compte =
      faits < n ? std::to_string(faits) + " sur " + std::to_string(n) : std::to_string(n);
  return "Forfait général (ronde " + std::to_string(ronde) + ") : " + compte + " joueur" + pluriel(n) +
         " non pointé" + pluriel(n);
}

void forfait_non_pointes(OngletActions& o) {
  // This first check brings the model up to date before the list is built. The target is then
  // taken again, so that the check after the question compares with the very list the arbiter was
  // shown.
  if (!o.ecriture_a_jour(cible_non_pointes)) return;
  const Cible cible = o.viser(cible_non_pointes);
  const NonPointes np = non_pointes(o.t());
  if (np.refs.empty()) {
    common3::ui::informer(o.fenetre(),
                          "Aucun joueur non pointé disponible à la ronde " + std::to_string(np.ronde) + ".",
                          {}, common3::ui::Niveau::ATTENTION);
    return;
  }
  wxMessageDialog question(o.fenetre(), common3::ui::wx(question_non_pointes(np.ronde, np.noms)),
                           common3::ui::wx(app::TITRE), wxOK | wxCANCEL | wxICON_QUESTION);
  if (question.ShowModal() != wxID_OK) return;
  retirer_non_pointes(o, np, cible);
}

bool retirer_non_pointes(OngletActions& o, const NonPointes& np, const Cible& cible) {
  // The backup comes before the second check and the writes: giving it up leaves the tournament
  // untouched.
  if (!sauvegarder(o, "avant_forfaits", "les forfaits")) return false;
  // Another program may have checked players in while the question was open.
  if (!o.ecriture_a_jour(cible)) return false;
  std::size_t faits = 0;
  // The try surrounds the whole loop, so the first error ends it. Players already written stay
  // forfeited, faits tells how many, and the refresh below shows them.
  try {
    for (int ref : np.refs) {
      db::saisies::changer_absence(o.t(), ref, np.ronde, "abandon",
                                   {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }});
      ++faits;
    }
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
  }
  o.rafraichir();
  o.frame().informer_statut(bilan_non_pointes(np.ronde, faits, np.refs.size()));
  return faits == np.refs.size();
}

std::string question_pointage(int ronde, std::vector<std::string> noms) {
  const std::size_t n = noms.size();
  std::sort(noms.begin(), noms.end());
  std::string liste;
  for (std::size_t i = 0; i < std::min(n, NOMS_MONTRES); ++i) liste += (i ? "\n" : "") + noms[i];
  if (n > NOMS_MONTRES) liste += "\n... et " + std::to_string(n - NOMS_MONTRES) + " autres";
  return std::to_string(n) + " joueur" + pluriel(n) + " non pointé" + pluriel(n) + " à la ronde " +
         std::to_string(ronde) + " :\n\n" + liste + "\n\n« Forfait général » les retire du tournoi avant " +
         "l'appariement (une sauvegarde (auto_save) est faite avant) ; « Apparier quand même » les apparie.";
}

bool pointage_avant_appariement(OngletActions& o, int ronde) {
  const Cible cible = o.viser(cible_non_pointes);
  const NonPointes np = non_pointes(o.t());
  // The question concerns the round about to be paired; when the free players belong to another
  // round, or there are none, pairing goes on.
  if (np.ronde != ronde || np.refs.empty()) return true;
  const auto pointes = o.t().liste_joueurs();
  // Nobody checked in: the arbiter does not check in at this event.
  if (std::none_of(pointes.begin(), pointes.end(),
                   [](const db::Joueur* j) { return db::vrai(db::champ(j->fiche, "Pointe")); }))
    return true;
  wxMessageDialog question(o.fenetre(), common3::ui::wx(question_pointage(ronde, np.noms)),
                           common3::ui::wx(std::string(app::TITRE) + " - Appariements"),
                           wxYES_NO | wxCANCEL | wxICON_QUESTION);
  question.SetYesNoCancelLabels(common3::ui::wx("Forfait général"), common3::ui::wx("Apparier quand même"),
                                common3::ui::wx("Annuler"));
  switch (question.ShowModal()) {
    case wxID_YES:
      // Pairing may continue only if the forfeits all went through; a refused backup, a stale tab
      // or an error makes this false and stops it.
      return retirer_non_pointes(o, np, cible);
    case wxID_NO:
      return true;
    // Cancel and closing the box both stop the pairing.
    default:
      return false;
  }
}

}  // namespace qovi::forms
