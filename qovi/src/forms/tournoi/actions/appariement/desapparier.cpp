/*
 * Takes back pairings and results from the tab, from one board up to the whole tournament. The
 * four commands share one order that must be kept: the target of the write is fixed with `viser`,
 * the arbiter is asked, `ecriture_a_jour` checks that target, `sauvegarder` makes the backup, and
 * then comes the write. A no, a failed check or a failed backup returns with the pairings and
 * results as they were. Writes go through `db::saisies` with the origin built here, and the
 * journal and the tab follow once they are done. Unpairing everything goes on to reset the cup
 * when the tournament is one.
 */
#include "tournoi/actions/appariement/desapparier.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <fmt/format.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "coupe/eliminations.h"
#include "export/heure_locale.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "saisie/intention.h"
#include "saisie/saisies.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/sauvegarde.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

// `style` carries the icon and, where wanted, `wxNO_DEFAULT`; without that flag Enter answers yes.
// An answer other than yes counts as a refusal.
bool confirmer(OngletActions& o, const std::string& texte, long style,
               const std::string& titre = app::TITRE) {
  wxMessageDialog boite(o.fenetre(), wx(texte), wx(titre), wxYES_NO | style);
  return boite.ShowModal() == wxID_YES;
}

// French plural ending: 0 and 1 give "" ("0 partie"), 2 and more give "s".
std::string pluriel(int k) { return k > 1 ? "s" : ""; }

// The callback keeps a reference to `o`, so the returned origin must not outlive the tab's
// actions.
db::saisies::Origine origine(OngletActions& o) {
  return {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }};
}

}  // namespace

void desapparier(OngletActions& o) {
  const int r = o.t().ronde_active();
  if (o.page() != PAGE_RONDES || r < 1) return;
  const long i = premier_selectionne(o.lp());
  const auto& rows = o.liste_tables().rows();
  // The list can have no selection (negative index) or be out of step with its rows; both end
  // here, before the cast to an unsigned index.
  if (i < 0 || i >= static_cast<long>(rows.size())) return;
  desapparier_table(o, rows[static_cast<std::size_t>(i)]);
}

void desapparier_table(OngletActions& o, int board) {
  const int r = o.t().ronde_active();
  if (r < 1) return;
  const auto boards = o.t().appariements(r);
  const auto a = std::find_if(boards.begin(), boards.end(), [&](const auto& b) { return b.board == board; });
  if (a == boards.end()) return;
  // The reference and the journal text are taken now, while the pairing still exists; after the
  // write this board is gone and could no longer be named.
  const int blanc = a->blanc->ref;
  // A bye has no Black, so it never counts as a lost result, whatever its code: it is unpaired
  // without a question, like a game still to be played.
  const bool perdu = a->noir && a->res != 0;
  const std::string texte = "Désappariement : " + a->blanc->nom_complet() + " - " +
                            (a->noir ? a->noir->nom_complet() : std::string("EXEMPT")) +
                            (perdu ? " (résultat " + db::res_display(a->res) + " perdu)" : "");
  const Cible cible = o.viser([r, blanc](const db::Tournoi& t) { return etat_partie(t, r, blanc); });
  if (perdu && !confirmer(o, "Le résultat de cette partie sera perdu. Désapparier ?", wxICON_QUESTION))
    return;
  if (!o.ecriture_a_jour(cible)) return;
  if (!sauvegarder(o, fmt::format("avant_desapp_R{}_T{}", r, board), "désappariement")) return;
  if (!_action(o, [&] { db::saisies::desapparier_tables(o.t(), r, {blanc}, origine(o)); })) return;
  journaliser(o, texte, r, board);
}

