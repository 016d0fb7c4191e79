// An HTTP request as it came in, with the methods, statuses and header names the server speaks, in
// plain types: routes, handlers and their tests see no transport. The listener fills it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qw::http {

enum class verb { unknown, delete_, get, head, post, put, options, patch };

// Spelt as on the wire ("GET"); "<unknown>" for a method the server does not know.
std::string_view to_string(verb methode);
// The method of that name; unknown for any other.
verb string_to_verb(std::string_view methode);

// The code itself: any other code is a value of the type too.
enum class status : unsigned {
  ok = 200,
  not_modified = 304,
  bad_request = 400,
  forbidden = 403,
  not_found = 404,
  conflict = 409,
  payload_too_large = 413,
  misdirected_request = 421,
  request_header_fields_too_large = 431,
  internal_server_error = 500,
  service_unavailable = 503,
};

// The standard reason phrase ("Not Found"); "<unknown-status>" for an unknown code.
std::string_view obsolete_reason(status statut);

enum class field { accept_encoding, content_encoding, content_type, cookie, host, if_none_match, origin };

std::string_view to_string(field nom);

// A request's method, target, header fields (names compared case-insensitively, repeated fields kept
// in order) and body.
class Demande {
 public:
  verb method() const { return methode_; }
  void method(verb methode);
  std::string_view method_string() const { return texte_methode_; }
  void method_string(std::string_view methode);
  std::string_view target() const { return cible_; }
  void target(std::string_view cible) { cible_ = std::string(cible); }
  unsigned version() const { return version_; }
  void version(unsigned version) { version_ = version; }
  std::string& body() { return corps_; }
  const std::string& body() const { return corps_; }

  // Replaces every field of that name.
  void set(std::string_view nom, std::string_view valeur);
  void set(field nom, std::string_view valeur) { set(to_string(nom), valeur); }
  // Adds a field after those of the same name.
  void insert(std::string_view nom, std::string_view valeur);
  // The first field of that name.
  std::optional<std::string_view> find(std::string_view nom) const;
  std::optional<std::string_view> find(field nom) const { return find(to_string(nom)); }
  // Every field of that name, in order.
  std::vector<std::string_view> values(std::string_view nom) const;
  std::vector<std::string_view> values(field nom) const { return values(to_string(nom)); }

 private:
  verb methode_ = verb::unknown;
  std::string texte_methode_;
  std::string cible_;
  unsigned version_ = 11;
  std::vector<std::pair<std::string, std::string>> champs_;
  std::string corps_;
};

// ASCII letters compared without case, as header names are.
bool iequals(std::string_view a, std::string_view b);

}  // namespace qw::http
