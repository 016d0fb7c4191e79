#include "xni/motif.h"

#include <stdexcept>

namespace common3::xni {

namespace {

struct LibereDonnees {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};
using Donnees = std::unique_ptr<pcre2_match_data, LibereDonnees>;

pcre2_code* compiler(std::string_view motif, std::uint32_t options) {
  int erreur = 0;
  PCRE2_SIZE position = 0;
  pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(motif.data()), motif.size(),
                                PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | options, &erreur, &position, nullptr);
  if (!c) throw std::logic_error("motif invalide : " + std::string(motif));
  return c;
}

std::vector<std::string_view> groupes(std::string_view sujet, pcre2_match_data* d, int n) {
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(d);
  std::vector<std::string_view> r;
  for (int i = 0; i < n; ++i) {
    if (ov[2 * i] == PCRE2_UNSET) {
      r.emplace_back();
    } else {
      r.push_back(sujet.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]));
    }
  }
  return r;
}

}  // namespace

Motif::Motif(std::string_view motif, std::uint32_t options)
    : code_(compiler(motif, options)),
      code_entier_(compiler("(?:" + std::string(motif) + ")\\z", options | PCRE2_ANCHORED)) {}

std::optional<std::vector<std::string_view>> Motif::chercher(std::string_view sujet) const {
  Donnees d(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
  int n = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(sujet.data()), sujet.size(), 0, 0, d.get(),
                      nullptr);
  if (n <= 0) return std::nullopt;
  return groupes(sujet, d.get(), n);
}

bool Motif::correspond_entier(std::string_view sujet) const {
  Donnees d(pcre2_match_data_create_from_pattern(code_entier_.get(), nullptr));
  return pcre2_match(code_entier_.get(), reinterpret_cast<PCRE2_SPTR>(sujet.data()), sujet.size(), 0, 0,
                     d.get(), nullptr) > 0;
}

std::string Motif::remplacer(
    std::string_view sujet, const std::function<std::string(const std::vector<std::string_view>&)>& f) const {
  Donnees d(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
  std::string r;
  std::size_t debut = 0;
  while (debut <= sujet.size()) {
    int n = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(sujet.data()), sujet.size(), debut, 0,
                        d.get(), nullptr);
    if (n <= 0) break;
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(d.get());
    r.append(sujet.substr(debut, ov[0] - debut));
    r += f(groupes(sujet, d.get(), n));
    if (ov[1] == ov[0]) {
      // An empty match: copy one byte and go on, so the scan always advances.
      if (ov[1] < sujet.size()) r += sujet[ov[1]];
      debut = ov[1] + 1;
    } else {
      debut = ov[1];
    }
  }
  if (debut < sujet.size()) r.append(sujet.substr(debut));
  return r;
}

}  // namespace common3::xni