namespace {

// The round's games with a result, White first: (White, board).
std::vector<std::pair<int, int>> resultats_de_ronde(const db::Tournoi& t, int r) {
  std::vector<std::pair<int, int>> cibles;
  // Byes are left out: their code is not a result typed for a game, and erasing it would change
  // the pairing's meaning.
  for (const db::Appariement& a : t.appariements(r))
    if (a.noir && a.res != 0) cibles.emplace_back(a.blanc->ref, a.board);
  return cibles;
}

// The games the erase clears as its note names them: a cut while its transaction is still open leaves no
// write note of its own, and the next opening tells from this one that they were not cleared.
nlohmann::json note_effacement(const db::Tournoi& t, int r) {
  nlohmann::json parties = nlohmann::json::array();
  for (const db::Appariement& a : t.appariements(r))
    if (a.noir && a.res != 0)
      parties.push_back({{"blanc", a.blanc->ref},
                         {"res", a.res},
                         {"texte", a.blanc->nom_complet() + " - " + a.noir->nom_complet() + " : " +
                                       db::res_display(a.res) + " -> (vide)"}});
  return {{"date", db::maintenant_local("%d/%m/%Y à %H:%M:%S")}, {"ronde", r}, {"parties", parties}};
}

// Every game of the erase in one step: a kill leaves the round whole or erased, never half of it. A
// phone's write landing between the check and the lock is read, and the round judged again on it.
std::optional<int> effacer_en_une_ecriture(OngletActions& o, int r, const Cible& cible) {
  // Up to three tries. Each one checks the target again before writing, so a change that the
  // arbiter did not agree to stops the loop instead of being erased.
  for (int essai = 1;; ++essai) {
    if (!o.ecriture_a_jour(cible)) return std::nullopt;
    // Read again at each try, since the check may have brought in results that were not there when
    // the question was asked.
    const auto cibles = resultats_de_ronde(o.t(), r);
    try {
      wxBusyCursor occupe;
      // Declared before the write and alive until the block ends, so that the note covers the
      // whole time the transaction is open.
      const db::intention::EnCours note(o.t().path(), db::intention::EFFACEMENT, note_effacement(o.t(), r));
      db::saisies::en_une_ecriture(o.t(), origine(o), db::EcritureTournoi::SiModifie::refuser,
                                   [&](const db::saisies::Origine& e) {
                                     // Code 0 empties the result and leaves the pairing. Each
                                     // entry takes the origin `e` handed over by the surrounding
                                     // write, which is what makes them one step.
                                     for (const auto& [blanc, board] : cibles)
                                       db::saisies::saisir_resultat(o.t(), r, blanc, 0, board, e);
                                   });
      return static_cast<int>(cibles.size());
    } catch (const db::FichierModifie&) {
      // Tries 1 and 2 start over when the file changed under the write; the third tells the
      // refusal and gives up.
      if (essai < 3) continue;
      _refus_modifie(o);
      return std::nullopt;
    } catch (const std::exception& e) {
      _echec_ecriture(o, e);
      o.rafraichir();
      return std::nullopt;
    }
  }
}

}  // namespace

void effacer_resultats_ronde(OngletActions& o) {
  const int r = o.t().ronde_active();
  if (r < 1) {
    o.frame().informer_statut("Aucune ronde appariée");
    return;
  }
  // This count serves the question; the messages after the write use the number really erased,
  // which can differ if the file was read again meanwhile.
  const int n = static_cast<int>(resultats_de_ronde(o.t(), r).size());
  if (n == 0) {
    o.frame().informer_statut(fmt::format("Ronde {} : aucun résultat à effacer", r));
    return;
  }
  const std::string compte = n > 1 ? fmt::format("les {} résultats", n) : "le résultat";
  const Cible cible = o.viser([r](const db::Tournoi& t) { return etat_rondes(t, r, r); });
  if (!confirmer(o, fmt::format("Effacer {} de la ronde {} ?\nLes appariements sont gardés.", compte, r),
                 wxNO_DEFAULT | wxICON_WARNING))
    return;
  if (!o.ecriture_a_jour(cible)) return;
  if (!sauvegarder(o, fmt::format("avant_effacer_R{}", r), "l'effacement des résultats")) return;
  const std::optional<int> k = effacer_en_une_ecriture(o, r, cible);
  if (!k) return;
  journaliser(o, fmt::format("Effacement des résultats de la ronde : {} partie{}", *k, pluriel(*k)), r);
  o.rafraichir();
  maj_etat(o);
  o.frame().informer_statut(
      fmt::format("Ronde {} : {} résultat{} effacé{}", r, *k, pluriel(*k), pluriel(*k)));
}

void desapparier_ronde(OngletActions& o) {
  const int r = o.t().ronde_active();
  if (r < 1 || o.t().appariements(r).empty()) return;
  bool resultats = false;
  // One game with a result is enough to move the default button to No; byes do not count.
  for (const auto& a : o.t().appariements(r)) resultats = resultats || (a.noir && a.res != 0);
  const Cible cible = o.viser([r](const db::Tournoi& t) { return etat_rondes(t, r, r); });
  // Results would be lost: Enter must not confirm.
  if (!confirmer(o, fmt::format("Désapparier toute la ronde {} ? Les résultats saisis seront perdus.", r),
                 wxICON_WARNING | (resultats ? wxNO_DEFAULT : 0)))
    return;
  if (!o.ecriture_a_jour(cible)) return;
  if (!sauvegarder(o, fmt::format("avant_desapp_R{}", r), "désappariement")) return;
  int k = 0;
  try {
    k = db::saisies::desapparier_ronde(o.t(), r, origine(o));
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
    o.rafraichir();
    return;
  }
  journaliser(o, fmt::format("Désappariement de la ronde : {} échiquiers", k), r);
  // Read after the write, so the round just unpaired no longer counts as complete. With rounds 1
  // and 2 complete, unpairing round 5 shows round 3; unpairing round 3 stays on 3.
  o.t().set_ronde_active(std::min(r, o.t().derniere_ronde_complete() + 1));
  o.changement_ronde();
  maj_etat(o);
}

