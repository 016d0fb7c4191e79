/*
 * Queues log records and lets one detached thread per log object send them to the viewer, or
 * append them to the application's file when they rank below the threshold or cannot be sent. That
 * thread alone uses the socket and the retry time, so neither needs a lock. The state is shared by
 * the Journal, its thread, a registry that is never destroyed and the installed terminate hooks.
 * At normal exit, or when the process terminates on an exception, an end marker is queued behind
 * the records and the caller waits a bounded time for the queue to empty.
 */
#include "brislog/envoi/journal.h"

#include "brislog/envoi/fichier.h"
#include "brislog/envoi/immortel.h"
#include "brislog/liaison/connexion.h"
#include "brislog/liaison/rendezvous.h"
#include "brislog/reception/file_attente.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

namespace common3 {

namespace {

using Horloge = std::chrono::steady_clock;

// Monotonic seconds, so a change of the system date does not move the deadlines built on it.
double horloge() { return std::chrono::duration<double>(Horloge::now().time_since_epoch()).count(); }

void dormir(double secondes) { std::this_thread::sleep_for(std::chrono::duration<double>(secondes)); }

// Position in NIVEAUX. An unknown name would give NIVEAUX.size(), past the last level, so callers
// pass names through niveau_valide first.
int rang(std::string_view niveau) {
  return static_cast<int>(std::find(NIVEAUX.begin(), NIVEAUX.end(), niveau) - NIVEAUX.begin());
}

std::string demangle(const char* nom) {
  int statut = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> lisible(abi::__cxa_demangle(nom, nullptr, nullptr, &statut),
                                                      &std::free);
  return statut == 0 && lisible ? std::string(lisible.get()) : std::string(nom);
}

std::string sans_blancs_finaux(std::string texte) {
  while (!texte.empty() && std::isspace(static_cast<unsigned char>(texte.back()))) texte.pop_back();
  return texte;
}

// The calls that led here, innermost last.
std::string pile_appels() {
  void* adresses[64];
  // backtrace() puts the newest call first, so the loop below runs backwards; on a stack deeper
  // than 64 calls the outermost ones are missing.
  const int n = ::backtrace(adresses, 64);
  // One malloc block holds both the pointers and the strings, so a single free releases it. If it
  // is null, each call shows as "?".
  std::unique_ptr<char*, decltype(&std::free)> noms(::backtrace_symbols(adresses, n), &std::free);
  std::string pile = "Pile d'appels (la plus récente en dernier) :";
  for (int i = n - 1; i >= 0; --i) {
    pile += "\n  ";
    pile += noms ? noms.get()[i] : "?";
  }
  return pile;
}

std::string nom_fil() {
  char nom[32] = "?";
  pthread_getname_np(pthread_self(), nom, sizeof nom);
  return nom;
}

// On Linux the main thread's id equals the process id.
bool fil_principal() { return ::getpid() == static_cast<pid_t>(::syscall(SYS_gettid)); }

}  // namespace

// Walks from the outermost exception to its causes by rethrowing each one in turn. One that does
// not derive from std::exception gives only its type name and ends the chain.
std::string trace_exception(std::exception_ptr exception) {
  if (!exception) return "Aucune exception en cours";
  std::string trace;
  std::exception_ptr courante = exception;
  while (courante) {
    std::exception_ptr suivante;
    try {
      std::rethrow_exception(courante);
    } catch (const std::exception& e) {
      trace += demangle(typeid(e).name()) + ": " + e.what();
      try {
        std::rethrow_if_nested(e);
      } catch (...) {
        // Holds a reference to the nested exception, which keeps it alive after this handler for
        // the next turn of the loop.
        suivante = std::current_exception();
      }
    } catch (...) {
      const std::type_info* type = abi::__cxa_current_exception_type();
      trace += type ? demangle(type->name()) : std::string("exception inconnue");
    }
    if (suivante) trace += "\nCause : ";
    courante = suivante;
  }
  return sans_blancs_finaux(trace);
}

namespace detail {

class EtatJournal {
 public:
  EtatJournal(std::string app, OptionsJournal options)
      : app(std::move(app)),
        port_fixe(options.port),
        lancer(options.lancer),
        delais(options.delais),
        lanceur(options.lanceur ? std::move(options.lanceur)
                                : [] { return lancer_visionneuse(false, true); }),
        niveau_(rang(niveau_valide(options.niveau))) {}

  const std::string app;
  const std::optional<int> port_fixe;
  const bool lancer;
  const Delais delais;
  const std::function<bool()> lanceur;
  // A record, or the request to close the connection once everything before it has left.
  struct Element {
    Enregistrement message;
    bool fin = false;
  };
  FileAttente<Element> file;
  // Holds the default id until the thread starts; that equals no running thread's id, so vider()
  // then waits as usual.
  std::atomic<std::thread::id> fil_envoi{};

  std::string niveau() const { return std::string(NIVEAUX[static_cast<std::size_t>(niveau_.load())]); }
  void definir_niveau(std::string_view nom) { niveau_.store(rang(niveau_valide(nom))); }

