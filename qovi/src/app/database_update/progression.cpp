#include "database_update/progression.h"

#include <wx/progdlg.h>

#include <fmt/format.h>

#include <algorithm>

#include "texte_ui.h"

namespace qovi::app::database_update {

common3::web::Progression progression(wxProgressDialog& dialogue, const std::string& message) {
  return [&dialogue, message](std::int64_t fait, std::int64_t total) {
    std::string texte = message + fmt::format(" {:.1f}", static_cast<double>(fait) / 1000000);
    if (total != 0) texte += fmt::format(" / {:.1f}", static_cast<double>(total) / 1000000);
    texte += " Mo";
    if (total == 0) return dialogue.Pulse(common3::ui::wx(texte));
    const auto valeur = std::min<std::int64_t>(fait * 1000 / total, 999);
    return dialogue.Update(static_cast<int>(std::max<std::int64_t>(valeur, 0)), common3::ui::wx(texte));
  };
}

}  // namespace qovi::app::database_update
