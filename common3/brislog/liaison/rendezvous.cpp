/*
 * Lets programs and the log viewer find each other, and lets a program start a viewer and end it.
 * A viewer announces its port and pid with enregistrer_port and withdraws them with oublier_port;
 * a program asks port_visionneuse, which prefers the environment variable to that file.
 * lancer_visionneuse finds the command, starts it detached and keeps a process descriptor in a
 * list under a mutex, which arreter_visionneuses_lancees later signals and empties. Level names
 * and timestamps for the logs are also made here.
 */
#include "brislog/liaison/rendezvous.h"

#include "brislog/envoi/immortel.h"
#include "fichiers.h"

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <fmt/format.h>

// glibc 2.36 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

extern char** environ;

namespace common3 {

namespace fs = std::filesystem;

namespace {

std::string variable(const char* nom) {
  const char* v = std::getenv(nom);
  return v ? std::string(v) : std::string();
}

// The result points into the argument's characters, so the caller must keep that string alive, as
// port_impose does with brut.
std::string_view sans_blancs(std::string_view s) {
  const auto blanc = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
  return s;
}

// Reads errno, so it must be called right after the failed system call.
[[noreturn]] void erreur_systeme(const std::string& quoi, const fs::path& chemin) {
  throw fs::filesystem_error(quoi, chemin, std::error_code(errno, std::generic_category()));
}

}  // namespace

// Computed at the first call and then kept: a later change of the environment does not move the
// folder.
const fs::path& dossier_secours() {
  static Immortel<fs::path> dossier(common3::dossier_donnees() / "brisquel" / "logs");
  return *dossier;
}

const fs::path& fichier_port() {
  static Immortel<fs::path> fichier(dossier_secours() / "visionneuse.json");
  return *fichier;
}

void creer_dossier_prive(const fs::path& dossier) {
  fs::path courant;
  // Creates each level in turn: for /a/b it tries /, /a and /a/b. Levels that exist already are
  // accepted and keep their mode, apart from the last one, treated below.
  for (const auto& morceau : dossier) {
    courant /= morceau;
    if (::mkdir(courant.c_str(), 0700) != 0 && errno != EEXIST) erreur_systeme("mkdir", courant);
  }
  // EEXIST is also what mkdir gives for a plain file, so the last level is checked to be a
  // directory.
  struct stat etat {};
  if (::stat(dossier.c_str(), &etat) != 0 || !S_ISDIR(etat.st_mode)) {
    throw fs::filesystem_error("mkdir", dossier, std::make_error_code(std::errc::not_a_directory));
  }
  // A folder left open to others by an older program is closed again.
  if ((etat.st_mode & 077) != 0 && etat.st_uid == ::getuid()) ::chmod(dossier.c_str(), 0700);
}

// Returns the upper-case name when NIVEAUX holds it, otherwise the default untouched, without
// checking that the default is itself a level.
std::string niveau_valide(std::string_view niveau, std::string_view defaut) {
  std::string nom(sans_blancs(niveau));
  std::transform(nom.begin(), nom.end(), nom.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (std::find(NIVEAUX.begin(), NIVEAUX.end(), nom) != NIVEAUX.end()) return nom;
  return std::string(defaut);
}

std::string maintenant() {
  const auto t = std::chrono::system_clock::now();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
  std::time_t secondes = static_cast<std::time_t>(micros / 1000000);
  long reste = static_cast<long>(micros % 1000000);
  // Before the epoch the remainder is negative: -1 microsecond gives 0 s and -1, corrected to -1 s
  // and 999999.
  if (reste < 0) {
    reste += 1000000;
    --secondes;
  }
  std::tm local{};
  localtime_r(&secondes, &local);
  // Milliseconds are cut, not rounded: 999999 microseconds give 999, never a fourth digit.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, reste / 1000);
}

std::optional<int> port_impose() {
  const std::string brut = variable("BRISLOG_PORT");
  std::string_view texte = sans_blancs(brut);
  if (texte.empty()) return std::nullopt;
  bool negatif = false;
  if (texte.front() == '+' || texte.front() == '-') {
    negatif = texte.front() == '-';
    texte.remove_prefix(1);
  }
  // Nine digits at most, so the value fits an int and the loop cannot overflow.
  if (texte.empty() || texte.size() > 9) return std::nullopt;
  long valeur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    valeur = valeur * 10 + (c - '0');
  }
  // Zero means no imposed port. Other values are not checked against the port range here: -5 or
  // 70000 is returned and then refused by connecter_local.
  if (valeur == 0) return std::nullopt;
  return static_cast<int>(negatif ? -valeur : valeur);
}

std::optional<Enregistrement> lire_port() {
  std::ifstream flux(fichier_port(), std::ios::binary);
  if (!flux) return std::nullopt;
  std::ostringstream contenu;
  contenu << flux.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so counts as an absent file.
  auto valeur = Enregistrement::parse(contenu.str(), nullptr, false);
  if (!valeur.is_object()) return std::nullopt;
  auto port = valeur.find("port");
  // Callers may read "port" as an integer without checking again, but its range and the pid remain
  // unchecked.
  if (port == valeur.end() || !port->is_number_integer()) return std::nullopt;
  return valeur;
}

void enregistrer_port(int port) {
  creer_dossier_prive(dossier_secours());
  Enregistrement contenu;
  contenu["port"] = port;
  contenu["pid"] = static_cast<long>(::getpid());
  const std::string texte = ligne_json(contenu);
  // Written beside the final file and then renamed over it, so a reader finds either the old
  // content or the whole new one, never half of it.
  const fs::path temporaire = fs::path(fichier_port().string() + ".tmp");
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) erreur_systeme("open", temporaire);
  // The mode given to open applies only to a file it creates; fchmod also restricts a temporary
  // file left by an earlier run.
  bool ok = ::fchmod(fd, 0600) == 0 &&
            ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
  // Kept before close, which may change errno. A short write need not set errno, hence EIO when it
  // is zero.
  const int erreur = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    errno = erreur ? erreur : EIO;
    erreur_systeme("write", temporaire);
  }
  if (::rename(temporaire.c_str(), fichier_port().c_str()) != 0) erreur_systeme("rename", fichier_port());
}

