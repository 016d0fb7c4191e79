// The pilot dialog: what the checked devices must show (a simple page, a round, the check-in list, a file,
// a photo album, a typed text) or which local settings they take, with the arbiter's last choices.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sessions.h"

class wxCheckBox;
class wxChoice;
class wxDirPickerCtrl;
class wxFilePickerCtrl;
class wxNotebook;
class wxRadioButton;
class wxSizer;
class wxSpinCtrl;
class wxTextCtrl;

namespace common3::ui {
class MarqueOnglets;
}
namespace qw {
class Serveur;
}

namespace qw::fenetre {

class PageReglages;

// What the dialog asks for: ("page", address, label) or ("reglages", settings map, "Réglages : ...").
struct Pilotage {
  std::string sorte;
  json quoi;
  std::string libelle;
};

class DialoguePiloter : public wxDialog {
 public:
  // `memoire`: the caller's map of the last choices, updated by `garder`; none: a map of the dialog's own.
  DialoguePiloter(wxWindow* parent, const std::vector<std::string>& noms,
                  const std::vector<std::string>& tournois, const std::string& dossier = {},
                  json* memoire = nullptr, bool websocket = true);
  ~DialoguePiloter() override;

  static wxSizer* _marge(wxSizer* contenu);
  std::string sorte() const;
  void _maj();

  // Has the server keep the file, text or album first; lets its value and system errors through.
  Pilotage action(Serveur& serveur);
  std::pair<std::string, std::string> _page(Serveur& serveur, const std::string& sorte);
  std::pair<std::string, std::string> _album(Serveur& serveur);
  // The choices into `memoire`, and `memoire` into the state file.
  void garder();

 private:
  json propre_;  // made before `memoire`, which may refer to it

 public:
  json& memoire;
  wxNotebook* classeur = nullptr;
  std::vector<wxRadioButton*> pages;
  wxChoice* tournoi = nullptr;
  std::vector<wxRadioButton*> onglets;
  wxChoice* tournoi_pointage = nullptr;
  std::vector<wxRadioButton*> onglets_pointage;
  wxFilePickerCtrl* fichier = nullptr;
  wxCheckBox* defilement_fichier = nullptr;
  wxDirPickerCtrl* album = nullptr;
  wxSpinCtrl* album_duree = nullptr;
  wxCheckBox* album_aleatoire = nullptr;
  wxCheckBox* album_legende = nullptr;
  wxTextCtrl* titre = nullptr;
  wxTextCtrl* texte = nullptr;
  wxCheckBox* defilement_texte = nullptr;
  PageReglages* page_reglages = nullptr;
  std::unique_ptr<common3::ui::MarqueOnglets> marque;

 private:
  void _page_pages(wxWindow* page);
  void _page_rondes(wxWindow* page, const std::vector<std::string>& tournois);
  void _page_pointage(wxWindow* page, const std::vector<std::string>& tournois);
  void _page_fichier(wxWindow* page, const std::string& dossier);
  void _page_album(wxWindow* page);
  void _page_texte(wxWindow* page);
  void _premiere_page();
};

}  // namespace qw::fenetre
