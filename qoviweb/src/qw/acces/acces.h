// The access object: the web companion's only way to the tournament files of the loaded event. Every
// operation on an open tournament runs on one access thread, one at a time in the order of
// submission; the ODBC connections are opened, used and closed there alone. Other threads submit and
// get results back through callbacks or futures. Values that other threads read (tags, files,
// pauses, event) are replaced whole, never changed in place.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "acces/base/constantes.h"
#include "acces/base/enveloppe.h"
#include "acces/base/erreurs.h"
#include "acces/fil/futur.h"
#include "acces/sonde.h"
#include "evenement.h"
#include "fichier/tournoi.h"
#include "fichiers.h"
#include "saisie/saisies.h"

namespace qw {

using Tags = std::vector<std::string>;
using EnsembleTags = std::set<std::string>;
using Fichiers = std::map<std::string, std::filesystem::path>;
using Sondes = std::map<std::string, std::shared_ptr<const Sonde>>;

class ThreadAcces;
class Minuteur;

class Acces {
 public:
  using Operation = std::function<Json()>;
  using Fin = std::function<void(std::exception_ptr, Json)>;
  using OperationTournoi = std::function<Json(const common3::TournoiEvenement&, qovi::db::Tournoi&)>;

  Acces();
  // Stops the access threads after what they run; must not be called while one is blocked.
  ~Acces();
  Acces(const Acces&) = delete;
  Acces& operator=(const Acces&) = delete;

  // --- Submission (any thread) ---
  // Runs `fonction` on the access thread and calls `fin` exactly once: on the access thread with its
  // outcome; or, when no outcome came within DELAI_REPONSE seconds, on the access object's timer
  // thread with `Indisponible` BASE_OCCUPEE, the request not started yet being dropped (a running one
  // is answered by its outcome, however long it takes); or at once on the caller's
  // thread when the request is refused before it is queued.
  void executer(Operation fonction, Fin fin);
  // The request's future, at once.
  std::shared_ptr<Futur> demander(Operation fonction);
  // Waits at most `delai` seconds (no limit when none): `DelaiDepasse`, and the request still runs.
  // Never on the access thread.
  Json appeler(Operation fonction, std::optional<double> delai = std::nullopt);

  // --- Health (any thread) ---
  double bloque_depuis() const;  // seconds the running operation has run, 0 while waiting
  bool arrete() const;           // the current access thread is no longer alive
  // A new access thread in place of the current one: requests queued on the old one are cancelled,
  // its open tournaments are abandoned (never used again), and the loaded event is opened again.
  void relancer();

  // --- Published values (any thread, no lock) ---
  std::string nom_evenement() const;
  std::shared_ptr<const common3::Evenement> evenement() const;
  std::optional<common3::Signature> signature_evenement() const;
  std::shared_ptr<const Tags> tags() const;
  std::shared_ptr<const Fichiers> fichiers() const;
  std::shared_ptr<const Sondes> sondes() const;
  std::shared_ptr<const EnsembleTags> pauses() const;
  void definir_pauses(EnsembleTags pauses);
  bool annonce_active() const;
  void definir_annonce_active(bool oui);

  // --- Event and connections ---
  // On a thread of the caller's, neither the window's nor the access thread.
  common3::Evenement charger(const std::filesystem::path& chemin,
                             const std::vector<std::string>& exclus = {});
  // Closes the tournaments within `delai` seconds (no limit when none): false when the access thread did
  // not get to it, held by an operation that does not end (its connections then stay open).
  bool fermer(std::optional<double> delai = std::nullopt);
  bool evenement_modifie() const;
  // Access thread only.
  void _fermer();
  void _ouvrir(const std::shared_ptr<const common3::Evenement>& ev, const common3::TournoiEvenement& te);
  std::unique_ptr<qovi::db::Tournoi> ouvrir_en_ecartant(const std::string& tag, const std::string& chemin);
  std::pair<const common3::TournoiEvenement*, qovi::db::Tournoi*> _tournoi(const std::string& tag);
  Json _sur(const std::string& tag, const OperationTournoi& fonction);
  using EcritureTournoi = std::function<Json(const common3::TournoiEvenement&, qovi::db::Tournoi&,
                                             const qovi::db::saisies::Origine&)>;
  // `_sur` with the file's write lock taken and the tournament read again before `fonction` judges, the
  // lock held until its writes are committed: another program's write lands before the read or after the
  // commit. Journal failures are logged and returned in "avertissement".
  Json _ecrire(const std::string& tag, const std::string& client, const EcritureTournoi& fonction);
  qovi::db::Tournoi& _reconnecter(const std::string& tag);

