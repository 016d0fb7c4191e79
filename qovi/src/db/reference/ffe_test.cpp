/*
 * Tests player and club lookups through BaseFFE, the local copy behind them, and the connection to
 * a server base. The fixture writes a small SQLite base into a temporary folder and points APPDATA
 * there, so each BaseFFE built on it goes through a copy made for that test. The server tests need
 * no database: one checks the connection string, the other runs a small thread that speaks just
 * enough of the protocol to refuse a login. Expected results depend on the exact rows in JOUEURS
 * and CLUBS, so a changed row can affect several tests.
 */
#include "reference/ffe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "fichier/stockage/fichier_sqlite.h"
#include "fichier/test_outils.h"
#include "reference/ffe_copie.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;
using test::DossierTemporaire;

// The rows are inserted without column names, so each needs 19 values in exactly this order.
const char* const CREER_JOUEUR =
    "CREATE TABLE JOUEUR (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(50), Prenom TEXT(50), Sexe "
    "TEXT(1), "
    "NeLe DATETIME, Cat TEXT(4), Federation TEXT(3), ClubRef INTEGER, Elo INTEGER, Rapide INTEGER, Blitz "
    "INTEGER, "
    "Fide TEXT(1), RapideFide TEXT(1), BlitzFide TEXT(1), FideCode TEXT(12), FideTitre TEXT(2), AffType "
    "TEXT(1), "
    "Actif BIT)";
const char* const CREER_CLUB =
    "CREATE TABLE CLUB (Ref INTEGER PRIMARY KEY, NrFFE TEXT(6), Nom TEXT(80), Ligue TEXT(3), Commune "
    "TEXT(50))";

// Accented names in both cases; FIDE codes that share digits with others; a player without a
// first name and one without a club. The 9-digit code comes first so that order cannot help.
const std::vector<std::string> JOUEURS = {
    "(6, 'K00006', 'PREFIXE', 'Paul', 'M', NULL, 'SenM', 'FRA', 11, 1500, NULL, NULL, 'F', NULL, NULL, "
    "'123456789', "
    "NULL, 'A', 1)",
    "(7, 'K00007', 'CONTIENT', 'Luc', 'M', NULL, 'VetM', 'FRA', 11, 1500, NULL, NULL, 'F', NULL, NULL, "
    "'9123456780', NULL, 'A', 1)",
    "(1, 'K12345', 'DUPONT', 'Jean', 'M', '1980-05-01 00:00:00', 'SenM', 'FRA', 10, 1800, 1750, 1700, 'F', "
    "'N', "
    "'E', '00651234', 'f ', 'A', 1)",
    "(2, 'K12346', 'DUPONT', 'Marie', 'F', '2014-02-03 00:00:00', 'PupF', 'FRA', 10, 1300, NULL, NULL, 'N', "
    "NULL, "
    "NULL, '12345678', NULL, 'B', 1)",
    "(3, 'L00001', 'ÉTIENNE', 'Émilie', 'F', NULL, ' CadF ', 'FRA', 12, 1600, NULL, NULL, 'F', NULL, NULL, "
    "NULL, "
    "NULL, 'A', 1)",
    "(4, 'L00002', 'MÜLLER', 'Jürgen', 'M', NULL, 'SepM', 'GER', 13, 2100, NULL, NULL, 'F', NULL, NULL, "
    "'00123456 ', "
    "'m', 'N', 1)",
    "(9, 'M00009', 'BLANC', 'Avant', 'M', NULL, NULL, 'FRA', NULL, 1400, NULL, NULL, 'E', NULL, NULL, ' "
    "00777777', "
    "NULL, NULL, 1)",
    "(5, 'L00003', 'DUPONT', NULL, 'M', NULL, 'SenM', 'FRA', 10, 1200, NULL, NULL, 'E', NULL, NULL, NULL, "
    "NULL, "
    "'A', 0)",
    "(8, 'M00008', 'de la Fontaine', 'Jean', 'M', NULL, NULL, 'FRA', NULL, 1400, NULL, NULL, 'E', NULL, "
    "NULL, NULL, "
    "NULL, NULL, 1)",
};

