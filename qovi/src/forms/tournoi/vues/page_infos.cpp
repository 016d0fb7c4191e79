#include "tournoi/vues/page_infos.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "possession.h"
#include "status_strip/tournoi_status_strip.h"
#include "texte_ui.h"
#include "tournoi/pages/infos.h"
#include "traduction.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::traduire;
using common3::ui::wx;

namespace {

wxWindow* controle_valeur(wxScrolledWindow* page, std::string_view cle) {
  if (cle != "_fichier") return cree<wxStaticText>(page, wxID_ANY, wxString());
  auto* champ = cree<wxTextCtrl>(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY | wxBORDER_NONE);
  champ->SetBackgroundColour(page->GetBackgroundColour());
  return champ;
}

// Only a changed text is set, so a refresh with nothing new redraws nothing.
void poser_texte(wxWindow* controle, const wxString& texte) {
  if (auto* champ = dynamic_cast<wxTextCtrl*>(controle)) {
    if (champ->GetValue() != texte) champ->ChangeValue(texte);
  } else if (auto* libelle = static_cast<wxStaticText*>(controle); libelle->GetLabelText() != texte) {
    libelle->SetLabelText(texte);  // an "&" in a name is no mnemonic
  }
}

}  // namespace

VueInfos _init_infos(wxScrolledWindow* page, std::function<void()> editer_tournoi) {
  VueInfos vue{page, {}, {}};
  page->SetScrollRate(0, 10);
  auto* grille = cree<wxFlexGridSizer>(2, 6, 12);
  grille->AddGrowableCol(1);
  const wxFont gras = page->GetFont().Bold();
  for (const auto& [libelle, cle] : INFOS) {
    auto* etiquette = cree<wxStaticText>(page, wxID_ANY, traduire(std::string(libelle)) + wx(" :"));
    etiquette->SetFont(gras);
    // GTK may still measure the label with the page's normal font until it is shown: measured here with
    // the bold font, the label keeps its whole text from the first layout on.
    const wxSize texte = etiquette->GetTextExtent(etiquette->GetLabel());
    const wxSize mesure = etiquette->GetBestSize();
    etiquette->SetMinSize(wxSize(std::max(mesure.x, texte.x + 1), std::max(mesure.y, texte.y)));
    wxWindow* valeur = controle_valeur(page, cle);
    grille->Add(etiquette, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grille->Add(valeur, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    vue.infos[cle] = valeur;
    vue.libelles_infos[cle] = etiquette;
  }
  auto* bouton = cree<wxButton>(page, wxID_ANY, _("Modifier..."));
  bouton->SetToolTip(traduire(std::string(INFOBULLE_MODIFIER)));
  bouton->Bind(wxEVT_BUTTON, [editer = std::move(editer_tournoi)](wxCommandEvent&) { editer(); });
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(bouton, 0, wxLEFT | wxTOP, 16);
  colonne->Add(grille, 0, wxEXPAND | wxALL, 16);
  page->SetSizer(colonne);
  return vue;
}

void _remplir_infos(VueInfos& vue, const db::Tournoi& t) {
  for (const auto& valeur : _remplir_infos(t, app::libelle_type(t.info, &t))) {
    poser_texte(vue.infos.at(valeur.cle), wx(valeur.texte));
    if (valeur.cle != "_coupe") continue;
    vue.infos.at(valeur.cle)->Show(valeur.visible);
    vue.libelles_infos.at(valeur.cle)->Show(valeur.visible);
  }
  vue.page->Layout();
  vue.page->FitInside();
}

}  // namespace qovi::forms
