/*
 * Turns files and typed texts into documents that can be served, and keeps the recent ones in
 * memory. A file goes through ajouter, which picks its type from the extension, checks its size
 * and, for a PDF, its signature, converts text to UTF-8 and hands the result to garder. garder
 * numbers the document and evicts the oldest ones; lire gives a copy back by number. The store's
 * mutex guards the map and the counter, while reading and converting happen outside it.
 */
#include "serveur/documents/documents.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "cp1252.h"
#include "export/editions/html_texte.h"
#include "serveur/http/requete.h"
#include "xni/unicode.h"

namespace qw {
namespace {

const std::vector<std::pair<std::string, std::string>> TYPES_DOCUMENT = {
    {".htm", "text/html"},     {".html", "text/html"},  {".pdf", "application/pdf"}, {".png", "image/png"},
    {".jpg", "image/jpeg"},    {".jpeg", "image/jpeg"}, {".gif", "image/gif"},       {".webp", "image/webp"},
    {".svg", "image/svg+xml"}, {".txt", "text/plain"},  {".csv", "text/csv"}};

// Labels decoded as cp1252, Latin-1 and ASCII included: a byte 0x80 under "iso-8859-1" becomes the
// euro sign instead of a control character.
const std::array<std::string, 8> LATIN = {"iso-8859-1",   "iso8859-1", "latin-1",  "latin1",
                                          "windows-1252", "cp1252",    "us-ascii", "ascii"};

// The label of `<meta[^>]+charset\s*=\s*["']?\s*([A-Za-z0-9_.:-]+)`, case-insensitive.
std::string etiquette_charset(std::string_view debut) {
  // Lowering the text once makes both the search and the returned label case-insensitive, so
  // callers compare with lower-case names only.
  const auto texte = common3::xni::minuscules_ascii(std::string(debut));
  const auto espace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  const auto dans_etiquette = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '-';
  };
  for (auto meta = texte.find("<meta"); meta != std::string::npos; meta = texte.find("<meta", meta + 1)) {
    auto fin = texte.find('>', meta + 5);
    // A tag cut off by the end of the excerpt is searched up to that end.
    if (fin == std::string::npos) fin = texte.size();
    // Greedy [^>]+ : the rightmost "charset" of the tag that is followed by a valid declaration.
    for (auto p = texte.rfind("charset", fin); p != std::string::npos && p > meta + 5;
         p = p == 0 ? std::string::npos : texte.rfind("charset", p - 1)) {
      // Skips the 7 letters of "charset". A failed match below moves on to the next "charset" to
      // the left, then to the next meta tag.
      auto i = p + 7;
      while (i < texte.size() && espace(texte[i])) ++i;
      if (i >= texte.size() || texte[i] != '=') continue;
      ++i;
      while (i < texte.size() && espace(texte[i])) ++i;
      if (i < texte.size() && (texte[i] == '"' || texte[i] == '\'')) ++i;
      while (i < texte.size() && espace(texte[i])) ++i;
      auto j = i;
      while (j < texte.size() && dans_etiquette(texte[j])) ++j;
      if (j > i) return texte.substr(i, j - i);
    }
  }
  return "";
}

// The converter is opened only to learn whether ICU knows the label, because the UnicodeString
// constructor used below takes no error code. An unknown label falls back to cp1252.
std::string par_icu(const std::string& contenu, const std::string& etiquette) {
  UErrorCode e = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(etiquette.c_str(), &e);
  if (U_FAILURE(e) || conv == nullptr) return depuis_cp1252(contenu);
  ucnv_close(conv);
  icu::UnicodeString texte(contenu.data(), static_cast<int32_t>(contenu.size()), etiquette.c_str());
  std::string sortie;
  texte.toUTF8String(sortie);
  return sortie;
}

}  // namespace

std::optional<std::string> type_document(const std::string& chemin) {
  const auto coupe = chemin.find_last_of("/\\");
  const auto nom = coupe == std::string::npos ? chemin : chemin.substr(coupe + 1);
  const auto point = nom.find_last_of('.');
  // A name whose last dot has nothing but dots before it has no extension: in ".htaccess" the
  // first other character is at 1, after the dot at 0. For "a.htm" it is at 0, before the dot at
  // 1.
  if (point == std::string::npos || nom.find_first_not_of('.') > point) return std::nullopt;
  const auto ext = common3::xni::minuscules_ascii(nom.substr(point));
  for (const auto& [e, t] : TYPES_DOCUMENT)
    if (e == ext) return t;
  return std::nullopt;
}

