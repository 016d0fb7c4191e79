/*
 * Reads the derived values that filters, sort keys and columns need from a player or tournament.
 * Three maps in this file keep results between calls: short names stay until vider_noms_courts,
 * draw numbers until the side file's signature changes, and committees until the next
 * preparer_comites. That last function must run before _comite, which only looks up what was
 * stored.
 */
#include "listes/valeurs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "coupe/coupe.h"
#include "listes/modele.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "registre/attente/inscription.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/evenements/fiches.h"
#include "statistiques/comites.h"

namespace qovi::db::listes {

namespace {

// The number passed to valeur is the code's place in the table, so reordering the table changes
// every rank. If a code occurs twice its first place is kept, and the count still advances.
template <class F>
std::map<std::string, F, std::less<>> depuis_table(Table table, F (*valeur)(const Paire&, int)) {
  std::map<std::string, F, std::less<>> r;
  int i = 0;
  for (const Paire& p : table) r.emplace(std::string(p.code), valeur(p, i++));
  return r;
}

int rang(const Paire&, int i) { return i; }
std::string nom(const Paire& p, int) { return std::string(p.libelle); }

// A side file is the same file only with the same time, size and inode: a rewrite within the clock's
// resolution, or a replacement by rename, still shows.
struct Signature {
  std::int64_t mtime_ns = 0;
  std::int64_t taille = 0;
  std::uint64_t inode = 0;
  std::uint64_t peripherique = 0;
  bool operator==(const Signature&) const = default;
};

std::optional<Signature> signature_annexe(const std::filesystem::path& tournoi) {
  struct stat st {};
  // Building the path may throw; that and a failed stat both mean "no side file" to the caller.
  try {
    if (::stat(complement::chemin(tournoi).c_str(), &st) != 0) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return Signature{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                   static_cast<std::int64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_dev)};
}

// Plain maps without a lock, so calls that use them must not run at the same time. Names and draws
// are keyed by the tournament's path, committees by path and player ref.
std::map<std::string, std::string> _noms_courts;
std::map<std::pair<std::string, int>, std::string> _comites;
std::map<std::string, std::pair<Signature, std::map<int, int>>> _TIRAGES;

}  // namespace

const std::map<std::string, int, std::less<>>& _ORDRE_CAT() {
  static const auto r = depuis_table<int>(CATEGORIES, &rang);
  return r;
}
const std::map<std::string, std::string, std::less<>>& _NOMS_CAT() {
  static const auto r = depuis_table<std::string>(CATEGORIES, &nom);
  return r;
}
const std::map<std::string, std::string, std::less<>>& _NOMS_SEXE() {
  static const auto r = depuis_table<std::string>(SEXES, &nom);
  return r;
}

Valeur _g(const Joueur& j, std::string_view cle) {
  const auto it = j.fiche.find(cle);
  if (it == j.fiche.end()) return nul();
  if (const auto* s = std::get_if<std::string>(&it->second)) return sans_espaces(*s);
  return it->second;
}

// Values of other types, such as dates, are never empty.
bool vide(const Valeur& v) {
  if (est_nul(v)) return true;
  if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n == 0;
  if (const auto* x = std::get_if<double>(&v)) return *x == 0;
  return false;
}

std::int64_t _cote(const Tournoi& t, const Joueur& j) {
  Valeur v = _g(j, t.classement());
  // entier gives none for text it cannot read, and none is not equal to 0. Such a text therefore
  // does not fall back to "Elo" but goes on to the throw below.
  if (vide(v) || entier(v) == 0) v = _g(j, "Elo");
  if (vide(v) || entier(v) == 0) return 0;
  // A fractional rating is cut, not rounded: 1799.6 gives 1799.
  if (const auto* x = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::trunc(*x));
  if (const auto n = entier(v)) return *n;
  throw std::invalid_argument("Classement illisible : « " + texte(v) + " »");
}

// Takes the first three characters, not bytes: the inner loop steps over UTF-8 continuation bytes
// so that no character is split. "SenF" gives "Sen", leaving out the sex letter that _sexe reads
// from the fourth place.
std::string _cat(const Joueur& j) {
  const std::string cat = texte(_g(j, "Cat"));
  std::size_t fin = 0;
  for (int n = 0; fin < cat.size() && n < 3; ++n) {
    ++fin;
    while (fin < cat.size() && (static_cast<unsigned char>(cat[fin]) & 0xC0) == 0x80) ++fin;
  }
  return cat.substr(0, fin);
}

// Only typed dates count; a birth date held as text gives none.
std::optional<Date> _naissance(const Joueur& j) {
  const Valeur& v = champ(j.fiche, "NeLe");
  if (const auto* d = std::get_if<Date>(&v)) return *d;
  if (const auto* d = std::get_if<DateHeure>(&v)) return d->date;
  return std::nullopt;
}

std::string _homologation(const Tournoi& t) {
  const auto it = t.info.find("Homologation");
  return it == t.info.end() ? "" : sans_espaces(it->second);
}

std::string _nom_court(const Tournoi& t) {
  const std::string cle = t.path().string();
  if (const auto it = _noms_courts.find(cle); it != _noms_courts.end()) return it->second;
  std::string nom_court;
  try {
    if (const auto ev = registre::evenement_de(t.path()))
      nom_court = registre::est_registre(t.path()) ? std::string(registre::NOM_REGISTRE)
                                                   : registre::nom_court(*ev, t.path());
  } catch (const std::exception&) {
    nom_court.clear();
  }
  // An empty name is stored as well, so a tournament outside any event, or one whose look-up
  // failed, is not tried again until the cache is emptied.
  return _noms_courts[cle] = nom_court;
}

void vider_noms_courts() { _noms_courts.clear(); }

std::string _comite(const Tournoi& t, const Joueur& j) {
  const auto it = _comites.find({t.path().string(), j.ref});
  return it == _comites.end() ? "" : it->second;
}

// Covers the three places where a model can ask for the committee: a column, the grouping or a
// sort level. A new use of "comite" in a model has to be added here.
bool utilise_comite(const Modele& modele) {
  const auto& c = modele.colonnes;
  return std::find(c.begin(), c.end(), "comite") != c.end() || modele.regrouper == "comite" ||
         std::any_of(modele.tri.begin(), modele.tri.end(), [](const auto& p) { return p.first == "comite"; });
}

void preparer_comites(const Entrees& entrees, BaseFFE* base) {
  // Cleared before the test on base, so that a null base does not leave the committees of an
  // earlier list behind.
  _comites.clear();
  if (!base) return;
  for (const auto& [t, joueurs] : entrees) {
    const auto textes = comites(*t, *base);
    const auto liste = t->liste_joueurs();
    // textes[i] belongs to the i-th player of liste_joueurs, and the shorter length bounds the
    // loop. All the tournament's players are stored, not just those the entry offers.
    for (std::size_t i = 0; i < std::min(textes.size(), liste.size()); ++i)
      _comites[{t->path().string(), liste[i]->ref}] = textes[i];
  }
}

std::optional<int> _tirage(const Tournoi& t, const Joueur& j) {
  // The signature is taken before the numbers are read. If the side file is rewritten in between,
  // the stored signature is the old one, and the next call sees a difference and reads again.
  const auto sig = signature_annexe(t.path());
  if (!sig) return std::nullopt;
  auto entree = _TIRAGES.find(t.path().string());
  if (entree == _TIRAGES.end() || !(entree->second.first == *sig))
    entree = _TIRAGES.insert_or_assign(t.path().string(), std::pair(*sig, coupe::numeros_tirage(t))).first;
  const auto& numeros = entree->second.second;
  const auto it = numeros.find(j.ref);
  return it == numeros.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace qovi::db::listes
