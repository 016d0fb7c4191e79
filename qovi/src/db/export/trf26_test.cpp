// The TRF-26 writer on real tournament files: records, player-line columns (counted in characters),
// round blocks in every mode, the Latin-1 export file, and a knock-out cup ranked by the stage reached.
#include "export/trf26.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "classement/classement.h"
#include "coupe/eliminations.h"
#include "coupe/essai_coupe.h"
#include "fichier/test_outils.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "trf/text/reader.h"
#include "xni/unicode.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lignes_trf(const std::string& texte) {
  std::vector<std::string> l;
  std::size_t debut = 0;
  for (std::size_t fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
    l.push_back(texte.substr(debut, fin - debut));
  EXPECT_EQ(debut, texte.size()) << "text not ended by CR LF";
  return l;
}

// Columns `de` to `a` (from 1) of a UTF-8 line, counted in characters.
std::string cols(const std::string& ligne, std::size_t de, std::size_t a) {
  std::vector<std::size_t> debuts;
  for (std::size_t i = 0; i < ligne.size();) {
    debuts.push_back(i);
    common3::xni::suivant(ligne, i);
  }
  debuts.push_back(ligne.size());
  std::size_t n = debuts.size() - 1;
  if (de > n) return std::string(a - de + 1, ' ');
  std::size_t b = debuts[de - 1], e = debuts[std::min(a, n)];
  std::string s = ligne.substr(b, e - b);
  if (a > n) s += std::string(a - n, ' ');
  return s;
}

std::string ligne_de(const std::string& texte, std::string_view debut) {
  for (const auto& l : lignes_trf(texte))
    if (l.starts_with(debut)) return l;
  return "(absente)";
}

// Player line of pairing number `no`.
std::string joueur_no(const std::string& texte, int no) {
  for (const auto& l : lignes_trf(texte))
    if (l.starts_with("001") && std::stoi(cols(l, 5, 8)) == no) return l;
  return "(absente)";
}

Fiche carte(const std::string& nom, const std::string& prenom, int elo, const std::string& type = "F") {
  return {{"Nom", nom}, {"Prenom", prenom}, {"Elo", std::int64_t{elo}}, {"Fide", type}};
}

class Trf26Test : public ::testing::Test {
 protected:
  test::DossierTemporaire dossier;
  fs::path chemin = dossier / "Open C.dade";
  std::unique_ptr<Tournoi> t;
  std::vector<int> refs;  // pairing numbers 1.. in order

  void SetUp() override {
    creer_tournoi(chemin, {{"Nom", "Open C"}, {"NbrRondes", "3"}, {"ClassElo", "Elo"}});
    t = std::make_unique<Tournoi>(chemin);
  }
  void ajouter(int n) {
    for (int i = 0; i < n; ++i)
      refs.push_back(t->ajouter_joueur(carte("JOUEUR" + std::to_string(i + 1), "P", 2400 - 100 * i)));
  }
  std::string texte(const OptionsTrf26& o = {}) { return texte_trf26(*t, o); }
};

TEST_F(Trf26Test, EnregistrementsAvantLesJoueurs) {
  t->set_info("Lieu", "Paris");
  t->set_info("Arbitre", "M. Arbitre");
  t->set_info("DateDebut", "2026-03-01");
  t->set_info("DateRd2", "2026-03-02");
  ajouter(2);
  t->modifier_joueur(refs[1], {{"Fide", std::string("N")}});
  auto l = lignes_trf(texte());
  ASSERT_GE(l.size(), 16u);
  EXPECT_TRUE(l[0].starts_with("### TRF26 généré par qovi le ")) << l[0];
  EXPECT_EQ(l[0].size(), std::string("### TRF26 généré par qovi le ").size() + 16);
  std::vector<std::string> attendu = {
      "012 Open C",
      "022 Paris",
      "032 FRA",
      "042 2026/03/01",
      "052 2026/03/01",  // no end date: the start date
      "062 2",
      "072 1",
      "092 Individual: Swiss-System",
      "102 M. Arbitre",
      "132" + std::string(98, ' ') + "26/03/02",  // round 2 only: blanks at 92-99
      "142 3",
      "202 BH/C1,BH,TPR",  // the blank model's tie-breaks, in FIDE codes
      "152 W",             // no round paired: the tournament's initial colour, white by default
      "### SSSS sTTT NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN RRRR FFF IIIIIIIIIII BBBB/BB/BB PPPP RRRR  rondes : "
      "AAAA C R"};
  EXPECT_EQ(std::vector<std::string>(l.begin() + 1, l.begin() + 15), attendu);
  EXPECT_EQ(cols(l[10], 102, 109), "26/03/02");
}

