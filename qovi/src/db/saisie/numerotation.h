// Board numbering of a tournament: the display format of board numbers, the first board, players'
// fixed boards, and board ranges shared by two tournaments of one event. Board numbers stay
// integers everywhere; these settings change only how they are shown.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/tournoi.h"
#include "reference/complement.h"

namespace qovi::db::numerotation {

inline constexpr std::string_view CLE_FORMAT = "table_format";
inline constexpr std::string_view CLE_DEPART = "table_depart";
inline constexpr std::string_view CLE_FIXES = "tables_fixes";
inline constexpr int DEPART_MAX = 9999;
inline constexpr int FIXE_MAX = 32767;
inline constexpr int TABLE_FIXE_MAX = 1000;

// The settings as read from the side file, validated. Shared read-only once handed out.
struct Reglage {
  std::string format;
  int depart = 1;
  complement::Objet fixes = complement::Objet::object();  // Ref as decimal text -> fixed-board text
};

struct Fixe {
  int numero = 0;
  std::string texte;
  bool operator==(const Fixe&) const = default;
};

bool format_valide(std::optional<std::string_view> fmt);
// (prefix, width); ("", 0) for an invalid format.
std::pair<std::string, int> decouper(std::optional<std::string_view> fmt);
// Board `n` in the format: the prefix, then `n` padded with zeros to the width, never cut.
std::string texte(int n, std::optional<std::string_view> fmt);
// "A101, A102, A103..."; "" for an invalid format.
std::string apercu(std::optional<std::string_view> fmt, int depart);

// Settings of a tournament file (one status query of its side file when unchanged since the
// last read). Never fails for a missing or unreadable side file.
std::shared_ptr<const Reglage> _lire(const std::filesystem::path& tournoi);
std::pair<std::string, int> reglage(const std::filesystem::path& tournoi);

// A typed fixed board ("A150", "T-12", "150"): (number, text as shown); (0, "") for none.
Fixe lire_fixe(const Valeur& saisie);
// The player's fixed board: Dade's number, dressed with the stored text when it still agrees.
Fixe fixe(const std::filesystem::path& tournoi, const Joueur& j);
// What the player card shows, a "Fixe" above TABLE_FIXE_MAX included.
std::string texte_fixe(const std::filesystem::path& tournoi, const Joueur& j);

// Around a card write: the card to write (its "Fixe" made a number) and the typed text, none when
// the side file is not concerned; then the text is noted for the player.
std::pair<Fiche, std::optional<std::string>> separer_fixe(const Fiche& fiche);
void noter_fixe(const std::filesystem::path& tournoi, int ref, const std::optional<std::string>& lib);

// Stores the format and the first board (an integer or its text); refused values write nothing.
void definir(const std::filesystem::path& tournoi, std::optional<std::string_view> fmt, const Valeur& depart);

// Other tournaments of the event whose boards overlap this one's: "name : tables X à Y", in the
// event's order. `ouverts`: open tournaments by normalised path.
std::vector<std::string> chevauchements(const Tournoi& tournoi,
                                        const std::map<std::string, const Tournoi*>& ouverts);

// The model's numbering hook: format, first board and the fixed-board texts as `fixe` gives them.
ReglageTables reglage_tables(const Tournoi& tournoi);

}  // namespace qovi::db::numerotation
