/*
 * Builds the JSON document of a tournament and its private complement. `json_tournoi_v2` sorts the
 * players by Ref and maps each Ref to a position; pairings, unpaired results, fictitious points
 * and standings then refer to players by that position. `json_prive_v2` identifies players by Ref
 * instead, and holds the variables of `INFO_PRIVEES`, which the tournament document leaves out of
 * its "info_plus". Optional parts are written only when they have content.
 */
#include "publication/documents/publication.h"

#include <algorithm>
#include <map>

#include "acceleration/acceleration.h"
#include "berger/berger.h"
#include "classement/classement.h"
#include "export/heure_locale.h"
#include "fichier/formats.h"
#include "outils/compactage.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "saisie/numerotation.h"
#include "web/chiffre/chiffre.h"

namespace qovi::db::publication {

namespace {

using compactage::CHAMPS_PRIVES;
using compactage::INFO_PRIVEES;
using compactage::MONTANTS_PRIVES;

constexpr Paire TITRES_FIDE_[] = {{"g", "GM"},   {"m", "IM"},   {"f", "FM"},
                                  {"gf", "WGM"}, {"mf", "WIM"}, {"ff", "WFM"}};
constexpr const char* FORMAT_MAJ = "%Y-%m-%dT%H:%M:%S";

using Index = std::map<int, std::size_t>;

// An absent variable gives a null value rather than an error, so the callers can pass the result
// straight to `_texte`.
Valeur info(const Tournoi& t, const std::string& variable) {
  auto it = t.info.find(variable);
  return it == t.info.end() ? nul() : Valeur{it->second};
}

std::string sexe(const Fiche& f) {
  std::string s = _texte(champ(f, "Sexe"));
  if (s.empty()) {
    std::string cat = _texte(champ(f, "Cat"));
    // Without a "Sexe" field, the fourth character of the category stands in: "SenF" gives "F". A
    // shorter category gives an empty text.
    s = cat.size() >= 4 ? cat.substr(3, 1) : "";
  }
  return majuscules(s).substr(0, 1);
}

Document joueur(const Joueur& j, bool complet) {
  const Fiche& f = j.fiche;
  // A title whose code is not in the table gives no label, and is written as an empty text.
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
  // The Ref is written only in the complete form; otherwise a player is known by position in the
  // list alone.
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
  // Only the pointers are sorted; the players stay in the tournament, which must outlive this
  // list.
  std::sort(joueurs.begin(), joueurs.end(), [](const Joueur* a, const Joueur* b) { return a->ref < b->ref; });
  return joueurs;
}

Document table(const Appariement& a, const Index& index, const std::string& format) {
  // A row is [board, white, black, result], the players given as positions and a missing black as
  // null. White must be present, and `at` throws for a Ref that is not in the index.
  Document d = {a.board, index.at(a.blanc->ref), a.noir ? Document(index.at(a.noir->ref)) : Document(),
                a.res};
  // The fifth cell is added only when the table's own number differs from the one the format
  // gives, so a reader can rebuild it from the board when the cell is missing.
  if (a.no_table != numerotation::texte(a.board, format)) d.push_back(a.no_table);
  return d;
}

// Fictitious points of round r, into `fictifs` (one null per player until one has some).
void noter_fictifs(const Tournoi& t, int r, const Index& index, Document& fictifs) {
  for (const auto& [ref, points] : acceleration::points_fictifs(t, r)) {
    double p = points.empty() ? 0.0 : points.back();
    auto it = index.find(ref);
    // Written as a negation so that a NaN is skipped too, along with zero and with a Ref outside
    // the index.
    if (!(p > 0) || it == index.end()) continue;
    Document& f = fictifs[it->second];
    // The row is created at the player's first positive points, with a zero for each round. With
    // five rounds and 1 point in round 2, it becomes [0, 1.0, 0, 0, 0].
    if (f.is_null()) f = Document(std::vector<int>(static_cast<std::size_t>(t.nbr_rondes()), 0));
    // Rounds count from 1 and cells from 0.
    f[static_cast<std::size_t>(r - 1)] = static_cast<double>(points_decimal(p));
  }
}

// None when the tournament has no complete round or its standings cannot be had.
std::optional<Document> classement(const Tournoi& t, const Index& index) {
  const int c = t.derniere_ronde_complete();
  if (c == 0) return std::nullopt;
  try {
    const Classement cl = sans_performance_vaine(t, calcul_classement(t, c));
    Document lignes = Document::array();
    for (const LigneClassement& l : cl.lignes) {
      // Lines without a player, or whose player is not in the index, are left out, since a row
      // must start with a position.
      auto it = l.joueur ? index.find(l.joueur->ref) : index.end();
      if (it == index.end()) continue;
      // A row is [position, points], followed by the tie-break values in the order of the line;
      // the headers are given once, in "departages".
      Document ligne = {it->second, static_cast<double>(l.points)};
      for (const auto& v : l.valeurs) ligne.push_back(_valeur_departage_v2(v));
      lignes.push_back(std::move(ligne));
    }
    Document d{{"ronde", c}, {"departages", cl.entetes}, {"lignes", std::move(lignes)}};
    // An empty value is written 0: the site's reader is told which columns hold such values.
    if (!cl.remarques.empty()) d["remarques"] = cl.remarques;
    return d;
  } catch (const std::exception&) {
    // A failed calculation costs the document its standings only; the players and rounds are still
    // written.
    return std::nullopt;
  }
}

Document entete(const Tournoi& t, const std::string& format) {
  Document info_ = {
      {"nom", _texte(info(t, "Nom"))},
      {"homologation", _texte(info(t, "Homologation"))},
      {"type", berger::est_toutes_rondes(t) ? "toutes_rondes" : "suisse"},
      {"rondes", t.nbr_rondes()},
      {"ronde_appariee", derniere_ronde_appariee(t)},
      {"classement", minuscules(t.classement())},
      {"debut", _date_iso(_texte(info(t, "DateDebut")))},
      {"fin", _date_iso(_texte(info(t, "DateFin")))},
      {"lieu", _texte(info(t, "Lieu"))},
      {"cadence", _texte(info(t, "Cadence"))},
      {"arbitre", _texte(info(t, "Arbitre"))},
      {"systeme", acceleration::libelle(t)},
  };
  // The schedule is kept whole, nulls included, as soon as one round has a time; if none has, the
  // key is left out.
  Document horaires = horaires_v2(t);
  if (std::any_of(horaires.begin(), horaires.end(), [](const Document& h) { return !h.is_null(); }))
    info_["horaires"] = std::move(horaires);
  auto [prefixe, largeur] = numerotation::decouper(format);
  // Both keys are written as soon as one differs from its default, an empty prefix and a width of
  // 0. Their absence therefore means both defaults.
  if (!prefixe.empty() || largeur != 0) {
    info_["table_prefixe"] = prefixe;
    info_["table_largeur"] = largeur;
  }
  return info_;
}

// The list type is left open, so this works with any container of names that has `begin` and
// `end`.
bool prive(std::string_view nom, auto const& liste) {
  return std::find(liste.begin(), liste.end(), nom) != liste.end();
}

}  // namespace

Document json_tournoi_v2(const Tournoi& t, const Document& tag, const Document& rang,
                         const std::string& couleur, const Document& prg, bool complet) {
  const auto joueurs = par_ref(t);
  Index index;
  Document liste = Document::array();
  for (const Joueur* j : joueurs) {
    // The size before the insertion is the position the player is about to take.
    index[j->ref] = liste.size();
    liste.push_back(joueur(*j, complet));
  }
  // Read once and shared by the tables and the header: a table number left out of a row can only
  // be rebuilt with the very format the header describes.
  const std::string format = numerotation::reglage(t.path()).first;
  Document rondes = Document::array(), hors = Document::array();
  // One null per player, in the order of the list, because `noter_fictifs` writes by position.
  Document fictifs(std::vector<Document>(joueurs.size()));
  for (int r = 1; r <= t.nbr_rondes(); ++r) {
    auto appariements = t.appariements(r);
    // The first round without pairings ends the loop, so "rondes" has no gaps and its cell 0 is
    // round 1. Unpaired results and fictitious points stop at the same round.
    if (appariements.empty()) break;
    Document ronde = Document::array();
    for (const auto& a : appariements) ronde.push_back(table(a, index, format));
    rondes.push_back(std::move(ronde));
    for (const Joueur* j : joueurs) {
      // Unlike the arrays written here, `parties` is indexed by the round number itself; `at`
      // throws if the round is missing.
      const Partie& p = j->parties.at(static_cast<std::size_t>(r));
      // Only unpaired players with a nonzero result are noted, as [position, round, result].
      // Others without a game leave no trace in this list.
      if (!p.appariee && p.res != 0) hors.push_back({index.at(j->ref), r, p.res});
    }
    noter_fictifs(t, r, index, fictifs);
  }
  auto standings = classement(t, index);
  Document d = {{"format", FORMAT_V2}, {"prg", prg},   {"maj", maintenant_local(FORMAT_MAJ)},
                {"tag", tag},          {"rang", rang}, {"couleur", couleur}};
  d["info"] = entete(t, format);
  d["joueurs"] = std::move(liste);
  d["rondes"] = std::move(rondes);
  d["hors"] = std::move(hors);
  if (complet) {
    Document plus = Document::object();
    // The copy sorts the variables by name, so their order in the document does not depend on how
    // the tournament stores them.
    std::map<std::string, std::string> tries(t.info.begin(), t.info.end());
    for (const auto& [nom, valeur] : tries)
      if (!prive(nom, INFO_PRIVEES)) plus[nom] = _texte(valeur);
    d["info_plus"] = std::move(plus);
  }
  // Left out when no player received points, in which case each cell is still null.
  if (std::any_of(fictifs.begin(), fictifs.end(), [](const Document& f) { return !f.is_null(); }))
    d["fictifs"] = std::move(fictifs);
  if (standings) d["classement"] = std::move(*standings);
  return d;
}

Document json_prive_v2(const Tournoi& t, const Document& tag, const Document& prg, bool identifiants_site) {
  Document joueurs = Document::array();
  for (const Joueur* j : par_ref(t)) {
    Document o = {{"ref", j->ref}};
    // Empty fields are skipped, as are zero amounts in the next loop, so a missing key stands for
    // an empty or zero value.
    for (std::string_view c : CHAMPS_PRIVES)
      if (std::string v = _texte(champ(j->fiche, c)); !v.empty()) o[std::string(c)] = v;
    for (std::string_view c : MONTANTS_PRIVES)
      if (Document m = _montant(champ(j->fiche, c)); m != 0) o[std::string(c)] = m;
    // The Ref alone counts for one member, so a player without private data is not listed.
    if (o.size() > 1) joueurs.push_back(std::move(o));
  }
  Document plus = Document::object();
  for (std::string_view nom : INFO_PRIVEES) {
    std::string v = _texte(info(t, std::string(nom)));
    // Without `identifiants_site`, the two site credentials are dropped even when they are filled
    // in; the other private variables are still written.
    if (v.empty() || (!identifiants_site && (nom == "FTPPassword" || nom == "FTPLogin"))) continue;
    // The site password never lies in the clear beside the documents.
    plus[std::string(nom)] = nom == "FTPPassword" ? common3::web::chiffre::chiffrer(v) : v;
  }
  return {{"format", FORMAT_V2},
          {"prg", prg},
          {"maj", maintenant_local(FORMAT_MAJ)},
          {"tag", tag},
          {"prive", true},
          {"info_plus", std::move(plus)},
          {"joueurs", std::move(joueurs)}};
}

}  // namespace qovi::db::publication
