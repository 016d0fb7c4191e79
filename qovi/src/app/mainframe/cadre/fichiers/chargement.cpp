/*
 * Copies the stored preferences into the pairing, performance, tie-break and report modules, each
 * of which then holds its own settings. Two helpers convert JSON to the types those modules take
 * and give an empty value for an unsuitable type instead of throwing. The call must come before a
 * tournament opens.
 */
#include "mainframe/cadre/fichiers/chargement.h"

#include <optional>
#include <string>

#include "appariement/configuration/parametres.h"
#include "departages/dade_tiebreaks.h"
#include "departages/performance.h"
#include "export/editions/rapports.h"
#include "services/reglages/config.h"

namespace qovi::app::mainframe {

namespace {

using json = nlohmann::ordered_json;

std::optional<std::string> texte(const json& valeur) {
  return valeur.is_string() ? std::optional(valeur.get<std::string>()) : std::nullopt;
}

// Integers are tested first because is_number accepts them too: 1200 stays an integer rather than
// becoming 1200.0. Booleans, null, arrays and objects give an empty value.
db::Valeur valeur(const json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  return {};
}

}  // namespace

// The receiving modules check the values themselves: an odd value gives their own default.
void reglages_chargement() {
  const Config& c = config();
  appariement::installer_reglages();
  const std::optional<std::string> performance = texte(c.get("performance"));
  // The view points into the local string, which outlives the call.
  db::performance::definir(performance ? std::optional<std::string_view>(*performance) : std::nullopt,
                           valeur(c.get("performance_nc")));
  const std::optional<std::string> departages = texte(c.get("departages_methode"));
  db::dade_tiebreaks::definir(departages ? std::optional<std::string_view>(*departages) : std::nullopt);
  db::definir_rapports(
      {json::parse(c.get("rapport_lignes").dump()), json::parse(c.get("rapport_a23", false).dump()),
       json::parse(c.get("rapport_sa", false).dump()), json::parse(c.get("rapport_grise", 2).dump()),
       json::parse(c.get("rapport_pagine", true).dump()), json::parse(c.get("rapport_css", "").dump())});
}

}  // namespace qovi::app::mainframe
