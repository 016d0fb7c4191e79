/*
 * Builds two JSON documents for one tournament: a public one with players, pairings and results,
 * and a private one with the fields kept out of it. Both take the players in Ref order. The public
 * one maps each Ref to a position in its own player list, and pairings and results then name
 * players by that position, while the private one ties its entries to players by "ref". Values
 * pass through shared encoders, where null or unparsable input becomes an empty string or 0
 * instead of an error.
 */
#include "publication/publication.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "export/heure_locale.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::publication {

namespace {

// Title codes and the labels published for them: "gf" gives "WGM". A code that is not in this
// table ends up as an empty "titre".
constexpr Paire TITRES_FIDE_[] = {{"g", "GM"},   {"m", "IM"},   {"f", "FM"},
                                  {"gf", "WGM"}, {"mf", "WIM"}, {"ff", "WFM"}};

// A variable the tournament lacks comes back as null, which `_texte` then turns into an empty
// string, so callers need no test of their own.
Valeur info(const Tournoi& t, const std::string& variable) {
  auto it = t.info.find(variable);
  return it == t.info.end() ? nul() : Valeur{it->second};
}

std::string iso(const Date& d) { return fmt::format("{:04}-{:02}-{:02}", d.annee, d.mois, d.jour); }

bool prive(std::string_view nom, auto const& liste) {
  return std::find(liste.begin(), liste.end(), nom) != liste.end();
}

// The card's own "Sexe" wins; when it is blank, the fourth character of "Cat" stands in, so "SenF"
// gives "F". A category shorter than four characters gives an empty string. The result is at most
// one character, in upper case.
std::string sexe(const Fiche& f) {
  std::string s = _texte(champ(f, "Sexe"));
  if (s.empty()) {
    std::string cat = _texte(champ(f, "Cat"));
    s = cat.size() >= 4 ? cat.substr(3, 1) : "";
  }
  s = majuscules(s);
  return s.substr(0, 1);
}

Document joueur(const Joueur& j, bool complet) {
  const Fiche& f = j.fiche;
  auto titre = libelle(Table(TITRES_FIDE_), code_titre(_texte(champ(f, "FideTitre"))));
  Document d = {
      {"nom", _texte(champ(f, "Nom"))},
      {"prenom", _texte(champ(f, "Prenom"))},
      {"cat", categorie_tournoi(_texte(champ(f, "Cat"))).value_or("")},
      {"titre", std::string(titre.value_or(""))},
      {"sexe", sexe(f)},
      {"elo", _nombre(champ(f, "Elo"))},
      {"elo_t", _texte(champ(f, "Fide"))},
      {"rapide", _nombre(champ(f, "Rapide"))},
      {"rapide_t", _texte(champ(f, "RapideFide"))},
      {"blitz", _nombre(champ(f, "Blitz"))},
      {"blitz_t", _texte(champ(f, "BlitzFide"))},
      {"club", _texte(champ(f, "Club"))},
      {"ligue", _texte(champ(f, "Ligue"))},
      {"fede", _texte(champ(f, "Federation"))},
      {"fide_code", _texte(champ(f, "FideCode"))},
      {"nr_ffe", _texte(champ(f, "NrFFE"))},
      {"ref_ffe", _nombre(champ(f, "RefFFE"))},
  };
  // These members keep the card's own values beside the derived ones above: "titre" holds a label
  // where "fide_titre" holds the raw text, and "sexe" may come from the category where
  // "sexe_fiche" does not.
  if (complet) {
    d["ref"] = j.ref;
    d["fide_titre"] = _texte(champ(f, "FideTitre"));
    d["sexe_fiche"] = _texte(champ(f, "Sexe"));
    d["ne_le"] = _date_fiche(champ(f, "NeLe"));
    d["club_ref"] = _nombre(champ(f, "ClubRef"));
    d["aff_type"] = _texte(champ(f, "AffType"));
    d["pointe"] = vrai(champ(f, "Pointe"));
    d["fixe"] = _nombre(champ(f, "Fixe"));
  }
  return d;
}

// Players by Ref: the position is the index every other member refers to.
std::vector<const Joueur*> par_ref(const Tournoi& t) {
  auto joueurs = t.liste_joueurs();
  std::sort(joueurs.begin(), joueurs.end(), [](const Joueur* a, const Joueur* b) { return a->ref < b->ref; });
  return joueurs;
}

}  // namespace

std::string _texte(const Valeur& v) { return est_nul(v) ? "" : sans_espaces(texte(v)); }

// Integers pass unchanged and finite doubles lose their fraction (1850.9 gives 1850); infinities,
// NaN and other types give 0.
std::int64_t _nombre(const Valeur& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v))
    return std::isfinite(*d) ? static_cast<std::int64_t>(std::trunc(*d)) : 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    std::string t = sans_espaces(*s);
    std::string_view sv = t;
    // std::from_chars accepts a minus sign but no plus sign, so a leading "+" is dropped first.
    if (sv.starts_with('+')) sv.remove_prefix(1);
    std::int64_t n = 0;
    auto [fin, ec] = std::from_chars(sv.data(), sv.data() + sv.size(), n);
    // The whole text must be a number that fits: "12.5" stops at the dot, before the end, and
    // gives 0, as does an overflow. A caller cannot tell these from a real 0.
    return ec == std::errc() && fin == sv.data() + sv.size() && !sv.empty() ? n : 0;
  }
  return 0;
}

// The time of day is dropped. Text that the parser refuses, by an empty result or by
// std::invalid_argument, gives an empty string.
std::string _date_iso(std::string_view texte) {
  try {
    auto d = parse_date_heure(texte);
    if (!d) return "";
    return iso(std::holds_alternative<Date>(*d) ? std::get<Date>(*d) : std::get<DateHeure>(*d).date);
  } catch (const std::invalid_argument&) {
    return "";
  }
}

