// Natural order of photo names: "2" before "10", case ignored, ties kept in the folder's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw {

// Texts and digit runs alternating, a text first; a digit run as its value without leading zeros.
struct Morceau {
  std::u32string texte;
  std::string nombre;
  bool operator==(const Morceau&) const = default;
};
using CleNaturelle = std::vector<Morceau>;

CleNaturelle cle_naturelle(std::string_view nom);
bool avant_naturel(const CleNaturelle& a, const CleNaturelle& b);

// Stable: names with equal keys (photo01, photo1) keep their order.
void trier_naturel(std::vector<std::string>& noms);

}  // namespace qw
