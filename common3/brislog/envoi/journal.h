#pragma once
// The log object of a program: a call only queues a record; one sender thread per object writes the
// record into the program's log file or hands it to the log viewer.

#include "brislog/constantes.h"
#include "brislog/json_ligne.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace common3 {

// Whatever a caller logs, in its text form.
class Texte {
 public:
  Texte() = default;
  Texte(std::string texte) : texte_(std::move(texte)) {}
  Texte(std::string_view texte) : texte_(texte) {}
  Texte(const char* texte) : texte_(texte ? texte : "None") {}
  Texte(bool valeur) : texte_(valeur ? "true" : "false") {}
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) Texte(T valeur)
      : texte_(Enregistrement(valeur).dump()) {}
  Texte(const Enregistrement& valeur) : texte_(texte_simple(valeur)) {}
  Texte(const std::exception& e) : texte_(e.what()) {}

  const std::string& str() const { return texte_; }

 private:
  std::string texte_;
};

// Waiting times of the sender, in seconds; tests shorten them.
struct Delais {
  double connexion = 1.0;
  double envoi = 5.0;
  double lancement = DELAI_LANCEMENT;
  double pas_lancement = 0.25;
  double reconnexion = DELAI_RECONNEXION;
};

struct OptionsJournal {
  std::optional<int> port =
      std::nullopt;    // imposed by the caller; none or 0: asked of port_visionneuse before each attempt
  bool lancer = true;  // start the viewer when none answers
  std::string niveau = std::string(NIVEAU_VISIONNEUSE);
  Delais delais{};
  std::function<bool()> lanceur = {};  // how the viewer is started; empty: lancer_visionneuse(false, true)
};

// The trace of an exception: its type and message, then those of the exceptions nested in it.
std::string trace_exception(std::exception_ptr exception);

namespace detail {
class EtatJournal;
}

class Onglet;

class Journal {
 public:
  explicit Journal(std::string app, OptionsJournal options = {});

  const std::string& app() const;
  std::string niveau() const;
  std::optional<int> port_fixe() const;
  bool lancer() const;

  void definir_niveau(std::string_view niveau);

  void log(std::string_view niveau, const Texte& texte, std::string_view onglet = {}) const;
  void debug(const Texte& texte, std::string_view onglet = {}) const { log("DEBUG", texte, onglet); }
  void info(const Texte& texte, std::string_view onglet = {}) const { log("INFO", texte, onglet); }
  void avertissement(const Texte& texte, std::string_view onglet = {}) const {
    log("AVERTISSEMENT", texte, onglet);
  }
  void erreur(const Texte& texte, std::string_view onglet = {}) const { log("ERREUR", texte, onglet); }
  // Logs `texte` and the trace of `exc`, or of the exception being handled, at "ERREUR".
  void exception(const Texte& texte = {}, std::string_view onglet = {},
                 std::exception_ptr exc = nullptr) const;

  Onglet onglet(std::string nom) const;

  // Parameters keep the order given; "cmd" comes last.
  void commande(std::string_view cmd,
                std::initializer_list<std::pair<const std::string, Enregistrement>> parametres = {}) const;

  // Uncaught exceptions of every thread are logged and flushed before the previous terminate handler runs.
  void capturer_exceptions(std::string_view onglet = {}) const;

  // Waits until every record queued so far has left the sender, or `delai` seconds.
  void vider(double delai = 2.0) const;

  // The record that `log` queues.
  Enregistrement construire(std::string_view niveau, const Texte& texte, std::string_view onglet = {}) const;

 private:
  std::shared_ptr<detail::EtatJournal> etat_;
};

// A journal bound to one tab of the viewer.
class Onglet {
 public:
  Onglet(Journal journal, std::string nom) : journal(std::move(journal)), nom(std::move(nom)) {}

  void log(std::string_view niveau, const Texte& texte) const { journal.log(niveau, texte, nom); }
  void debug(const Texte& texte) const { log("DEBUG", texte); }
  void info(const Texte& texte) const { log("INFO", texte); }
  void avertissement(const Texte& texte) const { log("AVERTISSEMENT", texte); }
  void erreur(const Texte& texte) const { log("ERREUR", texte); }
  void exception(const Texte& texte = {}) const { journal.exception(texte, nom); }

  const Journal journal;
  const std::string nom;
};

}  // namespace common3
