// Resolution of ${...} references: ${cle}, ${section:cle}, ${env:NOM}.
#include <fmt/format.h>

#include <cstdlib>

#include "xni/motif.h"
#include "xni/noeuds.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3 {

namespace {

constexpr int MAX_DEPTH = 20;
// References may fan out: each level can repeat the one below many times, so
// the depth limit alone lets a few hundred bytes ask for gigabytes.
constexpr std::size_t MAX_RECHERCHES = 10'000;
constexpr std::size_t MAX_OCTETS = 1 << 20;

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

// What one value's resolution has spent; texte is the value, for messages.
struct XniFile::Budget {
  std::string_view texte;
  std::size_t recherches = 0;
  std::size_t octets = 0;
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
      // A NUL would cut the name and read another variable.
      if (cle.find('\0') != std::string::npos) return {};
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
                                  const Pile& pile, Budget& budget) const {
  if (depth > MAX_DEPTH) {
    throw XniError("interpolation trop profonde (référence circulaire ?) : " + xni::forme_citee(text));
  }
  // Counts the text that ends up in the value: what each level copies itself,
  // a resolved reference being counted by the level that resolves it.
  auto produire = [&](std::size_t n) {
    budget.octets += n;
    if (budget.octets > MAX_OCTETS) {
      throw XniError(fmt::format("interpolation trop longue (plus de {} Mo de texte) : {}", MAX_OCTETS >> 20,
                                 xni::forme_citee(budget.texte)));
    }
  };
  std::size_t copie_jusqua = 0;
  std::string r = var_re().remplacer(text, [&](const std::vector<std::string_view>& g) {
    const auto debut = static_cast<std::size_t>(g[0].data() - text.data());
    produire(debut - copie_jusqua);
    copie_jusqua = debut + g[0].size();
    if (++budget.recherches > MAX_RECHERCHES) {
      throw XniError(fmt::format("interpolation trop coûteuse (plus de {} références) : {}", MAX_RECHERCHES,
                                 xni::forme_citee(budget.texte)));
    }
    const Trouve t = _lookup(xni::trim(g[1]), section, pile);
    if (!t.valeur) {
      produire(g[0].size());
      return std::string(g[0]);
    }
    Pile suite = pile;
    suite.insert({t.section, t.cle});
    return _interpolate(*t.valeur, depth + 1, t.section, suite, budget);
  });
  produire(text.size() - copie_jusqua);
  return r;
}

std::string XniFile::_interpolate_valeur(std::string_view text, const std::optional<std::string>& section,
                                         const Pile& pile) const {
  Budget budget{text};
  return _interpolate(text, 0, section, pile, budget);
}

std::string XniFile::interpolate(std::string_view text, const std::optional<std::string>& section) const {
  return _interpolate_valeur(text, section, Pile{});
}

}  // namespace common3
