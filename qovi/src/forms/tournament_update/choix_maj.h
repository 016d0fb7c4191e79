// The options every players update asks first, remembered in the preferences, with an optional box of
// information lines and an exclusive choice; and the rate replacements the arbiter ticked.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxCheckBox;
class wxRadioBox;

namespace qovi::db {
class Tournoi;
}

namespace qovi::app::tournament_update {
struct Resultat;
}

namespace qovi::forms::tournament_update {

// Every choice key with its default; the keys are also those of config.json.
extern const std::vector<std::pair<std::string, bool>> DEFAUTS_CHOIX;
// Rate name -> the key of its replacement option, "Rapide" first (the order they apply in).
extern const std::vector<std::pair<std::string, std::string>> CLES_FIDE_LENT;

// One tick box: its key (a key of DEFAUTS_CHOIX), its label and the help line under it.
struct Cas {
  std::string cle;
  std::string libelle;
  std::string aide;
};
Cas cas_club();
Cas cas_cadence(const std::string& cadence);  // a rate name of CLES_FIDE_LENT

struct Infos {
  std::string titre;
  std::vector<std::string> lignes;
};

struct Choix {
  std::map<std::string, bool> cles;
  std::optional<int> liste;  // the exclusive choice's index, when one was shown
  // A missing key is false.
  bool vrai(const std::string& cle) const;
};

class ChoixMajDialog : public wxDialog {
 public:
  ChoixMajDialog(wxWindow* parent, const std::string& titre, const std::vector<Cas>& cases,
                 const std::optional<Infos>& infos = std::nullopt,
                 const std::optional<std::vector<std::string>>& liste = std::nullopt);

  Choix choix() const;

  std::vector<std::pair<std::string, wxCheckBox*>> cases;  // in case order
  wxRadioBox* liste = nullptr;
};

// None when the arbiter cancels. `club`: the club and league option; `cadences`: the rate options.
std::optional<Choix> demander_choix(wxWindow* parent, const db::Tournoi* tournoi, const std::string& titre,
                                    bool club, const std::vector<std::string>& cadences,
                                    const std::optional<Infos>& infos = std::nullopt,
                                    const std::optional<std::vector<std::string>>& liste = std::nullopt);

void appliquer_fide_lent(const db::Tournoi& tournoi, app::tournament_update::Resultat& res,
                         const Choix& choix);

}  // namespace qovi::forms::tournament_update
