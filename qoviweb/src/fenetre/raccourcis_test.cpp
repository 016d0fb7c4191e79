// Every shortcut the companion's menus show (the text after the tab) reaches its entry's command when it is
// typed on the window, with real keys: the command the entry's click sends, stopped there (the commands
// open choosers and dialogs, or end the window, and each has its own tests).
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "essai/essai_ui.h"
#include "essai_fenetre.h"

namespace qw::fenetre {
namespace {

// Notes the menu commands that reach the window and stops those it is told to.
class Commandes : public wxEventFilter {
 public:
  explicit Commandes(std::set<int> arretees) : arretees_(std::move(arretees)) {
    wxEvtHandler::AddFilter(this);
  }
  ~Commandes() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() != wxEVT_MENU || !arretees_.contains(e.GetId())) return Event_Skip;
    recues.push_back(e.GetId());
    return Event_Processed;
  }
  std::vector<int> recues;

 private:
  std::set<int> arretees_;
};

TEST_F(FenetreEssai, ChaqueRaccourciDesMenusAtteintSaCommande) {
  std::map<std::string, int> noms;
  for (const auto& [nom, id] : fenetre->ids) noms.emplace(nom, id);
  struct Montre {
    std::string nom, libelle;
    wxAcceleratorEntry touche;
  };
  std::vector<Montre> montres;
  std::function<void(const wxMenu*)> parcourir = [&](const wxMenu* menu) {
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      if (item->GetSubMenu()) parcourir(item->GetSubMenu());
      const auto acc = std::unique_ptr<wxAcceleratorEntry>(item->GetAccel());
      if (!acc) continue;
      std::string nom;
      for (const auto& [n, id] : noms)
        if (id == item->GetId()) nom = n;
      montres.push_back({nom, utf8(item->GetItemLabel()), *acc});
    }
  };
  for (std::size_t i = 0; i < fenetre->GetMenuBar()->GetMenuCount(); ++i)
    parcourir(fenetre->GetMenuBar()->GetMenu(i));
  std::vector<std::string> libelles;
  for (const auto& m : montres) libelles.push_back(m.libelle);
  EXPECT_EQ(libelles,
            (std::vector<std::string>{"&Quitter\tAlt+F4", "&Ouvrir un événement...\tCtrl+O",
                                      "Rec&harger l'événement\tCtrl+R", "&Publier...\tCtrl+P",
                                      "&Démarrer\tF5", "&Arrêter\tShift+F5", "Tout mettre en &pause\tF8",
                                      "Pause par &tournoi...\tCtrl+F8"}));

  std::set<int> ids;
  for (const auto& m : montres) ids.insert(fenetre->ids.at(m.nom));
  Commandes commandes(ids);
  // Every entry enabled, as on a loaded event with the server running.
  for (const auto& m : montres) fenetre->GetMenuBar()->Enable(fenetre->ids.at(m.nom), true);
  fenetre->Raise();
  fenetre->texte->SetFocus();
  ASSERT_TRUE(attendre_que([&] {
    pomper(10ms);
    return fenetre->texte->HasFocus();
  }));
  wxUIActionSimulator clavier;
  for (const auto& m : montres) {
    commandes.recues.clear();
    clavier.Char(m.touche.GetKeyCode(), m.touche.GetFlags());
    EXPECT_TRUE(attendre_que([&] {
      pomper(10ms);
      return !commandes.recues.empty();
    })) << m.libelle;
    EXPECT_EQ(commandes.recues, std::vector<int>{fenetre->ids.at(m.nom)}) << m.libelle;
  }
}

// Alt and a letter opens one entry of an open menu: two entries with the same letter make the second
// unreachable that way.
TEST_F(FenetreEssai, ChaqueLettreDUnMenuNOuvreQuUneEntree) {
  std::function<void(const wxMenu*, const std::string&)> parcourir = [&](const wxMenu* menu,
                                                                         const std::string& titre) {
    std::map<char, std::string> lettres;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      const std::string libelle = utf8(item->GetItemLabel());
      if (item->GetSubMenu()) parcourir(item->GetSubMenu(), libelle);
      const auto et = libelle.find('&');
      if (et == std::string::npos || et + 1 >= libelle.size()) continue;
      const char lettre = static_cast<char>(std::tolower(static_cast<unsigned char>(libelle[et + 1])));
      const auto [deja, nouvelle] = lettres.emplace(lettre, libelle);
      EXPECT_TRUE(nouvelle) << titre << " : « " << libelle << " » et « " << deja->second << " »";
    }
  };
  const wxMenuBar* barre = fenetre->GetMenuBar();
  for (std::size_t i = 0; i < barre->GetMenuCount(); ++i)
    parcourir(barre->GetMenu(i), utf8(barre->GetMenuLabel(i)));
}

}  // namespace
}  // namespace qw::fenetre
