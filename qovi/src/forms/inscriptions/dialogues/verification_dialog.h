// The review of every imported line before anything is written: how each was identified, the
// player retained and where it goes; the arbiter settles doubtful lines one at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "inscriptions/import/destination.h"

class wxCheckBox;
class wxListCtrl;
class wxStaticText;

namespace qovi::db {
class BaseFFE;
}

namespace qovi::forms::registration_import {

class VerificationDialog : public Dialogue {
 public:
  struct Colonne {
    std::string_view titre;
    int largeur;
  };
  static const std::array<Colonne, 7> COLONNES;

  // Every line has been given its destination. The lines are the caller's and are changed in
  // place; the other arguments must outlive the dialog. `base` may be null.
  VerificationDialog(wxWindow* parent, std::vector<Ligne>& demandes, const common3::Evenement& ev,
                     const std::vector<aff::Regle>& regles, db::BaseFFE* base,
                     const IndexPresences& index_presences, const ParBillet& par_billet,
                     const IndexInscriptions* supprimes = nullptr,
                     const aff::AssignmentReference* reference = nullptr,
                     const aff::NomsTournois* noms = nullptr);

  static bool douteuse(const Ligne& l);
  // The cells of one line, in the order of COLONNES.
  static std::array<std::string, 7> cellules(const Ligne& l);
  // "A : 2 · registre : 1   —   à vérifier : 1".
  static std::string resume_de(const std::vector<Ligne>& demandes);

  void _remplir();
  void _choisir();

  std::vector<Ligne>& demandes;
  const common3::Evenement& ev;
  const std::vector<aff::Regle>& regles;
  db::BaseFFE* base;
  const IndexPresences& index_presences;
  const ParBillet& par_billet;
  const IndexInscriptions* supprimes;
  const aff::AssignmentReference* reference;
  const aff::NomsTournois* noms;
  wxListCtrl* liste = nullptr;
  wxCheckBox* a_verifier = nullptr;
  wxStaticText* resume = nullptr;
  std::vector<Ligne*> visibles;  // row for row
};

}  // namespace qovi::forms::registration_import
