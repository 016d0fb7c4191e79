// Test helper: small workbooks written part by part, so that each test shows the XML it reads.
#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qovi::db::inscriptions::essai {

struct Partie {
  std::string nom;
  std::string contenu;
  bool chiffree = false;
};

inline void ecrire_zip(const std::filesystem::path& chemin, const std::vector<Partie>& parties) {
  int erreur = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
  if (!z) throw std::runtime_error("zip_open");
  for (const Partie& p : parties) {
    zip_source_t* src = zip_source_buffer(z, p.contenu.data(), p.contenu.size(), 0);
    const zip_int64_t i = zip_file_add(z, p.nom.c_str(), src, ZIP_FL_OVERWRITE);
    if (i < 0) throw std::runtime_error(zip_strerror(z));
    // The fastest deflate: some tests store parts of a hundred megabytes.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
    if (p.chiffree && zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, "secret") != 0)
      throw std::runtime_error(zip_strerror(z));
  }
  if (zip_close(z) != 0) throw std::runtime_error(zip_strerror(z));
}

inline std::string feuille(const std::string& lignes) {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
         lignes + "</sheetData></worksheet>";
}

inline std::string textes_partages(const std::vector<std::string>& items) {
  std::string r = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
  for (const auto& i : items) r += "<si>" + i + "</si>";
  return r + "</sst>";
}

// Style 0 general, 1 a date, 2 a date and time (custom format), 3 a time of day.
inline const std::string STYLES =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/></numFmts>)"
    R"(<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="21"/></cellXfs>)"
    R"(</styleSheet>)";

// A workbook whose sheets are given in workbook order; the first one is stored as sheet2.xml and
// reached through the relationships, as spreadsheet programs do after reordering. Sheets are named
// F1, F2... unless `noms` (XML-escaped) names them.
inline void ecrire_classeur(const std::filesystem::path& chemin, const std::vector<std::string>& feuilles,
                            const std::vector<std::string>& partages = {},
                            const std::vector<std::string>& noms = {}) {
  std::string classeur =
      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
  std::string relations =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  std::vector<Partie> parties;
  for (std::size_t i = 0; i < feuilles.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string fichier = "sheet" + std::to_string(feuilles.size() - i) + ".xml";
    const std::string nom = i < noms.size() ? noms[i] : "F" + n;
    classeur += R"(<sheet name=")" + nom + R"(" sheetId=")" + n + R"(" r:id="rId)" + n + R"("/>)";
    relations += R"(<Relationship Id="rId)" + n +
                 R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
                 R"(Target="worksheets/)" +
                 fichier + R"("/>)";
    parties.push_back({"xl/worksheets/" + fichier, feuilles[i]});
  }
  relations +=
      R"(<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
      R"(Target="styles.xml"/>)";
  parties.push_back({"xl/workbook.xml", classeur + "</sheets></workbook>"});
  parties.push_back({"xl/_rels/workbook.xml.rels", relations + "</Relationships>"});
  parties.push_back({"xl/styles.xml", STYLES});
  parties.push_back({"xl/sharedStrings.xml", textes_partages(partages)});
  ecrire_zip(chemin, parties);
}

}  // namespace qovi::db::inscriptions::essai
