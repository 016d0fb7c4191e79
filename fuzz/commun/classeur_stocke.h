// Zips written by the harness from fuzzed parts (a workbook, a downloaded list), each stored
// uncompressed: mutations then reach the parts themselves instead of dying at the zip's checksum.
#pragma once

#include <zip.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// Parts separated by SEPARATEUR_PARTIES, in the order of PARTIES_CLASSEUR; missing ones are left out.
inline constexpr char SEPARATEUR_PARTIES = '\x1f';
inline constexpr std::array<const char*, 6> PARTIES_CLASSEUR{
    "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
    "xl/styles.xml",   "xl/worksheets/sheet2.xml"};

// A zip of the entries given, each stored uncompressed.
inline void ecrire_zip_stocke(const std::filesystem::path& chemin,
                              const std::vector<std::pair<std::string, std::string_view>>& entrees) {
  int code = 0;
  zip_t* archive = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) std::abort();
  for (const auto& [nom, contenu] : entrees) {
    zip_source_t* source = zip_source_buffer(archive, contenu.data(), contenu.size(), 0);
    if (!source) std::abort();
    const zip_int64_t index = zip_file_add(archive, nom.c_str(), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      std::abort();
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // The buffers are read here, while the caller still holds them.
  if (zip_close(archive) != 0) std::abort();
}

inline void ecrire_classeur_stocke(const std::filesystem::path& chemin, std::string_view parties) {
  std::vector<std::pair<std::string, std::string_view>> entrees;
  for (const char* nom : PARTIES_CLASSEUR) {
    if (parties.empty()) break;
    const std::size_t fin = std::min(parties.find(SEPARATEUR_PARTIES), parties.size());
    entrees.emplace_back(nom, parties.substr(0, fin));
    parties.remove_prefix(std::min(fin + 1, parties.size()));
  }
  ecrire_zip_stocke(chemin, entrees);
}

}  // namespace fuzz
