// Test helpers: writes that fail part way through the real driver, as on a disk filling up, and
// writes slow enough for another process to look at the file meanwhile.
#pragma once

#include <string>

#include "fichier/acces_essai.h"

namespace qovi::db::test {

// The triggers live in the model's connection (TEMP), never in the file: a file holding one does not open.

// Every JOUEUR row written then adds 20 KB to the file, and the model's connection may let the
// file grow by about `lignes` such rows: the next one is "database or disk is full".
inline void disque_plein_apres(Tournoi& t, int lignes) {
  auto cur = connexion(t).cursor();
  cur.execute("CREATE TABLE remplissage (x BLOB)");
  cur.execute(
      "CREATE TEMP TRIGGER remplir AFTER UPDATE ON main.JOUEUR BEGIN "
      "INSERT INTO remplissage VALUES (randomblob(20000)); END");
  const auto pages = entier(cur.execute("PRAGMA page_count").fetchone()->at(0)).value_or(0);
  const auto taille = entier(cur.execute("PRAGMA page_size").fetchone()->at(0)).value_or(4096);
  cur.execute("PRAGMA max_page_count = " + std::to_string(pages + lignes * 20000 / taille + 1));
  t.noter_fichier();
}

// Every JOUEUR row the model writes then costs a join of a million rows.
inline void ecritures_lentes(Tournoi& t) {
  auto cur = connexion(t).cursor();
  cur.execute("CREATE TEMP TABLE lenteur (x INTEGER)");
  cur.execute(
      "INSERT INTO lenteur WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) "
      "SELECT x FROM c");
  cur.execute(
      "CREATE TEMP TRIGGER lent AFTER UPDATE ON main.JOUEUR BEGIN SELECT count(*) FROM lenteur a, lenteur b; "
      "END");
  t.noter_fichier();
}

}  // namespace qovi::db::test
