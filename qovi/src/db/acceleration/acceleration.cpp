// The acceleration system of a tournament: built-in codes in INFO Pairing, the systems Dade does
// not know in the side file.
#include "acceleration/acceleration.h"

#include <algorithm>
#include <stdexcept>

#include "reference/complement.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::acceleration {

// Membership here is what makes a code known to `est_code`. "Perso" must stay last: `libelle`
// takes the final entry as its fallback label.
const std::vector<std::pair<std::string, std::string>> LIBELLES = {
    {"Haley", "Haley"}, {"HaleySoft", "Haley dégressif"},  {"SAD", "S.A.D."}, {"Nicois", "Niçois"},
    {"Baku", "Baku"},   {"Perso", "système de l'arbitre"},
};

// Strongest group first: `groupe` returns the group at the index of the first EloBase value the
// rating reaches. "Perso" has no entry, since its groups come from its own definition.
const std::map<std::string, std::vector<std::string>> GROUPES = {
    {"Haley", {"haut", "bas"}},  {"HaleySoft", {"haut", "bas"}}, {"SAD", {"A", "B", "C"}},
    {"Nicois", {"A", "B", "C"}}, {"Baku", {"GA", "GB"}},
};

// Points by round, index 0 being round 1; an empty list gives none. The longest list of a system
// sets its last accelerated round.
const std::map<std::string, std::map<std::string, std::vector<double>>> BAREMES = {
    {"Haley", {{"haut", {1, 1}}, {"bas", {}}}},
    {"HaleySoft", {{"haut", {1, 1}}, {"bas", {0, 0.5}}}},
};

// Group A has no entry because its points do not depend on the score, so looking it up with `at`
// would throw.
const std::map<std::string, std::map<std::string, std::vector<Seuil>>> SEUILS = {
    {"SAD", {{"B", {{3, 2}, {1.5, 1.5}}}, {"C", {{6, 2}, {4.5, 1.5}, {3, 1}, {1.5, 0.5}}}}},
    {"Nicois", {{"B", {{2.5, 2}, {1.5, 1.5}}}, {"C", {{4, 2}, {3, 1.5}, {2, 1}, {1, 0.5}}}}},
};

// Points a group has before its real score reaches a threshold of `SEUILS`.
const std::map<std::string, double> PF_BASE = {{"A", 2}, {"B", 1}, {"C", 0}};
// How many final rounds go without fictitious points.
const std::map<std::string, int> RONDES_SANS = {{"SAD", 2}, {"Nicois", 3}};
const std::set<std::string> PAR_RANG = {"Baku"};
const std::set<std::string> QOVI_SEUL = {"Baku", "Perso"};

namespace {

std::string valeur_info(const Info& info, const std::string& cle) {
  auto it = info.find(cle);
  return it == info.end() ? std::string() : it->second;
}

bool est_code(const std::string& code) {
  return std::any_of(LIBELLES.begin(), LIBELLES.end(), [&](const auto& l) { return l.first == code; });
}

}  // namespace

namespace {

// A side-file code outside `QOVI_SEUL` is ignored, so a built-in system can only come from INFO.
std::optional<std::string> systeme_qovi(const std::filesystem::path& path_tournoi) {
  auto cote = complement::lire(path_tournoi);
  auto it = cote.find(CLE);
  if (it == cote.end() || !it->is_string()) return std::nullopt;
  std::string code = it->get<std::string>();
  if (!QOVI_SEUL.contains(code)) return std::nullopt;
  return code;
}

}  // namespace

std::optional<std::string> systeme_qovi(const Tournoi& tournoi) { return systeme_qovi(tournoi.path()); }

// A real code in INFO wins over the side file, which is read only when Pairing is blank or
// "Standard". The result may still be "Standard" or an unknown code; `systeme` filters those out.
std::string pairing(const std::filesystem::path& path_tournoi, const Info& info) {
  std::string v = sans_espaces(valeur_info(info, "Pairing"));
  if (v.empty() || v == "Standard")
    if (auto code = systeme_qovi(path_tournoi)) return *code;
  return v;
}

std::string pairing(const Tournoi& tournoi, const std::optional<Info>& info) {
  return pairing(tournoi.path(), info ? *info : tournoi.info);
}

