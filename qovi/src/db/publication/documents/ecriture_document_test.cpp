// Event-site documents on disk: one ASCII line, written whole, private complements kept private.
#include "publication/documents/ecriture_document.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/test_outils.h"

namespace qovi::db::publication {
namespace {

namespace fs = std::filesystem;

// Binary mode gives the bytes as they lie on disk, so the comparisons below are exact.
std::string lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Ecriture, UneLigneAscii) {
  // Covers escaped quotes, a backslash and a newline, a whole decimal that must stay "3.0", a
  // character needing two escapes, and keys left in their order rather than sorted.
  Document d = {{"nom", "Zoé \"la\" \\ fée\n"}, {"x", {1, 2.5, 3.0, nullptr, true}}, {"e", "😀"}, {"a", 1}};
  EXPECT_EQ(
      json_ascii(d),
      R"({"nom": "Zo\u00e9 \"la\" \\ f\u00e9e\n", "x": [1, 2.5, 3.0, null, true], "e": "\ud83d\ude00", "a": 1})");
}

TEST(Ecriture, FichierEntierEtDossiersCrees) {
  test::DossierTemporaire dossier;
  const fs::path sortie = dossier / "a/b/out";
  fs::create_directories(sortie);
  // The leftover is longer than the new text, so its tail would show if the temporary file were
  // not truncated. The unnamed stream closes at the end of this statement.
  std::ofstream(sortie / "t_A.json.tmp") << "reste d'une écriture interrompue, plus longue que la suivante";
  auto chemin = ecrire(sortie, Document{{"v", "é"}}, "t_A.json");
  EXPECT_EQ(chemin, sortie / "t_A.json");
  EXPECT_EQ(lire(chemin), R"({"v": "\u00e9"})");
  EXPECT_FALSE(fs::exists(sortie / "t_A.json.tmp"));
  // A second write must replace an existing target.
  ecrire(sortie, Document{{"v", 2}}, "t_A.json");
  EXPECT_EQ(lire(chemin), R"({"v": 2})");
}

TEST(Ecriture, ComplementPriveReserveAuProprietaire) {
  test::DossierTemporaire dossier;
  auto prive = ecrire(dossier.chemin(), Document{{"prive", true}}, "t_A.priv.json");
  // The equality also proves that group and others have no access.
  EXPECT_EQ(fs::status(prive).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace qovi::db::publication
