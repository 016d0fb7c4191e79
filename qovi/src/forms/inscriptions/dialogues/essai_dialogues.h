// Test helpers of the import's dialogs: a parent frame, the arbiter's clicks, the federation base
// of a few players.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <optional>
#include <string>

#include "appariement/configuration/parametres.h"
#include "essai/essai_ui.h"
#include "inscriptions/base_essai.h"
#include "possession.h"
#include "reference/ffe.h"
#include "texte_ui.h"

namespace qovi::forms::registration_import::essai {

using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

// The button labelled `libelle` among the windows under `w`; null when none.
inline wxButton* bouton(wxWindow* w, const std::string& libelle) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (auto* b = dynamic_cast<wxButton*>(enfant); b && utf8(b->GetLabel()) == libelle) return b;
    if (wxButton* b = bouton(enfant, libelle)) return b;
  }
  return nullptr;
}

inline void presser(wxWindow* b) {
  wxCommandEvent e(wxEVT_BUTTON, b->GetId());
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}

// Presses the button and gives the answer the dialog ended with (its return code, else the standard
// button's own); Cancel while it stays open.
inline int presser(wxDialog& d, wxWindow* b) {
  if (!b) {
    ADD_FAILURE() << "bouton absent";
    return wxID_CANCEL;
  }
  presser(b);
  if (d.IsShown()) return wxID_CANCEL;
  return d.GetReturnCode() ? d.GetReturnCode() : b->GetId();
}
inline int presser(wxDialog& d, const std::string& libelle) { return presser(d, bouton(&d, libelle)); }
inline int presser_ok(wxDialog& d) { return presser(d, d.FindWindow(wxID_OK)); }

// Picks entry `i` as the arbiter does, with the choice event.
inline void choisir(wxChoice* c, int i) {
  c->SetSelection(i);
  wxCommandEvent e(wxEVT_CHOICE, c->GetId());
  e.SetInt(i);
  e.SetEventObject(c);
  c->ProcessWindowEvent(e);
}

inline void selectionner(wxListCtrl* l, long ligne) {
  l->SetItemState(ligne, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

inline void activer(wxListCtrl* l, long ligne) {
  selectionner(l, ligne);
  wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, l->GetId());
  e.SetEventObject(l);
  l->ProcessWindowEvent(e);
}

inline std::string cellule(wxListCtrl* l, long ligne, int colonne) {
  return utf8(l->GetItemText(ligne, colonne));
}

// A frame to open the dialogs over; the settings file and the data folder in a fresh folder.
class Fenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    ancien_ = appariement::app_xni();
    std::filesystem::create_directories(dossier / "app");
    appariement::definir_app_xni(dossier / "app" / "qovi.xni");
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(40, 40), wxSize(1000, 700));
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    pomper(50ms);
    appariement::definir_app_xni(ancien_);
  }

  // DUPONT Jean (A11111), DUPONT Paul, MARTIN Jean-Pierre, PETIT Luc, DUPOND Jeanne.
  db::BaseFFE& base() {
    if (!base_) {
      db::inscriptions::essai::creer_base_ffe(dossier / "Data.sqlite",
                                              {{1, "A11111", "DUPONT", "Jean", "SenM", "12345678", 10},
                                               {2, "A22222", "DUPONT", "Paul", "VetM"},
                                               {3, "B33333", "MARTIN", "Jean-Pierre", "SenM", "", 11},
                                               {4, "C44444", "PETIT", "Luc", "PpoM"},
                                               {5, "D55555", "DUPOND", "Jeanne", "SenF", "", 10}},
                                              {{10, "Échiquier Messin"}, {11, "Cercle de Nancy"}});
      base_.emplace(dossier / "Data.sqlite");
    }
    return *base_;
  }

  AppData dossier;
  wxFrame* cadre = nullptr;

 private:
  std::filesystem::path ancien_;
  std::optional<db::BaseFFE> base_;
};

}  // namespace qovi::forms::registration_import::essai