void tout_desapparier(OngletActions& o) {
  const int nbr = o.t().nbr_rondes();
  int k = 0;
  bool resultats = false;
  for (int r = 1; r <= nbr; ++r) {
    const auto boards = o.t().appariements(r);
    // An unpaired round is skipped rather than ending the search, so a paired round after a gap is
    // still counted.
    if (boards.empty()) continue;
    ++k;
    for (const auto& a : boards) resultats = resultats || (a.noir && a.res != 0);
  }
  if (k == 0) return;
  const Cible cible = o.viser([nbr](const db::Tournoi& t) { return etat_rondes(t, 1, nbr); });
  if (!confirmer(o,
                 fmt::format("Désapparier toutes les rondes ({} rondes appariées) ?{}", k,
                             resultats ? " Les résultats saisis seront perdus." : ""),
                 wxNO_DEFAULT | wxICON_WARNING))
    return;
  if (!o.ecriture_a_jour(cible)) return;
  if (!sauvegarder(o, "avant_tout_desapp", "désappariement")) return;
  const int n = db::saisies::tout_desapparier(o.t(), origine(o));
  // From here the file has changed: the tab follows it before any later error is told.
  std::exception_ptr erreur;
  try {
    journaliser(o, fmt::format("Désappariement de toutes les rondes : {} rondes, {} échiquiers", k, n));
    if (db::coupe::est_coupe(o.t())) _reinitialiser_coupe(o);
  } catch (...) {
    erreur = std::current_exception();
  }
  o.frame().informer_statut(fmt::format("{} rondes désappariées ({} échiquiers)", k, n));
  try {
    // Back to round 1, or 0 when the tournament has no rounds.
    o.t().set_ronde_active(o.t().nbr_rondes() > 0 ? 1 : 0);
  } catch (...) {
    // The first error is the one told; a later one does not replace it.
    if (!erreur) erreur = std::current_exception();
  }
  o.changement_ronde();
  maj_etat(o);
  if (erreur) error(o.fenetre(), erreur);
}

// Each step in one write judged on the file as its lock finds it, as every entry from the tab: the writes
// keep the model up to date, and the file is taken as seen only when nobody else wrote meanwhile.
void _reinitialiser_coupe(OngletActions& o) {
  // False means that the file had changed and the refusal was told. Other exceptions pass through
  // to `tout_desapparier`, which holds them until the tab is refreshed.
  const auto en_une_ecriture = [&o](const std::function<void(const db::saisies::Origine&)>& ecrire) {
    try {
      db::saisies::en_une_ecriture(o.t(), origine(o), db::EcritureTournoi::SiModifie::refuser, ecrire);
    } catch (const db::FichierModifie&) {
      _refus_modifie(o);
      return false;
    }
    return true;
  };
  if (!en_une_ecriture([&o](const db::saisies::Origine& e) { db::coupe::reinitialiser(o.t(), e); })) return;
  // Asked after the reset, so these are the withdrawals that it left in place.
  const auto restants = db::coupe::abandons(o.t());
  if (!restants.empty()) {
    std::vector<std::string> noms;
    for (const auto& [ref, ronde] : restants) noms.push_back(o.t().joueur(ref)->nom_complet());
    std::sort(noms.begin(), noms.end());
    std::string liste;
    // At most 15 names are listed, in alphabetical order, while the sentence gives the full
    // number: 18 players show 15 lines and then "...".
    for (std::size_t i = 0; i < noms.size() && i < 15; ++i) liste += (i ? "\n" : "") + ("  - " + noms[i]);
    if (noms.size() > 15) liste += "\n  ...";
    const auto m = restants.size();
    const std::string texte = fmt::format(
        "{} joueur{} un forfait général (abandon, ou reste d'un essai précédent) :\n{}\n\nLe retirer (retour "
        "définitif) ? Sinon, son adversaire sera qualifié d'office.",
        m, m == 1 ? " garde" : "s gardent", liste);
    // `restants` is copied into the target, which is kept and evaluated later; the write below
    // runs at once and can hold it by reference.
    const Cible cible = o.viser([restants](const db::Tournoi& t) {
      std::string etat;
      for (const auto& [ref, ronde] : restants) etat += etat_absence(t, ref, ronde, "retour") + "|";
      return etat;
    });
    if (confirmer(o, texte, wxICON_QUESTION, std::string(app::TITRE) + " - Coupe") &&
        o.ecriture_a_jour(cible))
      en_une_ecriture([&o, &restants](const db::saisies::Origine& e) {
        // All the returns go into one write, so a refusal leaves no player changed while others
        // are not.
        for (const auto& [ref, ronde] : restants)
          db::saisies::changer_absence(o.t(), ref, ronde, "retour", e);
      });
  }
  // Reached whether or not the forfeits were lifted: the line records the reset itself, which is
  // already written by now.
  journaliser(o, "Coupe remise à zéro (forfaits de la coupe, byes de la ronde 1, départages)");
}

}  // namespace qovi::forms
