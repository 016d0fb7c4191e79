/*
 * Draws a player at random among tournaments and keeps a record of the players validated in each
 * one's complement file. Records read with lire feed candidats, which leaves out those already
 * validated, marked absent or, on request, not present in the current round; tirer picks one and
 * valider stores it. The records in memory are the caller's copy: valider and annuler_derniere
 * reread the file inside the modification and then replace that copy, so changes made meanwhile by
 * another program are kept.
 */
#include "tirage/tirage.h"

#include <algorithm>
#include <random>

#include "export/heure_locale.h"
#include "reference/complement.h"
#include "xni/unicode.h"

namespace qovi::db::tirage {

namespace {

// A missing key or a value that is not a list counts as no records, and entries that are not
// objects are left out. The helpers below can then rely on objects.
Lignes liste_de(const complement::Objet& objet) {
  Lignes l;
  const auto it = objet.find(CLE);
  if (it == objet.end() || !it->is_array()) return l;
  for (const auto& e : *it)
    if (e.is_object()) l.push_back(e);
  return l;
}

// A missing field or one of another type gives an empty text, so a damaged record compares as
// different and does not throw.
std::string texte_de(const Enregistrement& e, const char* cle) {
  const auto it = e.find(cle);
  return it != e.end() && it->is_string() ? it->get<std::string>() : "";
}

int ref_de(const Enregistrement& e) {
  const auto it = e.find("ref");
  return it != e.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Used both when a record is written and when it is compared, so the two texts have the same form.
std::string ne_le(const Joueur& j) { return texte(champ(j.fiche, "NeLe")); }

// The same person validated in another open tournament: same full name and birth date.
bool deja_valide(const Tournoi& t, const Joueur& j, const ParTournoi& lignes,
                 const std::vector<Tournoi*>& ouverts) {
  // Within its own tournament a player is recognised by reference alone, which still works if the
  // name or birth date is corrected after the draw.
  const auto propres = lignes.find(t.path());
  if (propres != lignes.end())
    for (const auto& e : propres->second)
      if (ref_de(e) == j.ref) return true;
  for (const Tournoi* autre : ouverts) {
    const auto it = lignes.find(autre->path());
    // References mean nothing from one tournament to another, so the others are compared by name
    // and birth date. This tournament is skipped, having just been checked by reference.
    if (autre == &t || it == lignes.end()) continue;
    for (const auto& e : it->second)
      if (texte_de(e, "nom") == j.nom_complet() && texte_de(e, "ne") == ne_le(j)) return true;
  }
  return false;
}

// Records have no identifier of their own; the player and the second of validation stand in for
// one.
bool meme_enregistrement(const Enregistrement& a, const Enregistrement& b) {
  return ref_de(a) == ref_de(b) && texte_de(a, "heure") == texte_de(b, "heure");
}

}  // namespace

Lignes lire(const Tournoi& t) { return liste_de(complement::lire(t.path())); }

// Tries the identifiers in order, and the prefix keeps equal numbers of different kinds apart. The
// first three kinds give the same key in every tournament, so an absence noted in one holds in the
// others; the last ties the player to this file. A value of "0" counts as missing.
Cle cle_joueur(const Tournoi& t, const Joueur& j) {
  for (const char* nom : {"NrFFE", "FideCode"}) {
    const std::string v = common3::xni::majuscules_ascii(common3::xni::trim(texte(champ(j.fiche, nom))));
    if (!v.empty() && v != "0") return std::string(nom) + ":" + v;
  }
  // Larger references belong to players created by hand.
  const auto ref_ffe = entier(champ(j.fiche, "RefFFE")).value_or(0);
  if (ref_ffe > 0 && ref_ffe < 10'000'000) return "RefFFE:" + std::to_string(ref_ffe);
  return "Ref:" + t.path().string() + "#" + std::to_string(j.ref);
}

// With no active round, or no entry yet for it, a player counts as present. The list of games is
// indexed by round number itself.
bool present(const Tournoi& t, const Joueur& j) {
  const int r = t.ronde_active();
  if (r <= 0) return true;
  if (j.forfait_general(t.nbr_rondes())) return false;
  if (static_cast<std::size_t>(r) >= j.parties.size()) return true;
  const Partie& p = j.parties[static_cast<std::size_t>(r)];
  if (p.cl == "F") return false;  // absent, or a bye the player chose
  // A paired game also excludes the player on result 4, and on result 5 unless the tournament
  // lists it as a double zero for that player.
  return !(p.appariee && (p.res == 4 || (p.res == 5 && !t.est_zero_zero(r, j.ref))));
}

std::vector<Candidat> candidats(const std::vector<Tournoi*>& portee, const ParTournoi& lignes,
                                const std::vector<Tournoi*>& ouverts, const std::set<Cle>& absents,
                                bool presents) {
  std::vector<Candidat> res;
  for (Tournoi* t : portee)
    for (const Joueur* j : std::as_const(*t).liste_joueurs()) {
      if (absents.count(cle_joueur(*t, *j)) || deja_valide(*t, *j, lignes, ouverts)) continue;
      if (presents && !present(*t, *j)) continue;
      res.emplace_back(t, j);
    }
  return res;
}

std::optional<Candidat> tirer(const std::vector<Candidat>& candidats) {
  if (candidats.empty()) return std::nullopt;
  // Seeded once and kept between calls, so successive draws continue one sequence.
  static std::mt19937 alea{std::random_device{}()};
  // Both bounds are included, hence size minus one; on an empty list that subtraction would wrap
  // round to a huge index, which the test above prevents.
  return candidats[std::uniform_int_distribution<std::size_t>(0, candidats.size() - 1)(alea)];
}

void valider(Tournoi& t, Lignes& lignes, const Joueur& j) {
  Enregistrement e = {{"nom", j.nom_complet()},
                      {"heure", maintenant_local("%Y-%m-%d %H:%M:%S")},
                      {"ref", j.ref},
                      {"ne", ne_le(j)}};
  Lignes fichier;
  complement::modifier(t.path(), [&](complement::Objet& objet) {
    fichier = liste_de(objet);  // another program may have validated meanwhile
    fichier.push_back(e);
    objet[CLE] = fichier;
    return true;
  });
  // Done after the file is modified: an exception from there leaves the caller's records as they
  // were.
  lignes = std::move(fichier);
}

std::vector<std::pair<Tournoi*, Enregistrement>> fusion(const std::vector<Tournoi*>& portee,
                                                        const ParTournoi& lignes) {
  std::vector<std::pair<Tournoi*, Enregistrement>> res;
  for (Tournoi* t : portee) {
    const auto it = lignes.find(t->path());
    if (it == lignes.end()) continue;
    for (const auto& e : it->second) res.emplace_back(t, e);
  }
  // The time is written from year to second with leading zeros, so text order is time order:
  // "09:59:59" comes before "10:00:00". Records of the same second keep the order of the
  // tournaments, then of the file.
  std::stable_sort(res.begin(), res.end(), [](const auto& a, const auto& b) {
    return texte_de(a.second, "heure") < texte_de(b.second, "heure");
  });
  return res;
}

void annuler_derniere(const std::vector<Tournoi*>& portee, ParTournoi& lignes) {
  const auto toutes = fusion(portee, lignes);
  if (toutes.empty()) return;
  const auto& [t, derniere] = toutes.back();
  Lignes fichier;
  complement::modifier(t->path(), [&, &derniere = derniere](complement::Objet& objet) {
    // The file may hold more than the window read: only the record the arbiter saw goes.
    fichier = liste_de(objet);
    // Searched from the end, so that of two identical records the later one goes.
    const auto it = std::find_if(fichier.rbegin(), fichier.rend(),
                                 [&](const Enregistrement& e) { return meme_enregistrement(e, derniere); });
    // Already removed by another program: nothing is written, but the caller's records are still
    // refreshed below.
    if (it == fichier.rend()) return false;
    // A reverse iterator's base lies one place after its element, hence the step first. With three
    // records and a match on the last, base() alone would be the end, and after the step it is
    // index 2.
    fichier.erase(std::next(it).base());
    objet[CLE] = fichier;
    return true;
  });
  lignes[t->path()] = std::move(fichier);
}

}  // namespace qovi::db::tirage
