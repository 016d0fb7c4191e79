/*
 * Chooses the folder that holds an album's previews. The local one is accepted only after a file
 * has been created and removed in it; the fallback one is only a computed path, made of a readable
 * name and a fingerprint of the whole normalised path. The same folder therefore finds its cache
 * again, while folders of the same name stay apart.
 */
#include "album/image/cache.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include "hachage.h"

namespace qw {
namespace fs = std::filesystem;

std::optional<fs::path> cache_local(const fs::path& dossier) {
  const fs::path cache = dossier / NOM_CACHE;
  const fs::path essai = cache / fmt::format(".essai_{}", ::getpid());
  std::error_code ec;
  fs::create_directories(cache, ec);
  if (ec) return std::nullopt;
  // The stream is a temporary, closed by the end of this condition and so before the file is
  // removed.
  if (!std::ofstream(essai, std::ios::binary)) return std::nullopt;
  if (!fs::remove(essai, ec) || ec) return std::nullopt;
  _cacher(cache);
  return cache;
}

void _cacher(const fs::path&) {}

namespace {

// Absolute, with ".", ".." and trailing separators folded, so that one folder gives one text.
fs::path normaliser(const fs::path& dossier) {
  fs::path p = fs::absolute(dossier).lexically_normal();
  // "/a/Photos/" becomes "/a/Photos"; the root has no relative part and stays as it is.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

std::string empreinte(const std::string& texte) { return sha1_hexa(texte).substr(0, 8); }

std::string seulement_ascii(std::string_view texte) {
  UErrorCode statut = U_ZERO_ERROR;
  // Decomposition splits "É" into "E" and an accent, and the loop below drops the accent.
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(statut);
  const auto u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), static_cast<int32_t>(texte.size())));
  const icu::UnicodeString decompose = U_SUCCESS(statut) ? nfkd->normalize(u, statut) : u;
  std::string r;
  for (int32_t i = 0; i < decompose.length(); ++i)
    if (decompose.charAt(i) < 0x80) r += static_cast<char>(decompose.charAt(i));
  return r;
}

bool permis(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::string _ascii(std::string_view texte) {
  std::string r;
  for (char c : seulement_ascii(texte)) {
    if (permis(c))
      r += c;
    else if (r.empty() || r.back() != '_')
      r += '_';
  }
  const auto debut = r.find_first_not_of('_');
  r = debut == std::string::npos ? "" : r.substr(debut, r.find_last_not_of('_') - debut + 1);
  // Cut after the trimming, so a name may still end in "_" when the fortieth character is one.
  r = r.substr(0, 40);
  return r.empty() ? "album" : r;
}

fs::path cache_secours(const fs::path& qovidata, const fs::path& dossier) {
  const fs::path chemin = normaliser(dossier);
  const std::string nom = chemin.filename().string();
  return qovidata / SOUS_DOSSIER / (_ascii(nom) + "_" + empreinte(chemin.string()));
}

}  // namespace qw
