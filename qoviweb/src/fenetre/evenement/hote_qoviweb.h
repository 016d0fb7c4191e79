// The companion's host of the shared event page: recent events and icons from the settings module, the
// message log, tournament files read on the access thread, and when a saved event becomes the served one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "evenement/hote.h"

namespace qw::fenetre {

class Fenetre;

namespace evenement_ui {

class EventWindow;

// The PNG image `fichier` at `taille` pixels square: enlarged pixel by pixel, reduced smoothly; none when
// it cannot be read.
std::optional<wxBitmap> icone_png(const std::string& fichier, int taille);

class HoteQoviweb : public common3::ui::Hote {
 public:
  explicit HoteQoviweb(EventWindow& fenetre);

  EventWindow& fenetre;

  wxBitmap icone(const std::string& nom, int taille) override;
  std::vector<std::string> recents() override;
  void ajouter_recent(const std::string& chemin) override;
  void statut(const std::string& texte) override;
  std::unique_ptr<common3::ui::TournoiLu> ouvrir_tournoi(const std::string& chemin) override;
  std::optional<int> nb_joueurs(const std::string& chemin) override;
  std::optional<std::string> homologation(const std::string& chemin) override;
  std::string mot_de_passe(const common3::ui::TournoiLu& t) override;
  bool ranger_mot_de_passe(const std::string& chemin, const std::string& mdp) override;
  std::string dossier_tournois() override;
  std::shared_ptr<common3::ui::PublicationEvenement> publication(const common3::Evenement& ev) override;
  bool est_charge(const std::string& chemin) override;
  bool confirmer_chargement(wxWindow* page) override;
  void enregistre(const std::string& chemin) override;
  void titre_change(wxWindow* page) override;
  void fermer(wxWindow* page) override;

  void _proposer_chargement(const std::string& chemin);

 private:
  Fenetre& principale_;
};

}  // namespace evenement_ui
}  // namespace qw::fenetre
