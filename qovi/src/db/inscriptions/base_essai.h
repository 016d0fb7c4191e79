// Test helper: a federation player base in the local format, built from a few players.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "fichier/stockage/fichier_sqlite.h"

namespace qovi::db::inscriptions::essai {

struct JoueurBase {
  // A test must give only the first four values: the defaults make an adult-category player "SenM"
  // with no FIDE code and no club.
  JoueurBase(int ref, std::string nr_ffe, std::string nom, std::string prenom, std::string cat = "SenM",
             std::string fide = "", int club = 0)
      : ref(ref),
        nr_ffe(std::move(nr_ffe)),
        nom(std::move(nom)),
        prenom(std::move(prenom)),
        cat(std::move(cat)),
        fide(std::move(fide)),
        club(club) {}
  int ref;
  std::string nr_ffe;
  std::string nom;
  std::string prenom;
  std::string cat;
  std::string fide;  // "" for none
  int club;          // 0 for none
};

struct ClubBase {
  int ref;
  std::string nom;
};

// Writes every row from the arguments plus fixed values, such as sex 'M', federation 'FRA', Elo
// 1500 and no birth date, so tests can count on them.
inline void creer_base_ffe(const std::filesystem::path& chemin, const std::vector<JoueurBase>& joueurs,
                           const std::vector<ClubBase>& clubs) {
  // The two CREATE statements head the list, ahead of the rows that need the tables.
  std::vector<std::string> sql = {
      "CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), "
      "Sexe TEXT(1), NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, "
      "Rapide INTEGER, Blitz INTEGER, Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), "
      "FideCode TEXT(12), FideTitre TEXT(2), AffType TEXT(1), Actif BIT)",
      "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), "
      "Commune TEXT(50))"};
  // Empty text becomes the SQL word NULL and "Jean" becomes 'Jean', quotes included; that is why
  // its placeholders below have no quotes of their own.
  const auto ou_nul = [](const std::string& s) { return s.empty() ? std::string("NULL") : "'" + s + "'"; };
  // Values are positional: the 19 must stay in the column order of CREATE TABLE JOUEUR. Club 0 is
  // written as NULL.
  for (const auto& j : joueurs)
    sql.push_back(fmt::format(
        "INSERT INTO JOUEUR VALUES ({}, '{}', '{}', {}, 'M', NULL, '{}', 'FRA', {}, 1500, NULL, NULL, "
        "'F', NULL, NULL, {}, NULL, 'A', 1)",
        j.ref, j.nr_ffe, j.nom, ou_nul(j.prenom), j.cat, j.club ? std::to_string(j.club) : "NULL",
        ou_nul(j.fide)));
  // The club number is derived from ref, padded to five digits: ref 7 gives X00007.
  for (const auto& c : clubs)
    sql.push_back(
        fmt::format("INSERT INTO CLUB VALUES ({}, 'X{:05}', '{}', 'GES', 'METZ')", c.ref, c.ref, c.nom));
  creer_base(chemin, sql);
}

}  // namespace qovi::db::inscriptions::essai
