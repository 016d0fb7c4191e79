#include "appariement/execution/interne.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "appariement/configuration/constantes.h"
#include "appariement/configuration/mots.h"
#include "appariement/execution/journal_console.h"

namespace qovi::appariement {

namespace fs = std::filesystem;
using tolvane::Json;
using tolvane::pairingchecker;

namespace {

std::string texte_json(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The status code as the record shows it, "None" when the status has none.
std::string code_texte(const Json& statut) {
  return statut.contains("code") ? texte_json(statut["code"]) : "None";
}

long long code_nombre(const Json& statut) {
  if (!statut.contains("code")) return 0;
  const auto& c = statut["code"];
  return c.is_number() ? c.get<long long>() : std::stoll(texte_json(c));
}

void noter(const pairingchecker& c, const std::string& nom, const std::vector<std::string>& mots,
           const std::string& console, const fs::path& trf) {
  const auto statut = c.resultjson.value("status", Json::object());
  auto messages = _messages(statut, "info");
  for (auto& e : _messages(statut, "error")) messages.push_back(std::move(e));
  const auto titre = fmt::format("{} : @INTERNE {} (code {})", nom, fmt::join(mots, " "), code_texte(statut));
  std::vector<std::string> parties;
  for (auto p : {_net(console), fmt::format("{}", fmt::join(messages, "\n"))})
    if (!p.empty()) parties.push_back(std::move(p));
  _journal(trf, remplacer(titre, "  ", " "), fmt::format("{}", fmt::join(parties, "\n")));
}

[[noreturn]] void echec(const pairingchecker& c, const fs::path& trf) {
  const auto statut = c.resultjson.value("status", Json::object());
  auto erreurs = _messages(statut, "error");
  if (c.chessfile)
    for (auto& e : _messages(c.chessfile->chessjson.value("status", Json::object()), "error"))
      erreurs.push_back(std::move(e));
  std::vector<std::string> uniques;
  for (auto& e : erreurs)
    if (std::find(uniques.begin(), uniques.end(), e) == uniques.end()) uniques.push_back(std::move(e));
  throw AppariementError(fmt::format("Echec du moteur INTERNE (code {}) :\n{}\n\nFichier TRF : {}",
                                     code_texte(statut), fmt::join(uniques, "\n"), trf.string()));
}

// The steps in order; false when the command line itself was refused. Only that refusal ends the run the
// way a bad option would: a later step leaves its failure in the status.
bool executer(pairingchecker& c, const std::vector<tolvane::Etape<pairingchecker>>& etapes) {
  for (const auto& e : etapes) {
    try {
      c.do_command(e.operation, e.code, e.message);
    } catch (const tolvane::DemandeSortie&) {
      return e.operation != &pairingchecker::read_command_line;
    }
  }
  return true;
}

int numero(const Json& v) {
  try {
    return std::stoi(texte_json(v));
  } catch (const std::exception&) {
    throw AppariementError("Appariement illisible du moteur INTERNE : " + v.dump());
  }
}

}  // namespace

std::vector<std::string> _messages(const Json& statut, const char* liste) {
  std::vector<std::string> out;
  if (statut.is_object() && statut.contains(liste) && statut[liste].is_array())
    for (const auto& m : statut[liste]) out.push_back(texte_json(m));
  return out;
}

std::vector<std::string> _ligne_interne(const std::vector<std::string>& mode,
                                        const std::vector<std::string>& options, const fs::path& trf) {
  std::vector<std::string> argv{"tolvane"};
  argv.insert(argv.end(), mode.begin(), mode.end());
  for (const auto* m : {"-i", trf.c_str(), "-b", "utf-8", "-F", "TXT", "-o"}) argv.emplace_back(m);
  argv.push_back(trf.string() + ".out");
  argv.insert(argv.end(), options.begin(), options.end());
  return argv;
}

std::unique_ptr<pairingchecker> _interne(const std::string& nom, const std::vector<std::string>& mode,
                                         const std::vector<std::string>& options, const fs::path& trf) {
  const bool controle = std::find(mode.begin(), mode.end(), "-c") != mode.end();
  const std::string travail = controle ? "le contrôle" : "l'appariement";
  std::ostringstream console;
  auto c = std::make_unique<pairingchecker>(_ligne_interne(mode, options, trf), console);
  c->parser.prog = "tolvane";
  const std::vector<tolvane::Etape<pairingchecker>> etapes = {
      {&pairingchecker::read_command_line, 500, "Ligne de commande invalide"},
      {&pairingchecker::read_input_file, 502, "Erreur de lecture du fichier : " + trf.string()},
      {&pairingchecker::prepare_tournament, 501, "Paramètre invalide"},
      {&pairingchecker::do_checker, 481, "Erreur du moteur INTERNE pendant " + travail},
      {&pairingchecker::apply_result, 482, "Erreur du moteur INTERNE pendant " + travail},
  };
  auto mots = mode;
  mots.insert(mots.end(), options.begin(), options.end());
  bool options_invalides = false;
  try {
    options_invalides = !executer(*c, etapes);
  } catch (...) {
    noter(*c, nom, mots, console.str(), trf);
    throw;
  }
  noter(*c, nom, mots, console.str(), trf);
  if (options_invalides)
    throw AppariementError(fmt::format("Options du moteur INTERNE invalides : {}\n{}",
                                       fmt::join(options, " "), _net(console.str())));
  if (c->exit || code_nombre(c->resultjson.value("status", Json::object())) > 2) echec(*c, trf);
  return c;
}

std::pair<std::vector<Paire>, fs::path> _tolvane(const std::string& nom,
                                                 const std::vector<std::string>& options,
                                                 const fs::path& trf) {
  auto c = _interne(nom, {"-p"}, options, trf);
  std::vector<Paire> paires;
  const auto entrees = c->chessfile ? c->chessfile->result.value("pairs", Json::array()) : Json::array();
  for (const auto& e : entrees) {
    if (!e.is_array() || e.size() != 2)
      throw AppariementError("Appariement illisible du moteur INTERNE : " + e.dump());
    paires.emplace_back(numero(e[0]), numero(e[1]));
  }
  if (paires.empty())
    throw AppariementError("Le moteur INTERNE n'a produit aucun appariement.\n\nFichier TRF : " +
                           trf.string());
  const fs::path out = trf.string() + ".out";
  std::ofstream f(out, std::ios::binary | std::ios::trunc);
  f << paires.size() << "\n";
  for (const auto& [b, n] : paires) f << b << " " << n << "\n";
  f.close();
  if (!f) throw std::system_error(errno, std::generic_category(), out.string());
  return {paires, out};
}

}  // namespace qovi::appariement