TEST_F(Trf26Test, EnregistrementsFacultatifs) {
  ajouter(2);
  auto sans = texte();
  EXPECT_EQ(ligne_de(sans, "122"), "(absente)");
  EXPECT_EQ(ligne_de(sans, "132"), "132");
  EXPECT_EQ(ligne_de(sans, "162"), "(absente)");  // a bye worth one point needs no line
  EXPECT_EQ(ligne_de(sans, "XXR"), "(absente)");
  EXPECT_EQ(ligne_de(sans, "042"), "042 ");
  t->set_info("Cadence", "90 min + 30 s");
  t->set_info("Genre", "ToutesRondes");
  t->set_info("DateDebut", "pas une date");
  complement::ecrire(t->path(), {{"points_exempt", 0.5}});
  auto avec = texte({.a_apparier = 1, .couleur_initiale = "black1"});
  EXPECT_EQ(ligne_de(avec, "122"), "122 90 min + 30 s");
  EXPECT_EQ(ligne_de(avec, "092"), "092 Individual: Round-Robin");
  EXPECT_EQ(ligne_de(avec, "192"), "192 FIDE_ROUNDROBIN");
  EXPECT_EQ(ligne_de(sans, "192"), "(absente)");
  EXPECT_EQ(ligne_de(avec, "042"), "042 ");
  EXPECT_EQ(ligne_de(avec, "162"), "162  W 1.0    D 0.5    L 0.0    A 0.0    P 0.5    X 0.5");
  EXPECT_EQ(ligne_de(texte({.format_exempt = "BBU"}), "BBU"), "BBU  0.5");
  EXPECT_EQ(ligne_de(avec, "XXR"), "XXR 3");
  EXPECT_EQ(ligne_de(avec, "XXC"), "XXC black1");
  EXPECT_EQ(ligne_de(avec, "152"), "152 B");
  auto autre = texte({.couleur_initiale = "blanc", .controle = 1});
  EXPECT_EQ(ligne_de(autre, "XXC"), "XXC blanc");
  EXPECT_EQ(ligne_de(autre, "152"), "152 W");
}

// A round robin's coded type and, beyond one cycle, its cycles, which the engine needs to pair a second one.
TEST_F(Trf26Test, CyclesDuToutesRondes) {
  struct Cas {
    int joueurs, rondes;
    std::string type, cycles;
  };
  const Cas cas[] = {
      {6, 5, "192 FIDE_ROUNDROBIN", "(absente)"},    {6, 10, "192 FIDE_DOUBLEROUNDROBIN", "XXY 2"},
      {5, 10, "192 FIDE_DOUBLEROUNDROBIN", "XXY 2"}, {6, 15, "192 FIDE_ROUNDROBIN", "XXY 3"},
      {6, 7, "192 FIDE_ROUNDROBIN", "(absente)"},
  };
  ajouter(6);
  t->set_info("Genre", "ToutesRondes");
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.joueurs << " joueurs, " << c.rondes << " rondes");
    if (c.joueurs < static_cast<int>(t->liste_joueurs().size())) t->supprimer_joueur(refs.back());
    t->set_info("NbrRondes", std::to_string(c.rondes));
    for (const std::string& txt : {texte(), texte({.jusqua = 1})}) {
      EXPECT_EQ(ligne_de(txt, "192"), c.type);
      EXPECT_EQ(ligne_de(txt, "XXY"), c.cycles);
    }
  }
}