// Clubs 13 and 14 have the same code and, once trimmed and folded, the same name. Clubs 11, 12 and
// 15 also share a name but have three different codes. CodesClubs needs both situations.
const std::vector<std::string> CLUBS = {
    "(10, 'B67068', 'Échiquier Strasbourgeois', 'EST', 'STRASBOURG')",
    "(11, 'C75001', 'Cercle de Paris', 'IDF', 'PARIS')",
    "(12, 'C75002', ' cercle de PARIS ', 'IDF', 'PARIS')",
    "(13, 'D13001', 'Club Égalité', 'PAC', 'MARSEILLE')",
    "(14, 'D13001', 'CLUB ÉGALITÉ ', 'PAC', 'Aix-en-Provence')",
    "(15, 'E01001', 'Cercle de Paris', 'ARA', 'BOURG')",
};

// Passing {} for the clubs still creates an empty CLUB table, which is enough for the base to be
// accepted.
void creer_base_ffe(const fs::path& chemin, const std::vector<std::string>& joueurs = JOUEURS,
                    const std::vector<std::string>& clubs = CLUBS) {
  std::vector<std::string> sql = {CREER_JOUEUR, CREER_CLUB};
  for (const auto& j : joueurs) sql.push_back("INSERT INTO JOUEUR VALUES " + j);
  for (const auto& c : clubs) sql.push_back("INSERT INTO CLUB VALUES " + c);
  creer_base(chemin, sql);
}

class BaseFFETest : public ::testing::Test {
 protected:
  // APPDATA must be set before the first BaseFFE, or the copies would go to the real user's data
  // folder.
  void SetUp() override {
    ::setenv("APPDATA", (dossier / "appdata").c_str(), 1);
    creer_base_ffe(base);
  }
  // A record without a usable Ref shows up as -1, which no expected list contains, so it fails the
  // comparison instead of disappearing.
  std::vector<std::int64_t> refs(const std::vector<Enregistrement>& r) {
    std::vector<std::int64_t> v;
    for (const auto& e : r) v.push_back(entier(champ(e, "Ref")).value_or(-1));
    return v;
  }
  // Must stay above `base`, whose initialiser uses it: members are initialised in the order they
  // are declared.
  DossierTemporaire dossier;
  fs::path base = dossier / "Data.sqlite";
};

TEST_F(BaseFFETest, ChercherJoueurs) {
  BaseFFE b(base);
  struct Cas {
    const char* nom;
    const char* prenom;
    std::vector<std::int64_t> attendu;
  };
  // Each case gives the typed name, the typed first name and the expected Refs in order. The
  // comments beside them tell which reading of the text is meant: licence code, FIDE number or
  // name.
  const Cas cas[] = {
      {"", "", {}},
      {"  ", " ", {}},
      {"dupont", "", {1, 2}},               // a null first name never matches "%"
      {"DUP", "ma", {2}},                   //
      {"", "jea", {8, 1}},                  // first name alone, sorted by name whatever its case
      {" k12345 ", "ignoré", {1}},          // licence code, upper-cased
      {"K1234", "", {}},                    // five characters: a name search
      {"K123456", "", {}},                  // seven
      {"123456", "", {4}},                  // six digits: FIDE, "00123456 " is the same number
      {"777777", "", {9}},                  // " 00777777" too
      {"12345678", "", {2}},                // neither 123456789 nor 9123456780
      {"0012345678", "", {2}},              // leading zeros dropped
      {"123456789", "", {6}},               // nine digits, used without filling
      {"étienne", "", {3}},                 // accented capitals fold too
      {"Étienne", "ÉMILIE", {3}},           //
      {"etienne", "", {}},                  // accents are kept
      {"müller", "jürgen", {4}},            //
      {"DE LA", "", {8}},                   // mixed-case name in the base
      {"%", "", {8, 1, 2, 3, 4, 7, 6, 9}},  // the typed text is a pattern, as in the original base
  };
  for (const auto& c : cas) {
    auto r = b.chercher_joueurs(c.nom, c.prenom);
    std::vector<std::int64_t> trouves = refs(r);
    // For "%" only the set of players is compared, so both lists are sorted. Player 5 is absent
    // from it because his first name is null.
    if (std::string(c.nom) == "%") std::sort(trouves.begin(), trouves.end());
    auto attendu = c.attendu;
    if (std::string(c.nom) == "%") std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(trouves, attendu) << "'" << c.nom << "' '" << c.prenom << "'";
  }
  // Two players match "dupont", so a limit of 1 really cuts the list. Zero is a valid limit with
  // an empty result, while a negative one is an error.
  EXPECT_EQ(b.chercher_joueurs("dupont", "", 1).size(), 1u);
  EXPECT_TRUE(b.chercher_joueurs("dupont", "", 0).empty());
  EXPECT_THROW(b.chercher_joueurs("dupont", "", -1), std::invalid_argument);
}

