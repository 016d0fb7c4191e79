// What the import does with one line: its action, the tournament it goes to, the text the
// verification list shows, the presence it is tied to, the alert and the rule applied. Pure: it
// reads no file and only sets fields of the line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "affectation/affectation.h"
#include "evenement.h"  // common3
#include "inscriptions/import/vocabulaire.h"
#include "registre/identite/identite.h"

namespace qovi::forms::registration_import {

namespace aff = db::affectation;

using IndexPresences = reg::Index<reg::Presence>;
using IndexInscriptions = reg::Index<const reg::Inscription*>;
// Known registrations by the exact ticket text; the import owns the records.
using ParBillet = std::map<std::string, const reg::Inscription*, std::less<>>;

inline constexpr double SCORE_NOM_MIN = 0.75;
inline constexpr double SCORE_HOMONYME_MIN = 0.97;

// May run any number of times on the same line. `noms`: the tournaments' own names, which a request
// may give instead of a short name.
void destiner(Ligne& l, const common3::Evenement& ev, const std::vector<aff::Regle>& regles,
              const IndexPresences& index_presences, const ParBillet& par_billet,
              const IndexInscriptions* supprimes = nullptr,
              const aff::AssignmentReference* reference = nullptr, const aff::NomsTournois* noms = nullptr);

// The tournament card of the line: the retained base player's, else one made from the typed data,
// without the typed codes once they are known to belong to another player.
db::Fiche fiche_de(const Ligne& l, const db::Valeur& ref_ffe = db::nul());

// The registrations whose player was removed and whose card copy is kept.
IndexInscriptions index_supprimes(const std::vector<reg::Inscription>& inscriptions);

// The tournament a retired player came from, if the event still has it; "" for the waiting list.
std::string _tournoi_origine(const reg::Inscription& ins, const common3::Evenement& ev);

}  // namespace qovi::forms::registration_import
