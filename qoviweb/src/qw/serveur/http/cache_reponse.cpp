/*
 * Tags a reply by a hash of its body, answers 304 without a body when the client already holds
 * that tag, and otherwise marks large replies for compression. The time stamp is cut out before
 * hashing, so a body that differs only by it keeps its tag.
 */
#include "serveur/http/cache_reponse.h"

#include <zlib.h>

#include <stdexcept>

#include "hachage.h"
#include "serveur/http/replis_figes.h"

namespace qw {
namespace {

// Removes every `"stamp": "..."` as the JSON writer prints it.
std::string sans_stamp(std::string_view corps) {
  // The space after the colon is part of the match: JSON printed without it would keep its stamps
  // in the hash.
  static constexpr std::string_view CLE = "\"stamp\": \"";
  std::string reste;
  reste.reserve(corps.size());
  std::size_t i = 0;
  while (true) {
    const auto p = corps.find(CLE, i);
    if (p == std::string_view::npos) break;
    const auto fin = corps.find('"', p + CLE.size());
    if (fin == std::string_view::npos) break;
    reste.append(corps.substr(i, p - i));
    i = fin + 1;
  }
  // Also copies everything from an unterminated stamp on, unchanged.
  reste.append(corps.substr(i));
  return reste;
}

}  // namespace

std::string etiquette_entite(std::string_view corps) {
  // Sixteen hex digits of the hash, 20 characters with W/ and the quotes.
  return "W/\"" + sha1_hexa(sans_stamp(corps)).substr(0, 16) + "\"";
}

Reponse _cache(const Requete& requete, Reponse reponse) {
  // A frozen reply brings its own tag, which saves hashing the body.
  const auto tag = reponse.fige ? reponse.fige->etiquette : etiquette_entite(reponse.corps);
  // A substring search, so the tag is found anywhere in a list of several.
  if (requete.entete("If-None-Match").find(tag) != std::string::npos) {
    Reponse pas_change;
    pas_change.statut = http::status::not_modified;
    pas_change.poser("ETag", tag);
    pas_change.poser("Cache-Control", "no-cache");
    return pas_change;
  }
  reponse.poser("ETag", tag);
  reponse.poser("Cache-Control", "no-cache");
  // Only sets the flag; the body is still uncompressed when it leaves here.
  if (reponse.corps.size() >= COMPRESSION_MIN &&
      requete.entete("Accept-Encoding").find("gzip") != std::string::npos)
    reponse.gzip = true;
  return reponse;
}

void sans_cache(const Requete& requete, Reponse& reponse) {
  if (requete.chemin.starts_with("/css/") || requete.chemin.starts_with("/js/"))
    reponse.poser("Cache-Control", "no-cache");
}

std::string gzip(std::string_view donnees) {
  z_stream z{};
  // 16 added to the window bits makes zlib write a gzip header and trailer.
  if (deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip indisponible");
  // With room for the worst case, a single deflate call can finish the stream.
  std::string sortie(deflateBound(&z, donnees.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(donnees.data()));
  z.avail_in = static_cast<uInt>(donnees.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());
  z.avail_out = static_cast<uInt>(sortie.size());
  const int r = deflate(&z, Z_FINISH);
  sortie.resize(z.total_out);
  // Freed before the check, so the throw leaks nothing.
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("gzip incomplet");
  return sortie;
}

}  // namespace qw
