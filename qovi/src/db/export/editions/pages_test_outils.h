// Test helpers for HTML editions: reading a written page and comparing it with a golden file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/editions/rapports.h"

namespace qovi::db::test {

inline std::string lire_octets(const std::filesystem::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page with LF line ends and the style element emptied: the sheets have tests of their own,
// and golden files stay small.
inline std::string page_sans_style(const std::filesystem::path& chemin) {
  std::string texte;
  for (char c : lire_octets(chemin))
    if (c != '\r') texte += c;
  auto debut = texte.find("<style>");
  auto fin = texte.find("</style>");
  if (debut != std::string::npos && fin != std::string::npos)
    texte.replace(debut + 7, fin - debut - 7, "...");
  return texte;
}

// Compares with testdata/<nom>; on a difference the page is left beside the test's working folder
// as <nom>.obtenu for review.
inline void comparer_golden(const std::filesystem::path& page, const std::string& nom) {
  const std::string obtenu = page_sans_style(page);
  const std::string attendu = lire_octets(std::filesystem::path(TEST_SRC_DIR) / "testdata" / nom);
  if (obtenu != attendu) std::ofstream(nom + ".obtenu", std::ios::binary) << obtenu;
  EXPECT_EQ(obtenu, attendu) << nom;
}

// The texts of column `colonne` (from 0) of each table row that holds cells, in page order.
inline std::vector<std::string> colonne_html(const std::string& html, std::size_t colonne) {
  std::vector<std::string> valeurs;
  std::size_t pos = 0;
  while ((pos = html.find("<tr", pos)) != std::string::npos) {
    const std::size_t fin = html.find("</tr>", pos);
    const std::string rangee = html.substr(pos, fin - pos);
    pos = fin;
    if (rangee.find("<td") == std::string::npos || rangee.find("colspan") != std::string::npos) continue;
    std::size_t td = 0;
    for (std::size_t i = 0; i <= colonne && td != std::string::npos; ++i) td = rangee.find("<td", td + 1);
    if (td == std::string::npos) continue;
    const std::size_t ouvre = rangee.find('>', td) + 1;
    valeurs.push_back(rangee.substr(ouvre, rangee.find("</td>", ouvre) - ouvre));
  }
  return valeurs;
}

// Leaves the process-wide edition settings at their defaults after each test.
class ReglagesParDefaut : public ::testing::Test {
 protected:
  void SetUp() override { definir_rapports(); }
  void TearDown() override { definir_rapports(); }
};

}  // namespace qovi::db::test