// The tournament dialog keeps a round's date with its time: the date alone reaches record 132.
TEST_F(Trf26Test, DatesDesRondesCommeLeDialogueLesGarde) {
  ajouter(2);
  t->set_info("DateRd1", ecrire_date_heure(DateHeure{{2025, 10, 12}, 14, 0}));
  t->set_info("DateRd3", "13/10/2025");
  EXPECT_EQ(ligne_de(texte(), "132"),
            "132" + std::string(88, ' ') + "25/10/12" + std::string(12, ' ') + "25/10/13");
}

TEST_F(Trf26Test, ColonnesDeLaLigneJoueur) {
  const std::string long_nom = "DE LA TRÈS LONGUE FAMILLE ŜTEFANOVIĆ";  // 36 characters, two outside Latin-1
  int a = t->ajouter_joueur({{"Nom", long_nom},
                             {"Prenom", std::string("Zoé")},
                             {"Elo", std::int64_t{2215}},
                             {"Fide", std::string("F")},
                             {"Sexe", std::string("f")},
                             {"FideTitre", std::string(" WF ")},
                             {"Federation", std::string(" FRA")},
                             {"FideCode", std::string("00012345")},
                             {"NeLe", Date{1990, 5, 4}}});
  int b = t->ajouter_joueur({{"Nom", std::string("SEUL")},
                             {"Elo", std::int64_t{1500}},
                             {"Fide", std::string("N")},
                             {"Sexe", std::string("M")},
                             {"FideTitre", std::string("cm")},
                             {"FideCode", std::string("0000")}});
  t->apparier(1, a, b);
  t->set_resultat(1, a, 3);
  auto txt = texte();
  std::string la = joueur_no(txt, 1), lb = joueur_no(txt, 2);
  EXPECT_EQ(cols(la, 1, 9), "001    1 ");
  EXPECT_EQ(cols(la, 10, 14), "wWFM ");
  EXPECT_EQ(cols(la, 15, 48), "DE LA TRÈS LONGUE FAMILLE ŜTEFANO ");
  EXPECT_EQ(cols(la, 49, 57), "2215 FRA ");
  EXPECT_EQ(cols(la, 58, 69), "      12345 ");
  EXPECT_EQ(cols(la, 70, 91), "1990/05/04  1.0    1  ");
  EXPECT_EQ(la.substr(la.size() - 8), "   2 w 1");
  EXPECT_EQ(cols(la, 92, 99), "   2 w 1");
  EXPECT_EQ(cols(lb, 10, 14), "m    ");
  EXPECT_EQ(cols(lb, 15, 48), "SEUL" + std::string(30, ' '));  // no trailing comma
  EXPECT_EQ(cols(lb, 49, 69), std::string(21, ' '));           // national rating, no federation, id 0
  EXPECT_EQ(lb.substr(lb.size() - 8), "   1 b 0");
  EXPECT_FALSE(lb.ends_with(" "));
}

