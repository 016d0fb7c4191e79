#include "web/versions/versions.h"

#include <gtest/gtest.h>

#include "web/testdata/faux_site.h"
#include "web/versions/proposition.h"

namespace common3::web::versions {
namespace {

using nlohmann::ordered_json;

TEST(Numero, Comparaisons) {
  EXPECT_EQ(numero("0.6.57.1"), (Numero{0, 6, 57, 1}));
  EXPECT_EQ(numero("0.7"), (Numero{0, 7, 0, 0}));
  EXPECT_EQ(numero("0.6.63.0 beta"), (Numero{0, 6, 63, 0}));
  EXPECT_EQ(numero("1.2.3.4.5"), (Numero{1, 2, 3, 4}));
  EXPECT_EQ(numero("v007"), (Numero{7, 0, 0, 0}));
  EXPECT_EQ(numero("?"), (Numero{0, 0, 0, 0}));
  EXPECT_LT(numero("0.6.9.0"), numero("0.6.10.0"));
  EXPECT_TRUE(est_beta("0.6.63.0 BETA"));
  EXPECT_EQ(canal_du_numero("0.6.63.0 beta"), "beta");
  EXPECT_EQ(canal_du_numero(""), "standard");
}

ordered_json entree(const std::string& version, const std::string& zip = "https://z/q.zip") {
  return ordered_json{{"version", version}, {"zip", zip}};
}

std::optional<std::string> propose(const ordered_json& liste, const std::string& installe,
                                   const std::string& canal) {
  auto p = version_proposee(liste, installe, canal);
  if (!p) return std::nullopt;
  return (*p)["version"].get<std::string>() + "/" + (*p)["canal"].get<std::string>();
}

TEST(VersionProposee, Cas) {
  ordered_json liste{{"standard", entree("0.6.62.0")}, {"beta", entree("0.7.0.1 beta")}};
  EXPECT_EQ(propose(liste, "0.6.58.0", "beta"), "0.7.0.1 beta/beta");
  EXPECT_EQ(propose(liste, "0.6.58.0", "standard"), "0.6.62.0/standard");
  EXPECT_EQ(propose(liste, "0.6.58.0", ""), "0.6.62.0/standard");
  EXPECT_EQ(propose(liste, "0.6.58.0", "nocturne"), "0.6.62.0/standard");
  EXPECT_EQ(propose(liste, "0.6.62.0", "standard"), std::nullopt);

  ordered_json egales{{"standard", entree("0.7.0.1")}, {"beta", entree("0.7.0.1 beta")}};
  EXPECT_EQ(propose(egales, "0.6.0.0", "beta"), "0.7.0.1/standard");
  EXPECT_EQ(propose(ordered_json{{"standard", entree("0.6.63.0")}}, "0.6.63.0 beta", "beta"), std::nullopt);

  ordered_json inutilisables{{"standard", entree("0.9.0.0", "")}, {"beta", "0.9.0.0"}};
  EXPECT_EQ(propose(inutilisables, "0.1.0.0", "beta"), std::nullopt);
}

TEST(VersionProposee, Notes) {
  ordered_json liste{{"standard", entree("0.7.0.0")}, {"notes", "https://n/"}};
  EXPECT_EQ((*version_proposee(liste, "0.6.0.0"))["notes"], "https://n/");
  liste["standard"]["notes"] = "https://propres/";
  liste["standard"]["date"] = "2026-12-01";
  auto p = *version_proposee(liste, "0.6.0.0");
  EXPECT_EQ(p["notes"], "https://propres/");
  EXPECT_EQ(p["date"], "2026-12-01");
  EXPECT_TRUE((*version_proposee(ordered_json{{"standard", entree("1.0")}}, "0.1"))["notes"].is_null());
}

// What the site sent, whatever it is, reads as a list or is refused with the value error.
TEST(LireVersions, TexteRefuseParUneErreurDeValeur) {
  for (const char* texte : {"{\"standard\": 66666666e666666}", "{\"beta\": -1e400}", "{\"standard\": ", "[]"})
    EXPECT_THROW(versions_du_texte(texte), ErreurValeur) << texte;
  EXPECT_EQ(versions_du_texte("\xEF\xBB\xBF{\"standard\": 1e300}")["standard"], 1e300);
}

TEST(LireVersions, DuSiteDesMisesAJour) {
  essai::FauxSite site;
  auto liste = lire_versions("qovi", "0.6.63.0 beta");
  EXPECT_EQ(liste["standard"]["version"], "0.7.0.1");
  auto requete = site.journal().back();
  EXPECT_EQ(requete["chemin"], "/maj/normale/version/qovi_version.json?app=qovi&v=0.6.63.0+beta");
  EXPECT_EQ(requete["entetes"]["user-agent"], "brisquel_qovi/0.6.63.0-beta");

  auto lire_variante = [&](const std::string& variante) {
    AdressesSites a = adresses_sites();
    a.mises_a_jour = site.url(variante.empty() ? "/ailleurs" : "/maj/" + variante);
    definir_adresses_sites(a);
    return lire_versions("qoviweb", "0.6.62.4");
  };
  EXPECT_EQ(lire_variante("bom")["standard"]["version"], "0.7.0.1");
  EXPECT_EQ(site.journal().back()["entetes"]["user-agent"], "brisquel_qoviweb/0.6.62.4");
  for (const char* variante : {"tableau", "casse", "latin1"}) {
    try {
      lire_variante(variante);
      ADD_FAILURE() << variante;
    } catch (const ErreurValeur& e) {
      if (std::string(variante) == "tableau") {
        EXPECT_STREQ(e.what(), "qovi_version.json : objet JSON attendu");
      }
    }
  }
  try {
    lire_variante("");
    ADD_FAILURE();
  } catch (const ErreurHttp& e) {
    EXPECT_EQ(e.code(), 404);
  }
}

TEST(Proposition, LibellesEtAdresses) {
  namespace pu = program_update;
  ordered_json beta{
      {"version", "0.7.0.1"}, {"canal", "beta"}, {"notes", "https://n/p?x=1"}, {"zip", "https://z/b.zip"}};
  EXPECT_EQ(pu::titre("Qovi"), "Mise à jour de Qovi");
  EXPECT_EQ(pu::libelle(beta), "0.7.0.1 (beta)");
  EXPECT_EQ(pu::url_notes(beta, "0.6.58.0 beta"), "https://n/p?x=1&depuis=0.6.58.0+beta&canal=beta");
  ordered_json standard{
      {"version", "0.6.58.0"}, {"canal", "standard"}, {"notes", "https://n/"}, {"zip", "file:///x"}};
  EXPECT_EQ(pu::libelle(standard), "0.6.58.0");
  EXPECT_EQ(pu::url_notes(standard, "0.6.58.0"), "https://n/?depuis=0.6.58.0&canal=standard");
  for (const char* hors_web : {"", "file:///etc/passwd", "C:\\Windows\\System32\\calc.exe",
                               "javascript:alert(1)", "/usr/bin/xterm", "ftp://n/notes"}) {
    standard["notes"] = hors_web;
    EXPECT_FALSE(pu::url_notes(standard, "0.6.58.0")) << hors_web;
  }
  EXPECT_FALSE(pu::installable());
  EXPECT_EQ(pu::adresse_a_ouvrir(beta), "https://z/b.zip");
  EXPECT_FALSE(pu::adresse_a_ouvrir(standard));
}

}  // namespace
}  // namespace common3::web::versions
