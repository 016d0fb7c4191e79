// The engine page "Appariements" of the options dialog: the main engine, the engines of qovi.xni with
// their program and command lines, the control engine and when it runs, and the fixed tables. The page
// is a view of `appariement::ReglagesMoteurs`; qovi.xni changes only through `enregistrer`.
#pragma once

#include <wx/colour.h>
#include <wx/panel.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "appariement/reglages/reglages_moteurs.h"
#include "xni_document.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxGenericHyperlinkCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms::options {

using appariement::AUCUN_LIBELLE;
using appariement::INTEGRE;

// Colour of the link that deletes an engine.
extern const wxColour ROUGE;

class PageMoteur : public wxPanel {
 public:
  // `doc` is the dialog's qovi.xni document (an empty one when it could not be read); it must outlive
  // the page.
  PageMoteur(wxWindow* parent, const common3::XniFile& doc);

  // The engine selected in the engine list.
  std::string moteur() const;

  void _maj_fixe();
  // Refills the control list; `choisi` empty keeps the current choice when it is still listed.
  void _remplir_controle(const std::string& choisi = "");
  void _maj_controle();
  void _afficher();
  void _saisie(wxCommandEvent& evt);
  void _maj_etat();
  void _parcourir(wxCommandEvent& evt);
  void _ajouter(wxCommandEvent& evt);
  void _verifier_java(wxCommandEvent& evt);
  void _importer(wxCommandEvent& evt);
  void _reinstaller(wxCommandEvent& evt);
  // The installation file read, or none after the error box.
  std::optional<common3::XniFile> _lire_install(const std::filesystem::path& chemin);
  void _supprimer(wxCommandEvent& evt);

  // Raises std::invalid_argument when the engine shown has no command.
  void verifier() const;
  void enregistrer(common3::XniFile& cible) const;

  const common3::XniFile& doc;
  appariement::ReglagesMoteurs reglages;

  wxChoice* choix = nullptr;
  wxChoice* controle = nullptr;
  wxStaticText* etat_controle = nullptr;
  wxCheckBox* apres = nullptr;
  wxCheckBox* ouverture = nullptr;
  wxGenericHyperlinkCtrl* supprimer = nullptr;
  wxGenericHyperlinkCtrl* reinstaller = nullptr;
  wxTextCtrl* program = nullptr;
  wxButton* parcourir = nullptr;
  wxTextCtrl* command = nullptr;
  wxTextCtrl* departages = nullptr;
  wxStaticText* etat = nullptr;
  std::vector<wxWindow*> zone_reglages;
  wxCheckBox* trou = nullptr;
  wxStaticText* etiquette_fixe = nullptr;
  std::map<std::string, wxRadioButton*> fixes;

 private:
  wxSizer* construire_controle();
  wxSizer* construire_grille();
  wxSizer* construire_fixes();
  // The engine list again from the settings, `nom` selected.
  void _lister(const std::string& nom);
};

}  // namespace qovi::forms::options
