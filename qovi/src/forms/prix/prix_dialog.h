// The prizes of one tournament: its lines listed with the reading of their prize texts, the selected
// line edited in place, lines added and deleted, the awarding previewed on the current standings,
// and the whole definition stored.
#pragma once

#include "base/dialogues/dade_dialog.h"
#include "fichier/tournoi.h"
#include "prix/definition/tables.h"

class wxListCtrl;

namespace qovi::forms::prix {

class PrixDialog : public DadeDialog {
 public:
  PrixDialog(wxWindow* parent, db::Tournoi& tournoi);

  const db::prix::Objet& definition() const { return definition_; }
  wxListCtrl* lignes() const { return lignes_; }

  // The line `n` (in the list's order) shown in the fields below the list.
  void choisir(long n);
  // BtAjouter with the type chosen; BtSupprimer on the selected line.
  void _ajouter();
  void _supprimer();
  // BtApercu: the awarding of the definition as it stands, on the last complete round.
  void _apercu();
  // CmdSave: stored unless a line is faulty (the faults are shown, the dialog stays open); another
  // program's change of the prizes since the window read them is asked about first.
  void _enregistrer();

 private:
  void remplir();
  void montrer_ligne(long n);
  void lier_champs();
  // The fields copied into the selected line (and the family sharing its "Cumulable"), rows updated.
  void lire_champs();
  void montrer_rangee(long n);
  // The awarding mode and the sharing settings copied into the definition.
  void lire_reglages();

  db::Tournoi& tournoi_;
  db::prix::Objet definition_;
  db::prix::Objet lue_;  // the file's definition this window's changes start from
  wxListCtrl* lignes_ = nullptr;
  long choisie_ = -1;
  bool en_cours_ = false;  // fields being filled from a line: their events change nothing
};

// Divers > Prix du tournoi...
void definir_prix(wxWindow* parent, db::Tournoi& tournoi);

}  // namespace qovi::forms::prix
