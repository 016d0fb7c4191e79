/*
 * Checks how a registration row becomes a request, and what is then read out of that request. Full
 * names are split by capitals, rows go through a column mapping with their codes separated, and a
 * refusal or a refund marks the request as cancelled. The later tests build requests directly, so
 * payment wording, age categories and dates are tried without a file. No test shares state with
 * another.
 */
#include "inscriptions/demandes.h"

#include <gtest/gtest.h>

namespace qovi::db::inscriptions {
namespace {

using Paire = std::pair<std::string, std::string>;

// Capitals at the start win over capitals at the end, so "DUPONT Jean MARTIN" keeps MARTIN with
// the first name. When every word is in capitals, or none is, the first word is the surname. A
// single letter is no capital word, which is why "A Dupont" falls to that last rule. A no-break
// space separates words as a blank does.
TEST(Demandes, SeparerNomPrenom) {
  const std::vector<std::pair<std::string, Paire>> cas = {
      {"DUPONT Jean", {"DUPONT", "Jean"}},
      {"Jean DE LA TOUR", {"DE LA TOUR", "Jean"}},
      {"DE LA TOUR Jean Pierre", {"DE LA TOUR", "Jean Pierre"}},
      {"Dupont Jean", {"Dupont", "Jean"}},
      {"DUPONT JEAN", {"DUPONT", "JEAN"}},
      {"DUPONT Jean MARTIN", {"DUPONT", "Jean MARTIN"}},
      {"Dupont", {"Dupont", ""}},
      {"", {"", ""}},
      {"J. DUPONT", {"DUPONT", "J."}},
      {"A Dupont", {"A", "Dupont"}},
      {"  DUPONT\tJean  ", {"DUPONT", "Jean"}},
      {"Jean\u00A0MÜLLER", {"MÜLLER", "Jean"}},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(separer_nom_prenom(texte), attendu) << texte;
}

TEST(Demandes, Majuscules) {
  for (const char* oui : {"DUPONT", "D'ARTAGNAN", "MÜLLER", "DE"}) EXPECT_TRUE(_majuscules(oui)) << oui;
  for (const char* non : {"J.", "A", "Dupont", "DUPONt", "12"}) EXPECT_FALSE(_majuscules(non)) << non;
}

// The blank first row gives no request but still counts, so the first request has number 2. A
// first name from its own column beats the one split out of the full name: "Jeanne" stays, and the
// split adds just the surname. A field mapped to an absent column is stored empty, while one
// mapped to no column is not stored.
TEST(Demandes, LignesEnDemandes) {
  const Correspondance c = {
      {"nom_prenom", "NP"}, {"prenom", "P"}, {"code", "K"}, {"club", "Absente"}, {"sexe", ""}};
  const std::vector<Ligne> lignes = {
      {{"NP", ""}, {"P", ""}},
      {{"NP", "DUPONT Jean"}, {"P", " Jeanne "}, {"K", "k12345 / 00123456"}},
      {{"NP", "DUPONT Jean"}, {"P", ""}},
  };
  const auto d = demandes(lignes, c);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].numero, 2);
  EXPECT_EQ(d[0].valeurs, (Valeurs{{"nom_prenom", "DUPONT Jean"},
                                   {"prenom", "Jeanne"},
                                   {"code", "k12345 / 00123456"},
                                   {"club", ""},
                                   {"nom", "DUPONT"}}));
  EXPECT_EQ(d[0].nr_ffe, "K12345");
  EXPECT_EQ(d[0].fide, "123456");
  EXPECT_EQ(d[1].numero, 3);
  EXPECT_EQ(d[1].get("prenom"), "Jean");
  EXPECT_EQ(d[1].get("sexe"), "");
  EXPECT_EQ(d[1].nom_saisi(), "DUPONT Jean");

  // With a surname column filled, the full name is kept as it is and not used to replace the
  // surname.
  const auto gardee = demandes({{{"N", "Durand"}, {"NP", "X Y"}}}, {{"nom", "N"}, {"nom_prenom", "NP"}});
  EXPECT_EQ(gardee[0].get("nom_prenom"), "X Y");
  EXPECT_EQ(gardee[0].get("nom"), "Durand");
}

// A plain "non" cancels, and so does a refund above zero, decimal comma included. Doubtful texts
// such as "peut-être" or "abc" leave the request active.
TEST(Demandes, AnnulationParLeFichier) {
  const std::vector<std::tuple<std::string, std::string, bool>> cas = {
      {"non", "", true},   {"", "", false},  {"oui", "", false}, {"peut-être", "", false},
      {"", "12,50", true}, {"", "0", false}, {"", "abc", false},
  };
  for (const auto& [valide, rembourse, annulee] : cas) {
    const auto d = demandes({{{"N", "Dupont"}, {"V", valide}, {"R", rembourse}}},
                            {{"nom", "N"}, {"valide", "V"}, {"rembourse", "R"}});
    EXPECT_EQ(d[0].annulee, annulee) << valide << "/" << rembourse;
    EXPECT_EQ(d[0].annulee_fichier, annulee);
  }
}

// The explicit "non" is looked at before the refund, so a refused and refunded request reads
// "annulé". An unknown paid value comes back word for word.
TEST(Demandes, Paiement) {
  const auto demande = [](Valeurs v, bool annulee) {
    Demande d(1, std::move(v));
    d.annulee = annulee;
    return d;
  };
  EXPECT_EQ(paiement(demande({{"valide", "non"}, {"rembourse", "10"}}, true)), "annulé");
  EXPECT_EQ(paiement(demande({{"rembourse", "10"}}, true)), "remboursé");
  EXPECT_EQ(paiement(demande({}, true)), "annulé");
  EXPECT_EQ(paiement(demande({{"paye", "oui"}}, false)), "payé");
  EXPECT_EQ(paiement(demande({{"paye", "non"}}, false)), "non payé");
  EXPECT_EQ(paiement(demande({{"paye", "en attente"}}, false)), "en attente");
  EXPECT_EQ(paiement(demande({}, false)), "");
}

// Even ages with or without a blank or a leading zero are read, in either case. U9 names no
// category, and "U8U10" run together gives none. Dates are day first: 12/03 is 12 March.
TEST(Demandes, CategoriesAttenduesEtDate) {
  const std::vector<std::pair<std::string, std::set<std::string>>> cas = {
      {"sam. 14 nov. - U8 et U10", {"Ppo", "Pou"}},
      {"U 12", {"Pup"}},
      {"u14", {"Ben"}},
      {"U08", {"Ppo"}},
      {"U9", {}},
      {"U8U10", {}},
      {"Plein tarif", {}},
  };
  for (const auto& [type, attendu] : cas)
    EXPECT_EQ(Demande(1, {{"type_billet", type}}).categories_attendues(), attendu) << type;
  EXPECT_EQ(Demande(1, {{"prenom", "Jean"}}).nom_saisi(), "Jean");
  EXPECT_EQ(date_inscription(Demande(1, {{"date", "12/03/2010 14h30"}})),
            (DateHeure{{2010, 3, 12}, 14, 30, 0}));
  EXPECT_EQ(date_inscription(Demande(1, {})), std::nullopt);
}

}  // namespace
}  // namespace qovi::db::inscriptions
