// Reading and writing .xni text, sections, keys and the section view.
#include "xni_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "xni/fichier.h"
#include "xni/test_outils.h"

namespace common3 {
namespace {

namespace fs = std::filesystem;

// Reads raw bytes, so the expectations can compare terminators, the BOM and Latin-1 bytes exactly
// as they lie on disk.
std::string lire(const fs::path& p) { return xni::lire_octets(p.string()); }

// Binary mode keeps the given bytes as they are, with no translation of "\n"; the stream is
// flushed and closed when the function returns, before the test reads the file back.
void ecrire(const fs::path& p, const std::string& octets) {
  std::ofstream f(p, std::ios::binary);
  f << octets;
}

std::string message(const std::function<void()>& f) { return message_xni(f); }

// Gives each test an empty directory of its own. Some tests count or check what the directory
// holds, so nothing else may write there.
class XniDossier : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps parallel runs apart. A directory left under the same name by
    // an interrupted run is removed before the new one is created.
    dossier = fs::temp_directory_path() / ("xni_doc_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  void TearDown() override { fs::remove_all(dossier); }
  fs::path dossier;
};

// ---- round trip ----

TEST(XniRelecture, CorpusRendusOctetPourOctet) {
  for (const char* nom : {"corpus_lf.xni", "corpus_bom_crlf.xni", "corpus_sans_fin.xni"}) {
    // Each corpus goes through both entry points, loads on the bytes and load on the path, and
    // neither may alter a byte when nothing was set.
    const std::string octets = lire(fs::path(TEST_SRC_DIR) / "testdata/xni" / nom);
    EXPECT_EQ(loads(octets).dumps(), octets) << nom;
    XniFile f = load((fs::path(TEST_SRC_DIR) / "testdata/xni" / nom).string());
    EXPECT_EQ(f.dumps(), octets) << nom;
  }
}

TEST(XniRelecture, CorpusLuCommeAttendu) {
  XniFile f = load((fs::path(TEST_SRC_DIR) / "testdata/xni/corpus_bom_crlf.xni").string());
  EXPECT_TRUE(f.bom);
  EXPECT_EQ(f.newline, "\r\n");
  // The implicit section is listed as "" because the corpus has a key before its first header.
  // Finding "version" there also shows that the BOM did not stick to the text that follows it.
  EXPECT_EQ(f.sections(), (std::vector<std::string>{"", "general", "moteurs", "fin"}));
  EXPECT_EQ(f.get("", "version"), XniValue("2"));
  EXPECT_EQ(f.get("general", "nom"), XniValue("Open d'été"));
  EXPECT_EQ(f.get("general", "vide"), XniValue(""));
  // Quotes preserve outer spaces and make "#" plain text. Without quotes, a "#" glued to the
  // preceding word, as in "x# y", does not start a comment either.
  EXPECT_EQ(f.get("general", "guillemets"), XniValue("  espaces gardés  "));
  EXPECT_EQ(f.get("general", "apostrophes"), XniValue("a # pas un commentaire"));
  EXPECT_EQ(f.get("general", "diese"), XniValue("x# y"));
  EXPECT_EQ(f.get("general", "tab_key"), XniValue("valeur"));
  EXPECT_EQ(f.get("general", "clé avec espaces"), XniValue("oui"));
  EXPECT_EQ(f.get_comment("general", "nom"), "l'apostrophe reste");
  EXPECT_EQ(f.get_list("moteurs", "liste"),
            (std::vector<std::string>{"un", "deux", "trois # quatre", "  cinq "}));
  EXPECT_EQ(f.get_list("moteurs", "vide_inline"), std::vector<std::string>{});
  EXPECT_EQ(f.get_dict("moteurs", "dico"), (XniDict{{"cle", "doublon"}, {"autre", "a = b"}, {"", "vide"}}));
  EXPECT_EQ(f.get_dict("moteurs", "dico_vide"), XniDict{});
  EXPECT_EQ(f.get("moteurs", "multi"),
            XniValue("première ligne  \n  deuxième   \n# pas un commentaire\n\ndernière"));
  EXPECT_EQ(f.get_comment("moteurs", "multi"), "fin multi");
  EXPECT_EQ(f.get("moteurs", "multi2"), XniValue("x\n"));
  EXPECT_EQ(f.get("fin", "k"), XniValue("v"));
}

TEST(XniRelecture, TerminateursNormalises) {
  struct Cas {
    std::string lu, ecrit;
  };
  // One newline style is written for the whole document. A single "\r\n" is enough to select CRLF,
  // even after a line ended by "\n"; a lone "\r" is read as a line end but written as "\n". "\v",
  // "\x0c" and U+2028 also split lines, yet a final "\x0c" does not count as a trailing newline,
  // so "a = 1\vb = 2\x0c" comes back as "a = 1\nb = 2".
  const Cas cas[] = {
      {"", ""},
      {"\n", "\n"},
      {"a = 1", "a = 1"},
      {"a = 1\rb = 2\r", "a = 1\nb = 2\n"},
      {"a = 1\nb = 2\r\nc = 3\n", "a = 1\r\nb = 2\r\nc = 3\r\n"},
      {"a = 1\vb = 2\x0c", "a = 1\nb = 2"},
      {"a = 1\u2028b = 2\n", "a = 1\nb = 2\n"},
      {"\ufeff", "\ufeff"},
      {"\ufeff[a]\n", "\ufeff[a]\n"},
  };
  for (const auto& c : cas) EXPECT_EQ(loads(c.lu).dumps(), c.ecrit) << c.lu;
  // The BOM must be removed before parsing, or the first line would no longer start with "[" and
  // the header would be missed.
  EXPECT_TRUE(loads("\ufeff[a]\nk = v\n").has_option("a", "k"));
}

// ---- reading ----

TEST(XniLecture, ErreursDeSyntaxe) {
  struct Cas {
    std::string texte, message;
    int ligne;
  };
  const Cas cas[] = {
      {"[a]\n[]\n", "ligne 2 : en-tête de section invalide : '[]'", 2},
      {"[ ]", "ligne 1 : en-tête de section invalide : '[ ]'", 1},
      {"[a] x", "ligne 1 : en-tête de section invalide : '[a] x'", 1},
      {"[a] ; note", "ligne 1 : en-tête de section invalide : '[a] ; note'", 1},
      {"[a\n", "ligne 1 : en-tête de section invalide : '[a'", 1},
      {"[a]\n[a]", "ligne 2 : section [a] en double", 2},
      {"x", "ligne 1 : ligne invalide (attendu 'cle = valeur') : 'x'", 1},
      {"\n  - x  \n", "ligne 2 : ligne invalide (attendu 'cle = valeur') : '- x'", 2},
      {"]", "ligne 1 : ligne invalide (attendu 'cle = valeur') : ']'", 1},
      {" = x", "ligne 1 : clé vide", 1},
      {"k = 1\nk = 2", "ligne 2 : clé 'k' en double dans []", 2},
      {"[event]\nname = a\n\n\n\n\n page_refresh = 1\n[x]\npage_refresh = 2\n[event]",
       "ligne 10 : section [event] en double", 10},
      {"[event]\npage_refresh = 1\n\n\n\n\npage_refresh = 2",
       "ligne 7 : clé 'page_refresh' en double dans [event]", 7},
      {"a = 1\n\n\nk = 'abc\nd", "ligne 4 : chaîne non terminée pour 'k' (quote ' manquante)", 4},
      {"k = \"abc", "ligne 1 : chaîne non terminée pour 'k' (quote \" manquante)", 1},
      {"k = 'one  \n  two\nthree' word # note", "ligne 3 : texte inattendu après la chaîne : 'word'", 3},
      {"k = [\n  x\n]", "ligne 2 : ligne invalide dans la liste 'k' (attendu '- ...' ou ']') : 'x'", 2},
      {"k = [\n]# end\n", "ligne 2 : ligne invalide dans la liste 'k' (attendu '- ...' ou ']') : ']# end'",
       2},
      {"d = {\n x = 1\n}", "ligne 2 : ligne invalide dans le dict 'd' (attendu '- ...' ou '}') : 'x = 1'", 2},
      {"d = {\n - a\n}", "ligne 2 : élément invalide dans le dict 'd' (attendu '- cle = valeur') : '- a'", 2},
      {"a=1\n[x]\ntournois = [\n - a\n", "ligne 3 : ']' manquant pour la liste 'tournois'", 3},
      {"d = {\n", "ligne 1 : '}' manquant pour le dict 'd'", 1},
  };
  for (const auto& c : cas) {
    try {
      loads(c.texte);
      ADD_FAILURE() << "pas d'erreur pour " << c.texte;
    } catch (const XniError& e) {
      // The line number is checked twice, in the message prefix and in the lineno field, because
      // callers can read either one.
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.lineno, c.ligne) << c.texte;
    }
  }
}

TEST(XniLecture, EchecGardeCeQuiEtaitComplet) {
  XniFile f;
  f.path = "garde.xni";
  EXPECT_THROW(f.read_string("a = 1\n[s]\nb = 2\nc = [\n - x\n"), XniError);
  EXPECT_TRUE(f.has_option("", "a"));
  EXPECT_TRUE(f.has_option("s", "b"));
  EXPECT_FALSE(f.has_option("s", "c"));
  EXPECT_EQ(f.path, "garde.xni");
}

TEST(XniLecture, EnTetes) {
  // Spaces around the name inside the brackets are trimmed, inner ones are kept, and case matters:
  // "a" and "A" are two sections. Trimming affects only the name, so the header line is still
  // written back with its own spacing.
  XniFile f = loads("[a] # note\n[b]# note\n  [c]\n[A]\n[ d e ]\n");
  EXPECT_EQ(f.sections(), (std::vector<std::string>{"a", "b", "c", "A", "d e"}));
  EXPECT_FALSE(f.has_section("d"));
  EXPECT_EQ(f.dumps(), "[a] # note\n[b]# note\n  [c]\n[A]\n[ d e ]\n");
}

TEST(XniLecture, ClesEtValeurs) {
  // Only "[]" means an empty list on one line; "[ ]" and "[x]" stay text, and a quoted "[" opens
  // no block. Outside a block a leading dash has no special role, so "- a = b" defines the key "-
  // a".
  XniFile f = loads(
      "a b = 1\na=1x\nc  =  2\n- a = b\nl1 = [ ]\nl2 = [x]\nl3 = []\nq = '['\nh = x# y\ne = # note\n"
      "blk = [ # note\n]\n");
  EXPECT_EQ(f.get("", "a b"), XniValue("1"));
  EXPECT_EQ(f.get("", "a"), XniValue("1x"));
  EXPECT_EQ(f.get("", "- a"), XniValue("b"));
  EXPECT_EQ(f.get("", "l1"), XniValue("[ ]"));
  EXPECT_EQ(f.get("", "l2"), XniValue("[x]"));
  EXPECT_EQ(f.get("", "l3"), XniValue(XniValue::List{}));
  EXPECT_EQ(f.get("", "q"), XniValue("["));
  EXPECT_EQ(f.get("", "h"), XniValue("x# y"));
  EXPECT_EQ(f.get("", "e"), XniValue(""));
  EXPECT_EQ(f.get_comment("", "e"), "note");
  EXPECT_EQ(f.get_comment("", "blk"), "note");
  EXPECT_EQ(f.get("", "blk"), XniValue(XniValue::List{}));
  // The first quoted part is followed by more text on the same line, so the whole value is taken
  // literally, quotes included, and the last quote does not open a multi-line string.
  EXPECT_EQ(loads("k = 'a' 'b\n").get("", "k"), XniValue("'a' 'b"));
}

TEST(XniLecture, ElementsDeBloc) {
  // One dash is removed per item and the space after it is optional, so "--x" gives "-x" and a
  // lone "-" gives an empty text. Dict items split at the first "=", leaving "b = c" as a value.
  // An empty key is accepted here, although " = x" outside a block is an error.
  XniFile f = loads("l = [\n-x\n-\n--x\n] # fin\nd = {\n- a = b = c\n- = v\n}\n");
  EXPECT_EQ(f.get_list("", "l"), (std::vector<std::string>{"x", "", "-x"}));
  EXPECT_EQ(f.get_dict("", "d"), (XniDict{{"a", "b = c"}, {"", "v"}}));
}

TEST(XniLecture, ValeurMultiLigne) {
  XniFile f = loads("k = 'one  \n  two\nthree' # note\n");
  EXPECT_EQ(f.get("", "k"), XniValue("one  \n  two\nthree"));
  EXPECT_EQ(f.get_comment("", "k"), "note");
  // Setting the value already held must leave the lines as read: the single quotes and the comment
  // survive, whereas a newly written multi-line value gets double quotes.
  f.set("", "k", "one  \n  two\nthree");
  EXPECT_EQ(f.dumps(), "k = 'one  \n  two\nthree' # note\n");
}

TEST(XniLecture, CommentairesEntreSections) {
  // Comment lines directly above a header belong to that section and go with it. A blank line ends
  // the attachment, so "# en tête" followed by a blank line stays when [a] is removed.
  XniFile f = loads("[a]\nk = 1\n\n# about b\n[b]\n");
  f.remove_section("b");
  EXPECT_EQ(f.dumps(), "[a]\nk = 1\n\n");
  XniFile g = loads("[a]\n# c\n[b]\n");
  g.remove_section("b");
  EXPECT_EQ(g.dumps(), "[a]\n");
  XniFile h = loads("# en tête\n\n[a]\nk = 1\n");
  h.remove_section("a");
  EXPECT_EQ(h.dumps(), "# en tête\n\n");
  XniFile i = loads("v = 1\n# avant a\n[a]\n");
  i.remove_section("a");
  EXPECT_EQ(i.dumps(), "v = 1\n");
}

TEST_F(XniDossier, LectureDeFichier) {
  ecrire(dossier / "l1.xni", "k = \xe9t\xe9\n");
  // Byte 0xE9 followed by "t" is not valid UTF-8, so the default encoding must fail instead of
  // producing damaged text.
  EXPECT_THROW(load((dossier / "l1.xni").string()), std::runtime_error);
  XniFile f = load((dossier / "l1.xni").string(), "latin1");
  EXPECT_EQ(f.get("", "k"), XniValue("été"));
  // The encoding used for reading is remembered, and the save() below, called without one, writes
  // Latin-1 again.
  EXPECT_EQ(f.encoding, "latin1");
  f.set("", "k", "êté");
  f.save();
  EXPECT_EQ(lire(dossier / "l1.xni"), std::string("k = \xea"
                                                  "t\xe9\n"));
  EXPECT_THROW(load((dossier / "absent.xni").string()), std::system_error);
  // A failed read must not adopt the path, or a later save() could create a file that was never
  // loaded.
  XniFile g;
  EXPECT_THROW(g.read((dossier / "absent.xni").string()), std::system_error);
  EXPECT_FALSE(g.path);
}

// ---- writing ----

TEST_F(XniDossier, EnregistrementEtChemin) {
  XniFile f = loads("k = v\n");
  // Text loaded from a string has no path, so save() needs one the first time; a successful
  // save(p) then makes it the default for later calls.
  EXPECT_EQ(message([&] { f.save(); }), "aucun chemin de fichier");
  EXPECT_TRUE(fs::is_empty(dossier));
  const std::string p = (dossier / "a.xni").string();
  f.save(p);
  EXPECT_EQ(f.path, p);
  f.set("", "k", "w");
  f.save();
  EXPECT_EQ(lire(p), "k = w\n");
  // An encoding passed to save() serves that write only and does not replace the one held by the
  // document.
  f.save("", "latin1");
  EXPECT_EQ(f.encoding, "utf-8");
  // The euro sign does not exist in Latin-1. The failure must come before the target is replaced,
  // which the unchanged "k = w" confirms.
  f.set("", "k", "€");
  EXPECT_THROW(f.save("", "latin1"), std::runtime_error);
  EXPECT_EQ(lire(p), "k = w\n");
  EXPECT_EQ(f.path, p);
  // The path is adopted only after a successful write, so a missing parent directory leaves the
  // earlier one in place.
  EXPECT_THROW(f.save((dossier / "absent" / "x.xni").string()), std::system_error);
  EXPECT_EQ(f.path, p);
}

TEST(XniEcriture, FormeTexte) {
  XniFile f = loads("[s]\nk = v\n");
  std::ostringstream os;
  os << f << "|" << f["s"];
  EXPECT_EQ(os.str(), "[s]\nk = v\n|<SectionProxy [s]>");
}

TEST(XniEcriture, DocumentNeufEtModifie) {
  XniFile f;
  EXPECT_EQ(f.dumps(), "");
  f.bom = true;
  EXPECT_EQ(f.dumps(), "\ufeff");
  XniFile g;
  g.set("", "k", "v");
  EXPECT_EQ(g.dumps(), "k = v\n");
  XniFile h = loads("a = 1");
  // The missing final newline is a property of the document, not of its last line: a separator is
  // inserted before "b", and the text still ends without one.
  h.set("", "b", "2");
  EXPECT_EQ(h.dumps(), "a = 1\nb = 2");
  XniFile i = loads("a = 1\r\n");
  // Line breaks inside a value are written with the document's newline, here "\r\n", and read back
  // as "\n", so the value survives the round trip.
  i.set("", "m", "x\ny");
  EXPECT_EQ(i.dumps(), "a = 1\r\nm = \"x\r\ny\"\r\n");
  EXPECT_EQ(loads(i.dumps()).get("", "m"), XniValue("x\ny"));
}

// Saving goes through a temporary file: the target is whole or untouched.
TEST_F(XniDossier, EnregistrementAtomique) {
  const fs::path p = dossier / "r.xni";
  ecrire(p, "k = v\n");
  ::chmod(p.c_str(), 0640);
  XniFile f = load(p.string());
  f.set("", "k", "w");
  f.save();
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  // A rename puts a new file in place of the old one, so the target's mode has to be carried over.
  // The mask drops the file type bits that stat also returns.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(lire(p), "k = w\n");
  // No temporary file left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);

  // This target does not exist yet, so the requested mode applies rather than the default taken
  // from the umask.
  f.save((dossier / "prive.xni").string(), "", 0600);
  ASSERT_EQ(::stat((dossier / "prive.xni").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(XniDossier, EnregistrementSuitLeLien) {
  fs::create_directories(dossier / "vrai");
  ecrire(dossier / "vrai" / "c.xni", "k = v\n");
  // The link is relative to its own directory. Saving has to resolve it first, since renaming over
  // the link itself would replace it with a regular file and leave vrai/c.xni unchanged.
  fs::create_symlink("vrai/c.xni", dossier / "lien.xni");
  XniFile f = load((dossier / "lien.xni").string());
  f.set("", "k", "w");
  f.save();
  EXPECT_TRUE(fs::is_symlink(dossier / "lien.xni"));
  EXPECT_EQ(lire(dossier / "vrai" / "c.xni"), "k = w\n");
}

// ---- sections and keys ----

TEST(XniSections, DocumentVide) {
  XniFile f;
  EXPECT_TRUE(f.sections().empty());
  // The implicit section exists even in an empty document, but sections() lists it only once it
  // holds a key.
  EXPECT_TRUE(f.has_section(""));
  EXPECT_TRUE(f.contains(""));
  EXPECT_TRUE(f.options("").empty());
  EXPECT_EQ(f[""].texte(), "<SectionProxy []>");
  EXPECT_EQ(f.texte_affichage(), "<XniFile  sections=[]>");
}

TEST(XniSections, SectionImplicite) {
  XniFile f = loads("# tête\nversion = 2\n[event]\nk = v\n");
  EXPECT_EQ(f.sections(), (std::vector<std::string>{"", "event"}));
  EXPECT_EQ(f.get("", "version"), XniValue("2"));
  EXPECT_EQ(f.texte_affichage(), "<XniFile  sections=['', 'event']>");
  // Removing the implicit section drops its keys and keeps the leading comment. The section itself
  // cannot disappear: it merely leaves the list, and has_section("") stays true.
  f.remove_section("");
  EXPECT_EQ(f.sections(), std::vector<std::string>{"event"});
  EXPECT_TRUE(f.has_section(""));
  EXPECT_EQ(f.dumps(), "# tête\n[event]\nk = v\n");
}

TEST(XniSections, AjoutEtLigneBlanche) {
  XniFile f;
  // A blank line is put before a new header unless the document is empty or already ends with a
  // blank line. A last line holding only spaces and tabs counts as blank, while a comment does
  // not.
  f.add_section("event");
  EXPECT_EQ(f.dumps(), "[event]\n");
  f.add_section("b");
  EXPECT_EQ(f.dumps(), "[event]\n\n[b]\n");
  XniFile g = loads("k = 1\n");
  g.add_section("s");
  EXPECT_EQ(g.dumps(), "k = 1\n\n[s]\n");
  XniFile h = loads("[a]\nk = 1\n# fin\n");
  h.add_section("s");
  EXPECT_EQ(h.dumps(), "[a]\nk = 1\n# fin\n\n[s]\n");
  XniFile i = loads("[a]\nk = 1\n \t\n");
  i.add_section("s");
  EXPECT_EQ(i.dumps(), "[a]\nk = 1\n \t\n[s]\n");
}

TEST(XniSections, AjoutRefuse) {
  XniFile f = loads("[event]\n");
  EXPECT_EQ(message([&] { f.add_section("event"); }), "section [event] déjà présente");
  EXPECT_EQ(message([&] { f.add_section(""); }), "section [] déjà présente");
  EXPECT_EQ(message([&] { f.add_section("a]b"); }), "nom de section invalide : 'a]b'");
  EXPECT_EQ(message([&] { f.add_section("a\nb"); }), "nom de section invalide : 'a\\nb'");
  // Names the reader would not give back identically.
  EXPECT_EQ(message([&] { f.add_section("  "); }), "nom de section invalide : '  '");
  // A name must survive being written and read again. "\r" and U+2028 would split the header into
  // two lines, and the leading space of " a" would be trimmed.
  EXPECT_EQ(message([&] { f.add_section("a\rb"); }), "nom de section invalide : 'a\\rb'");
  EXPECT_EQ(message([&] { f.add_section("a\u2028b"); }), "nom de section invalide : 'a\\u2028b'");
  EXPECT_EQ(message([&] { f.add_section(" a"); }), "nom de section invalide : ' a'");
  EXPECT_EQ(f.dumps(), "[event]\n");
  EXPECT_FALSE(f.has_section("Event"));
}

TEST(XniSections, SuppressionEtAbsences) {
  XniFile f = loads("[event]\nk = 1\n");
  EXPECT_EQ(message([&] { f.remove_section("x"); }), "section [x] absente");
  EXPECT_EQ(message([&] { f.remove_option("event", "nom"); }), "clé 'nom' absente de [event]");
  // When the section is missing too, remove_option still reports the key, unlike options() and
  // items(), which name the section.
  EXPECT_EQ(message([&] { f.remove_option("autre", "nom"); }), "clé 'nom' absente de [autre]");
  EXPECT_EQ(message([&] { f.get("event", "x"); }), "clé 'x' absente de [event]");
  EXPECT_EQ(message([&] { f.options("x"); }), "section [x] absente");
  EXPECT_EQ(message([&] { f.items("x"); }), "section [x] absente");
  EXPECT_EQ(message([&] { f["x"]; }), "section [x] absente");
  EXPECT_EQ(message([&] { f["event"]["x"]; }), "clé 'x' absente de [event]");
  EXPECT_THROW(f.get("event", "x"), XniKeyError);
  EXPECT_EQ(f.get("event", "x", XniValue(5)), XniValue(5));
  // An absent value passed as fallback is returned, not treated as a missing fallback, so nothing
  // is thrown. The view's get uses that same absent value by default.
  EXPECT_TRUE(f.get("event", "x", XniValue()).is_absent());
  EXPECT_TRUE(f["event"].get("x").is_absent());
  EXPECT_FALSE(f.has_option("x", "k"));
}

TEST(XniSections, SuppressionDeCle) {
  XniFile f = loads("[s]\n# avant\nl = [  # c\n  - a\n  # dedans\n]\n# après\nk = 1\n");
  // The key goes with its whole block, including the comments inside it. The comment above stays,
  // unlike one above a removed section header.
  f.remove_option("s", "l");
  EXPECT_EQ(f.dumps(), "[s]\n# avant\n# après\nk = 1\n");
}

TEST(XniSections, VueApresSuppression) {
  XniFile f = loads("[event]\nk = 1\n[autre]\n");
  // The view stores the section's name, not the section, so it outlives the removal. Afterwards
  // contains and get answer as for a missing key, keys and size throw, and set creates the section
  // again at the end of the document.
  SectionProxy vue = f["event"];
  EXPECT_EQ(vue.size(), 1u);
  EXPECT_EQ(vue.texte(), "<SectionProxy [event]>");
  f.remove_section("event");
  EXPECT_FALSE(vue.contains("k"));
  EXPECT_TRUE(vue.get("k").is_absent());
  EXPECT_EQ(message([&] { vue.keys(); }), "section [event] absente");
  EXPECT_EQ(message([&] { vue.size(); }), "section [event] absente");
  vue.set("k", "2");
  EXPECT_EQ(f.dumps(), "[autre]\n\n[event]\nk = 2\n");
}

TEST(XniSections, GetRendDesCopiesEtItems) {
  XniFile f = loads("[s]\nl = [\n - ${x}\n]\nd = {\n - b = 1\n - a = ${x}\n}\nx = X\n[vide]\n");
  XniValue l = f.get("s", "l");
  // The reference resolves to the key x of the same section, although x is defined after the list;
  // with raw set to true the text "${x}" comes back untouched.
  EXPECT_EQ(l, XniValue(XniValue::List{"X"}));
  EXPECT_EQ(f.get("s", "l", std::nullopt, true), XniValue(XniValue::List{"${x}"}));
  EXPECT_EQ(f.get("s", "d"), XniValue(XniDict{{"b", "1"}, {"a", "X"}}));
  EXPECT_EQ(f.get("s", "d").dict().keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(f.items("vide").empty());
  auto items = f.items("s");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].first, "l");
  EXPECT_EQ(items[0].second, XniValue(XniValue::List{"X"}));
  EXPECT_EQ(f["s"].keys(), (std::vector<std::string>{"l", "d", "x"}));
  // A new key goes after the existing ones, so keys() keeps file order.
  f.set("s", "z", "1");
  EXPECT_EQ(f["s"].keys(), (std::vector<std::string>{"l", "d", "x", "z"}));
}

}  // namespace
}  // namespace common3
