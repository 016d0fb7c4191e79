/*
 * Holds the tie-break tables and converts between Dade names, codes and labels. Most conversions
 * go through code_de, which turns a Dade name or a valid code into a code; decomposer then splits
 * it so that base and modifier can be looked up apart. Lookups are exact, case and accents
 * included, and a value outside the tables gives none, or comes back unchanged where a plain
 * string is returned. The public tables are views over the constant arrays at the top.
 */
#include "departages/fide_tiebreak_codes.h"

#include <algorithm>

namespace qovi::db::fide_tiebreak_codes {

namespace {

constexpr Paire modificateurs_[] = {
    {"C1", "Cut-1"},    {"C2", "Cut-2"},    {"M1", "Median-1"},
    {"M2", "Median-2"}, {"CP", "Cut-Dade"}, {"MP", "Median-Dade"},
};

// code_fide adds the digit: "CP" gives "C", then "C1" or "C2".
constexpr Correspondance coupes_dade[] = {{"CP", "C"}, {"MP", "M"}};

// Only "BH" uses this list, so "CP" and "MP" are refused on the other bases.
constexpr std::string_view coupes_bh[] = {"C1", "C2", "M1", "M2", "CP", "MP"};

// Each code appears once here, which lets valeur_de go back from a code to a single name.
constexpr Correspondance dade[] = {
    {"Brésilien", "BH/CP"},      {"Solkoff", "BH"},      {"Harkness", "BH/MP"},
    {"Cumulatif", "PS"},         {"Performance", "TPR"}, {"Nombre de Victoires", "WIN"},
    {"Sonnenborn-Berger", "SB"}, {"Koya", "KS"},
};

constexpr Paire libelles_dade[] = {
    {"Solkoff", "Buchholz"},
    {"Harkness", "Buchholz Median"},
    {"Brésilien", "Buchholz Tronqué"},
    {"SommeDesBuchholz", "Somme des Buchholz"},
};

constexpr Paire dade_seuls[] = {
    {"Kashdan", "Kashdan"},
    {"SommeDesBuchholz", "Somme des Buchholz"},
    {"Manuel", "Manuel"},
};

// "BH/CP" and "BH/MP" have no row: they must go through code_fide before a lookup here.
constexpr Correspondance matchloom[] = {
    {"BH", "buchholz"},
    {"BH/C1", "buchholz-cut1"},
    {"BH/C2", "buchholz-cut2"},
    {"BH/M1", "buchholz-median"},
    {"BH/M2", "buchholz-median2"},
    {"FB", "fore-buchholz"},
    {"AOB", "avg-opponent-buchholz"},
    {"SB", "sonneborn-berger"},
    {"SB/C1", "sonneborn-berger-cut1"},
    {"PS", "progressive"},
    {"PS/C1", "progressive-cut1"},
    {"KS", "koya"},
    {"ARO", "aro"},
    {"ARO/C1", "aro-cut1"},
    {"TPR", "performance-rating"},
    {"PTP", "performance-points"},
    {"APRO", "avg-opponent-tpr"},
    {"APPO", "avg-opponent-ptp"},
    {"DE", "direct-encounter"},
    {"WIN", "win"},
    {"WON", "wins"},
    {"BPG", "black-games"},
    {"BWG", "black-wins"},
    {"REP", "rounds-played"},
    {"RTNG", "player-rating"},
};

// The pointer leads into BASES and stays valid for the whole run; null means an unknown base.
const Base* base_de(std::string_view base) {
  auto it = std::find_if(BASES.begin(), BASES.end(), [&](const Base& b) { return b.code == base; });
  return it == BASES.end() ? nullptr : &*it;
}

std::optional<std::string> texte_de(std::optional<std::string_view> v) {
  if (!v) return std::nullopt;
  return std::string(*v);
}

}  // namespace

const Table MODIFICATEURS = modificateurs_;
const Dictionnaire COUPES_DADE = coupes_dade;
const std::array<std::string_view, 2> CUT = {"C1", "C2"};
const std::array<std::string_view, 4> CUT_MEDIAN = {"C1", "C2", "M1", "M2"};
// The size is part of the type, so a new base also changes the declaration in the header. The
// modifier lists are views on arrays with static lifetime.
const std::array<Base, 18> BASES = {{
    {"BH", "Buchholz", coupes_bh},
    {"FB", "Fore Buchholz", CUT_MEDIAN},
    {"AOB", "Moy. Buchholz des adversaires", {}},
    {"SB", "Sonneborn-Berger", CUT},
    {"PS", "Cumulatif", CUT},
    {"KS", "Koya", {}},
    {"ARO", "Elo moyen des adversaires", CUT_MEDIAN},
    {"TPR", "Performance", {}},
    {"PTP", "Perf. par points", {}},
    {"APRO", "Moy. Perf. des adversaires", {}},
    {"APPO", "Moy. PTP des adversaires", {}},
    {"DE", "Rencontre directe", {}},
    {"WIN", "Victoires", {}},
    {"WON", "Victoires sur l'échiquier", {}},
    {"BPG", "Parties jouées avec les Noirs", {}},
    {"BWG", "Victoires avec les Noirs", {}},
    {"REP", "Rondes jouées", {}},
    {"RTNG", "Elo du joueur", {}},
}};
const Dictionnaire DADE = dade;
const Table LIBELLES_DADE = libelles_dade;
const Table DADE_SEULS = dade_seuls;
const Dictionnaire MATCHLOOM = matchloom;

// The returned view points at the table's text, not at `cle`, so it outlives the argument.
std::optional<std::string_view> chercher(Dictionnaire d, std::string_view cle) {
  for (const auto& c : d)
    if (c.cle == cle) return c.valeur;
  return std::nullopt;
}

std::string code(std::string_view base, std::string_view modificateur) {
  std::string c(base);
  if (!modificateur.empty()) c.append("/").append(modificateur);
  return c;
}

std::pair<std::string, std::string> decomposer(std::string_view code_fide) {
  // Only the first slash splits: "BH/C1/X" leaves "C1/X", which est_code then finds in no list.
  auto barre = code_fide.find('/');
  if (barre == std::string_view::npos) return {std::string(code_fide), ""};
  return {std::string(code_fide.substr(0, barre)), std::string(code_fide.substr(barre + 1))};
}

bool est_code(std::string_view valeur) {
  auto [base, modif] = decomposer(valeur);
  const Base* b = base_de(base);
  if (!b) return false;
  // The modifier is empty for "BH" and for "BH/" alike, so both pass.
  return modif.empty() ||
         std::find(b->modificateurs.begin(), b->modificateurs.end(), modif) != b->modificateurs.end();
}

std::optional<std::string> code_de(std::string_view valeur) {
  if (auto c = chercher(DADE, valeur)) return std::string(*c);
  if (est_code(valeur)) return std::string(valeur);
  return std::nullopt;
}

std::optional<std::string> code_fide(std::string_view valeur, std::optional<int> nbr_rondes) {
  auto c = code_de(valeur);
  if (!c) return std::nullopt;
  auto [base, modif] = decomposer(*c);
  // Only "CP" and "MP" match; other codes return unchanged. "Brésilien" becomes "BH/CP", then
  // "BH/C1" for 7 rounds and "BH/C2" for 8.
  auto lettre = chercher(COUPES_DADE, modif);
  if (!lettre) return c;
  // Dade cuts one value below 8 rounds, two from 8 on.
  std::string fide = std::string(*lettre) + (nbr_rondes.value_or(0) < 8 ? "1" : "2");
  return code(base, fide);
}

std::string valeur_de(std::string_view code_choisi) {
  // "BH" gives "Solkoff"; "BH/C1" has no Dade name and stays as it is.
  for (const auto& d : DADE)
    if (d.valeur == code_choisi) return std::string(d.cle);
  return std::string(code_choisi);
}

std::optional<std::string> nom_dade(std::string_view valeur) {
  // The full qualification is needed, since this namespace's own libelle hides the table lookup of
  // the same name.
  if (chercher(DADE, valeur) || qovi::db::libelle(DADE_SEULS, valeur)) return std::string(valeur);
  return std::nullopt;
}

std::optional<std::string> libelle_dade(std::string_view valeur) {
  auto nom = nom_dade(valeur);
  if (!nom) return std::nullopt;
  // The label table lists only names shown differently, so "Koya" falls back to itself.
  return texte_de(qovi::db::libelle(LIBELLES_DADE, *nom)).value_or(*nom);
}

std::string libelle(std::string_view valeur) {
  // These names have no code, so code_de would give none and the raw name would be shown.
  if (auto l = qovi::db::libelle(DADE_SEULS, valeur)) return std::string(*l);
  auto c = code_de(valeur);
  if (!c) return std::string(valeur);
  auto [base, modif] = decomposer(*c);
  // base_de cannot be null here: code_de returns either a code that passed est_code or one from
  // DADE, whose bases are all in BASES.
  std::string texte(base_de(base)->libelle);
  // The dereference relies on every modifier allowed in BASES having a row in MODIFICATEURS; add
  // new ones to both.
  if (!modif.empty()) texte.append(" ").append(*qovi::db::libelle(MODIFICATEURS, modif));
  // Dade's own cuts are shown without a code in brackets: "Buchholz Cut-Dade", against "Buchholz
  // Cut-1 (BH/C1)".
  if (chercher(COUPES_DADE, modif)) return texte;
  return texte + " (" + *c + ")";
}

Modificateurs modificateurs(std::string_view base) {
  const Base* b = base_de(base);
  return b ? b->modificateurs : Modificateurs{};
}

}  // namespace qovi::db::fide_tiebreak_codes
