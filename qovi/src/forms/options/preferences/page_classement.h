// The tie-break page "Départages": how the Performance counts unrated opponents, and the rules of the
// other tie-breaks; stored in config.json and applied at once.
#pragma once

#include <wx/panel.h>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

class wxRadioBox;
class wxTextCtrl;

namespace qovi::forms::options {

class PageClassement : public wxPanel {
 public:
  static constexpr std::array<std::pair<std::string_view, bool>, 3> CHOIX = {
      {{"dade", false}, {"fide", false}, {"fide", true}}};

  explicit PageClassement(wxWindow* parent);

  // The fixed rating chosen, none without one; std::invalid_argument "Elo fixe des NC invalide : ..."
  // when the fixed-rating entry holds no whole number from 1 to 3000.
  std::optional<int> verifier() const;
  void enregistrer();

  wxRadioBox* choix = nullptr;
  wxTextCtrl* nc = nullptr;
  wxRadioBox* autres = nullptr;
};

}  // namespace qovi::forms::options
