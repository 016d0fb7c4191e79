#pragma once
// The command-line flag parser of the sub-commands: one or two dashes ("-json" is "--json"), a value
// after "=" or in the next argument, boolean flags set by their name alone, parsing stops at the first
// non-flag or after "--". Errors and the usage listing go to the error stream.
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace matchloom::cmd {

class FlagSet {
 public:
  FlagSet(std::string name, std::ostream& err) : name_(std::move(name)), err_(err) {}

  // Defining a flag gives a reference to its value, valid as long as the set lives.
  std::string& String(const std::string& name, std::string def, std::string usage);
  bool& Bool(const std::string& name, bool def, std::string usage);
  double& Float(const std::string& name, double def, std::string usage);

  // False after an error (the message and the usage listing are written) or after -help / -h.
  bool Parse(const std::vector<std::string>& args);
  // Whether the flag appeared on the command line.
  bool Given(const std::string& name) const { return given_.count(name) > 0; }
  // Whether the set defines the flag (its name without dashes).
  bool Defined(const std::string& name) const { return flags_.count(name) > 0; }
  void PrintUsage() const;

 private:
  struct Flag {
    std::string usage;
    std::string def;  // the default as printed
    std::variant<std::string, bool, double> value;
  };
  Flag& define(const std::string& name, std::string usage, std::string def,
               std::variant<std::string, bool, double> value);
  bool fail(const std::string& message) const;

  std::string name_;
  std::ostream& err_;
  std::map<std::string, Flag> flags_;  // sorted by name: the usage listing order
  std::map<std::string, bool> given_;
};

}  // namespace matchloom::cmd
