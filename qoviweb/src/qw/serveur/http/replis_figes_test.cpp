/*
 * Checks that a frozen reply body is built once for a given shared answer, envelope and set of
 * additions, and that it matches one serialized afresh. The first two tests call obtenir on a
 * local ReplisFiges with builders whose text reveals which of them ran. The last one goes through
 * _json_partage and unpacks the stored gzip form with zlib to compare it with the plain body.
 */
#include "serveur/http/replis_figes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "serveur/http/cache_reponse.h"
#include "serveur/http/reponse_json.h"

namespace qw {
namespace {

std::shared_ptr<const json> reponse_partagee(int lignes) {
  json r = {{"params", {{"stamp", "x"}}}, {"data", json::array()}};
  for (int i = 0; i < lignes; ++i) r["data"].push_back({{"ech", i}, {"nom", "Joueur " + std::to_string(i)}});
  return std::make_shared<const json>(std::move(r));
}

std::string gunzip(const std::string& donnees) {
  // Adding 16 to MAX_WBITS makes zlib expect a gzip header instead of its own. Z_FINISH inflates
  // in one call, so a test body has to fit in the fixed 1 MiB buffer, which is then cut to the
  // bytes produced.
  z_stream z{};
  inflateInit2(&z, 16 + MAX_WBITS);
  std::string sortie(1 << 20, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(donnees.data()));
  z.avail_in = static_cast<uInt>(donnees.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());
  z.avail_out = static_cast<uInt>(sortie.size());
  inflate(&z, Z_FINISH);
  sortie.resize(z.total_out);
  inflateEnd(&z);
  return sortie;
}

TEST(ReplisFiges, UneFoisParEnveloppeEtParAjouts) {
  ReplisFiges replis;
  const auto partage = reponse_partagee(3);
  int constructions = 0;
  // Each build yields a new text and counts itself: of the four calls below only the second finds
  // an existing body, hence three builds.
  const auto construire = [&] { return "corps " + std::to_string(++constructions); };
  const auto a = replis.obtenir(partage, "{}", "e1", construire);
  EXPECT_EQ(replis.obtenir(partage, "{}", "e1", construire), a);
  EXPECT_NE(replis.obtenir(partage, "{}", "e2", construire), a);                 // the stamp moved on
  EXPECT_NE(replis.obtenir(partage, "{\"absents\": []}", "e2", construire), a);  // other additions
  EXPECT_EQ(constructions, 3);
}

TEST(ReplisFiges, UneReponseAbandonneeParLeCacheNestPlusServie) {
  ReplisFiges replis;
  auto partage = reponse_partagee(1);
  const auto avant = replis.obtenir(partage, "{}", "e", [] { return std::string("ancienne"); });
  const void* adresse = partage.get();
  partage.reset();
  // Whatever now lives at that address, the old body must not be given for it.
  auto nouvelle = reponse_partagee(1);
  const auto apres = replis.obtenir(nouvelle, "{}", "e", [] { return std::string("nouvelle"); });
  EXPECT_EQ(apres->corps, "nouvelle") << (nouvelle.get() == adresse ? "same address" : "other address");
  EXPECT_EQ(avant->corps, "ancienne");
}

// The shared reply carries the same bytes, tag and compressed form a reply built afresh would.
TEST(ReplisFiges, MemeCorpsEtiquetteEtGzipQuUneReponseOrdinaire) {
  const auto partage = reponse_partagee(200);
  const auto r = _json_partage(partage, {{"absents", json::array({"B"})}});
  ASSERT_TRUE(r.fige);
  json attendu = *partage;
  attendu["absents"] = json::array({"B"});
  // The reply carries a fresh envelope in place of the placeholder stamp, so the expected value
  // borrows the params actually sent and everything else is compared byte for byte.
  attendu["params"] = json::parse(r.corps)["params"];
  EXPECT_EQ(r.corps, texte_json(attendu));
  EXPECT_EQ(r.fige->etiquette, etiquette_entite(r.corps));
  EXPECT_EQ(gunzip(r.fige->gzip), r.corps);
}

}  // namespace
}  // namespace qw
