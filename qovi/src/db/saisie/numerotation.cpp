/*
 * Reads, checks and stores how tables are labelled: a format, a first table, and the text of
 * players' fixed boards, all in the tournament's side file. Reads go through `_lire`, which turns
 * the file into an immutable `Reglage` shared between callers and cached by path until the file's
 * time or size changes. `noter_fixe` and `definir` write the side file, then drop the cached
 * entry. For a fixed board the number comes from the player's row, and the side file supplies just
 * its text.
 */
#include "saisie/numerotation.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "reference/referentiel.h"
#include "registre/registre.h"
#include "xni/unicode.h"

namespace qovi::db::numerotation {

namespace fs = std::filesystem;

namespace {

// ASCII ranges, independent of the locale: the bytes of an accented letter are not letters here.
bool lettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool car_prefixe(char c) { return lettre(c) || c == '_' || c == '.' || c == '-'; }
bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Prefix (a letter, then up to four letters, "_", "." or "-") and the rest; none when the leading
// prefix characters do not form a valid prefix.
std::optional<std::pair<std::string, std::string_view>> couper_prefixe(std::string_view s) {
  // "A150" gives "A" and "150", "T-12" gives "T-" and "12", "150" gives an empty prefix; "-12" is
  // refused. The rest is not checked here, and it is a view into `s`, so the caller's text must
  // outlive it.
  std::size_t i = 0;
  while (i < s.size() && car_prefixe(s[i])) ++i;
  std::string_view prefixe = s.substr(0, i);
  if (!prefixe.empty() && (!lettre(prefixe[0]) || prefixe.size() > 5)) return std::nullopt;
  return std::pair(std::string(prefixe), s.substr(i));
}

std::string sans_espaces(std::string_view s) { return std::string(common3::xni::trim(s)); }

// Stands for the state of the side file without reading it: equal time and size count as
// unchanged.
struct Signature {
  std::int64_t mtime_ns = 0;
  std::int64_t taille = 0;
  bool operator==(const Signature&) const = default;
};

struct Entree {
  Signature signature;
  std::shared_ptr<const Reglage> reglage;
};

// Settings by tournament path; the side file is never read while the lock is held.
std::mutex verrou_lus;
std::map<std::string, Entree> lus;

void oublier(const fs::path& tournoi) {
  std::lock_guard garde(verrou_lus);
  lus.erase(tournoi.string());
}

// A first table from 1 to DEPART_MAX, or 1 for anything else. A real is truncated, so 3.7 gives 3,
// and its range is tested before the cast, which is undefined for a double too large for the
// integer.
int depart_lu(const complement::Objet& v) {
  std::optional<std::int64_t> n;
  if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  } else if (v.is_number_float()) {
    double x = std::trunc(v.get<double>());
    if (std::isfinite(x) && std::fabs(x) <= DEPART_MAX) n = static_cast<std::int64_t>(x);
  } else if (v.is_string()) {
    n = entier(Valeur{v.get<std::string>()});
  }
  return n && *n >= 1 && *n <= DEPART_MAX ? static_cast<int>(*n) : 1;
}

// Keys are judged one by one: an invalid one keeps its default without costing the others.
std::shared_ptr<const Reglage> valider(const complement::Objet& j) {
  auto r = std::make_shared<Reglage>();
  if (auto it = j.find(CLE_FORMAT); it != j.end() && it->is_string() && format_valide(it->get<std::string>()))
    r->format = it->get<std::string>();
  if (auto it = j.find(CLE_DEPART); it != j.end()) r->depart = depart_lu(*it);
  if (auto it = j.find(CLE_FIXES); it != j.end() && it->is_object()) r->fixes = *it;
  return r;
}

std::optional<Signature> signature(const fs::path& tournoi) {
  struct stat st {};
  try {
    if (::stat(complement::chemin(tournoi).c_str(), &st) != 0) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return Signature{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                   static_cast<std::int64_t>(st.st_size)};
}

// Integers are tried before the general text, so that a value `entier` accepts gives bare digits.
std::string texte_saisie(const Valeur& saisie) {
  if (auto s = std::get_if<std::string>(&saisie)) return sans_espaces(*s);
  if (est_nul(saisie)) return "";
  if (auto n = entier(saisie)) return std::to_string(*n);
  return sans_espaces(db::texte(saisie));
}

[[noreturn]] void refuser_fixe(const std::string& saisie, const std::string& raison) {
  throw std::invalid_argument("Table fixe invalide : " + saisie + " (" + raison + ")");
}

}  // namespace

// "", "A", "999" and "A999" are valid; "A12" and "99999" are not. No format counts as the empty
// one.
bool format_valide(std::optional<std::string_view> fmt) {
  auto coupe = couper_prefixe(fmt.value_or(""));
  if (!coupe) return false;
  std::string_view neufs = coupe->second;
  return neufs.size() <= 4 && neufs.find_first_not_of('9') == std::string_view::npos;
}

// "A999" gives "A" and 3. An invalid format gives no prefix and no width, so that `texte` then
// writes the bare number.
std::pair<std::string, int> decouper(std::optional<std::string_view> fmt) {
  if (!format_valide(fmt)) return {"", 0};
  auto coupe = couper_prefixe(fmt.value_or(""));
  return {coupe->first, static_cast<int>(coupe->second.size())};
}

std::string texte(int n, std::optional<std::string_view> fmt) {
  auto [prefixe, largeur] = decouper(fmt);
  std::string chiffres = std::to_string(n);
  // The width is a minimum: with "A999", 7 gives "A007" and 1500 gives "A1500".
  if (chiffres.size() < static_cast<std::size_t>(largeur))
    chiffres.insert(0, static_cast<std::size_t>(largeur) - chiffres.size(), '0');
  return prefixe + chiffres;
}

std::string apercu(std::optional<std::string_view> fmt, int depart) {
  if (!format_valide(fmt)) return "";
  return texte(depart, fmt) + ", " + texte(depart + 1, fmt) + ", " + texte(depart + 2, fmt) + "...";
}

std::shared_ptr<const Reglage> _lire(const fs::path& tournoi) {
  // Inside a write the keys it holds are not the file's yet: read, never kept.
  if (complement::Etape::ouverte(tournoi)) return valider(complement::lire(tournoi));
  // Taken before the read: if the file changes in between, the new content is kept under the old
  // signature and the next call reads it again. The other order could keep old content under the
  // new signature.
  auto sig = signature(tournoi);
  if (!sig) return std::make_shared<const Reglage>();
  {
    std::lock_guard garde(verrou_lus);
    auto it = lus.find(tournoi.string());
    if (it != lus.end() && it->second.signature == *sig) return it->second.reglage;
  }
  auto r = valider(complement::lire(tournoi));
  // Two threads may both have read the file; the last one's entry stays. Callers holding a
  // replaced `Reglage` keep it alive through their own pointer.
  std::lock_guard garde(verrou_lus);
  lus[tournoi.string()] = Entree{*sig, r};
  return r;
}

std::pair<std::string, int> reglage(const fs::path& tournoi) {
  auto r = _lire(tournoi);
  return {r->format, r->depart};
}

Fixe lire_fixe(const Valeur& saisie) {
  std::string s = texte_saisie(saisie);
  // An empty entry or "0" means no fixed board, which is not an error.
  if (s.empty() || s == "0") return {};
  auto coupe = couper_prefixe(s);
  const std::string exemples = "exemples : 150, A150, T-12";
  if (!coupe) refuser_fixe(s, exemples);
  std::string_view chiffres = coupe->second;
  // At most five digits, so `stoi` cannot overflow, and no sign gets through.
  if (chiffres.empty() || chiffres.size() > 5 ||
      std::find_if_not(chiffres.begin(), chiffres.end(), chiffre) != chiffres.end())
    refuser_fixe(s, exemples);
  int n = std::stoi(std::string(chiffres));
  if (n < 1 || n > FIXE_MAX) refuser_fixe(s, exemples);
  // Numbers above TABLE_FIXE_MAX are accepted up to FIXE_MAX, but without a prefix and with their
  // text reduced to plain digits. Below that the text stays as typed: "007" gives 7 and "007".
  if (n > TABLE_FIXE_MAX) {
    if (!coupe->first.empty()) refuser_fixe(s, "numéro de 1 à " + std::to_string(TABLE_FIXE_MAX));
    return {n, std::to_string(n)};
  }
  return {n, s};
}

namespace {

// Dade's number wins; the stored text only dresses it.
Fixe fixe_selon(const Reglage& r, const Joueur& j) {
  int n = table_fixe(j.fiche);
  if (n == 0) return {};
  Fixe lu;
  if (auto it = r.fixes.find(std::to_string(j.ref)); it != r.fixes.end()) {
    try {
      if (it->is_string())
        lu = lire_fixe(Valeur{it->get<std::string>()});
      else if (it->is_number_integer())
        lu = lire_fixe(Valeur{it->get<std::int64_t>()});
    } catch (const std::invalid_argument&) {
      // A stored text that no longer reads is treated as absent, so display goes on with the row's
      // number.
      lu = {};
    }
  }
  // With 160 in the row and "A150" in the side file, the text belongs to another number and is
  // dropped: the result is "160".
  if (lu.numero == n) return lu;
  return {n, std::to_string(n)};
}

}  // namespace

Fixe fixe(const fs::path& tournoi, const Joueur& j) {
  // Tested first, so that a player without a fixed board costs no access to the side file.
  if (table_fixe(j.fiche) == 0) return {};
  return fixe_selon(*_lire(tournoi), j);
}

std::string texte_fixe(const fs::path& tournoi, const Joueur& j) {
  Fixe f = fixe(tournoi, j);
  if (!f.texte.empty()) return f.texte;
  // Reached when `table_fixe` gives 0: a positive number still in the row is shown as it is.
  auto n = entier(champ(j.fiche, "Fixe"));
  return n && *n > 0 ? std::to_string(*n) : "";
}

std::pair<Fiche, std::optional<std::string>> separer_fixe(const Fiche& fiche) {
  auto it = fiche.find("Fixe");
  // A value that is not text goes through unchanged with no label, which tells `noter_fixe` to
  // leave the side file alone. An empty label is different: it erases the stored text.
  if (it == fiche.end() || !std::holds_alternative<std::string>(it->second)) return {fiche, std::nullopt};
  Fixe f = lire_fixe(it->second);
  Fiche copie = fiche;
  copie["Fixe"] = std::int64_t{f.numero};
  return {copie, f.texte};
}

void noter_fixe(const fs::path& tournoi, int ref, const std::optional<std::string>& lib) {
  if (!lib) return;
  auto lu = _lire(tournoi);
  // A copy, because the `Reglage` from `_lire` may be shared with the cache and other callers.
  complement::Objet fixes = lu->fixes;
  std::string cle = std::to_string(ref);
  // Only a text that says more than its number is stored: "A150" and "007" are kept, "150" removes
  // the entry.
  if (!lib->empty() && *lib != std::to_string(lire_fixe(Valeur{*lib}).numero))
    fixes[cle] = *lib;
  else
    fixes.erase(cle);
  if (fixes == lu->fixes) return;
  if (fixes.empty())
    complement::retirer(tournoi, std::string(CLE_FIXES));
  else
    complement::ecrire(tournoi, {{std::string(CLE_FIXES), fixes}});
  oublier(tournoi);
}

void definir(const fs::path& tournoi, std::optional<std::string_view> fmt, const Valeur& depart) {
  std::string format = sans_espaces(fmt.value_or(""));
  // All checks come before the first write, so that a refused first table does not leave a new
  // format behind.
  std::optional<std::int64_t> premiere = entier(depart);
  if (!premiere)
    throw std::invalid_argument("Première table invalide : " + db::texte(depart) + " (1 à " +
                                std::to_string(DEPART_MAX) + ")");
  if (!format_valide(format))
    throw std::invalid_argument("Format des tables invalide : " + format + " (exemples : A, A999, 999)");
  if (*premiere < 1 || *premiere > DEPART_MAX)
    throw std::invalid_argument("Première table invalide : " + std::to_string(*premiere) + " (1 à " +
                                std::to_string(DEPART_MAX) + ")");
  // Defaults, an empty format and table 1, are stored as absent keys, which `valider` reads back
  // as the same values.
  if (format.empty())
    complement::retirer(tournoi, std::string(CLE_FORMAT));
  else
    complement::ecrire(tournoi, {{std::string(CLE_FORMAT), format}});
  if (*premiere == 1)
    complement::retirer(tournoi, std::string(CLE_DEPART));
  else
    complement::ecrire(tournoi, {{std::string(CLE_DEPART), *premiere}});
  oublier(tournoi);
}

std::vector<std::string> chevauchements(const Tournoi& tournoi,
                                        const std::map<std::string, const Tournoi*>& ouverts) {
  auto [format, premiere] = reglage(tournoi.path());
  int nb = static_cast<int>(tournoi.liste_joueurs().size() / 2);
  // A tournament starting at table 1 is not checked itself, though it is still compared when
  // another one is.
  if (premiere == 1 || nb < 1) return {};
  std::optional<common3::Evenement> ev;
  try {
    ev = registre::evenement_de(tournoi.path());
  } catch (const std::exception&) {
    return {};
  }
  if (!ev) return {};
  // 40 players starting at table 21 hold tables 21 to 40.
  int derniere = premiere + nb - 1;
  std::string moi = registre::chemin_normalise(tournoi.path());
  std::vector<std::string> lignes;
  for (const auto& [nom, chemin] : registre::fichiers_tournois(*ev)) {
    std::error_code ec;
    if (registre::chemin_normalise(chemin) == moi || !fs::is_regular_file(chemin, ec)) continue;
    int n = 0;
    try {
      n = static_cast<int>(registre::fiches_de(chemin, ouverts).size() / 2);
    } catch (const std::exception&) {
      // A file that cannot be read is skipped, so that the others are still compared.
      continue;
    }
    auto [format2, premiere2] = reglage(chemin);
    // Two ranges meet when each starts no later than the other ends. Against 21 to 40, ten tables
    // from 40 overlap and ten from 41 do not.
    if (n >= 1 && premiere2 <= derniere && premiere <= premiere2 + n - 1)
      lignes.push_back(nom + " : tables " + texte(premiere2, format2) + " à " +
                       texte(premiere2 + n - 1, format2));
  }
  return lignes;
}

ReglageTables reglage_tables(const Tournoi& tournoi) {
  // Read once for the whole list, so that all labels come from the same state of the settings.
  // Players without a fixed board get no entry.
  auto r = _lire(tournoi.path());
  ReglageTables rt{r->format, r->depart, {}};
  for (const auto& [ref, j] : tournoi.joueurs())
    if (Fixe f = fixe_selon(*r, j); f.numero) rt.textes_fixes[ref] = f.texte;
  return rt;
}

}  // namespace qovi::db::numerotation
