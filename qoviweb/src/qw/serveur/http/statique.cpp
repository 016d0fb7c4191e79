/*
 * Answers with files from disk: HTML pages, scripts and the icon, each as a Reponse that holds a
 * path and a type instead of a body. resoudre_dans serves the wider case, turning a path taken
 * from a request into a file that must lie inside a given folder. Failures leave as ErreurHttp,
 * 400 for a malformed path and 404 for a missing page, script or icon, except that resoudre_dans
 * returns nullopt when it finds no file.
 */
#include "serveur/http/statique.h"

#include <algorithm>
#include <map>

#include "config.h"
#include "xni/unicode.h"

namespace qw {
namespace fs = std::filesystem;

namespace {

bool est_fichier(const fs::path& chemin) {
  // With an error_code, a missing or unreadable path counts as no file instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(chemin, ec);
}

[[noreturn]] void introuvable() { throw ErreurHttp(http::status::not_found); }

}  // namespace

std::string type_contenu(const fs::path& chemin) {
  static const std::map<std::string, std::string> TYPES = {{".html", "text/html; charset=utf-8"},
                                                           {".htm", "text/html; charset=utf-8"},
                                                           {".css", "text/css; charset=utf-8"},
                                                           {".js", "text/javascript"},
                                                           {".mjs", "text/javascript"},
                                                           {".json", "application/json"},
                                                           {".png", "image/png"},
                                                           {".jpg", "image/jpeg"},
                                                           {".jpeg", "image/jpeg"},
                                                           {".gif", "image/gif"},
                                                           {".webp", "image/webp"},
                                                           {".svg", "image/svg+xml"},
                                                           {".ico", "image/x-icon"},
                                                           {".txt", "text/plain; charset=utf-8"},
                                                           {".woff2", "font/woff2"},
                                                           {".pdf", "application/pdf"}};
  // Lower-cased first, so PHOTO.JPG is still image/jpeg; an unknown extension is sent as plain
  // bytes.
  auto it = TYPES.find(common3::xni::minuscules_ascii(chemin.extension().string()));
  return it == TYPES.end() ? "application/octet-stream" : it->second;
}

// Accepts a single path component and refuses both kinds of slash on any platform. It expects a
// decoded name, as "%2F" contains no slash to find.
bool nom_simple(std::string_view nom) {
  return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string_view::npos &&
         nom.find('\\') == std::string_view::npos && nom.find('\0') == std::string_view::npos;
}

std::optional<fs::path> resoudre_dans(const fs::path& dossier, std::string_view chemin_brut) {
  // Encoded separators have to be caught before decoding, after which "a%2Fb" could no longer be
  // told from "a/b". Lower-casing covers both spellings of the escape.
  const auto brut = common3::xni::minuscules_ascii(chemin_brut);
  if (brut.find("%2f") != std::string::npos || brut.find("%5c") != std::string::npos)
    throw ErreurHttp(http::status::bad_request);
  const auto decode = decoder_pourcent(chemin_brut);
  if (!decode || decode->find('\0') != std::string::npos || decode->find('\\') != std::string::npos)
    throw ErreurHttp(http::status::bad_request);
  fs::path relatif;
  std::string_view reste = *decode;
  while (!reste.empty()) {
    const auto fin = reste.find('/');
    const auto morceau = reste.substr(0, fin);
    if (morceau == "..") throw ErreurHttp(http::status::bad_request);
    // Dropping empty pieces also removes a leading slash, which would make relatif absolute and
    // let it replace base in base / relatif. "//a/./b" gives a/b.
    if (!morceau.empty() && morceau != ".") relatif /= std::string(morceau);
    if (fin == std::string_view::npos) break;
    reste.remove_prefix(fin + 1);
  }
  if (relatif.empty()) return std::nullopt;
  std::error_code ec;
  const auto base = fs::canonical(dossier, ec);
  if (ec) return std::nullopt;
  // canonical needs the file to exist and resolves symbolic links, so the comparison below works
  // on the real location.
  const auto cible = fs::canonical(base / relatif, ec);
  if (ec || !fs::is_regular_file(cible, ec)) return std::nullopt;
  // Compares whole components, not characters: /srv/doc is not a prefix of /srv/doc2/x although
  // the text is. A link that leads out of the folder fails here, since base is then not fully
  // matched.
  const auto [fin_base, fin_cible] = std::mismatch(base.begin(), base.end(), cible.begin(), cible.end());
  if (fin_base != base.end()) return std::nullopt;
  return cible;
}

Reponse reponse_fichier(const fs::path& chemin) {
  Reponse r;
  r.fichier = chemin;
  r.type = type_contenu(chemin);
  return r;
}

Reponse page(const Requete& requete) {
  // A route without a page variable gets the index. The route pattern must keep separators out of
  // the name, as a class like [a-z_]+ does.
  auto it = requete.variables.find("page");
  const auto nom = it == requete.variables.end() ? std::string("index") : it->second;
  const auto chemin = config::WWW / (nom + ".html");
  if (!est_fichier(chemin)) introuvable();
  auto r = reponse_fichier(chemin);
  // no-cache still lets the browser store the page but makes it check with the server before each
  // use, so a changed file is noticed.
  r.poser("Cache-Control", "no-cache");
  return r;
}

Reponse js_commun(const Requete& requete) {
  // at() throws when the variable is absent, so the route pattern has to define nom.
  const auto fichier = requete.variables.at("nom") + ".js";
  for (const auto& dossier : {config::WWW / "js", config::JS_COMMUN}) {
    // The first folder wins, so a script under WWW hides its namesake in JS_COMMUN. An empty
    // folder is skipped because the bare file name would be looked up in the working directory.
    if (dossier.empty()) continue;
    if (est_fichier(dossier / fichier)) {
      auto r = reponse_fichier(dossier / fichier);
      r.poser("Cache-Control", "no-cache");
      return r;
    }
  }
  introuvable();
}

Reponse favicon(const Requete&) {
  if (!est_fichier(config::ICONE)) introuvable();
  auto r = reponse_fichier(config::ICONE);
  // 86400 seconds is one day, during which a browser may keep showing a replaced icon.
  r.poser("Cache-Control", "max-age=86400");
  return r;
}

}  // namespace qw
