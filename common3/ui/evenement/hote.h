// What a program supplies to the shared event page: every operation has a working default except opening a
// tournament and publishing; optional capabilities are empty functions whose presence decides which
// commands the page offers. The page's texts go through one replaceable translation function.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evenement.h"

class wxWindow;

namespace common3::ui {

// Stores the program's translation; an empty function switches translation off.
void definir_traduction(std::function<std::string(const std::string&)> fonction);
// The text through the stored translation, unchanged without one.
std::string traduit(const std::string& texte);

// A tournament as the page reads it: its file, one value of its INFO table, and closing.
class TournoiLu {
 public:
  virtual ~TournoiLu() = default;
  virtual std::string path() const = 0;
  // Nothing when the tournament has no such entry.
  virtual std::optional<std::string> info(std::string_view cle) const = 0;
  virtual void close() {}
};

// A control or tab given by the host that follows the page's event.
class SuiviEvenement {
 public:
  virtual ~SuiviEvenement() = default;
  virtual void changer_evenement(const Evenement& ev) = 0;
};

// One step of a publication run: whether it succeeded, and its text.
using ResultatsPublication = std::vector<std::pair<bool, std::string>>;

// The program's publication of one event, as the page drives it.
class PublicationEvenement {
 public:
  virtual ~PublicationEvenement() = default;
  // Starts a run in a worker thread and returns at once; `fin` is called once, in that thread, with the
  // steps' outcomes. A run refused (another one in progress) still calls `fin`, with a failed step.
  virtual void lancer(std::vector<std::string> tags_site, std::vector<std::string> tags_ffe,
                      std::function<void(ResultatsPublication)> fin) = 0;
};

class Hote {
 public:
  virtual ~Hote() = default;

  std::string titre = "Brisquel";
  std::string appli = "l'application";
  bool outils_fichier = true;

  std::function<std::vector<std::shared_ptr<TournoiLu>>()> tournois_ouverts;
  std::function<void(const std::vector<std::string>& chemins)> ouvrir_tournois;
  std::function<void(const std::string& chemin)> charger;
  std::function<void(wxWindow* page, const std::vector<std::string>& lignes)> verifier_regles;

  virtual wxBitmap icone(const std::string& nom, int taille);
  virtual std::vector<std::string> recents();
  virtual void ajouter_recent(const std::string& chemin);
  virtual void erreur(wxWindow* parent, const std::string& texte);
  virtual void statut(const std::string& texte);
  virtual std::unique_ptr<TournoiLu> ouvrir_tournoi(const std::string& chemin);
  virtual std::string mot_de_passe(const TournoiLu& t);
  // Throws std::system_error when the password cannot be written.
  virtual bool ranger_mot_de_passe(const std::string& chemin, const std::string& mdp);
  virtual std::string dossier_tournois();
  virtual std::shared_ptr<PublicationEvenement> publication(const Evenement& ev);
  virtual bool est_charge(const std::string& chemin);
  virtual bool confirmer_chargement(wxWindow* page);
  virtual void enregistre(const std::string& chemin);
  virtual void titre_change(wxWindow* page);
  virtual void fermer(wxWindow* page);
  virtual std::vector<std::pair<std::string, wxWindow*>> onglets_supplementaires(wxWindow* page,
                                                                                 wxWindow* parent);
  virtual std::optional<int> nb_joueurs(const std::string& chemin);
  virtual std::vector<std::string> infos_evenement(const Evenement& ev);
  virtual void colorer_saisies(wxWindow* fenetre, const std::vector<wxWindow*>& obligatoires = {});
  virtual wxColour couleur_saisie();
  virtual std::optional<std::string> homologation(const std::string& chemin);
  // Null: no control. A control given should also be a SuiviEvenement.
  virtual wxWindow* barre_regles(wxWindow* page, wxWindow* parent);
  virtual wxWindow* bouton_titre(wxWindow* page, wxWindow* parent);
};

}  // namespace common3::ui
