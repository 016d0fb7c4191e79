// The "Groupe" tab of the window: the members of the server group, each with its tournaments, refreshed
// every second from the group's snapshot, the window's group commands, and the PCs waiting for admission.
#pragma once

#include <wx/timer.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acces/fil/futur.h"
#include "greffons.h"

class wxButton;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxTreeListCtrl;

namespace qw::fenetre::groupe_ui {

inline constexpr int MAJ = 1000;  // ms

// One member line: member, address, state, last contact, clock, then its tournament lines.
struct LigneMembre {
  std::string membre, adresse, etat, contact, heure;
  std::vector<std::string> tournois;
  bool operator==(const LigneMembre&) const = default;
};

// The lines of a snapshot, members in display order (this server placed among them).
std::vector<LigneMembre> lignes_membres(const Json& g);

// One PC waiting for the arbiter to admit its join through us: name, address, key fingerprint.
struct LigneAttente {
  std::string nom, adresse, empreinte;
  bool operator==(const LigneAttente&) const = default;
};
std::vector<LigneAttente> lignes_attentes(const Json& g);

// One claim of a tournament that two PCs or more publish: its tag, the claimant (name, id) and what
// this PC makes of it ("servi d'ici", "décision de l'arbitre", or nothing).
struct LigneLitige {
  std::string tag, nom, id, note;
  bool operator==(const LigneLitige&) const = default;
};
std::vector<LigneLitige> lignes_litiges(const Json& g);

class PanneauGroupe;
// Whether the tab's heading is shown whole: as large as its text, within the tab.
bool entete_entier(const PanneauGroupe& onglet);

class PanneauGroupe : public Onglet {
 public:
  PanneauGroupe(wxWindow* parent, Fenetre& principale, ChangementLibelle changement = {});

  void maj(bool forcer = false) override;
  void arreter() override { timer.Stop(); }
  // Drops the waiting PC selected in the waiting list (a code holder's join the arbiter does not want).
  void ecarter();
  // Gives the tournament of the claim selected to its claimant, on every member.
  void attribuer();
  // Asks which of the two companions answering as one member is that member, and says so to every member.
  void lever_garde();

  Fenetre& principale;
  ChangementLibelle changement;
  wxStaticText* titre = nullptr;
  // The group's fingerprint, and whether the arbiter still has to confirm it; outside a group, this PC's;
  // then what the arbiter must know (a copy, a member seen twice and what each file holds). Read-only,
  // wrapped to the tab's width, as high as its lines while the member list keeps a few rows, scrolled past.
  wxTextCtrl* ligne_empreinte = nullptr;
  std::string texte_ligne;
  wxTreeListCtrl* liste = nullptr;
  std::map<std::string, wxButton*> boutons;
  // The PCs waiting for admission, shown only while there are some, with the button "Écarter".
  wxStaticText* titre_attentes = nullptr;
  wxTreeListCtrl* attentes = nullptr;
  wxButton* bouton_ecarter = nullptr;
  std::vector<LigneAttente> _attentes;
  // The tournaments two PCs claim, shown only while there are some, with "Ce tournoi est à ce PC".
  wxStaticText* titre_litiges = nullptr;
  wxTreeListCtrl* litiges = nullptr;
  wxButton* bouton_attribuer = nullptr;
  std::vector<LigneLitige> _litiges;
  // Shown while a member is seen twice: "Lever la garde...".
  wxButton* bouton_garde = nullptr;
  wxTimer timer;
  std::optional<std::string> _signature;
  std::optional<std::string> _libelle;

 private:
  // `texte_ligne` set in `ligne_empreinte`, sized for the tab as it is now.
  void poser_ligne();
  wxSize taille_posee_;
  void remplir(const std::vector<LigneMembre>& lignes);
  void remplir_attentes(std::vector<LigneAttente> lignes);
  void remplir_litiges(std::vector<LigneLitige> lignes);
};

// The window's group tab.
Onglet* panneau_groupe(wxNotebook* parent, Fenetre& f, ChangementLibelle changement);

}  // namespace qw::fenetre::groupe_ui
