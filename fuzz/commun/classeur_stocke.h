// A workbook written by the harness from fuzzed parts, each stored uncompressed: mutations then
// reach the workbook's XML instead of dying at the zip layer's checksum.
#pragma once

#include <zip.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fuzz {

// Parts separated by SEPARATEUR_PARTIES, in the order of PARTIES_CLASSEUR; missing ones are left out.
inline constexpr char SEPARATEUR_PARTIES = '\x1f';
inline constexpr std::array<const char*, 6> PARTIES_CLASSEUR{
    "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
    "xl/styles.xml",   "xl/worksheets/sheet2.xml"};

inline void ecrire_classeur_stocke(const std::filesystem::path& chemin, std::string_view parties) {
  int code = 0;
  zip_t* archive = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) std::abort();
  for (const char* nom : PARTIES_CLASSEUR) {
    if (parties.empty()) break;
    const std::size_t fin = std::min(parties.find(SEPARATEUR_PARTIES), parties.size());
    const std::string_view partie = parties.substr(0, fin);
    parties.remove_prefix(std::min(fin + 1, parties.size()));
    zip_source_t* source = zip_source_buffer(archive, partie.data(), partie.size(), 0);
    if (!source) std::abort();
    const zip_int64_t index = zip_file_add(archive, nom, source, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      std::abort();
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // The buffers are read here, while `parties` still holds them.
  if (zip_close(archive) != 0) std::abort();
}

}  // namespace fuzz
