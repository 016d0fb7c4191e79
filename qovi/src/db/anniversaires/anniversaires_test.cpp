/*
 * Checks the birthdays page from end to end: tournaments are created on disk in a temporary
 * folder, the page is produced, and its columns are read back from the HTML. The cases cover a
 * period over New Year, 29 February, a person entered twice, the fallbacks for missing or odd
 * dates, and the five-year limit. The current day is passed in each time, so results do not depend
 * on when the tests run.
 */
#include "anniversaires/anniversaires.h"

#include <gtest/gtest.h>

#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "export/editions/rapports.h"
#include "fichier/test_outils.h"

namespace qovi::db {
namespace {

// A player with only the fields the page reads. Without a licence the NrFFE key is left out
// altogether rather than set to an empty text.
Fiche ne_le(const std::string& nom, Date ne, const std::string& licence = "") {
  Fiche f = {{"Nom", nom},
             {"Prenom", std::string("P")},
             {"NeLe", ne},
             {"Cat", std::string("SenM")},
             {"Club", std::string("Club & Co")}};
  if (!licence.empty()) f["NrFFE"] = licence;
  return f;
}

class Anniversaires : public test::ReglagesParDefaut {
 protected:
  // Writes the file, then opens it as a Tournoi and adds the players. The file lives in dossier,
  // so the returned tournament belongs to the running test.
  std::unique_ptr<Tournoi> tournoi(const std::string& fichier,
                                   const std::map<std::string, std::string>& dates,
                                   const std::vector<Fiche>& cartes) {
    std::map<std::string, std::string> info = {{"Nom", "Tournoi " + fichier}, {"NbrRondes", "5"}};
    // insert keeps keys already present, so dates can add entries but not replace Nom or
    // NbrRondes.
    info.insert(dates.begin(), dates.end());
    creer_tournoi(dossier / (fichier + ".dade"), info);
    auto t = std::make_unique<Tournoi>(dossier / (fichier + ".dade"));
    for (const auto& c : cartes) t->ajouter_joueur(c);
    return t;
  }
  // Columns count from 0. With several tournaments a name column comes in at 2 and shifts the
  // rest: the age is column 2 on a single page and 3 on a joint one.
  static std::vector<std::string> colonne(const std::filesystem::path& page, std::size_t i) {
    return test::colonne_html(test::page_sans_style(page), i);
  }
  test::DossierTemporaire dossier;
};

TEST_F(Anniversaires, PeriodeAChevalSurLAnneeEtTableDeLaRondeActive) {
  auto t = tournoi("Hiver", {{"DateDebut", "28/12/2025"}, {"DateFin", "03/01/2026"}},
                   {ne_le("Zoe", {2010, 1, 2}), ne_le("Alain", {2000, 12, 30}), ne_le("Hors", {2000, 6, 15}),
                    ne_le("Bruno", {2001, 12, 30})});
  // Refs in the order of liste_joueurs. The tables expected below rely on that being the order of
  // adding: 0 Zoe, 1 Alain, 2 Hors, 3 Bruno.
  const auto refs = [&] {
    std::vector<int> r;
    for (const Joueur* j : t->liste_joueurs()) r.push_back(j->ref);
    return r;
  }();
  // Alain meets Bruno at table 1 and Zoe has the bye. Hors, born on 15 June, is outside the period
  // and is left unpaired.
  t->apparier(1, refs[1], refs[3]);
  t->apparier(1, refs[0], EXEMPT_REF);
  t->set_ronde_active(1);
  const auto page = anniversaires_html(*t, Date{2025, 12, 30});
  EXPECT_EQ(page.filename(), "Hiver_Anniv.htm");
  const std::string html = test::page_sans_style(page);
  EXPECT_NE(html.find("<p class=\"info\">Anniversaires du 28/12 au 03/01/2026</p>"), std::string::npos);
  EXPECT_NE(html.find("<th>Table (R1)</th>"), std::string::npos);
  // The apostrophe is expected in its escaped form, as colonne returns the page's text undecoded.
  EXPECT_EQ(colonne(page, 0), (std::vector<std::string>{"mardi 30/12 (aujourd&#x27;hui)",
                                                        "mardi 30/12 (aujourd&#x27;hui)", "vendredi 02/01"}));
  EXPECT_EQ(colonne(page, 1), (std::vector<std::string>{"Alain P", "Bruno P", "Zoe P"}));
  // Age is the year of the birthday less the year of birth: 2025 - 2000, 2025 - 2001, and for Zoe,
  // whose day falls after New Year, 2026 - 2010.
  EXPECT_EQ(colonne(page, 2), (std::vector<std::string>{"25 ans", "24 ans", "16 ans"}));
  EXPECT_EQ(colonne(page, 5), (std::vector<std::string>{"1", "1", "exempt"}));
  test::capturer_page(page, "anniversaires");
}

TEST_F(Anniversaires, VingtNeufFevrierEtPersonneInscriteDeuxFois) {
  // 2025 has no 29 February, so the birthday moves to the 28th, inside 27/02 to 01/03. The licence
  // K1, repeated in the second tournament, marks the two entries as one person.
  auto fevrier = tournoi("Fevrier", {{"DateDebut", "27/02/2025"}, {"DateFin", "01/03/2025"}},
                         {ne_le("Bissextile", {2004, 2, 29}, "K1")});
  // A start date alone makes a period of one day, 28/02/2025, which both of its players match.
  auto autre = tournoi("Autre", {{"DateDebut", "28/02/2025"}},
                       {ne_le("Bissextile", {2004, 2, 29}, "K1"), ne_le("Seul", {1990, 2, 28})});
  const auto page = anniversaires_html(*fevrier, Date{2025, 1, 1}, {fevrier.get(), autre.get()},
                                       {{autre->path().string(), "Blitz"}});
  EXPECT_EQ(page.filename(), "Fevrier_AnnivTous.htm");
  const std::string html = test::page_sans_style(page);
  // The title spans both periods, the widest start and end being those of the first tournament.
  EXPECT_NE(html.find("Anniversaires du 27/02 au 01/03/2025 - 2 tournois</p>"), std::string::npos);
  EXPECT_EQ(colonne(page, 0), (std::vector<std::string>{"vendredi 28/02", "vendredi 28/02"}));
  EXPECT_EQ(colonne(page, 1), (std::vector<std::string>{"Bissextile P", "Seul P"}));  // listed once
  // The first name is the file's own, as the map has no entry for that path; the second comes from
  // the map.
  EXPECT_EQ(colonne(page, 2), (std::vector<std::string>{"Fevrier", "Blitz"}));
  EXPECT_EQ(colonne(page, 3), (std::vector<std::string>{"21 ans", "35 ans"}));
}

TEST_F(Anniversaires, PeriodesEtRefus) {
  // The birthday is one day after the single day covered, so nothing is left to list.
  auto debut_seul = tournoi("Mai", {{"DateDebut", "12/05/2025"}}, {ne_le("Autre jour", {2000, 5, 13})});
  try {
    anniversaires_html(*debut_seul, Date{2025, 1, 1});
    // Reached only if no exception came, which would otherwise let the test pass unnoticed.
    ADD_FAILURE();
  } catch (const RienAEditer& e) {
    EXPECT_STREQ(e.what(), "Aucun anniversaire du 12/05 au 12/05/2025");
  }
  // The end date of 2020 must have no effect without a start: the window is the seven days from
  // the given day, 12 to 18 May.
  auto sans_debut = tournoi("Sans", {{"DateFin", "01/01/2020"}}, {ne_le("Lundi", {1980, 5, 12})});
  EXPECT_EQ(_periode_anniversaires(*sans_debut, {2025, 5, 12}),
            std::pair(Date{2025, 5, 12}, Date{2025, 5, 18}));
  const auto page = anniversaires_html(*sans_debut, Date{2025, 5, 12});
  EXPECT_EQ(colonne(page, 0), (std::vector<std::string>{"lundi 12/05 (aujourd&#x27;hui)"}));
  // No round is active, so the heading carries no round number.
  EXPECT_NE(test::page_sans_style(page).find("<th>Table</th>"), std::string::npos);

  // An end before the start is brought up to the start instead of being refused.
  auto inverse = tournoi("Inverse", {{"DateDebut", "12/05/2025"}, {"DateFin", "01/05/2025"}}, {});
  EXPECT_EQ(_periode_anniversaires(*inverse, {2025, 1, 1}), std::pair(Date{2025, 5, 12}, Date{2025, 5, 12}));
  // An unreadable start counts as none, so the period begins on the given day.
  auto illisible = tournoi("Illisible", {{"DateDebut", "32/13/2025"}}, {});
  EXPECT_EQ(_periode_anniversaires(*illisible, {2025, 1, 1}).first, (Date{2025, 1, 1}));
}

// A mistyped end date would list every birthday of decades: refused, naming the dates to correct.
TEST_F(Anniversaires, PeriodeDePlusDeCinqAnsRefusee) {
  // Exactly five years, the longest period accepted.
  auto cinq = tournoi("Cinq", {{"DateDebut", "01/01/2020"}, {"DateFin", "01/01/2025"}}, {});
  EXPECT_NO_THROW(_periode_anniversaires(*cinq, {2025, 1, 1}));
  // The player's birthday lies inside the period, so an empty list cannot be the reason for the
  // exception.
  auto longue = tournoi("Longue", {{"DateDebut", "12/05/2025"}, {"DateFin", "13/05/2052"}},
                        {ne_le("Joueur", {2000, 5, 12})});
  try {
    anniversaires_html(*longue, Date{2025, 1, 1});
    ADD_FAILURE();
  } catch (const RienAEditer&) {
    // Caught ahead of the general error so that a notice of an empty page counts as a failure
    // here.
    ADD_FAILURE() << "an error, not a notice";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("du 12/05/2025 au 13/05/2052"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace qovi::db
