/*
 * Checks the exact text of JSON replies, the refusal of unacceptable request bodies and the
 * mapping of exceptions to a status and a body. No connection is involved: post builds a request
 * in memory, and failures are wrapped with make_exception_ptr and handed straight to
 * reponse_erreur. Several bodies are compared as whole strings, so a change of spacing, key order
 * or wording makes these tests fail.
 */
#include "serveur/http/reponse_json.h"

#include <gtest/gtest.h>

#include "acces/acces.h"
#include "fichier/odbc/odbc.h"

namespace qw {
namespace {

Requete post(const std::string& corps) {
  Requete r;
  r.brute.method(http::verb::post);
  r.brute.target("/api/resultat");
  // Set by hand beside the raw target, since nothing here decodes one into the other;
  // reponse_erreur uses chemin in its log lines.
  r.chemin = "/api/resultat";
  r.brute.body() = corps;
  return r;
}

TEST(Json, FormeExacteEtOrdreDesCles) {
  json v = json::object();
  v["b"] = "Hélène";
  v["a"] = json::array({1, true, nullptr});
  const auto r = _json(v);
  EXPECT_EQ(r.corps, "{\"b\": \"Hélène\", \"a\": [1, true, null]}");
  EXPECT_EQ(r.statut, http::status::ok);
  EXPECT_EQ(_json(v, 409).statut, http::status::conflict);
}

TEST(Json, CorpsQuiNeSontPasDesObjets) {
  // The empty text and {oops do not parse, while the other four are valid JSON but not objects. An
  // empty object passes, as _donnees does not ask for particular keys.
  for (const std::string corps : {"", "[1]", "\"x\"", "{oops", "null", "3"})
    EXPECT_THROW(_donnees(post(corps)), Refus) << corps;
  EXPECT_TRUE(_donnees(post("{}")).empty());
}

// What no page sends: a byte-order mark, a key twice at any depth.
TEST(Json, CorpsQuAucunePageNEnvoie) {
  // The last body repeats the key with the same value, which is still refused, and does so inside
  // an array to check that nested objects are followed there too.
  for (const std::string corps : {"\xEF\xBB\xBF{\"tag\": \"A\"}", "{\"tag\": \"A\", \"tag\": \"B\"}",
                                  "{\"a\": {\"b\": 1, \"b\": 2}}", "{\"a\": [{\"b\": 1, \"b\": 1}]}"})
    EXPECT_THROW(_donnees(post(corps)), Refus) << corps;
  // The same key in two objects is no repeat.
  const auto lu = _donnees(post("{\"a\": {\"b\": 1}, \"c\": [{\"b\": 2}, {\"b\": 3}], \"b\": 4}"));
  EXPECT_EQ(lu["b"], 4);
  EXPECT_EQ(lu["c"][1]["b"], 3);
}

TEST(Json, RefusEtPannesDeviennentDesReponses) {
  const auto r = post("{}");
  // A pause and a busy server both give a 503 that invites a retry; only the pause flag tells them
  // apart.
  const auto pause = reponse_erreur(r, std::make_exception_ptr(EnPause("A")));
  EXPECT_EQ(pause.statut, http::status::service_unavailable);
  EXPECT_NE(pause.corps.find("\"reessayer\": true, \"pause\": true"), std::string::npos);
  const auto occupe = reponse_erreur(r, std::make_exception_ptr(Indisponible("Occupé / Busy")));
  EXPECT_EQ(occupe.corps, "{\"erreur\": \"Occupé / Busy\", \"reessayer\": true, \"pause\": false}");
  const auto refus = reponse_erreur(r, std::make_exception_ptr(Refus("Non / No")));
  EXPECT_EQ(refus.statut, http::status::conflict);
  EXPECT_EQ(refus.corps, "{\"erreur\": \"Non / No\"}");
  // The cause stays in the log: it may name the server's files.
  const auto panne = reponse_erreur(
      r, std::make_exception_ptr(std::runtime_error("/home/arbitre/Open/A.dade: disk I/O error")));
  EXPECT_EQ(panne.statut, http::status::internal_server_error);
  EXPECT_EQ(panne.corps, "{\"erreur\": \"Erreur du serveur. / Server error.\"}");
  // Must come out as an exception, although ErreurHttp is a runtime_error just like the failure
  // above that became a 500.
  EXPECT_THROW(reponse_erreur(r, std::make_exception_ptr(ErreurHttp(http::status::not_found))), ErreurHttp);
}

// The tournament file's own failures are named to the device, which sends the player to the arbiter.
TEST(Json, PannesDuFichierNommeesAuTelephone) {
  const auto r = post("{}");
  // Pairs the text that follows the "[SQLite]" prefix in the driver's message with the French
  // words that must open the reply.
  struct Cas {
    const char* pilote;
    const char* cause;  // none: the plain server error
  } cas[] = {
      {"database or disk is full (13)", "Disque plein sur le PC du serveur"},
      {"database disk image is malformed (11)", "Fichier du tournoi endommagé sur le PC du serveur"},
      {"file is not a database (26)", "Fichier du tournoi endommagé sur le PC du serveur"},
      {"attempt to write a readonly database (8)",
       "Fichier du tournoi en lecture seule sur le PC du serveur"},
      {"disk I/O error (10)", "Erreur du disque du PC du serveur"},
      {"no such column: Foo", nullptr},
  };
  for (const auto& c : cas) {
    const auto reponse = reponse_erreur(
        r, std::make_exception_ptr(qovi::db::ErreurOdbc("HY000", std::string("[SQLite]") + c.pilote)));
    // A driver error outside the recognised file failures must fall back to the plain 500.
    if (!c.cause) {
      EXPECT_EQ(reponse.statut, http::status::internal_server_error) << c.pilote;
      continue;
    }
    EXPECT_EQ(reponse.statut, http::status::service_unavailable) << c.pilote;
    const auto corps = json::parse(reponse.corps);
    const std::string erreur = corps["erreur"];
    // The message gives the cause and advice in French, then in English after a slash, so its
    // start, the junction and its end are checked rather than the whole text.
    EXPECT_TRUE(erreur.starts_with(std::string(c.cause) + " : ")) << erreur;
    EXPECT_NE(erreur.find("prévenez l'arbitre. / "), std::string::npos) << erreur;
    EXPECT_TRUE(erreur.ends_with("tell the arbiter.")) << erreur;
    EXPECT_EQ(corps["reessayer"], false);
  }
}

}  // namespace
}  // namespace qw