  Enregistrement construire(std::string_view niveau, const Texte& texte, std::string_view onglet) const {
    const std::string nom = niveau_valide(niveau, "INFO");
    Enregistrement m = Enregistrement::object();
    m["app"] = app;
    m["onglet"] = onglet.empty() ? app : std::string(onglet);
    m["niveau"] = nom;
    m["texte"] = texte.str();
    m["heure"] = maintenant();
    m["pid"] = static_cast<long>(::getpid());
    // A record below the threshold is not dropped: the mark sends it to the file without trying
    // the viewer. With a threshold of rank 2, rank 1 is marked and rank 2 is not. The level is
    // read now, so a later definir_niveau() leaves queued records as they are.
    if (rang(nom) < niveau_.load()) m["_fichier"] = true;
    return m;
  }

  void log(std::string_view niveau, const Texte& texte, std::string_view onglet) {
    file.mettre({construire(niveau, texte, onglet)});
  }

  void mettre(Enregistrement message) { file.mettre({std::move(message)}); }

  // At the end of the process: the viewer checks who sent a connection while its sender still holds it, so
  // the connection is closed only once the viewer has read it all and closed its own end.
  void finir(double delai) {
    // Fixed before queueing, so time spent in mettre() counts against the delay.
    const double limite = horloge() + delai;
    file.mettre({Enregistrement(), true});
    vider(limite - horloge());
  }

  // Body of the detached thread. It does not return after an end marker, so records queued later
  // are still handled.
  void envoyer() {
    fil_envoi.store(std::this_thread::get_id());
    pthread_setname_np(pthread_self(), "brislog");
    for (;;) {
      Element element = file.prendre();
      try {
        if (element.fin) {
          fermer_proprement();
        } else {
          traiter(element.message);
        }
      } catch (...) {
        // Logging never fails a program: the record is lost for the path that failed.
      }
      // Reached after a failure too; otherwise vider() would keep waiting for this element until
      // its deadline.
      file.tache_finie();
    }
  }

  void vider(double delai) const {
    if (fil_envoi.load() == std::this_thread::get_id()) return;  // the sender cannot wait for itself
    const double limite = horloge() + delai;
    while (file.non_finis() > 0 && horloge() < limite) dormir(0.02);
  }

 private:
  std::atomic<int> niveau_;
  Connexion sock_;
  double prochain_essai_ = 0.0;

  void traiter(Enregistrement& message) {
    bool fichier = false;
    if (auto it = message.find("_fichier"); it != message.end()) {
      fichier = it->is_boolean() && it->get<bool>();
      // Removed before sending or writing, since the mark is meant only for this thread.
      message.erase("_fichier");
    }
    // A record that could not be sent goes to the file, but a command has no log entry to write
    // and is dropped.
    if (fichier) {
      ecrire_fichier(message);
    } else if (!transmettre(message) && !message.contains("cmd")) {
      ecrire_fichier(message);
    }
  }

  void fermer_proprement() {
    if (!sock_.ouverte()) return;
    ::shutdown(sock_.fd(), SHUT_WR);
    char tampon[256];
    // Whatever arrives is discarded; the loop ends at 0, when the viewer closes its end, or at -1
    // on an error.
    while (::recv(sock_.fd(), tampon, sizeof tampon, 0) > 0) {
    }
    sock_.fermer();
  }

  bool transmettre(const Enregistrement& message) {
    const std::string ligne = ligne_json(message) + "\n";
    // A connection kept from earlier records may have died, which shows only when sending. The
    // first failure closes it, and the second turn opens a new one and sends the whole line again.
    for (int essai = 0; essai < 2; ++essai) {
      if (!connecter()) return false;
      try {
        envoyer_tout(sock_, ligne);
        return true;
      } catch (const std::system_error&) {
        sock_.fermer();
      }
    }
    return false;
  }

  bool connecter() {
    if (sock_.ouverte()) return true;
    // Until this time records fail at once and go to the file, instead of each paying for a
    // connection attempt and a launch.
    if (horloge() < prochain_essai_) return false;
    if (essai_connexion()) return true;
    if (lancer && lanceur()) {
      const double limite = horloge() + delais.lancement;
      while (horloge() < limite) {
        dormir(delais.pas_lancement);
        if (essai_connexion()) return true;
      }
    }
    prochain_essai_ = horloge() + delais.reconnexion;
    return false;
  }

