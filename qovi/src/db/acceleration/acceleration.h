// Accelerated pairings of a tournament: which system it follows and where that choice is kept,
// the groups and EloBase values, the fictitious points of every player for the round to pair,
// and the readable scales of the first-round dialog. Nothing is cached: every call reads the
// tournament and its side file again.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acceleration/custom_acceleration.h"
#include "fichier/tournoi.h"

namespace qovi::db::acceleration {

using custom_acceleration::Json;
using custom_acceleration::PointsFictifs;
using custom_acceleration::Systeme;

// Seuil: (real score from which, fictitious points).
using Seuil = std::pair<double, double>;
using Info = std::map<std::string, std::string>;

// Code -> label, in the order of the codes ("Perso" last).
extern const std::vector<std::pair<std::string, std::string>> LIBELLES;
extern const std::map<std::string, std::vector<std::string>> GROUPES;
extern const std::map<std::string, std::map<std::string, std::vector<double>>> BAREMES;
extern const std::map<std::string, std::map<std::string, std::vector<Seuil>>> SEUILS;
extern const std::map<std::string, double> PF_BASE;
extern const std::map<std::string, int> RONDES_SANS;
extern const std::set<std::string> PAR_RANG;
extern const std::set<std::string> QOVI_SEUL;
inline const std::string PERSO = "Perso";
inline const std::string CLE = "acceleration";
inline const std::string CLE_PERSO = "custom_acceleration";
// Round -> Ref -> the fictitious points the round was paired with.
inline const std::string CLE_POINTS_APPARIES = "points_fictifs_apparies";
inline constexpr double PART_MIN = 0.25;
inline constexpr double PART_MAX = 0.5;

// System of a tournament.
std::optional<std::string> systeme_qovi(const Tournoi& tournoi);
std::string pairing(const Tournoi& tournoi, const std::optional<Info>& info = std::nullopt);
// The same for a tournament file that is not open: `info` is its INFO map.
std::string pairing(const std::filesystem::path& path_tournoi, const Info& info);
// `path_tournoi`: the tournament file, which need not be open or even exist yet.
void enregistrer_systeme(const std::filesystem::path& path_tournoi, const std::string& code,
                         const std::optional<Json>& definition = std::nullopt);
std::optional<Systeme> definition_perso(const Tournoi& tournoi);
std::optional<std::string> systeme(const Tournoi& tournoi);
std::string libelle(const Tournoi& tournoi);
std::vector<std::string> noms_groupes(const Tournoi& tournoi);
// Built-in codes only (std::out_of_range otherwise).
int nb_bases(const std::string& systeme);
int nb_bases_de(const Tournoi& tournoi);
bool par_rang_de(const Tournoi& tournoi);
int derniere_ronde(const std::string& systeme, int nbr_rondes = 0);
std::pair<int, int> _rondes_baku(int nbr_rondes);

// Readable scales.
std::string description(const std::string& systeme, const std::string& groupe = "haut", int nbr_rondes = 0);
std::string description_de(const Tournoi& tournoi, const std::string& groupe);
std::string _texte_seuils(const std::string& systeme, const std::string& groupe);
std::string _pf_texte(double v);
std::string _rondes(int debut, int fin);
std::string _texte_condition(const custom_acceleration::Condition& c);

// Groups and EloBase values.
int classement_joueur(const Tournoi& tournoi, const Joueur& j);
std::optional<int> elo_base(const Tournoi& tournoi, int n = 1);
std::optional<std::vector<int>> bases(const Tournoi& tournoi);
std::string groupe(const std::string& systeme, double note, const std::vector<int>& valeurs);
// Group name -> number of players, in the system's group order.
using Repartition = std::vector<std::pair<std::string, int>>;
Repartition repartition(const std::string& systeme, const std::vector<int>& notes,
                        const std::vector<int>& valeurs);
Repartition repartition_de(const Tournoi& tournoi, const std::vector<int>& valeurs);
Repartition _repartition_perso(const Tournoi& tournoi, const Systeme& d, const std::vector<int>& valeurs);
int taille_ga(int n);
// The Refs of the players to be paired in round 1 (FIDE C.04.5.1 sizes the Baku group GA on them): those
// paired in it once it is paired, before that those available (not absent, not withdrawn).
std::set<int> joueurs_ronde_1(const Tournoi& tournoi);
// The first taille_ga of the players to be paired in round 1, and every other player numbered above
// the last of them.
std::set<int> groupe_ga(const Tournoi& tournoi);
std::vector<int> proposer_bases(const Tournoi& tournoi);
std::vector<int> _proposer_bases_perso(const Tournoi& tournoi);
std::optional<int> proposer_elo_base(const Tournoi& tournoi);

// Fictitious points: Ref -> points of rounds 1 to `ronde`, each round's as its pairing takes them; a round
// past the last accelerated one has 0, the rounds before keep theirs. The empty map: no acceleration.
// This is the map the TRF-26 writer takes ("250" records or "XXA" lines).
// A round once paired keeps the points it was paired with (`retenir_points`), whatever the field since.
PointsFictifs points_fictifs(const Tournoi& tournoi, int ronde);
// Keeps, in the side file, the players' points of round `ronde` as the round is paired with `points`;
// boards added to a paired round leave those of the players paired before (`deja_apparies`) as they were.
void retenir_points(const Tournoi& tournoi, int ronde, const PointsFictifs& points,
                    const std::set<int>& deja_apparies = {});
double pf_groupes(const std::string& systeme, const std::string& grp, double sr, int nbr_rondes);
double pf_sad(const std::string& grp, double sr, int nbr_rondes);

}  // namespace qovi::db::acceleration
