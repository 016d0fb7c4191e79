/*
 * Works in two steps: `calculer_etats` turns a `Situation` of plain facts into an `Etats` without
 * touching a window, then `appliquer` writes that result to the menus, the tool bar and the pane
 * title. `etat_tournoi` and `cible_annulation` gather the facts from a tournament beforehand. An
 * id absent from `Etats::menus`, or an optional left empty, means the widget keeps what it has.
 */
#include "mainframe/commandes/etat_menus.h"

#include <wx/toplevel.h>

#include <array>
#include <string_view>

#include "coupe/coupe.h"
#include "fichier/tournoi.h"
#include "menu/main_menu.h"
#include "menu/table_menu.h"
#include "services/barre_outils/main_toolbar.h"
#include "texte_ui.h"
#include "traduction.h"

namespace qovi::app::mainframe {

namespace {

// Greyed while the active round is 0, enabled from round 1 on, whatever the state of that round.
constexpr std::array<std::string_view, 8> ITEMS_RONDE = {
    "MenuAppariementsComplementaires", "MenuAppariementsDesapparier", "MenuAppariementsEffacerResultats",
    "MenuAppariementsToutDesapparier", "MenuDiversCalculPrix",        "MenuDiversEmargementPrix",
    "MenuDiversEmargementOrdre",       "MenuRapportsClubStandings"};
constexpr std::array<std::string_view, 2> ITEMS_TOUTES_RONDES = {"MenuRapportsToutesRondes",
                                                                 "MenuRapportsGrilleBerger"};
constexpr std::string_view TOUTES_RONDES = "ToutesRondes";

template <std::size_t N>
void activer(Etats& e, const std::array<std::string_view, N>& ids, bool actif) {
  for (std::string_view id : ids) e.menus.emplace_back(id, actif);
}

// Without a target the entry is greyed and its label left alone. With one, the file name is added
// only when no tournament is in front, since the user then can't see which one is affected:
// "Annuler l'ajout de DUPONT Jean (open2024)". The accelerator is part of the label, so it has to
// be appended again each time.
void annulation(Etats& e, const Situation& s) {
  const bool peut = s.cible && s.cible->peut_annuler;
  e.menus.emplace_back("MenuTournoiAnnuler", peut);
  if (!s.cible) return;
  wxString texte = s.cible->libelle.empty() ? _("Annuler") : common3::ui::wx(s.cible->libelle);
  if (!s.tournoi && peut) texte += common3::ui::wx(" (" + s.cible->nom_fichier + ")");
  e.libelle_annuler = texte + common3::ui::wx("\tCtrl+Z");
}

void selon_tournoi(Etats& e, const EtatTournoi& t) {
  const int r = t.ronde_active;
  // Round 0 has no stored state, so the tool bar gets the special name "Ronde0" instead.
  e.etat = r == 0 ? std::string("Ronde0") : t.etat_ronde;
  e.menus.emplace_back("MenuAppariementsApparier", t.nbr_rondes > 0);
  activer(e, ITEMS_RONDE, r > 0);
  const bool berger = t.genre == TOUTES_RONDES;
  activer(e, ITEMS_TOUTES_RONDES, berger);
  e.aide_grille = berger ? _("Grille Berger") : _("Grille américaine");
  e.menus.emplace_back("MenuRapportsCoupe", t.coupe);
}

}  // namespace

bool toutes_rondes(const db::Tournoi& t) { return t.info_de("Genre").value_or("") == TOUTES_RONDES; }

EtatTournoi etat_tournoi(const db::Tournoi& t) {
  EtatTournoi e;
  e.ronde_active = t.ronde_active();
  e.nbr_rondes = t.nbr_rondes();
  // Asked only for a real round; at round 0 the string stays empty and `selon_tournoi` does not
  // read it.
  if (e.ronde_active > 0) e.etat_ronde = t.etat_ronde(e.ronde_active);
  e.genre = t.info_de("Genre").value_or("");
  e.coupe = db::coupe::est_coupe(t);
  e.nom_fichier = t.nom_fichier();
  e.classement = t.classement();
  return e;
}

CibleAnnulation cible_annulation(const db::Tournoi& t) {
  return {t.peut_annuler(), t.libelle_annulation(), t.nom_fichier()};
}

Etats calculer_etats(const Situation& s) {
  Etats e;
  e.evenement = s.evenement_actif;
  const bool ouvert = s.tournoi.has_value();
  e.titre_volet = ouvert ? common3::ui::wx("Joueurs – " + s.tournoi->nom_fichier)
                         : common3::ui::wx("Joueurs (aucun tournoi)");
  for (std::string_view id : menu::MENUS_TOURNOI) e.menus.emplace_back(id, ouvert);
  // The Undo entry is left out because it follows the undo target, not the open tournament: it can
  // be enabled while an event page is in front. `annulation` writes it below.
  for (std::string_view id : menu::ITEMS_TOURNOI)
    if (id != "MenuTournoiAnnuler") e.menus.emplace_back(id, ouvert);
  for (std::string_view id : menu::ITEMS_EVENEMENT) e.menus.emplace_back(id, s.evenement_ouvert);
  annulation(e, s);
  e.classement = ouvert ? s.tournoi->classement : "Elo";
  // Without a tournament the round entries are not listed at all, so they keep their last state,
  // and `etat` stays empty; the reload tool then depends on an event being in front.
  if (ouvert)
    selon_tournoi(e, *s.tournoi);
  else
    e.recharger = s.evenement_actif;
  return e;
}

void appliquer(const Etats& etats, MainMenu& menu, MainToolBar& barre, wxWindow* cadre_volet) {
  barre.montrer_evenement(etats.evenement);
  // On a top-level window the label is the title, so a plain `wxWindow` pointer is enough here.
  if (cadre_volet && cadre_volet->GetLabel() != etats.titre_volet) cadre_volet->SetLabel(etats.titre_volet);
  for (const auto& [id, actif] : etats.menus) menu.enable(id, actif);
  if (etats.libelle_annuler) {
    if (const auto item = menu.items.find("MenuTournoiAnnuler"); item != menu.items.end()) {
      if (item->second->GetItemLabel() != *etats.libelle_annuler)
        item->second->SetItemLabel(*etats.libelle_annuler);
    }
  }
  barre.set_etat(etats.etat, etats.recharger);
  if (etats.aide_grille) barre.aide("BtGrille", *etats.aide_grille);
}

// Entry 0 and the -1 of an empty selection both count as no filter.
bool filtre_en_usage(const wxString& texte, int selection) { return !texte.empty() || selection > 0; }

}  // namespace qovi::app::mainframe
