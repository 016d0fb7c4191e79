/*
 * Runs the engine once and sorts the outcome into a JSON reply, an error text or an exception. The
 * command template is split into words first and filled in afterwards, then started without a
 * shell in the TRF file's folder. An engine that ends with a failure returns its text, which lets
 * the caller look for a refused tie-break and try again; a run that cannot start, overruns its
 * time or answers something other than JSON throws ComparaisonError.
 */
#include "tiebreak_comparison/moteur.h"

#include <fmt/format.h>

#include <filesystem>

#include "brislog/json_ligne.h"
#include "departages/fide_tiebreak_codes.h"
#include "processus.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::tiebreak_comparison {

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again and the loop ends. `quoi` must not be empty, as an empty pattern is found
// everywhere.
void remplacer_tout(std::string& texte, std::string_view quoi, std::string_view par) {
  for (auto pos = texte.find(quoi); pos != std::string::npos; pos = texte.find(quoi, pos + par.size()))
    texte.replace(pos, quoi.size(), par);
}

}  // namespace

std::string commande_par_defaut(std::string_view programme) {
  return fmt::format("\"{}\" standings \"%1\" --tiebreakers %2 --json", programme);
}

// Any format other than "fide" goes through the engine's table: "BH/C1" becomes "buchholz-cut1".
std::optional<std::string> pour_moteur(const std::optional<std::string>& code_fide,
                                       std::string_view format_codes) {
  if (!code_fide || code_fide->empty()) return std::nullopt;
  if (format_codes == "fide") return code_fide;
  auto id = fide_tiebreak_codes::chercher(fide_tiebreak_codes::MATCHLOOM, *code_fide);
  return id ? std::optional<std::string>(std::string(*id)) : std::nullopt;
}

std::vector<std::string> _mots_commande(std::string_view commande) {
  std::vector<std::string> mots;
  std::string mot;
  // `dans_mot` tells an empty quoted word from no word at all: a pair of quotes between blanks
  // yields "". Quotes may also open inside a word, so x"y z"w gives "xy zw". A backslash is an
  // ordinary character, which keeps Windows paths whole.
  bool dans_mot = false, cite = false;
  for (char c : commande) {
    if (c == '"') {
      cite = !cite;
      dans_mot = true;
    } else if (!cite && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (dans_mot) mots.push_back(std::move(mot));
      // Brings the moved-from string back to a known empty state before it is reused.
      mot.clear();
      dans_mot = false;
    } else {
      mot += c;
      dans_mot = true;
    }
  }
  if (dans_mot) mots.push_back(std::move(mot));
  return mots;
}

std::string _debut_texte(std::string_view texte, std::size_t n) {
  std::size_t i = 0;
  // UTF-8 continuation bytes are passed over without being counted, and the loop stops on the
  // first byte of character n + 1. For "éèà" and 2 it stops at byte 4, which leaves "éè".
  for (std::size_t vus = 0; i < texte.size(); ++i)
    if ((static_cast<unsigned char>(texte[i]) & 0xC0) != 0x80 && vus++ == n) break;
  return std::string(texte.substr(0, i));
}

Reponse _lancer(std::string_view commande, const std::string& trf, const std::vector<std::string>& ids,
                std::string_view nom, std::string_view format_codes, std::chrono::seconds delai) {
  std::string liste = fmt::format("{}", fmt::join(ids, ","));
  if (ids.empty()) liste = pour_moteur("BH", format_codes).value_or("BH");
  // Split first: a path or an identifier with blanks or quotes stays one word.
  common3::Commande c;
  for (auto mot : _mots_commande(commande)) {
    remplacer_tout(mot, "%1", trf);
    remplacer_tout(mot, "%2", liste);
    c.argv.push_back(std::move(mot));
  }
  // Serves error messages only: it keeps the quotes as the arbiter typed them, which the split
  // words have lost.
  std::string remplie(commande);
  remplacer_tout(remplie, "%1", trf);
  remplacer_tout(remplie, "%2", liste);
  if (c.argv.empty()) throw ComparaisonError("Programme introuvable :\n" + remplie);
  c.dossier = std::filesystem::path(trf).parent_path();
  c.delai = delai;

  common3::ResultatProcessus r;
  try {
    r = common3::lancer(c);
  } catch (const common3::ProgrammeIntrouvable&) {
    throw ComparaisonError("Programme introuvable :\n" + remplie);
  } catch (const common3::ErreurProcessus& e) {
    throw ComparaisonError(fmt::format("{} : {}", nom, e.what()));
  }
  // Tested before the exit code, so that an overrun throws and is not taken for an engine's
  // refusal.
  if (r.delai_depasse) throw ComparaisonError(fmt::format("{} : {}", nom, common3::description_fin(r)));
  // The JSON parser rejects invalid UTF-8, so one bad byte in a name would otherwise make the
  // whole reply unreadable.
  const auto sortie = common3::reparer_utf8(r.sortie);
  if (!r.code || *r.code != 0) {
    auto erreurs = common3::reparer_utf8(r.erreurs);
    // Standard output stands in when the engine wrote nothing on its error output.
    const auto texte = sans_espaces(erreurs.empty() ? sortie : erreurs);
    const auto fin = r.code ? std::to_string(*r.code) : common3::description_fin(r);
    return {std::nullopt, fmt::format("{} (code {}) : {}", nom, fin, _debut_texte(texte, LONGUEUR_ERREUR))};
  }
  try {
    return {nlohmann::json::parse(sortie), std::nullopt};
  } catch (const nlohmann::json::exception&) {
    throw ComparaisonError(fmt::format("{} : réponse illisible (JSON attendu)", nom));
  }
}

}  // namespace qovi::db::tiebreak_comparison
