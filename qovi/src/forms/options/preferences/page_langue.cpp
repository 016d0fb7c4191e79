/*
 * Offers the interface language as a list whose first entry follows the system. The constructor
 * fills codes and the labels in the same order, so the selected position gives the code to compare
 * or store. The page only records the choice; the text on screen stays in the current language
 * until the next launch.
 */
#include "options/preferences/page_langue.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "options/commun.h"
#include "possession.h"
#include "services/langues/langues.h"
#include "services/reglages/config.h"
#include "traduction.h"

namespace qovi::forms::options {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace i18n = app::i18n;

// A missing, non-text or empty setting gives DEFAUT, so the result can be compared with the list's
// codes.
std::string langue_stockee() {
  const auto v = app::config().get("langue");
  return v.is_string() && !v.get<std::string>().empty() ? v.get<std::string>() : std::string(i18n::DEFAUT);
}

PageLangue::PageLangue(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  // AUTO takes position 0, so LANGUES[i] sits at position i + 1 in both lists.
  codes.emplace_back(i18n::AUTO);
  for (const auto& l : i18n::LANGUES) codes.emplace_back(l.code);
  wxArrayString libelles;
  wxString windows = _("Langue de Windows ({langue})");
  windows.Replace(wx("{langue}"), wx(i18n::nom(i18n::langue_systeme())));
  libelles.Add(windows);
  for (const auto& l : i18n::LANGUES) libelles.Add(wx(l.nom));
  initiale = langue_stockee();
  choix = cree<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, libelles);
  // A stored code that is not in the list leaves position 0, the system language.
  int position = 0;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == initiale) {
      position = static_cast<int>(i);
      break;
    }
  choix->SetSelection(position);
  auto* note = cree<wxStaticText>(
      this, wxID_ANY, _("Le changement de langue prend effet au prochain lancement de l'application."));
  griser(note);

  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(this, wxID_ANY, _("Langue de l'interface :")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne->Add(choix);
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(ligne, 0, wxALL, 12);
  racine->Add(note, 0, wxLEFT | wxRIGHT, 12);
  SetSizer(racine);
}

// Compares with the code read when the page was built; enregistrer() does not update it, so the
// answer stays the same after a save.
bool PageLangue::modifiee() const { return codes.at(choix->GetSelection()) != initiale; }

void PageLangue::enregistrer() {
  app::config().set("langue", codes.at(choix->GetSelection()));
  app::config().save();
}

}  // namespace qovi::forms::options
