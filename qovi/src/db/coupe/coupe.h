// The cup record: everything that makes a Swiss tournament file a knock-out cup, kept under "coupe"
// in the tournament's side file. Its presence makes the tournament a cup. Every write re-reads the
// record and keeps the keys it does not set.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fichier/tournoi.h"
#include "saisie/saisies.h"

namespace qovi::db::coupe {

using Objet = nlohmann::ordered_json;

inline constexpr std::string_view CLE = "coupe";
inline constexpr std::string_view ALTERNER = "alterner";
inline constexpr std::string_view EQUILIBRER = "equilibrer";

struct RegleCouleurs {
  std::string_view code;
  std::string_view libelle;
};
// The draw numbers panel takes the chosen rule by its position: the order is part of the interface.
inline constexpr std::array<RegleCouleurs, 2> REGLES_COULEURS = {
    {{ALTERNER, "Le petit numéro change de couleur"}, {EQUILIBRER, "Rééquilibrer les couleurs"}}};
extern const std::string AIDE_COULEURS;

// Functions that touch only the record need nothing but the tournament's path, so that a new cup can
// be defined before its file is opened as a tournament.
struct CheminTournoi {
  // Implicit: callers pass a tournament or a bare path.
  CheminTournoi(const Tournoi& t) : path(t.path()) {}
  CheminTournoi(const std::filesystem::path& p) : path(p) {}
  const std::filesystem::path& path;
};

std::optional<Objet> reglages(CheminTournoi t);
bool est_coupe(CheminTournoi t);
bool aller_retour(CheminTournoi t);
void definir(CheminTournoi t, bool actif, bool aller_retour = false);
// Sets each given key of the record (creating the record when there is none), unjournaled: for what
// follows from the games (the eliminations) and for a cup not open yet.
void _ecrire_reglage(CheminTournoi t, const Objet& valeurs);

// The keys the arbiter's commands and the pairings set are entries: each change is journaled as
// "<key>=<value as JSON>" in `avant` and `apres`, and the replay sets the key back.
inline constexpr std::string_view ACTION_COUPE = "coupe";
struct CleJournalisee {
  std::string_view cle;
  std::string_view libelle;
};
inline constexpr std::array<CleJournalisee, 6> CLES_JOURNALISEES = {{{"couleurs", "règle des couleurs"},
                                                                     {"petite_finale", "petite finale"},
                                                                     {"numeros", "numéros du tirage"},
                                                                     {"departage", "règle de départage"},
                                                                     {"departages", "départages des matchs"},
                                                                     {"tables", "tables des rondes"}}};
bool est_journalisee(std::string_view cle);
// The key's stored value as its journal lines write it: JSON with sorted members, ASCII only ("null" when
// the record lacks it).
std::string valeur_journal(CheminTournoi t, std::string_view cle);
std::string valeur_journal(const Objet& valeur);
// `_ecrire_reglage`, then one journal line per journaled key whose value changed.
void regler(Tournoi& t, const Objet& valeurs, const saisies::Origine& origine = {});

std::string_view regle_couleurs(CheminTournoi t);
// A `couleurs` that is not a rule code is ignored; nothing is written when nothing is taken.
void ecrire_reglages(Tournoi& t, std::optional<std::string> couleurs = std::nullopt,
                     std::optional<bool> petite = std::nullopt);
std::string resume(CheminTournoi t);

// Draw numbers Ref -> number of the players of the tournament.
std::map<int, int> lire_numeros(const Tournoi& t);
// lire_numeros when the numbers are exactly 1..N for the N players; none otherwise.
std::optional<std::map<int, int>> numeros_valides(const Tournoi& t);
// Stored in increasing order of number; replaces the stored map.
void ecrire_numeros(Tournoi& t, const std::map<int, int>& numeros);
// The draw of a cup whose file is not open yet: nothing to journal it in.
void ecrire_numeros(const std::filesystem::path& tournoi, const std::map<int, int>& numeros);
// Cup draw numbers, or Berger numbers of a round robin, or nothing.
std::map<int, int> numeros_tirage(const Tournoi& t);
// Round 1 paired: the draw numbers are frozen.
bool round_one_appariee(const Tournoi& t);

Objet regle_departage(CheminTournoi t);
void ecrire_regle_departage(Tournoi& t, const Objet& regle);
// Match key "stage:smaller Ref-larger Ref".
std::string _cle_match(int tour, int a, int b);
std::optional<Objet> departage(CheminTournoi t, int tour, int a, int b);
// None removes the match's play-off record; a record without its own rule gets the tournament's.
void ecrire_departage(Tournoi& t, int tour, int a, int b, const std::optional<Objet>& depart);

// Ref -> first round of the general forfeit the cup posted itself.
std::map<int, int> elimines(CheminTournoi t);

}  // namespace qovi::db::coupe
