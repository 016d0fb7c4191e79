// Typed reading, variables and ${...} interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "xni/test_outils.h"
#include "xni_document.h"

namespace common3 {
namespace {

using namespace std::string_literals;

using L = XniValue::List;

// Loading accepts the oversized value of i without complaint; the failure comes from the typed
// read, so one bad number does not stop its neighbours from being read.
TEST(XniLectureTypee, Entiers) {
  XniFile f = loads(
      "[vars]\nv = 12\n[event]\na = 12\nb = \"  12 \"\nc = ${v}\nd = +7\ne = -0\ng = 007\nh = 1_000\n"
      "i = 99999999999999999999\n");
  // The key b shows that blanks inside the quotes are dropped before conversion, and c that ${v}
  // is replaced first and the resulting text converted afterwards.
  const std::pair<const char*, std::int64_t> bons[] = {{"a", 12}, {"b", 12}, {"c", 12},  {"d", 7},
                                                       {"e", 0},  {"g", 7},  {"h", 1000}};
  for (auto [cle, n] : bons) EXPECT_EQ(f.get_int("event", cle), n) << cle;
  // The value has twenty digits while INT64_MAX has nineteen, so overflow is reported as "not an
  // integer" rather than clamped or wrapped.
  EXPECT_EQ(message_xni([&] { f.get_int("event", "i"); }),
            "[event] i : '99999999999999999999' n'est pas un entier");
}

TEST(XniLectureTypee, MessagesDeConversion) {
  // The value of m runs over two physical lines inside its quotes, l and d are empty blocks, and r
  // refers to a key that exists nowhere.
  XniFile f = loads(
      "[event]\npage_refresh = \"\"\nmot = vingt\nh = \"l'heure\"\nm = 'a\nb'\nr = ${absent}\nf = 1,5\n"
      "b = peut-être\nl = [\n]\nd = {\n}\n");
  struct Cas {
    std::function<void()> lecture;
    std::string message;
  };
  // A fallback covers a missing key, not a bad value: page_refresh is present but empty, so
  // passing 5 still raises, and so does passing 1 for the list l. The reference in r stays as
  // literal text and then fails conversion. The quoted form in the message changes to double
  // quotes around an apostrophe and writes a line break as \n, which keeps the message on one
  // line.
  const Cas cas[] = {
      {[&] { f.get_int("event", "page_refresh"); }, "[event] page_refresh : '' n'est pas un entier"},
      {[&] { f.get_int("event", "page_refresh", 5); }, "[event] page_refresh : '' n'est pas un entier"},
      {[&] { f.get_int("event", "mot"); }, "[event] mot : 'vingt' n'est pas un entier"},
      {[&] { f.get_int("event", "h"); }, "[event] h : \"l'heure\" n'est pas un entier"},
      {[&] { f.get_int("event", "m"); }, "[event] m : 'a\\nb' n'est pas un entier"},
      {[&] { f.get_int("event", "r"); }, "[event] r : '${absent}' n'est pas un entier"},
      {[&] { f.get_float("event", "f"); }, "[event] f : '1,5' n'est pas un nombre"},
      {[&] { f.get_bool("event", "b"); }, "[event] b : 'peut-être' n'est pas un booléen"},
      {[&] { f.get_bool("event", "page_refresh", true); }, "[event] page_refresh : '' n'est pas un booléen"},
      {[&] { f.get_int("event", "l", 1); }, "[event] l n'est pas une valeur simple"},
      {[&] { f.get_float("event", "d"); }, "[event] d n'est pas une valeur simple"},
      {[&] { f.get_list("event", "mot"); }, "[event] mot n'est pas un liste"},
      {[&] { f.get_list("event", "d", std::vector<std::string>{}); }, "[event] d n'est pas un liste"},
      {[&] { f.get_dict("event", "l"); }, "[event] l n'est pas un dict"},
      {[&] { f.get_int("event", "x"); }, "clé 'x' absente de [event]"},
      {[&] { f.get_list("autre", "x"); }, "clé 'x' absente de [autre]"},
      {[&] { loads("version = [\n]\n").get_int("", "version"); }, "[] version n'est pas une valeur simple"},
  };
  for (const auto& c : cas) EXPECT_EQ(message_xni(c.lecture), c.message);
  // The table compares texts alone; this pins the exception type, which lets a caller tell a
  // missing key from a value that does not convert.
  EXPECT_THROW(f.get_int("event", "x"), XniKeyError);
}

TEST(XniLectureTypee, NombresEtBooleens) {
  // The words mix French and English and vary in case, since matching must not depend on either.
  XniFile f =
      loads("[s]\na = 12\nb = 1.5e3\nc = -Inf\nt1 = Oui\nt2 = VRAI\nt3 = on\nf1 = Non\nf2 = faux\nf3 = 0\n");
  EXPECT_EQ(f.get_float("s", "a"), 12.0);
  EXPECT_EQ(f.get_float("s", "b"), 1500.0);
  EXPECT_EQ(f.get_float("s", "c"), -HUGE_VAL);
  for (const char* k : {"t1", "t2", "t3"}) EXPECT_TRUE(f.get_bool("s", k)) << k;
  for (const char* k : {"f1", "f2", "f3"}) EXPECT_FALSE(f.get_bool("s", k)) << k;
}

TEST(XniLectureTypee, Replis) {
  XniFile f = loads("[event]\nl = [\n]\n");
  EXPECT_EQ(f.get_int("event", "x", 5), 5);
  // A missing section is treated like a missing key, so the fallback applies here too.
  EXPECT_EQ(f.get_int("absente", "x", 5), 5);
  EXPECT_EQ(f.get_float("event", "x", 2.5), 2.5);
  EXPECT_TRUE(f.get_bool("event", "x", true));
  EXPECT_EQ(f.get_list("event", "x", std::vector<std::string>{"d"}), std::vector<std::string>{"d"});
  // A list that is present but empty is a real value: it is returned without a fallback and
  // without an error.
  EXPECT_EQ(f.get_list("event", "l"), std::vector<std::string>{});
  EXPECT_EQ(f.get_dict("event", "x", XniDict{{"a", "b"}}), (XniDict{{"a", "b"}}));
}

TEST(XniLectureTypee, VarsEtToDict) {
  // A document without [vars] yields an empty dict instead of the missing-section error.
  EXPECT_TRUE(loads("[s]\nk = 1\n").vars().empty());
  EXPECT_TRUE(loads("").to_dict().empty());
  // x is defined in both [var] and [vars] so that the result shows which one is used. In [vars], x
  // goes through ${y} to reach "oui".
  XniFile f = loads("[var]\nx = non\n[vars]\nx = ${y}\ny = oui\nl = [\n - ${y}\n]\n[s]\nk = ${x}\n");
  // References inside list items are resolved as well, and the x of [var] does not leak into the
  // result.
  EXPECT_EQ(f.vars(), (XniDict{{"x", "oui"}, {"y", "oui"}, {"l", XniValue(L{"oui"})}}));
  // With true, references stay as written; the same key k is compared below as "${x}" here and as
  // "oui" without the argument.
  const XniDict brut = f.to_dict(true);
  EXPECT_EQ(brut.keys(), (std::vector<std::string>{"var", "vars", "s"}));
  EXPECT_EQ(brut.at("s"), XniValue(XniDict{{"k", "${x}"}}));
  EXPECT_EQ(f.to_dict().at("s"), XniValue(XniDict{{"k", "oui"}}));
  // Keys placed before the first header are filed under the empty section name. That entry appears
  // when there are such keys: the document above has none and lists just its three sections.
  EXPECT_EQ(loads("v = 1\n").to_dict().keys(), std::vector<std::string>{""});
}

// ---- interpolation ----

struct Cas {
  // The document to load, then the section and key to read from it, then the text expected after
  // interpolation.
  std::string texte, section, cle, attendu;
};

// Every case gets its own freshly loaded document, and the document text is printed on failure
// because the cases have no names.
void verifier(const std::vector<Cas>& cas) {
  for (const auto& c : cas) {
    EXPECT_EQ(loads(c.texte).get(c.section, c.cle), XniValue(c.attendu)) << c.texte;
  }
}

TEST(XniInterpolation, References) {
  // A plain name is looked up in the key's own section, then in [vars], then in [var]. The lookup
  // stops at the first hit even if it is a block: with a list l in [s], ${l} stays as text
  // although [vars] holds l = v. A name ends at the first "}", so ${a${b}} asks for the key "a${b"
  // and leaves one "}" behind, giving "X}". With a section, the split is at the first colon:
  // ${a:b:c} is key "b:c" of [a].
  verifier({
      {"[engine]\nprogram = /bin/moteur\ncommand = ${program} -p %1\n", "engine", "command",
       "/bin/moteur -p %1"},
      {"[vars]\nprogram = /v\n[engine]\ncommand = ${program} -p\n", "engine", "command", "/v -p"},
      {"[engine]\ncommand = ${program} -p\n", "engine", "command", "${program} -p"},
      {"[engine]\nprogram = p\ncommand = ${ program }\n", "engine", "command", "p"},
      {"[engine]\ncommand = ${ program }\n", "engine", "command", "${ program }"},
      {"[vars]\nx = 1\n[var]\nx = 2\n[s]\nk = ${x}\n", "s", "k", "1"},
      {"[var]\nx = 2\n[s]\nk = ${x}\n", "s", "k", "2"},
      {"[vars]\nx = V\n[engine]\nx = ${x}\n", "engine", "x", "V"},
      {"[engine]\nx = ${x}\n", "engine", "x", "${x}"},
      {"[s]\na = ${b}\nb = ${a}\n", "s", "a", "${a}"},
      {"[s]\na = ${b}\nb = ${a}\n", "s", "b", "${b}"},
      {"[other]\nkey = K\n[s]\nk = ${other:key}/${ other : key }\n", "s", "k", "K/K"},
      {"version = 3\n[s]\nk = ${:version}\n", "s", "k", "3"},
      {"[a]\nb:c = BC\n[s]\nk = ${a:b:c}\n", "s", "k", "BC"},
      {"[s]\nk = ${} ${ } rien\n", "s", "k", "${} ${ } rien"},
      {"[s]\nb = B\na${b = X\nk = ${a${b}}\n", "s", "k", "X}"},
      {"[s]\nk = ${a${b}}\n", "s", "k", "${a${b}}"},
      {"[vars]\nl = v\n[s]\nl = [\n - x\n]\nk = ${l}\n", "s", "k", "${l}"},
      {"[s]\nk = ${vars:l}\n[vars]\nl = {\n}\n", "s", "k", "${vars:l}"},
      // A value is resolved in the section where it was found.
      {"[vars]\na = ${b}\nb = VB\n[s]\nb = SB\nk = ${a}\n", "s", "k", "VB"},
  });
}

TEST(XniInterpolation, Environnement) {
  ::setenv("XNI_TEST_HOME", "/home/${nom}", 1);
  ::unsetenv("XNI_TEST_ABSENT");
  // The text taken from the environment is interpolated in turn, which is how ${nom} becomes
  // "arbitre". A real [env] section takes precedence over the process environment, the prefix is
  // case-sensitive, and an unset variable leaves the reference as written.
  verifier({
      {"[vars]\nnom = arbitre\n[s]\nk = ${env:XNI_TEST_HOME}\n", "s", "k", "/home/arbitre"},
      {"[s]\nk = ${env:XNI_TEST_ABSENT}\n", "s", "k", "${env:XNI_TEST_ABSENT}"},
      {"[env]\nXNI_TEST_HOME = E\n[s]\nk = ${env:XNI_TEST_HOME}\n", "s", "k", "E"},
      {"[s]\nk = ${ENV:XNI_TEST_HOME}\n", "s", "k", "${ENV:XNI_TEST_HOME}"},
  });
  // A NUL would cut the variable's name short.
  verifier({{"[s]\nk = ${env:XNI_TEST_HOME\0x}\n"s, "s", "k", "${env:XNI_TEST_HOME\0x}"s}});
  EXPECT_EQ(loads("[vars]\nnom = X\n").interpolate("${nom}"), "X");
  // Without a section argument, keys of ordinary sections are not visible; naming "s" below makes
  // the same reference resolve.
  EXPECT_EQ(loads("[s]\nnom = X\n").interpolate("${nom}"), "${nom}");
  EXPECT_EQ(loads("[s]\nnom = X\n").interpolate("${nom}", "s"), "X");
}

TEST(XniInterpolation, Profondeur) {
  // In [vars] the name x finds itself again at every step, so the depth limit ends the loop.
  // Compare [engine] x = ${x} above, where the key being read is skipped and the text is kept.
  EXPECT_EQ(message_xni([] { loads("[vars]\nx = ${x}\n").get("vars", "x"); }),
            "interpolation trop profonde (référence circulaire ?) : '${x}'");
  // Naming the section explicitly bypasses that skipping of the key's own name, so this is a real
  // cycle as well.
  EXPECT_EQ(message_xni([] { loads("[s]\nk = ${s:k}\n").get("s", "k"); }),
            "interpolation trop profonde (référence circulaire ?) : '${s:k}'");
  // The key exists, so the fallback must not hide the failed interpolation.
  EXPECT_THROW(loads("[vars]\nx = ${x}\n").get("vars", "x", XniValue("repli")), XniError);
  // A chain whose last value is reached at depth n.
  auto chaine = [](int n) {
    // For n = 2 the text is v0 = ${v1}, v1 = ${v2}, v2 = fin, so reading v0 follows exactly n
    // references.
    std::string t = "[vars]\n";
    for (int i = 0; i < n; ++i) t += "v" + std::to_string(i) + " = ${v" + std::to_string(i + 1) + "}\n";
    t += "v" + std::to_string(n) + " = fin\n";
    return loads(t);
  };
  // These two lines pin the boundary: twenty nested references resolve and the twenty-first
  // raises.
  EXPECT_EQ(chaine(20).get("vars", "v0"), XniValue("fin"));
  EXPECT_THROW(chaine(21).get("vars", "v0"), XniError);
}

// Returns n copies of s joined together, or an empty string when n is zero.
std::string fois(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// References that fan out: the depth limit alone does not bound the work.
TEST(XniInterpolation, Plafonds) {
  const XniFile eventail = load(std::string(TEST_SRC_DIR) + "/testdata/xni/event-reference-fanout.xni");
  EXPECT_EQ(message_xni([&] { eventail.get("event", "name"); }),
            "interpolation trop coûteuse (plus de 10000 références) : '${v8}'");
  // Exceeding the limit concerns the one read that did it; other keys of the same document remain
  // readable.
  EXPECT_EQ(eventail.get("event", "page_refresh"), XniValue("30"));

  // ${c}: 1 + 99 + 99 * 100 look-ups, exactly the limit; references that find nothing count too.
  const XniFile f = loads("[vars]\na = x\nb = " + fois(100, "${a}") + "\nc = " + fois(99, "${b}") +
                          "\n[s]\nl = [\n - ${c}\n - ${c}\n]\n");
  // 99 copies of ${b}, each giving 100 characters, make 9900 characters. That is far below the
  // text limit, so the number of look-ups is the limit under test.
  EXPECT_EQ(f.interpolate("${c}"), std::string(9900, 'x'));
  // Either addition brings the count to 10001.
  for (std::string t : {"${c}${a}", "${c}${absente}"}) {
    EXPECT_EQ(message_xni([&] { f.interpolate(t); }),
              "interpolation trop coûteuse (plus de 10000 références) : '" + t + "'");
  }
  // The budget is per value: each item of a list has its own.
  EXPECT_EQ(f.get_list("s", "l"), (std::vector<std::string>{std::string(9900, 'x'), std::string(9900, 'x')}));

  // ${b} is exactly 1 MiB of text.
  const XniFile g = loads("[vars]\na = " + std::string(1024, 'x') + "\nb = " + fois(1024, "${a}") + "\n");
  // 1024 copies of 1024 characters are 1048576, reached with only 1025 look-ups, so here the
  // length limit is tested apart from the look-up limit.
  EXPECT_EQ(g.interpolate("${b}").size(), std::size_t{1} << 20);
  // The extra "!" is literal text, which shows that the limit counts the whole result and not just
  // what references bring in.
  EXPECT_EQ(message_xni([&] { g.interpolate("${b}!"); }),
            "interpolation trop longue (plus de 1 Mo de texte) : '${b}!'");
  // 1025 copies give 1049600 characters; the fallback does not hide this error either.
  EXPECT_THROW(loads("[vars]\na = " + std::string(1024, 'x') + "\nb = " + fois(1025, "${a}") + "\n")
                   .get("vars", "b", XniValue("repli")),
               XniError);
}

}  // namespace
}  // namespace common3