  // --- Pauses and configuration ---
  bool pause() const;
  void pause(bool oui);
  bool en_pause(const std::string& tag) const;
  // The referee's routes: a tournament this PC does not serve is said so, as a result's route does, before
  // a device without the rights is told they are the referee's.
  void _refuser_sauf_arbitre(const EnsembleTags& arbitre, const std::string& tag);
  void _refuser_si_pause(const std::string& tag) const;
  Json _config(const EnsembleTags& arbitre);
  // The record of a tournament that could not be read now: the last one read, or one made of the event's
  // line, with `marque` set to `valeur` ("occupe": held elsewhere, "illisible": the pages' message).
  Json _config_de_remplacement(const std::string& tag, const EnsembleTags& arbitre, const char* marque,
                               const Json& valeur);

  // --- Announcement (any thread; no tournament touched) ---
  std::optional<std::filesystem::path> chemin_annonce() const;
  std::optional<std::filesystem::path> sauver_annonce(const std::string& raison) const;
  std::string _annonce() const;

  // --- Readers (access thread) ---
  Json _infos_groupe();
  Json _joueurs();
  Json _ronde(const std::string& tag, std::optional<int> voulue = std::nullopt);
  Json _fiche(const EnsembleTags& arbitre, const std::string& tag, int ref);
  // The files written, as an array of paths; all open tournaments not paused when `tags` is none.
  Json _json_publication(const std::optional<Tags>& tags = std::nullopt);
  // The tags of every open tournament when `mot_de_passe` is the event's referee password, else null.
  Json _tournois_du_mot_de_passe(const std::string& mot_de_passe);

  // --- Writers (access thread); `client` is the device label, `arbitre` its referee tags ---
  Json _resultat(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ronde,
                 int table, int ref_blanc, int ref_noir, const std::string& res);
  Json _permuter(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ronde,
                 int table, int ref_blanc, int ref_noir);
  Json _absence(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ref,
                int ronde, const std::string& statut);
  Json _pointage(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ref,
                 bool pointe);
  Json _commentaire(const std::string& client, const EnsembleTags& arbitre, const std::string& tag, int ref,
                    const std::string& texte);

  static qovi::db::saisies::Origine _source(const std::string& client);
  static const qovi::db::Joueur& _joueur_du_tournoi(const qovi::db::Tournoi& t, int ref);

 private:
  std::shared_ptr<ThreadAcces> thread_courant() const;
  std::shared_ptr<Futur> soumettre(Operation fonction);
  // The tags of the tournaments open on the calling access thread, in opening order, after trying again
  // those whose file was locked.
  Tags tags_ouverts();
  // Opens again the tournaments whose opening found their file locked, when it is free now.
  void _rouvrir_verrouilles();
  Json _sur_fichier(const std::string& tag, const OperationTournoi& fonction);
  // Publishes the tags and files of the thread's open tournaments, unless it was abandoned.
  void publier_tournois(const ThreadAcces& thread);

  std::atomic<std::shared_ptr<ThreadAcces>> thread_;
  std::mutex anciens_mutex_;
  std::vector<std::shared_ptr<ThreadAcces>> anciens_;  // replaced threads, joined at destruction
  std::unique_ptr<Minuteur> minuteur_;
  std::mutex publication_mutex_;  // a relaunch against a late publication of the old thread

  std::atomic<std::shared_ptr<const common3::Evenement>> evenement_;
  std::atomic<std::shared_ptr<const std::optional<common3::Signature>>> signature_evenement_;
  std::atomic<std::shared_ptr<const std::set<std::string>>> exclus_;
  std::atomic<std::shared_ptr<const Tags>> tags_;
  std::atomic<std::shared_ptr<const Fichiers>> fichiers_;
  std::atomic<std::shared_ptr<const Sondes>> sondes_;
  std::atomic<std::shared_ptr<const EnsembleTags>> pauses_;
  std::atomic<bool> annonce_active_{true};

  struct Memo {
    std::optional<common3::Signature> signature;
    int ronde = 0;
    int joueurs = 0;
  };
  std::mutex memo_mutex_;  // an abandoned thread may still be finishing a poll
  std::map<std::string, Memo> rondes_groupe_;
  // The last configuration entry read of each tournament: shown, marked busy, while it is locked.
  std::map<std::string, Json> configs_lues_;
  // What was said of the side files set aside beside each tournament: the pages' banner says it too, so
  // that the arbiter hears of it from the phones.
  mutable std::mutex mis_de_cote_mutex_;
  std::map<std::string, std::string> mis_de_cote_;
  void dire_mis_de_cote(const std::string& tag, const std::string& texte);
  std::string annonce_du_fichier() const;
};

}  // namespace qw