std::string _date_fiche(const Valeur& v) {
  if (auto* d = std::get_if<Date>(&v)) return iso(*d);
  if (auto* d = std::get_if<DateHeure>(&v)) return iso(d->date);
  return est_nul(v) ? "" : _date_iso(texte(v));
}

Document json_tournoi_v2(const Tournoi& t, const std::string& tag, std::int64_t rang,
                         const std::string& couleur, const std::string& prg, bool complet) {
  const auto joueurs = par_ref(t);
  std::map<int, std::size_t> index;
  Document liste = Document::array();
  for (const Joueur* j : joueurs) {
    // The size before the push is the position this player is about to take. The map must be
    // complete before the rounds are read, since `index.at` throws on a Ref it does not hold.
    index[j->ref] = liste.size();
    liste.push_back(joueur(*j, complet));
  }
  Document rondes = Document::array(), hors = Document::array();
  for (int r = 1; r <= t.nbr_rondes(); ++r) {
    auto appariements = t.appariements(r);
    // Publication stops at the first round without pairings, even if a later one has some; this
    // also leaves out the results outside pairings from that round on.
    if (appariements.empty()) break;
    Document ronde = Document::array();
    // One entry is [board, White's position, Black's position, result], with null for Black when
    // there is no opponent.
    for (const auto& a : appariements)
      ronde.push_back(
          {a.board, index.at(a.blanc->ref), a.noir ? Document(index.at(a.noir->ref)) : Document(), a.res});
    rondes.push_back(std::move(ronde));
    for (const Joueur* j : joueurs) {
      // `parties` is indexed by the round number itself, counted from 1, and `at` throws if a
      // player has no entry for the round.
      const Partie& p = j->parties.at(static_cast<std::size_t>(r));
      // Only an unpaired player with a result goes here, as [position, round, result]; a result of
      // 0 is not listed.
      if (!p.appariee && p.res != 0) hors.push_back({index.at(j->ref), r, p.res});
    }
  }
  Document d = {{"format", FORMAT_V2}, {"prg", prg},   {"maj", maintenant_local("%Y-%m-%dT%H:%M:%S")},
                {"tag", tag},          {"rang", rang}, {"couleur", couleur}};
  // "type" is "suisse" for any "Genre" other than exactly "ToutesRondes", a missing one included.
  d["info"] = {
      {"nom", _texte(info(t, "Nom"))},
      {"homologation", _texte(info(t, "Homologation"))},
      {"type", _texte(info(t, "Genre")) == "ToutesRondes" ? "toutes_rondes" : "suisse"},
      {"rondes", t.nbr_rondes()},
      {"ronde_appariee", t.derniere_ronde()},
      {"classement", minuscules(t.classement())},
      {"debut", _date_iso(_texte(info(t, "DateDebut")))},
      {"fin", _date_iso(_texte(info(t, "DateFin")))},
      {"lieu", _texte(info(t, "Lieu"))},
      {"cadence", _texte(info(t, "Cadence"))},
      {"arbitre", _texte(info(t, "Arbitre"))},
      {"systeme", ""},
  };
  d["joueurs"] = std::move(liste);
  d["rondes"] = std::move(rondes);
  d["hors"] = std::move(hors);
  if (complet) {
    Document plus = Document::object();
    // Copied into a sorted map so that the members come out in name order, whatever order `t.info`
    // is iterated in.
    std::map<std::string, std::string> tries(t.info.begin(), t.info.end());
    for (const auto& [nom, valeur] : tries)
      if (!prive(nom, INFO_PRIVEES)) plus[nom] = _texte(valeur);
    d["info_plus"] = std::move(plus);
  }
  return d;
}

Document json_prive_v2(const Tournoi& t, const std::string& tag, const std::string& prg) {
  Document plus = Document::object();
  for (std::string_view nom : INFO_PRIVEES) {
    // The name is in INFO_PRIVEES, so the public document filters it out as well: the password is
    // in neither document.
    if (nom == "FTPPassword") continue;
    if (std::string v = _texte(info(t, std::string(nom))); !v.empty()) plus[std::string(nom)] = v;
  }
  Document joueurs = Document::array();
  for (const Joueur* j : par_ref(t)) {
    Document o = {{"ref", j->ref}};
    for (std::string_view c : CHAMPS_PRIVES)
      if (std::string v = _texte(champ(j->fiche, c)); !v.empty()) o[std::string(c)] = v;
    for (std::string_view c : MONTANTS_PRIVES) {
      // A missing amount counts as 0, and zero amounts are left out like empty texts.
      double m = reel(champ(j->fiche, c)).value_or(0.0);
      if (m != 0.0 && std::isfinite(m)) {
        // Whole amounts are written as integers: 30.0 becomes 30, while 12.5 stays 12.5.
        if (m == std::trunc(m))
          o[std::string(c)] = static_cast<std::int64_t>(m);
        else
          o[std::string(c)] = m;
      }
    }
    // "ref" is always present, so a size above 1 means at least one private value was found; other
    // players are skipped.
    if (o.size() > 1) joueurs.push_back(std::move(o));
  }
  return {{"format", FORMAT_V2},
          {"prg", prg},
          {"maj", maintenant_local("%Y-%m-%dT%H:%M:%S")},
          {"tag", tag},
          {"prive", true},
          {"info_plus", std::move(plus)},
          {"joueurs", std::move(joueurs)}};
}

}  // namespace qovi::db::publication