TEST_F(BaseFFETest, PlayerRecordHoldsColumnsAndClub) {
  BaseFFE b(base);
  auto r = b.chercher_joueurs("K12345");
  ASSERT_EQ(r.size(), 1u);
  for (auto c : COLONNES) EXPECT_TRUE(r[0].count(c)) << c;
  EXPECT_EQ(texte(champ(r[0], "ClubNom")), "Échiquier Strasbourgeois");
  EXPECT_EQ(texte(champ(r[0], "ClubLigue")), "EST");
  EXPECT_EQ(entier(champ(r[0], "Blitz")), 1700);
  // Player 8 has a null ClubRef. He must still be found, with null club columns, which a plain
  // inner join on CLUB would not give.
  auto sans_club = b.chercher_joueurs("de la");
  ASSERT_EQ(sans_club.size(), 1u);
  EXPECT_TRUE(est_nul(champ(sans_club[0], "ClubNom")));
  EXPECT_TRUE(est_nul(champ(sans_club[0], "ClubLigue")));
}

TEST_F(BaseFFETest, Trouver) {
  BaseFFE b(base);
  // Gives 0 when nothing was found and -1 when a record has no Ref. No test player has Ref 0, so
  // the results cannot be confused.
  auto ref_de = [](const std::optional<Enregistrement>& e) {
    return e ? entier(champ(*e, "Ref")).value_or(-1) : 0;
  };
  using O = std::optional<std::string>;
  // The reference may be an integer, a text with blanks around it or a floating-point number with
  // a whole value.
  EXPECT_EQ(ref_de(b.trouver(std::int64_t{1})), 1);
  EXPECT_EQ(ref_de(b.trouver(std::string(" 2 "))), 2);
  EXPECT_EQ(ref_de(b.trouver(3.0)), 3);
  EXPECT_EQ(ref_de(b.trouver(std::int64_t{999}, O("K12345"))), 0);  // a usable Ref decides alone
  // Ref 0 counts as no reference, so the licence code decides, after trimming and upper-casing.
  EXPECT_EQ(ref_de(b.trouver(std::int64_t{0}, O(" k12346 "))), 2);
  // Ten million is not accepted as a reference either, and the empty licence code is passed over.
  // The FIDE number 651234 then finds player 1, stored as "00651234".
  EXPECT_EQ(ref_de(b.trouver(std::int64_t{10'000'000}, O(""), O("651234"))), 1);
  EXPECT_EQ(ref_de(b.trouver(Valeur{}, std::nullopt, O("12345678"))), 2);  // not 123456789
  EXPECT_EQ(ref_de(b.trouver(Valeur{}, std::nullopt, O(" 123456 "))), 4);  // "00123456 "
  // chercher_joueurs does find player 9 by these digits. Here the blank at the start of the stored
  // " 00777777" prevents it, whereas the blank at the end of "00123456 " does no harm.
  EXPECT_EQ(ref_de(b.trouver(Valeur{}, std::nullopt, O("777777"))), 0);    // the id must begin the code
  EXPECT_EQ(ref_de(b.trouver(Valeur{}, std::nullopt, O("1234567"))), 0);   // only longer codes contain it
  EXPECT_EQ(ref_de(b.trouver(Valeur{}, std::nullopt, O("12A"))), 0);
  EXPECT_EQ(ref_de(b.trouver()), 0);

  // A value that cannot be a whole reference is an error, not a search without result: plain text,
  // a number too large for 64 bits, a fraction or NaN.
  for (Valeur mauvaise : {Valeur{std::string("abc")}, Valeur{std::string("99999999999999999999999")},
                          Valeur{1e300}, Valeur{2.5}, Valeur{std::nan("")}})
    EXPECT_THROW(b.trouver(mauvaise), std::invalid_argument) << texte(mauvaise);
}

