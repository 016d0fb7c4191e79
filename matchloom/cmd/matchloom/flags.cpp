/*
 * Parses command-line flags against a table keyed by flag name. Each definition stores its default
 * in the table and hands out a reference to that same storage, which Parse later overwrites, so
 * callers read their references after Parse. Errors in Parse go through one helper that prints the
 * message and the usage listing and returns false; flags set before the error keep their new
 * values.
 */
#include "flags.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "errors.h"
#include "text.h"

namespace matchloom::cmd {

namespace {

// Zero comes out as "0", the text PrintUsage compares with to leave out a zero default.
std::string formatDefault(double v) {
  // The shortest text that reads back to the value, as the listing shows defaults.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Parses a number flag's value; the error text is "parse error" or "value out of range".
bool parseNumber(std::string_view s, double& out, std::string& error) {
  // from_chars takes a leading minus but no plus, so the sign is stripped here and applied at the
  // end.
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  std::string lower = ToLower(body);
  if (lower == "inf" || lower == "infinity") {
    out = negative ? -INFINITY : INFINITY;
    return true;
  }
  if (lower == "nan") {
    out = NAN;
    return true;
  }
  double v = 0;
  auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  // The whole text must be consumed, so "1.5x" fails. A second sign is refused explicitly: "--5"
  // leaves "-5", which from_chars would accept. An overflow such as "1e999" is consumed in full
  // and so reaches the range check below.
  if (body.empty() || res.ptr != body.data() + body.size() || lower.find_first_of("+-") == 0) {
    error = "parse error";
    return false;
  }
  if (res.ec == std::errc::result_out_of_range) {
    error = "value out of range";
    return false;
  }
  if (res.ec != std::errc()) {
    error = "parse error";
    return false;
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

FlagSet::Flag& FlagSet::define(const std::string& name, std::string usage, std::string def,
                               std::variant<std::string, bool, double> value) {
  // Map entries don't move when others are added, so references handed out earlier stay valid as
  // more flags are defined.
  auto& f = flags_[name];
  f.usage = std::move(usage);
  f.def = std::move(def);
  f.value = std::move(value);
  return f;
}

std::string& FlagSet::String(const std::string& name, std::string def, std::string usage) {
  // The default is passed twice, as printed text and as starting value, so the listing still shows
  // it after Parse has changed the value.
  auto& f = define(name, std::move(usage), def, def);
  return std::get<std::string>(f.value);
}

bool& FlagSet::Bool(const std::string& name, bool def, std::string usage) {
  auto& f = define(name, std::move(usage), def ? "true" : "false", def);
  return std::get<bool>(f.value);
}

double& FlagSet::Float(const std::string& name, double def, std::string usage) {
  auto& f = define(name, std::move(usage), formatDefault(def), def);
  return std::get<double>(f.value);
}

void FlagSet::PrintUsage() const {
  err_ << "Usage of " << name_ << ":\n";
  for (const auto& [name, f] : flags_) {
    std::string line = "  -" + name;
    bool zero = false;
    if (std::holds_alternative<std::string>(f.value)) {
      line += " string";
      zero = f.def.empty();
    } else if (std::holds_alternative<double>(f.value)) {
      line += " float";
      zero = f.def == "0";
    } else {
      zero = f.def == "false";
    }
    // Only a one-letter boolean such as "  -v" fits in 4 characters and keeps its usage on the
    // same line; "  -o string" has 11 and wraps.
    line += line.size() <= 4 ? "\t" : "\n    \t";
    line += f.usage;
    if (!zero) {
      line += std::holds_alternative<std::string>(f.value) ? fmt::format(" (default {})", Quote(f.def))
                                                           : fmt::format(" (default {})", f.def);
    }
    err_ << line << "\n";
  }
}

bool FlagSet::fail(const std::string& message) const {
  err_ << message << "\n";
  PrintUsage();
  return false;
}

bool FlagSet::Parse(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size();) {
    const std::string& s = args[i];
    // A lone "-" counts as a non-flag and ends parsing successfully, like any other positional
    // argument.
    if (s.size() < 2 || s[0] != '-') return true;
    std::size_t dashes = 1;
    if (s[1] == '-') {
      dashes = 2;
      if (s.size() == 2) return true;  // "--" ends the flags
    }
    std::string name = s.substr(dashes);
    if (name.empty() || name[0] == '-' || name[0] == '=') return fail("bad flag syntax: " + s);
    // From here `i` points at the argument after the flag, which may be its value.
    ++i;
    bool hasValue = false;
    std::string value;
    // Only the first "=" splits: "-o=a=b" gives "a=b", and "-o=" gives an empty value that still
    // counts as given.
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.erase(eq);
      hasValue = true;
    }
    auto it = flags_.find(name);
    if (it == flags_.end()) {
      // Reached only when the set doesn't define the name itself, so a set may have its own "h"
      // flag.
      if (name == "help" || name == "h") {
        PrintUsage();
        return false;
      }
      return fail("flag provided but not defined: -" + name);
    }
    auto& f = it->second;
    // A boolean never takes the next argument: "-json false" sets it to true, then parsing stops
    // at "false".
    if (auto* b = std::get_if<bool>(&f.value)) {
      if (hasValue) {
        auto v = ParseBool(value);
        if (!v) return fail(fmt::format("invalid boolean value {} for -{}: parse error", Quote(value), name));
        *b = *v;
      } else {
        *b = true;
      }
    } else {
      // The next argument is taken as it stands, even with a leading dash: "-o -x" stores "-x".
      if (!hasValue && i < args.size()) {
        value = args[i++];
        hasValue = true;
      }
      if (!hasValue) return fail("flag needs an argument: -" + name);
      if (auto* str = std::get_if<std::string>(&f.value)) {
        *str = value;
      } else {
        std::string error;
        // parseNumber writes its result only on success, so a bad value leaves the previous number
        // in place.
        if (!parseNumber(value, std::get<double>(f.value), error)) {
          return fail(fmt::format("invalid value {} for flag -{}: {}", Quote(value), name, error));
        }
      }
    }
    // Recorded only once the value is accepted, and also when it equals the default, which lets
    // Given tell the two cases apart.
    given_[name] = true;
  }
  return true;
}

}  // namespace matchloom::cmd
