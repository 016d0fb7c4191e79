#pragma once
// The log viewer: one window showing the records that the programs of the suite send it.

#include "brislog/brislog.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vizlog {

inline constexpr const char* TITRE = "Brisquel VIEW";
inline constexpr long MAX_CARACTERES = 2000000;
// The viewer's version, shown in its status bar.
inline constexpr const char* NUMERO = "1.0.0";

// The icon file looked for next to the viewer's executable.
std::string icone();

// The line of a record: its time, two spaces, its text and a line feed.
std::string ligne(const common3::Enregistrement& m);

std::string numero_version();

class Vue : public wxFrame {
 public:
  explicit Vue(std::shared_ptr<common3::Serveur> serveur);

  void _relever(int maximum = 2000);
  void _ajouter(const std::vector<std::string>& lignes);
  void _limiter();
  void _etat();

  void _commande(const common3::Enregistrement& m);
  void _effacer();
  void _enregistrer();
  // Writes the window's text into `chemin`; an error is shown in a message box.
  void enregistrer_texte(const wxString& chemin);
  void _dossier();

  std::shared_ptr<common3::Serveur> serveur;
  long nb_messages = 0;
  wxTextCtrl* texte = nullptr;
  wxMenuItem* defilement_auto = nullptr;
  wxTimer timer;

 private:
  void _menu();
  void _entree(wxMenu* menu, const wxString& libelle, std::function<void()> action);
  void _fermer(wxCloseEvent& evt);
};

// The program: options, hand-over to a running viewer, window, end. Always returns 0.
// `au_demarrage`: what the program installs once the toolkit runs (its locale, its catalogue).
int main(int argc, char** argv, std::function<void()> au_demarrage = {});

}  // namespace vizlog