void oublier_port() {
  auto info = lire_port();
  if (!info) return;
  auto pid = info->find("pid");
  // Another viewer may have written its own port since; its file must stay.
  if (pid != info->end() && pid->is_number_integer() && pid->get<long long>() == ::getpid()) {
    std::error_code ignore;
    fs::remove(fichier_port(), ignore);
  }
}

std::optional<int> port_visionneuse() {
  auto info = lire_port();
  if (auto impose = port_impose()) return impose;
  if (info) {
    const auto port = (*info)["port"].get<long long>();
    // The port was read as a wide integer so that a huge number is tested here before being
    // narrowed to int. No value means that no viewer is announced, while -1 means that one is
    // announced with an unusable port.
    if (port > 0 && port <= 65535) return static_cast<int>(port);
    return -1;  // a nonsense port fails at connection, like any refused one
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> commande_visionneuse() {
  // The variable is taken whole as the program path, blanks included, and its existence is not
  // checked: a wrong path shows up as a failed launch.
  if (auto chemin = variable("BRISLOG_VISIONNEUSE"); !chemin.empty()) return std::vector<std::string>{chemin};
  std::error_code erreur;
  const fs::path executable = fs::read_symlink("/proc/self/exe", erreur);
  if (erreur) return std::nullopt;
  const fs::path dossier = executable.parent_path();
  // A viewer beside the program wins over the one at the relative build path.
  for (const fs::path& candidat :
       {dossier / NOM_VISIONNEUSE, (dossier / SCRIPT_VISIONNEUSE).lexically_normal()}) {
    if (fs::is_regular_file(candidat, erreur)) return std::vector<std::string>{candidat.string()};
  }
  return std::nullopt;
}

// For callers that will not signal the child: the descriptor is closed at once, which leaves the
// process running.
bool lancer_detache(const std::vector<std::string>& commande) {
  int descripteur = -1;
  const bool lance = lancer_detache(commande, descripteur);
  if (descripteur >= 0) ::close(descripteur);
  return lance;
}

// On true the child has started, and the caller owns `descripteur` and must close it; it is -1 if
// no process descriptor could be opened. On false it is -1 too.
bool lancer_detache(const std::vector<std::string>& commande, int& descripteur) {
  descripteur = -1;
  if (commande.empty()) return false;
  // posix_spawnp wants writable, null-terminated strings. The pointers lead into this copy, which
  // must stay unchanged until the call is over.
  std::vector<std::string> copie = commande;
  std::vector<char*> arguments;
  for (auto& a : copie) arguments.push_back(a.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributs;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attributs) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  // Own session, no terminal, nothing of ours inherited: the child outlives its launcher.
  posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSID);
  // The three standard streams are opened on /dev/null, so the child neither reads from nor writes
  // to the launcher's terminal; every descriptor from 3 up is then closed.
  for (int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int resultat = posix_spawnp(&pid, arguments[0], &actions, &attributs, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributs);
  if (resultat != 0) return false;
  // Taken before the reaper can free the number: a signal through it never reaches another process.
  descripteur = pidfd_open(pid, 0);
  // Reaped in the background so that an ended child leaves no zombie behind a long-running program.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

namespace {

// The list owns its descriptors until arreter_visionneuses_lancees closes them; the mutex must be
// held for any access, since any thread may start a viewer.
struct Visionneuses {
  std::mutex verrou;
  std::vector<int> descripteurs;
};

Visionneuses& visionneuses() {
  static Immortel<Visionneuses> v;
  return *v;
}

}  // namespace

bool lancer_visionneuse(bool cachee, bool icone) {
  auto commande = commande_visionneuse();
  if (!commande) return false;
  if (cachee) commande->emplace_back(OPTION_CACHEE);
  if (icone) commande->emplace_back(OPTION_ICONE);
  // The pid must directly follow its option, as the option's value.
  commande->emplace_back(OPTION_LANCEUR);
  commande->emplace_back(std::to_string(::getpid()));
  int descripteur = -1;
  if (!lancer_detache(*commande, descripteur)) return false;
  // Without a descriptor the viewer still counts as started, but arreter_visionneuses_lancees will
  // not know of it.
  if (descripteur >= 0) {
    std::lock_guard garde(visionneuses().verrou);
    visionneuses().descripteurs.push_back(descripteur);
  }
  // True means that the process started, not that it already listens on a port.
  return true;
}

void arreter_visionneuses_lancees() {
  std::lock_guard garde(visionneuses().verrou);
  for (const int d : visionneuses().descripteurs) {
    // The result is ignored: for a viewer that has already ended the call simply fails, and the
    // descriptor is closed all the same.
    pidfd_send_signal(d, SIGTERM, nullptr, 0);
    ::close(d);
  }
  // Emptied under the same lock, so a second call neither signals nor closes descriptor numbers
  // that may by then belong to something else.
  visionneuses().descripteurs.clear();
}

}  // namespace common3
