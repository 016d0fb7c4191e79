/*
 * Pairs a round of the open tournament by the route its kind calls for, and dispatches the tab's
 * pairing, unpairing and control commands. All-play-all tournaments and cups have their own
 * routes; the others go to the pairing engine once the round has been checked. The cup and engine
 * routes share one order: note the state of the round, ask the arbiter, make sure the state has
 * not moved, save a backup, then write. The round is shown only after that. Refusals are told in
 * the window and end the action before the backup.
 */
#include "tournoi/actions/appariement/apparier.h"

#include <unistd.h>

#include <algorithm>

#include <fmt/format.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "appariement/configuration/constantes.h"
#include "tournoi/actions/appariement/attente_fenetre.h"
#include "tournoi/actions/appariement/departage_coupe.h"
#include "appariement/configuration/parametres.h"
#include "appariement/configuration/choix_moteur.h"
#include "appariement/ronde/acceleration_moteur.h"
#include "appariement/ronde/calcul.h"
#include "appariement/ronde/verification.h"
#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "berger/berger.h"
#include "coupe/coupe.h"
#include "coupe/matchs.h"
#include "coupe/rangs.h"
#include "coupe/ronde.h"
#include "coupe/tableau.h"
#include "export/heure_locale.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "registre/evenements/evenement_fichier.h"
#include "round_dialogs/round_one.h"
#include "registre/evenements/fiches.h"
#include "saisie/intention.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/appariement/controle.h"
#include "tournoi/actions/appariement/desapparier.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/sauvegarde.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/appariement/toutes_rondes.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/constantes.h"
#include "tournoi/pages/progression.h"
#include "tournoi/parcours/navigation.h"

namespace qovi::forms {

using app::mainframe::MethodePage;
using common3::ui::Niveau;
using common3::ui::wx;

namespace {

// The round moves of the navigation module, over the actions' view of the tab; with `repondre`, after
// a long step, the window answers between the parts of the lists' refill.
class Rondes : public OngletRondes {
 public:
  explicit Rondes(OngletActions& o, bool repondre = false) : o_(o), repondre_(repondre) {}
  db::Tournoi& t() override { return o_.t(); }
  std::string page() const override { return o_.page(); }
  void montrer_page(std::string_view nom) override { o_.montrer_page(nom); }
  // A refill in parts lets the window answer in between; the engine route asks for it, the cup
  // route does not.
  void changement_ronde() override { repondre_ ? o_.changement_ronde_repondant() : o_.changement_ronde(); }
  void rafraichir() override { o_.rafraichir(); }
  void differer_focus_joueurs() override {}
  // The two moves used here never ask.
  bool demander(const std::string&) override { return true; }
  void maj_navigation() override { o_.changement_ronde(); }
  // The qualified name is needed: inside the class, a plain maj_etat would find this method and
  // not the free function.
  void maj_etat() override { forms::maj_etat(o_); }

