/*
 * Holds a request's fields in a plain list, in which names are matched without case by a linear
 * search, and translates methods and header names to and from their wire text. Methods go through
 * one table in both directions, so a method missing from it is unknown both ways.
 */
#include "serveur/http/message.h"

#include <algorithm>
#include <array>
// Beast's status header uses std::ostream without including it.
#include <ostream>

#include <boost/beast/http/status.hpp>

namespace qw::http {
namespace {

constexpr std::array<std::pair<verb, std::string_view>, 7> METHODES{{{verb::delete_, "DELETE"},
                                                                     {verb::get, "GET"},
                                                                     {verb::head, "HEAD"},
                                                                     {verb::post, "POST"},
                                                                     {verb::put, "PUT"},
                                                                     {verb::options, "OPTIONS"},
                                                                     {verb::patch, "PATCH"}}};

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view to_string(verb methode) {
  for (const auto& [v, texte] : METHODES)
    if (v == methode) return texte;
  return "<unknown>";
}

// Methods are case-sensitive, unlike header names: "get" gives unknown.
verb string_to_verb(std::string_view methode) {
  for (const auto& [v, texte] : METHODES)
    if (texte == methode) return v;
  return verb::unknown;
}

// The cast works because both enumerations use the numeric code as their value.
std::string_view obsolete_reason(status statut) {
  return boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(statut));
}

std::string_view to_string(field nom) {
  switch (nom) {
    case field::accept_encoding:
      return "Accept-Encoding";
    case field::content_encoding:
      return "Content-Encoding";
    case field::content_type:
      return "Content-Type";
    case field::cookie:
      return "Cookie";
    case field::host:
      return "Host";
    case field::if_none_match:
      return "If-None-Match";
    case field::origin:
      return "Origin";
  }
  return "";
}

// Sizes are compared first, since std::equal reads as many characters of `b` as `a` has.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return minuscule(x) == minuscule(y); });
}

void Demande::method(verb methode) {
  methode_ = methode;
  texte_methode_ = methode == verb::unknown ? std::string() : std::string(to_string(methode));
}

// The text is kept even when the method is unknown: "BREW" gives verb::unknown, yet
// method_string() still returns "BREW".
void Demande::method_string(std::string_view methode) {
  methode_ = string_to_verb(methode);
  texte_methode_ = std::string(methode);
}

// The new field goes to the end of the list, not to the place of those it replaces.
void Demande::set(std::string_view nom, std::string_view valeur) {
  std::erase_if(champs_, [nom](const auto& champ) { return iequals(champ.first, nom); });
  champs_.emplace_back(nom, valeur);
}

void Demande::insert(std::string_view nom, std::string_view valeur) {
  // Fields of one name stay together, in the order they came.
  auto apres = std::find_if(champs_.rbegin(), champs_.rend(),
                            [nom](const auto& champ) { return iequals(champ.first, nom); });
  // The search runs backwards, and base() of a reverse iterator is the position just after the
  // match. With Cookie, Host in the list, a second Cookie is inserted before Host.
  if (apres == champs_.rend())
    champs_.emplace_back(nom, valeur);
  else
    champs_.emplace(apres.base(), nom, valeur);
}

// The view points into the stored field: a later set() or insert() may leave it dangling.
std::optional<std::string_view> Demande::find(std::string_view nom) const {
  for (const auto& [n, v] : champs_)
    if (iequals(n, nom)) return v;
  return std::nullopt;
}

std::vector<std::string_view> Demande::values(std::string_view nom) const {
  std::vector<std::string_view> valeurs;
  for (const auto& [n, v] : champs_)
    if (iequals(n, nom)) valeurs.push_back(v);
  return valeurs;
}

}  // namespace qw::http
