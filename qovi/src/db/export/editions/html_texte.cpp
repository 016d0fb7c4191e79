/*
 * Rebuilds the text one byte at a time, replacing the five special characters; UTF-8 letters pass
 * unchanged, and a text that already holds entities is escaped a second time.
 */
#include "export/editions/html_texte.h"

namespace qovi::db {

std::string echapper_html(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (char c : texte) {
    switch (c) {
      case '&':
        sortie += "&amp;";
        break;
      case '<':
        sortie += "&lt;";
        break;
      case '>':
        sortie += "&gt;";
        break;
      case '"':
        sortie += "&quot;";
        break;
      case '\'':
        sortie += "&#x27;";
        break;
      default:
        sortie += c;
    }
  }
  return sortie;
}

}  // namespace qovi::db
