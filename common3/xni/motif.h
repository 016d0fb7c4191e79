// A compiled PCRE2 pattern (UTF mode) with the few operations the format needs.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common3::xni {

class Motif {
 public:
  explicit Motif(std::string_view motif, std::uint32_t options = 0);

  // Captured groups (0 = whole match) of the first match, or none.
  std::optional<std::vector<std::string_view>> chercher(std::string_view sujet) const;
  // True when the whole subject matches.
  bool correspond_entier(std::string_view sujet) const;
  // Every match from left to right without overlap; the text between is copied,
  // each match replaced by what remplacer returns given its groups.
  std::string remplacer(
      std::string_view sujet,
      const std::function<std::string(const std::vector<std::string_view>&)>& remplacer) const;

 private:
  struct Libere {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
  };
  std::unique_ptr<pcre2_code, Libere> code_;
  std::unique_ptr<pcre2_code, Libere> code_entier_;
};

}  // namespace common3::xni
