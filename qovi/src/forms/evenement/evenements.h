// The main window's event actions: the shared event page shown as an annex page of the window, with the
// desktop host completed by what needs the window (its open tournaments, its status line, closing).
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "evenement.h"
#include "evenement/hote_qovi.h"
#include "evenement/page/page_evenement.h"
#include "mainframe/cadre/modules.h"

namespace qovi::forms {

// The desktop host of one main window's event page.
class HoteFenetre : public app::HoteQovi {
 public:
  explicit HoteFenetre(app::mainframe::MainFrame& frame);

  app::mainframe::MainFrame& frame;

  void erreur(wxWindow* parent, const std::string& texte) override;
  // The window's recent lists follow, and the workspace is saved.
  void ajouter_recent(const std::string& chemin) override;
  void titre_change(wxWindow* page) override;
  void fermer(wxWindow* page) override;
  std::vector<std::pair<std::string, wxWindow*>> onglets_supplementaires(wxWindow* page,
                                                                         wxWindow* parent) override;
  // The bar of rule models above the assignment rules, and the waiting-list button of the name line.
  wxWindow* barre_regles(wxWindow* page, wxWindow* parent) override;
  wxWindow* bouton_titre(wxWindow* page, wxWindow* parent) override;
};

class EvenementsQovi : public app::mainframe::HoteEvenement {
 public:
  std::optional<std::string> page_ouverte(app::mainframe::MainFrame& frame) override;
  bool fermer_evenement(app::mainframe::MainFrame& frame, bool peut_refuser) override;
  void nouvel_evenement(app::mainframe::MainFrame& frame) override;
  void ouvrir_evenement(app::mainframe::MainFrame& frame, const std::optional<std::string>& chemin) override;
  void action_evenement(app::mainframe::MainFrame& frame, const std::string& id) override;
  void editer_evenement(app::mainframe::MainFrame& frame) override;
  bool evenement_actif(app::mainframe::MainFrame& frame) override;
  void recharger_evenement(app::mainframe::MainFrame& frame) override;

  // The event page shown in `frame`, or none.
  common3::ui::EvenementPage* page(app::mainframe::MainFrame& frame);

 private:
  struct Ouvert {
    std::unique_ptr<HoteFenetre> hote;
    wxWeakRef<common3::ui::EvenementPage> page;
  };
  // Shows `ev` in the window's event page, made when there is none; false when the user stayed.
  bool montrer(app::mainframe::MainFrame& frame, common3::Evenement ev);
  bool action_joueurs(app::mainframe::MainFrame& frame, common3::ui::EvenementPage& p, const std::string& id);
  std::map<app::mainframe::MainFrame*, Ouvert> ouverts_;
};

}  // namespace qovi::forms
