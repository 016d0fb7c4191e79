// The desktop manager's host of the shared event page, as far as it needs no window: its settings, the
// tournament files and their stored passwords through the data layer, and the event's publication.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evenement/hote.h"
#include "event_publication/controleur_publication.h"
#include "fichier/tournoi.h"

namespace qovi::app {

class Config;

// A tournament as the page reads it: either a file opened here read-only (closed by `close` or the
// destructor), or one of the program's open tournaments, read from memory and never closed here.
class TournoiLuQovi : public common3::ui::TournoiLu {
 public:
  explicit TournoiLuQovi(const std::filesystem::path& chemin);
  // The program's tournament must outlive this object.
  explicit TournoiLuQovi(const db::Tournoi& ouvert);

  std::string path() const override;
  std::optional<std::string> info(std::string_view cle) const override;
  void close() override;

 private:
  std::unique_ptr<db::Tournoi> propre_;
  const db::Tournoi* tournoi_;
};

// The data layer's controller of one event, as the page starts it.
class PublicationQovi : public common3::ui::PublicationEvenement {
 public:
  explicit PublicationQovi(std::shared_ptr<db::event_publication::Publication> controleur)
      : controleur(std::move(controleur)) {}

  void lancer(std::vector<std::string> tags_site, std::vector<std::string> tags_ffe,
              std::function<void(common3::ui::ResultatsPublication)> fin) override;

  // The publish dialog reads the tournaments, accounts and options from it.
  const std::shared_ptr<db::event_publication::Publication> controleur;
};

// The program's journal as the publication's message log.
db::event_publication::JournalPublication journal_publication_qovi();

class HoteQovi : public common3::ui::Hote {
 public:
  // `reglages`: the program's settings (recent events and folders); it must outlive the host.
  explicit HoteQovi(Config& reglages);

  // Given by the window: shows a status text. Empty: nothing is shown.
  std::function<void(const std::string&)> afficher_statut;
  // Where the publication runs write their lines; the program's journal unless replaced.
  db::event_publication::JournalPublication journal_publication = journal_publication_qovi();

  std::vector<std::string> recents() override;
  void ajouter_recent(const std::string& chemin) override;
  void statut(const std::string& texte) override;
  std::unique_ptr<common3::ui::TournoiLu> ouvrir_tournoi(const std::string& chemin) override;
  std::string mot_de_passe(const common3::ui::TournoiLu& t) override;
  bool ranger_mot_de_passe(const std::string& chemin, const std::string& mdp) override;
  std::string dossier_tournois() override;
  std::shared_ptr<common3::ui::PublicationEvenement> publication(const common3::Evenement& ev) override;
  std::optional<int> nb_joueurs(const std::string& chemin) override;
  std::optional<std::string> homologation(const std::string& chemin) override;

 private:
  Config& reglages_;
};

}  // namespace qovi::app
