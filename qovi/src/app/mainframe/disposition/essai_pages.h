// For the main window's tests: a tournament page whose measures, name and path the test sets.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conteneur/fenetres/conteneur_fenetres.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "mainframe/disposition/page_tournoi.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app::mainframe::essai {

class PageEssai : public wxPanel, public PageTournoi {
 public:
  // The parameters hide the members of the same name and are moved from, hence `this->nom` in the
  // body.
  PageEssai(wxWindow* parent, std::string nom, std::string chemin = {})
      : wxPanel(parent), nom(std::move(nom)), chemin(std::move(chemin)) {
    auto* texte = common3::ui::cree<wxStaticText>(this, wxID_ANY, common3::ui::wx(this->nom + " - Rondes"));
    texte->SetFont(texte->GetFont().Scaled(1.4f).Bold());
    auto* boite = common3::ui::cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(texte, 0, wxALL, 16);
    SetSizer(boite);
  }

  std::string nom_fichier() const override { return nom; }
  std::string path() const override { return chemin; }
  // Notes the table count asked for, then answers what the test put in `largeur`; unset, it stands
  // for a page not yet laid out.
  std::optional<int> ecart_largeur(std::optional<int> nb_tables) override {
    tables_largeur.push_back(nb_tables);
    return largeur;
  }
  std::optional<int> ecart_hauteur(int nb_tables) override {
    tables_hauteur.push_back(nb_tables);
    return hauteur;
  }
  void _ajuster_sash() override { ++sashes; }
  void disposer_zones() override { ++dispositions; }

  std::string nom;
  std::string chemin;
  std::optional<int> largeur;
  std::optional<int> hauteur;
  std::vector<std::optional<int>> tables_largeur;
  std::vector<int> tables_hauteur;
  int sashes = 0;
  int dispositions = 0;
};

// Callbacks for a container whose notifications a test ignores. The key one skips its event so
// that the key still gets its normal handling.
inline conteneur::Rappels rappels_muets() {
  return {[] {}, [](conteneur::Page*) {}, [](conteneur::Page*, wxPoint) {}, [](conteneur::Page*) {},
          [](wxKeyEvent& e) { e.Skip(); }};
}

// The main window as far as its container goes: a frame whose central area is the container, with the
// shipped resources. Fixtures free what they built on the frame in `liberer`.
class CadreConteneur : public ::testing::Test {
 protected:
  explicit CadreConteneur(wxSize taille) : taille_(taille) {}

  void SetUp() override {
    common3::ui::essai::demarrer();
    // The replaced resources are kept so that TearDown can put them back for the tests that
    // follow.
    ressources_avant_ = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", "absent.zip"));
    frame = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, common3::ui::wx("Qovi"), wxPoint(40, 30), taille_);
  }
  void TearDown() override {
    // Derived fixtures let go first, while the frame and the container they refer to still exist.
    liberer();
    // The cast gives null for another kind of container, and also when a test never called
    // `installer`.
    if (auto* f = dynamic_cast<conteneur::ConteneurFenetres*>(conteneur.get())) f->fin = true;
    frame->Destroy();
    common3::ui::essai::pomper(std::chrono::milliseconds(50));
    // Destroy() on a frame is deferred to the event loop, so the container object is kept until
    // after the pump.
    conteneur.reset();
    resources::remplacer_ressources(std::move(ressources_avant_));
  }
  virtual void liberer() {}

  template <class C>
  void installer() {
    // The container needs the frame as parent, and the sizer needs the container's window;
    // proportion 1 with wxEXPAND gives it the whole client area.
    conteneur = std::make_unique<C>(frame, rappels_muets());
    auto* boite = common3::ui::cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(conteneur->fenetre, 1, wxEXPAND);
    frame->SetSizer(boite);
    frame->Show();
    frame->Layout();
  }

  wxFrame* frame = nullptr;
  std::unique_ptr<conteneur::Conteneur> conteneur;

 private:
  wxSize taille_;
  std::unique_ptr<resources::Ressources> ressources_avant_;
};

}  // namespace qovi::app::mainframe::essai
