// Whatever set accepts and the writer writes reads back equal: values,
// comments, section and key names chosen at random among the characters that
// matter to the line grammar.
#include <gtest/gtest.h>

#include <random>

#include "xni/fichier.h"
#include "xni/test_outils.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3 {
namespace {

using namespace std::string_literals;

const std::vector<std::string> MORCEAUX = {
    "a",       "é",   " ",    "\t",     "#",      ";",      "=",
    "'",       "\"",  "[",    "]",      "{",      "}",      "-",
    ":",       "$",   "${a}", "\\",     "x y",    "[]",     "\n",
    "\r",      "\0"s, "\x0b", "\u00a0", "\u0085", "\u2028", "\xEF\xBB\xBF",
    "d'après",
};

class Hasard {
 public:
  std::size_t entre(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }

  std::string texte(std::size_t max_morceaux) {
    std::string r;
    for (std::size_t n = entre(max_morceaux + 1); n > 0; --n) r += MORCEAUX[entre(MORCEAUX.size())];
    return r;
  }

  XniValue valeur() {
    switch (entre(6)) {
      case 0: {
        XniValue::List l;
        for (std::size_t n = entre(4); n > 0; --n) l.emplace_back(texte(4));
        return l;
      }
      case 1: {
        XniDict d;
        for (std::size_t n = entre(4); n > 0; --n) d.insert_or_assign(texte(3), texte(4));
        return d;
      }
      case 2:
        return static_cast<std::int64_t>(entre(100)) - 50;
      default:
        return texte(6);
    }
  }

  std::optional<std::string> commentaire() {
    if (entre(2) == 0) return std::nullopt;
    return texte(4);
  }

  template <class T>
  const T& parmi(const std::vector<T>& v) {
    return v[entre(v.size())];
  }

 private:
  std::mt19937 gen_{20261217};
};

TEST(XniAllerRetour, SetPuisRelecture) {
  const std::string depart =
      xni::lire_octets(std::string(TEST_SRC_DIR) + "/testdata/xni/event-apostrophe-comment.xni");
  Hasard h;
  std::string texte = depart;
  int ecrits = 0;
  for (int i = 0; i < 3000; ++i) {
    // From a hand-written file, or from nothing, where a new key lands on the first line.
    if (i % 100 == 0) texte = i % 200 == 0 ? depart : "";
    XniFile f = loads(texte);
    std::vector<std::string> sections = f.sections();
    sections.push_back(DEFAULT_SECTION);
    const std::string section = h.entre(4) == 0 ? h.texte(3) : h.parmi(sections);
    std::vector<std::string> cles{h.texte(3)};
    if (f.has_section(section) && !f.options(section).empty()) cles = f.options(section);
    const std::string cle = h.entre(3) == 0 ? h.texte(3) : h.parmi(cles);
    const XniValue valeur = h.valeur();
    const std::optional<std::string> commentaire = h.commentaire();
    const std::string cas = "section " + xni::forme_citee(section) + ", clé " + xni::forme_citee(cle) +
                            ", valeur " + xni::forme_citee(to_text(valeur)) + ", commentaire " +
                            xni::forme_citee(commentaire.value_or("<absent>"));

    if (!accepte([&] { f.set(section, cle, valeur, commentaire); })) continue;
    std::string ecrit;
    // Values the format cannot write (a line feed in an item, both quotes) fail here, not in set.
    if (!accepte([&] { ecrit = f.dumps(); })) continue;
    XniFile relu;
    ASSERT_NO_THROW(relu = loads(ecrit)) << cas << "\n" << ecrit;
    ASSERT_EQ(relu.get(section, cle, std::nullopt, true), stockee(valeur)) << cas << "\n" << ecrit;
    ASSERT_EQ(contenu(relu), contenu(f)) << cas << "\n" << ecrit;
    ASSERT_EQ(relu.dumps(), ecrit) << cas;
    texte = ecrit;
    ++ecrits;
  }
  // The property must not hold only because nearly everything was refused.
  EXPECT_GT(ecrits, 1000);
}

}  // namespace
}  // namespace common3
