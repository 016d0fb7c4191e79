// One running instance per program and user: a later launch hands its files over to the running
// instance and ends. The running instance picks them up from the hand-over folder when its window is
// activated, and at the latest within a second, and then raises its own window (a process cannot raise
// another's window on X11).
#pragma once

#include <wx/window.h>
// after the window: the weak reference needs its complete type
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxActivateEvent;
class wxTimer;

namespace common3::ui {

// Whether a process with this id exists (kill with signal 0; a process of another user counts).
bool processus_actif(long pid);

// The per-user lock of one program: a file named after the program and the user, holding the holder's
// process id, written whole before it takes its name. The holder keeps an advisory lock on the file for
// its lifetime, so a lock left by a process that ended, or whose id was given to another process since,
// is taken over.
class VerrouInstance {
 public:
  // The lock, or none when another live process holds it.
  static std::optional<VerrouInstance> prendre(const std::filesystem::path& fichier);
  // The per-user lock file of program `nom` in `dossier`, and the id of the process that wrote it.
  static std::filesystem::path fichier(const std::string& nom, const std::filesystem::path& dossier);
  static std::optional<long> detenteur(const std::filesystem::path& fichier);
  VerrouInstance(VerrouInstance&& autre) noexcept;
  VerrouInstance& operator=(VerrouInstance&& autre) noexcept;
  ~VerrouInstance();

 private:
  VerrouInstance(std::filesystem::path fichier, int fd) : fichier_(std::move(fichier)), fd_(fd) {}
  void _lacher();
  std::filesystem::path fichier_;
  int fd_;
};

class InstanceUnique {
 public:
  using Receveur = std::function<void(const std::vector<std::filesystem::path>& fichiers)>;

  // `nom` names the lock, `dossier` (created 0700 when missing) holds the lock, the pid file and the
  // hand-over folder.
  InstanceUnique(std::string nom, std::filesystem::path dossier);
  ~InstanceUnique();
  InstanceUnique(const InstanceUnique&) = delete;
  InstanceUnique& operator=(const InstanceUnique&) = delete;

  // Another live process of this user held the lock when this guard was built.
  bool deja_lancee() const { return deja_lancee_; }
  // Deposits `fichiers` (possibly none: the running instance then only raises its window); false when
  // the running instance cannot be reached. File errors are raised.
  bool transmettre(const std::vector<std::filesystem::path>& fichiers);

  enum class Reponse {
    prise,         // the running instance took the deposit
    sans_reponse,  // it runs (or starts) but took nothing in time: the deposit is withdrawn
    libre,         // it ended meanwhile: this guard now holds the lock
  };
  // For a launch that found the lock held: waits up to `demarrage` for the holder to listen (a holder
  // still starting), deposits `fichiers` and waits up to `releve` for the holder to take them. Never
  // lets a second instance run beside a live holder. File errors are raised.
  Reponse rejoindre(const std::vector<std::filesystem::path>& fichiers, std::chrono::milliseconds demarrage,
                    std::chrono::milliseconds releve);
  // Notes this process as the one that listens, and delivers the deposits to `recevoir`.
  void ecouter(wxWindow* fenetre, Receveur recevoir);
  // Reads and deletes the deposits; raises the window when there were some and hands their paths over.
  void relever();
  // Before a restart: stops listening and releases the lock.
  void liberer();
  // When the window closes: stops listening and removes the pid file if it is this process's.
  void fermer();

  const std::filesystem::path& fichier_pid() const { return fichier_pid_; }
  const std::filesystem::path& dossier_fichiers() const { return dossier_fichiers_; }

 private:
  void _on_activate(wxActivateEvent& evenement);
  std::optional<long> _pid_ecoutant() const;
  std::filesystem::path _deposer(const std::vector<std::filesystem::path>& fichiers);
  void _detacher_fenetre();

  std::filesystem::path fichier_verrou_;
  std::filesystem::path fichier_pid_;
  std::filesystem::path dossier_fichiers_;
  std::optional<VerrouInstance> verrou_;
  bool deja_lancee_ = false;
  Receveur recevoir_;
  std::unique_ptr<wxTimer> timer_;
  wxWeakRef<wxWindow> fenetre_;
  bool en_releve_ = false;
  // Deferred calls hold a weak copy: they do nothing once the guard is gone.
  std::shared_ptr<InstanceUnique*> vivant_;
};

// The pid in the text of a pid file: the number of its member `pid` (a JSON number or a text of
// decimal digits); none for anything else.
std::optional<long> lire_pid(const std::string& texte);
// The text of a hand-over file: one line of pure ASCII.
std::string texte_depot(const std::vector<std::filesystem::path>& fichiers);
// What a hand-over file holds. Not JSON: it stays and is tried again at every pass (it may still be
// written by hand). JSON but no list of texts: it can never be delivered and is removed.
struct Depot {
  enum class Etat { illisible, invalide, valide } etat = Etat::illisible;
  std::vector<std::filesystem::path> fichiers;
};
Depot lire_depot(const std::string& texte);

}  // namespace common3::ui
