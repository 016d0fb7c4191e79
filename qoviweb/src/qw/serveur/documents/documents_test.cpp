/*
 * Checks the document helpers and the store at their limits: accepted extensions, the charset
 * chosen for a text, the page built around it, the evictions and the refusals of ajouter. The
 * helpers are tested on literals; the file checks write real files in a temporary folder.
 */
#include "serveur/documents/documents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace qw {
namespace fs = std::filesystem;
namespace {

TEST(TypeDocument, ExtensionsAcceptees) {
  EXPECT_EQ(type_document("/x/RAPPORT.PDF"), "application/pdf");
  EXPECT_EQ(type_document("a.htm"), "text/html");
  EXPECT_EQ(type_document("a.jpeg"), "image/jpeg");
  EXPECT_EQ(type_document("dessin.svg"), "image/svg+xml");
  EXPECT_FALSE(type_document("notes"));
  EXPECT_FALSE(type_document(".htaccess"));
  EXPECT_FALSE(type_document("a.exe"));
}

TEST(EnUtf8, JeuxDeCaracteres) {
  // The literal is split because a hexadecimal escape takes every hex digit that follows: "\xBFa"
  // would be read as one escape. The invalid 0xFF survives, as text after the mark is not checked.
  EXPECT_EQ(en_utf8("\xEF\xBB\xBF"
                    "a\xFF"),
            "a\xFF");
  // Here the declared UTF-8 is enforced: the stray 0xFF becomes U+FFFD, the replacement character.
  EXPECT_EQ(en_utf8("<meta charset=\"UTF-8\">a\xFF"
                    "b"),
            "<meta charset=\"UTF-8\">a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(en_utf8("d\xC3\xA9j\xC3\xA0"), "d\xC3\xA9j\xC3\xA0");
  EXPECT_EQ(en_utf8("prix \x80"), "prix \xE2\x82\xAC");
  EXPECT_EQ(en_utf8("<meta http-equiv=x content='text/html; charset=iso-8859-1'>\x80"),
            "<meta http-equiv=x content='text/html; charset=iso-8859-1'>\xE2\x82\xAC");
  EXPECT_EQ(en_utf8("<meta charset=inconnu-42>\x80"), "<meta charset=inconnu-42>\xE2\x82\xAC");
  // Byte 0xA4 is the euro sign in iso-8859-15 but the currency sign in cp1252, so this result
  // shows that ICU did the decoding.
  EXPECT_EQ(en_utf8("<meta charset=iso-8859-15>\xA4"), "<meta charset=iso-8859-15>\xE2\x82\xAC");
  // The declaration starts past the 4096 bytes examined. Had it been seen, 0x80 would have become
  // U+FFFD rather than the euro sign.
  const std::string loin = std::string(4100, ' ') + "<meta charset=utf-8>\x80";
  EXPECT_EQ(en_utf8(loin), std::string(4100, ' ') + "<meta charset=utf-8>\xE2\x82\xAC");
}

TEST(PageTexte, EchappementOuHtml) {
  const auto simple = page_texte("T<1>", "a < b\r\nc");
  EXPECT_NE(simple.find("<title>T&lt;1&gt;</title>"), std::string::npos);
  // Only the line feed is replaced, so the carriage return stays in front of <br>.
  EXPECT_NE(simple.find("a &lt; b\r<br>\nc</div>"), std::string::npos);
  EXPECT_NE(page_texte("T", "<p>x\ny</p>").find("<p>x\ny</p>"), std::string::npos);
  EXPECT_NE(page_texte("T", "<!-- c -->").find("<!-- c -->"), std::string::npos);
}

TEST(Documents, NumerosEtEvictions) {
  Documents docs;
  // The 21st document passes the limit of 20 and pushes out number 1.
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(docs.garder("d", "x"), i);
  EXPECT_FALSE(docs.lire(1));
  EXPECT_TRUE(docs.lire(2));
  // Evictions do not free numbers for reuse.
  EXPECT_EQ(docs.garder("d", "x"), 22);

  Documents memoire;
  for (int i = 0; i < 6; ++i) memoire.garder("g", std::string(19000000, 'a'));
  EXPECT_FALSE(memoire.lire(1));
  for (long n = 2; n <= 6; ++n) EXPECT_TRUE(memoire.lire(n));
  // This one exceeds the memory limit by itself: all older documents go, and number 7 stays.
  memoire.garder("enorme", std::string(DOCUMENTS_MEMOIRE + 1, 'b'));
  EXPECT_FALSE(memoire.lire(6));
  EXPECT_TRUE(memoire.lire(7));
}

TEST(Documents, AjouterVerifieLeFichier) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const auto dossier = fs::temp_directory_path() / ("qw_docs_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  Documents docs;
  // 1019 spaces and the 5 characters of "%PDF-" fill exactly 1024 bytes; one more space pushes the
  // marker's last character out.
  std::ofstream(dossier / "bon.pdf") << std::string(1019, ' ') << "%PDF-1.4";
  std::ofstream(dossier / "faux.pdf") << std::string(1020, ' ') << "%PDF-1.4";
  std::ofstream(dossier / "gros.txt") << std::string(DOCUMENT_TAILLE_MAX + 1, 'a');
  std::ofstream(dossier / "juste.txt") << std::string(DOCUMENT_TAILLE_MAX, 'a');
  std::ofstream(dossier / "notes") << "x";
  EXPECT_GT(docs.ajouter(dossier / "bon.pdf"), 0);
  EXPECT_GT(docs.ajouter(dossier / "juste.txt"), 0);
  const auto message = [&](const char* nom) {
    try {
      docs.ajouter(dossier / nom);
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    // An accepted file gives an empty text, which matches none of the expected messages.
    return std::string();
  };
  EXPECT_EQ(message("faux.pdf"), "Ce fichier n'est pas un PDF valide");
  EXPECT_EQ(message("gros.txt"), "Fichier trop gros (20 Mo au plus)");
  EXPECT_EQ(message("notes"),
            "Type de fichier non pris en charge : page HTML, PDF, image (png, jpg, gif, webp, svg) ou texte "
            "(txt, csv)");
  EXPECT_THROW(docs.ajouter(dossier / "absent.txt"), fs::filesystem_error);
  fs::remove_all(dossier);
}

}  // namespace
}  // namespace qw
