// The FIDE list: reading the combined list out of real zips (its columns from the header, bad lines
// skipped, the abort), and the site's list compared, downloaded and refused against the fake site.
#include "tournament_update/liste_fide.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "services/reglages/essai_reglages.h"
#include "tournament_update/essai_maj.h"
#include "web/reseau/http.h"
#include "web/testdata/faux_site.h"

namespace qovi::app::tournament_update {
namespace {

namespace fs = std::filesystem;
using common3::web::ErreurValeur;
using common3::web::Interruption;
using essai::ENTETE_FIDE;
using essai::ligne_fide;

std::string liste(const std::string& entete, const std::vector<std::string>& lignes) {
  // The lines end in CR LF. The reader cuts at the line feed only, so these tests also check that
  // the carriage return left behind does no harm.
  std::string texte = entete + "\r\n";
  for (const auto& l : lignes) texte += l + "\r\n";
  return texte;
}

// The row is laid out from the header it is given, so the values move along with the headings.
std::string carlsen(const std::string& entete) {
  return ligne_fide(entete, {{"ID", "1503014"},
                             {"Name", "Carlsen, Magnus"},
                             {"Fed", "NOR"},
                             {"Tit", "GM"},
                             {"SRtng", "2830"},
                             {"RRtng", "2824"},
                             {"BRtng", "2886"}});
}

std::string contenu(const fs::path& chemin) {
  // Binary mode keeps the bytes as they are, which the exact comparisons of zip files need.
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

std::string date_http(std::time_t t) {
  std::tm tm{};
  // The time is broken down in UTC because the format ends in a literal GMT.
  gmtime_r(&t, &tm);
  char texte[64];
  std::strftime(texte, sizeof texte, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return texte;
}

class ListeFide : public app::essai::Reglages {
 protected:
  void SetUp() override {
    Reglages::SetUp();
    // The list gets a folder of its own, so a test can count the files in it without meeting those
    // the fixture keeps elsewhere.
    ici = dossier / "donnees";
    fs::create_directories(ici);
  }
  fs::path zip(const std::string& texte, const std::string& entree = ENTREE_LISTE) {
    const fs::path chemin = ici / NOM_LISTE;
    // Another entry comes first in the archive, so the list has to be found by its name and not by
    // its position.
    essai::creer_zip(chemin, {{"LISEZMOI.txt", "rien"}, {entree, texte}});
    return chemin;
  }
  // The folder of the local players database.
  fs::path ici;
};

TEST_F(ListeFide, ColonnesLuesDeLEnTete) {
  // The same players under a header whose columns moved: the values follow their headings.
  const std::string decale =
      "ID Number  Name                            Fed Sex Tit  WTit OTit  FOA SRtng SGm SK RRtng RGm Rk "
      "BRtng BGm BK "
      "B-day Flag";
  for (const std::string& entete : {ENTETE_FIDE, decale}) {
    const std::string texte = liste(
        entete, {carlsen(entete),
                 ligne_fide(entete, {{"ID", "20000101"}, {"Name", "Dupont, Jean"}, {"SRtng", "1750"}}),
                 ligne_fide(entete, {{"ID", "20000202"}, {"Name", "Autre, Joueur"}, {"SRtng", "1500"}})});
    // 99999999 is not in the list: it is simply missing from the result, and it makes the reader
    // go on to the end. 20000202 is in the list but not asked for.
    const auto r = classements_fide(zip(texte), {"1503014", "20000101", "99999999"}, {});
    ASSERT_EQ(r.size(), 2u) << entete;
    const ClassementFide& c = r.at("1503014");
    EXPECT_EQ(c.nom, "Carlsen, Magnus");
    EXPECT_EQ(c.titre, "GM");
    EXPECT_EQ(std::make_tuple(c.standard, c.rapide, c.blitz), std::make_tuple(2830, 2824, 2886));
    // His row has no rapid rating, and a blank column reads as 0.
    EXPECT_EQ(r.at("20000101").rapide, 0);
  }
}

TEST_F(ListeFide, LignesMalFormeesIgnorees) {
  // The row is well formed and its ID is wanted, but the 512 extra characters push it past
  // LIGNE_MAX, so it is dropped whole instead of being read from its beginning.
  const std::string longue =
      ligne_fide(ENTETE_FIDE, {{"ID", "30000003"}, {"Name", "Trop, Long"}, {"SRtng", "1900"}}) +
      std::string(LIGNE_MAX, 'x');
  // The line "4" holds an ID and nothing else: its other columns start past the end of the line
  // and read as empty. The two lines with letters in the ID column are skipped.
  const std::string texte = liste(
      ENTETE_FIDE, {"", "n'importe quoi", "12AB5678      Faux, Code", longue, "4",
                    ligne_fide(ENTETE_FIDE, {{"ID", "40000004"}, {"SRtng", "douze"}}), carlsen(ENTETE_FIDE)});
  const auto r = classements_fide(zip(texte), {"1503014", "30000003", "40000004", "4"}, {});
  EXPECT_EQ(r.count("30000003"), 0u);  // past the line cap
  // An unreadable rating costs the rating, not the player.
  EXPECT_EQ(r.at("40000004").standard, 0);
  EXPECT_EQ(r.count("1503014"), 1u);
}

// A name goes into the tournament file and the engines' line-based TRF: no line end or other control
// character survives inside it.
TEST_F(ListeFide, CaracteresDeControleDansUnNom) {
  // The carriage return and the tab sit inside their columns, where trimming the ends does not
  // reach them.
  const std::string texte =
      liste(ENTETE_FIDE,
            {ligne_fide(ENTETE_FIDE, {{"ID", "50000005"}, {"Name", "Retour,\rChariot"}, {"Tit", "F\tM"}})});
  const auto r = classements_fide(zip(texte), {"50000005"}, {});
  EXPECT_EQ(r.at("50000005").nom, "Retour, Chariot");
  EXPECT_EQ(r.at("50000005").titre, "F M");
}

TEST_F(ListeFide, ListesRefusees) {
  struct Cas {
    std::string texte;
    std::string entree;
    std::string message;
  };
  // The first text has a header without a required column; the second is a good list stored under
  // another entry name.
  for (const Cas& c :
       {Cas{"ID Number      Name    Fed\r\n1  A, B  FRA\r\n", ENTREE_LISTE, "colonne SRtng absente"},
        Cas{liste(ENTETE_FIDE, {carlsen(ENTETE_FIDE)}), "players_list_xml.xml", "pas d'entrée"}}) {
    try {
      classements_fide(zip(c.texte, c.entree), {"1503014"}, {});
      // Reached only when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const ErreurValeur& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before it is opened as a zip.
  std::ofstream(ici / "pas_un_zip.zip") << "PK?";
  EXPECT_THROW(classements_fide(ici / "pas_un_zip.zip", {"1"}, {}), ErreurValeur);
}

TEST_F(ListeFide, ProgressionEtArret) {
  std::vector<std::string> lignes;
  // Enough rows to fill more than one block. The IDs run from 50000000 to 50002999, and the last
  // one is asked for, so the whole entry has to be read.
  for (int i = 0; i < 3000; ++i)
    lignes.push_back(ligne_fide(
        ENTETE_FIDE, {{"ID", std::to_string(50000000 + i)}, {"Name", "Joueur, N"}, {"SRtng", "1500"}}));
  const std::string texte = liste(ENTETE_FIDE, lignes);
  const fs::path chemin = zip(texte);
  std::vector<std::pair<std::int64_t, std::int64_t>> appels;
  const auto r = classements_fide(chemin, {"50002999"}, [&](std::int64_t fait, std::int64_t total) {
    appels.emplace_back(fait, total);
    return true;
  });
  EXPECT_EQ(r.size(), 1u);
  // One call comes before the first read, with 0 bytes done, then one after each block.
  ASSERT_GE(appels.size(), 3u);
  EXPECT_EQ(appels.back(),
            std::make_pair(static_cast<std::int64_t>(texte.size()), static_cast<std::int64_t>(texte.size())));
  int n = 0;
  // The first call, made before reading, returns true; the second, after the first block, returns
  // false and stops the reading.
  EXPECT_THROW(classements_fide(chemin, {"50002999"}, [&](std::int64_t, std::int64_t) { return ++n < 2; }),
               Interruption);
}

class SiteFide : public ListeFide {
 protected:
  void deposer(const std::string& octets, std::time_t date) {
    // The date holds spaces, a comma and colons, so it is percent-encoded to fit in the query.
    common3::web::Requete r{
        "POST", site.url("/fide/depot?date=" + common3::web::pourcent(date_http(date))), {}, octets};
    common3::web::ClientHttp().envoyer(r);
  }
  void mode(const std::string& m) {
    // Only the list's address is changed in a copy of the current ones. An empty mode leaves the
    // query out, for a plain answer.
    auto a = common3::web::adresses_sites();
    a.liste_fide = site.url("/fide/liste.zip" + (m.empty() ? "" : "?mode=" + m));
    common3::web::definir_adresses_sites(a);
  }
  std::string liste_zip() {
    // The source is written outside ici, so it is not counted among the files of the list's
    // folder.
    const fs::path source = dossier / "source.zip";
    std::vector<std::string> lignes{carlsen(ENTETE_FIDE)};
    // Steps of 7 keep the IDs distinct, and the ratings run from 1000 to 2499, within the range
    // the reader accepts.
    for (int i = 0; i < 2000; ++i)
      lignes.push_back(ligne_fide(ENTETE_FIDE, {{"ID", std::to_string(60000000 + i * 7)},
                                                {"Name", "Joueur, N" + std::to_string(i)},
                                                {"SRtng", std::to_string(1000 + i % 1500)}}));
    essai::creer_zip(source, {{ENTREE_LISTE, liste(ENTETE_FIDE, lignes)}});
    return contenu(source);
  }
  common3::web::essai::FauxSite site;
};

TEST_F(SiteFide, EtatDesDeuxListes) {
  const std::time_t maintenant = std::time(nullptr);
  // The site's list is dated an hour back: newer when there is no local list, older than the one
  // made just below.
  deposer(liste_zip(), maintenant - 3600);
  mode("");
  EtatListe e = etat_liste_fide(ici);
  EXPECT_TRUE(e.local.empty());
  ASSERT_TRUE(e.distant);
  EXPECT_TRUE(e.nouvelle);
  const auto lignes = infos_liste_fide(ici, e);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], "Liste locale : aucune dans " + ici.string());
  // rfind from position 0 tests the beginning only; the date and size that follow vary.
  EXPECT_EQ(lignes[1].rfind("Site de la FIDE : liste du ", 0), 0u) << lignes[1];

  zip(liste(ENTETE_FIDE, {carlsen(ENTETE_FIDE)}));  // a local list made now: newer than the site's
  e = etat_liste_fide(ici);
  EXPECT_EQ(e.local, ici / NOM_LISTE);
  EXPECT_FALSE(e.nouvelle);
  deposer(liste_zip(), maintenant + 3600);
  e = etat_liste_fide(ici);
  EXPECT_TRUE(e.nouvelle);
  EXPECT_NE(infos_liste_fide(ici, e)[1].find("(plus récente)"), std::string::npos);

  // A site that does not answer within the short time-out counts as unreachable.
  mode("attente&secondes=" + std::to_string(DELAI_ETAT + 4));
  // The site waits for 9 seconds, DELAI_ETAT + 4, while the request gives up after 5.
  e = etat_liste_fide(ici);
  EXPECT_FALSE(e.distant);
  // Without an answer there is no date to compare, so nothing is announced as newer.
  EXPECT_FALSE(e.nouvelle);
  EXPECT_EQ(infos_liste_fide(ici, e)[1].rfind("Site de la FIDE : injoignable (http://127.0.0.1:", 0), 0u);
}

TEST_F(SiteFide, TelechargementAvecEtSansTaille) {
  const std::string octets = liste_zip();
  deposer(octets, std::time(nullptr));
  for (const std::string m : {"", "sans_taille"}) {
    mode(m);
    std::vector<std::int64_t> totaux;
    // No size is given beforehand, so only the checks made during the transfer apply.
    const fs::path chemin = telecharger_liste_fide(ici, std::nullopt, [&](std::int64_t, std::int64_t total) {
      totaux.push_back(total);
      return true;
    });
    EXPECT_EQ(chemin, ici / NOM_LISTE);
    EXPECT_EQ(contenu(chemin), octets);
    ASSERT_FALSE(totaux.empty());
    // A site that does not announce the size is reported with a total of 0.
    EXPECT_EQ(totaux.back(), m.empty() ? static_cast<std::int64_t>(octets.size()) : 0) << m;
    EXPECT_EQ(classements_fide(chemin, {"1503014"}, {}).at("1503014").standard, 2830);
  }
  // A single file remains after two downloads: the second replaced the first, and no ".nouvelle"
  // file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(ici), fs::directory_iterator()), 1);
}

TEST_F(SiteFide, ArretEtEchecsLaissentLaListeLocale) {
  zip(liste(ENTETE_FIDE, {carlsen(ENTETE_FIDE)}));
  const std::string locale = contenu(ici / NOM_LISTE);
  // Besides the list's bytes, the number of files is checked, which shows that the partial
  // download was removed.
  const auto intacte = [&] {
    EXPECT_EQ(contenu(ici / NOM_LISTE), locale);
    EXPECT_EQ(std::distance(fs::directory_iterator(ici), fs::directory_iterator()), 1);
  };
  deposer(liste_zip(), std::time(nullptr));
  mode("lent");
  int appels = 0;
  // Two calls return true and the third returns false, so the transfer is already under way when
  // it stops.
  EXPECT_THROW(
      telecharger_liste_fide(ici, std::nullopt, [&](std::int64_t, std::int64_t) { return ++appels < 3; }),
      Interruption);
  intacte();

  mode("panne");
  EXPECT_THROW(telecharger_liste_fide(ici, std::nullopt, {}), common3::web::ErreurHttp);
  intacte();

  // Whole, but not a list: refused before it replaces anything.
  deposer("<html>maintenance</html>", std::time(nullptr));
  mode("");
  EXPECT_THROW(telecharger_liste_fide(ici, std::nullopt, {}), ErreurValeur);
  intacte();
  // One byte over the cap, with the size as first member; a size equal to the cap would still be
  // accepted.
  common3::web::InfosDistantes enorme{PLAFOND_ZIP + 1, 0};
  EXPECT_THROW(telecharger_liste_fide(ici, enorme, {}), ErreurValeur);
  intacte();
}

}  // namespace
}  // namespace qovi::app::tournament_update