  bool essai_connexion() {
    // A fixed port of 0 counts as none, and the port is then looked up again at each attempt.
    const std::optional<int> port = port_fixe && *port_fixe != 0 ? port_fixe : port_visionneuse();
    sock_.fermer();
    if (!port) return false;
    try {
      sock_ = connecter_local(*port, delais.connexion, delais.envoi);
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }
};

}  // namespace detail

namespace {

using detail::EtatJournal;

// Every log object drains at the normal end of the process; its state and thread outlive static destruction.
struct Registre {
  std::mutex mutex;
  std::vector<std::shared_ptr<EtatJournal>> journaux;
};

Registre& registre() {
  static Immortel<Registre> r;
  return *r;
}

void vider_a_la_sortie() {
  std::vector<std::shared_ptr<EtatJournal>> journaux;
  {
    std::lock_guard verrou(registre().mutex);
    // Copied so that the waits below run without the lock and do not block a log object being
    // registered.
    journaux = registre().journaux;
  }
  // The waits follow one another: three stalled logs can hold up the exit for about 6 seconds.
  for (const auto& etat : journaux) etat->finir(2.0);
}

void inscrire(std::shared_ptr<EtatJournal> etat) {
  // A static initialiser runs once, so the exit function is registered with the first log object
  // only.
  static const bool inscrit = std::atexit(vider_a_la_sortie) == 0;
  (void)inscrit;
  std::lock_guard verrou(registre().mutex);
  registre().journaux.push_back(std::move(etat));
}

struct Crochet {
  std::shared_ptr<EtatJournal> etat;
  std::string onglet;
  // Handler in place when the hook was installed; for a second hook this is terminer itself.
  std::terminate_handler avant;
};

struct Crochets {
  std::mutex mutex;
  std::vector<Crochet> pile;
};

Crochets& crochets() {
  static Immortel<Crochets> c;
  return *c;
}

// Position, in this thread, of the next hook to run: the one installed last runs first.
thread_local int prochain_crochet = -2;

// Each call runs one hook, then the handler it replaced. With two hooks, the position goes from -2
// to 1, and the newer hook runs; its previous handler is this function, which re-enters at 0 for
// the older hook, whose own previous handler comes last.
void terminer() {
  std::vector<Crochet> pile;
  {
    std::lock_guard verrou(crochets().mutex);
    pile = crochets().pile;
  }
  if (prochain_crochet == -2) prochain_crochet = static_cast<int>(pile.size()) - 1;
  if (prochain_crochet < 0) std::abort();
  // Steps down before the hook runs, so a re-entry from inside it moves on to the next hook
  // instead of repeating this one.
  const Crochet& crochet = pile[static_cast<std::size_t>(prochain_crochet--)];
  try {
    std::string texte = fil_principal() ? std::string("Exception non interceptée")
                                        : "Exception non interceptée (thread " + nom_fil() + ")";
    texte += "\n" + pile_appels() + "\n" + trace_exception(std::current_exception());
    crochet.etat->log("ERREUR", texte, crochet.onglet);
    crochet.etat->finir(2.0);
  } catch (...) {
  }
  if (crochet.avant) crochet.avant();
  std::abort();
}

}  // namespace

Journal::Journal(std::string app, OptionsJournal options)
    : etat_(std::make_shared<EtatJournal>(std::move(app), std::move(options))) {
  // The thread holds the state: the object may go, its records still leave.
  std::thread([etat = etat_] { etat->envoyer(); }).detach();
  inscrire(etat_);
}

const std::string& Journal::app() const { return etat_->app; }
std::string Journal::niveau() const { return etat_->niveau(); }
std::optional<int> Journal::port_fixe() const { return etat_->port_fixe; }
bool Journal::lancer() const { return etat_->lancer; }

void Journal::definir_niveau(std::string_view niveau) { etat_->definir_niveau(niveau); }

Enregistrement Journal::construire(std::string_view niveau, const Texte& texte,
                                   std::string_view onglet) const {
  return etat_->construire(niveau, texte, onglet);
}

void Journal::log(std::string_view niveau, const Texte& texte, std::string_view onglet) const {
  etat_->log(niveau, texte, onglet);
}

// Without exc it takes the exception being handled, so it belongs in a catch block; elsewhere the
// trace only says that there is none.
void Journal::exception(const Texte& texte, std::string_view onglet, std::exception_ptr exc) const {
  const std::string trace = trace_exception(exc ? exc : std::current_exception());
  erreur(texte.str().empty() ? trace : texte.str() + "\n" + trace, onglet);
}

Onglet Journal::onglet(std::string nom) const { return Onglet(*this, std::move(nom)); }

void Journal::commande(std::string_view cmd,
                       std::initializer_list<std::pair<const std::string, Enregistrement>> parametres) const {
  Enregistrement m = Enregistrement::object();
  for (const auto& [cle, valeur] : parametres) m[cle] = valeur;
  // Set last, so a parameter also named "cmd" cannot replace the command.
  m["cmd"] = std::string(cmd);
  etat_->mettre(std::move(m));
}

void Journal::capturer_exceptions(std::string_view onglet) const {
  std::lock_guard verrou(crochets().mutex);
  // The current handler must be read before set_terminate() below, or the one it replaces would be
  // lost.
  crochets().pile.push_back({etat_, std::string(onglet), std::get_terminate()});
  std::set_terminate(terminer);
}

void Journal::vider(double delai) const { etat_->vider(delai); }

}  // namespace common3
