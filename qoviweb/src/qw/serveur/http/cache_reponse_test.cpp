/*
 * Checks tags, 304 answers, the compression threshold and the no-cache mark by calling the
 * functions directly on requests and replies built in memory.
 */
#include "serveur/http/cache_reponse.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace qw {
namespace {

// An empty argument leaves its header out, so the default call is a plain GET without conditions.
Requete lecture(const std::string& si_aucun = "", const std::string& encodages = "") {
  Requete r;
  r.brute.method(http::verb::get);
  r.chemin = "/api/joueurs";
  if (!si_aucun.empty()) r.brute.set(http::field::if_none_match, si_aucun);
  if (!encodages.empty()) r.brute.set(http::field::accept_encoding, encodages);
  return r;
}

Reponse de(const std::string& corps) {
  Reponse r;
  r.corps = corps;
  return r;
}

TEST(Cache, LeStampNeChangePasLEtiquette) {
  const auto a = etiquette_entite(R"({"params": {"format": "1", "stamp": "2026-01-01T10:00:00"}, "x": 1})");
  // Nine seconds later but otherwise the same body as `a`; `c` also changes x, which must change
  // the tag.
  const auto b = etiquette_entite(R"({"params": {"format": "1", "stamp": "2026-01-01T10:00:09"}, "x": 1})");
  const auto c = etiquette_entite(R"({"params": {"format": "1", "stamp": "2026-01-01T10:00:09"}, "x": 2})");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.size(), 20u);
  EXPECT_TRUE(a.starts_with("W/\""));
}

TEST(Cache, PasChangeDonne304SansCorps) {
  const auto tag = etiquette_entite("{\"x\": 1}");
  // The matching tag comes second in the list, after one that does not match.
  const auto r = _cache(lecture("W/\"0000000000000000\", " + tag), de("{\"x\": 1}"));
  EXPECT_EQ(r.statut, http::status::not_modified);
  EXPECT_TRUE(r.corps.empty());
  EXPECT_EQ(r.entete("ETag"), tag);
  EXPECT_EQ(r.entete("Cache-Control"), "no-cache");
  // Without its W/ prefix the tag no longer matches, and "*" is not treated as a wildcard: both
  // get the full reply, tag included.
  for (const auto& autre : {tag.substr(2), std::string("*")}) {
    const auto plein = _cache(lecture(autre), de("{\"x\": 1}"));
    EXPECT_EQ(plein.statut, http::status::ok) << autre;
    EXPECT_EQ(plein.entete("ETag"), tag);
  }
}

TEST(Cache, CompressionAPartirDe1024Octets) {
  // One byte below the threshold, then exactly on it; the third case has the size but a client
  // that accepts only br.
  EXPECT_FALSE(_cache(lecture("", "gzip"), de(std::string(1023, 'a'))).gzip);
  EXPECT_TRUE(_cache(lecture("", "gzip, deflate"), de(std::string(1024, 'a'))).gzip);
  EXPECT_FALSE(_cache(lecture("", "br"), de(std::string(1024, 'a'))).gzip);

  const std::string texte(5000, 'z');
  const auto compresse = gzip(texte);
  // The output buffer has exactly the original size, so Z_STREAM_END also proves that nothing more
  // was to come.
  std::string sortie(texte.size(), '\0');
  z_stream z{};
  inflateInit2(&z, 16 + MAX_WBITS);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresse.data()));
  z.avail_in = static_cast<uInt>(compresse.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());
  z.avail_out = static_cast<uInt>(sortie.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  inflateEnd(&z);
  EXPECT_EQ(sortie, texte);
}

TEST(Cache, StylesEtScriptsSansCache) {
  // Every reply starts with max-age=60: the style and the script must have it replaced, the image
  // must keep it.
  for (const std::string chemin : {"/css/a.css", "/js/liste.js", "/img/a.png"}) {
    Requete r;
    r.chemin = chemin;
    Reponse rep;
    rep.poser("Cache-Control", "max-age=60");
    sans_cache(r, rep);
    EXPECT_EQ(rep.entete("Cache-Control"), chemin.starts_with("/img/") ? "max-age=60" : "no-cache");
  }
}

}  // namespace
}  // namespace qw