TEST_F(BaseFFETest, CodesClubs) {
  BaseFFE b(base);
  auto codes = b.codes_clubs();
  EXPECT_EQ(codes.par_ref.size(), 6u);
  EXPECT_EQ(codes.par_ref.at(10), "B67068");
  EXPECT_EQ(codes.par_nom.at("échiquier strasbourgeois"), "B67068");
  // Clubs 13 and 14 fall on one key, and as their codes agree the entry keeps its code.
  EXPECT_EQ(codes.par_nom.at("club égalité"), "D13001");         // same code, names differ by case and blanks
  // Clubs 11 and 12 disagree, which empties the entry. Club 15 then brings a third code, E01001,
  // which must not fill it again.
  EXPECT_EQ(codes.par_nom.at("cercle de paris"), std::nullopt);  // different codes, and stays so
}

TEST_F(BaseFFETest, ChercherClubs) {
  BaseFFE b(base);
  // The commune is added to the code because D13001 belongs to two clubs and would not tell them
  // apart.
  auto nrs = [](const std::vector<Enregistrement>& r) {
    std::vector<std::string> v;
    for (const auto& e : r) v.push_back(texte(champ(e, "NrFFE")) + "/" + texte(champ(e, "Commune")));
    return v;
  };
  using V = std::vector<std::string>;
  // An empty text lists all the clubs, ordered by commune whatever its case: "Aix-en-Provence"
  // comes before "BOURG". In PARIS, C75002 comes first; its stored name starts with a blank.
  EXPECT_EQ(nrs(b.chercher_clubs("")), (V{"D13001/Aix-en-Provence", "E01001/BOURG", "D13001/MARSEILLE",
                                          "C75002/PARIS", "C75001/PARIS", "B67068/STRASBOURG"}));
  EXPECT_EQ(nrs(b.chercher_clubs("", 2)).size(), 2u);
  EXPECT_EQ(nrs(b.chercher_clubs("strasb")), V{"B67068/STRASBOURG"});
  // The text is trimmed and folded, and may match in the middle of a name.
  EXPECT_EQ(nrs(b.chercher_clubs(" égalité ")), (V{"D13001/Aix-en-Provence", "D13001/MARSEILLE"}));
  EXPECT_EQ(nrs(b.chercher_clubs("b67")), V{"B67068/STRASBOURG"});
  auto club = b.chercher_clubs("strasbourg").at(0);
  // Five is the number of columns in the source table. The copy's CLUB has seven, so the two
  // folded ones must not leak into the record.
  EXPECT_EQ(club.size(), 5u);
  EXPECT_EQ(texte(champ(club, "Ligue")), "EST");
}

TEST_F(BaseFFETest, VersFicheTournoi) {
  BaseFFE b(base);
  // The record is reshaped as well as renamed: Ref becomes RefFFE, "SenM" loses its sex letter,
  // the title "f " is trimmed and Actif is dropped.
  auto jean = BaseFFE::vers_fiche_tournoi(b.chercher_joueurs("K12345").at(0));
  EXPECT_EQ(jean.size(), 20u);
  EXPECT_EQ(entier(jean.at("RefFFE")), 1);
  EXPECT_EQ(texte(jean.at("Cat")), "Sen");
  EXPECT_EQ(texte(jean.at("Club")), "Échiquier Strasbourgeois");
  EXPECT_EQ(texte(jean.at("Ligue")), "EST");
  EXPECT_EQ(texte(jean.at("FideTitre")), "f");
  EXPECT_FALSE(jean.count("Actif"));

  // Nulls are not all treated alike: FideCode and FideTitre become empty strings, while the club,
  // its league, the category and AffType stay null.
  auto sans_club = BaseFFE::vers_fiche_tournoi(b.chercher_joueurs("de la").at(0));
  EXPECT_TRUE(est_nul(sans_club.at("Club")));
  EXPECT_TRUE(est_nul(sans_club.at("Ligue")));
  EXPECT_TRUE(est_nul(sans_club.at("Cat")));
  EXPECT_EQ(sans_club.at("FideCode"), Valeur{std::string()});
  EXPECT_EQ(sans_club.at("FideTitre"), Valeur{std::string()});
  EXPECT_TRUE(est_nul(sans_club.at("AffType")));

  EXPECT_EQ(texte(BaseFFE::vers_fiche_tournoi(b.chercher_joueurs("étienne").at(0)).at("Cat")), "Cad");
  // A record lacking the expected columns throws instead of giving a partly filled result.
  EXPECT_THROW(BaseFFE::vers_fiche_tournoi({{"Nom", std::string("X")}}), std::out_of_range);
}

