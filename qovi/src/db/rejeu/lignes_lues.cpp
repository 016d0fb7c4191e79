/*
 * Turns each journal line into a Lecture: what kind of entry it is, a key for the thing changed,
 * and the values before and after as comparable text. lire picks a reader by the line's action,
 * and lectures_de runs it over a whole journal, where a failure mark can also cancel a reading
 * already made. Keys and values are built so that two lines about the same thing can be chained,
 * one's `apres` against the next one's `avant`. A refused line keeps the genre `autre` and an
 * empty key, which leaves it out of those chains.
 */
#include "rejeu/lignes_lues.h"

#include <algorithm>

#include "coupe/coupe.h"
#include "rejeu/relecture.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {

std::optional<int> entier_de(const std::optional<std::int64_t>& v) {
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}
std::optional<int> entier_de(const Valeur& v) { return entier_de(entier(v)); }
// Null reads as empty text, so a null value and an empty one compare equal in a chain.
std::string texte_de(const Valeur& v) { return est_nul(v) ? std::string() : texte(v); }

std::string code_normal(int code, bool inverse) {
  return std::to_string(inverse ? resultat_inverse(code) : code);
}

namespace {
Lecture incomplete() { return {.raison = "ligne incomplète"}; }
}  // namespace

Lecture lire_resultat(const LigneJournal& l) {
  const auto ronde = entier_de(l.ronde), blanc = entier_de(l.blanc), noir = entier_de(l.noir);
  const auto avant = entier_de(l.avant), apres = entier_de(l.apres);
  // Only a missing value refuses the line; a code of 0 is present and passes.
  if (!ronde || !blanc || !noir || !avant || !apres) return incomplete();
  Lecture r{.genre = Genre::resultat, .ronde = *ronde, .blanc = *blanc, .noir = *noir};
  r.inverse = *blanc > *noir;
  // The lower Ref makes the key independent of colours: in round 3, White 12 against Black 5 gives
  // "R3:5" with `inverse` set, and White 5 against Black 12 gives "R3:5" without it.
  r.cle = "R" + std::to_string(*ronde) + ":" + std::to_string(std::min(*blanc, *noir));
  r.avant = code_normal(*avant, r.inverse);
  r.apres = code_normal(*apres, r.inverse);
  return r;
}

