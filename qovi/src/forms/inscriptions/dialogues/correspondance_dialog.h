// Which column of the registration file fills each registration field, and the free fields the
// assignment rules read as "@name"; an import model sets every row at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "base/dialogues/dialogue.h"
#include "import_templates/import_templates.h"
#include "inscriptions/import/vocabulaire.h"
#include "inscriptions/lecture/tableau.h"
#include "template_bar/barre_modeles.h"

class wxChoice;
class wxCommandEvent;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;

namespace qovi::forms::registration_import {

using ins::Correspondance;
using Modele = db::import_templates::Modele;
using BarreImport = template_bar::BarreModeles<Modele>;

// The store of import models as the model bar uses it.
template_bar::Magasin<Modele> magasin_imports();

class CorrespondanceDialog : public Dialogue {
 public:
  struct Libre {
    wxTextCtrl* nom;
    wxChoice* choix;
    wxStaticText* apercu;
  };

  // `colonnes`: the file's headers, all different; `initial`: DEVINEES, DERNIER_IMPORT or a model name;
  // `frame`: the main window.
  CorrespondanceDialog(wxWindow* parent, wxWindow* frame, std::vector<std::string> colonnes,
                       const std::vector<ins::Ligne>& lignes, std::string_view initial,
                       Correspondance devinee, const std::optional<Correspondance>& derniere = std::nullopt);
  ~CorrespondanceDialog() override;

  // Read from the rows each time.
  Correspondance correspondance() const;
  // The type given to ratings that come without one ("F", "N", "E"; "" for none).
  std::string type_cotes() const;
  // The model shown when the rows hold exactly what it gives; "" otherwise and for the special entries.
  std::string modele_utilise() const;
  Correspondance correspondance_de(std::string_view nom, const Modele& m) const;

  void _appliquer(std::string_view nom, const Modele& m);
  void _ajouter_libre(const std::string& nom = "", const std::optional<std::string>& colonne = std::nullopt);
  void _apercu(wxChoice* c, wxStaticText* apercu);
  void _maj_non_importees();
  void _ok(wxCommandEvent& evt);
  // The first fault of the rows, "" when OK may close the dialog.
  std::string _faute() const;

  // What the model bar asks of the dialog.
  Modele lire_ecran(const std::string& nom) const;
  void afficher(const std::string& nom, const Modele& m);

  const std::vector<std::string> colonnes;
  const Correspondance devinee;
  const ins::Ligne exemple;
  wxWindow* const frame;
  std::unique_ptr<BarreImport> barre;
  wxScrolledWindow* fenetre = nullptr;
  wxFlexGridSizer* grille = nullptr;
  std::vector<std::string> choix_colonnes;  // "(aucune)", then the headers
  nlohmann::ordered_map<std::string, wxChoice*> choix;
  nlohmann::ordered_map<std::string, wxStaticText*> apercus;
  std::vector<Libre> libres;
  wxChoice* choix_type_cotes = nullptr;
  wxStaticText* non_importees = nullptr;  // the file's columns no field takes

 private:
  void ajouter_type_cotes();
  wxChoice* choix_colonne();
  wxStaticText* apercu_vide();
  void selectionner(wxChoice* c, const std::optional<std::string>& colonne);
  // The header of the entry selected in `c`; none for "(aucune)" or no selection.
  std::optional<std::string> colonne_de(const wxChoice* c) const;
};

}  // namespace qovi::forms::registration_import