// North Korea's older code goes out as the current one; other codes as the card holds them.
TEST_F(Trf26Test, CodeDeFederationActuel) {
  const std::pair<std::string, std::string> cas[] = {
      {"PKR", "PRK"}, {" pkr ", "PRK"}, {"PRK", "PRK"}, {"FRA", "FRA"}, {"", "   "}};
  int elo = 2000;
  for (const auto& [code, ecrit] : cas) {
    Fiche f = carte("X", "P", elo -= 10);
    f["Federation"] = code;
    t->ajouter_joueur(f);
  }
  auto txt = texte();
  for (std::size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(cols(joueur_no(txt, static_cast<int>(i) + 1), 54, 56), cas[i].second) << cas[i].first;
}

// Which rating a player line holds, by the player's type and the two switches.
TEST_F(Trf26Test, RegleDesCotes) {
  t->ajouter_joueur(carte("F", "", 2000, "F"));
  t->ajouter_joueur(carte("N", "", 1900, "N"));
  t->ajouter_joueur(carte("E", "", 1800, "E"));
  t->ajouter_joueur(carte("VIDE", "", 1700, ""));
  t->ajouter_joueur(carte("ZERO", "", 0, "F"));
  struct Cas {
    bool toutes, nc;
    std::vector<std::string> attendu;  // pairing numbers 1..5
  } cas[] = {
      {false, true, {"2000", "    ", "    ", "    ", "    "}},
      {true, true, {"2000", "1900", "1800", "1700", "    "}},
      {true, false, {"2000", "1900", "    ", "    ", "    "}},
      {false, false, {"2000", "    ", "    ", "    ", "    "}},
  };
  for (const auto& c : cas) {
    auto txt = texte({.toutes_cotes = c.toutes, .cotes_nc = c.nc});
    for (int no = 1; no <= 5; ++no)
      EXPECT_EQ(cols(joueur_no(txt, no), 49, 52), c.attendu[no - 1]) << c.toutes << c.nc << no;
  }
  EXPECT_EQ(ligne_de(texte(), "072"), "072 1");
}

// Round blocks: games, forfeits, 0-0, byes allocated, rests and byes declared.
TEST_F(Trf26Test, BlocsDeRonde) {
  ajouter(6);
  auto& r = refs;
  t->apparier(1, r[0], r[1]);
  t->set_resultat(1, r[0], 3);
  t->apparier(1, r[2], r[3]);
  t->set_resultat(1, r[2], 5);  // double forfeit
  t->apparier(1, r[4], EXEMPT_REF);
  t->joker(r[5], 1, 2);
  t->apparier(2, r[1], r[0]);
  t->set_resultat(2, r[1], RES_ZERO_ZERO);
  t->apparier(2, r[3], r[2]);
  t->set_resultat(2, r[3], 6);
  t->_set_partie(r[4], 2, "B", EXEMPT_REF, 0);  // a rest without points
  t->joker(r[5], 2, 6);
  t->forfait(r[4], 3);
  auto txt = texte();
  struct Cas {
    int no;
    std::string r1, r2;
  } cas[] = {
      {1, "   2 w 1", "   2 b 0"}, {2, "   1 b 0", "   1 w 0"}, {3, "   4 w -", "   4 b -"},
      {4, "   3 b -", "   3 w +"}, {5, "0000 - U", "0000 - Z"}, {6, "0000 - H", "0000 - F"},
  };
  for (const auto& c : cas) {
    auto l = joueur_no(txt, c.no);
    EXPECT_EQ(cols(l, 92, 99), c.r1) << c.no;
    EXPECT_EQ(cols(l, 100, 101), "  ") << c.no;
    EXPECT_EQ(cols(l, 102, 109), c.r2) << c.no;
    EXPECT_EQ(l.size(), 109u) << c.no;  // round 3 is not paired: not written
  }
  // Standings: 6 has 1.5, 1 has 1, 4 has 1, 5 has 1 (bye), then 2, then 3.
  EXPECT_EQ(cols(joueur_no(txt, 6), 81, 89), " 1.5    1");
  EXPECT_EQ(cols(joueur_no(txt, 1), 81, 89), " 1.0    2");
  EXPECT_EQ(cols(joueur_no(txt, 3), 81, 89), " 0.0    6");
  // Up to round 1 only.
  auto un = texte({.jusqua = 1});
  EXPECT_EQ(joueur_no(un, 1).size(), 99u);
  EXPECT_EQ(cols(joueur_no(un, 6), 81, 84), " 0.5");
}

TEST_F(Trf26Test, PremiereRondeAApparier) {
  ajouter(4);
  t->apparier(1, refs[0], refs[1]);
  t->joker(refs[2], 1, 6);
  t->forfait(refs[3], 1);
  auto txt = texte({.a_apparier = 1});
  EXPECT_EQ(cols(joueur_no(txt, 1), 81, 99), " 0.0    1  0000 - Z");
  EXPECT_EQ(cols(joueur_no(txt, 3), 81, 99), " 1.0    3  0000 - F");  // ranked on round 0
  EXPECT_EQ(cols(joueur_no(txt, 4), 92, 99), "0000 - Z");
  EXPECT_EQ(joueur_no(txt, 4).size(), 99u);
  // Nobody paired, nobody absent: the lines end with the rank.
  t->desapparier(1, refs[0]);
  t->joker(refs[2], 1, 0);
  t->rappeler(refs[3], 1);
  for (int no = 1; no <= 4; ++no) EXPECT_EQ(joueur_no(texte({.a_apparier = 1}), no).size(), 89u);
}

TEST_F(Trf26Test, RondeAApparierApresDesRondesJouees) {
  ajouter(3);
  t->apparier(1, refs[0], refs[1]);
  t->set_resultat(1, refs[0], 2);
  t->apparier(1, refs[2], EXEMPT_REF);
  t->joker(refs[0], 2, 2);
  auto txt = texte({.a_apparier = 2});
  auto l1 = joueur_no(txt, 1);
  EXPECT_EQ(cols(l1, 81, 84), " 1.0");  // the half-point bye of round 2 counts
  EXPECT_EQ(cols(l1, 92, 109), "   2 w =  0000 - H");
  EXPECT_EQ(joueur_no(txt, 2).size(), 99u);
}

TEST_F(Trf26Test, RondeSousControle) {
  ajouter(4);
  t->apparier(1, refs[0], refs[1]);
  t->apparier(1, refs[2], refs[3]);
  t->set_resultat(1, refs[2], 3);
  auto txt = texte({.controle = 1});
  EXPECT_EQ(cols(joueur_no(txt, 1), 92, 99), "   2 w ?");
  EXPECT_EQ(cols(joueur_no(txt, 2), 92, 99), "   1 b ?");
  EXPECT_EQ(cols(joueur_no(txt, 3), 92, 99), "   4 w 1");
  EXPECT_EQ(ligne_de(txt, "XXR"), "XXR 3");

  // The points are those the round was paired from: the rounds before it, whatever it holds already.
  t->set_resultat(1, refs[0], 1);
  t->apparier(2, refs[0], refs[2]);
  t->apparier(2, refs[1], refs[3]);
  t->set_resultat(2, refs[1], 3);
  txt = texte({.controle = 2});
  const char* points[] = {" 0.0", " 1.0", " 1.0", " 0.0"};
  for (int no = 1; no <= 4; ++no) EXPECT_EQ(cols(joueur_no(txt, no), 81, 84), points[no - 1]) << no;
  EXPECT_EQ(cols(joueur_no(txt, 1), 102, 109), "   3 w ?");
}

// Free text never breaks a record: control characters become blanks.
TEST_F(Trf26Test, CaracteresDeControleEnBlancs) {
  t->set_info("Nom", "Open\r\n001    9 injecté");
  t->set_info("Lieu", "Pa\tris");
  t->set_info("Arbitre", "A\u0085B");
  t->set_info("Cadence", "90'\n+30\"");
  t->ajouter_joueur(carte("DUPONT\r\n001", "Ana\n", 2000));
  auto txt = texte();
  EXPECT_EQ(ligne_de(txt, "012"), "012 Open  001    9 injecté");
  EXPECT_EQ(ligne_de(txt, "022"), "022 Pa ris");
  EXPECT_EQ(ligne_de(txt, "102"), "102 A B");
  EXPECT_EQ(ligne_de(txt, "122"), "122 90' +30\"");
  int joueurs = 0;
  for (const auto& l : lignes_trf(txt)) joueurs += l.starts_with("001");
  EXPECT_EQ(joueurs, 1);
  EXPECT_EQ(cols(joueur_no(txt, 1), 15, 47), "DUPONT  001, Ana" + std::string(17, ' '));
}

TEST_F(Trf26Test, ExportLatin1CrLf) {
  t->ajouter_joueur(carte("ŁUKASZ-ÉMILE-ÀÇÉÈÊËÎÏÔÛÜŸ-TRÈS-LONG", "Zoé", 2100));
  auto chemin = export_trf26(*t);
  EXPECT_EQ(chemin, dossier / "out" / "Open C_trf26.txt");
  std::ifstream in(chemin, std::ios::binary);
  std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto l = lignes_trf(octets);
  EXPECT_TRUE(l[0].starts_with("### TRF26 g\xE9n\xE9r\xE9 par qovi le ")) << l[0];
  const std::string& j = l.back();
  // One byte a character: the name still ends at column 47 and the rating stands at 49-52.
  EXPECT_EQ(j.substr(14, 33), "?UKASZ-\xC9MILE-\xC0\xC7\xC9\xC8\xCA\xCB\xCE\xCF\xD4\xDB\xDCY-TR\xC8S-LO");
  EXPECT_EQ(j.substr(48, 4), "2100");
  EXPECT_EQ(octets.find('\n') - 1, octets.find('\r'));
}

// What Latin-1 lacks becomes the nearest character it holds, one for one; "?" where there is none.
TEST(Trf26Routines, Latin1Proche) {
  const std::vector<std::pair<std::string, std::string>> cas{
      {"Open — Blitz", "Open - Blitz"},
      {"l\u2019open \u201cA\u201d \u2013 \u2212", "l'open \"A\" - -"},
      {"Şahin Ÿves Ćosić", "Sahin Yves Cosic"},
      {"Łódź",
       "?\xF3"
       "dz"},
      {"Zoé", "Zo\xE9"},
      {"€ ﬁ 東", "? ? ?"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(latin1(texte), attendu) << texte;
}

// The export of a tournament with round 1 played: the initial colour is the one round 1 shows, and the
// engine's validator accepts the file.
TEST_F(Trf26Test, ExportValideParLeMoteur) {
  t->set_info("Nom", "Open — C");
  ajouter(4);
  for (const auto& [couleur, blanc1, noir1, blanc2, noir2] :
       {std::tuple{"B", 3, 0, 1, 2}, std::tuple{"W", 0, 2, 1, 3}}) {
    t->tout_desapparier();
    t->apparier(1, refs[blanc1], refs[noir1]);
    t->apparier(1, refs[blanc2], refs[noir2]);
    auto chemin = export_trf26(*t);
    std::ifstream in(chemin, std::ios::binary);
    std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ligne_de(octets, "152"), std::string("152 ") + couleur);
    EXPECT_EQ(ligne_de(octets, "012"), "012 Open - C");
    std::istringstream flux(octets);
    const auto doc = matchloom::trf::Read(flux);
    std::vector<std::string> erreurs;
    for (const auto& i : doc.Validate(matchloom::trf::ProfileStandard))
      if (i.Severity == matchloom::trf::SeverityError) erreurs.push_back(i.Field + ": " + i.Message);
    EXPECT_TRUE(erreurs.empty()) << couleur << " " << testing::PrintToString(erreurs);
  }
}

// Between rounds, a bye declared for the next round has no block yet: nor has it points or a rank, so
// the export is the report of the rounds it writes and the engine's validator finds nothing to say.
TEST_F(Trf26Test, ExportEntreDeuxRondesSansLeByeDeLaSuivante) {
  ajouter(4);
  t->apparier(1, refs[0], refs[1]);
  t->apparier(1, refs[2], refs[3]);
  t->set_resultat(1, refs[0], 1);
  t->set_resultat(1, refs[2], 3);
  t->joker(refs[3], 2, 2);
  const std::string txt = texte();
  EXPECT_EQ(cols(joueur_no(txt, 4), 81, 99), " 0.0    4     3 b 0");
  EXPECT_EQ(joueur_no(txt, 4).size(), 99u);
  EXPECT_EQ(cols(joueur_no(txt, 2), 81, 89), " 1.0    1");
  std::istringstream flux(txt);
  std::vector<std::string> dits;
  for (const auto& i : matchloom::trf::Read(flux).Validate(matchloom::trf::ProfileStandard))
    dits.push_back(i.Field + ": " + i.Message);
  EXPECT_TRUE(dits.empty()) << testing::PrintToString(dits);
  // Once the round is paired, its block and its points are written together.
  t->apparier(2, refs[0], refs[1]);
  EXPECT_EQ(cols(joueur_no(texte(), 4), 81, 109), " 0.5    3     3 b 0  0000 - H");
}

TEST(Trf26Routines, Placer) {
  struct Cas {
    std::u32string ligne;
    std::size_t pos;
    std::u32string texte, attendu;
  } cas[] = {
      {U"001", 5, U"ab", U"001 ab"}, {U"", 3, U"x", U"  x"}, {U"abcdef", 2, U"XY", U"aXYdef"},
      {U"abc", 3, U"XYZ", U"abXYZ"}, {U"é", 2, U"ü", U"éü"},
  };
  for (const auto& c : cas) EXPECT_EQ(_placer(c.ligne, c.pos, c.texte), c.attendu);
}

TEST(Trf26Routines, DateTrf) {
  struct Cas {
    std::string texte;
    bool court;
    std::string attendu;
  } cas[] = {
      {"", false, ""},
      {"2026-03-01", false, "2026/03/01"},
      {"01/03/2026", true, "26/03/01"},
      {"2026-03-01 14:30:00", false, "2026/03/01"},
      {"n'importe quoi", false, ""},
      {"31/02/2026", false, ""},
  };
  for (const auto& c : cas) EXPECT_EQ(_date_trf(c.texte, c.court), c.attendu) << c.texte;
}

TEST(Trf26Routines, LignesAcceleration) {
  std::map<int, int> tpn = {{10, 7}, {11, 3}, {12, 0}};
  std::map<int, std::vector<double>> acc = {
      {10, {1, 1, 0.5, 0.5, 0}}, {11, {0, 0, 0}}, {12, {1, 1}}, {13, {1}}};
  EXPECT_EQ(_lignes_acceleration(acc, tpn, "250"),
            (std::vector<std::string>{"250       1.0   1   2    7    7", "250       0.5   3   4    7    7"}));
  EXPECT_EQ(_lignes_acceleration(acc, tpn, "XXA"),
            (std::vector<std::string>{"XXA    7  1.0  1.0  0.5  0.5  0.0"}));
  EXPECT_TRUE(_lignes_acceleration({}, tpn, "250").empty());
}

TEST_F(Trf26Test, AccelerationEnModeAppariement) {
  ajouter(2);
  OptionsTrf26 o{.a_apparier = 1, .acceleration = {{refs[0], {1, 0}}}, .format_acceleration = "250"};
  EXPECT_EQ(ligne_de(texte(o), "250"), "250       1.0   1   1    1    1");
  o.a_apparier.reset();
  EXPECT_EQ(ligne_de(texte(o), "250"), "(absente)");  // only with the pairing-mode records
}

TEST_F(Trf26Test, AdversaireSansNumero) {
  ajouter(2);
  t->apparier(1, refs[0], refs[1]);
  auto b = _ronde_trf(*t, *t->joueur(refs[0]), 1, {{refs[0], 1}});
  EXPECT_EQ(b.adversaire, "   0");
  EXPECT_EQ(b.couleur, "w");
  EXPECT_EQ(b.resultat, " ");
  EXPECT_THROW(_ronde_trf(*t, *t->joueur(refs[0]), 4, t->tpn()), std::out_of_range);
}

// ---------------------------------------------------------------- knock-out cup

// A match level on the board, decided by the arbiter's designation in the play-off.
void departage_gagne(test::CoupeEssai& c, int tour, int a, int b, int gagnant) {
  coupe::ecrire_departage(
      c.t(), tour, c.ref(a), c.ref(b),
      coupe::Objet::parse(R"({"regle":{"etapes":[],"final":"arbitre"},"final":{"qualifie":)" +
                          std::to_string(c.ref(gagnant)) + "}}"));
}

// Eight players, one game a stage (rounds 1-3), draw number = pairing number:
// stage 1: 1-8 drawn, 8 wins the play-off; 4-5 4; 2-7 2; 3-6 3;
// semi-finals: 8-4 drawn, 8 wins the play-off; 2-3 2; final: 2-8 2.
// Points: 2 3; 4 1.5; 8 1 and 3 1; 1 0.5; 5, 6, 7 none: by points, the semi-finalist 4 would pass the
// finalist 8, and so would 3 by pairing number.
void jouer_coupe(test::CoupeEssai& c) {
  c.partie(1, 1, 8, 2);
  departage_gagne(c, 1, 1, 8, 8);
  c.partie(1, 4, 5, 3);
  c.partie(1, 2, 7, 3);
  c.partie(1, 3, 6, 3);
  coupe::maj_eliminations(c.t());
  c.partie(2, 8, 4, 2);
  departage_gagne(c, 2, 8, 4, 8);
  c.partie(2, 2, 3, 3);
  coupe::maj_eliminations(c.t());
  c.partie(3, 2, 8, 3);
  coupe::maj_eliminations(c.t());
}

const std::vector<int> ORDRE_COUPE = {2, 8, 4, 3, 1, 5, 6, 7};

std::vector<std::string> lignes_001(const std::string& texte) {
  std::vector<std::string> l;
  for (const auto& x : lignes_trf(texte))
    if (x.starts_with("001")) l.push_back(x);
  return l;
}

TEST(Trf26Coupe, TypeEtRangsParTourAtteint) {
  test::CoupeEssai c(8, false, 3);
  jouer_coupe(c);
  const std::string texte = texte_trf26(c.t());
  EXPECT_NE(texte.find("\r\n092 Individual: Knock-Out\r\n"), std::string::npos);
  EXPECT_EQ(texte.find("\r\n192 "), std::string::npos);  // no coded type names a knock-out

  std::map<int, int> rangs;  // pairing number -> rank
  for (const auto& l : lignes_001(texte)) rangs[std::stoi(l.substr(4, 4))] = std::stoi(l.substr(85, 4));
  for (std::size_t i = 0; i < ORDRE_COUPE.size(); ++i)
    EXPECT_EQ(rangs[ORDRE_COUPE[i]], static_cast<int>(i) + 1) << "numéro " << ORDRE_COUPE[i];

  // The drawn match keeps its board result; the file has no record for a play-off.
  const auto l1 = lignes_001(texte)[0];
  EXPECT_EQ(l1.substr(91, 8), "   8 w =");
}

TEST(Trf26Coupe, ClassementDansLOrdreDeLExport) {
  test::CoupeEssai c(8, false, 3);
  jouer_coupe(c);
  const auto cl = calcul_classement(c.t(), 3, std::vector<std::string>{});
  std::vector<int> ordre, rangs;
  for (const auto& l : cl.lignes) {
    ordre.push_back(c.num(l.joueur->ref));
    rangs.push_back(l.rang);
  }
  EXPECT_EQ(ordre, ORDRE_COUPE);
  // Out at the same stage with the same points: one place.
  EXPECT_EQ(rangs, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));

  std::vector<int> export_trf;
  for (const auto& [rang, j, points] : _classement(c.t())) export_trf.push_back(c.num(j->ref));
  EXPECT_EQ(export_trf, ordre);
}

// 5, 6 and 7 go out in stage 1 with no point; their Buchholz (4's 1.5, 3's 1, 2's 3) would rank them
// 7, 5, 6. The standings still follow the export; their different values give them three places.
TEST(Trf26Coupe, ClassementAvecDepartagesDansLOrdreDeLExport) {
  test::CoupeEssai c(8, false, 3);
  jouer_coupe(c);
  const auto cl = calcul_classement(c.t(), 3, std::vector<std::string>{"Solkoff"});
  std::vector<int> ordre, rangs;
  for (const auto& l : cl.lignes) {
    ordre.push_back(c.num(l.joueur->ref));
    rangs.push_back(l.rang);
  }
  EXPECT_EQ(ordre, ORDRE_COUPE);
  EXPECT_EQ(rangs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace qovi::db
