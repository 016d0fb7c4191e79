#include "systeme/instance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <thread>

#include "application.h"
#include "brislog/liaison/rendezvous.h"
#include "texte_ui.h"
#include "xni/fichier.h"

namespace common3::ui {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int PERIODE_MS = 1000;

[[noreturn]] void echec(const char* quoi, const fs::path& chemin) {
  throw std::system_error(errno, std::generic_category(), std::string(quoi) + " « " + chemin.string() + " »");
}

class Descripteur {
 public:
  explicit Descripteur(int fd = -1) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }
  int lacher() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool meme_fichier(int fd, const fs::path& chemin) {
  struct stat ouvert {
  }, nomme{};
  return ::fstat(fd, &ouvert) == 0 && ::stat(chemin.c_str(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev &&
         ouvert.st_ino == nomme.st_ino;
}

bool finit_par(std::string_view texte, std::string_view fin) {
  return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

std::optional<std::string> lire(const fs::path& chemin) {
  try {
    return common3::xni::lire_octets(chemin.string());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::int64_t nanosecondes_depuis_1970() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool processus_actif(long pid) {
  // 0 and negative ids name process groups, never one process.
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::optional<VerrouInstance> VerrouInstance::prendre(const fs::path& fichier) {
  // Our candidate is complete and locked before it takes the name: a reader never meets a half-written
  // lock, and a lock that nobody holds is one whose holder has ended.
  const fs::path candidat = fichier.string() + "." + std::to_string(::getpid()) + ".tmp";
  Descripteur fd(::open(candidat.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd.get() < 0) echec("impossible de créer le verrou", candidat);
  struct Nettoyage {
    const fs::path& chemin;
    ~Nettoyage() { ::unlink(chemin.c_str()); }
  } nettoyage{candidat};
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::write(fd.get(), pid.data(), pid.size()) != static_cast<ssize_t>(pid.size()) ||
      ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
    echec("impossible d'écrire le verrou", candidat);

  for (int essai = 0; essai < 100; ++essai) {
    if (::link(candidat.c_str(), fichier.c_str()) == 0) return VerrouInstance(fichier, fd.lacher());
    if (errno != EEXIST) echec("impossible de créer le verrou", fichier);
    Descripteur present(::open(fichier.c_str(), O_RDONLY | O_CLOEXEC));
    if (present.get() < 0) {
      if (errno == ENOENT) continue;  // released meanwhile
      echec("impossible de lire le verrou", fichier);
    }
    if (::flock(present.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return std::nullopt;
      echec("impossible de lire le verrou", fichier);
    }
    // Nobody holds it. Another launch may have replaced it since we opened it: look again.
    if (!meme_fichier(present.get(), fichier)) continue;
    if (::rename(candidat.c_str(), fichier.c_str()) != 0) echec("impossible de reprendre le verrou", fichier);
    return VerrouInstance(fichier, fd.lacher());
  }
  throw std::runtime_error("verrou « " + fichier.string() + " » instable");
}

fs::path VerrouInstance::fichier(const std::string& nom, const fs::path& dossier) {
  return dossier / (nom + "-" + utf8(wxGetUserId()));
}

std::optional<long> VerrouInstance::detenteur(const fs::path& fichier) {
  const auto texte = lire(fichier);
  if (!texte) return std::nullopt;
  long pid = 0;
  const char* fin = texte->data() + texte->size();
  const auto [p, ec] = std::from_chars(texte->data(), fin, pid);
  if (ec != std::errc() || pid <= 0 || (p != fin && *p != '\n')) return std::nullopt;
  return pid;
}

VerrouInstance::VerrouInstance(VerrouInstance&& autre) noexcept
    : fichier_(std::move(autre.fichier_)), fd_(std::exchange(autre.fd_, -1)) {}

VerrouInstance& VerrouInstance::operator=(VerrouInstance&& autre) noexcept {
  if (this != &autre) {
    _lacher();
    fichier_ = std::move(autre.fichier_);
    fd_ = std::exchange(autre.fd_, -1);
  }
  return *this;
}

VerrouInstance::~VerrouInstance() { _lacher(); }

void VerrouInstance::_lacher() {
  if (fd_ < 0) return;
  if (meme_fichier(fd_, fichier_)) ::unlink(fichier_.c_str());
  ::close(std::exchange(fd_, -1));
}

std::optional<long> lire_pid(const std::string& texte) {
  const json document = json::parse(texte, nullptr, false);
  if (!document.is_object() || !document.contains("pid")) return std::nullopt;
  const json& pid = document["pid"];
  if (pid.is_number_integer()) return pid.get<long>();
  if (!pid.is_string()) return std::nullopt;
  const std::string& chiffres = pid.get_ref<const std::string&>();
  long valeur = 0;
  const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur);
  if (erreur != std::errc() || fin != chiffres.data() + chiffres.size()) return std::nullopt;
  return valeur;
}

std::string texte_depot(const std::vector<fs::path>& fichiers) {
  std::string texte = "[";
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    if (i) texte += ", ";
    texte += json(fichiers[i].string()).dump(-1, ' ', true);
  }
  return texte + "]";
}

Depot lire_depot(const std::string& texte) {
  const json document = json::parse(texte, nullptr, false);
  if (document.is_discarded()) return {};
  Depot depot{Depot::Etat::invalide, {}};
  if (!document.is_array()) return depot;
  for (const json& element : document) {
    if (!element.is_string()) return {Depot::Etat::invalide, {}};
    depot.fichiers.emplace_back(element.get<std::string>());
  }
  depot.etat = Depot::Etat::valide;
  return depot;
}

InstanceUnique::InstanceUnique(std::string nom, fs::path dossier)
    : fichier_verrou_(VerrouInstance::fichier(nom, dossier)),
      fichier_pid_(dossier / "instance"),
      dossier_fichiers_(dossier / "a_ouvrir"),
      vivant_(std::make_shared<InstanceUnique*>(this)) {
  creer_dossier_prive(dossier);
  verrou_ = VerrouInstance::prendre(fichier_verrou_);
  deja_lancee_ = !verrou_;
}

InstanceUnique::~InstanceUnique() {
  vivant_.reset();
  fermer();
}

std::optional<long> InstanceUnique::_pid_ecoutant() const {
  const auto texte = lire(fichier_pid_);
  const auto pid = texte ? lire_pid(*texte) : std::nullopt;
  if (!pid || !processus_actif(*pid)) return std::nullopt;
  return pid;
}

fs::path InstanceUnique::_deposer(const std::vector<fs::path>& fichiers) {
  // Even an empty list is deposited: reading it is what makes the running instance raise its window.
  std::vector<fs::path> absolus;
  for (const auto& f : fichiers) absolus.push_back(fs::absolute(f));
  creer_dossier_prive(dossier_fichiers_);
  const std::string nom =
      std::to_string(::getpid()) + "-" + std::to_string(nanosecondes_depuis_1970()) + ".json";
  const fs::path depot = dossier_fichiers_ / nom;
  common3::xni::remplacer_fichier(depot.string(), texte_depot(absolus), 0600);
  return depot;
}

bool InstanceUnique::transmettre(const std::vector<fs::path>& fichiers) {
  if (!_pid_ecoutant()) return false;
  _deposer(fichiers);
  return true;
}

InstanceUnique::Reponse InstanceUnique::rejoindre(const std::vector<fs::path>& fichiers,
                                                  std::chrono::milliseconds demarrage,
                                                  std::chrono::milliseconds releve) {
  using horloge = std::chrono::steady_clock;
  constexpr auto PAS = std::chrono::milliseconds(100);
  // The holder may still be starting (no pid file yet, or one left by an earlier run), or end meanwhile.
  for (const auto fin = horloge::now() + demarrage; !_pid_ecoutant();) {
    if (!verrou_) verrou_ = VerrouInstance::prendre(fichier_verrou_);
    if (verrou_) {
      deja_lancee_ = false;
      return Reponse::libre;
    }
    if (horloge::now() >= fin) return Reponse::sans_reponse;
    std::this_thread::sleep_for(PAS);
  }
  const fs::path depot = _deposer(fichiers);
  std::error_code ec;
  for (const auto fin = horloge::now() + releve; horloge::now() < fin; std::this_thread::sleep_for(PAS))
    if (!fs::exists(depot, ec) && !ec) return Reponse::prise;
  // Withdrawn, so that a holder that wakes up later does not open files the user was told were not.
  if (!fs::remove(depot, ec) && !ec) return Reponse::prise;
  return Reponse::sans_reponse;
}

void InstanceUnique::ecouter(wxWindow* fenetre, Receveur recevoir) {
  // The first holder may have ended while this instance started: the lock is then this one's, as the
  // running instance that later launches look for.
  if (!verrou_) verrou_ = VerrouInstance::prendre(fichier_verrou_);
  common3::xni::remplacer_fichier(fichier_pid_.string(), "{\"pid\": " + std::to_string(::getpid()) + "}",
                                  0600);
  recevoir_ = std::move(recevoir);
  _detacher_fenetre();
  fenetre_ = fenetre;
  fenetre->Bind(wxEVT_ACTIVATE, &InstanceUnique::_on_activate, this);
  if (!timer_) {
    timer_ = std::make_unique<wxTimer>();
    timer_->SetOwner(timer_.get());
    timer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { relever(); });
  }
  timer_->Start(PERIODE_MS);
  relever();
}

void InstanceUnique::_on_activate(wxActivateEvent& evenement) {
  evenement.Skip();
  if (!evenement.GetActive()) return;
  std::weak_ptr<InstanceUnique*> garde = vivant_;
  differer(fenetre_.get(), [garde] {
    if (auto instance = garde.lock()) (*instance)->relever();
  });
}

void InstanceUnique::relever() {
  std::error_code ec;
  // A receiver that shows a box runs a modal loop in which the timer fires again.
  if (!recevoir_ || en_releve_ || !fs::is_directory(dossier_fichiers_, ec)) return;
  en_releve_ = true;
  struct Fin {
    bool& drapeau;
    ~Fin() { drapeau = false; }
  } fin{en_releve_};

  std::vector<std::string> noms;
  for (fs::directory_iterator it(dossier_fichiers_, ec), bout; !ec && it != bout; it.increment(ec)) {
    std::string nom = it->path().filename().string();
    if (finit_par(nom, ".json")) noms.push_back(std::move(nom));
  }
  std::sort(noms.begin(), noms.end());

  bool depose = false;
  std::vector<fs::path> chemins;
  for (const auto& nom : noms) {
    const fs::path fichier = dossier_fichiers_ / nom;
    const auto texte = lire(fichier);
    if (!texte) continue;
    Depot depot = lire_depot(*texte);
    if (depot.etat == Depot::Etat::illisible) continue;
    fs::remove(fichier, ec);
    if (depot.etat == Depot::Etat::invalide) continue;
    depose = true;
    chemins.insert(chemins.end(), depot.fichiers.begin(), depot.fichiers.end());
  }
  if (!depose) return;
  if (auto* haut =
          dynamic_cast<wxTopLevelWindow*>(fenetre_ ? wxGetTopLevelParent(fenetre_.get()) : nullptr)) {
    if (haut->IsIconized()) haut->Iconize(false);
    haut->Raise();
  }
  if (chemins.empty()) return;
  const Receveur recevoir = recevoir_;  // the receiver may stop the guard
  recevoir(chemins);
}

void InstanceUnique::_detacher_fenetre() {
  if (fenetre_) fenetre_->Unbind(wxEVT_ACTIVATE, &InstanceUnique::_on_activate, this);
  fenetre_ = nullptr;
}

void InstanceUnique::fermer() {
  if (timer_) timer_->Stop();
  recevoir_ = nullptr;
  _detacher_fenetre();
  const auto texte = lire(fichier_pid_);
  const auto pid = texte ? lire_pid(*texte) : std::nullopt;
  std::error_code ec;
  if (pid && *pid == ::getpid()) fs::remove(fichier_pid_, ec);
}

void InstanceUnique::liberer() {
  fermer();
  verrou_.reset();
}

}  // namespace common3::ui
