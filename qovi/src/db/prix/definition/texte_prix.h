// Prize texts as the arbiter types them, place after place: "200 + coupe / 100 / 5x30 / coupe".
#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qovi::db::prix {

// A prize text that cannot be read; the message names the faulty element.
class ErreurTextePrix : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One planned prize: money (none for an object alone) and an object.
struct Prix {
  std::optional<double> montant;
  std::string objet;

  explicit Prix(std::optional<double> m, std::string o = {}) : montant(m), objet(std::move(o)) {}
  // "200 € + coupe", "100 €", "coupe", "".
  std::string texte() const;
  bool operator==(const Prix&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Prix& p);

// A repeat form larger than this is refused: a typing slip must not allocate millions of places.
inline constexpr long long REPETITION_MAX = 10000;

// "200", "12,50": whole amounts without decimals, others with two and a decimal comma.
std::string montant_texte(double v);
// "1er", "2e", "12e".
std::string libelle_place(long long n);
// The prizes of a text, place 1 first; none or blanks give none. ErreurTextePrix otherwise.
std::vector<Prix> analyser(std::string_view texte);
double total(const std::vector<Prix>& prix);
// (overview, false), or (the reading error's message, true).
std::pair<std::string, bool> apercu(std::string_view texte);

}  // namespace qovi::db::prix
