// The read-only card of one player of the federation's reference base: a header, four titled sections,
// two link icons, every value copyable. It writes nothing anywhere.
#pragma once

#include <string>
#include <string_view>

#include "base/dialogues/dade_dialog.h"
#include "fichier/odbc/valeur.h"
#include "reference/referentiel.h"

class wxPanel;
class wxWindow;

namespace qovi::forms {

class PlayerViewDialog : public DadeDialog {
 public:
  // `joueur`: a record of the reference base, plus `ClubNom` and `ClubLigue`.
  PlayerViewDialog(wxWindow* parent, db::Fiche joueur);

  // The display text of one field.
  std::string _valeur(std::string_view champ) const;
  // The whole card as text, one line per information.
  std::string _texte_fiche() const;

  const db::Fiche joueur;

 private:
  void _construire();
  wxWindow* _texte(wxPanel* panneau, std::string_view champ, bool gras = false);
  std::string _stocke(std::string_view champ) const;
};

// The coded fields and the list that gives their display texts.
struct ListeChamp {
  std::string_view champ;
  const db::Table* liste;
};
const ListeChamp* liste_du_champ(std::string_view champ);

}  // namespace qovi::forms
