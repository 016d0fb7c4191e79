// The options dialog: one notebook of pages (engines, reference base, shortcuts, language, tie-breaks,
// editions, display, data folder, updates), saved together by "Enregistrer". qovi.xni is opened once, when
// the dialog is built; the other pages keep their settings in config.json.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "options/commun.h"
#include "xni_document.h"

class wxNotebook;
class wxStaticText;

namespace common3::ui {
class MarqueOnglets;
}

namespace qovi::forms::options {

class PageAffichage;
class PageBase;
class PageClassement;
class PageDonnees;
class PageLangue;
class PageMoteur;
class PageProgramUpdate;
class PageRaccourcis;
class PageRapports;

// qovi.xni, created from the program's model when missing. Read errors reach the caller.
common3::XniFile ouvrir_app_xni();

class OptionsDialog : public wxDialog {
 public:
  OptionsDialog(wxWindow* parent, int onglet = ONGLET_APPARIEMENTS,
                const std::optional<std::string>& provider = std::nullopt);
  ~OptionsDialog() override;

  void _enregistrer(wxCommandEvent& evt);
  bool _ignorer_base_absente();
  void _maj_chemin();
  bool base_modifiee() const;
  void montrer_onglet(int onglet);
  bool langue_modifiee() const;

  // None when qovi.xni could not be read: then nothing is written to it.
  std::optional<common3::XniFile> doc;
  wxNotebook* nb = nullptr;
  PageMoteur* moteur = nullptr;
  PageBase* base = nullptr;
  PageRaccourcis* raccourcis = nullptr;
  PageLangue* langue = nullptr;
  PageClassement* classement = nullptr;
  PageRapports* rapports = nullptr;
  PageAffichage* affichage = nullptr;
  PageDonnees* donnees = nullptr;
  PageProgramUpdate* maj = nullptr;
  std::unique_ptr<common3::ui::MarqueOnglets> marque_onglets;
  std::map<int, wxWindow*> onglets;
  wxStaticText* chemin = nullptr;
  wxWindow* aide = nullptr;

 private:
  // What the engine page shows when qovi.xni could not be read.
  common3::XniFile vide_;
};

}  // namespace qovi::forms::options