 private:
  OngletActions& o_;
  bool repondre_;
};

struct CouleurRondeUne {
  std::string couleur;  // "white1" or "black1"
  // Only changes the wording of the status line and the journal, which then mention the draw by
  // lot.
  bool tiree = false;
};

// The round-1 questions; the dialog stores its answers. None when the arbiter closed it.
std::optional<CouleurRondeUne> demander_couleur(OngletActions& o, const round_one::Options& options = {}) {
  const auto reponse = round_one::demander_round_one(o.fenetre(), o.t(), "white1", options);
  if (!reponse) return std::nullopt;
  return CouleurRondeUne{reponse->first, reponse->second};
}

std::string nom_joueur(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  // An unknown reference is shown as its number, so a message can still be built.
  return j ? j->nom_complet() : std::to_string(ref);
}

// One attempt of the cup module at round `r`; `encore` when a tie-break was saved for the match that
// stopped it.
void essai_coupe(OngletActions& o, int r, const std::string& precision, const DepartagerCoupe& departager,
                 const std::map<std::string, std::string>& infos, bool& encore) {
  // Cleared first, so that every way out except a saved tie-break ends the caller's loop.
  encore = false;
  try {
    int n = 0;
    {
      // The inner block ends the busy cursor before any message or tie-break question appears.
      wxBusyCursor occupe;
      n = db::coupe::apparier_ronde(o.t(), r, infos);
    }
    const auto [tour, manche] = db::coupe::tour_de(o.t(), r);
    // The cup counts its byes with its games: a bye holds no table.
    const auto apps = o.t().appariements(r);
    // A board without a Black player is a bye. With n = 5 and 4 real games, the line tells of 4
    // tables and 1 bye. The subtraction relies on the round having been empty before, which
    // apparier_coupe checks.
    const auto parties = std::count_if(apps.begin(), apps.end(), [](const auto& a) { return a.noir; });
    const long long exempts = n - parties;
    o.frame().informer_statut(fmt::format("Coupe : ronde {} (tour {}{}) appariée, {}{}{}", r, tour,
                                          manche ? ", retour" : "", _nb(parties, "table"),
                                          exempts > 0 ? " + " + _nb(exempts, "exempt") : "", precision));
  } catch (const db::coupe::Indecis& e) {
    if (e.raison == db::coupe::EGALITE) {
      // Without a tie-break function the test stops at once. A "true" from it is not enough: the
      // tie-break is read back from the tournament, since trying again with nothing saved would
      // stop at the same match for ever. An arbiter who gives up gets no further message.
      encore = departager && departager(e.tour, e.a, e.b) &&
               db::coupe::departage(o.t(), e.tour, e.a, e.b).has_value();
      return;
    }
    // Any other undecided match cannot be settled here, so it is named to the arbiter and the
    // attempt ends.
    error(o.fenetre(), fmt::format("Tour {} : {} entre {} et {}", e.tour, e.raison, nom_joueur(o.t(), e.a),
                                   nom_joueur(o.t(), e.b)));
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
  }
}

bool est_registre(OngletActions& o) { return db::registre::est_registre(o.t().path()); }

long long exempts_de(const db::Tournoi& t, int r) {
  const auto apps = t.appariements(r);
  // Counts the boards with no Black player.
  return std::count_if(apps.begin(), apps.end(), [](const auto& a) { return !a.noir; });
}

// The boards a pairing made, as the tab counts them: a bye holds no board ("3 échiquiers + exempt").
std::string echiquiers(long long boards, long long exempts) {
  // With 6 boards of which 2 are byes, the text is "4 échiquiers + 2 exempts".
  return fmt::format("{} échiquiers", boards - exempts) + (exempts == 1 ? " + exempt"
                                                           : exempts > 1
                                                               ? fmt::format(" + {} exempts", exempts)
                                                               : "");
}

// The engine's round `r`, once the checks passed; true when it was paired.
bool apparier_moteur(OngletActions& o, int r, bool complementaire) {
  std::string precision;
  std::optional<CouleurRondeUne> couleur;
  // Taken before any question, because the round may change while a dialog is open;
  // ecriture_a_jour compares against it below.
  const Cible cible = o.viser([r](const db::Tournoi& t) { return etat_rondes(t, r, r); });
  // Only a full pairing of round 1 asks for the colour; additional pairings of that round do not.
  if (r == 1 && !complementaire) {
    round_one::Options options;
    options.erreur_journal = [&o](const std::string& texte) { _erreur_journal(o, texte); };
    couleur = demander_couleur(o, options);
    // Closing the dialog gives up before the backup, so nothing has been written for the pairing.
    if (!couleur) return false;
    if (couleur->tiree)
      precision = std::string(" - tirage au sort : le n°1 a les ") +
                  (couleur->couleur == "white1" ? "Blancs" : "Noirs");
  }
  if (!o.ecriture_a_jour(cible)) return false;
  // Named after the round, for example "avant_R3". Without its backup the pairing does not start.
  if (!sauvegarder(o, "avant_R" + std::to_string(r), "appariement")) return false;
  int n = 0;
  // Additional pairings may find byes already in the round. With 1 before and 2 after, only the 1
  // just made goes into the message.
  const long long exempts_avant = exempts_de(o.t(), r);
  std::string suppleant, remarque;
  try {
    wxBusyCursor occupe;
    // A cut before the pairing's own write note leaves this one to say the round was not recorded.
    const db::intention::EnCours note(o.t().path(), db::intention::APPARIEMENT,
                                      {{"date", db::maintenant_local("%d/%m/%Y à %H:%M:%S")},
                                       {"ronde", r},
                                       {"pid", static_cast<std::int64_t>(::getpid())},
                                       {"tables", o.t().appariements(r).size()}});
    // The engine used for this round can differ from the chosen one. A reason is then given, and
    // it ends up in the status line and in a notice.
    const auto choix = appariement::moteur_de_ronde(o.t(), r, appariement::moteur());
    if (!choix.raison.empty()) suppleant = " par le moteur " + choix.moteur.nom + " (" + choix.raison + ")";
    // Lives until the end of the try block, so it is gone before a handler opens its message.
    const AttenteFenetre attente(o.fenetre(), fmt::format("Ronde {} : appariement par {} en cours...", r,
                                                          nom_affiche(choix.moteur.nom)));
    auto fait = appariement::apparier(o.t(), r, complementaire);
    n = fait.tables;
    remarque = std::move(fait.remarque);
  } catch (const appariement::AppariementError& e) {
    // Handlers are tried in order, so the two specific ones have to stand before the one for
    // std::exception.
    wxMessageDialog(o.fenetre(), wx(e.what()), wx(std::string(app::TITRE) + " - Appariements"),
                    wxOK | wxICON_WARNING)
        .ShowModal();
    o.rafraichir();
    return false;
  } catch (const db::FichierModifie&) {
    // An absence, a joker or a board of the round entered while the engine ran: paired again once seen.
    _refus_modifie(o);
    return false;
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
    o.rafraichir();
    return false;
  }
  // The new round is read by each step below: its boards are built once.
  const db::Tournoi::AppariementsRetenus retenus(o.t());
  laisser_repondre();
  // `n` counts every board just made, byes included, so the byes are passed apart to be taken off
  // it.
  const std::string faits = echiquiers(n, exempts_de(o.t(), r) - exempts_avant);
  o.frame().informer_statut(fmt::format("Ronde {} : {} {}{}{}", r, faits,
                                        complementaire ? "ajoutés" : "appariés", suppleant, precision));
  // The control's report takes the status field next: the engine that stood in is told in a notice too.
  if (!suppleant.empty())
    common3::ui::informer(o.fenetre(), fmt::format("Ronde {} appariée{}", r, suppleant), {}, Niveau::INFO);
  // Written to the journal only here, after the engine has succeeded; the failed attempts above
  // return before it.
  journaliser(o,
              fmt::format("{} : {}{}", complementaire ? "Appariements complémentaires" : "Appariement", faits,
                          precision),
              r);
  Rondes rondes(o, true);
  _montrer_ronde(rondes, r);
  laisser_repondre();
  // Runs once the new round is on screen, so the arbiter sees the boards the control speaks of.
  controler_appariement(o, r, false, appariement::controle_appariement());
  // Shown last, after the control, as it concerns a result corrected while the engine ran and not
  // the pairing itself.
  if (!remarque.empty())
    informer_boite(o.fenetre(), "Résultat corrigé pendant l'appariement de la ronde " + std::to_string(r) +
                                    " : " + remarque);
  return true;
}

}  // namespace

void apparier_coupe(OngletActions& o, const DepartagerCoupe& departager) {
  Rondes rondes(o);
  const int r = _ronde_a_apparier(rondes, true);
  // Besides refusing to pair twice, this lets essai_coupe count all the boards of the round as
  // new.
  if (!o.t().appariements(r).empty()) {
    // After the final, unpairing it is no way forward.
    common3::ui::informer(o.fenetre(),
                          db::coupe::terminee(o.t())
                              ? std::string("La coupe est terminée : rien à apparier.")
                              : fmt::format("La ronde {} est déjà appariée (Désapparier d'abord).", r),
                          {}, Niveau::ATTENTION);
    return;
  }
  std::string precision;
  std::optional<CouleurRondeUne> couleur;
  const Cible cible = o.viser([r](const db::Tournoi& t) { return etat_rondes(t, r, r); });
  if (r == 1) {
    // In round 1 the draw can still be put right, so each problem leads to the draw page. In later
    // rounds, below, the arbiter only gets an error that points back to round 1.
    if (const auto p = db::coupe::probleme(o.t())) return montrer_tirage(o, "Coupe : " + *p);
    if (!db::coupe::numeros_valides(o.t()))
      return montrer_tirage(o, "Coupe : numéros du tirage incomplets ou en double (onglet Tirage)");
    // Written by the pairing itself: a pairing that fails leaves no colour behind.
    couleur = demander_couleur(o, {"Couleur des joueurs aux numéros impairs (1er tour) :", false});
    if (!couleur) return;
    if (couleur->tiree)
      precision = std::string(" - tirage au sort : les numéros impairs ont les ") +
                  (couleur->couleur == "white1" ? "Blancs" : "Noirs");
  } else if (!db::coupe::numeros_valides(o.t())) {
    error(o.fenetre(), "Coupe : numéros du tirage incomplets (voir la ronde 1)");
    return;
  }
  if (!o.ecriture_a_jour(cible)) return;
  // One backup covers all the attempts below, so it holds the state before the first of them.
  if (!sauvegarder(o, "avant_R" + std::to_string(r), "appariement")) return;
  std::map<std::string, std::string> infos;
  // Empty after round 1, where no colour is asked.
  if (couleur) infos["CouleurInitiale"] = couleur->couleur;
  // Starts true so that a first attempt is made, then one more for each tie-break saved. With two
  // tied matches, the first attempt stops at one, the second at the other and the third pairs the
  // round.
  bool encore = true;
  while (encore) essai_coupe(o, r, precision, departager, infos, encore);
  // The attempts return no result, so the boards themselves tell whether the round was paired.
  // After a failure the view stays where it was.
  if (!o.t().appariements(r).empty()) _montrer_ronde(rondes, r);
}

// Joins the state of each player's game, player by player, with ";" after each round. Two such
// texts differ as soon as one game changes or a player is added; with 10 players and one round
// there are 10 pieces. A first round above the last gives an empty text.
std::string etat_rondes(const db::Tournoi& t, int premiere, int derniere) {
  std::string etat;
  for (const db::Joueur* j : t.liste_joueurs())
    for (int r = premiere; r <= derniere; ++r) etat += etat_partie(t, r, j->ref) + ";";
  return etat;
}

void montrer_tirage(OngletActions& o, const std::string& texte) {
  // The page is changed before the refresh and the notice, so the arbiter reads the message with
  // the draw in view.
  o.montrer_page(PAGE_TIRAGE);
  o.rafraichir();
  common3::ui::informer(o.fenetre(), texte, {}, Niveau::ATTENTION);
}

void maj_etat(OngletActions& o) { o.frame().on_tournoi_change(*o.fenetre()); }

// The kinds are tested in a fixed order, and each special one returns before the engine's checks.
// `departager` is used by the cup alone.
void apparier_ronde(OngletActions& o, bool complementaire, const DepartagerCoupe& departager) {
  // A waiting file holds players not yet assigned to a tournament, so it is turned away before any
  // test on the kind of tournament.
  if (est_registre(o)) {
    common3::ui::informer(
        o.fenetre(),
        "Fichier d'attente de l'événement : pas d'appariement (les joueurs sont à affecter à "
        "un tournoi).",
        {}, Niveau::ATTENTION);
    return;
  }
  if (db::berger::est_toutes_rondes(o.t())) {
    if (complementaire)
      common3::ui::informer(
          o.fenetre(),
          "Tournoi toutes rondes : pas d'appariements complémentaires (toutes les rondes sont "
          "appariées d'un coup).",
          {}, Niveau::ATTENTION);
    else
      apparier_berger(o);
    // Reached even when the additional pairings were refused just above: the check concerns the
    // table numbers as they stand.
    alerte_tables(o);
    return;
  }
  if (db::coupe::est_coupe(o.t())) {
    if (complementaire)
      common3::ui::informer(o.fenetre(), "Coupe : pas d'appariements complémentaires.", {}, Niveau::INFO);
    else
      apparier_coupe(o, departager);
    alerte_tables(o);
    return;
  }
  Rondes rondes(o);
  const int r = _ronde_a_apparier(rondes, true);
  try {
    // Checked before the arbiter is asked anything or a backup is made.
    appariement::verifier(o.t(), r, complementaire);
  } catch (const appariement::AppariementError& e) {
    // When there is simply nothing to pair, that explanation is preferred; without one, or with an
    // empty one, the check's own message is shown.
    const auto rien = _rien_a_apparier(o.t(), r, complementaire);
    common3::ui::informer(o.fenetre(), rien && !rien->empty() ? *rien : std::string(e.what()), {},
                          Niveau::ATTENTION);
    return;
  }
  // Additional pairings skip this step; for a full pairing, a refusal here leaves the round as it
  // is.
  if (!complementaire && !pointage_avant_appariement(o, r)) return;
  if (apparier_moteur(o, r, complementaire)) alerte_tables(o);
}

// Warns when this tournament uses the same table numbers as another of the event. It reports only
// and changes nothing.
void alerte_tables(OngletActions& o) {
  std::map<std::string, const db::Tournoi*> ouverts;
  // Pages that are not tournaments, or hold none yet, are passed over. The normalised path is the
  // key, so two spellings of one path make a single entry. The pointers are borrowed from the tabs
  // and are not kept after the call.
  for (const auto& [page, titre] : o.frame().tournois_ouverts().first)
    if (auto* pt = dynamic_cast<app::mainframe::PageTournoi*>(page); pt && pt->tournoi())
      ouverts[db::registre::chemin_normalise(pt->tournoi()->path())] = pt->tournoi();
  const auto remarques = db::numerotation::chevauchements(o.t(), ouverts);
  if (remarques.empty()) return;
  common3::ui::informer(o.fenetre(), o.t().nom() + " : mêmes tables qu'un autre tournoi de l'événement",
                        remarques, Niveau::ATTENTION);
}

// True means that the command belongs to this group, not that it succeeded: a pairing the arbiter
// gave up also returns true. False tells the caller that the command was not handled here.
bool executer_apparier(OngletActions& o, MethodePage m) {
  switch (m) {
    case MethodePage::apparier_ronde:
      // The tie-break dialog goes with the full pairing only; a cup refuses additional pairings
      // before it would need one.
      apparier_ronde(o, false, [&o](int tour, int a, int b) { return departager_coupe(o, tour, a, b); });
      return true;
    case MethodePage::apparier_complementaire:
      apparier_ronde(o, true);
      return true;
    case MethodePage::desapparier_ronde:
      desapparier_ronde(o);
      return true;
    case MethodePage::tout_desapparier:
      tout_desapparier(o);
      return true;
    case MethodePage::effacer_resultats_ronde:
      effacer_resultats_ronde(o);
      return true;
    case MethodePage::controler_coherence:
      controler_coherence(o);
      return true;
    default:
      return false;
  }
}

}  // namespace qovi::forms
