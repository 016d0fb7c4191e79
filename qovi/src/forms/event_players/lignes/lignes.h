// The row of the event players view: one player of a tournament or of the waiting-list file, or a
// registration alone; the texts it shows and the tests the list and the actions make on it. The
// module's tables (columns, colours, filters) live here too. No toolkit.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "affectation/affectation.h"
#include "fichier/odbc/valeur.h"
#include "inscriptions/identification.h"
#include "inscriptions/import/vocabulaire.h"
#include "reference/referentiel.h"
#include "registre/attente/inscription.h"
#include "registre/rapprochement/presences.h"

namespace qovi::forms::event_players {

namespace reg = db::registre;
using registration_import::Couleur;

inline constexpr std::string_view TITRE_VUE = "Joueurs de l'événement";

// (header, width in pixels); column 0 is the row number, 1 to 13 the texts of `valeurs`.
inline constexpr std::array<std::pair<std::string_view, int>, 14> COLONNES = {{
    {"N°", 36},
    {"Tournoi", 70},
    {"Ref", 40},
    {"Nom", 120},
    {"Prénom", 100},
    {"FFE", 60},
    {"Lic", 30},
    {"Elo", 50},
    {"Ty", 30},
    {"Cat", 40},
    {"Sexe", 40},
    {"Payé", 42},
    {"Commentaire", 150},
    {"Signalement", 180},
}};
inline constexpr int COL_CLASSEMENT = 7;

// Row kind -> background; "" and "info" keep the list's own look.
inline constexpr std::array<std::pair<std::string_view, Couleur>, 4> COULEURS = {{
    {"registre", {215, 232, 255}},
    {"doublon", {255, 205, 205}},
    {"douteux", {255, 230, 190}},
    {"retire", {225, 225, 225}},
}};

// (code, label) of the view's row filters, the first one selected at start.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> FILTRES = {{
    {"tous", "Joueurs inscrits"},
    {"signales", "Doublons et signalements"},
    {"registre", "En attente (sans tournoi)"},
    {"identifier", "À identifier dans la base"},
    {"retires", "Retirés et désinscrits"},
    {"paiement", "Billets non payés ou annulés"},
}};
// The tournament player lists' filters, applied with `db::filtre_fiche`.
inline const auto& FILTRES_BARRE = db::FILTRES;

// Identification levels that leave the player to identify.
inline constexpr std::array<std::string_view, 3> A_IDENTIFIER = {
    db::inscriptions::AUCUN, db::inscriptions::PLUSIEURS, db::inscriptions::PROBABLE};

struct Ligne {
  Ligne(std::string tournoi, std::shared_ptr<reg::Presence> presence, std::shared_ptr<reg::Inscription> ins,
        std::string sorte = "", std::string signal = "");

  std::string tournoi;
  // Null for a registration whose player is in no file.
  std::shared_ptr<reg::Presence> presence;
  // Shared when two players are surely the one registrant.
  std::shared_ptr<reg::Inscription> ins;
  std::string sorte;
  std::string signal;

  // The player's own card when present, else the registration's stored copy, else empty.
  db::Fiche fiche() const;
  // The 13 texts of columns 1 to 13 for the rating kind `classement`.
  std::array<std::string, 13> valeurs(std::string_view classement = "Elo") const;
  // "A", "B", "N" or "".
  std::string licence() const;
  // The ticket, brought by an import, is absent from the last imported file.
  bool manquant() const;
  // The arbiter placed the player in this very tournament by hand.
  bool place_a_la_main() const;
  // The remark on a typed federation code or FIDE id that differs from the card; "" otherwise.
  std::string ecart_code() const;
  bool a_identifier() const;
};

// Digit-only texts first, by value (of any length), then the other texts by their comparable form.
struct CleTri {
  int genre = 1;
  std::string nombre;  // digits without leading zeros
  std::string texte;
  std::strong_ordering operator<=>(const CleTri& autre) const;
  bool operator==(const CleTri&) const = default;
};
CleTri _cle_tri(std::string_view v);

// "Nom Prénom" of each row, the first `maximum` joined with ", ", then " et N autre(s)".
std::string noms_lignes(const std::vector<Ligne>& lignes, std::size_t maximum = 8);

// A copy of the free fields brought by an import ("champs" of the registration's Extra).
reg::Carte libres_de(const Ligne& lg);
// The same fields as the assignment rules read them.
db::affectation::Libres libres_regles(const Ligne& lg);

}  // namespace qovi::forms::event_players
