/*
 * Checks page_appelante against a table of Host, Referer and page headers, each row turned into a
 * request by one helper.
 */
#include "serveur/api/identite.h"

#include <gtest/gtest.h>

#include <string>

#include "sessions.h"

namespace qw {
namespace {

// An empty referer or page leaves its header out, so a row can test a missing header.
Requete appel(const std::string& hote, const std::string& referer, const std::string& page = "") {
  Requete r;
  r.brute.method(http::verb::get);
  r.brute.target("/api/joueurs");
  r.brute.set(http::field::host, hote);
  if (!referer.empty()) r.brute.set("Referer", referer);
  if (!page.empty()) r.brute.set(H_PAGE, page);
  return r;
}

// The Referer is read whatever its length: short ones live inside the string, long ones on the heap.
TEST(Identite, PageAppelanteDuReferer) {
  struct Cas {
    const char* hote;
    const char* referer;
    const char* page;
    const char* attendue;
  };
  for (const auto& [hote, referer, page, attendue] : std::initializer_list<Cas>{
           {"a", "http://a/b", "", "/b"},
           {"192.168.1.10:8080", "http://192.168.1.10:8080/ronde.html?t=OPEN&x=1&page=classement-complet", "",
            "/ronde.html?t=OPEN&x=1&page=classement-complet"},
           {"192.168.1.10:8080", "http://192.168.1.10:8080/index.html?", "", "/index.html"},
           {"192.168.1.10:8080", "http://192.168.1.99:8080/ronde.html?t=OPEN", "", ""},
           {"192.168.1.10:8080", "/ronde.html", "", ""},
           {"192.168.1.10:8080", "", "", ""},
           {"192.168.1.10:8080", "http://192.168.1.10:8080/ronde.html", "/pointage.html?t=OPEN",
            "/pointage.html?t=OPEN"},
       })
    EXPECT_EQ(page_appelante(appel(hote, referer, page)), attendue) << referer << " " << page;
}

}  // namespace
}  // namespace qw
