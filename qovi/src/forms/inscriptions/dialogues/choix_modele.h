// The model choice of the column-mapping dialog: the entries that cannot change (guessed columns,
// last import), then the built-in and saved import models; picking one shows it. It offers what the
// dialog needs of the template bar (`modeles`, `sizer`, `remplir`, `nom_choisi`), without the bar's
// saving, deleting, exporting and importing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "import_templates/import_templates.h"

class wxBoxSizer;
class wxChoice;
class wxWindow;

namespace qovi::forms::registration_import {

using Modele = db::import_templates::Modele;
using Modeles = db::import_templates::Modeles;

struct Special {
  std::string libelle;
  Modele modele;
};
// Key -> entry, listed first in this order.
using Speciaux = nlohmann::ordered_map<std::string, Special>;

class ChoixModele {
 public:
  using Afficher = std::function<void(const std::string& nom, const Modele& m)>;

  // Shows no entry yet: `remplir` does.
  ChoixModele(wxWindow* parent, std::string_view aide_choix, const Speciaux& speciaux,
              const Modeles& enregistres, Afficher afficher);

  // Selects the entry `nom`, the first one when there is no such entry, and shows it.
  void remplir(std::string_view nom);
  // The key or name of the selected entry; the first entry when none is selected.
  std::string nom_choisi() const;
  // "Billetweb (prédéfini)", a special entry's label, or the name.
  std::string libelle(const std::string& cle) const;

  Modeles modeles;  // special entries, then the built-in models, then the arbiter's
  wxBoxSizer* sizer = nullptr;
  wxChoice* choix = nullptr;

 private:
  void montrer();

  Speciaux speciaux_;
  std::vector<std::string> cles_;  // entry by entry
  Afficher afficher_;
};

}  // namespace qovi::forms::registration_import
