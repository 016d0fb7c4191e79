// The FIDE tournament report (TRF-16 layout, TRF-2026 records, the "XX" lines that pairing engines
// read) of a tournament: for the export file, the pairing engines, the pairing check and the
// standings computation. Columns are counted in characters; only the export turns them into bytes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fichier/tournoi.h"

namespace qovi::db {

// The line that has the engine compute the Baku acceleration itself.
inline constexpr std::string_view LIGNE_BAKU = "XXS baku";

struct OptionsTrf26 {
  // Round to pair: rounds before it are written, with the players unavailable in it marked absent.
  std::optional<int> a_apparier = std::nullopt;
  std::string couleur_initiale = "white1";
  // Last round written (standings after that round).
  std::optional<int> jusqua = std::nullopt;
  // Every rating of the tournament's kind, not only FIDE ratings.
  bool toutes_cotes = false;
  // Ref -> virtual points of rounds 1, 2, ... (accelerated pairings); pairing mode only: the other modes
  // write those each round written was paired with.
  std::map<int, std::vector<double>> acceleration = {};
  std::string format_acceleration = "XXA";  // "250" for TRF-2026 records
  // False leaves out ratings that are neither FIDE nor national.
  bool cotes_nc = true;
  // Round whose pairing is checked: written with its pairings, games without result as "?".
  std::optional<int> controle = std::nullopt;
  std::string format_exempt = "162";  // form of the bye-points line: "162" or "BBU"
};

// The text, lines ended by CR LF. Failures of the tournament reach the caller.
std::string texte_trf26(const Tournoi& tournoi, const OptionsTrf26& options = {});

// Writes `out/<nom_fichier>_trf26.txt` in Latin-1 (see `latin1`); returns its path.
std::filesystem::path export_trf26(const Tournoi& tournoi);

// "NOM Prénom (1782)" of each player whose card holds a rating of the tournament's kind but no rating
// type: the report writes FIDE ratings only, so his goes out blank.
std::vector<std::string> cotes_sans_type(const Tournoi& tournoi);

// UTF-8 text as Latin-1 bytes, one byte per character: a character Latin-1 lacks becomes the nearest one
// it holds (plain dashes and quotes, the base letter without its mark), else "?".
std::string latin1(std::string_view texte);

// Routines, exposed for the editions that share the TRF rules.
std::string _date_trf(std::string_view texte, bool court = false);
std::u32string _placer(std::u32string ligne, std::size_t pos, std::u32string_view texte);
struct BlocRonde {
  std::string adversaire;
  std::string couleur;
  std::string resultat;
};
BlocRonde _ronde_trf(const Tournoi& tournoi, const Joueur& j, int r, const std::map<int, int>& tpn);
std::vector<std::string> _lignes_acceleration(const std::map<int, std::vector<double>>& acceleration,
                                              const std::map<int, int>& tpn,
                                              std::string_view format_acceleration);
// Players by points after round `jusqua` (planned rounds when none), then pairing number; ranks 1, 2...
std::vector<std::tuple<int, const Joueur*, double>> _classement(const Tournoi& tournoi,
                                                                std::optional<int> jusqua = std::nullopt);

}  // namespace qovi::db
