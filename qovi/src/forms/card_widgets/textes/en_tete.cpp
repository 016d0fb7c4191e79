/*
 * Shows a card's header as two one-line texts stacked in a vertical sizer. Each call of maj
 * refills both: the name through nom_complet, the summary by joining the details that hold some
 * text. Text too long for the width ends in an ellipsis.
 */
#include "card_widgets/textes/en_tete.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

#include "card_widgets/textes/textes_carte.h"
#include "possession.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms::card_widgets {

using common3::ui::cree;
using common3::ui::wx;

std::string nom_complet(const std::optional<std::string>& nom, const std::optional<std::string>& prenom) {
  // Absent and empty parts are treated alike, so no stray space appears: an absent name with
  // "Marie" gives "Marie".
  const std::string n = db::majuscules(nom.value_or(""));
  const std::string p = prenom.value_or("");
  if (n.empty()) return p;
  if (p.empty()) return n;
  return n + " " + p;
}

EnTete::EnTete(wxWindow* parent) : wxPanel(parent) {
  nom = cree<wxGenericStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxST_ELLIPSIZE_END);
  wxFont police = nom->GetFont();
  police.SetPointSize(police.GetPointSize() + 4);
  nom->SetFont(police.Bold());
  resume = cree<wxGenericStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxST_ELLIPSIZE_END);
  resume->SetForegroundColour(gris());

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(nom, 0, wxEXPAND);
  boite->Add(resume, 0, wxEXPAND | wxTOP, 2);
  SetSizer(boite);
}

void EnTete::maj(const std::optional<std::string>& nom_, const std::optional<std::string>& prenom,
                 const std::vector<Detail>& details, const std::string& vide) {
  const std::string complet = nom_complet(nom_, prenom);
  // The placeholder `vide` goes to the label only; the tooltip set below gets the real name, empty
  // when there is none. SetLabelText shows an ampersand as it is, not as a mnemonic.
  nom->SetLabelText(wx(complet.empty() ? vide : complet));
  std::string ligne;
  for (const Detail& d : details) {
    if (!d || d->empty()) continue;
    if (!ligne.empty()) ligne += "  ·  ";
    ligne += *d;
  }
  resume->SetLabelText(wx(ligne));
  nom->SetToolTip(wx(complet));
  Layout();
}

}  // namespace qovi::forms::card_widgets