namespace {

Lecture lire_permutation(const LigneJournal& l) {
  const auto ronde = entier_de(l.ronde), blanc = entier_de(l.blanc), noir = entier_de(l.noir);
  if (!ronde || !blanc || !noir) return incomplete();
  Lecture r{.genre = Genre::permuter, .ronde = *ronde, .blanc = *blanc, .noir = *noir};
  // The key must survive the swap it describes. In round 3, swapping 12-5 gives "C3:5" from "12"
  // to "5"; swapping back gives the same key from "5" to "12", so the two lines chain.
  r.cle = "C" + std::to_string(*ronde) + ":" + std::to_string(std::min(*blanc, *noir));
  r.avant = std::to_string(*blanc);  // the White player
  r.apres = std::to_string(*noir);
  return r;
}

// These entries concern one player, held in `blanc`; `noir` stays 0, which the crossing test of
// the ordering ignores.
Lecture lire_joueur(const LigneJournal& l, Genre genre) {
  const auto ref = entier_de(l.blanc);
  if (!ref) return incomplete();
  Lecture r{.genre = genre, .blanc = *ref};
  if (genre == Genre::pointage) {
    const auto avant = entier_de(l.avant), apres = entier_de(l.apres);
    if (!avant || !apres) return incomplete();
    r.cle = "P" + std::to_string(*ref);
    // Any non-zero value becomes "1", so 1 and 2 count as the same state.
    r.avant = *avant ? "1" : "0";
    r.apres = *apres ? "1" : "0";
  } else if (genre == Genre::commentaire) {
    r.cle = "M" + std::to_string(*ref);
    r.avant = texte_de(l.avant);
    r.apres = texte_de(l.apres);
  } else {
    r.statut = texte_de(l.apres);
    const bool joker = std::any_of(saisies::JOKERS.begin(), saisies::JOKERS.end(),
                                   [&](const saisies::Joker& j) { return j.statut == r.statut; });
    const bool etendu = r.statut == "abandon" || r.statut == "retour";
    if (!joker && !etendu) return {.raison = "statut « " + r.statut + " » non rejoué"};
    // A withdrawal or a return shares its first round's key: an absence of that round before it is
    // what it found.
    r.ronde = etendu ? std::max(entier_de(l.ronde).value_or(1), 1) : entier_de(l.ronde).value_or(0);
    // For Ref 7, a return with no round or round 0 gets "A7:1", while an absence with no round
    // keeps "A7:0".
    r.cle = "A" + std::to_string(*ref) + ":" + std::to_string(r.ronde);
    r.avant = texte_de(l.avant);
    // A return leaves the player "present", and that is the value a later line is compared with;
    // `statut` still says "retour", which etendue relies on.
    r.apres = r.statut == "retour" ? "present" : r.statut;
  }
  return r;
}

// Both sides must name the same field. That name is part of the key, so changes to two fields of
// one card form separate chains.
Lecture lire_fiche(const LigneJournal& l) {
  const auto ref = entier_de(l.blanc);
  const auto avant = saisies::lire_valeur_fiche(texte_de(l.avant));
  const auto apres = saisies::lire_valeur_fiche(texte_de(l.apres));
  if (!ref || !avant || !apres || avant->first != apres->first) return incomplete();
  return {.genre = Genre::fiche,
          .cle = "F" + std::to_string(*ref) + ":" + apres->first,
          .avant = avant->second,
          .apres = apres->second,
          .blanc = *ref,
          .colonne = apres->first};
}

// A tournament variable or a cup key, "<name>=<value>" before and after; cup values compare as the
// journal writes them.
Lecture lire_reglage(const LigneJournal& l, Genre genre) {
  const auto avant = saisies::lire_valeur_fiche(texte_de(l.avant));
  const auto apres = saisies::lire_valeur_fiche(texte_de(l.apres));
  if (!avant || !apres || avant->first != apres->first) return incomplete();
  const std::string& nom = apres->first;
  Lecture r{.genre = genre, .avant = avant->second, .apres = apres->second, .colonne = nom};
  if (genre == Genre::variable) {
    if (!saisies::info_journalisee(nom)) return {.raison = "variable « " + nom + " » non rejouée"};
    r.cle = "I:" + nom;
    return r;
  }
  if (genre == Genre::reglage) {
    const auto& cles = saisies::REGLAGES_JOURNALISES;
    if (std::find(cles.begin(), cles.end(), nom) == cles.end())
      return {.raison = "réglage « " + nom + " » non rejoué"};
    // Results also use "R", but a round number follows it there ("R3:5"), so the colon straight
    // after the letter keeps the two apart.
    r.cle = "R:" + nom;
    return r;
  }
  if (!coupe::est_journalisee(nom)) return {.raison = "réglage de coupe « " + nom + " » non rejoué"};
  try {
    // Parsing and writing back both sides removes differences of spacing in the JSON, which would
    // otherwise break a chain. Text that does not parse refuses the line.
    r.avant = coupe::valeur_journal(coupe::Objet::parse(r.avant));
    r.apres = coupe::valeur_journal(coupe::Objet::parse(r.apres));
  } catch (const nlohmann::json::exception&) {
    return incomplete();
  }
  r.cle = "K:" + nom;
  return r;
}

// A pairing says the boards the round holds after it; an unpairing also those it held before.
Lecture lire_appariement(const LigneJournal& l, Genre genre) {
  const auto ronde = entier_de(l.ronde);
  if (!ronde) return incomplete();
  const std::string avant = genre == Genre::desappariement ? texte_de(l.avant) : std::string();
  try {
    // Called only for the exception it throws on malformed boards; the parsed result is dropped
    // and the reading keeps the text as written.
    tables_de(texte_de(l.apres));
    tables_de(avant);
  } catch (const std::invalid_argument&) {
    return incomplete();
  }
  return {.genre = genre,
          .cle = "T" + std::to_string(*ronde),
          .avant = avant,
          .apres = texte_de(l.apres),
          .ronde = *ronde};
}

// A card created or deleted: the card in `apres` or `avant`, read again wherever it is needed.
Lecture lire_carte(const LigneJournal& l, Genre genre) {
  const auto ref = entier_de(l.blanc);
  const std::string carte = texte_de(genre == Genre::inscription ? l.apres : l.avant);
  // A card line must name a Ref above the bye's.
  if (!ref || *ref <= EXEMPT_REF) return incomplete();
  try {
    saisies::lire_carte_journal(carte);
  } catch (const std::exception&) {
    return incomplete();
  }
  Lecture r{.genre = genre, .cle = "J" + std::to_string(*ref), .blanc = *ref};
  (genre == Genre::inscription ? r.apres : r.avant) = carte;
  return r;
}

}  // namespace

