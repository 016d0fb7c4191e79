// Round dates as the settings dialog stores them must read back everywhere round dates are read: the
// model's readers, the event-site schedule and the TRF export.
#include <gtest/gtest.h>

#include "export/trf26.h"
#include "fichier/formats.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"
#include "publication/documents/valeurs_site.h"

namespace qovi::db {
namespace {

// Each input is parsed, stored, then parsed again, and the stored text must not change on the
// second pass. The cases cover a missing time, which becomes midnight, one-digit days and months,
// a two-digit year, "h" as separator and the ISO form.
TEST(DateStockage, EcritureEtRelecture) {
  struct Cas {
    const char* saisi;
    const char* stocke;
  };
  for (const Cas& c :
       {Cas{"12/05/2025 14:30", "12/05/2025 14:30"}, Cas{"12/05/2025", "12/05/2025 00:00"},
        Cas{"3/1/26 9h05", "03/01/2026 09:05"}, Cas{"2025-05-12T08:00:00", "12/05/2025 08:00"}}) {
    const std::string stocke = ecrire_date_heure(*parse_date_heure(c.saisi));
    EXPECT_EQ(stocke, c.stocke) << c.saisi;
    EXPECT_EQ(ecrire_date_heure(*parse_date_heure(stocke)), stocke);
    EXPECT_EQ(format_date_heure(Valeur(stocke)), c.stocke);
  }
}

TEST(DateStockage, LuParLaPublicationEtLExportTrf) {
  test::DossierTemporaire dossier;
  const auto chemin = dossier / "t.dade";
  // Three rounds but two dates: the third must come out as null in the schedule.
  creer_tournoi(chemin, {{"NbrRondes", "3"},
                         {"DateRd1", ecrire_date_heure(*parse_date_heure("12/05/2025 14:30"))},
                         {"DateRd2", ecrire_date_heure(*parse_date_heure("13/05/2025"))}});
  Tournoi t(chemin, true);
  EXPECT_EQ(publication::horaires_v2(t),
            publication::Document::parse(R"(["2025-05-12T14:30", "2025-05-13T00:00", null])"));
  // The same stored text gives a two-digit year with the flag and a four-digit one without it.
  EXPECT_EQ(_date_trf(t.info.at("DateRd1"), true), "25/05/12");
  EXPECT_EQ(_date_trf(t.info.at("DateRd2")), "2025/05/13");
}

}  // namespace
}  // namespace qovi::db
