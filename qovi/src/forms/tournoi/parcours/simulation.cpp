#include "tournoi/parcours/simulation.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "appariement/configuration/choix_moteur.h"
#include "appariement/configuration/liste_moteurs.h"
#include "appariement/configuration/parametres.h"
#include "base/dialogues/boites.h"
#include "reference/reglages_xni.h"
#include "texte_ui.h"
#include "tournoi/parcours/barre_parcours.h"
#include "traduction.h"
#include "xni_document.h"

namespace qovi::forms {

namespace {

using common3::ui::utf8;
using common3::ui::wx;

std::vector<std::string> noms_moteurs() {
  std::vector<std::string> noms;
  try {
    for (const auto& m : appariement::moteurs()) noms.push_back(m.nom);
  } catch (const appariement::AppariementError&) {
    noms.clear();
  }
  return noms;
}

std::vector<std::string> items(const wxChoice* choix) {
  std::vector<std::string> liste;
  for (const wxString& s : choix->GetStrings()) liste.push_back(utf8(s));
  return liste;
}

void enregistrer_moteur(const std::string& nom) {
  const std::filesystem::path chemin = appariement::app_xni();
  common3::XniFile doc = db::lire_reglages(chemin);
  doc.set("general", "engine", nom);
  db::enregistrer_reglages(doc, chemin);
}

}  // namespace

void maj_boutons_simulation(BarreParcours& barre, bool visible, const std::string& nom) {
  barre.ctrl("BtSimJouer")->SetToolTip(_("Jouer la ronde avec la simulation « ") + wx(nom) + wx(" »"));
  if (visible) maj_choix_moteur(barre.ctrl<wxChoice>("ChoixMoteur"));
  barre.GetSizer()->Show(barre.groupe_simulation, visible, true);
  barre.Layout();
}

std::string nom_simulation(bool visible, const std::string& nom) { return visible ? nom : ""; }

void maj_choix_moteur(wxChoice* choix) {
  const std::vector<std::string> noms = noms_moteurs();
  if (items(choix) != noms) {
    wxArrayString libelles;
    for (const auto& n : noms) libelles.push_back(wx(n));
    choix->Set(libelles);
  }
  const auto it = std::find(noms.begin(), noms.end(), appariement::nom_moteur());
  choix->SetSelection(it == noms.end() ? wxNOT_FOUND : static_cast<int>(it - noms.begin()));
}

bool _choix_moteur(wxWindow* onglet, wxChoice* choix, const std::string& nom) {
  try {
    enregistrer_moteur(nom);
    return true;
  } catch (const std::system_error& e) {
    error(onglet, _("Moteur non enregistré dans qovi.xni :") + wx("\n") + wx(e.what()));
  } catch (const common3::XniError& e) {
    error(onglet, _("Moteur non enregistré dans qovi.xni :") + wx("\n") + wx(e.what()));
  }
  maj_choix_moteur(choix);
  return false;
}

std::string info_moteur() { return utf8(_("Moteur d'appariement : ")) + appariement::nom_moteur(); }

void lier_simulation(BarreParcours& barre, wxWindow* onglet, std::function<void()> moteur_enregistre,
                     std::function<void()> comparer) {
  auto* choix = barre.ctrl<wxChoice>("ChoixMoteur");
  choix->Bind(wxEVT_CHOICE, [onglet, choix, moteur_enregistre](wxCommandEvent& evt) {
    if (_choix_moteur(onglet, choix, utf8(evt.GetString()))) moteur_enregistre();
  });
  barre.ctrl("BtSimComparer")->Bind(wxEVT_BUTTON, [comparer](wxCommandEvent&) { comparer(); });
}

}  // namespace qovi::forms
