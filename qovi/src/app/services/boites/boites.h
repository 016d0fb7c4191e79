// The desktop manager's message boxes: every box is titled with the program's title, " - " and a word.
#pragma once

#include <wx/string.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

class wxWindow;

namespace qovi::app {

// A text for the user, given as UTF-8 or as a toolkit string (already translated by `_` or not).
class TexteUi {
 public:
  TexteUi() = default;
  TexteUi(const char* t) : texte_(wxString::FromUTF8(t ? t : "")) {}
  TexteUi(std::string_view t) : texte_(wxString::FromUTF8(t.data(), t.size())) {}
  TexteUi(const std::string& t) : TexteUi(std::string_view(t)) {}
  TexteUi(const wxString& t) : texte_(t) {}
  const wxString& wx() const { return texte_; }
  bool vide() const { return texte_.empty(); }

 private:
  wxString texte_;
};

// "Qovi - <mot>".
wxString titre_boite(const TexteUi& mot);

// A modal error box over `parent` showing `message`, or the text of `erreur`; `mot` ends the title
// ("Erreur", translated, when left out). Returns when the user closes it.
void error(wxWindow* parent, const TexteUi& message, const TexteUi& mot = {});
void error(wxWindow* parent, const std::exception& erreur, const TexteUi& mot = {});
void error(wxWindow* parent, std::exception_ptr erreur, const TexteUi& mot = {});

// Tells the user that the command asked for does not exist in this version.
void not_available(wxWindow* parent);

// A modal warning box over `parent`, titled with `mot`.
void avertir_boite(wxWindow* parent, const TexteUi& texte, const TexteUi& mot);

// A modal information box: `texte`, and under it `lignes`, one a line, when there are any.
void informer_boite(wxWindow* parent, const TexteUi& texte, const std::vector<std::string>& lignes = {});

}  // namespace qovi::app
