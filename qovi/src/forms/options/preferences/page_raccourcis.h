// The shortcuts page "Raccourcis": the single keys of the tables zone, one per action, captured on the
// action's button; stored under "raccourcis" in config.json when the dialog saves.
#pragma once

#include <wx/panel.h>

#include <map>
#include <optional>
#include <string>

#include "clavier/raccourcis.h"

class wxButton;
class wxKeyEvent;
class wxStaticText;

namespace qovi::forms::options {

class PageRaccourcis : public wxPanel {
 public:
  explicit PageRaccourcis(wxWindow* parent);

  void _afficher();
  void _info(const std::string& texte, bool erreur = false);
  void _saisir(const std::string& action);
  void _fin_saisie();
  void _touche(wxKeyEvent& evt, const std::string& action);
  void _defauts(wxCommandEvent& evt);
  void enregistrer();

  app::Touches touches;
  std::map<std::string, wxButton*> boutons;
  std::optional<std::string> en_saisie;
  wxStaticText* message = nullptr;
};

}  // namespace qovi::forms::options
