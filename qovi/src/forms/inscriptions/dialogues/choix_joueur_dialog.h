// The player a doubtful registration line stands for: a candidate of the identification, a player
// found by name in the federation base, a card made by hand from the typed data, or the line left out.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "inscriptions/import/vocabulaire.h"

class wxButton;
class wxListCtrl;
class wxTextCtrl;

namespace qovi::db {
class BaseFFE;
}

namespace qovi::forms::registration_import {

// A player offered in the list; the score is absent when the caller has none.
struct Propose {
  std::optional<double> score;
  ins::Joueur joueur;
};
std::vector<Propose> proposes(const std::vector<ins::Candidat>& candidats);

// The line as typed: "nom", "prenom", "code", "club" and "billet" (the ticket type), any of them missing.
using Saisie = std::map<std::string, std::string, std::less<>>;

class ChoixJoueurDialog : public Dialogue {
 public:
  struct Colonne {
    std::string_view titre;
    int largeur;
  };
  static const std::array<Colonne, 9> COLONNES;

  // `base` may be null: the search is then disabled.
  ChoixJoueurDialog(wxWindow* parent, db::BaseFFE* base, Saisie saisie, const std::vector<Propose>& candidats,
                    bool ignorer = true);

  // "Saisi : " and the typed parts, three blanks apart.
  static std::string resume(const Saisie& saisie);
  // The cells of one row, in the order of COLONNES.
  static std::array<std::string, 9> cellules(const Propose& p);

  void _remplir(const std::vector<Propose>& candidats);
  void _chercher();
  void _valider();
  void _fin(Choix c);

  db::BaseFFE* base;
  const Saisie saisie;
  // None until the dialog ends through a choice.
  Choix choix;
  wxTextCtrl* nom = nullptr;
  wxTextCtrl* prenom = nullptr;
  wxListCtrl* liste = nullptr;
  std::vector<ins::Joueur> joueurs;  // row for row
  wxButton* bouton_choisir = nullptr;
};

}  // namespace qovi::forms::registration_import
