// The SQLite driver is reached even where odbcinst.ini does not register it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fichier/stockage/acces.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

TEST(Pilote, SansEnregistrementDansOdbcinst) {
  test::DossierTemporaire dossier;
  creer_base(dossier / "t.dade", instructions_vierge());  // without ODBC: its settings are read once
  ::setenv("ODBCSYSINI", dossier.chemin().c_str(), 1);    // an odbcinst.ini-less system folder
  ::setenv("ODBCINSTINI", "odbcinst.ini", 1);
  Connexion c = connect_access(dossier / "t.dade", true);
  EXPECT_EQ(lire_info(c).at("Genre"), "Suisse");

  ::setenv("QOVI_ACCESS_DRIVER", "Pilote inconnu", 1);  // a chosen name is never replaced
  try {
    connect_access(dossier / "t.dade", true);
    FAIL();
  } catch (const ErreurOdbc& e) {
    EXPECT_NE(std::string(e.what()).find("Pilote inconnu"), std::string::npos) << e.what();
  }
  ::unsetenv("QOVI_ACCESS_DRIVER");
}

}  // namespace
}  // namespace qovi::db
