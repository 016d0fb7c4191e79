/*
 * Checks whether the engines that run on Java can work on this machine. verifier_java first
 * collects the sections whose command starts Java, then finds a Java and runs it with -version
 * under a time limit. Each stage that fails returns at once with its own text and the remarks
 * gathered so far, so the order of the stages decides which problem is reported.
 */
#include "appariement/configuration/java.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "appariement/configuration/choix_moteur.h"
#include "appariement/configuration/mots.h"
#include "processus.h"
#include "reference/referentiel_texte.h"

namespace qovi::appariement {

namespace fs = std::filesystem;

namespace {

struct Java {
  fs::path chemin;
  std::string source;
};

bool executable(const fs::path& p) { return fs::is_regular_file(p) && ::access(p.c_str(), X_OK) == 0; }

// PATH comes first and its first executable "java" wins; JAVA_HOME is only a fallback. Empty PATH
// entries are skipped, so the current folder is not searched through them.
std::optional<Java> trouver_java() {
  if (const char* path = std::getenv("PATH")) {
    std::istringstream dossiers(path);
    for (std::string d; std::getline(dossiers, d, ':');)
      if (!d.empty() && executable(fs::path(d) / "java")) return Java{fs::path(d) / "java", "PATH"};
  }
  const char* home = std::getenv("JAVA_HOME");
  if (home && *home) {
    const auto candidat = fs::path(home) / "bin" / "java";
    if (fs::is_regular_file(candidat)) return Java{candidat, "JAVA_HOME"};
  }
  return std::nullopt;
}

std::string qui(const std::vector<std::string>& noms) {
  if (noms.empty()) return "aucun moteur n'en a besoin";
  if (noms.size() == 1) return "le moteur " + noms[0] + " ne peut pas fonctionner";
  return fmt::format("les moteurs {} ne peuvent pas fonctionner", fmt::join(noms, ", "));
}

// From 'openjdk version "17.0.9"' it takes 17.0.9. A marker followed by empty or unclosed quotes
// is passed over; with none usable, the first line of the answer serves, or "inconnue" for an
// empty answer.
std::string version_de(const std::string& reponse) {
  const std::string marque = "version \"";
  for (auto pos = reponse.find(marque); pos != std::string::npos; pos = reponse.find(marque, pos + 1)) {
    const auto debut = pos + marque.size();
    const auto fin = reponse.find('"', debut);
    if (fin != std::string::npos && fin > debut) return reponse.substr(debut, fin - debut);
  }
  if (reponse.empty()) return "inconnue";
  return reponse.substr(0, reponse.find('\n'));
}

// The count is tested before getline, so no line is read beyond the n wanted.
std::vector<std::string> premieres_lignes(const std::string& texte, std::size_t n) {
  std::vector<std::string> lignes;
  std::istringstream in(texte);
  for (std::string l; lignes.size() < n && std::getline(in, l);) lignes.push_back(l);
  return lignes;
}

}  // namespace

bool _utilise_java(std::string_view commande) {
  auto mots = _mots(commande);
  if (!mots || mots->empty()) return false;
  auto premier = mots->front();
  while (!premier.empty() && premier.front() == '"') premier.erase(0, 1);
  while (!premier.empty() && premier.back() == '"') premier.pop_back();
  // Both separators count, so a Windows path is understood as well: C:\Java\bin\JAVAW.EXE gives
  // JAVAW.EXE, then JAVAW, then javaw. With no separator, npos + 1 is 0 and the whole word is
  // kept.
  auto nom = premier.substr(premier.find_last_of("\\/") + 1);
  if (auto point = nom.rfind('.'); point != std::string::npos) nom.erase(point);
  nom = db::minuscules(nom);
  return nom == "java" || nom == "javaw";
}

VerificationJava verifier_java(const common3::XniFile& doc) {
  std::vector<std::string> noms, remarques;
  for (const auto& section : doc.sections()) {
    // The raw command is enough because only its first word matters here. The section with an
    // empty name is skipped, as it could not be named in the messages.
    if (section.empty() || !_utilise_java(commande_moteur(doc, section, true).value_or(""))) continue;
    noms.push_back(section);
    if (auto programme = programme_moteur(doc, section))
      remarques.push_back("Moteur " + section + " : " + *programme +
                          (fs::exists(*programme) ? "" : " introuvable"));
  }
  auto java = trouver_java();
  if (!java) {
    // Put in front so that the advice to install comes before the lines about the programs.
    remarques.insert(remarques.begin(),
                     fmt::format("Installer Java (par exemple Temurin, {}), puis relancer QOVI", SITE_JAVA));
    return {false, "Java introuvable : " + qui(noms), remarques};
  }
  remarques.insert(remarques.begin(), java->chemin.string() + " (" + java->source + ")");
  common3::Commande version;
  version.argv = {java->chemin.string(), "-version"};
  version.delai = std::chrono::seconds(DELAI_JAVA);
  common3::ResultatProcessus r;
  try {
    r = common3::lancer(version);
  } catch (const common3::ErreurProcessus& e) {
    return {false, std::string("Java trouvé mais ne démarre pas : ") + e.what(), remarques};
  }
  if (r.delai_depasse)
    return {false,
            fmt::format("Java trouvé mais ne démarre pas : {} -version n'a pas répondu en {} s",
                        java->chemin.string(), DELAI_JAVA),
            remarques};
  // java -version writes its banner to the error stream, so that stream is preferred and the
  // normal output is used only when it is empty.
  const auto reponse = db::sans_espaces(!r.erreurs.empty() ? r.erreurs : r.sortie);
  // The exit code may be absent; that counts as a failure and is shown as -1.
  if (!r.code || *r.code != 0) {
    for (auto& l : premieres_lignes(reponse, 3)) remarques.push_back(l);
    return {false, fmt::format("Java ne répond pas correctement (code {})", r.code.value_or(-1)), remarques};
  }
  // A 64-bit Java says so in its banner, as in "64-Bit Server VM"; without that mark the answer is
  // taken as 32 bits.
  const auto largeur = reponse.find("64-Bit") != std::string::npos ? "64 bits" : "32 bits";
  auto texte = fmt::format("Java {} ({}) trouvé", version_de(reponse), largeur);
  texte +=
      noms.empty() ? " ; aucun moteur ne l'utilise" : fmt::format(" ; moteurs : {}", fmt::join(noms, ", "));
  // A working Java is not enough: one engine program missing from disk makes the whole check fail,
  // though the text still reports the Java found.
  bool ok = true;
  for (const auto& l : remarques)
    if (l.ends_with(" introuvable")) ok = false;
  return {ok, texte, remarques};
}

}  // namespace qovi::appariement
