/*
 * Binds the shared event page to this program: the page calls the host, which answers from the
 * settings it refers to and from the tournament files read through the data layer. For a
 * publication the host wraps a copy of the event in a data layer controller and hands it over as a
 * `PublicationQovi`; the publishing dialog later takes that controller back out of the same
 * object. Opening a tournament or storing a password reports failure by an exception, while the
 * player count and the folder search turn a failure into an empty answer.
 */
#include "evenement/hote_qovi.h"

#include <system_error>

#include "event_publication/homologation_evenement.h"
#include "publish_dialog/dialogue_publier.h"
#include "publication/parametres/parametres_publication.h"
#include "registre/evenements/fiches.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "services/reglages/config.h"

namespace qovi::app {

namespace fs = std::filesystem;
namespace ep = db::event_publication;

// ---------------------------------------------------------------- tournament read

TournoiLuQovi::TournoiLuQovi(const fs::path& chemin)
    : propre_(std::make_unique<db::Tournoi>(chemin, true)), tournoi_(propre_.get()) {}

// `propre_` stays null here, and that is how `close` tells a lent tournament from one opened by
// this object.
TournoiLuQovi::TournoiLuQovi(const db::Tournoi& ouvert) : tournoi_(&ouvert) {}

std::string TournoiLuQovi::path() const { return tournoi_->path().string(); }

// INFO stays in memory once read, closed or not.
std::optional<std::string> TournoiLuQovi::info(std::string_view cle) const { return tournoi_->info_de(cle); }

void TournoiLuQovi::close() {
  // `tournoi_` is left pointing at the closed object, which still exists, so `path` and `info` can
  // be called after this.
  if (propre_) propre_->close();
}

// ---------------------------------------------------------------- publication

void PublicationQovi::lancer(std::vector<std::string> tags_site, std::vector<std::string> tags_ffe,
                             std::function<void(common3::ui::ResultatsPublication)> fin) {
  controleur->lancer(ep::ChoixSite(std::move(tags_site)), std::move(tags_ffe),
                     [fin = std::move(fin)](const ep::Resultats& resultats) {
                       // An empty `fin` is accepted. The results are copied element by element
                       // because the page has its own result type.
                       if (fin) fin(common3::ui::ResultatsPublication(resultats.begin(), resultats.end()));
                     });
}

namespace {

// The shared publishing dialog over the data layer's controller.
std::optional<common3::ui::ChoixPublication> dialogue_publier(wxWindow* parent,
                                                              common3::ui::PublicationEvenement& publication,
                                                              const std::string& titre) {
  // The cast is on a reference: a publication made by another kind of host throws `std::bad_cast`
  // here.
  common3::ui::PublicationDe<ep::Publication> controleur(
      dynamic_cast<PublicationQovi&>(publication).controleur);
  return common3::ui::choisir_publication(parent, controleur, titre);
}

}  // namespace

ep::JournalPublication journal_publication_qovi() {
  // `journal()` is looked up at each message, so nothing is captured and the pair can be copied
  // freely.
  return {[](const std::string& texte) { journal().info(texte); },
          [](const std::string& texte) { journal().erreur(texte); }};
}

// ---------------------------------------------------------------- host

HoteQovi::HoteQovi(Config& reglages) : reglages_(reglages) {
  titre = TITRE;
  appli = "qovi";
  // The dialog is registered through a free function and without `this`: it gets what it needs
  // from the publication passed to it.
  common3::ui::definir_dialogue_publier(dialogue_publier);
}

std::vector<std::string> HoteQovi::recents() { return reglages_.evenements_recents(); }

void HoteQovi::ajouter_recent(const std::string& chemin) { reglages_.ajouter_evenement_recent(chemin); }

void HoteQovi::statut(const std::string& texte) {
  if (afficher_statut) afficher_statut(texte);
}

std::unique_ptr<common3::ui::TournoiLu> HoteQovi::ouvrir_tournoi(const std::string& chemin) {
  return std::make_unique<TournoiLuQovi>(chemin);
}

std::string HoteQovi::mot_de_passe(const common3::ui::TournoiLu& t) {
  return db::publication::mot_de_passe_tournoi(t.path());
}

// The page sorts the failures per tournament by their kind: every failure to store is a system error.
bool HoteQovi::ranger_mot_de_passe(const std::string& chemin, const std::string& mdp) {
  try {
    return db::publication::ranger_mot_de_passe(chemin, mdp);
  } catch (const std::system_error&) {
    // Must come before the general handler: `std::system_error` is also a `std::exception`, and
    // its own code would be replaced by `io_error` below.
    throw;
  } catch (const std::exception& e) {
    throw std::system_error(std::make_error_code(std::errc::io_error), e.what());
  }
}

std::string HoteQovi::dossier_tournois() {
  for (const auto& dossier : reglages_.dossiers_recents()) {
    std::error_code erreur;
    // With the error code a folder that cannot be examined is skipped instead of throwing; the
    // first one that still exists wins.
    if (fs::is_directory(dossier, erreur)) return dossier;
  }
  return "";
}

std::shared_ptr<common3::ui::PublicationEvenement> HoteQovi::publication(const common3::Evenement& ev) {
  // The event is copied, so changes made on the page afterwards do not reach this publication.
  auto source =
      std::make_shared<ep::SourceFichiers>(std::make_shared<const common3::Evenement>(ev), "qovi " + NUMERO);
  // `journal_publication` is read at this moment: replacing it later affects the next
  // publications, not this one.
  return std::make_shared<PublicationQovi>(
      std::make_shared<ep::Publication>(std::move(source), journal_publication, "qovi"));
}

std::optional<int> HoteQovi::nb_joueurs(const std::string& chemin) {
  try {
    return static_cast<int>(db::registre::lire_fiches(chemin)->size());
  } catch (const std::exception&) {
    // An unreadable file gives no count, which differs from 0, the count of a tournament without
    // players.
    return std::nullopt;
  }
}

std::optional<std::string> HoteQovi::homologation(const std::string& chemin) {
  std::string numero = ep::homologation_fichier(chemin);
  if (numero.empty()) return std::nullopt;
  return numero;
}

}  // namespace qovi::app
