// Values taken from paths, queries and bodies, checked before they are converted: whatever
// does not fit is the bad-request refusal.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "serveur/http/requete.h"

namespace qw {

using json = nlohmann::ordered_json;

// An optionally signed whole decimal number with blanks around it, within int range.
int entier_texte(const std::string& texte);
std::string decoder_variable(const Requete& requete, const std::string& nom);

// Body members of the device API writes, read as the pages send them; a missing member is refused. A
// whole number is a JSON integer (never a boolean, a fraction or a text), a flag a JSON boolean, a text a
// JSON string. An optional number may be absent or null (0).
std::string champ_texte(const json& corps, const char* cle);
int champ_entier(const json& corps, const char* cle);
int champ_entier_optionnel(const json& corps, const char* cle);
bool champ_verite(const json& corps, const char* cle);
bool faux_json(const json& valeur);

}  // namespace qw
