// The response cache of the device API reads: the last answer of each request is given again while
// the tournament files behind it are unchanged (no write of ours, no outside change: path, size, time
// and SQLite's change counter, checked at each request) and, with a delay, while it is young enough.
// Identical requests that find no valid answer share one read. Everything runs on the server's
// event-loop thread; only file-status calls go elsewhere.
#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acces/acces.h"

namespace qw {

class Boost {
 public:
  // Shared with the cache and the other callers: never changed once given.
  using Reponse = std::shared_ptr<const Json>;
  using Fin = std::function<void(std::exception_ptr, Reponse)>;
  // Starts the real read; calls its Fin exactly once, from any thread.
  using Calcul = std::function<void(Fin)>;
  using Tache = std::function<void()>;

  // How the cache reaches threads: `dans_boucle` queues a task on the event loop (callable from any
  // thread); `hors_boucle` runs blocking work off the loop. Left empty, each runs the task at once
  // on the calling thread.
  struct Boucle {
    std::function<void(Tache)> dans_boucle;
    std::function<void(Tache)> hors_boucle;
  };

  Boost(const Acces& acces, double delai = 10, Boucle boucle = {});

  // After each successful write of a device to tournament `tag`.
  void ecriture(const std::string& tag);
  // Gives the answer of `cle` to `fin`, on the loop: kept, shared with a read under way, or read
  // through `calcul`; the requests sharing a read are answered once the answer is kept or dropped.
  // `tags`: the tournaments whose files the answer depends on. An answer that names tournaments it
  // could not read (OCCUPES) is given, never kept.
  void lire(const Json& cle, std::vector<std::string> tags, Calcul calcul, Fin fin);

  // The state the answers are compared to: (tag, path, signature, change counter, write count) per tag.
  struct EtatTag {
    std::string tag;
    std::optional<std::filesystem::path> chemin;
    std::optional<common3::Signature> signature;
    std::optional<std::uint32_t> compteur;
    long ecritures = 0;
    bool operator==(const EtatTag&) const = default;
  };
  using Etat = std::vector<EtatTag>;
  void _etat(const std::vector<std::string>& tags, std::function<void(Etat)> suite);

 private:
  struct Entree {
    Etat etat;
    std::chrono::steady_clock::time_point quand;
    Reponse reponse;
  };

  void calculer(const Json& cle, const std::vector<std::string>& tags, Etat avant, Calcul calcul);
  void terminer(const Json& cle, const std::vector<std::string>& tags, Etat avant, std::exception_ptr erreur,
                Reponse reponse);
  bool valide(const Entree& e, const Etat& etat) const;

  const Acces& acces_;
  long delai_;
  Boucle boucle_;
  std::map<Json, Entree> entrees_;
  std::map<Json, std::vector<Fin>> en_cours_;
  std::map<std::string, long> ecritures_;
  // Callbacks of reads still under way hold this, not the cache: a late one after the cache is gone
  // is dropped.
  std::shared_ptr<Boost*> vivant_;
};

}  // namespace qw
