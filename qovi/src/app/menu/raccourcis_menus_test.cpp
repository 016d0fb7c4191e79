// Every shortcut a menu label shows (the text after the tab) does the entry's command when it is typed on
// the main window, with real keys.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

#include "essai/essai_ui.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "mainframe/volet/panneau_gauche.h"
#include "mainframe/volet/volet_joueurs.h"
#include "menu/main_menu.h"
#include "texte_ui.h"

namespace qovi::app::menu {
namespace {

using namespace std::chrono_literals;
using common3::ui::essai::attendre_que;
using common3::ui::essai::pomper;

// The first list under `w`: a control that takes keys without being a text field.
wxWindow* premiere_liste(wxWindow* w) {
  if (dynamic_cast<wxListCtrl*>(w) && w->IsShownOnScreen()) return w;
  for (wxWindow* enfant : w->GetChildren())
    if (wxWindow* l = premiere_liste(enfant)) return l;
  return nullptr;
}

class RaccourcisMenus : public mainframe::essai::Principale {
 protected:
  // The entries of the menu bar as it stands whose label shows a shortcut, by their command's name (by their
  // label for an entry the menu table does not name), with that shortcut.
  std::map<std::string, wxAcceleratorEntry> montres() const {
    std::map<const wxMenuItem*, std::string> noms;
    for (const auto& [nom, item] : frame->menu->items) noms.emplace(item, nom);
    std::map<std::string, wxAcceleratorEntry> r;
    std::function<void(const wxMenu*)> parcourir = [&](const wxMenu* menu) {
      for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetSubMenu()) parcourir(item->GetSubMenu());
        if (const auto acc = std::unique_ptr<wxAcceleratorEntry>(item->GetAccel())) {
          const auto nom = noms.find(item);
          r.emplace(nom != noms.end() ? nom->second : common3::ui::utf8(item->GetItemLabelText()), *acc);
        }
      }
    };
    for (std::size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
      parcourir(frame->GetMenuBar()->GetMenu(i));
    return r;
  }
  void donner_le_clavier_a_la_liste(mainframe::Page* page) {
    frame->Raise();
    wxWindow* liste = premiere_liste(page);
    ASSERT_NE(liste, nullptr);
    liste->SetFocus();
    ASSERT_TRUE(attendre_que([&] {
      pomper(10ms);
      return liste->HasFocus();
    }));
  }
};

TEST_F(RaccourcisMenus, ChaqueRaccourciDesMenusAgitAuClavier) {
  construire();
  mainframe::Page* a = frame->ouvrir(tournoi("A", 6), true);
  mainframe::Page* b = frame->ouvrir(tournoi("B", 6), true);
  ASSERT_EQ(frame->panels().size(), 2u);
  db::Tournoi& t = *mainframe::joueurs::tournoi_de(b);
  const std::size_t avant = t.liste_joueurs().size();
  t.ajouter_joueur({{"Nom", std::string("NOUVEAU")}, {"Prenom", std::string("Jean")}});
  frame->maj_etat();
  pomper(50ms);
  ASSERT_TRUE(frame->menu->items.at("MenuTournoiAnnuler")->IsEnabled());

  struct Cas {
    std::string entree;
    std::function<bool()> fait;
  };
  // In this order: the last one closes the tournament the others act on.
  const std::vector<Cas> cas = {
      {"MenuTournamentCreateJoueur",
       [&] {
         return frame->volet->volet_ouvert() && frame->left->nb()->GetSelection() == mainframe::PAGE_MANUEL;
       }},
      {"MenuTournoiAnnuler", [&] { return t.liste_joueurs().size() == avant && !t.peut_annuler(); }},
      {"MenuTournoiFermer", [&] { return frame->panels() == std::vector<mainframe::Page*>{a}; }},
  };
  std::vector<std::string> couverts;
  for (const auto& c : cas) couverts.push_back(c.entree);
  std::vector<std::string> noms;
  for (const auto& [nom, acc] : montres()) noms.push_back(nom);
  std::sort(couverts.begin(), couverts.end());
  EXPECT_EQ(noms, couverts) << "chaque raccourci montré a son cas ici";

  wxUIActionSimulator clavier;
  const auto raccourcis = montres();
  for (const auto& c : cas) {
    donner_le_clavier_a_la_liste(b);
    const wxAcceleratorEntry& acc = raccourcis.at(c.entree);
    clavier.Char(acc.GetKeyCode(), acc.GetFlags());
    EXPECT_TRUE(attendre_que([&] {
      pomper(10ms);
      return c.fait();
    })) << c.entree
        << " " << common3::ui::utf8(acc.ToString());
  }
}

}  // namespace
}  // namespace qovi::app::menu
