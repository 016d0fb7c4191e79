#include "web/chiffre/chiffre.h"

#include <gtest/gtest.h>

#include "web/reseau/erreurs.h"

namespace common3::web::chiffre {
namespace {

// Labelled test pieces: never those of a delivered build.
const Pieces ESSAI{"t1v1", "t2essai", "essai-fixe-14c", "essai-fixe-17-car"};
const Pieces AUTRES{"t1v1", "t2autre", "essai-fixe-14c", "essai-fixe-17-car"};

std::string message(std::string_view valeur, const Pieces& pieces = ESSAI) {
  try {
    dechiffrer(valeur, pieces);
  } catch (const ErreurValeur& e) {
    return e.what();
  }
  return "(déchiffré)";
}

// The value with one decoded byte changed, encoded again.
std::string altere(const std::string& valeur, std::size_t octet) {
  static const std::string a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string r = valeur;
  std::size_t i = 3 + octet * 4 / 3;
  r[i] = a[(a.find(r[i]) + 1) % 64];
  return r;
}

TEST(Chiffre, AllerRetour) {
  EXPECT_EQ(ESSAI.v2.size() + ESSAI.fixe1.size() + ESSAI.fixe2.size(), 38u);
  std::string vide = chiffrer("", ESSAI);
  EXPECT_EQ(vide.size(), 47u);
  EXPECT_EQ(vide.substr(0, 3), "v2:");
  EXPECT_EQ(dechiffrer(vide, ESSAI), "");
  for (std::size_t n : {31u, 32u, 33u, 64u}) {
    std::string texte(n, 'x');
    EXPECT_EQ(dechiffrer(chiffrer(texte, ESSAI), ESSAI), texte) << n;
  }
  EXPECT_EQ(dechiffrer(chiffrer("mot de passe été", ESSAI), ESSAI), "mot de passe été");
  std::string a = chiffrer("secret", ESSAI), b = chiffrer("secret", ESSAI);
  EXPECT_NE(a, b);
  EXPECT_EQ(dechiffrer(b, ESSAI), "secret");
  EXPECT_EQ(dechiffrer(_chiffrer("ancien", "v1:", ESSAI), ESSAI), "ancien");
}

TEST(Chiffre, Refus) {
  std::string valeur = chiffrer("secret", ESSAI);  // 16 + 6 + 16 bytes
  for (std::size_t octet : {0u, 20u, 37u})
    EXPECT_EQ(message(altere(valeur, octet)), "Valeur chiffrée modifiée ou illisible") << octet;
  EXPECT_EQ(message("v1:" + valeur.substr(3)), "Valeur chiffrée modifiée ou illisible");
  EXPECT_EQ(message(valeur, AUTRES), "Valeur chiffrée modifiée ou illisible");
  for (const char* v : {"v2:", "v2:é", "v2:AAAA", "v2:A=AA", "v2:+/==", "v2:QUJD="})
    EXPECT_EQ(message(v), "Valeur chiffrée illisible") << v;
  for (const char* v : {"secret", "", "V2:abcd"}) EXPECT_EQ(message(v), "Valeur chiffrée inconnue") << v;
}

TEST(Chiffre, PiecesDuBuild) {
  if (pieces_presentes()) {
    EXPECT_EQ(dechiffrer(chiffrer("x")), "x");
  } else {
    EXPECT_THROW(chiffrer("x"), ChiffrementIndisponible);
    EXPECT_THROW(dechiffrer("v2:AAAA"), ChiffrementIndisponible);
  }
}

TEST(Chiffre, Flux) {
  EXPECT_EQ(_flux("cle", 0), "");
  EXPECT_EQ(_flux("cle", 70).size(), 70u);
  EXPECT_EQ(_flux("cle", 70).substr(0, 33), _flux("cle", 33));
}

}  // namespace
}  // namespace common3::web::chiffre
