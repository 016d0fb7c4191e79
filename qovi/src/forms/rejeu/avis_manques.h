// The acknowledged writes a file read again lacks, on the desk: a box names them once and offers the replay;
// then, until the tournament holds them again, a line over the tab says how many are missing, with the
// replay a click away.
#pragma once

#include <wx/panel.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fichier/stockage/fichier_sqlite.h"
#include "rejeu/relecture.h"

class wxButton;
class wxStaticText;

namespace qovi::forms {
class TournoiPanel;
}

namespace qovi::forms::rejeu {

inline constexpr const char* TITRE_MANQUES = "Saisies perdues";
// The file only differs from what the journal acknowledged: a colleague's correction, maybe, not a loss.
inline constexpr const char* TITRE_CORRECTION = "Correction par un autre programme";

class AvisManques : public wxPanel {
 public:
  explicit AvisManques(TournoiPanel& onglet);
  // After the tab read again a file changed elsewhere (`avant`: its results before, `lue_avant` the
  // identity it bore, `lieu_avant` where it lay); `comment` says how a restore brought it, another program's
  // file is named from what it lost.
  void apres_relecture(const db::rejeu::Resultats& avant, db::Identite lue_avant, const db::Lieu& lieu_avant,
                       db::rejeu::Venue venue, const std::string& comment);
  // At each look at the file: the missing writes judged again once the journal changed.
  void suivre();
  // The missing writes judged now, told by the line alone (the tab's opening).
  void juger();

  wxStaticText* texte = nullptr;

 private:
  void montrer(const std::vector<db::rejeu::Manque>& manques);
  void dire_autre_tournoi(db::Identite lue_avant);
  void dire_autre_a_l_ouverture();
  // Whether the text was wrapped anew for the line's width.
  bool replier();
  static constexpr int MARGE_TEXTE = 6;
  static constexpr int MARGE_BOUTON = 4;
  void rejouer();
  TournoiPanel& onglet_;
  wxButton* bouton_ = nullptr;
  std::string complet_;          // the text unwrapped
  int largeur_ = -1;             // the width it was last wrapped to
  std::set<std::string> dites_;  // the writes a box already named
  bool ouverture_jugee_ = false;
  db::Signature journal_{};  // the journal as last judged
  // How the file came to lack them, which the line words as the box did; none until a read again says.
  std::optional<db::rejeu::Venue> venue_{};
};

}  // namespace qovi::forms::rejeu
