#include "tournoi/actions/saisie/resultats.h"
#include "tournoi/listes_vue/selection_liste.h"

#include <wx/listctrl.h>

#include <vector>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "coupe/coupe.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "reference/referentiel.h"
#include "round_dialogs/result_alert.h"
#include "saisie/saisies.h"
#include "texte_ui.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/saisie/tables.h"
#include "tournoi/listes/zones.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

using common3::ui::wx;

// The result's name, for the question before a clear: its display text is empty.
std::string libelle_resultat(int code) {
  for (const db::LibelleResultat& l : db::RES_LIBELLES)
    if (l.code == code) return std::string(l.libelle);
  return db::res_display(code);
}

// Only the boards zone 3 shows count, so that the gauge follows the name search.
ComptesTables comptes_affiches(OngletActions& o, int ronde) {
  std::vector<db::Appariement> affichees;
  const auto& rows = o.liste_tables().rows();
  for (const db::Appariement& a : o.t().appariements(ronde))
    if (std::find(rows.begin(), rows.end(), a.board) != rows.end()) affichees.push_back(a);
  return compter_tables(affichees);
}

// The board's line alone is rewritten: the zone keeps its order while the arbiter walks down it.
void montrer_resultat(OngletActions& o, int ronde, int blanc) {
  const auto a = table_de(o.t(), ronde, blanc);
  const auto& rows = o.liste_tables().rows();
  const auto place = a ? std::find(rows.begin(), rows.end(), a->board) : rows.end();
  if (place == rows.end()) {
    o.rafraichir();
    return;
  }
  const long i = place - rows.begin();
  if (db::coupe::est_coupe(o.t()))
    o.rafraichir();  // a decided match changes eliminations and marks elsewhere
  else
    o.liste_tables()._ligne_pairing(o.t(), i, *a);
  if (o.liste_tables().maj_sr) o.liste_tables().maj_sr(comptes_affiches(o, ronde));
  o.maj_status();
  if (i + 1 < o.lp()->GetItemCount()) selectionner_seule(o.lp(), i + 1);
  o.frame().on_tournoi_change(*o.fenetre());
}

}  // namespace

bool remplacement(int ancien, int code) { return ancien != 0 && code != 0 && code != ancien; }

void set_resultat(OngletActions& o, int code, bool effacement_demande) {
  const auto choisie = appariement(o);
  if (!choisie || !choisie->noir) return;
  const int ronde = o.t().ronde_active();
  const int blanc = choisie->blanc->ref;
  const Cible cible = o.viser([ronde, blanc](const db::Tournoi& t) { return etat_partie(t, ronde, blanc); });
  const bool effacement = effacement_demande && code == 0 && choisie->res != 0;
  if ((remplacement(choisie->res, code) || effacement) &&
      !result_alert::confirmer_remplacement(o.fenetre(), choisie->no_table, choisie->blanc->nom_complet(),
                                            choisie->noir->nom_complet(), db::res_display(choisie->res),
                                            effacement ? libelle_resultat(0) : db::res_display(code)))
    return;
  std::map<int, double> points_avant;
  int ancien = 0;
  // Checked after the question (another program may write while it is open), then again under the write
  // lock: a write that lands in between is read, and the board judged again on it.
  for (int essai = 1;; ++essai) {
    if (!o.ecriture_a_jour(cible)) return;
    const auto a = table_de(o.t(), ronde, blanc);
    if (!a || !a->noir) return;
    points_avant = {{a->blanc->ref, a->blanc->points(ronde)}, {a->noir->ref, a->noir->points(ronde)}};
    try {
      db::saisies::en_une_ecriture(
          o.t(), {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }},
          db::EcritureTournoi::SiModifie::refuser, [&](const db::saisies::Origine& origine) {
            ancien = db::saisies::saisir_resultat(
                o.t(), ronde, blanc, code == 0 ? std::nullopt : std::optional(code), a->board, origine);
          });
      break;
    } catch (const db::FichierModifie&) {
      if (essai < 3) continue;
      _refus_modifie(o);
      return;
    } catch (const std::exception& e) {
      _echec_ecriture(o, e);
      return;
    }
  }
  montrer_resultat(o, ronde, blanc);
  if (const auto remarque = db::remarque_score_change(o.t(), ronde, points_avant, ancien); !remarque.empty())
    common3::ui::informer(o.fenetre(),
                          "Résultat de la ronde " + std::to_string(ronde) + " corrigé : " + remarque, {},
                          common3::ui::Niveau::ATTENTION);
}

}  // namespace qovi::forms
