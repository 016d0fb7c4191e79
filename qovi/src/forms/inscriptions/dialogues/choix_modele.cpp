/*
 * Fills a drop-down with import models and hands the chosen one to a callback. The constructor
 * merges the special entries and the given models into one ordered map, then copies its keys into
 * a list whose positions match the entries of the control. The control stays empty until `remplir`
 * adds the labels. From then on a pick by the user and a call of `remplir` both reach the callback
 * through `montrer`.
 */
#include "inscriptions/dialogues/choix_modele.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/champs/aides_saisie.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::registration_import {

using common3::ui::cree;
using common3::ui::wx;
namespace modeles_import = db::import_templates;

ChoixModele::ChoixModele(wxWindow* parent, std::string_view aide_choix, const Speciaux& speciaux,
                         const Modeles& enregistres, Afficher afficher)
    : speciaux_(speciaux), afficher_(std::move(afficher)) {
  // Assigned from copies: an ordered map can be moved, not copy-assigned.
  for (const auto& [cle, s] : speciaux) modeles[cle] = Modele(s.modele);
  // A model named like a special key is left out, so the special entry keeps its place and its
  // content.
  for (const auto& [nom, m] : enregistres)
    if (modeles.find(nom) == modeles.end()) modeles[nom] = Modele(m);
  for (const auto& [cle, m] : modeles) cles_.push_back(cle);

  sizer = cree<wxBoxSizer>(wxHORIZONTAL);
  choix = cree<wxChoice>(parent, wxID_ANY);
  choix->SetToolTip(wx(aide_choix));
  sans_molette(choix);
  choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { montrer(); });
  sizer->Add(cree<wxStaticText>(parent, wxID_ANY, wx("Modèle :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  sizer->Add(choix, 1, wxALIGN_CENTER_VERTICAL);
}

std::string ChoixModele::libelle(const std::string& cle) const {
  if (const auto it = speciaux_.find(cle); it != speciaux_.end()) return it->second.libelle;
  if (modeles_import::PREDEFINIS().count(cle)) return cle + " (prédéfini)";
  return cle;
}

void ChoixModele::remplir(std::string_view nom) {
  choix->Clear();
  int choisi = 0;
  for (std::size_t i = 0; i < cles_.size(); ++i) {
    choix->Append(wx(libelle(cles_[i])));
    if (cles_[i] == nom) choisi = static_cast<int>(i);
  }
  if (cles_.empty()) return;
  // wxChoice sends no event for a selection made by code, hence the explicit `montrer` below.
  choix->SetSelection(choisi);
  montrer();
}

std::string ChoixModele::nom_choisi() const {
  if (cles_.empty()) return "";
  const int i = choix->GetSelection();
  return cles_[i >= 0 ? static_cast<std::size_t>(i) : 0];
}

void ChoixModele::montrer() {
  if (cles_.empty()) return;
  const std::string nom = nom_choisi();
  afficher_(nom, modeles.at(nom));
}

}  // namespace qovi::forms::registration_import
