/*
 * Finds the QoviData folder and, after a Yes, creates it, so that a caller given a path can write
 * there.
 */
#include "qovidata/assurer.h"

#include <wx/msgdlg.h>

#include <fmt/format.h>

#include "reference/qovidata.h"
#include "services/boites/boites.h"
#include "services/reglages/config.h"
#include "texte_ui.h"

namespace qovi::forms::qovidata {

namespace fs = std::filesystem;

std::optional<fs::path> assurer(wxWindow* parent) {
  const fs::path dossier = db::qovidata::dossier(app::app_xni());
  std::error_code ec;
  // With an error code, a path that cannot be examined counts as missing instead of throwing.
  if (fs::is_directory(dossier, ec)) return dossier;
  const std::string question =
      fmt::format("Le dossier de données QoviData n'existe pas :\n{}\n\nLe créer ?", dossier.string());
  if (wxMessageBox(common3::ui::wx(question), app::titre_boite("QoviData"), wxYES_NO | wxICON_QUESTION,
                   parent) != wxYES)
    return std::nullopt;
  // Makes the missing parents too. The error code is judged, not the result, which is also false
  // when the folder appeared while the question was open.
  fs::create_directories(dossier, ec);
  if (ec) {
    app::error(parent, fmt::format("Dossier QoviData impossible à créer :\n{}\n\n{}", dossier.string(),
                                   ec.message()));
    return std::nullopt;
  }
  return dossier;
}

}  // namespace qovi::forms::qovidata
