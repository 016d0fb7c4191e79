/*
 * Runs the tie-break checker inside the process on a TRF file and converts its JSON result into
 * ranks and scores. _tolvane_classement builds the arguments with _ligne_tolvane, then takes the
 * checker through reading, preparation and computation in that order. A failure shows up either as
 * a DemandeSortie thrown by a step or as errors recorded in the status; both leave as
 * std::invalid_argument.
 */
#include "classement/tolvane_classement.h"

#include "reference/referentiel_texte.h"
#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "tiebreakchecker/tiebreakchecker.h"

namespace qovi::db {

namespace {

// No status or no "error" gives an empty list. Entries that are not strings are dumped as JSON,
// since get<std::string> would throw on them.
std::vector<std::string> textes_erreurs(const tolvane::Json& statut) {
  std::vector<std::string> out;
  if (!statut.is_object() || !statut.contains("error")) return out;
  for (const auto& e : statut["error"]) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
  return out;
}

// Errors can sit in the result, in the chess file, or in both. Repeats are dropped in order of
// first appearance: A, B followed by B, C gives A, B, C.
[[noreturn]] void echec_statut(const tolvane::tiebreakchecker& c, const std::filesystem::path& trf) {
  auto messages = textes_erreurs(c.resultjson.value("status", tolvane::Json::object()));
  if (c.chessfile) {
    auto du_fichier = textes_erreurs(c.chessfile->chessjson.value("status", tolvane::Json::object()));
    messages.insert(messages.end(), du_fichier.begin(), du_fichier.end());
  }
  std::vector<std::string> uniques;
  for (auto& m : messages)
    if (std::find(uniques.begin(), uniques.end(), m) == uniques.end()) uniques.push_back(std::move(m));
  throw std::invalid_argument(fmt::format("Calcul du classement impossible :\n{}\n\nFichier TRF : {}",
                                          fmt::join(uniques, "\n"), trf.string()));
}

}  // namespace

// "PTS" comes before the requested codes, which is why the points are the first score. The codes
// stay last, as the values of "-t".
std::vector<std::string> _ligne_tolvane(const std::filesystem::path& trf, int ronde,
                                        const std::vector<std::string>& departages) {
  std::vector<std::string> argv{"tolvane", "-i", trf.string(), "-b", "utf-8", "-n", std::to_string(ronde),
                                "-t",      "PTS"};
  argv.insert(argv.end(), departages.begin(), departages.end());
  return argv;
}

std::vector<ResultatCompetiteur> _tolvane_classement(const std::filesystem::path& trf, int ronde,
                                                     const std::vector<std::string>& departages) {
  using tolvane::tiebreakchecker;
  // Declared before the checker that receives it, so it is destroyed after it. Its text becomes
  // the message when a step asks to exit.
  std::ostringstream capture;
  tiebreakchecker c(_ligne_tolvane(trf, ronde, departages), capture);
  c.parser.prog = "tolvane";
  try {
    c.do_command(&tiebreakchecker::read_command_line, 500, "Ligne de commande invalide");
    c.do_command(&tiebreakchecker::read_input_file, 502, "Erreur de lecture du fichier : " + trf.string());
    c.do_command(&tiebreakchecker::prepare_tournament, 501, "Paramètre invalide");
    c.do_command(&tiebreakchecker::do_checker, 481, "Erreur pendant le calcul des départages");
  } catch (const tolvane::DemandeSortie&) {
    throw std::invalid_argument("Calcul des départages : " + sans_espaces(capture.str()));
  }
  // The steps can all return without throwing and still have recorded errors.
  if (c.echec()) echec_statut(c, trf);

  std::vector<ResultatCompetiteur> resultat;
  if (!c.chessfile) return resultat;
  const auto& competiteurs = c.chessfile->result.value("competitors", tolvane::Json::array());
  for (const auto& comp : competiteurs) {
    ResultatCompetiteur r{comp.at("cid").get<int>(), comp.at("rank").get<int>(), {}};
    for (const auto& s : comp.at("tiebreakScore")) r.scores.push_back(s.get<double>());
    // A replacement keeps the earlier position: start numbers 3, 5, 3 give 3 with its last scores,
    // then 5.
    auto meme = std::find_if(resultat.begin(), resultat.end(), [&](const auto& x) { return x.cid == r.cid; });
    if (meme != resultat.end())
      *meme = std::move(r);
    else
      resultat.push_back(std::move(r));
  }
  return resultat;
}

}  // namespace qovi::db
