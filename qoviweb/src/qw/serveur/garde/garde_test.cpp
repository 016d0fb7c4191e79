/*
 * Checks the host, origin and framing rules on plain values, without opening a connection; only
 * the list of the machine's own addresses comes from the system.
 */
#include "serveur/garde/garde.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "groupe/reseau/adresses_locales.h"

namespace qw {
namespace {

namespace ip = boost::asio::ip;

TEST(Garde, HoteDeCeServeurSeulement) {
  const auto locale = ip::make_address("10.1.2.3");
  // Needs a machine that reports at least one address, since front() of an empty list is
  // undefined.
  const std::string interface = groupe::adresses_locales().front();
  for (const std::string& hote :
       std::vector<std::string>{"localhost", "LocalHost:8080", "127.0.0.1", "127.0.0.1:80", "127.9.9.9:1",
                                "[::1]", "[::1]:8080", "10.1.2.3", "10.1.2.3:8080", interface})
    EXPECT_TRUE(hote_accepte(hote, locale)) << hote;
  for (const std::string hote :
       {"", ":80", "pirate.example", "pirate.example:8080", "localhost.pirate.example", "10.1.2.4",
        "10.1.2.3:x", "10.1.2.3:123456", "[::1", "[::1]x", "8.8.8.8"})
    EXPECT_FALSE(hote_accepte(hote, locale)) << hote;
}

TEST(Garde, OrigineMemeSchemaHoteEtPort) {
  struct Cas {
    const char* origine;
    const char* hote;
    bool acceptee;
  };
  for (const auto& [origine, hote, acceptee] : std::initializer_list<Cas>{
           {"http://10.1.2.3", "10.1.2.3", true},
           {"http://10.1.2.3:80", "10.1.2.3", true},
           {"HTTP://LOCALHOST:8080", "localhost:8080", true},
           {"https://10.1.2.3", "10.1.2.3", false},
           {"http://10.1.2.3:8080", "10.1.2.3", false},
           {"http://10.1.2.3", "10.1.2.3:8080", false},
           {"http://10.1.2.30", "10.1.2.3", false},
           {"http://u@10.1.2.3", "10.1.2.3", false},
           {"http://10.1.2.3/page", "10.1.2.3", false},
           {"null", "10.1.2.3", false},
           {"http://10.1.2.3", "", false},
       })
    EXPECT_EQ(meme_origine(origine, hote), acceptee) << origine << " / " << hote;
}

TEST(Garde, CadresMaisonSurLesPagesSeulement) {
  Reponse page;
  page.type = "text/html; charset=utf-8";
  cadres_maison(page);
  EXPECT_EQ(page.entete("Content-Security-Policy"), "frame-ancestors 'self'");
  EXPECT_EQ(page.entete("X-Frame-Options"), "SAMEORIGIN");
  // A sent document keeps its sandbox.
  Reponse document;
  // The reply already has a policy, so the framing rule must come after it, separated by "; ".
  document.type = "text/html";
  document.poser("Content-Security-Policy", "sandbox allow-same-origin allow-popups");
  cadres_maison(document);
  EXPECT_EQ(document.entete("Content-Security-Policy"),
            "sandbox allow-same-origin allow-popups; frame-ancestors 'self'");
  // Only HTML gets the headers: a JSON reply leaves without any.
  Reponse json;
  json.type = "application/json; charset=utf-8";
  cadres_maison(json);
  EXPECT_TRUE(json.entetes.empty());
}

}  // namespace
}  // namespace qw
