#include "web/reseau/gumbo_arbre.h"

#include <cctype>

namespace common3::web {

ArbreHtml::ArbreHtml(std::string_view page)
    : page_(page), sortie_(gumbo_parse_with_options(&kGumboDefaultOptions, page_.data(), page_.size())) {
  if (!sortie_) throw std::bad_alloc();
}

std::string nom_balise(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  GumboStringPiece texte = element.original_tag;
  gumbo_tag_from_original_text(&texte);
  std::string nom;
  for (std::size_t i = 0; i < texte.length; ++i) {
    char c = texte.data[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '>') break;
    nom += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return nom;
}

std::optional<std::string> attribut(const GumboElement& element, const char* nom) {
  const GumboAttribute* a = gumbo_get_attribute(&element.attributes, nom);
  if (!a) return std::nullopt;
  return std::string(a->value);
}

bool implicite(const GumboNode& noeud) { return (noeud.parse_flags & GUMBO_INSERTION_IMPLIED) != 0; }

}  // namespace common3::web
