// A players pane for window tests: it notes which card it is asked to show instead of building one.
#pragma once

#include <wx/notebook.h>
#include <wx/panel.h>

#include <optional>
#include <utility>
#include <vector>

#include "possession.h"
#include "mainframe/volet/volet_joueurs.h"
#include "texte_ui.h"

namespace qovi::app::mainframe::essai {

// Stands in for the real pane wherever a VoletJoueurs is expected. Calls to afficher_fiche() and
// rafraichir_fiche() are kept in the order they came, for a test to compare.
class VoletNote : public VoletJoueurs {
 public:
  // montrer() hands its index straight to SetSelection(), so the order of these tabs fixes what 0
  // to 3 select.
  explicit VoletNote(wxWindow* parent) : VoletJoueurs(parent) {
    nb_ = common3::ui::cree<wxNotebook>(this, wxID_ANY);
    for (const char* titre : {"Base FFE", "Clubs", "Nouveau", "Joueur"})
      nb_->AddPage(common3::ui::cree<wxPanel>(nb_), common3::ui::wx(titre));
  }
  wxNotebook* nb() const override { return nb_; }
  // False says that no page was built, so a page change asks PanneauGauche for no widening and no
  // new layout.
  bool preparer(int) override { return false; }
  void montrer(int page) override { nb_->SetSelection(page); }
  void oublier(const db::Tournoi&) override {}
  void afficher_fiche(db::Tournoi* t, std::optional<int> ref) override { affichages.emplace_back(t, ref); }
  void rafraichir_fiche(db::Tournoi* t) override { rafraichis.push_back(t); }

  // The tournament pointers are borrowed: compare them, but do not follow one once its tournament
  // is gone.
  std::vector<std::pair<db::Tournoi*, std::optional<int>>> affichages;
  std::vector<db::Tournoi*> rafraichis;

 private:
  wxNotebook* nb_;
};

}  // namespace qovi::app::mainframe::essai
