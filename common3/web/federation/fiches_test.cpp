#include "web/federation/fiches.h"

#include <gtest/gtest.h>

#include "web/testdata/faux_site.h"

namespace common3::web::federation_site {
namespace {

TEST(FicheJoueur, SeulesLesReferencesDeLaBase) {
  definir_adresses_sites(AdressesSites{});
  std::string base = URL_SITE() + "/FicheJoueur.aspx?Id=";
  EXPECT_EQ(url_fiche_joueur("9999999"), base + "9999999");
  EXPECT_EQ(url_fiche_joueur(" 0042 "), base + "0042");
  for (const char* ref : {"10000000", "0", "", "12a", "000"}) EXPECT_FALSE(url_fiche_joueur(ref)) << ref;
  EXPECT_EQ(url_fiche_tournoi(" 60000 "), URL_SITE() + "/FicheTournoi.aspx?Ref=60000");
}

TEST(DateFrancaise, Cas) {
  const std::vector<std::pair<const char*, std::optional<std::string>>> cas = {
      {"vendredi 18 décembre 2026", "18/12/2026"},
      {"4 juillet 2026", "04/07/2026"},
      {"4 JUILLET 2026", "04/07/2026"},
      {"18 decembre 2026", std::nullopt},
      {"1er mai 2026", std::nullopt},
      {"18 mai 26", std::nullopt},
      {"", std::nullopt},
      {"le\xC2\xA0"
       "3\xC2\xA0"
       "août\xC2\xA0"
       "2026",
       "03/08/2026"}};
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(date_francaise(texte), attendu) << texte;
}

std::optional<std::string> variable(const InfoTournoi& i, const std::string& nom) {
  auto it = i.variables.find(nom);
  if (it == i.variables.end()) return std::nullopt;
  return it->second;
}

TEST(InfoTournoi, LieuDatesRondesAppariementsClassement) {
  Fiche f;
  f["Nom"] = "Open";
  f["Lieu"] = "75 - Paris";
  f["Dates"] = "samedi 4 juillet 2026 - le 12";
  f["NbrRondes"] = "9 rondes";
  f["Appariements"] = "SUISSE";
  f["EloRapide"] = "x";
  f["EloBlitz"] = "y";
  auto i = info_tournoi(f);
  EXPECT_EQ(variable(i, "Lieu"), "Paris");
  EXPECT_EQ(variable(i, "DateDebut"), "04/07/2026");
  EXPECT_EQ(variable(i, "DateFin"), "04/07/2026");
  EXPECT_FALSE(variable(i, "NbrRondes"));
  for (const char* zero : {"0", "00"}) {
    f["NbrRondes"] = zero;
    EXPECT_FALSE(variable(info_tournoi(f), "NbrRondes")) << zero;
  }
  EXPECT_EQ(variable(i, "Genre"), "Suisse");
  EXPECT_EQ(variable(i, "Pairing"), "Standard");
  EXPECT_EQ(variable(i, "ClassElo"), "Rapide");
  EXPECT_TRUE(i.remarques.empty());

  Fiche g;
  g["Lieu"] = " - - ";
  g["Appariements"] = "Coupe";
  g["Cadence"] = "--";
  g["EloFide"] = "oui";
  auto j = info_tournoi(g);
  EXPECT_FALSE(variable(j, "Lieu"));
  EXPECT_FALSE(variable(j, "Cadence"));
  EXPECT_FALSE(variable(j, "Genre"));
  EXPECT_EQ(j.remarques, std::vector<std::string>{"Appariements « Coupe » : type à choisir"});
  EXPECT_EQ(variable(j, "ClassElo"), "Elo");

  Fiche h;
  h["Appariements"] = "Toutes rondes (Berger)";
  EXPECT_EQ(variable(info_tournoi(h), "Genre"), "ToutesRondes");
  h["Appariements"] = "Aucun";
  EXPECT_TRUE(info_tournoi(h).remarques.empty());
}

TEST(FicheTournoi, LueDuSitePublic) {
  essai::FauxSite site;
  Fiche f = fiche_tournoi("60000");
  EXPECT_EQ(f["Nom"], "Open d'été");  // a Latin-1 page
  auto i = info_tournoi(f);
  EXPECT_EQ(variable(i, "DateFin"), "12/07/2026");
  EXPECT_EQ(variable(i, "NbrRondes"), "9");
  try {
    fiche_tournoi("123");
    ADD_FAILURE();
  } catch (const TournoiIntrouvable& e) {
    EXPECT_EQ(e.ref(), "123");
  }
}

}  // namespace
}  // namespace common3::web::federation_site
