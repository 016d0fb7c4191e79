/*
 * Finds the ClassElo value of each tournament of an event, picks the most frequent and copies it
 * into the waiting-list file. classement_de answers from an open tournament first, then from the
 * process-wide cache, and reads the database only when the cache has no value for the file's
 * signature. Its failures pass to the caller; classement_evenement instead leaves the failing
 * tournament out of the count.
 */
#include "registre/evenements/classement_evenement.h"

#include <algorithm>
#include <map>
#include <vector>

#include "fichier/stockage/acces.h"
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/cache.h"
#include "xni/unicode.h"
#include "saisie/saisies.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

CacheFichiers<std::string> classements;

std::string sans_blancs_info(std::string_view s) { return std::string(common3::xni::trim(s)); }

std::string classement_info(const Tournoi& t) {
  auto it = t.info.find("ClassElo");
  return it == t.info.end() ? "" : sans_blancs_info(it->second);
}

}  // namespace

std::string classement_de(const fs::path& chemin, const Ouverts& ouverts) {
  if (const Tournoi* t = ouvert(ouverts, chemin)) return classement_info(*t);
  const fs::path absolu = chemin_absolu(chemin);
  // Taken before the read: if the file changes meanwhile, the value is stored under the old
  // signature and the next lookup misses.
  const Signature signature = signature_existante(absolu);
  if (auto lu = classements.trouver(absolu.string(), signature)) return *lu;
  Connexion c = connect_access(absolu, true);
  auto ligne = c.cursor().execute("SELECT [Value] FROM INFO WHERE Variable = 'ClassElo'").fetchone();
  auto valeur = std::make_shared<const std::string>(ligne ? sans_blancs_info(texte(ligne->at(0))) : "");
  classements.garder(absolu.string(), signature, valeur);
  return *valeur;
}

std::string classement_evenement(const common3::Evenement& ev, const Ouverts& ouverts) {
  std::vector<std::string> ordre;
  std::map<std::string, int> nombre;
  for (const auto& [nom, chemin] : fichiers_tournois(ev)) {
    std::error_code ec;
    if (!fs::exists(chemin, ec)) continue;
    std::string valeur;
    try {
      valeur = classement_de(chemin, ouverts);
    } catch (const std::exception&) {
      continue;  // a locked or damaged tournament has no say
    }
    if (valeur.empty()) continue;
    if (nombre[valeur]++ == 0) ordre.push_back(valeur);
  }
  std::string meilleur;
  // The strict comparison in order of first meeting settles ties: Rapide, Elo, Elo, Rapide gives 2
  // each and keeps Rapide.
  for (const auto& v : ordre)
    if (meilleur.empty() || nombre[v] > nombre[meilleur]) meilleur = v;
  return meilleur;
}

bool aligner_classement(Registre& reg, const common3::Evenement& ev, const Ouverts& ouverts) {
  const std::string c = classement_evenement(ev, ouverts);
  // Both sides are trimmed, so a stored " Rapide " equals "Rapide" and is not rewritten.
  if (c.empty() || classement_info(*reg.t) == c) return false;
  saisies::changer_info(*reg.t, "ClassElo", c);
  return true;
}

}  // namespace qovi::db::registre
