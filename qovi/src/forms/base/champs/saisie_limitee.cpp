#include "base/champs/saisie_limitee.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace qovi::forms {

namespace {

// The text's length and selection when the key went down: GTK may delete the selection before the
// character reaches the program.
struct Avant {
  long longueur = 0;
  long selection = 0;
};

Avant mesurer(const wxTextCtrl* champ) {
  long debut = 0, fin = 0;
  champ->GetSelection(&debut, &fin);
  return {static_cast<long>(champ->GetValue().length()), fin - debut};
}

// How many characters may still go in place of the selection.
long place(const Avant& a, int maximum) {
  return std::max<long>(maximum, a.longueur) - (a.longueur - a.selection);
}

wxString presse_papiers() {
  wxClipboardLocker verrou;
  wxTextDataObject texte;
  if (!verrou || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(texte)) return {};
  return texte.GetText();
}

}  // namespace

void limiter_frappe(wxTextCtrl* champ, int maximum) {
  champ->SetMaxLength(0);
  auto avant = std::make_shared<std::optional<Avant>>();
  champ->Bind(wxEVT_KEY_DOWN, [champ, avant](wxKeyEvent& touche) {
    *avant = mesurer(champ);
    touche.Skip();
  });
  champ->Bind(wxEVT_CHAR, [champ, maximum, avant](wxKeyEvent& touche) {
    const Avant a = avant->value_or(mesurer(champ));
    avant->reset();
    const wxChar c = touche.GetUnicodeKey();
    const bool caractere = c != WXK_NONE && c >= WXK_SPACE && c != WXK_DELETE;
    touche.Skip(!caractere || place(a, maximum) > 0);
  });
  champ->Bind(wxEVT_TEXT_PASTE, [champ, maximum](wxClipboardTextEvent&) {
    const long n = place(mesurer(champ), maximum);
    const wxString texte = presse_papiers();
    if (n > 0 && !texte.empty()) champ->WriteText(texte.Left(static_cast<size_t>(n)));
  });
}

}  // namespace qovi::forms
