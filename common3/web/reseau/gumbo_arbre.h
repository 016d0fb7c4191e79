// A page parsed by gumbo, and the names and attributes of its elements as the readers of pages need them.
#pragma once

#include <gumbo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace common3::web {

class ArbreHtml {
 public:
  explicit ArbreHtml(std::string_view page);
  const GumboNode* racine() const { return sortie_->document; }

 private:
  struct Libere {
    void operator()(GumboOutput* o) const { gumbo_destroy_output(&kGumboDefaultOptions, o); }
  };
  std::string page_;  // gumbo points into it
  std::unique_ptr<GumboOutput, Libere> sortie_;
};

// Lower-case tag name, unknown tags included.
std::string nom_balise(const GumboElement& element);
// An attribute's decoded value; none when absent.
std::optional<std::string> attribut(const GumboElement& element, const char* nom);
// Whether the parser added the element itself (it is not in the page).
bool implicite(const GumboNode& noeud);

}  // namespace common3::web
