#include "menu/table_menu.h"

#include "services/barre_outils/dessins.h"
#include "traduction.h"
#include "web/reseau/sites.h"

namespace qovi::app::menu {
namespace {

using Enfants = std::vector<Entree>;

Entree c(std::string id, std::string label) { return {std::move(id), std::move(label), std::nullopt}; }
Entree s(std::string id, std::string label, Enfants enfants = {}) {
  return {std::move(id), std::move(label), std::move(enfants)};
}

Enfants fichier() {
  return {c("MenuTournoiNouveauTournoi", N_("&Nouveau Tournoi...")),
          c("MenuTournoiOuvrir", N_("&Ouvrir...")),
          s("MenuTournoiRecents", N_("&Récents")),
          s("MenuTournoiDossiers", N_("&Dossiers récents")),
          c("MenuTournoiEspaceTravail", N_("Réou&vrir l'espace de travail...")),
          c("MenuTournoiFermer", N_("&Fermer\tCtrl+F4")),
          c("MenuTournoiFermerTout", N_("Fermer to&ut")),
          SEP,
          c("MenuTournoiQoviweb", N_("Ouvrir QOVI&WEB...")),
          SEP,
          c("MenuTournoiEnregistrerSous", N_("Enregis&trer Sous...")),
          SEP,
          c("MenuTournoiAnnuler", N_("&Annuler\tCtrl+Z")),
          SEP,
          c("MenuTournoiOptions", N_("O&ptions...")),
          c("MenuTournoiConfiguration", N_("Editer la configuration (qovi.&xni)")),
          c("MenuTournoiDatabaseUpdate", N_("&Mettre à jour la Base Locale...")),
          c("MenuTournoiQuitter", N_("&Quitter"))};
}

Enfants tournoi() {
  return {c("MenuAppariementsApparier", N_("&Apparier")),
          c("MenuAppariementsComplementaires", N_("Appariements &Complémentaires")),
          c("MenuAppariementsDesapparier", N_("&Désapparier")),
          c("MenuAppariementsToutDesapparier", N_("&Tout désapparier")),
          c("MenuAppariementsEffacerResultats", N_("Effacer les &résultats de la ronde")),
          c("MenuTournoiForfaitNonPointes", N_("Forfait &général des non pointés...")),
          SEP,
          c("MenuTournamentCreateJoueur", N_("&Nouveau joueur\tF5")),
          SEP,
          c("MenuTournoiEditer", N_("&Modifier le tournoi...")),
          c("MenuTournoiDupliquer", N_("D&upliquer...")),
          c("MenuTournoiEmplacement", N_("Ouvrir l'emp&lacement")),
          SEP,
          c("MenuAppariementsSauvegarde", N_("&Sauvegarde (auto_save)")),
          c("MenuAppariementsSauvegardeTous", N_("Sauvegarde de tous les tournois &ouverts")),
          SEP,
          c("MenuTournoiPublier", N_("&Publier sur le site fédéral...")),
          c("MenuTournoiVoirSite", N_("&Voir sur le site fédéral"))};
}

Enfants evenement() {
  return {c("MenuEvenementNouveau", N_("&Nouvel événement")),
          c("MenuEvenementOuvrir", N_("&Ouvrir un événement...")),
          s("MenuEvenementsRecents", N_("Événements &récents")),
          SEP,
          c("MenuEvenementModifier", N_("&Modifier")),
          c("MenuEvenementJoueurs", N_("&Joueurs de l'événement")),
          SEP,
          c("MenuEvenementImporter", N_("&Importer des inscriptions...")),
          c("MenuEvenementBilletweb", N_("Importer depuis &Billetweb...")),
          c("MenuEvenementCreerInscriptions", N_("&Créer le fichier d'attente")),
          c("MenuEvenementVoirAttente", N_("Voir fichier d'&attente")),
          c("MenuEvenementRapprocher", N_("Mettre les inscriptions à jo&ur")),
          SEP,
          c("MenuEvenementListe", N_("&Liste paramétrée...")),
          c("MenuEvenementStatistiques", N_("&Statistiques")),
          c("MenuEvenementMajFFE", N_("Mise à jour &depuis la base FFE...")),
          SEP,
          c("MenuEvenementOuvrirTournois", N_("Ouvrir les &tournois")),
          c("MenuEvenementPublier", N_("&Publier...")),
          c("MenuEvenementVoir", N_("&Voir sur ") + common3::web::adresses_sites().nom_evenement),
          c("MenuEvenementEmplacement", N_("Ouvrir l'&emplacement")),
          SEP,
          c("MenuEvenementFermer", N_("&Fermer l'événement"))};
}

Enfants editions() {
  return {c("MenuRapportsListeJoueurs", N_("Liste &Alphabétique")),
          c("MenuRapportsListeFiltree", N_("Liste alphabétique fi&ltrée")),
          c("MenuRapportsListeElo", N_("Liste par class&ement")),
          c("MenuRapportsCustomList", N_("Liste &paramétrée...")),
          SEP,
          c("MenuRapportsAppariementsTable", N_("Appariements par &Table")),
          c("MenuRapportsAppariementsAlpha", N_("Appariements par &Nom")),
          SEP,
          c("MenuRapportsClassement", N_("&Classement")),
          c("MenuRapportsClassementCSV", N_("Classement (CS&V)")),
          c("MenuRapportsClubStandings", N_("Classement par cl&ubs...")),
          c("MenuRapportsGrille", N_("&Grille Américaine")),
          c("MenuRapportsToutesRondes", N_("Appariements toutes &rondes")),
          c("MenuRapportsGrilleBerger", N_("Grille &Berger")),
          c("MenuRapportsCoupe", N_("Tableau de la c&oupe...")),
          SEP,
          c("MenuRapportsForfaitsRecap", N_("Récap&itulatif des absents")),
          c("MenuRapportsForfaitsDetails", N_("&Détails des absents")),
          c("MenuRapportsStatistiques", N_("&Statistiques")),
          SEP,
          c("MenuRapportsTRF26", N_("E&xport TRF26 (FIDE)")),
          c("MenuRapportsJCH", N_("Export &JCH")),
          c("MenuRapportsJSONComplet", N_("Export JSON c&omplet"))};
}

Enfants corrections() {
  return {c("MenuExportMaJ", N_("&Mise à jour depuis la base FFE...")),
          SEP,
          c("MenuExportMaJFide", N_("Mise à Jour depuis Site FI&DE...")),
          SEP,
          c("MenuExportRestaurer", N_("&Restaurer une sauvegarde...")),
          c("MenuExportRejeu", N_("Re&jouer le journal des saisies..."))};
}

Enfants prix() {
  return {c("MenuDiversPrix", N_("&Prix du tournoi...")), c("MenuDiversListePrix", N_("&Liste des Prix")),
          c("MenuDiversCalculPrix", N_("&Calcul des Prix")),
          c("MenuDiversEmargementPrix", N_("É&margement des prix (alphabétique)")),
          c("MenuDiversEmargementOrdre", N_("Émargement des prix (&ordre des prix)"))};
}

Enfants avance() {
  return {c("MenuAvanceImporterFFE", N_("&Importer un tournoi du site fédéral...")),
          c("MenuAvanceReimporter", N_("Importer de &nouveau...")),
          c("MenuAvanceCompareEngines", N_("&Comparer les moteurs...")),
          c("MenuAvanceCompareTiebreaks", N_("Comparer les &départages...")),
          c("MenuAvanceSimulation", N_("Si&mulation...")),
          SEP,
          c("MenuAvanceRejeu", N_("&Rejouer le journal des saisies..."))};
}

Enfants outils() {
  return {c("MenuOutilsCoherence", N_("&Contrôler la cohérence...")),
          SEP,
          c("MenuOutilsPerfsRonde", N_("Meilleures perfs de la &ronde")),
          c("MenuOutilsPerfs", N_("&Meilleures perfs et surprises")),
          SEP,
          c("MenuOutilsTirage", N_("&Tirage au sort...")),
          SEP,
          c("MenuOutilsAnniversaires", N_("&Anniversaires"))};
}

Enfants fenetres() {
  return {c("MenuFenetreCascade", N_("&Cascade")), c("MenuFenetreHorizontal", N_("&Horizontal")),
          c("MenuFenetreVertical", N_("&Vertical")), SEP, c("MenuFenetreAffichage", N_("&Affichage..."))};
}

Enfants aide() {
  return {c("MenuAideProgramUpdate", N_("Rechercher une &mise à jour...")),
          c("MenuAideSupport", N_("&Zip pour le support...")),
          c("MenuAideRaccourcis", N_("&Raccourcis clavier...")), c("MenuAideAPropos", N_("A propos..."))};
}

Icone png(std::string_view nom) { return {"png", nom}; }
Icone art(std::string_view id) { return {"art", id}; }
Icone dessin(std::string_view nom, wxBitmap (*f)(int)) { return {"dessin", nom, f}; }

}  // namespace

const std::vector<Entree>& MENU() {
  static const std::vector<Entree> menu = {
      s("MenuTournoi", N_("&Fichier"), fichier()),        s("MenuAppariements", N_("&Tournoi"), tournoi()),
      s("MenuEvenement", N_("Événe&ment"), evenement()),  s("MenuRapports", N_("&Editions"), editions()),
      s("MenuExport", N_("&Corrections"), corrections()), s("MenuDivers", N_("&Prix"), prix()),
      s("MenuAvance", N_("A&vancé"), avance()),           s("MenuOutils", N_("&Outils"), outils()),
      s("MenuFenetres", N_("Fe&nêtres"), fenetres()),     s("MenuAide", N_("&?"), aide())};
  return menu;
}

const std::map<std::string, Icone, std::less<>>& ICONES() {
  static const std::map<std::string, Icone, std::less<>> icones = {
      {"MenuTournoiNouveauTournoi", png("BtNouveau")},
      {"MenuTournoiOuvrir", png("BtOuvrir")},
      {"MenuTournoiRecents", art("wxART_FOLDER_OPEN")},
      {"MenuTournoiDossiers", art("wxART_FOLDER")},
      {"MenuTournoiEspaceTravail", art("wxART_GO_BACK")},
      {"MenuTournoiFermer", art("wxART_CLOSE")},
      {"MenuTournoiFermerTout", art("wxART_CLOSE")},
      {"MenuTournoiQoviweb", dessin("icone_qoviweb", icone_qoviweb)},
      {"MenuTournoiEnregistrerSous", art("wxART_FILE_SAVE_AS")},
      {"MenuTournoiAnnuler", art("wxART_UNDO")},
      {"MenuTournoiOptions", png("BtOptions")},
      {"MenuTournoiConfiguration", art("wxART_EDIT")},
      {"MenuTournoiDatabaseUpdate", art("wxART_GO_DOWN")},
      {"MenuTournoiQuitter", art("wxART_QUIT")},
      {"MenuAppariementsApparier", png("BtApparier")},
      {"MenuAppariementsComplementaires", art("wxART_PLUS")},
      {"MenuAppariementsDesapparier", art("wxART_CUT")},
      {"MenuAppariementsToutDesapparier", art("wxART_CUT")},
      {"MenuAppariementsEffacerResultats", art("wxART_DELETE")},
      {"MenuTournoiForfaitNonPointes", dessin("icone_non_pointes", icone_non_pointes)},
      {"MenuTournamentCreateJoueur", png("BtJoueurCreer")},
      {"MenuTournoiEditer", art("wxART_EDIT")},
      {"MenuTournoiDupliquer", art("wxART_COPY")},
      {"MenuTournoiEmplacement", art("wxART_FOLDER_OPEN")},
      {"MenuAppariementsSauvegarde", art("wxART_FILE_SAVE")},
      {"MenuAppariementsSauvegardeTous", dessin("icone_sauvegarde_tous", icone_sauvegarde_tous)},
      {"MenuTournoiPublier", art("wxART_GO_UP")},
      {"MenuTournoiVoirSite", dessin("icone_oeil", icone_oeil)},
      {"MenuEvenementNouveau", art("wxART_NEW")},
      {"MenuEvenementOuvrir", dessin("icone_eclair", icone_eclair)},
      {"MenuEvenementsRecents", art("wxART_FOLDER_OPEN")},
      {"MenuEvenementModifier", art("wxART_EDIT")},
      {"MenuEvenementJoueurs", png("BtBaseJoueurs")},
      {"MenuEvenementImporter", art("wxART_GO_DOWN")},
      {"MenuEvenementBilletweb", art("wxART_GO_DOWN")},
      {"MenuEvenementVoirAttente", dessin("icone_oeil", icone_oeil)},
      {"MenuEvenementListe", png("BtListe")},
      {"MenuEvenementStatistiques", png("BtStats")},
      {"MenuEvenementMajFFE", png("BtDbConnect")},
      {"MenuEvenementOuvrirTournois", art("wxART_FOLDER_OPEN")},
      {"MenuEvenementPublier", art("wxART_GO_UP")},
      {"MenuEvenementVoir", dessin("icone_oeil", icone_oeil)},
      {"MenuEvenementEmplacement", art("wxART_FOLDER_OPEN")},
      {"MenuEvenementFermer", art("wxART_CLOSE")},
      {"MenuRapportsListeJoueurs", png("BtListe")},
      {"MenuRapportsListeFiltree", art("wxART_FIND")},
      {"MenuRapportsListeElo", png("BtListeElo")},
      {"MenuRapportsCustomList", art("wxART_REPORT_VIEW")},
      {"MenuRapportsAppariementsTable", png("BtPairingsTable")},
      {"MenuRapportsAppariementsAlpha", png("BtPairingsAlpha")},
      {"MenuRapportsClassement", png("BtClassement")},
      {"MenuRapportsClassementCSV", png("BtClassement")},
      {"MenuRapportsClubStandings", png("BtClassement")},
      {"MenuRapportsGrille", png("BtGrille")},
      {"MenuRapportsToutesRondes", png("BtPairingsTable")},
      {"MenuRapportsGrilleBerger", png("BtGrille")},
      {"MenuRapportsCoupe", png("BtPairingsTable")},
      {"MenuRapportsForfaitsRecap", png("BtForfaitsRecap")},
      {"MenuRapportsForfaitsDetails", png("BtForfaitsDetails")},
      {"MenuRapportsStatistiques", png("BtStats")},
      {"MenuRapportsTRF26", png("BtExportTRF")},
      {"MenuRapportsJCH", png("BtExportJCH")},
      {"MenuRapportsJSONComplet", png("BtExportJCH")},
      {"MenuExportMaJ", png("BtDbConnect")},
      {"MenuExportMaJFide", art("wxART_GO_DOWN")},
      {"MenuExportRestaurer", dessin("icone_restaurer", icone_restaurer)},
      {"MenuDiversListePrix", png("BtListe")},
      {"MenuDiversCalculPrix", png("BtClassement")},
      {"MenuDiversEmargementPrix", png("BtListe")},
      {"MenuDiversEmargementOrdre", png("BtListe")},
      {"MenuAvanceImporterFFE", art("wxART_GO_DOWN")},
      {"MenuAvanceReimporter", art("wxART_REDO")},
      {"MenuAvanceCompareEngines", art("wxART_REPORT_VIEW")},
      {"MenuAvanceCompareTiebreaks", art("wxART_LIST_VIEW")},
      {"MenuAvanceSimulation", art("wxART_EXECUTABLE_FILE")},
      {"MenuAvanceRejeu", art("wxART_REDO")},
      {"MenuExportRejeu", art("wxART_REDO")},
      {"MenuOutilsCoherence", art("wxART_TICK_MARK")},
      {"MenuOutilsPerfsRonde", png("BtClassement")},
      {"MenuOutilsPerfs", png("BtClassement")},
      {"MenuOutilsAnniversaires", png("BtListe")},
      {"MenuFenetreCascade", art("wxART_GO_HOME")},
      {"MenuFenetreHorizontal", art("wxART_GO_DOWN")},
      {"MenuFenetreVertical", art("wxART_GO_FORWARD")},
      {"MenuFenetreAffichage", png("BtOptions")},
      {"MenuAideRaccourcis", art("wxART_HELP_BOOK")},
      {"MenuAideAPropos", art("wxART_INFORMATION")},
      {"Recent", art("wxART_NORMAL_FILE")},
      {"RecentsVider", art("wxART_DELETE")},
      {"Dossier", art("wxART_FOLDER")},
      {"MenuTournoiBaseJoueurs", png("BtBaseJoueurs")},
      {"MenuTournoiBaseClubs", art("wxART_REPORT_VIEW")},
      {"MenuTournoiAccesBase", png("BtDbConnect")}};
  return icones;
}

}  // namespace qovi::app::menu
