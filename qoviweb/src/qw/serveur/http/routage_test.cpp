/*
 * Registers one table of patterns and checks, path by path, whether a handler is found and which
 * variables it captures. The handlers themselves are not run. Cases with an empty route expect a
 * null pointer, the others a handler and exactly the listed variables.
 */
#include "serveur/http/routage.h"

#include <gtest/gtest.h>

namespace qw {
namespace {

Gestionnaire nomme(std::string nom) {
  // The lambda is itself a coroutine, so nom lives in the closure and not in the coroutine frame:
  // the Gestionnaire must outlive the awaitable it returns.
  return [nom](Requete&) -> boost::asio::awaitable<Reponse> {
    Reponse r;
    r.corps = nom;
    co_return r;
  };
}

struct Cas {
  http::verb methode;
  std::string chemin;
  std::string route;  // "" when nothing matches
  std::map<std::string, std::string> variables;
};

TEST(Routeur, PremiereRouteQuiCorrespond) {
  Routeur routeur;
  std::map<std::string, Gestionnaire> par_route;
  // Covers each kind of piece: fixed text, free variable, character class and literal variable,
  // plus a POST route that a GET on the same path must not reach.
  const std::vector<std::pair<http::verb, std::string>> table = {
      {http::verb::get, "/"},
      {http::verb::get, "/{page:[a-z_]+}.html"},
      {http::verb::get, "/doc/{n:[0-9]+}"},
      {http::verb::get, "/album/{n:[0-9]+}/{photo}"},
      {http::verb::get, "/api/ronde/{tag}"},
      {http::verb::get, "/api/joueur/{tag}/{ref}"},
      {http::verb::post, "/api/resultat"},
      {http::verb::get, "/js/{nom:liste}.js"},
  };
  for (const auto& [m, motif] : table) routeur.ajouter(m, motif, nomme(motif));

  // Near misses stand beside the matches: a capital, a hyphen or a digit falls outside [a-z_], and
  // "/doc/" leaves its variable nothing to take. The photo name keeps its %20 because routing does
  // not decode.
  const std::vector<Cas> cas = {
      {http::verb::get, "/", "/", {}},
      {http::verb::get, "/index.html", "/{page:[a-z_]+}.html", {{"page", "index"}}},
      {http::verb::get, "/Index.html", "", {}},
      {http::verb::get, "/index.htm", "", {}},
      {http::verb::get, "/a-b.html", "", {}},
      {http::verb::get, "/a1.html", "", {}},
      {http::verb::get, "/doc/12", "/doc/{n:[0-9]+}", {{"n", "12"}}},
      {http::verb::get, "/doc/abc", "", {}},
      {http::verb::get, "/doc/", "", {}},
      {http::verb::get,
       "/album/3/photo%20un.jpg",
       "/album/{n:[0-9]+}/{photo}",
       {{"n", "3"}, {"photo", "photo%20un.jpg"}}},
      {http::verb::get, "/api/ronde/A", "/api/ronde/{tag}", {{"tag", "A"}}},
      {http::verb::get, "/api/ronde/", "", {}},
      {http::verb::get, "/api/joueur/A/12", "/api/joueur/{tag}/{ref}", {{"tag", "A"}, {"ref", "12"}}},
      {http::verb::get, "/api/resultat", "", {}},
      {http::verb::post, "/api/resultat", "/api/resultat", {}},
      {http::verb::get, "/js/liste.js", "/js/{nom:liste}.js", {{"nom", "liste"}}},
      {http::verb::get, "/js/other.js", "", {}},
  };
  for (const auto& c : cas) {
    // A fresh map for each case, because trouver leaves it untouched when nothing matches.
    std::map<std::string, std::string> vars;
    const auto* h = routeur.trouver(c.methode, c.chemin, vars);
    if (c.route.empty()) {
      EXPECT_EQ(h, nullptr) << c.chemin;
      continue;
    }
    ASSERT_NE(h, nullptr) << c.chemin;
    EXPECT_EQ(vars, c.variables) << c.chemin;
  }
}

}  // namespace
}  // namespace qw
