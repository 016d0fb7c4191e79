// What the command table asks of the main window: its own operations, the event module, the form base,
// the dialog modules it loads on first use and the tournament page's methods. The main window implements
// it; the table never reaches a window by any other road.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conteneur/conteneur.h"

namespace qovi::app::mainframe {

using conteneur::Page;

// Pages of the player pane.
inline constexpr int PAGE_BASE = 0;
inline constexpr int PAGE_CLUBS = 1;
inline constexpr int PAGE_MANUEL = 2;
inline constexpr int PAGE_FICHE = 3;

enum class Onglet { appariements, affichage };

// Writers handed to `rapport`; the window builds the writer when it runs, so that the filter and the
// reference base are read then.
enum class Ecrivain {
  liste_joueurs,
  liste_filtree,
  liste_elo,
  appariements_table,
  appariements_alpha,
  classement,
  classement_csv,
  grille_americaine,
  appariements_toutes_rondes,
  grille_berger,
  forfaits_recap,
  forfaits_details,
  statistiques,
  export_trf26,
  export_jch,
  export_json_complet,
  liste_prix,
  palmares,
  emargement_prix,
  emargement_prix_par_prix,
  perfs_ronde,
  perfs_surprises,
};

// Entry points of the dialog modules loaded on first use; each takes the window and, where noted, a page.
enum class Module {
  publier,      // page
  maj_donnees,  // page
  maj_fide,     // page
  importer,
  compare_engines,    // page
  compare_tiebreaks,  // page
  simuler,            // page
  rejouer_journal,    // page
  tirage_au_sort,     // page
  rechercher,
  maj_base_locale,  // the Base Locale downloaded again
  zip_support,      // page or none
  definir_prix,     // the page's tournament
  club_standings,   // page
  cup_bracket,      // page
  custom_list,      // page

  // The options dialog on its engine, display or reference-base tab; the base button's two sources.
  options,
  options_affichage,
  acces_base,
  base_locale,
  base_net,
};

// Methods of the tournament page that take nothing.
enum class MethodePage {
  apparier_ronde,
  apparier_complementaire,
  desapparier_ronde,
  tout_desapparier,
  effacer_resultats_ronde,
  forfait_non_pointes,
  controler_coherence,
  rafraichir,
  recharger,
  // On the selected table of the shown round.
  permuter,
  desapparier,
  departager_selection,
};

class Fenetre {
 public:
  virtual ~Fenetre() = default;

  virtual Page* courant() = 0;
  virtual void nouveau_tournoi(Page* source) = 0;
  virtual void dialogue_ouvrir() = 0;
  virtual void ouvrir(const std::string& chemin) = 0;
  virtual void maj_recents() = 0;
  virtual void ouvrir_dossier_recent(int n) = 0;
  virtual void rouvrir_espace_travail() = 0;
  virtual void fermer(Page& page) = 0;
  virtual void fermer_tout() = 0;
  virtual void ouvrir_qoviweb() = 0;
  virtual void enregistrer_sous(Page& page) = 0;
  virtual void annuler(Page& cible) = 0;
  virtual Page* page_a_annuler() = 0;
  virtual void options(Onglet onglet) = 0;
  virtual void editer_configuration() = 0;
  virtual void database_update_locale() = 0;
  // The toolkit's close request.
  virtual void quitter() = 0;
  // `cascade` of the tournament container.
  virtual void cascade() = 0;
  virtual void diviser(int direction) = 0;
  // The About dialog, shown modally then destroyed.
  virtual void a_propos() = 0;
  // The list of the keyboard shortcuts, in a window of its own.
  virtual void raccourcis() = 0;
  virtual void montrer_panneau_gauche(int page) = 0;
  virtual void basculer_panneau_gauche(int page) = 0;
  virtual void base_clubs() = 0;
  virtual void acces_base() = 0;
  virtual void choisir_base(const std::string& fournisseur) = 0;
  virtual void editer_tournoi(Page& page) = 0;
  virtual void ouvrir_emplacement(Page& page) = 0;
  virtual void sauvegarder(const std::vector<Page*>& pages) = 0;
  virtual void sauvegarder_tous() = 0;
  virtual void voir_site(Page& page) = 0;
  virtual void restaurer(Page& page) = 0;
  virtual void reimporter(Page& page) = 0;
  virtual void rapport(Page& page, Ecrivain ecrivain) = 0;
  virtual void custom_list(Page& page) = 0;
  virtual void anniversaires(Page& page) = 0;
  virtual void redemarrer() = 0;

  virtual void module(Module module, Page* page) = 0;

  // The event module.
  virtual void nouvel_evenement() = 0;
  virtual void ouvrir_evenement(const std::optional<std::string>& chemin) = 0;
  // Entry n (from 1) of the recent-events submenu as shown, which may differ from the stored list.
  virtual std::optional<std::string> evenement_recent(int n) = 0;
  virtual void action_evenement(const std::string& id) = 0;
  virtual void editer_evenement() = 0;
  virtual bool evenement_actif() = 0;
  // `recharger` of the active event's page.
  virtual void recharger_evenement() = 0;

  // The form base: "this function is not available".
  virtual void not_available() = 0;

  // The tournament page.
  virtual void methode(Page& page, MethodePage methode) = 0;
  // The text of the tool bar's name field.
  virtual std::string texte_pointeur() = 0;
  virtual void pointer_nom(Page& page, const std::string& texte) = 0;
  virtual std::optional<int> ref_joueur(Page& page) = 0;
  // The Ref of the white player of the selected pairing.
  virtual std::optional<int> ref_blanc(Page& page) = 0;
  virtual void modifier(Page& page, std::optional<int> ref) = 0;
  // Its tournament's "Genre" is "ToutesRondes".
  virtual bool toutes_rondes(Page& page) = 0;
};

}  // namespace qovi::app::mainframe
