/*
 * Loads the tournament file for a checker and answers questions about the status kept in
 * resultjson. Failures in read_input_file leave as exceptions, which executer_etape turns into a
 * printed message, a status code and a DemandeSortie when the step is run through do_command.
 */
#include "commun/verificateur.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "trf/text/reader.h"

namespace tolvane {

DemandeSortie::DemandeSortie(int c) : std::runtime_error(fmt::format("fin demandée (code {})", c)), code(c) {}

// Only the stream's address is kept, so `sortie` must outlive the checker.
Verificateur::Verificateur(std::vector<std::string> argv, std::ostream& sortie)
    : resultjson({{"status", {{"code", 0}, {"info", Json::array()}, {"error", Json::array()}}}}),
      argv_(std::move(argv)),
      sortie_(&sortie) {}

void Verificateur::read_input_file() {
  if (ligne_.fichier.empty()) throw Erreur("aucun fichier TRF (option -i)");
  // Created before the file is opened, so an unreadable file still leaves a chessfile behind, with
  // its code at 0.
  chessfile.emplace();
  chessfile->chessjson = {{"status", {{"code", 0}, {"error", Json::array()}}}};
  std::ifstream in(ligne_.fichier, std::ios::binary);
  if (!in) throw Erreur(fmt::format("fichier illisible : {}", ligne_.fichier));
  const std::string texte{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw Erreur(fmt::format("fichier illisible : {}", ligne_.fichier));
  try {
    // texte_a_lire lets a derived checker alter the text first; document_ is assigned only if
    // parsing succeeds.
    document_ = matchloom::trf::ReadString(texte_a_lire(texte));
  } catch (const std::exception& e) {
    auto& statut = chessfile->chessjson["status"];
    statut["code"] = 401;
    statut["error"].push_back(e.what());
    // The file's own status now holds 401; rethrowing lets the step record its own code in
    // resultjson as well.
    throw;
  }
}

std::int64_t Verificateur::code_statut() const {
  // The const operator[] cannot add a missing key, so "status" must exist, as the constructor
  // ensures, and "code" is tested first.
  const auto& statut = resultjson["status"];
  return statut.contains("code") ? statut["code"].get<std::int64_t>() : 0;
}

std::vector<std::string> Verificateur::erreurs() const {
  std::vector<std::string> out;
  const auto& statut = resultjson["status"];
  if (statut.contains("error")) {
    for (const auto& e : statut["error"]) out.push_back(e.get<std::string>());
  }
  return out;
}

// Codes 1 and 2 alone do not count as failure.
bool Verificateur::echec() const { return exit || code_statut() > 2; }

void Verificateur::ajouter_info(const std::string& texte) { resultjson["status"]["info"].push_back(texte); }

}  // namespace tolvane
