// Value-level rules of the .xni format: comments, quotes, numbers, booleans.
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cmath>

#include "xni/lecteur.h"
#include "xni/motif.h"
#include "xni/texte.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3 {
namespace {

using namespace xni;

TEST(XniTexte, SplitComment) {
  struct Cas {
    std::string texte, contenu, commentaire;
  };
  // A "#" starts a comment at the beginning of the text or after a blank, unless it lies within a
  // closed pair of quotes; in "k = 'a # b" the quote never closes, so the text is cut. The blanks
  // before "#" go to the comment part, so joining both parts gives back the input.
  const Cas cas[] = {
      {"value # c", "value", " # c"},
      {"a#b", "a#b", ""},
      {"#c", "", "#c"},
      {"a=#b", "a=#b", ""},
      {"a\t# b", "a", "\t# b"},
      {"l'open # x", "l'open", " # x"},
      {"k = 'a # b' # c", "k = 'a # b'", " # c"},
      {"k='x # y'", "k='x # y'", ""},
      {"k = 'a # b", "k = 'a", " # b"},
      {"x ; y", "x ; y", ""},
      {"v   #", "v", "   #"},
  };
  for (const auto& c : cas) {
    auto [contenu, commentaire] = split_comment(c.texte);
    EXPECT_EQ(contenu, c.contenu) << c.texte;
    EXPECT_EQ(commentaire, c.commentaire) << c.texte;
  }
}

TEST(XniTexte, Unquote) {
  EXPECT_EQ(unquote("'abc'"), std::make_pair(std::string("abc"), std::optional<char>('\'')));
  EXPECT_EQ(unquote("''"), std::make_pair(std::string(""), std::optional<char>('\'')));
  // Just the outer pair is removed; a quote of the same kind inside stays.
  EXPECT_EQ(unquote("'a'b'"), std::make_pair(std::string("a'b"), std::optional<char>('\'')));
  // Without a matching pair the text comes back unchanged and no quote is reported. A lone quote
  // cannot serve as both ends.
  for (std::string s : {"'", "'abc", "'abc\"", "abc"}) {
    EXPECT_EQ(unquote(s), std::make_pair(s, std::optional<char>())) << s;
  }
}

TEST(XniTexte, IndentOf) {
  EXPECT_EQ(indent_of("\t  key = v"), "\t  ");
  EXPECT_EQ(indent_of("key"), "");
  EXPECT_EQ(indent_of("   "), "   ");
  // A no-break space counts as indentation, and both of its UTF-8 bytes are returned.
  EXPECT_EQ(indent_of("\u00a0x"), "\u00a0");
}

TEST(XniTexte, ToText) {
  EXPECT_EQ(to_text(true), "true");
  EXPECT_EQ(to_text(false), "false");
  EXPECT_EQ(to_text(XniValue()), "");
  EXPECT_EQ(to_text(30), "30");
  EXPECT_EQ(to_text(-7), "-7");
  // The ".0" keeps a double distinct from the integer 30 in the written file.
  EXPECT_EQ(to_text(30.0), "30.0");
  EXPECT_EQ(to_text(0.1), "0.1");
  EXPECT_EQ(to_text(0.5), "0.5");
  EXPECT_EQ(to_text(0.00001), "1e-05");
  EXPECT_EQ(to_text(0.0001), "0.0001");
  EXPECT_EQ(to_text(2.5e16), "2.5e+16");
  EXPECT_EQ(to_text(1e16), "1e+16");
  // This is the last double before 1e16, the point where the exponent form begins; at the small
  // end 0.0001 is still written out and 0.00001 is not.
  EXPECT_EQ(to_text(9999999999999998.0), "9999999999999998.0");
  EXPECT_EQ(to_text(-0.0), "-0.0");
  EXPECT_EQ(to_text(1.5e300), "1.5e+300");
  EXPECT_EQ(to_text(123.456), "123.456");
}

TEST(XniTexte, FormatValue) {
  struct Cas {
    std::string s;
    std::optional<char> quote;
    std::string attendu;
  };
  // Without a preferred quote, a value stays bare unless it is empty, has outer blanks, contains
  // "#" or a line break, starts with a quote, or looks like a block opening such as "[" or "{}". A
  // preferred quote gives way to the other kind when the value contains it, as in it's.
  const Cas cas[] = {
      {"abc", {}, "abc"},
      {"a 'b'", {}, "a 'b'"},
      {"[x]", {}, "[x]"},
      {"", {}, "\"\""},
      {" abc", {}, "\" abc\""},
      {"a#b", {}, "\"a#b\""},
      {"[", {}, "\"[\""},
      {"{}", {}, "\"{}\""},
      {"'hi' said", {}, "\"'hi' said\""},
      {"\"quoted", {}, "'\"quoted'"},
      {"a\nb", {}, "\"a\nb\""},
      {"abc", '\'', "'abc'"},
      {"it's", '\'', "\"it's\""},
      {"x\u00a0", {}, "\"x\u00a0\""},
  };
  for (const auto& c : cas) EXPECT_EQ(format_value(c.s, c.quote), c.attendu) << c.s;
}

// Before a comment, an opening quote left unclosed would hide the comment's
// "#" from the reader: such a value goes between quotes, and only then.
TEST(XniTexte, FormatValueAvantCommentaire) {
  struct Cas {
    std::string s;
    bool avant_commentaire;
    std::string attendu;
  };
  // A pair that closes, as in a 'b' c, is harmless, and so is a quote inside a word. A no-break
  // space does not count as the blank before an opening quote, so that value stays bare too.
  const Cas cas[] = {
      {"Open 'été", false, "Open 'été"}, {"Open 'été", true, "\"Open 'été\""},
      {"a ='b", true, "\"a ='b\""},      {"a 'b 'c 'd", true, "\"a 'b 'c 'd\""},
      {"a \"b", true, "'a \"b'"},        {"a 'b' c", true, "a 'b' c"},
      {"l'open", true, "l'open"},        {"a\u00a0'b", true, "a\u00a0'b"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(format_value(c.s, std::nullopt, true, c.avant_commentaire), c.attendu) << c.s;
  }
  // Quotes are required here, but the value contains both kinds, so there is nothing to enclose it
  // with.
  EXPECT_THROW(format_value("a 'b \"c", std::nullopt, true, true), XniError);
}

TEST(XniTexte, FormatValueErrors) {
  try {
    // The third argument forbids line breaks, as list items require; by default they are allowed
    // inside quotes.
    format_value("a\nb", std::nullopt, false);
    FAIL();
  } catch (const XniError& e) {
    EXPECT_STREQ(e.what(), "retour à la ligne interdit dans un élément : 'a\\nb'");
    // The text comes from a caller and not from a line of a file, so the error carries no line
    // number.
    EXPECT_FALSE(e.lineno);
  }
  try {
    format_value(" a'\"", std::nullopt);
    FAIL();
  } catch (const XniError& e) {
    EXPECT_STREQ(e.what(), "impossible de mettre la valeur entre quotes : ' a\\'\"'");
  }
}

TEST(XniTexte, FormatComment) {
  EXPECT_EQ(format_comment(std::nullopt), "");
  EXPECT_EQ(format_comment(""), "");
  EXPECT_EQ(format_comment("en secondes"), "  # en secondes");
  EXPECT_EQ(format_comment("#x"), "  #x");
  EXPECT_EQ(format_comment("  # y  "), "  # y");
  // A comment of blanks is not the same as an empty one: it still produces the "#" with its space.
  EXPECT_EQ(format_comment("   "), "  # ");
}

TEST(XniTexte, FormeCitee) {
  EXPECT_EQ(forme_citee("abc"), "'abc'");
  EXPECT_EQ(forme_citee("l'heure"), "\"l'heure\"");
  // With both kinds of quotes in the text, single quotes are used and the inner single one is
  // escaped.
  EXPECT_EQ(forme_citee("a'b\"c"), "'a\\'b\"c'");
  EXPECT_EQ(forme_citee("a\\b\tc\rd"), "'a\\\\b\\tc\\rd'");
  // Characters that would not show are escaped with two, four or eight hexadecimal digits
  // depending on their size; the accented letters and the plain space are left alone.
  EXPECT_EQ(forme_citee("\x01\u00a0\u200b\U000F0000 été"), "'\\x01\\xa0\\u200b\\U000f0000 été'");
}

TEST(XniTexte, Erreurs) {
  XniError e("clé vide", 12);
  EXPECT_STREQ(e.what(), "ligne 12 : clé vide");
  EXPECT_EQ(e.lineno, 12);
  EXPECT_STREQ(XniError("clé vide").what(), "clé vide");
  XniError zero("clé vide", 0);
  EXPECT_STREQ(zero.what(), "clé vide");
  EXPECT_EQ(zero.lineno, 0);
  XniKeyError k("section [x] absente");
  EXPECT_STREQ(k.what(), "section [x] absente");
  const XniError& base = k;
  EXPECT_FALSE(base.lineno);
}

TEST(XniTexte, EstFaux) {
  for (XniValue v : {XniValue("0"), XniValue(" Faux "), XniValue("OFF"), XniValue("non")})
    EXPECT_TRUE(est_faux(v));
  // Only text can match here: the boolean false and the integer 0 do not count as one of the false
  // words.
  for (XniValue v : {XniValue(""), XniValue("  "), XniValue("nope"), XniValue("1"), XniValue(),
                     XniValue(false), XniValue(0)}) {
    EXPECT_FALSE(est_faux(v)) << to_text(v);
  }
}

TEST(XniTexte, EstVrai) {
  // This is not the opposite of est_faux: an empty text and the boolean false are neither true nor
  // false by these two functions.
  for (XniValue v : {XniValue(), XniValue(false), XniValue(0), XniValue(""), XniValue("   "), XniValue("0"),
                     XniValue("false"), XniValue(" non "), XniValue(XniValue::List{}), XniValue(0.0)}) {
    EXPECT_FALSE(est_vrai(v)) << to_text(v);
  }
  // Text that is not a known word, such as "x", is true, and a list is true as soon as it has an
  // item, even "0".
  for (XniValue v : {XniValue("1"), XniValue("2"), XniValue("oui"), XniValue("x"), XniValue(true),
                     XniValue(1), XniValue(2.5), XniValue(XniValue::List{"0"})}) {
    EXPECT_TRUE(est_vrai(v)) << to_text(v);
  }
}

TEST(XniTexte, Entier) {
  struct Cas {
    std::string texte;
    std::optional<std::int64_t> attendu;
  };
  // Digits of other scripts are accepted. Both ends of the 64-bit range convert and one step
  // beyond gives no value. An underscore must stand alone between two digits.
  const Cas cas[] = {
      {"12", 12},
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"1_000", 1000},
      {"\u0661\u0662", 12},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", {}},
      {"-9223372036854775809", {}},
      {"12.0", {}},
      {"1e3", {}},
      {"0x10", {}},
      {"12a", {}},
      {"1 2", {}},
      {"", {}},
      {"_1", {}},
      {"1_", {}},
      {"1__0", {}},
      {"+", {}},
      {"--1", {}},
  };
  for (const auto& c : cas) EXPECT_EQ(en_entier(c.texte), c.attendu) << c.texte;
}

TEST(XniTexte, Nombre) {
  struct Cas {
    std::string texte;
    std::optional<double> attendu;
  };
  // Too large an exponent gives infinity, whereas an integer that is too large gives no value. The
  // last row shows that blanks are not trimmed at this level, so a caller has to do it first.
  const Cas cas[] = {
      {"12", 12.0},
      {"1.5e3", 1500.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"5.25", 5.25},
      {"-Inf", -HUGE_VAL},
      {"infinity", HUGE_VAL},
      {"1_0.2_5", 10.25},
      {"1E-2", 0.01},
      {"1e+1_0", 1e10},
      {"1e999", HUGE_VAL},
      {"\u0661.5", 1.5},
      {"1,5", {}},
      {"", {}},
      {".", {}},
      {"e5", {}},
      {"1e", {}},
      {"0x1p3", {}},
      {"1_.5", {}},
      {"1._5", {}},
      {"inf1", {}},
      {"in", {}},
      {" 1", {}},
  };
  for (const auto& c : cas) EXPECT_EQ(en_nombre(c.texte), c.attendu) << c.texte;
  // NaN is not equal to itself, so it cannot be checked through the table.
  EXPECT_TRUE(std::isnan(*en_nombre("NaN")));
  EXPECT_TRUE(std::isnan(*en_nombre("-nan")));
}

TEST(XniTexte, Booleen) {
  for (std::string v : {"Oui", "VRAI", "on", "1", "true", "YES"}) EXPECT_EQ(en_booleen(v), true) << v;
  for (std::string v : {"Non", "faux", "0", "OFF"}) EXPECT_EQ(en_booleen(v), false) << v;
  // Unknown words give no value rather than false, which lets the caller report them.
  for (std::string v : {"", "peut-être", "y", "o ui"}) EXPECT_EQ(en_booleen(v), std::nullopt) << v;
}

TEST(XniTexte, LignesEtEspaces) {
  EXPECT_TRUE(decouper_lignes("").empty());
  // A line end closes its line and does not start another, so one "\n" is one empty line and not
  // two.
  EXPECT_EQ(decouper_lignes("\n"), std::vector<std::string>{""});
  EXPECT_EQ(decouper_lignes("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // U+001F is trimmed as a blank but does not split lines. The literal is cut after \x1c because d
  // is a hexadecimal digit.
  EXPECT_EQ(decouper_lignes("a\vb\fc\x1c"
                            "d\u2028e\u0085f\x1fg"),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f\x1fg"}));
  EXPECT_EQ(trim("\u3000 \t x y \u2029\x1f"), "x y");
  EXPECT_EQ(trim("\u200bx\ufeff"), "\u200bx\ufeff");
}

// The header pattern spells \s out; it must agree with trimming on every code point.
TEST(XniTexte, EspacesDuMotifEgauxAuTrim) {
  Motif espace(ESPACE);
  for (CodePoint c = 0; c < 0x110000; ++c) {
    // Surrogates are not characters and have no valid UTF-8 form.
    if (c >= 0xD800 && c < 0xE000) continue;
    // Four bytes is the longest UTF-8 sequence; the macro writes without a bounds check and
    // advances n, and the string is then cut to the n bytes used.
    std::string s(4, '\0');
    std::size_t n = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(s.data()), n, c);
    s.resize(n);
    // An ASSERT stops at the first mismatch, where an EXPECT could print over a million failures.
    ASSERT_EQ(espace.correspond_entier(s), est_espace(c)) << std::hex << c;
  }
}

}  // namespace
}  // namespace common3
