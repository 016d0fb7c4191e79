// What the prize window shows of a definition, without the toolkit: the message of each line (the
// reading of its prize text, or what it lacks) and the awarding as text.
#pragma once

#include <string>
#include <vector>

#include "classement/editions/prix_editions.h"
#include "prix/definition/tables.h"

namespace qovi::forms::prix {

using db::prix::Objet;

// The overview of the line's prizes, or what is wrong with it ("! " first).
std::string message_ligne(const Objet& ligne);
// "titre : message" of every faulty line, in line order.
std::vector<std::string> fautes(const Objet& definition);
// Per line in force with a prize: its title, then "  1er NOM Prénom : 200 €" per winner; then the
// alerts and the notices.
std::string texte_attribution(const db::GainsPrix& gains);
// What the selected line's settings reach beyond it: the one "Cumulable" of the Elo bands with the
// unrated line, and of the age categories; "" for the other types.
std::string texte_famille(const std::string& type);
// Whether a line of this type may be added now: false for a unique type already present.
bool ajout_possible(const Objet& definition, const std::string& type);
bool supprimable(const Objet& ligne);

}  // namespace qovi::forms::prix
