// The publication controller of one event: what the publishing dialogs read
// (tournaments and their states, both sites' accounts and addresses, the
// automatic period, the send options), the listing and removal of the event's
// files on the event site, and the runs that publish the event to the event
// site and to the federation site, on demand or automatically, one at a time,
// never on the caller's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "event_publication/source_publication.h"

namespace qovi::db::event_publication {

inline constexpr int MINIMUM = 600;  // seconds: the shortest automatic period

// The program's message log; called from the window thread and from the
// publication threads.
struct JournalPublication {
  std::function<void(const std::string&)> info;
  std::function<void(const std::string&)> erreur;
};

struct TournoiPublie {
  std::string tag;
  std::string fichier;   // file name of the tournament file
  bool mdp = false;      // a usable federation password is set in the event
  bool modifie = false;  // never sent to the federation site, or changed since
  bool nettoyer = true;  // sent without the players' private data
  bool operator==(const TournoiPublie&) const = default;
};

// A tournament present on the event site.
struct LigneSite {
  std::string tag;
  std::string nom;
  std::string maj;
  bool dans_evenement = false;  // its TAG is one of the event's
  bool operator==(const LigneSite&) const = default;
};

struct ListeSite {
  std::vector<LigneSite> lignes;
  std::optional<std::string> message;  // why the list is empty, when it failed
};

// One outcome of a run: (ok, text).
using Resultat = std::pair<bool, std::string>;
using Resultats = std::vector<Resultat>;
using Noter = std::function<void(bool ok, const std::string& texte)>;

// The event-site part of a run: every tournament (true), none (false), or the
// tournaments named.
using ChoixSite = std::variant<bool, std::vector<std::string>>;

// Owned through a shared_ptr: an on-demand run keeps its controller alive until
// its completion call.
class Publication : public std::enable_shared_from_this<Publication> {
 public:
  // `tic`: one tick of the automatic loop, whose period counts ticks; tests
  // shorten it.
  Publication(std::shared_ptr<SourcePublication> source, JournalPublication journal, std::string programme,
              bool automatique = false, std::chrono::milliseconds tic = std::chrono::seconds(1));
  // Stops the automatic loop and waits for it (at most the run in progress).
  ~Publication();
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;

  const std::shared_ptr<SourcePublication> source;
  const JournalPublication journal;
  const std::string programme;
  const bool automatique;
  const std::chrono::milliseconds tic;

  // Automatic worker: start, stop request, and an end that nobody asked for.
  void relancer();
  bool arretee() const;
  void arreter();
  int periode() const;

  bool brisquel_configure() const;
  std::string adresse_brisquel() const;
  std::string numero_ffe(const std::string& tag) const;
  std::string adresse_ffe(const std::string& tag) const;
  std::string ecart_homologation(const std::string& tag) const;
  bool en_cours() const { return verrou_.load(); }
  std::vector<TournoiPublie> tournois() const;

  ListeSite tournois_brisquel() const;
  ListeSite retirer_brisquel(const std::vector<std::string>& tags) const;

  void definir_nettoyage(const std::string& tag, bool oui) const;
  bool departage_manuel(const std::string& tag) const;
  void definir_departage_manuel(const std::string& tag, bool oui) const;

  // Runs: `lancer` returns at once; `fin` gets the result lines in the worker
  // thread.
  void lancer(ChoixSite brisquel, std::vector<std::string> tags_ffe,
              std::function<void(const Resultats&)> fin = {});
  Resultats publier(const ChoixSite& brisquel, const std::vector<std::string>& tags_ffe,
                    const std::string& titre);

  // Pieces of the above, public for the tests.
  std::string _erreur_brisquel(const common3::Evenement& ev, std::exception_ptr e) const;
  std::vector<LigneSite> _avec_evenement(const common3::Evenement& ev,
                                         const std::vector<LigneSite>& liste) const;
  void _boucle();
  void _brisquel(const common3::Evenement& ev, const Noter& noter,
                 const std::optional<std::vector<std::string>>& tags);
  void _ffe(const common3::Evenement& ev, const std::string& tag, const Noter& noter);

 private:
  const common3::TournoiEvenement* trouver(const common3::Evenement& ev, const std::string& tag) const;
  std::filesystem::path fichier(const std::string& tag) const;
  // Waits one tick; true when the stop was asked.
  bool attendre_arret(std::chrono::milliseconds delai);
  void changer_option(const std::string& tag, bool oui, bool manuel) const;

  // Taken without waiting by a run: a second one is refused, never queued.
  std::atomic<bool> verrou_{false};
  mutable std::mutex mutex_arret_;
  std::condition_variable cv_arret_;
  bool arret_ = false;
  // Loop workers started so far, joined at destruction; the last one's
  // liveness.
  std::vector<std::thread> threads_;
  std::shared_ptr<std::atomic<bool>> vivant_;
};

// The class name of an exception without its namespaces ("ErreurHttp"), and its
// text.
std::pair<std::string, std::string> nature_et_texte(std::exception_ptr e);

}  // namespace qovi::db::event_publication