TEST_F(BaseFFETest, DescriptionAndDate) {
  // 5 March 2024, noon local time.
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024. With tm_isdst at
  // -1, mktime works out daylight saving itself.
  tm.tm_year = 124;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  auto quand = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  // Set before the base is opened. The description must show the name and date of the source file,
  // not those of the copy just built from it.
  fs::last_write_time(base, fs::file_time_type::clock::from_sys(quand));
  BaseFFE b(base);
  EXPECT_EQ(b.description(), "Base Locale : Data.sqlite du 05/03/2024");
  EXPECT_EQ(b.date(), (Date{2024, 3, 5}));
  EXPECT_FALSE(b.net());
  b.close();
  EXPECT_FALSE(b.conn().ouverte());
}

TEST_F(BaseFFETest, MissingBase) {
  try {
    BaseFFE b;
    FAIL();
  } catch (const BaseIntrouvable& e) {
    EXPECT_STREQ(e.what(), "Aucune Base Locale choisie : indiquez son fichier dans Options > Données.");
  }
  fs::path absent = dossier / "absent.mdb";
  try {
    BaseFFE b(absent);
    FAIL();
  } catch (const BaseIntrouvable& e) {
    EXPECT_EQ(std::string(e.what()), "Base de référence introuvable : " + absent.string());
  }
  // A folder exists but is no file, and is reported as missing too.
  EXPECT_THROW(BaseFFE(dossier.chemin()), BaseIntrouvable);
}