// The order decides: a byte order mark wins over a declared charset, which wins over guessing from
// the bytes. Text after the mark is returned unchecked, whereas text declared as UTF-8 goes
// through utf8_valide.
std::string en_utf8(const std::string& contenu) {
  if (contenu.starts_with("\xEF\xBB\xBF")) return contenu.substr(3);
  auto etiquette = etiquette_charset(std::string_view(contenu).substr(0, 4096));
  if (etiquette == "utf-8" || etiquette == "utf8") return utf8_valide(contenu);
  if (etiquette.empty()) {
    // Without a label, valid UTF-8 is kept as it is; anything else is taken for cp1252, as with
    // "prix \x80".
    if (est_utf8(contenu)) return contenu;
    etiquette = "cp1252";
  }
  if (std::find(LATIN.begin(), LATIN.end(), etiquette) != LATIN.end()) return depuis_cp1252(contenu);
  return par_icu(contenu, etiquette);
}

// Text counts as HTML as soon as a "<" is directly followed by a letter, "!" or "/": "<p>" does,
// "a < b" does not. HTML goes into the body unchanged; the title is escaped in both cases.
std::string page_texte(const std::string& titre, const std::string& texte) {
  bool html = false;
  // Writing i + 1 < size() rather than i < size() - 1 keeps an empty text from wrapping the
  // unsigned size.
  for (std::size_t i = 0; i + 1 < texte.size() && !html; ++i)
    html = texte[i] == '<' && (std::isalpha(static_cast<unsigned char>(texte[i + 1])) ||
                               texte[i + 1] == '!' || texte[i + 1] == '/');
  std::string corps;
  if (html) {
    corps = texte;
  } else {
    // Escaping comes before the line breaks are inserted, otherwise the added <br> would be
    // escaped too.
    for (char c : qovi::db::echapper_html(texte))
      corps += c == '\n' ? std::string("<br>\n") : std::string(1, c);
  }
  return "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>" +
         qovi::db::echapper_html(titre) +
         "</title><link rel=\"stylesheet\" href=\"/css/qoviweb.css\"></head><body><div "
         "class=\"qw-pause\"><div class=\"qw-message\">" +
         corps + "</div></div></body></html>\n";
}

long Documents::ajouter(const std::filesystem::path& chemin) {
  const auto sorte = type_document(chemin.string());
  if (!sorte)
    throw std::invalid_argument(
        "Type de fichier non pris en charge : page HTML, PDF, image (png, jpg, gif, webp, svg) ou "
        "texte (txt, csv)");
  std::ifstream fichier(chemin, std::ios::binary);
  if (!fichier)
    throw std::filesystem::filesystem_error("Lecture impossible", chemin,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  // One byte more than the limit is requested: getting it proves the file too big without reading
  // the rest.
  std::string contenu(DOCUMENT_TAILLE_MAX + 1, '\0');
  fichier.read(contenu.data(), static_cast<std::streamsize>(contenu.size()));
  contenu.resize(static_cast<std::size_t>(fichier.gcount()));
  if (fichier.bad())
    throw std::filesystem::filesystem_error("Lecture impossible", chemin,
                                            std::make_error_code(std::errc::io_error));
  if (contenu.size() > DOCUMENT_TAILLE_MAX)
    throw std::invalid_argument("Fichier trop gros (" + std::to_string(DOCUMENT_TAILLE_MAX / 1000000) +
                                " Mo au plus)");
  // The five characters must lie wholly in the first 1024 bytes: a marker at offset 1019 is
  // accepted, at 1020 refused.
  if (*sorte == "application/pdf" &&
      std::string_view(contenu).substr(0, 1024).find("%PDF-") == std::string_view::npos)
    throw std::invalid_argument("Ce fichier n'est pas un PDF valide");
  // SVG has an image/ type, so its bytes are kept untouched like those of other images.
  if (sorte->starts_with("text/")) contenu = en_utf8(contenu);
  return garder(chemin.filename().string(), std::move(contenu), *sorte);
}

// Numbering and both evictions happen under one lock. Numbers only grow, so the map's order is
// also the order of age and begin() is the oldest document.
long Documents::garder(const std::string& nom, std::string contenu, const std::string& sorte) {
  std::lock_guard verrou(_verrou);
  const long numero = ++_numero;
  _docs[numero] = Document{nom, std::move(contenu), sorte};
  while (_docs.size() > DOCUMENTS_MAX) _docs.erase(_docs.begin());
  std::size_t total = 0;
  for (const auto& [n, d] : _docs) total += d.contenu.size();
  // Drops the oldest until the total fits, but spares the one just added even if it exceeds the
  // limit alone. Six documents of 19 MB make 114 MB: the first goes and 95 MB remain.
  for (auto it = _docs.begin(); it != _docs.end() && it->first != numero && total > DOCUMENTS_MEMOIRE;) {
    total -= it->second.contenu.size();
    it = _docs.erase(it);
  }
  return numero;
}

// Returns a copy, so the caller can go on using the content after the lock is released and the
// document evicted.
std::optional<Document> Documents::lire(long numero) const {
  std::lock_guard verrou(_verrou);
  auto it = _docs.find(numero);
  if (it == _docs.end()) return std::nullopt;
  return it->second;
}

}  // namespace qw
