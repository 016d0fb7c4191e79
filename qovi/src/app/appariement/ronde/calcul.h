// Pairing one round of a Swiss tournament through an engine: its TRF input, the run, the engine's
// numbers mapped back to players and checked, and the all-or-nothing write.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "appariement/configuration/constantes.h"
#include "fichier/tournoi.h"

namespace qovi::appariement {

// (White's Ref, Black's Ref), EXEMPT_REF for the bye.
using PaireRefs = std::pair<int, int>;

// "white1" or "black1": the colour of pairing number 1 in round 1.
std::string _couleur_initiale(const db::Tournoi& tournoi);
// The engine's part of a file name: runs of other characters than letters, digits, "_" and "-"
// become one "-".
std::string _partie_nom(const std::string& nom);
std::filesystem::path _chemin_trf(const db::Tournoi& tournoi, int ronde, bool complementaire,
                                  const std::string& nom);

// The round's pairs by one engine, in the engine's order, and the engine's pair file; writes nothing
// into the tournament.
std::pair<std::vector<PaireRefs>, std::filesystem::path> calculer(const db::Tournoi& tournoi, int ronde,
                                                                  bool complementaire, const Moteur& moteur);

// Writes the pairs in one transaction, all or none, after the boards the round already has.
void _ecrire_paires(db::Tournoi& tournoi, int ronde, const std::vector<PaireRefs>& paires);

struct Apparie {
  int tables = 0;        // boards created, the bye included
  std::string remarque;  // when another program changed a score while the engine ran: which and where
};

// Pairs the round with the engine qovi.xni names (the in-process engine for a round whose fictitious
// points that engine would ignore, see moteur_de_ronde).
Apparie apparier(db::Tournoi& tournoi, int ronde, bool complementaire = false);

}  // namespace qovi::appariement
