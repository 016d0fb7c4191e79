/*
 * Gives the players' cards of a tournament, from memory when it is open and from its file
 * otherwise, and matches an event's tournaments to files by normalised path. fiches_de looks the
 * path up in `ouverts` and uses that tournament while its memory is current; failing that,
 * lire_fiches asks the cache by path and signature, and queries JOUEUR only on a miss. The cache
 * is shared by all callers in the process, and its lists are handed out as const.
 */
#include "registre/evenements/fiches.h"

#include <fmt/format.h>

#include "fichier/stockage/acces.h"
#include "fichier/stockage/schema.h"
#include "registre/evenements/cache.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

CacheFichiers<Fiches> lectures;

std::shared_ptr<const Fiches> lire_joueurs(const fs::path& chemin) {
  std::string colonnes;
  for (const auto& nom : CHAMPS_JOUEUR) colonnes += fmt::format(", [{}]", nom);
  Connexion c = connect_access(chemin, true);
  auto lignes = c.cursor().execute(fmt::format("SELECT [Ref]{} FROM JOUEUR", colonnes)).fetchall();
  auto fiches = std::make_shared<Fiches>();
  for (const auto& ligne : lignes) {
    // Ref is column 0, so column 3 is the third name of CHAMPS_JOUEUR; reordering that list would
    // make this test look at another field. A row whose name is null stays in.
    const auto ref = entier(ligne.at(0));
    if (!ref || *ref == EXEMPT_REF || common3::xni::majuscules_ascii(texte(ligne.at(3))) == "EXEMPT")
      continue;
    Fiche fiche;
    for (std::size_t i = 0; i < CHAMPS_JOUEUR.size(); ++i) fiche[CHAMPS_JOUEUR[i]] = ligne.at(i + 1);
    fiches->emplace_back(static_cast<int>(*ref), std::move(fiche));
  }
  return fiches;
}

}  // namespace

fs::path chemin_absolu(const fs::path& chemin) {
  // An empty path stays empty rather than being resolved against the current folder.
  if (chemin.empty()) return {};
  fs::path p = fs::absolute(chemin).lexically_normal();
  // "/x/dir/" keeps its slash when normalised and would differ from "/x/dir"; its parent path is
  // the form without the slash. A bare root has no relative part and is left alone.
  if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
  return p;
}

std::string chemin_normalise(const fs::path& chemin) { return chemin_absolu(chemin).string(); }

std::string nom_court(const common3::Evenement& evenement, const fs::path& chemin) {
  const std::string cle = chemin_normalise(chemin);
  for (const auto& t : evenement.tournois)
    if (chemin_normalise(evenement.chemin_tournoi(t)) == cle) return t.nom;
  return "";
}

std::vector<std::pair<std::string, fs::path>> fichiers_tournois(const common3::Evenement& evenement) {
  std::vector<std::pair<std::string, fs::path>> fichiers;
  for (const auto& t : evenement.tournois) fichiers.emplace_back(t.nom, evenement.chemin_tournoi(t));
  return fichiers;
}

std::shared_ptr<const Fiches> lire_fiches(const fs::path& chemin) {
  const fs::path absolu = chemin_absolu(chemin);
  // Taken before the reading: if the file changes meanwhile, the list is kept under the old
  // signature and the next call reads again.
  const Signature signature = signature_existante(absolu);
  if (auto lu = lectures.trouver(absolu.string(), signature)) return lu;
  auto fiches = lire_joueurs(absolu);
  lectures.garder(absolu.string(), signature, fiches);
  return fiches;
}

// Finds only keys made by chemin_normalise; a raw relative path used as a key would make an open
// tournament look closed.
const Tournoi* ouvert(const Ouverts& ouverts, const fs::path& chemin) {
  auto it = ouverts.find(chemin_normalise(chemin));
  return it == ouverts.end() ? nullptr : it->second;
}

std::map<std::string, std::string, std::less<>> noms_tournois(const common3::Evenement& evenement,
                                                              const Ouverts& ouverts) {
  std::map<std::string, std::string, std::less<>> noms;
  for (const auto& [court, chemin] : fichiers_tournois(evenement)) {
    if (const Tournoi* t = ouvert(ouverts, chemin)) {
      // When two tournaments share a short name, the later one in event order replaces the
      // earlier.
      noms[court] = t->nom();
      continue;
    }
    std::error_code ec;
    if (!fs::is_regular_file(chemin, ec)) continue;
    try {
      Connexion c = connect_access(chemin, true);
      const auto ligne = c.cursor().execute("SELECT [Value] FROM INFO WHERE Variable = 'Nom'").fetchone();
      if (ligne) noms[court] = texte(ligne->at(0));
    } catch (const std::exception&) {
      // a file that cannot be read names nothing: its players are told about by the presences' reading
    }
  }
  return noms;
}

namespace {

// The tab's memory is the file while nobody else wrote it, and during its own write, whose changes the file
// holds only once committed.
bool memoire_a_jour(const Tournoi& t) {
  try {
    return t.lecture().en_transaction() || !t.modifie_ailleurs();
  } catch (const std::exception&) {
    return true;  // a file locked for a moment: the memory is the last state known
  }
}

}  // namespace

// The two sources differ on the bye: memory gives every row of liste_joueurs, while lire_fiches
// drops it. With three players and a bye, that is 4 cards against 3.
Fiches fiches_de(const fs::path& chemin, const Ouverts& ouverts) {
  if (const Tournoi* t = ouvert(ouverts, chemin); t && memoire_a_jour(*t)) {
    Fiches fiches;
    for (const Joueur* j : t->liste_joueurs()) fiches.emplace_back(j->ref, j->fiche);
    return fiches;
  }
  return *lire_fiches(chemin);
}

}  // namespace qovi::db::registre
