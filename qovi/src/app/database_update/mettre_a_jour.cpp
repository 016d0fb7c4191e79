#include "database_update/mettre_a_jour.h"

#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <stdexcept>
#include <string>

#include "database_update/base_telechargee.h"
#include "database_update/database_update.h"
#include "database_update/progression.h"
#include "ffe/ffe.h"
#include "services/boites/boites.h"
#include "texte_ui.h"
#include "web/reseau/http.h"

namespace qovi::app::database_update {

namespace fs = std::filesystem;
using common3::ui::wx;

namespace {

bool confirmer(wxWindow* parent, const std::string& url, const fs::path& cible) {
  wxMessageDialog question(parent,
                           wx("Télécharger la base des joueurs de la FFE et remplacer la Base Locale ?\n\n"
                              "Adresse : " +
                              common3::web::adresse_affichable(url) + "\nFichier : " + cible.string()),
                           titre_boite(TITRE_MAJ_BASE), wxYES_NO | wxICON_QUESTION);
  return question.ShowModal() == wxID_YES;
}

// The new base made ready beside `cible`; none when the arbiter aborted.
std::optional<fs::path> telecharger(wxWindow* parent, const std::string& url, const fs::path& cible) {
  wxProgressDialog dialogue(wx(TITRE_MAJ_BASE), wx("Base des joueurs..." + std::string(50, ' ')), 1000,
                            parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
  try {
    return preparer_base(url, cible, progression(dialogue, "Téléchargement de la base des joueurs :"));
  } catch (const Interruption&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<fs::path> mettre_a_jour(wxWindow* parent, const std::optional<fs::path>& cible) {
  const fs::path fichier = cible.value_or(database_update::cible());
  const std::string url = adresse_base();
  if (!confirmer(parent, url, fichier)) return std::nullopt;
  try {
    const auto nouvelle = telecharger(parent, url, fichier);
    wxYield();
    if (!nouvelle) return std::nullopt;
    wxBusyCursor attente;
    remplacer_base(*nouvelle, fichier);
    ffe::base_ffe();
    return fichier;
  } catch (const std::exception& e) {
    error(parent, std::string("La Base Locale n'a pas pu être mise à jour :\n") + e.what(), TITRE_MAJ_BASE);
    return std::nullopt;
  }
}

}  // namespace qovi::app::database_update
