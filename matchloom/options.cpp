/*
 * Looks up a key and converts its value to the wanted kind, giving nothing for a missing key or an
 * unsuitable kind, so callers cannot tell the two apart. Only the two number getters convert;
 * texts are not parsed.
 */
#include "options.h"

#include <cmath>

namespace matchloom {

namespace {

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer refers into the map.
const OptionValue* find(const OptionMap& m, std::string_view key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<std::int64_t> GetInt(const OptionMap& m, std::string_view key) {
  const OptionValue* v = find(m, key);
  if (v == nullptr) return std::nullopt;
  if (auto* i = v->get<std::int64_t>()) return *i;
  if (auto* d = v->get<double>()) {
    // Only a number that is exactly an integer in range counts.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9.2233720368547758e18 &&
        *d < 9.2233720368547758e18) {
      // 3.0 gives 3 and 2.5 nothing. The upper bound is exclusive because 2^63 does not fit, and
      // casting it would be undefined.
      return static_cast<std::int64_t>(*d);
    }
  }
  return std::nullopt;
}

std::optional<double> GetFloat64(const OptionMap& m, std::string_view key) {
  const OptionValue* v = find(m, key);
  if (v == nullptr) return std::nullopt;
  if (auto* d = v->get<double>()) return *d;
  // Integers beyond 2^53 may be rounded here.
  if (auto* i = v->get<std::int64_t>()) return static_cast<double>(*i);
  return std::nullopt;
}

std::optional<bool> GetBool(const OptionMap& m, std::string_view key) {
  const OptionValue* v = find(m, key);
  if (v == nullptr) return std::nullopt;
  if (auto* b = v->get<bool>()) return *b;
  return std::nullopt;
}

std::optional<std::string> GetString(const OptionMap& m, std::string_view key) {
  const OptionValue* v = find(m, key);
  if (v == nullptr) return std::nullopt;
  if (auto* s = v->get<std::string>()) return *s;
  return std::nullopt;
}

std::optional<std::int64_t> GetInt(const Options& m, std::string_view key) {
  // The dereferenced map selects the OptionMap overload above, so this does not call itself.
  return m ? GetInt(*m, key) : std::nullopt;
}
std::optional<double> GetFloat64(const Options& m, std::string_view key) {
  return m ? GetFloat64(*m, key) : std::nullopt;
}
std::optional<bool> GetBool(const Options& m, std::string_view key) {
  return m ? GetBool(*m, key) : std::nullopt;
}
std::optional<std::string> GetString(const Options& m, std::string_view key) {
  return m ? GetString(*m, key) : std::nullopt;
}

}  // namespace matchloom
