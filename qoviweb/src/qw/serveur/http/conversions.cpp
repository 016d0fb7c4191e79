#include "serveur/http/conversions.h"

#include <charconv>
#include <limits>

#include "acces/acces.h"

namespace qw {
namespace {

[[noreturn]] void mauvaise_demande() { throw Refus("Demande incorrecte. / Bad request."); }

const json& membre(const json& corps, const char* cle) {
  auto it = corps.find(cle);
  if (it == corps.end()) mauvaise_demande();
  return *it;
}

int entier_json(const json& v) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto n = v.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) mauvaise_demande();
      return static_cast<int>(n);
    }
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) mauvaise_demande();
    return static_cast<int>(n);
  }
  // Pages send their numbers as JSON integers: "1", true or 1.5 for a round is no page's, and reading it
  // as 1 would write round 1.
  mauvaise_demande();
}

}  // namespace

int entier_texte(const std::string& texte) {
  auto t = sans_blancs(texte);
  if (t.starts_with('+')) t.erase(0, 1);
  int n = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || erreur != std::errc() || fin != t.data() + t.size() || t.starts_with('+'))
    mauvaise_demande();
  return n;
}

std::string decoder_variable(const Requete& requete, const std::string& nom) {
  const auto decode = decoder_pourcent(requete.variables.at(nom));
  if (!decode) mauvaise_demande();
  return utf8_valide(*decode);
}

bool faux_json(const json& v) {
  return v.is_null() || (v.is_boolean() && !v.get<bool>()) || (v.is_number() && v == 0) ||
         (v.is_string() && v.get<std::string>().empty()) || (v.is_structured() && v.empty());
}

std::string champ_texte(const json& corps, const char* cle) {
  const auto& v = membre(corps, cle);
  // A comment sent as an object or a number is no page's: stored as text, it would read as typed.
  if (!v.is_string()) mauvaise_demande();
  return v.get<std::string>();
}

int champ_entier(const json& corps, const char* cle) { return entier_json(membre(corps, cle)); }

int champ_entier_optionnel(const json& corps, const char* cle) {
  auto it = corps.find(cle);
  if (it == corps.end() || it->is_null()) return 0;
  return entier_json(*it);
}

bool champ_verite(const json& corps, const char* cle) {
  const auto& v = membre(corps, cle);
  // "false" or [0] would check a player in.
  if (!v.is_boolean()) mauvaise_demande();
  return v.get<bool>();
}

}  // namespace qw