// Leaves INFO Pairing untouched. A code that INFO can hold clears both side-file keys, so no older
// choice lingers there.
void enregistrer_systeme(const std::filesystem::path& path_tournoi, const std::string& code,
                         const std::optional<Json>& definition) {
  if (!QOVI_SEUL.contains(code)) {
    complement::retirer(path_tournoi, CLE);
    complement::retirer(path_tournoi, CLE_PERSO);
    return;
  }
  complement::Valeurs valeurs = {{CLE, code}};
  // Without a new definition, "Perso" keeps the one already stored, as only other codes remove it.
  if (code == PERSO && definition && !definition->empty()) valeurs.emplace_back(CLE_PERSO, *definition);
  complement::ecrire(path_tournoi, valeurs);
  if (code != PERSO) complement::retirer(path_tournoi, CLE_PERSO);
}

std::optional<Systeme> definition_perso(const Tournoi& tournoi) {
  auto cote = complement::lire(tournoi.path());
  auto it = cote.find(CLE_PERSO);
  if (it == cote.end() || !it->is_object()) return std::nullopt;
  // A definition that does not parse counts as absent, so `systeme` then reports no acceleration.
  try {
    return custom_acceleration::depuis_dict(*it);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// The gate for the functions below: a code that comes out has a label and, for "Perso", a readable
// definition.
std::optional<std::string> systeme(const Tournoi& tournoi) {
  std::string genre = valeur_info(tournoi.info, "Genre");
  if (genre == "ToutesRondes") return std::nullopt;
  std::string code = pairing(tournoi);
  if (code == PERSO && !definition_perso(tournoi)) return std::nullopt;
  if (!est_code(code)) return std::nullopt;
  return code;
}

std::string libelle(const Tournoi& tournoi) {
  auto code = systeme(tournoi);
  if (!code) return "";
  if (*code == PERSO) {
    auto d = definition_perso(tournoi);
    return d && !d->nom.empty() ? d->nom : LIBELLES.back().second;
  }
  for (const auto& [c, l] : LIBELLES)
    if (c == *code) return l;
  return "";
}

std::vector<std::string> noms_groupes(const Tournoi& tournoi) {
  auto code = systeme(tournoi);
  if (!code) return {};
  if (*code == PERSO) {
    auto d = definition_perso(tournoi);
    return d ? d->noms_groupes() : std::vector<std::string>{};
  }
  return GROUPES.at(*code);
}

// One value separates two neighbouring groups: "Haley" needs 1, "SAD" 2. Systems by rank are
// tested first, since the two groups of "Baku" would otherwise give 1.
int nb_bases(const std::string& systeme) {
  if (PAR_RANG.contains(systeme)) return 0;
  return static_cast<int>(GROUPES.at(systeme).size()) - 1;
}

int nb_bases_de(const Tournoi& tournoi) {
  auto code = systeme(tournoi);
  if (!code) return 0;
  if (*code == PERSO) {
    auto d = definition_perso(tournoi);
    return d ? d->nb_bases() : 0;
  }
  return nb_bases(*code);
}

// Also true when no system applies, because the number of bases is 0 then too.
bool par_rang_de(const Tournoi& tournoi) { return nb_bases_de(tournoi) == 0; }

// With 9 rounds, "Baku" stops after round 5 and "SAD" after round 7; "Haley" gives 2 whatever the
// number of rounds. "Perso" has no scale here and throws.
int derniere_ronde(const std::string& systeme, int nbr_rondes) {
  if (systeme == "Baku") return _rondes_baku(nbr_rondes).second;
  // The floor at 0 covers tournaments shorter than the unaccelerated tail.
  if (auto it = RONDES_SANS.find(systeme); it != RONDES_SANS.end())
    return std::max(0, nbr_rondes - it->second);
  std::size_t longueur = 0;
  for (const auto& [groupe, bareme] : BAREMES.at(systeme)) longueur = std::max(longueur, bareme.size());
  return static_cast<int>(longueur);
}

// Both halves round up: 9 rounds give 5 accelerated ones, the first 3 at a full point, hence {3,
// 5}.
std::pair<int, int> _rondes_baku(int nbr_rondes) {
  int acc = (nbr_rondes + 1) / 2;
  int un = (acc + 1) / 2;
  return {un, acc};
}

}  // namespace qovi::db::acceleration
