#pragma once
// What the checkers share: the command line and output sink they are given, the steps run through
// do_command, the status left in resultjson and the file they read. Nothing here touches process-wide
// state, so checkers may run in several threads at once.
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commun/commande.h"
#include "trf/document.h"

namespace tolvane {

using Json = nlohmann::ordered_json;

// A step ended the run, as a command-line tool would exit; the caller decides what it means.
class DemandeSortie : public std::runtime_error {
 public:
  explicit DemandeSortie(int code);
  int code;
};

// Program name shown in the messages.
struct Parser {
  std::string prog = "tolvane";
};

// The file as read: its own status ({"code", "error": [...]}) and what the job made of it.
struct ChessFile {
  Json chessjson;
  Json result = Json::object();
};

class Verificateur {
 public:
  // `argv` begins with the program name; everything the checker prints goes to `sortie`.
  Verificateur(std::vector<std::string> argv, std::ostream& sortie);
  virtual ~Verificateur() = default;

  Parser parser;
  bool exit = false;
  Json resultjson;  // {"status": {"code", "info": [...], "error": [...]}}
  std::optional<ChessFile> chessfile;

  // Runs one step of this checker; on failure prints the message and its reason, records them in the
  // status and throws DemandeSortie.
  template <class C>
  void do_command(void (C::*etape)(), int code, const std::string& message) {
    executer_etape([this, etape] { (static_cast<C*>(this)->*etape)(); }, code, message);
  }

  // Common step: reads the TRF file named by -i in the encoding named by -b.
  void read_input_file();

  // Code and error messages of the status (0 and none when missing).
  std::int64_t code_statut() const;
  std::vector<std::string> erreurs() const;
  // Whether the run failed: exit requested or status code above 2.
  bool echec() const;

 protected:
  template <class F>
  void executer_etape(F etape, int code, const std::string& message);
  void ajouter_info(const std::string& texte);
  // The file's text as the job hands it to the reader.
  virtual std::string texte_a_lire(std::string texte) const { return texte; }

  std::vector<std::string> argv_;
  std::ostream* sortie_;
  LigneCommande ligne_;
  std::optional<matchloom::trf::Document> document_;
};

// A step of a job's own run: the operation, its error code and its message.
template <class C>
struct Etape {
  void (C::*operation)();
  int code;
  std::string message;
};

// Runs the steps in order through do_command; the exit request of a failed step stops the run.
template <class C>
void executer_etapes(C& verificateur, const std::vector<Etape<C>>& etapes) {
  try {
    for (const auto& e : etapes) verificateur.do_command(e.operation, e.code, e.message);
  } catch (const DemandeSortie&) {
  }
}

template <class F>
void Verificateur::executer_etape(F etape, int code, const std::string& message) {
  std::string raison;
  try {
    etape();
    return;
  } catch (const DemandeSortie&) {
    throw;
  } catch (const std::exception& e) {
    raison = e.what();
  }
  const std::string texte = raison.empty() ? message : message + " : " + raison;
  *sortie_ << parser.prog << " : " << texte << "\n";
  auto& statut = resultjson["status"];
  statut["code"] = code;
  statut["error"].push_back(texte);
  exit = true;
  throw DemandeSortie(code);
}

}  // namespace tolvane
