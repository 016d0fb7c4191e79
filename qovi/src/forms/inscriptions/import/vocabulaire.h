// What every step of the registration import shares: the action of an imported line, the import's
// titles, file wildcard, settings keys and colours, and the imported line itself (the request with
// what the import decides about it). No toolkit here: the import's logic tests without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "inscriptions/demandes.h"
#include "inscriptions/identification.h"
#include "registre/attente/inscription.h"
#include "registre/rapprochement/presences.h"

namespace qovi::forms::registration_import {

namespace ins = db::inscriptions;
namespace reg = db::registre;

enum class Action { AJOUT, LIER, MAJ, REMETTRE, IGNORE };

// "ajout", "lier", "maj", "remettre", "ignore".
std::string_view code(Action action);

// GTK matches patterns case-sensitively: the upper-case spellings are listed too.
inline constexpr std::string_view FILTRE =
    "Inscriptions (*.csv;*.xlsx;*.json;*.txt)|"
    "*.csv;*.xlsx;*.xlsm;*.json;*.txt;*.CSV;*.XLSX;*.XLSM;*.JSON;*.TXT|"
    "Tous les fichiers (*.*)|*.*";

// "<program title> - Importer des inscriptions".
const std::string& TITRE_IMPORT();

inline constexpr std::string_view REGLAGE_CORRESPONDANCE = "correspondance_import";
inline constexpr std::string_view REGLAGE_MODELE = "modele_import";

struct Couleur {
  std::uint8_t rouge = 0, vert = 0, bleu = 0;
  bool operator==(const Couleur&) const = default;
};
inline constexpr std::array<std::pair<std::string_view, Couleur>, 3> COULEURS_CONFIANCE = {{
    {ins::PROBABLE, {255, 244, 200}},
    {ins::PLUSIEURS, {255, 225, 190}},
    {ins::AUCUN, {255, 210, 210}},
}};
inline constexpr Couleur GRIS{225, 225, 225};
// The background of a confidence level; none for a sure line or a level set by the dialogs.
std::optional<Couleur> couleur_confiance(std::string_view confiance);

// Pseudo-models of the column mapping: the guessed columns, and the event's last mapping. The
// NUL keeps the latter apart from any name an arbiter can type.
inline constexpr std::string_view DEVINEES = "";
inline constexpr std::string_view DERNIER_IMPORT{"\0dernier", 8};

inline constexpr std::array<std::string_view, 2> SUPPRIMES = {reg::RETIRE, reg::DESINSCRIT};
bool supprime(std::string_view etat);

// The player an imported line stands for: none retained, a player of the federation base, a
// player to create from the typed data, or a line the arbiter leaves out.
struct Creer {
  bool operator==(const Creer&) const = default;
};
struct Ignorer {
  bool operator==(const Ignorer&) const = default;
};
using Choix = std::variant<std::monostate, ins::Joueur, Creer, Ignorer>;

// One line of a registration file as the import carries it from step to step.
struct Ligne {
  // The choice starts as the player the identification retained.
  explicit Ligne(ins::Demande d);

  ins::Demande demande;
  Choix choix;
  std::optional<Action> action;  // none until the destination is decided
  std::string lieu;              // the destination as the verification list shows it
  std::optional<reg::Presence> place;
  std::string alerte;
  std::string regle;
  bool meme_nom = false;

  // Keeps the request's own choice in step: the base player, or nothing.
  void choisir(Choix c);
  // The retained base player; null when none is.
  const db::Fiche* joueur() const;
  bool ignoree() const { return std::holds_alternative<Ignorer>(choix); }
  bool a_creer() const { return std::holds_alternative<Creer>(choix); }
};

std::vector<Ligne> lignes(std::vector<ins::Demande> demandes);

}  // namespace qovi::forms::registration_import
