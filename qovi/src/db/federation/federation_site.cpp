/*
 * Keeps the site's base address in one string shared by all threads under a mutex, and builds
 * player links from it.
 */
#include "federation/federation_site.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "xni/unicode.h"

namespace qovi::db::federation_site {

namespace {

std::mutex mutex_url;
std::string url = std::string(URL_SITE_DEFAUT);

}  // namespace

std::string url_site() {
  std::lock_guard verrou(mutex_url);
  // The copy is made while the lock is held.
  return url;
}

void definir_url_site(std::string nouvelle) {
  std::lock_guard verrou(mutex_url);
  url = std::move(nouvelle);
}

std::optional<std::string> url_fiche_joueur(const Valeur& ref_base) {
  const std::string ref(common3::xni::trim(texte(ref_base)));
  if (ref.empty() || !std::all_of(ref.begin(), ref.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  long valeur = 0;
  for (const char c : ref) {
    valeur = valeur * 10 + (c - '0');
    // Leaving inside the loop keeps a long digit string from overflowing.
    if (valeur >= REF_BASE_MAX) return std::nullopt;
  }
  if (valeur <= 0) return std::nullopt;
  // Uses the trimmed text, so "0042" keeps its zeros.
  return url_site() + "/FicheJoueur.aspx?Id=" + ref;
}

}  // namespace qovi::db::federation_site
