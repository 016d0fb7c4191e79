// Construction, submission, health and relaunch of the access object.
#include "acces/acces.h"

#include "acces/fil/minuteur.h"
#include "acces/fil/thread_acces.h"
#include "config.h"
#include "export/editions/feuilles_appariement.h"
#include "journal.h"
#include "saisie/numerotation.h"

namespace qw {

// Each published pointer starts on an empty value, so readers can dereference it before an event
// is loaded. The event itself is the exception: it starts null, and that null means no event.
Acces::Acces()
    : thread_(std::make_shared<ThreadAcces>()),
      minuteur_(std::make_unique<Minuteur>()),
      evenement_(std::shared_ptr<const common3::Evenement>()),
      signature_evenement_(std::make_shared<const std::optional<common3::Signature>>()),
      exclus_(std::make_shared<const std::set<std::string>>()),
      tags_(std::make_shared<const Tags>()),
      fichiers_(std::make_shared<const Fichiers>()),
      sondes_(std::make_shared<const Sondes>()),
      pauses_(std::make_shared<const EnsembleTags>()) {
  // The hooks read the option at each use, so that a change of qovi.xni is seen at once.
  qovi::db::Tournoi::garder_trous = [] { return config::options_qovi().garder_table_trou(); };
  qovi::db::affichage_fixe = [] { return config::options_qovi().affichage_fixe(); };
  qovi::db::Tournoi::reglage_tables = qovi::db::numerotation::reglage_tables;
}

// Joining in the destructor's body, before the members are destroyed, lets an operation still
// running finish while the fields it uses exist. The current thread is told to stop before the
// join, which would otherwise wait for a thread nobody asked to end; the replaced ones were
// already abandoned by relancer.
Acces::~Acces() {
  std::lock_guard verrou(anciens_mutex_);
  thread_.load()->arreter();
  thread_.load()->rejoindre();
  for (auto& ancien : anciens_) ancien->rejoindre();
}

std::shared_ptr<ThreadAcces> Acces::thread_courant() const { return thread_.load(); }

std::shared_ptr<Futur> Acces::soumettre(Operation fonction) {
  return thread_courant()->soumettre(std::move(fonction));
}

// The request's outcome and the timer compete for the same fin, and the shared Attente lets the
// first one through. With a delay of 8 s, a request still queued at 8 s is cancelled and answered
// as busy; one that started at 7 s and runs for 20 s is left alone at 8 s and answered at 27 s.
void Acces::executer(Operation fonction, Fin fin) {
  struct Attente {
    Fin fin;
    std::atomic<bool> appele{false};
    void appeler(std::exception_ptr erreur, Json resultat) {
      // exchange returns the former value, so of two threads arriving together just one sees false
      // and calls fin.
      if (!appele.exchange(true)) fin(std::move(erreur), std::move(resultat));
    }
  };
  auto attente = std::make_shared<Attente>();
  attente->fin = std::move(fin);
  auto futur = soumettre(std::move(fonction));
  futur->ajouter_suite([attente](std::exception_ptr e, const Json& r) { attente->appeler(e, r); });
  const auto occupee = [attente] {
    attente->appeler(std::make_exception_ptr(Indisponible(std::string(BASE_OCCUPEE))), nullptr);
  };
  minuteur_->programmer(Minuteur::Horloge::now() + std::chrono::seconds(DELAI_REPONSE), [futur, occupee] {
    // Dropped when it has not started: nothing of it is stored. A running one may be
    // storing a device's write (a stalled stick): its own outcome is the answer, however
    // long it takes, so that a stored write is never told to be tried again.
    if (!futur->annuler() && futur->etat() == Futur::Etat::en_cours) return;
    occupee();
  });
}

std::shared_ptr<Futur> Acces::demander(Operation fonction) { return soumettre(std::move(fonction)); }

Json Acces::appeler(Operation fonction, std::optional<double> delai) {
  // Without a limit this wait could not end on the access thread: the request would be queued
  // behind the very operation that waits for it.
  if (ThreadAcces::courant()) throw std::logic_error("appeler depuis le thread d'accès");
  return soumettre(std::move(fonction))->attendre(delai);
}

double Acces::bloque_depuis() const { return thread_courant()->bloque_depuis(); }

bool Acces::arrete() const { return thread_courant()->arrete(); }

void Acces::relancer() {
  auto ancien = thread_courant();
  std::vector<std::shared_ptr<Futur>> en_attente;
  {
    // The lock spans the swap, the abandonment and the emptying, so a late publier_tournois from
    // the old thread either finishes before and is wiped, or comes after and sees abandonne().
    std::lock_guard verrou(publication_mutex_);
    thread_ = std::make_shared<ThreadAcces>();
    // Its tournaments are refused from now on and its queued requests cancelled: two threads never
    // share a connection.
    en_attente = ancien->abandonner();
    tags_ = std::make_shared<const Tags>();
    fichiers_ = std::make_shared<const Fichiers>();
    sondes_ = std::make_shared<const Sondes>();
  }
  // Done once the mutex is released, so nothing a cancellation sets off runs while it is held.
  for (auto& futur : en_attente) futur->annuler();
  {
    std::lock_guard verrou(anciens_mutex_);
    // Not joined here, since the old thread may be stuck in its operation and would hold up the
    // relaunch.
    anciens_.push_back(ancien);
  }
  journal.erreur("Accès aux tournois relancé (nouvelles connexions)");
  // The event pointer was not cleared above, so it still gives the path to load again, with the
  // same exclusions.
  if (auto ev = evenement()) {
    const auto exclus = exclus_.load();
    charger(ev->chemin, std::vector<std::string>(exclus->begin(), exclus->end()));
  }
}

std::string Acces::nom_evenement() const {
  auto ev = evenement();
  return ev ? ev->nom : std::string();
}

std::shared_ptr<const common3::Evenement> Acces::evenement() const { return evenement_.load(); }

std::optional<common3::Signature> Acces::signature_evenement() const { return *signature_evenement_.load(); }

std::shared_ptr<const Tags> Acces::tags() const { return tags_.load(); }

std::shared_ptr<const Fichiers> Acces::fichiers() const { return fichiers_.load(); }

std::shared_ptr<const Sondes> Acces::sondes() const { return sondes_.load(); }

std::shared_ptr<const EnsembleTags> Acces::pauses() const { return pauses_.load(); }

void Acces::definir_pauses(EnsembleTags pauses) {
  pauses_ = std::make_shared<const EnsembleTags>(std::move(pauses));
}

bool Acces::annonce_active() const { return annonce_active_; }

void Acces::definir_annonce_active(bool oui) { annonce_active_ = oui; }

void Acces::publier_tournois(const ThreadAcces& thread) {
  Tags tags;
  Fichiers fichiers;
  Sondes sondes;
  for (const auto& [tag, ouvert] : thread.tournois) {
    tags.push_back(tag);
    fichiers.emplace(tag, ouvert.chemin);
    sondes.emplace(tag, ouvert.sonde);
  }
  // The new values are built before the lock is taken, but abandonne() must be tested under it,
  // because relancer abandons the thread and empties the values under the same lock.
  std::lock_guard verrou(publication_mutex_);
  if (thread.abandonne()) return;
  tags_ = std::make_shared<const Tags>(std::move(tags));
  fichiers_ = std::make_shared<const Fichiers>(std::move(fichiers));
  sondes_ = std::make_shared<const Sondes>(std::move(sondes));
}

}  // namespace qw
