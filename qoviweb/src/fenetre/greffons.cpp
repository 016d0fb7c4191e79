#include "greffons.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "actions/boites.h"
#include "appareils/panneau_appareils.h"
#include "fenetre.h"
#include "options/dialogue_options.h"
#include "pauses/dialogue_pauses.h"
#include "possession.h"
#include "texte_ui.h"
#include "tournois/panneau_tournois.h"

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
  g.panneau_tournois = [](wxNotebook* nb, Fenetre& f) -> Onglet* { return cree<PanneauTournois>(nb, f); };
  g.panneau_appareils = [](wxNotebook* nb, Fenetre& f, ChangementNombre c) -> Onglet* {
    return cree<PanneauAppareils>(nb, f, std::move(c));
  };
  g.panneau_groupe = [](wxNotebook* nb, Fenetre&, ChangementLibelle) { return onglet_indisponible(nb); };
  g.dialogue_pauses = [](Fenetre& f, const LignesPauses& l, const std::set<std::string>& p) {
    return choisir_pauses(&f, l, p);
  };
  g.dialogue_options = [](Fenetre& f) { return modifier_options(&f, f.xni); };
  g.dialogue_groupe = [](Fenetre& f, const ValeursGroupe&, bool) {
    non_disponible(&f);
    return std::optional<ValeursGroupe>();
  };
  g.fenetre_evenement = [](Fenetre& f, const std::string&, bool) { non_disponible(&f); };
  return g;
}

}  // namespace

Greffons& greffons() {
  static Greffons g = defauts();
  return g;
}

void non_disponible(wxWindow* parent) { boite(parent, NON_DISPONIBLE, {}, wxOK | wxICON_INFORMATION); }

}  // namespace qw::fenetre
