// The restore of a tournament tab from one of its backup copies: the choice dialog, the safety copy of
// the current state, the checked replacement of the file and the tab's reload.
#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "restauration/copies.h"
#include "restauration/jugement.h"

class wxListCtrl;
class wxListEvent;

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::restauration {

inline constexpr const char* TITRE_BOITES = "Restaurer une sauvegarde";

class RestaurationDialog : public wxDialog {
 public:
  // The list shows at once; each copy is marked as another tournament's as its judgement comes, and the
  // newest copy of the tournament itself is chosen then, unless the arbiter chose one.
  RestaurationDialog(wxWindow* parent, const db::Tournoi& tournoi, std::vector<Copie> copies);

  // The first selected row's copy.
  std::optional<Copie> choix() const;
  // Whether the first selected row's copy is another tournament's, once judged.
  std::optional<bool> choix_autre() const;
  // What is known of the first selected row's copy.
  std::optional<Verdict> verdict_choisi() const;
  // Every copy that can be judged is.
  bool juge() const { return jugement_ && jugement_->fini(); }

  std::vector<Copie> copies;
  std::filesystem::path dossier;
  wxListCtrl* liste = nullptr;

 private:
  void rendre(std::size_t i, const Verdict& v);
  void choisir_la_sienne();
  // Restaurer, once the chosen copy is read: its question then reads nothing on this thread.
  void valider();
  std::optional<long> choisie() const;
  std::vector<std::optional<bool>> autres_;
  std::string nom_;  // the tournament's, beside the name of another's copy
  bool choix_de_l_arbitre_ = false;
  bool en_choix_ = false;  // the dialog's own choice being made
  bool clic_ = false;      // Restaurer clicked, the chosen copy being read
  // Last: stopped before the rest of the dialog goes.
  std::unique_ptr<JugementDesCopies> jugement_;
};

// The first question Restaurer asks of copy `c`: the rounds its restore takes away, or, another tournament's,
// what each holds; from what the list's judgement read of the copy.
std::string question(const db::Tournoi& t, const Copie& c, const Verdict& v);

// The restored copy's path, or none when nothing was restored.
std::optional<std::filesystem::path> restaurer(wxWindow* parent, TournoiPanel& page);

}  // namespace qovi::forms::restauration
