// Tests only: the model's own connection, to play on it what another program or a failing disk would do.
// The programs write the file through the write step alone.
#pragma once

#ifndef REPO_ROOT
#error "fichier/acces_essai.h is for tests"
#endif

#include "fichier/tournoi.h"

namespace qovi::db::test {

struct AccesEssai {
  static Connexion& connexion(Tournoi& t) { return t.conn(); }
};

inline Connexion& connexion(Tournoi& t) { return AccesEssai::connexion(t); }

}  // namespace qovi::db::test
