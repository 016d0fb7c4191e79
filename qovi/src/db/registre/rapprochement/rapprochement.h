// Brings the registrations of an event's waiting-list file into line with where each player
// actually is: the tournaments are authoritative. Registrations only are written, never deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registre/attente/fichier_attente.h"
#include "registre/evenements/fiches.h"

namespace qovi::db::registre {

inline constexpr std::string_view SOURCE_AJOUT_DIRECT = "ajout direct";

struct Rapport {
  std::vector<std::string> nouvelles;
  std::vector<std::string> changees;
  std::vector<std::string> anomalies;
  std::vector<std::string> erreurs;

  bool vide() const;
  std::string texte() const;
};

// `ouverts` includes the waiting-list file when the program has it open. A tournament that exists
// but cannot be read leaves the registrations assigned to it as they were.
Rapport rapprocher(Registre& reg, const common3::Evenement& ev, const Ouverts& ouverts,
                   std::string_view source_nouveaux = SOURCE_AJOUT_DIRECT);

}  // namespace qovi::db::registre
