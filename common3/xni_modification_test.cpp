// Changing values and comments: only the touched lines are regenerated.
#include <gtest/gtest.h>

#include "xni/fichier.h"
#include "xni/test_outils.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3 {
namespace {

using L = XniValue::List;

// One edit: the document before, the change applied to it, and the complete text expected from
// dumps() afterwards.
struct CasModification {
  std::string avant;
  std::function<void(XniFile&)> changement;
  std::string apres;
};

// Comparing the whole output, not just the edited key, makes any change to an untouched line fail
// the case.
void verifier_modifications(const std::vector<CasModification>& cas) {
  for (std::size_t i = 0; i < cas.size(); ++i) {
    XniFile f = loads(cas[i].avant);
    cas[i].changement(f);
    EXPECT_EQ(f.dumps(), cas[i].apres) << "cas " << i << " :\n" << cas[i].avant;
  }
}

TEST(XniModification, Scalaires) {
  // The quote character read from the file is kept unless the new value contains it: say "hi"
  // turns the double quotes into single ones. A value that had no quotes gains them when it needs
  // them, as a#b does. The double 30.0 keeps its decimal point, and the absent value is written as
  // an empty quoted string.
  verifier_modifications({
      // Same value: the line stays as read.
      {"a  =  'x'  # c\n", [](XniFile& f) { f.set("", "a", "x"); }, "a  =  'x'  # c\n"},
      // Layout of the key kept: separator, quote, comment with its spaces.
      {"a=1\t# c\nb = 2\n", [](XniFile& f) { f.set("", "a", 5); }, "a=5\t# c\nb = 2\n"},
      {"k = \"x\"\n", [](XniFile& f) { f.set("", "k", "y"); }, "k = \"y\"\n"},
      {"k = \"x\"\n", [](XniFile& f) { f.set("", "k", "say \"hi\""); }, "k = 'say \"hi\"'\n"},
      {"  k = v # c\n", [](XniFile& f) { f.set("", "k", "a#b"); }, "  k = \"a#b\" # c\n"},
      {"k = v\n", [](XniFile& f) { f.set("", "k", 30.0); }, "k = 30.0\n"},
      {"k = v\n", [](XniFile& f) { f.set("", "k", XniValue()); }, "k = \"\"\n"},
      {"k = v\n", [](XniFile& f) { f.set("", "k", true); }, "k = true\n"},
      {"k = v\n", [](XniFile& f) { f.set("", "k", 0.00001); }, "k = 1e-05\n"},
      // A multi-line value is replaced by its regenerated lines.
      {"m = 'a\nb' # c\nk = 1\n", [](XniFile& f) { f.set("", "m", "z"); }, "m = 'z' # c\nk = 1\n"},
  });
}

// One changed key in a file that mixes every construct: only its line differs.
TEST(XniModification, SeuleLaCleChangeeEstRegeneree) {
  // The file is read as raw bytes so that its byte order mark and CRLF line ends take part in the
  // comparison.
  const std::string original =
      xni::lire_octets(std::string(TEST_SRC_DIR) + "/testdata/xni/corpus_bom_crlf.xni");
  XniFile f = loads(original);
  f.set("general", "nom", "Rapide d'été");
  // Just "six" is new in this list; the other items must keep their lines, including the one whose
  // text contains " # " and the one with outer blanks.
  f.set("moteurs", "liste", L{"un", "deux", "trois # quatre", "six", "  cinq "});
  std::string attendu = original;
  // Replaces the first occurrence only. The ASSERT needs a function returning void, which this
  // lambda is; it leaves the lambda and not the test, and the final comparison still runs.
  const auto remplacer = [&](const std::string& avant, const std::string& apres) {
    ASSERT_NE(attendu.find(avant), std::string::npos) << avant;
    attendu.replace(attendu.find(avant), avant.size(), apres);
  };
  remplacer("  nom   =  Open d'été   # l'apostrophe reste\r\n",
            "  nom   =  Rapide d'été   # l'apostrophe reste\r\n");
  // The new value takes the next element position; the old element line follows it.
  remplacer("    - \"  cinq \"\r\n", "    - six\r\n    - \"  cinq \"\r\n");
  // The expected text is the original with two local edits, so every other byte has to come back
  // unchanged, line ends included.
  EXPECT_EQ(f.dumps(), attendu);
}

TEST(XniModification, Commentaires) {
  // Passing a comment rewrites it with two spaces before "#", even when its text is the same; the
  // second case goes from one space to two. An empty comment and nullopt both remove it, and a "#"
  // already present is not doubled.
  verifier_modifications({
      {"k = v  # c\n", [](XniFile& f) { f.set("", "k", "v", "c"); }, "k = v  # c\n"},
      {"k = v # c\n", [](XniFile& f) { f.set("", "k", "v", "c"); }, "k = v  # c\n"},
      {"k = v # c\n", [](XniFile& f) { f.set("", "k", "v", ""); }, "k = v\n"},
      {"k = v # c\n", [](XniFile& f) { f.set_comment("", "k", std::nullopt); }, "k = v\n"},
      {"k = v\n", [](XniFile& f) { f.set_comment("", "k", "# note"); }, "k = v  # note\n"},
      // On a block only the opening line is regenerated.
      {"l = [ # c\n    -  a   # x\n  ]  # f\n", [](XniFile& f) { f.set_comment("", "l", "d"); },
       "l = [  # d\n    -  a   # x\n  ]  # f\n"},
  });
  XniFile f = loads("a = 1  #  note \nb = 2  ## x\nc = 3\n");
  // Reading a comment strips the "#" signs and the blanks around the text, so "  ## x" gives "x".
  EXPECT_EQ(f.get_comment("", "a"), "note");
  EXPECT_EQ(f.get_comment("", "b"), "x");
  EXPECT_EQ(f.get_comment("", "c"), "");
  // Unlike set, set_comment does not create what it cannot find: the key is reported as missing,
  // and the last check confirms that no section [s] appeared.
  EXPECT_EQ(message_xni([&] { f.set_comment("s", "k", "x"); }), "clé 'k' absente de [s]");
  EXPECT_EQ(message_xni([&] { f.get_comment("", "z"); }), "clé 'z' absente de []");
  EXPECT_FALSE(f.has_section("s"));
}

TEST(XniModification, ChangementDeGenre) {
  // The comment of the opening line survives a change of kind, with its original spacing, while
  // the inner lines go. New items are indented one step deeper than the key: a tab if the key is
  // indented with a tab, otherwise four spaces, so a key at two spaces has items at six. An inline
  // [] stays inline as long as it remains empty; a key created with an empty list is written as a
  // two-line block.
  verifier_modifications({
      {"l = [ # c\n  - a\n]\nk = 1\n", [](XniFile& f) { f.set("", "l", "x"); }, "l = x # c\nk = 1\n"},
      {"\tk = v # c\n",
       [](XniFile& f) {
         f.set("", "k", L{"a", "b"});
       },
       "\tk = [ # c\n\t\t- a\n\t\t- b\n\t]\n"},
      {"k = []  # c\n", [](XniFile& f) { f.set("", "k", L{"a"}); }, "k = [  # c\n    - a\n]\n"},
      {"k = []  # c\n", [](XniFile& f) { f.set("", "k", L{}); }, "k = []  # c\n"},
      {"  k = {}\n",
       [](XniFile& f) {
         f.set("", "k", XniDict{{"a", 1}});
       },
       "  k = {\n      - a = 1\n  }\n"},
      {"", [](XniFile& f) { f.set("", "k", L{}); }, "k = [\n]\n"},
      {"", [](XniFile& f) { f.set("", "k", XniDict{}); }, "k = {\n}\n"},
  });
}

TEST(XniModification, Listes) {
  // The block mixes a commented item, a comment line, a quoted item and a blank line, so that each
  // edit below shows where these end up.
  const std::string bloc = "l = [\n  - a  # ca\n  # inner\n  - 'b'\n  - c\n\n]\n";
  verifier_modifications({
      {bloc,
       [](XniFile& f) {
         f.set("", "l", L{"a", "b", "c"});
       },
       bloc},
      // Reordered: each value keeps its line; comment lines keep their places.
      {bloc,
       [](XniFile& f) {
         // Lines are matched by value, not by position: a brings its comment "# ca" along and b
         // keeps its quotes, while "# inner" stays second in the block.
         f.set("", "l", L{"c", "a", "b"});
       },
       "l = [\n  - c\n  # inner\n  - a  # ca\n  - 'b'\n\n]\n"},
      // Fewer values: surplus lines dropped, comments stay; new values after the last element.
      {bloc, [](XniFile& f) { f.set("", "l", L{"b"}); }, "l = [\n  - 'b'\n  # inner\n\n]\n"},
      {bloc,
       [](XniFile& f) {
         // The new items go after c and before the blank line, so trailing blanks stay at the end
         // of the block.
         f.set("", "l", L{"a", "b", "c", "d", "e f"});
       },
       "l = [\n  - a  # ca\n  # inner\n  - 'b'\n  - c\n  - d\n  - e f\n\n]\n"},
      // Emptied: opening, inner comments and closing stay.
      {bloc, [](XniFile& f) { f.set("", "l", L{}); }, "l = [\n  # inner\n\n]\n"},
      {"l = [\n# c\n]\n", [](XniFile& f) { f.set("", "l", L{"x"}); }, "l = [\n# c\n    - x\n]\n"},
      // Items: the integer 1, true and the absent value.
      {"",
       [](XniFile& f) {
         // Items that are not text are written in their text form, and the absent value needs
         // quotes to be visible as an item.
         f.set("", "l", L{1, true, XniValue()});
       },
       "l = [\n    - 1\n    - true\n    - \"\"\n]\n"},
  });
}

TEST(XniModification, Dicts) {
  const std::string bloc = "d = {\n  - system = 'suisse'  # s\n  - mode = haley\n  # fin\n}\n";
  verifier_modifications({
      {bloc,
       [](XniFile& f) {
         f.set("", "d", XniDict{{"system", "suisse"}, {"mode", "haley"}});
       },
       bloc},
      {bloc,
       [](XniFile& f) {
         // Entries are matched by key, so system keeps its quotes and its comment although its
         // value changes. The new entry x follows the last entry and stays above the closing
         // comment.
         f.set("", "d", XniDict{{"system", "berger"}, {"mode", "haley"}, {"x", "1"}});
       },
       "d = {\n  - system = 'berger'  # s\n  - mode = haley\n  - x = 1\n  # fin\n}\n"},
      {"",
       [](XniFile& f) {
         f.set("", "d", XniDict{{"system", "suisse"}, {"mode", "haley"}});
       },
       "d = {\n    - system = suisse\n    - mode = haley\n}\n"},
  });
}

TEST(XniModification, NouvellesCles) {
  // A new key goes after the last key of its section, past the end of a block value and before
  // trailing blanks and comments. A section without keys puts it after its last comment, or
  // directly under the header if there are just blank lines. Indentation and separator are copied
  // from existing keys, as in "  k=v". A new section is preceded by a blank line, and a key
  // without a section is placed above the first header, since below it the key would belong to
  // [a].
  verifier_modifications({
      {"[s]\na = 1\nl = [\n  - x\n]\n\n# fin\n", [](XniFile& f) { f.set("s", "k", "v"); },
       "[s]\na = 1\nl = [\n  - x\n]\nk = v\n\n# fin\n"},
      {"[s]\n\n# c\n\n", [](XniFile& f) { f.set("s", "k", "v"); }, "[s]\n\n# c\nk = v\n\n"},
      {"[s]\n\n\n", [](XniFile& f) { f.set("s", "k", "v"); }, "[s]\nk = v\n\n\n"},
      {"[s]\n  a=1\n", [](XniFile& f) { f.set("s", "k", "v"); }, "[s]\n  a=1\n  k=v\n"},
      // The first key of the document gives its separator to a new section.
      {"x=1\n[s]\n", [](XniFile& f) { f.set("t", "k", "v"); }, "x=1\n[s]\n\n[t]\nk=v\n"},
      {"# rien\n", [](XniFile& f) { f.set("t", "k", "v"); }, "# rien\n\n[t]\nk = v\n"},
      {"[a]\nk = 1\n", [](XniFile& f) { f.set("", "v", "2"); }, "v = 2\n[a]\nk = 1\n"},
  });
}

TEST(XniModification, VueEtLectureParDefaut) {
  XniFile f = loads("[event]\nk = 1  # garde\n");
  // Indexing gives a view on the section, not a copy: changes made through it appear in the output
  // of f, and the comment of k is kept.
  f["event"].set("k", "2");
  f["event"].set("n", 3);
  EXPECT_EQ(f.dumps(), "[event]\nk = 2  # garde\nn = 3\n");
  f["event"].erase("n");
  EXPECT_EQ(f.dumps(), "[event]\nk = 2  # garde\n");
  // get_value does not raise on a missing key or section; it returns the absent value or the
  // fallback it was given.
  EXPECT_TRUE(f.get_value("event", "x").is_absent());
  EXPECT_EQ(f.get_value("event", "x", 5), XniValue(5));
  EXPECT_EQ(f.get_value("autre", "x", 5), XniValue(5));
  EXPECT_EQ(f.get_value("event", "k"), XniValue("2"));
  f.set_value("event", "k", "3");
  EXPECT_EQ(f.get("event", "k"), XniValue("3"));
}

TEST(XniModification, ClesRefusees) {
  XniFile f = loads("[s]\nk = 1\n");
  // A name is refused when it is empty, contains "=" or a line break, has outer blanks, or starts
  // with "#", ";", "[" or a byte order mark. The last literal is cut in two because the letter a
  // is a hexadecimal digit and would otherwise be absorbed by the \xBF escape.
  for (std::string cle : {"", "a=b", " a", "a ", "#a", ";a", "[a", "a\nb", "a\rb",
                          "\xEF\xBB\xBF"
                          "a"}) {
    EXPECT_EQ(message_xni([&] { f.set("s", cle, "v"); }), "nom de clé invalide : " + xni::forme_citee(cle))
        << cle;
  }
  // The loop builds its expectation with forme_citee, so two messages are also spelled out in
  // full.
  EXPECT_EQ(message_xni([&] { f.set("s", "a=b", "v"); }), "nom de clé invalide : 'a=b'");
  EXPECT_EQ(message_xni([&] { f.set("s", "", "v"); }), "nom de clé invalide : ''");
  // The same characters are accepted past the first position, and the name must come back from a
  // reload.
  for (std::string cle : {"a b", "a]", "a#b", "a;"}) {
    f.set("s", cle, "v");
    EXPECT_EQ(loads(f.dumps()).get("s", cle), XniValue("v")) << cle;
  }
  // The section is created before the key name is checked, so after the error it exists and has no
  // keys. Refused values and comments, tested below, leave no new section behind.
  EXPECT_THROW(f.set("nouvelle", "", "v"), XniError);
  EXPECT_TRUE(f.has_section("nouvelle"));
  EXPECT_TRUE(f.options("nouvelle").empty());
}

// Values that could not be read back as written are refused before any change.
TEST(XniModification, ValeursNonRelisiblesRefusees) {
  XniFile f = loads("[s]\nk = 1\n");
  const std::string avant = f.dumps();
  // LF is the one line break a value may contain. The reader also splits lines at CR, U+2028,
  // U+0085, vertical tab and U+001C, so a value holding one of these would not come back as it was
  // set.
  EXPECT_EQ(message_xni([&] { f.set("s", "k", "a\rb"); }),
            "fin de ligne autre que LF interdite dans une valeur : 'a\\rb'");
  EXPECT_THROW(f.set("s", "k", "a\u2028b"), XniError);
  EXPECT_THROW(f.set("s", "k",
                     "a\x0b"
                     "b"),
               XniError);
  // List items are checked like simple values, and one bad item refuses the whole list.
  EXPECT_THROW(f.set("s", "l",
                     L{"ok",
                       "a\x1c"
                       "b"}),
               XniError);
  EXPECT_THROW(f.set("neuve", "k", "a\u0085b"), XniError);
  // A quote at the start of a word, as in 'a or a 'b, opens a quoted part and would hide the "="
  // that follows the key.
  for (std::string cle : {"a=b", "a#b", " a", "a ", "a\nb", "'a", "a 'b"}) {
    EXPECT_EQ(message_xni([&] {
                f.set("s", "d", XniDict{{cle, "v"}});
              }),
              "clé de dict invalide : " + xni::forme_citee(cle));
  }
  // After all these refusals the document is identical to the start, and the section [neuve] was
  // not created.
  EXPECT_EQ(f.dumps(), avant);
  EXPECT_FALSE(f.has_section("neuve"));
  // Accepted keys all read back.
  const XniDict d{{"", "1"}, {"l'open", "2"}, {"a b", "3"}, {"-x", "4"}, {"k]", "5"}, {"q\"", "6"}};
  // A quote inside or at the end of a word opens nothing, so l'open and q" are accepted. The empty
  // key is allowed in a dict, although it is refused as a key of a section.
  f.set("s", "d", d);
  EXPECT_EQ(loads(f.dumps()).get_dict("s", "d"), d);
}

// A comment is one line: a line break in it would write further lines, even a section.
TEST(XniModification, CommentairesRefuses) {
  XniFile f = loads("[s]\nk = 1  # un\n");
  const std::string avant = f.dumps();
  // The second comment would add a section [x] holding a key y if it were written as it stands.
  for (std::string c : {"a\nb", "a\n[x]\ny = 1", "a\rb", "a\u2028b", "a\x0b"}) {
    EXPECT_EQ(message_xni([&] { f.set("s", "k", "2", c); }), "commentaire invalide : " + xni::forme_citee(c));
    // The comment is checked before the section is created, so [neuve] must not exist at the end.
    EXPECT_EQ(message_xni([&] { f.set("neuve", "k", "2", c); }),
              "commentaire invalide : " + xni::forme_citee(c));
    EXPECT_EQ(message_xni([&] { f.set_comment("s", "k", c); }),
              "commentaire invalide : " + xni::forme_citee(c));
  }
  EXPECT_EQ(f.dumps(), avant);
  EXPECT_FALSE(f.has_section("neuve"));
}

// A value with an unclosed quote is quoted when a comment follows it on its line.
TEST(XniModification, QuoteNonFermeeEtCommentaire) {
  // Unquoted, the quote before b would pair with the apostrophe in d'après and enclose the "#",
  // turning the comment into part of the value. The second case has no comment, so the value stays
  // bare; in the third the comment arrives in the same call and counts as well.
  verifier_modifications({
      {"k = 1  # d'après\n", [](XniFile& f) { f.set("", "k", "a 'b"); }, "k = \"a 'b\"  # d'après\n"},
      {"k = 1\n", [](XniFile& f) { f.set("", "k", "a 'b"); }, "k = a 'b\n"},
      {"k = 1\n", [](XniFile& f) { f.set("", "k", "a 'b", "l'auteur"); }, "k = \"a 'b\"  # l'auteur\n"},
      {"d = {\n - x = 1  # l'x\n}\n",
       [](XniFile& f) {
         f.set("", "d", XniDict{{"x", "a 'b"}});
       },
       "d = {\n - x = \"a 'b\"  # l'x\n}\n"},
  });
}

// A comment read right after "=" (an empty value) is kept apart from the value that replaces it.
TEST(XniModification, CommentaireColleALEgal) {
  // A "#" must follow a blank to start a comment, so a space is inserted in the first case: "k =v#
  // c" would read back as the value "v# c".
  verifier_modifications({
      {"k =# c\n", [](XniFile& f) { f.set("", "k", "v"); }, "k =v # c\n"},
      {"k = # c\n", [](XniFile& f) { f.set("", "k", "v"); }, "k = v # c\n"},
      {"k = # c\n", [](XniFile& f) { f.set("", "k", L{}); }, "k = [ # c\n]\n"},
      {"k = # c\n",
       [](XniFile& f) {
         f.set("", "k", XniDict{{"x", "1"}});
       },
       "k = { # c\n    - x = 1\n}\n"},
  });
  using namespace std::string_literals;
  // The s suffix keeps the NUL characters, at which a plain literal would be cut off.
  XniFile f = loads(" \0=\t\t\t#\tgla\0"s);
  // The key name is taken from the parsed document, so the test does not depend on how the odd
  // characters around it were trimmed.
  f.set("", f.options("").front(), L{});
  EXPECT_EQ(contenu(loads(f.dumps())), contenu(f));
}

// Names that look odd but read back as they were set.
TEST(XniModification, NomsRelus) {
  using namespace std::string_literals;
  XniFile f = loads("");
  // A section name stands between brackets, so "#s" and ";s" are fine here while keys starting
  // with those signs are refused. Likewise 'k is a valid key of a section but not of a dict.
  for (std::string section : {"#s"s, ";s"s, "a[b"s, "a #b"s, "x\0y"s}) {
    for (std::string cle : {"k"s, "k\0l"s, "k#"s, "'k"s, "\"k"s}) {
      f.set(section, cle, section + cle, "c");
      // The document keeps growing through both loops, so each reload also parses the names added
      // before.
      const XniFile relu = loads(f.dumps());
      EXPECT_EQ(relu.get(section, cle, std::nullopt, true), XniValue(section + cle)) << section << cle;
      EXPECT_EQ(relu.get_comment(section, cle), "c");
    }
  }
}

// What the Parts leave to fail at writing time fails there, not at setting time.
TEST(XniModification, ErreursAuMomentDEcrire) {
  XniFile f = loads("k = 1\n");
  // A line break is legal in a simple value but not in a list item. set accepts it, and the error
  // appears when the item is formatted for output.
  f.set("", "l", L{"a\nb"});
  EXPECT_EQ(message_xni([&] { f.dumps(); }), "retour à la ligne interdit dans un élément : 'a\\nb'");
  XniFile g = loads("k = 1\n");
  // The leading blank requires quotes, but the text contains both kinds, so neither can enclose
  // it.
  g.set("", "k", " a'\"");
  EXPECT_EQ(message_xni([&] { g.dumps(); }), "impossible de mettre la valeur entre quotes : ' a\\'\"'");
}

TEST(XniModification, TexteAffichage) {
  XniFile f = loads("[event]\nk = 1\n");
  // The space meant for the path remains when no path is set, hence the two spaces.
  EXPECT_EQ(f.texte_affichage(), "<XniFile  sections=['event']>");
  f.path = "/tmp/e.xni";
  EXPECT_EQ(f.texte_affichage(), "<XniFile /tmp/e.xni sections=['event']>");
}

}  // namespace
}  // namespace common3
