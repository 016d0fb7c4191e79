// The constant tables that bind the tournament form's lists, spins and text fields to the tournament's
// INFO variables, the tournament types offered, the information of a new tournament and what the dialog
// hides. Built once, never changed.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/champs/choix_codes.h"

namespace qovi::forms::tournament_create {

using Info = std::map<std::string, std::string>;

// The `Version` written into every new tournament.
inline constexpr std::string_view VERSION_DATA = "1";

extern const std::vector<Choix> GENRES;
extern const std::vector<Choix> PAIRINGS;

// (kind, pairing method).
using CodeType = std::pair<std::string, std::string>;
struct TypeTournoi {
  CodeType code;
  std::string libelle;
};
extern const std::vector<TypeTournoi> TYPES;

extern const std::vector<Choix> FORMATS;
extern const std::vector<Choix> CLASS_ELO;
extern const std::vector<Choix> PROTECTIONS;
extern const std::vector<Choix> PARTAGES;
extern const std::vector<Choix> CUMULS;
extern const std::vector<Choix> METHODES;
extern const std::vector<Choix> OUI_NON;

// A list of the form and its variable; no table (nullptr) for the clubs and leagues, which come from the
// players when the dialog opens.
struct EntreeChoix {
  std::string controle, variable;
  const std::vector<Choix>* choix;
};
extern const std::vector<EntreeChoix> CHOIX;

struct EntreeVariable {
  std::string controle, variable;
};
extern const std::vector<EntreeVariable> SPINS;
extern const std::vector<EntreeVariable> TEXTES_SIMPLES;

extern const Info DEFAUTS_NOUVEAU;
extern const std::set<std::string> NON_COPIEES;
extern const std::vector<std::string> ONGLETS_VISIBLES;
extern const std::vector<std::string> MASQUES;

// Sunday first, untranslated (marked N_): translate when shown.
extern const std::array<const char*, 7> JOURS;

inline constexpr int NB_RONDES_HORAIRES = 24;

}  // namespace qovi::forms::tournament_create
