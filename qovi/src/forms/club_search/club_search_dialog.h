// The modal club choice of the player card: the club search on the generated form "ClubSearch"; its
// "Ecrire" ends the dialog with wxID_OK and the club chosen in `club`.
#pragma once

#include <optional>

#include "base/dialogues/dialogue.h"
#include "base/formulaires/controles.h"
#include "club_search/recherche_club.h"

class wxPanel;

namespace qovi::forms {

class ClubSearchDialog : public Dialogue, public ControlesMixin, public RechercheClub {
 public:
  explicit ClubSearchDialog(wxWindow* parent);

  void valider() override;

  std::optional<db::Fiche> club;

 protected:
  wxWindow* hote() override { return this; }

 private:
  wxPanel* panneau_;
};

}  // namespace qovi::forms