TEST_F(BaseFFETest, CopyIsKeptAndRebuiltWhenTheFileChanges) {
  fs::path copie = copie_locale(base);
  EXPECT_EQ(copie.parent_path(), dossier / "appdata" / "brisquel" / "ffe");
  EXPECT_EQ(fs::status(copie.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // A rebuild would put a newly written file in place, so an unchanged time shows that the second
  // call reused the copy.
  auto avant = fs::last_write_time(copie);
  EXPECT_EQ(copie_locale(base), copie);
  EXPECT_EQ(fs::last_write_time(copie), avant);

  {
    BaseFFE ouverte(base);  // an open reader keeps its own copy while the file is replaced
    creer_base_ffe(
        dossier / "neuve.sqlite",
        {"(20, 'N00020', 'NOUVEAU', 'Noé', 'M', NULL, 'SenM', 'FRA', NULL, 1500, NULL, NULL, 'F', NULL, "
         "NULL, NULL, NULL, 'A', 1)"},
        {});
    // The new base is written under another name and then moved over the old one, so `base`
    // changes in a single step.
    fs::rename(dossier / "neuve.sqlite", base);
    BaseFFE b(base);
    EXPECT_EQ(b.chercher_joueurs("nouveau").size(), 1u);
    EXPECT_TRUE(b.chercher_joueurs("dupont").empty());
    // Renaming a new copy over the old one leaves the old file alive for whoever has it open, so
    // this reader still finds both DUPONT players.
    EXPECT_EQ(ouverte.chercher_joueurs("dupont").size(), 2u);
  }
  // No temporary or journal file may remain once the connections above are closed.
  for (const auto& e : fs::directory_iterator(copie.parent_path()))
    EXPECT_EQ(e.path().extension(), ".sqlite") << e.path();
}

TEST_F(BaseFFETest, FilesThatAreNoPlayerBaseAreRefused) {
  // A genuine Access file, so it passes the format check and the conversion and is refused only
  // for its missing table, which the message must name.
  const fs::path echantillon = fs::path(REPO_ROOT) / "qovi/testdata/access/DateTestDatabase.mdb";
  try {
    BaseFFE b(echantillon);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("JOUEUR"), std::string::npos) << e.what();
  }
  fs::path texte_seul = dossier / "Data.mdb";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // BaseFFE reads it. An .mdb name alone must not make the file acceptable.
  std::ofstream(texte_seul) << "pas une base\n";
  EXPECT_THROW(BaseFFE{texte_seul}, std::runtime_error);
  fs::path sans_club = dossier / "sans_club.sqlite";
  creer_base(sans_club, {CREER_JOUEUR});
  EXPECT_THROW(BaseFFE{sans_club}, std::runtime_error);

  // The folder exists even though each build failed, as copie_locale creates it first. It must be
  // empty, because construire removes its temporary file on any exception.
  for (const auto& e : fs::directory_iterator(dossier_copies_ffe()))
    ADD_FAILURE() << "copie laissée : " << e.path();
}

TEST(ServeurFFE, ConnectionStringQuotesEveryValue) {
  // Braces keep the semicolon in the server name from starting a new attribute. A closing brace
  // inside a value is doubled: p}w;d={x} becomes p}}w;d={x}}, and the outer pair is then added.
  ReglagesServeur net{
      {"server", "srv.example;PORT=1"}, {"database", "FFE"}, {"user", "arbitre"}, {"password", "p}w;d={x}"}};
  EXPECT_EQ(chaine_connexion_serveur(net),
            "DRIVER={FreeTDS};SERVER={srv.example;PORT=1};DATABASE={FFE};UID={arbitre};PWD={p}}w;d={x}}};"
            "ClientCharset=UTF-8;ApplicationIntent=ReadOnly;");
  for (const char* cle : {"server", "database", "user", "password"}) {
    // A fresh copy each time, so that exactly one setting is missing in each round.
    auto incomplet = net;
    incomplet.erase(cle);
    EXPECT_THROW(chaine_connexion_serveur(incomplet), std::out_of_range) << cle;
    EXPECT_THROW(BaseFFE(std::nullopt, incomplet), std::out_of_range) << cle;
  }
}

// A server that listens and refuses every login as SQL Server does (TDS 7: pre-login answered
// without encryption, then error 18456), so that the driver really sends the login and fails it.
class ServeurQuiRefuse {
 public:
  ServeurQuiRefuse() : ecoute_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays 0, which lets the system choose a free one; getsockname then reads it back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lg = sizeof a;
    if (ecoute_ < 0 || ::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(ecoute_, 4) != 0 || ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &lg) != 0)
      throw std::runtime_error("serveur de test impossible");
    port_ = ntohs(a.sin_port);
    // Started last, when the socket already listens and the port is known. Clients are served one
    // after another until accept fails.
    fil_ = std::thread([this] {
      for (int c; (c = ::accept(ecoute_, nullptr, nullptr)) >= 0; ::close(c)) servir(c);
    });
  }
  ~ServeurQuiRefuse() {
    ::shutdown(ecoute_, SHUT_RDWR);  // wakes the accept
    // Joined before the descriptor is closed, so that the thread cannot call accept on a number
    // already reused for something else.
    fil_.join();
    ::close(ecoute_);
  }
  int port() const { return port_; }

 private:
  // Returns exactly n bytes or an empty string: MSG_WAITALL waits for the full count, and a
  // shorter result means that the client left or an error occurred.
  static std::string lire(int c, std::size_t n) {
    std::string s(n, '\0');
    return ::recv(c, s.data(), n, MSG_WAITALL) == static_cast<ssize_t>(n) ? s : std::string();
  }
  // The packet's type, 0 when the client hung up.
  static int paquet(int c) {
    const auto entete = lire(c, 8);
    if (entete.size() != 8) return 0;
    // Goes through unsigned char because char may be signed, and a byte above 127 would otherwise
    // turn into a huge size.
    const auto octet = [&](int i) { return static_cast<std::size_t>(static_cast<unsigned char>(entete[i])); };
    // The length is big-endian and includes the 8 header bytes: 1 and 44 give 300, which leaves
    // 292 to read. The body is discarded, but must be read so that the next call starts on a
    // header. Below 8 the subtraction would wrap around.
    const std::size_t lg = octet(2) << 8 | octet(3);
    if (lg < 8 || lire(c, lg - 8).size() != lg - 8) return 0;
    return static_cast<unsigned char>(entete[0]);
  }
  // The length covers the header here too: the 18-byte pre-login answer goes out as a packet of
  // 26.
  static void repondre(int c, const std::string& corps) {
    const auto lg = corps.size() + 8;
    std::string p = {4, 1, static_cast<char>(lg >> 8), static_cast<char>(lg & 0xff), 0, 0, 1, 0};
    p += corps;
    ::send(c, p.data(), p.size(), MSG_NOSIGNAL);
  }
  // Lowest byte first, unlike the packet header: 18456 is 0x4818 and gives 18 48 00 00 in
  // hexadecimal.
  static std::string le(unsigned long v, int octets) {
    std::string s;
    for (int i = 0; i < octets; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  }
  // Valid for ASCII only, where the second byte of each character is zero.
  static std::string ucs2(const std::string& ascii) {
    std::string s;
    for (char ch : ascii) s += std::string{ch, '\0'};
    return s;
  }
  // Follows the order of a login: pre-login request, answer, login request, refusal. Any other
  // packet ends the exchange, and the accept loop closes the connection. The answer is built from
  // a list of characters because a string literal would stop at its first zero byte.
  static void servir(int c) {
    if (paquet(c) != 0x12) return;
    // VERSION and ENCRYPTION options; encryption not supported.
    repondre(c, std::string{0, 0, 11, 0, 6, 1, 0, 17, 0, 1, '\xff', 15, 0, 7, '\xd0', 0, 0, 2});
    if (paquet(c) != 0x10) return;
    const std::string texte = "Login failed for user 'arbitre'.";
    // Text lengths count characters, not bytes: the message announces 32 and takes 64. The block's
    // own length is in bytes, 86 in all.
    const std::string erreur = le(18456, 4) + le(1, 1) + le(14, 1) + le(texte.size(), 2) + ucs2(texte) +
                               le(4, 1) + ucs2("faux") + le(0, 1) + le(1, 4);
    repondre(c, "\xaa" + le(erreur.size(), 2) + erreur + "\xfd" + le(2, 2) + le(0, 2) + le(0, 8));
  }

  int ecoute_;
  int port_ = 0;
  std::thread fil_;
};

