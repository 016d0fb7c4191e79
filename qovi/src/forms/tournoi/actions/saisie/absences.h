// Forfeits, returns and byes from the tab, each through the entry module, and the general forfeit of
// the players not checked in. Also the selection of the tab's players lists and zone 1, read by Ref.
#pragma once

#include "tournoi/actions/ecriture/selection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxListCtrl;
class wxWindow;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms {

class OngletActions;
struct Cible;

// What a change of `statut` from `ronde` aims at: the player's games of that round, or of every round
// from it on for "abandon" and "retour".
std::string etat_absence(const db::Tournoi& t, int ref, int ronde, std::string_view statut);
// The stale-tab check, then the write; false when either stopped it.
bool absence_a_jour(OngletActions& o, int ref, int ronde, std::string_view statut);

// Before a general forfeit ("abandon") or a definitive return ("retour") of `refs` from `ronde`: says
// which players it cannot change and why, and asks once when paired games change result. False when
// nothing is to be written.
bool accord_retrait(wxWindow* parent, const db::Tournoi& t, const std::vector<int>& refs, int ronde,
                    std::string_view statut);
std::string question_retrait(const std::vector<std::string>& noms, int ronde, std::size_t parties,
                             bool abandon);
std::string texte_sans_retrait(const std::vector<std::string>& noms, int ronde, bool abandon);

void forfait_general(OngletActions& o, std::optional<std::vector<int>> refs = std::nullopt);
void retour_definitif(OngletActions& o, std::optional<std::vector<int>> refs = std::nullopt);
void forfait_ronde(OngletActions& o);
void retour_ronde(OngletActions& o, std::optional<std::vector<int>> refs = std::nullopt);
// `res` 6: one-point bye, 2: half-point bye, any other: the bye cancelled.
void joker(OngletActions& o, int res, std::optional<int> r = std::nullopt);
std::string_view statut_joker(int res);

// The round and players of the general forfeit of the players not checked in: every player not checked
// in whose game of the round is free to pair, in file order.
struct NonPointes {
  int ronde = 1;
  std::vector<int> refs;
  std::vector<std::string> noms;
};
NonPointes non_pointes(const db::Tournoi& t);
std::string question_non_pointes(int ronde, std::vector<std::string> noms);
// `faits` below the count when an error stopped the loop.
std::string bilan_non_pointes(int ronde, std::size_t faits, std::size_t n);
void forfait_non_pointes(OngletActions& o);
// Their general forfeit after a backup, the tab refreshed and the count told; false when the backup was
// given up, the tab was stale or an error stopped it.
bool retirer_non_pointes(OngletActions& o, const NonPointes& np, const Cible& cible);
// Before the engine pairs round `ronde` of a tournament where players are checked in: the players not
// checked in who are free in that round are named, and the arbiter withdraws them, pairs them anyway or
// gives up (false).
std::string question_pointage(int ronde, std::vector<std::string> noms);
bool pointage_avant_appariement(OngletActions& o, int ronde);

}  // namespace qovi::forms
