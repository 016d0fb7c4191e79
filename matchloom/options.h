#pragma once
// Option maps: text keys to values of a dynamic kind, filled from TRF directives and command-line flags and
// read by the systems through the four getters.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace matchloom {

struct OptionValue;
using OptionList = std::vector<OptionValue>;
using OptionMap = std::map<std::string, OptionValue, std::less<>>;

struct OptionValue {
  std::variant<std::monostate, bool, std::int64_t, double, std::string, OptionList, OptionMap> value;

  OptionValue() = default;
  OptionValue(bool v) : value(v) {}
  OptionValue(int v) : value(std::int64_t{v}) {}
  OptionValue(std::int64_t v) : value(v) {}
  OptionValue(double v) : value(v) {}
  OptionValue(const char* v) : value(std::string(v)) {}
  OptionValue(std::string v) : value(std::move(v)) {}
  OptionValue(OptionList v) : value(std::move(v)) {}
  OptionValue(OptionMap v) : value(std::move(v)) {}

  template <class T>
  const T* get() const {
    return std::get_if<T>(&value);
  }
  bool operator==(const OptionValue&) const = default;
};

// An option map that may be absent (an absent map reads as empty).
using Options = std::optional<OptionMap>;

// Each getter gives the value when the key is present with an acceptable kind, else nothing.
// GetInt: an integer, or a number without fraction.
std::optional<std::int64_t> GetInt(const OptionMap& m, std::string_view key);
// GetFloat64: a number, or an integer (converted).
std::optional<double> GetFloat64(const OptionMap& m, std::string_view key);
std::optional<bool> GetBool(const OptionMap& m, std::string_view key);
std::optional<std::string> GetString(const OptionMap& m, std::string_view key);

std::optional<std::int64_t> GetInt(const Options& m, std::string_view key);
std::optional<double> GetFloat64(const Options& m, std::string_view key);
std::optional<bool> GetBool(const Options& m, std::string_view key);
std::optional<std::string> GetString(const Options& m, std::string_view key);

}  // namespace matchloom