TEST(ServeurFFE, FailedLoginDoesNotShowThePassword) {
  ServeurQuiRefuse serveur;
  ReglagesServeur net{{"server", fmt::format("127.0.0.1,{}", serveur.port())},
                      {"database", "FFE"},
                      {"user", "arbitre"},
                      {"password", "secret-hunter2"}};
  try {
    BaseFFE b(std::nullopt, net);
    FAIL() << "le serveur refuse toute connexion";
  } catch (const std::exception& e) {
    // Proves that the login reached the server and was refused. Without it, any earlier connection
    // failure would satisfy the password check below.
    EXPECT_NE(std::string(e.what()).find("Login failed"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("secret-hunter2"), std::string::npos) << e.what();
  }
}

TEST_F(BaseFFETest, CompletionFromTheComplementBase) {
  std::vector<std::string> lignes;
  // Blitz is set to the Ref itself, so each completed value shows which row it came from.
  for (int ref = 100; ref < 549; ++ref)  // 449 players known to the complement; 549 is not
    lignes.push_back(
        fmt::format("({0}, NULL, 'J{0}', 'P', 'M', NULL, NULL, 'FRA', NULL, 1500, 1400, {0}, 'F', 'N', "
                    "'E', NULL, NULL, 'A', 1)",
                    ref));
  fs::path comp = dossier / "complement.sqlite";
  creer_base_ffe(comp, lignes, {});
  auto conn = ouvrir_base_locale(comp);

  std::vector<Enregistrement> serveur;
  // serveur[i] holds Ref 100 + i, so index 448 is the last player the complement knows and 449 is
  // unknown to it. BlitzFide is left out on purpose, to see whether a missing key gets added.
  for (int ref = 100; ref < 550; ++ref)
    serveur.push_back({{"Ref", std::int64_t{ref}}, {"Blitz", Valeur{}}, {"RapideFide", Valeur{}}});
  serveur[1]["Blitz"] = std::int64_t{9};  // a value already there stays
  // Ref 0 identifies nobody: this record must come back with its single field.
  serveur.push_back({{"Ref", std::int64_t{0}}});
  completer_joueurs(conn, serveur);

  EXPECT_EQ(entier(serveur[0].at("Blitz")), 100);
  EXPECT_EQ(texte(serveur[0].at("RapideFide")), "N");
  EXPECT_EQ(texte(serveur[0].at("BlitzFide")), "E");
  EXPECT_EQ(entier(serveur[1].at("Blitz")), 9);
  EXPECT_EQ(entier(serveur[448].at("Blitz")), 548);  // third batch
  EXPECT_TRUE(est_nul(serveur[449].at("Blitz")));
  // The key is added only when the player is found, as for serveur[0]; an unknown player's record
  // gains nothing.
  EXPECT_FALSE(serveur[449].count("BlitzFide"));
  EXPECT_EQ(serveur[450].size(), 1u);
}

}  // namespace
}  // namespace qovi::db
