// The ratings mini-table of a card, the small eye buttons that open a web page, the FIDE profile address.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class wxBitmapButton;
class wxFlexGridSizer;
class wxWindow;

namespace qovi::forms::card_widgets {

struct Cellule {
  std::string titre;
  wxWindow* valeur;    // made by the caller on the table's parent, which keeps owning it
  wxWindow* pastille;  // its rating-type badge
};

// Titles in grey on the first row, each value with its badge on the second.
wxFlexGridSizer* tableau_classements(wxWindow* parent, const std::vector<Cellule>& cellules);

// The address to open, asked at each click; none or empty: the bell rings instead.
using FonctionUrl = std::function<std::optional<std::string>()>;
wxBitmapButton* bouton_lien(wxWindow* parent, const std::string& aide, FonctionUrl url);

// A FIDE id as text or number; none for an empty, zero, signed or non-numeric id.
using IdFide = std::variant<std::monostate, std::string, long long>;
std::optional<std::string> url_profil_fide(const IdFide& fide_id);

// The system bell; tests put their own in place and get the previous one back.
using Cloche = std::function<void()>;
void sonner();
Cloche remplacer_cloche(Cloche cloche);

}  // namespace qovi::forms::card_widgets
