// The header of a card: the player's name in large bold type, a grey summary line under it.
#pragma once

#include <wx/panel.h>

#include <optional>
#include <string>
#include <vector>

class wxGenericStaticText;

namespace qovi::forms::card_widgets {

class EnTete : public wxPanel {
 public:
  explicit EnTete(wxWindow* parent);

  // An item of the summary line: empty and absent items are left out. Numbers are given as their text,
  // a zero as an empty text.
  using Detail = std::optional<std::string>;
  void maj(const std::optional<std::string>& nom, const std::optional<std::string>& prenom,
           const std::vector<Detail>& details, const std::string& vide = "Nouveau joueur");

  // Generic texts: the native label of GTK gets no mouse events, and the name may be made copyable.
  wxGenericStaticText* nom;
  wxGenericStaticText* resume;
};

// "DUPONT Marie": the family name upper-cased, the given name as it is, the empty ones left out.
std::string nom_complet(const std::optional<std::string>& nom, const std::optional<std::string>& prenom);

}  // namespace qovi::forms::card_widgets
