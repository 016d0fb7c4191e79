// Resolution of ${...} references: ${cle}, ${section:cle}, ${env:NOM}.
#include <cstdlib>

#include "xni/motif.h"
#include "xni/noeuds.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3 {

namespace {

constexpr int MAX_DEPTH = 20;

const xni::Motif& var_re() {
  static const xni::Motif m(R"(\$\{([^}]+)\})");
  return m;
}

}  // namespace

struct XniFile::Trouve {
  std::optional<std::string> valeur;
  std::optional<std::string> section;
  std::optional<std::string> cle;
};

std::optional<std::string> XniFile::_vars_section() const {
  for (const char* nom : {"vars", "var"}) {
    if (has_section(nom)) return nom;
  }
  return std::nullopt;
}

XniFile::Trouve XniFile::_lookup(std::string_view ref, const std::optional<std::string>& section,
                                 const Pile& pile) const {
  std::optional<std::string> choisie;
  std::string cle;
  if (const std::size_t deux_points = ref.find(':'); deux_points != std::string_view::npos) {
    std::string partie(xni::trim(ref.substr(0, deux_points)));
    cle = std::string(xni::trim(ref.substr(deux_points + 1)));
    if (partie == "env" && !has_section("env")) {
      const char* v = std::getenv(cle.c_str());
      if (!v) return {};
      return {std::string(v), std::nullopt, std::nullopt};
    }
    choisie = partie;
  } else {
    cle = std::string(ref);
    const bool meme_section = section && _trouver(*section, cle) && !pile.contains({*section, cle});
    choisie = meme_section ? section : _vars_section();
  }
  if (!choisie) return {};
  const xni::Entry* e = _trouver(*choisie, cle);
  if (!e || e->kind != xni::Kind::scalar) return {};
  return {e->value, choisie, cle};
}

std::string XniFile::_interpolate(std::string_view text, int depth, const std::optional<std::string>& section,
                                  const Pile& pile) const {
  if (depth > MAX_DEPTH) {
    throw XniError("interpolation trop profonde (référence circulaire ?) : " + xni::forme_citee(text));
  }
  return var_re().remplacer(text, [&](const std::vector<std::string_view>& g) {
    const Trouve t = _lookup(xni::trim(g[1]), section, pile);
    if (!t.valeur) return std::string(g[0]);
    Pile suite = pile;
    suite.insert({t.section, t.cle});
    return _interpolate(*t.valeur, depth + 1, t.section, suite);
  });
}

std::string XniFile::interpolate(std::string_view text, const std::optional<std::string>& section) const {
  return _interpolate(text, 0, section, Pile{});
}

}  // namespace common3
