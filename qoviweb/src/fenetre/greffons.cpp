#include "greffons.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "actions/boites.h"
#include "evenement/fenetre_evenement.h"
#include "fenetre.h"
#include "groupe/dialogue_groupe.h"
#include "groupe/panneau_groupe.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

constexpr const char* NON_DISPONIBLE = "Cette fonction n'est pas disponible dans cette version.";

Onglet* onglet_indisponible(wxNotebook* parent) {
  auto* onglet = cree<Onglet>(parent);
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(cree<wxStaticText>(onglet, wxID_ANY, wx(NON_DISPONIBLE)), 0, wxALL, 12);
  onglet->SetSizer(boite);
  return onglet;
}

Greffons defauts() {
  Greffons g;
  g.panneau_tournois = [](wxNotebook* nb, Fenetre&) { return onglet_indisponible(nb); };
  g.panneau_appareils = [](wxNotebook* nb, Fenetre&, ChangementNombre) { return onglet_indisponible(nb); };
  g.panneau_groupe = groupe_ui::panneau_groupe;
  g.dialogue_pauses = [](Fenetre& f, const LignesPauses&, const std::set<std::string>&) {
    non_disponible(&f);
    return std::optional<std::set<std::string>>();
  };
  g.dialogue_options = [](Fenetre& f) {
    non_disponible(&f);
    return false;
  };
  g.dialogue_groupe = groupe_ui::dialogue_groupe;
  g.fenetre_evenement = evenement_ui::fenetre_evenement;
  return g;
}

}  // namespace

Greffons& greffons() {
  static Greffons g = defauts();
  return g;
}

void non_disponible(wxWindow* parent) { boite(parent, NON_DISPONIBLE, {}, wxOK | wxICON_INFORMATION); }

}  // namespace qw::fenetre
