// The prize editions: the list of prizes offered "_Prix.htm", the prize winners "_Palmares.htm"
// and the signature sheets "_Emargement.htm" / "_EmargementPrix.htm". The winners page and the
// sheets print one and the same award.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "classement/classement.h"
#include "export/editions/page_html.h"
#include "prix/attribution/attribution.h"
#include "reference/ffe.h"

namespace qovi::db {

// Taller rows and wide signature cells; titles keep their height.
extern const std::string STYLE_EMARGEMENT;

// The award and what it was computed from. The award points into `definition`: moved, never copied.
struct GainsPrix {
  int ronde = 0;
  prix::Objet definition;
  prix::Attribution attribution;
  prix::ClassementPrix classement;
  std::vector<std::string> remarques;  // the standings' tie-breaks left empty, said on the pages
  // Zones without players, ratings the bands leave out, the sharing's remainder: said with the alerts.
  std::vector<std::string> avis;

  GainsPrix() = default;
  GainsPrix(GainsPrix&&) = default;
  GainsPrix& operator=(GainsPrix&&) = default;
  GainsPrix(const GainsPrix&) = delete;
  GainsPrix& operator=(const GainsPrix&) = delete;
};

// Standings after the last complete round, then the award; `base` gives the committees when a
// committee line exists.
GainsPrix _gains_prix(const Tournoi& tournoi, BaseFFE* base = nullptr);
// The same award for a definition not stored yet (the prize dialog's preview).
GainsPrix gains_prix_de(const Tournoi& tournoi, prix::Objet definition, BaseFFE* base = nullptr);
// Appends the group title when the group changes, then the line's own title; returns the group.
std::string _titres_prix(const prix::Objet& ligne, const std::optional<std::string>& groupe,
                         LignesEdition& lignes);
// "1er", "2e", or "ex æquo" for a tied player without an endowed place.
std::string _texte_place(const prix::Gain& g);
// The prize received with its note.
std::string _texte_gain(const prix::Gain& g);

std::filesystem::path liste_prix_html(const Tournoi& tournoi);
std::filesystem::path palmares_html(const Tournoi& tournoi, BaseFFE* base = nullptr);
std::filesystem::path emargement_prix_html(const Tournoi& tournoi, BaseFFE* base = nullptr,
                                           bool par_prix = false);

}  // namespace qovi::db
