// For the players updates' tests: a federation base in the local format and a tournament, both made from
// the cards the test gives, over the defaults of an ordinary French player.
#pragma once

#include <fmt/format.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/tournoi.h"

namespace qovi::app::tournament_update::essai {

namespace fs = std::filesystem;

inline std::string litteral(const db::Valeur& v) {
  if (db::est_nul(v)) return "NULL";
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  std::string s = db::texte(v), r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

// `joueurs`: base columns (Ref, NrFFE, Nom...) over the defaults; `clubs`: (Ref, Nom, Ligue).
inline void creer_base_maj(const fs::path& chemin, const std::vector<db::Fiche>& joueurs,
                           const std::vector<std::tuple<int, std::string, std::string>>& clubs = {}) {
  static const char* const colonnes[] = {"Ref",      "NrFFE",     "Nom",        "Prenom",     "Sexe",
                                         "NeLe",     "Cat",       "Federation", "ClubRef",    "Elo",
                                         "Rapide",   "Blitz",     "Fide",       "RapideFide", "BlitzFide",
                                         "FideCode", "FideTitre", "AffType",    "Actif"};
  std::vector<std::string> sql = {
      "CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), "
      "Sexe TEXT(1), NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, "
      "Rapide INTEGER, Blitz INTEGER, Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), "
      "FideCode TEXT(12), FideTitre TEXT(2), AffType TEXT(1), Actif BIT)",
      "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), Commune "
      "TEXT(50))"};
  const db::Fiche defauts = {
      {"Sexe", "M"}, {"Cat", "SenM"},  {"Federation", "FRA"},     {"Elo", std::int64_t{1500}},
      {"Fide", "N"}, {"AffType", "A"}, {"Actif", std::int64_t{1}}};
  for (const auto& j : joueurs) {
    std::string valeurs;
    for (const char* c : colonnes) {
      const auto it = j.find(c);
      const db::Valeur& v = it != j.end() ? it->second : db::champ(defauts, c);
      valeurs += (valeurs.empty() ? "" : ", ") + litteral(v);
    }
    sql.push_back("INSERT INTO JOUEUR VALUES (" + valeurs + ")");
  }
  for (const auto& [ref, nom, ligue] : clubs)
    sql.push_back(fmt::format("INSERT INTO CLUB VALUES ({}, 'C{:05}', {}, {}, 'METZ')", ref, ref,
                              litteral(nom), litteral(ligue)));
  db::creer_base(chemin, sql);
}

// A tournament of those players, in that order; its path.
inline fs::path creer_tournoi_maj(const fs::path& chemin, const std::vector<db::Fiche>& joueurs,
                                  const std::string& classement = "Elo") {
  fs::create_directories(chemin.parent_path());
  db::creer_tournoi(chemin, {{"Nom", chemin.stem().string()}, {"NbrRondes", "5"}, {"ClassElo", classement}});
  db::Tournoi t(chemin);
  for (const auto& j : joueurs) t.ajouter_joueur(j);
  t.close();
  return chemin;
}

// The header of the FIDE combined list, and one of its lines with each value under its heading.
inline const std::string ENTETE_FIDE =
    "ID Number      Name                                                         Fed Sex Tit  WTit OTit      "
    "     "
    "FOA SRtng SGm SK RRtng RGm Rk BRtng BGm BK B-day Flag";
inline std::string ligne_fide(const std::string& entete,
                              const std::vector<std::pair<std::string, std::string>>& valeurs) {
  std::string ligne(entete.size(), ' ');
  for (const auto& [titre, valeur] : valeurs) {
    const auto debut = titre == "ID" ? 0 : entete.find(" " + titre + " ") + 1;
    ligne.replace(debut, valeur.size(), valeur);
  }
  return ligne;
}

// A zip of those entries (name, content), deflated.
inline void creer_zip(const fs::path& chemin,
                      const std::vector<std::pair<std::string, std::string>>& entrees) {
  int erreur = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
  if (!z) throw std::runtime_error("zip");
  for (const auto& [nom, contenu] : entrees) {
    zip_source_t* source = zip_source_buffer(z, contenu.data(), contenu.size(), 0);
    if (!source || zip_file_add(z, nom.c_str(), source, ZIP_FL_OVERWRITE) < 0)
      throw std::runtime_error("zip");
  }
  if (zip_close(z) != 0) throw std::runtime_error("zip");
}

}  // namespace qovi::app::tournament_update::essai
