// The vocabulary of the device API that the access layer, the server and the group share.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "saisie/saisies.h"

namespace qw {

inline constexpr std::string_view FORMAT = "1";
inline constexpr int RAFRAICHISSEMENT = 20;
inline constexpr int TABLES_PAR_ONGLET = 20;
inline constexpr int DELAI_REPONSE = 8;  // seconds
inline constexpr std::string_view FICHIER_ANNONCE = "annonce.txt";
// Key of a reply that covers several tournaments: those that could not be read (held elsewhere, or the
// file away or unreadable).
inline constexpr const char* OCCUPES = "occupes";
inline constexpr std::size_t ANNONCE_MAX = 1000;
inline constexpr std::string_view DOSSIER_ANNONCE_SAUVE = "annonce_sauve";
inline constexpr std::size_t ANNONCE_SAUVE_MAX = 50;
inline constexpr std::size_t COMMENTAIRE_MAX = qovi::db::saisies::COMMENTAIRE_MAX;

inline constexpr int RES_ZERO_ZERO = 7;

// Result text of the pages -> code seen from White.
inline constexpr std::array<std::pair<std::string_view, int>, 6> RES_WEB = {
    {{"1-0", 3}, {"0-1", 1}, {"X-X", 2}, {"1-F", 6}, {"F-1", 4}, {"F-F", 5}}};
inline constexpr std::array<std::string_view, 3> POUR_TOUS = {"1-0", "0-1", "X-X"};
// Code -> score of the player's own game on the player sheet.
inline constexpr std::array<std::pair<int, std::string_view>, 6> RES_JOUEUR = {
    {{3, "1"}, {2, "½"}, {1, "0"}, {6, "1 F"}, {4, "0 F"}, {5, "0 F"}}};
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> LIBELLES_STATUT = {
    {{"present", "présent"},
     {"absent", "absent"},
     {"joker_demi", "joker ½ point"},
     {"joker_1", "joker 1 point"},
     {"abandon", "abandon"},
     {"retour", "retour"}}};
inline constexpr std::array<std::string_view, 8> MOTS_VERROU = {"locked",
                                                                "verrouill",
                                                                "in use",
                                                                "en cours d'utilisation",
                                                                "placed in a state",
                                                                "déjà utilisé",
                                                                "already opened exclusively",
                                                                "ouvert en mode exclusif"};
// (key of the reply, column of the player's card)
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> CHAMPS_INSCRIPTION = {
    {{"adresse", "Adresse"},
     {"cp", "CP"},
     {"tel", "Tel"},
     {"email", "EMail"},
     {"commentaire", "Commentaire"}}};

// RES_WEB as a function: none for a text no device may send ("0-0" included).
std::optional<int> res_web(std::string_view texte);
// WEB_RES: the text of a code, 7 giving "0-0"; "" for a code without text (0, no result).
std::string_view web_res(int code);
std::string_view res_joueur(int code);
std::string_view libelle_statut(std::string_view statut);

}  // namespace qw