Tables tables_de(std::string_view texte) {
  Tables r;
  // Each pair is stored lower Ref first, so boards 12-5 and 5-12 both become (5, 12) and count
  // once in the set.
  for (const auto& [blanc, noir] : saisies::lire_tables(texte)) r.insert(std::minmax(blanc, noir));
  return r;
}

Lecture lire(const LigneJournal& l) {
  if (l.action == "resultat" || l.action == ACTION_RESULTAT_RECU) return lire_resultat(l);
  if (l.action == "permuter") return lire_permutation(l);
  if (l.action == "pointage") return lire_joueur(l, Genre::pointage);
  if (l.action == "commentaire") return lire_joueur(l, Genre::commentaire);
  if (l.action == "absence") return lire_joueur(l, Genre::absence);
  if (l.action == saisies::ACTION_FICHE) return lire_fiche(l);
  if (l.action == saisies::ACTION_APPARIEMENT) return lire_appariement(l, Genre::appariement);
  if (l.action == saisies::ACTION_DESAPPARIEMENT) return lire_appariement(l, Genre::desappariement);
  if (l.action == saisies::ACTION_VARIABLE) return lire_reglage(l, Genre::variable);
  if (l.action == coupe::ACTION_COUPE) return lire_reglage(l, Genre::coupe);
  if (l.action == saisies::ACTION_REGLAGE) return lire_reglage(l, Genre::reglage);
  if (l.action == saisies::ACTION_INSCRIPTION) return lire_carte(l, Genre::inscription);
  if (l.action == saisies::ACTION_SUPPRESSION) return lire_carte(l, Genre::suppression);
  if (l.action == ACTION_RESTAURATION) return {.raison = "restauration d'une sauvegarde"};
  // An unknown action is ignored with an empty `raison`, unlike the refusals above.
  return {};
}

bool etendue(const Lecture& l) { return l.statut == "abandon" || l.statut == "retour"; }

namespace {

// The mark is read as a result line itself, then matched by key and `apres` against earlier
// readings, nearest first. Only one is cancelled per mark; it loses its key, so a second identical
// mark reaches the entry before it.
void oublier_non_enregistree(std::vector<Lecture>& lectures, const LigneJournal& marque) {
  Lecture m = lire_resultat(marque);
  if (!m.cle.empty())
    for (std::size_t i = lectures.size(); i-- > 0;) {
      Lecture& l = lectures[i];
      if (l.genre == Genre::resultat && l.cle == m.cle && l.apres == m.apres) {
        // Overwritten in place rather than erased, since ordre_des_saisies uses line positions as
        // indexes into the readings.
        l = {.raison = "saisie non enregistrée"};
        break;
      }
    }
  // The mark takes its own slot even when it matched nothing, for the same reason.
  lectures.push_back({.raison = "marque d'une saisie non enregistrée"});
}

}  // namespace

// Lines must come in file order, because a mark looks back only at readings already made.
std::vector<Lecture> lectures_de(const std::vector<LigneJournal>& lignes) {
  std::vector<Lecture> r;
  r.reserve(lignes.size());
  for (const LigneJournal& l : lignes)
    if (l.action == saisies::NON_ENREGISTRE)
      oublier_non_enregistree(r, l);
    else
      r.push_back(lire(l));
  return r;
}

}  // namespace qovi::db::rejeu
