// The registry's file caches: validity by signature, bounded size, shared across threads.
#include "registre/evenements/cache.h"

#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fichier/test_outils.h"

namespace qovi::db::registre {
namespace {

TEST(CacheFichiers, SignatureEtTaille) {
  CacheFichiers<int> cache(2);
  const Signature s1{1, 10, 0}, s2{2, 10, 0};
  cache.garder("a", s1, std::make_shared<const int>(1));
  EXPECT_EQ(*cache.trouver("a", s1), 1);
  EXPECT_EQ(cache.trouver("a", s2), nullptr);  // the file changed
  cache.garder("b", s1, std::make_shared<const int>(2));
  // Storing "a" again renews its turn to 3 while "b" keeps 2, so "b" goes when "c" arrives,
  // although "a" was the first key stored.
  cache.garder("a", s2, std::make_shared<const int>(3));  // replaced, still two entries
  cache.garder("c", s1, std::make_shared<const int>(4));  // "b" is now the oldest stored
  EXPECT_EQ(cache.trouver("b", s1), nullptr);
  EXPECT_EQ(*cache.trouver("a", s2), 3);
  EXPECT_EQ(*cache.trouver("c", s1), 4);
}

TEST(CacheFichiers, FichierAbsent) {
  db::test::DossierTemporaire dossier;
  EXPECT_THROW(signature_existante(dossier / "absent"), std::system_error);
  std::ofstream(dossier / "present") << "x";
  // The single byte written is the size the signature reports.
  EXPECT_EQ(signature_existante(dossier / "present").taille, 1);
}

// Four threads share 16 keys in a cache of 8 entries, so lookups, replacements and evictions
// overlap.
TEST(CacheFichiers, PlusieursFils) {
  CacheFichiers<std::string> cache(8);
  std::vector<std::thread> fils;
  for (int f = 0; f < 4; ++f)
    fils.emplace_back([&cache, f] {
      for (int i = 0; i < 2000; ++i) {
        const std::string cle = std::to_string((i + f) % 16);
        const Signature s{i % 3, 0, 0};
        // A miss is normal here, as another thread may have evicted the key or stored it under
        // another signature. A hit must hold the text of its own key, and the shared pointer keeps
        // it alive even if the entry is evicted meanwhile.
        if (auto v = cache.trouver(cle, s)) {
          EXPECT_EQ(*v, cle);
        }
        cache.garder(cle, s, std::make_shared<const std::string>(cle));
      }
    });
  for (auto& t : fils) t.join();
}

}  // namespace
}  // namespace qovi::db::registre
