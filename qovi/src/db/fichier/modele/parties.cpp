// Writes of the games: pairings, results, forfeits, each one transaction on the file, then memory.
#include "fichier/tournoi.h"

#include <fmt/format.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

#include "berger/berger.h"
#include "fichiers.h"
#include "export/heure_locale.h"
#include "fichier/attente_disque.h"
#include "export/journal.h"
#include "fichier/identite/appartenance.h"
#include "fichier/identite/identite.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/stockage/voisins.h"
#include "libelles_reglages/libelles.h"
#include "reference/complement.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Each pair's games (the bye's one) handed to `prendre`, White first; a player against himself is refused.
template <class Prendre>
void parties_des_paires(const std::vector<std::pair<int, int>>& paires, int bye, Prendre&& prendre) {
  // The pair {12, 7} calls prendre(12, "B" against 7), then prendre(7, "N" against 12), both with
  // result 0. A refusal thrown by `prendre` ends the walk midway, which is why the callers collect
  // into a map here and write afterwards.
  for (const auto& [blanc, noir] : paires) {
    if (blanc == noir) throw std::invalid_argument("Un joueur ne peut pas jouer contre lui-même");
    // The bye stands in Black's place and gets no row of its own. White's row carries the code
    // `bye` as its result from the moment of pairing.
    if (noir == EXEMPT_REF) {
      prendre(blanc, Partie{"B", EXEMPT_REF, bye, true});
      continue;
    }
    prendre(blanc, Partie{"B", noir, 0, true});
    prendre(noir, Partie{"N", blanc, 0, true});
  }
}

// One step for a write made of several parts (rows, board order, 0-0 marks): the side file's keys land
// with its commit, and memory follows a rollback.
class UneEtape {
 public:
  // `jointe_` is read in the initialiser list, before the body opens `tx_`; read later, it would
  // take this step's own transaction for an outer one.
  explicit UneEtape(Tournoi& t) : t_(t), jointe_(t.lecture().en_transaction()) { tx_.emplace(t); }
  // An unfinished step ends its transaction first and rereads second, so that memory is rebuilt
  // from the file as it stands without the write. A joined step skips the rereading, the outer
  // transaction being still open.
  ~UneEtape() {
    if (fini_ || jointe_) return;
    tx_.reset();
    // An exception leaving a destructor would end the program, so a failed reread stops here.
    try {
      t_.relire();
    } catch (const std::exception&) {
      // The error that stopped the write is the one the caller gets.
    }
  }
  UneEtape(const UneEtape&) = delete;
  UneEtape& operator=(const UneEtape&) = delete;
  void valider() {
    // The flag is set once the commit has returned: if the commit throws, `fini_` is still false
    // and the destructor rereads the file.
    tx_->valider();
    fini_ = true;
  }

 private:
  Tournoi& t_;
  const bool jointe_;
  // Optional so that the destructor can end the transaction before relire(); as a plain member it
  // would outlive the destructor's body.
  std::optional<EcritureTournoi> tx_;
  bool fini_ = false;
};

}  // namespace

// ---------------------------------------------------------------- checks

void Tournoi::verifier_ecriture() const {
  if (lecture_seule_) throw std::runtime_error("Tournoi ouvert en lecture seule : " + path_.string());
}

void Tournoi::verifier_ronde(int ronde) const {
  // Rounds count from 1, so slot 0 of `parties` is not a round. When nbr_rondes() is 0, no round
  // passes.
  if (ronde < 1 || ronde > nbr_rondes())
    throw std::invalid_argument("Ronde " + interne::ronde_texte(ronde) + " hors du tournoi (1 à " +
                                std::to_string(nbr_rondes()) + ")");
}

Joueur& Tournoi::joueur_modifiable(int ref) {
  // The caller receives a reference and may change the games through it with no further call here,
  // so the kept boards are dropped beforehand.
  oublier_appariements();
  auto it = joueurs_.find(ref);
  if (it == joueurs_.end()) throw std::invalid_argument("Joueur inconnu : " + std::to_string(ref));
  return it->second;
}

// Many callers use this as their check of both arguments: a bad round or an unknown player throws
// before anything is written.
Partie& Tournoi::partie_modifiable(int ref, int ronde) {
  // The round is checked before it serves as an index, since operator[] checks no bounds and a
  // negative round would become a huge one.
  verifier_ronde(ronde);
  return joueur_modifiable(ref).parties[static_cast<std::size_t>(ronde)];
}

// ---------------------------------------------------------------- games

void Tournoi::ecrire_parties(const std::vector<Ecriture>& ecritures) {
  // The list is cut into runs of neighbours with the same round, because the round is part of the
  // column names. Rounds 3, 3, 4 make two batches; 3, 4, 3 make three, with the same outcome.
  verifier_ecriture();
  EcritureTournoi tx(*this);
  auto cur = conn().cursor();
  // A round's games through one prepared statement: a pairing writes thousands.
  for (auto debut = ecritures.begin(); debut != ecritures.end();) {
    // The entry at `debut` has its own round by definition, so `fin` lies at least one further on
    // and the outer loop moves forward.
    const auto fin =
        std::find_if(debut, ecritures.end(), [&](const Ecriture& e) { return e.ronde != debut->ronde; });
    std::vector<std::vector<Valeur>> lignes;
    lignes.reserve(static_cast<std::size_t>(fin - debut));
    for (auto e = debut; e != fin; ++e)
      lignes.push_back({e->partie.cl, std::int64_t{e->partie.adv.value_or(0)}, std::int64_t{e->partie.res},
                        std::int64_t{e->ref}});
    // Column names cannot be bound as parameters, so the round's prefix goes into the text. The
    // values follow the order of the question marks: Cl, Adv, Res, then Ref. A missing opponent is
    // written as 0.
    const std::string p = rd(debut->ronde);
    cur.executemany("UPDATE JOUEUR SET [" + p + "Cl]=?, [" + p + "Adv]=?, [" + p + "Res]=? WHERE [Ref]=?",
                    lignes);
    debut = fin;
  }
  // Memory changes after this commit: if a batch or the commit throws, the players still hold
  // their former games.
  tx.valider();
  for (const auto& e : ecritures) {
    Partie p = e.partie;
    // The caller's `appariee` is replaced by one derived from the row: an opponent and a colour
    // are both required. Other methods rely on this when they read *p.adv after testing
    // `appariee`.
    p.appariee = p.adv.has_value() && (p.cl == "B" || p.cl == "N");
    p.adv_note = p.adv.value_or(0);
    joueurs_.at(e.ref).parties[static_cast<std::size_t>(e.ronde)] = p;
  }
}

int Tournoi::code_bye() const {
  // A round robin has no bye given by the pairing: the player left over rests, without a point.
  if (berger::est_toutes_rondes(*this)) return 0;
  // The setting may be a number or text. When it is missing, of another type or unreadable as a
  // number, the bye is worth 1 point.
  auto j = complement::lire(path_);
  auto it = j.find("points_exempt");
  double points = 1.0;
  if (it != j.end()) {
    if (it->is_number())
      points = it->get<double>();
    else if (it->is_string())
      points = reel(Valeur{it->get<std::string>()}).value_or(1.0);
  }
  // The points become the code that points_resultat turns back into them: 0.5 gives 2, 0 gives 1.
  // Another value, such as 0.75, falls through to 6, worth 1 point.
  if (points == 0.5) return 2;
  if (points == 0.0) return 1;
  return 6;
}

void Tournoi::apparier(int ronde, int ref_blanc, int ref_noir) {
  verifier_ronde(ronde);
  if (ref_blanc == ref_noir) throw std::invalid_argument("Un joueur ne peut pas jouer contre lui-même");
  // Both players are checked before the single write, so a refusal of Black leaves White unpaired
  // too. For a bye there is one player to check.
  std::vector<int> refs = {ref_blanc};
  if (ref_noir != EXEMPT_REF) refs.push_back(ref_noir);
  for (int ref : refs) {
    const Partie& p = partie_modifiable(ref, ronde);
    std::string nom = joueurs_.at(ref).nom_complet();
    if (p.appariee)
      throw std::invalid_argument(nom + " est déjà apparié dans la ronde " + interne::ronde_texte(ronde));
    // "F" covers a joker as well as a plain absence, so a player holding a half-point joker is
    // refused here too.
    if (p.cl == "F")
      throw std::invalid_argument(nom + " est absent dans la ronde " + interne::ronde_texte(ronde));
  }
  if (ref_noir == EXEMPT_REF) {
    ecrire_parties({{ref_blanc, ronde, Partie{"B", EXEMPT_REF, code_bye(), true}}});
    return;
  }
  ecrire_parties({{ref_blanc, ronde, Partie{"B", ref_noir, 0, true}},
                  {ref_noir, ronde, Partie{"N", ref_blanc, 0, true}}});
}

int Tournoi::apparier_ronde(int ronde, const std::vector<std::pair<int, int>>& paires,
                            const std::map<int, int>& jokers, bool ordre_donne) {
  verifier_ecriture();
  verifier_ronde(ronde);
  // Keyed by player, the map serves twice: it reveals a player named twice in this call, in the
  // pairs or the jokers, and it holds the rows until everything has been checked.
  std::map<int, Partie> apres;
  // A joker may replace an absence, as `joker` does; a board may not.
  auto prendre = [&](int ref, Partie p) {
    // The name for a refusal only: a pairing takes thousands of players.
    const Joueur& joueur = joueur_modifiable(ref);
    const Partie& avant = partie_modifiable(ref, ronde);
    if (avant.appariee || apres.contains(ref))
      throw std::invalid_argument(joueur.nom_complet() + " est déjà apparié dans la ronde " +
                                  interne::ronde_texte(ronde));
    // `p.appariee` tells a board from a joker: with "F" already in the slot, a board is refused
    // and a joker overwrites it.
    if (avant.cl == "F" && p.appariee)
      throw std::invalid_argument(joueur.nom_complet() + " est absent dans la ronde " +
                                  interne::ronde_texte(ronde));
    apres[ref] = p;
  };
  const bool exempt =
      std::any_of(paires.begin(), paires.end(), [](const auto& p) { return p.second == EXEMPT_REF; });
  // The side file is read for the bye's points just when the pairs contain a bye.
  const int bye = exempt ? code_bye() : 0;
  parties_des_paires(paires, bye, prendre);
  std::vector<Appariement> nouveaux;
  for (const auto& [blanc, noir] : paires) {
    if (noir == EXEMPT_REF) continue;
    Appariement a;
    // Both players exist by now: parties_des_paires has taken every pair through `prendre`, which
    // throws on an unknown one.
    a.blanc = &joueurs_.at(blanc);
    a.noir = &joueurs_.at(noir);
    nouveaux.push_back(a);
  }
  for (const auto& [ref, code] : jokers) {
    if (code != 2 && code != 6)
      throw std::invalid_argument("Code d'exemption invalide : " + std::to_string(code) + " (2 ou 6)");
    // A joker is an "F" row without opponent whose result code gives the points: 2 for a half, 6
    // for one.
    prendre(ref, Partie{"F", std::nullopt, code, false});
  }
  if (apres.empty()) return 0;
  UneEtape etape(*this);
  if (!ordre_donne) trier_fide(nouveaux, ronde);
  std::vector<std::pair<int, int>> ordre;
  // Read before the new rows are written, this gives the boards the round already had. They keep
  // their order and the new ones follow: boards A, B plus new games C, D give A, B, C, D. Byes
  // have no place in the list.
  for (const Appariement& a : appariements(ronde))
    if (a.noir) ordre.emplace_back(a.blanc->ref, a.noir->ref);
  for (const Appariement& a : nouveaux) ordre.emplace_back(a.blanc->ref, a.noir->ref);
  if (!ordre.empty()) ecrire_ordre_tables({{ronde, ordre}});
  std::vector<Ecriture> e;
  for (const auto& [ref, p] : apres) e.push_back({ref, ronde, p});
  ecrire_parties(e);
  // The boards are fixed last, once both their order and their games are written.
  figer_tables({ronde});
  etape.valider();
  // Counts pairs, not players: 10 games, a bye and 2 jokers return 13.
  return static_cast<int>(paires.size() + jokers.size());
}

void Tournoi::desapparier(int ronde, int ref) {
  const Partie p = partie_modifiable(ref, ronde);
  if (!p.appariee)
    throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " n'est pas apparié dans la ronde " +
                                interne::ronde_texte(ronde));
  // Both sides are emptied in the same write, or the opponent would still point to a player who
  // has left the game. A bye, or an opponent absent from the file, leaves one row.
  std::vector<Ecriture> e = {{ref, ronde, Partie{}}};
  if (*p.adv != EXEMPT_REF && joueurs_.count(*p.adv)) e.push_back({*p.adv, ronde, Partie{}});
  UneEtape etape(*this);
  ecrire_parties(e);
  Marques retraits;
  // A mark left behind would make a later result 5 of this player in this round read as 0-0.
  for (const auto& x : e)
    if (zero_zero_.count({ronde, x.ref})) retraits.insert({ronde, x.ref});
  if (!retraits.empty()) ecrire_zero_zero({}, retraits);
  etape.valider();
}

int Tournoi::tout_desapparier() {
  verifier_ecriture();
  std::vector<Ecriture> e;
  int tables = 0;
  for (const auto& [ref, j] : joueurs_)
    for (std::size_t r = 1; r < j.parties.size(); ++r) {
      if (!j.parties[r].appariee) continue;
      e.push_back({ref, static_cast<int>(r), Partie{}});
      // White's row stands for the game, so 10 games and a bye count as 11, the bye's player being
      // "B".
      if (j.parties[r].cl == "B") ++tables;
    }
  if (e.empty()) return 0;
  UneEtape etape(*this);
  ecrire_parties(e);
  ecrire_zero_zero({}, {}, true);  // marks another program added are gone with the pairings too
  std::map<int, std::vector<std::pair<int, int>>> ordres;
  std::set<int> rondes;
  for (int r = 1; r <= nbr_rondes(); ++r) {
    // An empty list for each round, paired or not, replaces whatever order was recorded for it.
    ordres[r] = {};
    rondes.insert(r);
  }
  ecrire_ordre_tables(ordres);
  figer_tables(rondes);
  etape.valider();
  return tables;
}

// Replaces the listed rounds and leaves the others alone; a round listed without pairs ends up
// unpaired. The result is the number of boards undone, byes included, not the number created.
int Tournoi::remplacer_appariements(const std::map<int, std::vector<std::pair<int, int>>>& tables,
                                    bool ordre_donne) {
  verifier_ecriture();
  std::map<std::pair<int, int>, Partie> apres;  // (Ref, round)
  int defaites = 0;
  Marques retraits;
  for (const auto& [ronde, paires] : tables) {
    verifier_ronde(ronde);
    for (const auto& [ref, j] : joueurs_) {
      const Partie& p = j.parties[static_cast<std::size_t>(ronde)];
      if (!p.appariee) continue;
      // The round is first emptied in `apres` alone, so the new pairs are checked against a free
      // round while file and memory still hold the old one.
      apres[{ref, ronde}] = Partie{};
      if (p.cl == "B") ++defaites;
      if (zero_zero_.count({ronde, ref})) retraits.insert({ronde, ref});
    }
    const int bye = paires.empty() ? 0 : code_bye();
    auto prendre = [&, ronde = ronde](int ref, Partie p) {
      const std::string nom = joueur_modifiable(ref).nom_complet();
      const auto deja = apres.find({ref, ronde});
      // The pending row wins over memory. If 12 had played 7, both are now free and {12, 9}
      // passes; a second pair {12, 4} then finds 12 seated and is refused. An absent player has no
      // pending row, so the "F" comes from memory.
      const Partie& avant = deja != apres.end() ? deja->second : partie_modifiable(ref, ronde);
      if (avant.appariee)
        throw std::invalid_argument(nom + " est déjà apparié dans la ronde " + interne::ronde_texte(ronde));
      if (avant.cl == "F")
        throw std::invalid_argument(nom + " est absent dans la ronde " + interne::ronde_texte(ronde));
      apres[{ref, ronde}] = p;
    };
    parties_des_paires(paires, bye, prendre);
  }
  // Each round's boards as listed, or in FIDE order from the scores as they stand now, fixed with the
  // pairing.
  std::map<int, std::vector<std::pair<int, int>>> ordres;
  for (const auto& [ronde, paires] : tables) {
    std::vector<Appariement> jeux;
    for (const auto& [blanc, noir] : paires) {
      if (noir == EXEMPT_REF) continue;
      Appariement a;
      a.blanc = &joueurs_.at(blanc);
      a.noir = &joueurs_.at(noir);
      jeux.push_back(a);
    }
    if (!ordre_donne) trier_fide(jeux, ronde);
    // The entry is created even when the round has no games, so an empty order is written for it.
    auto& ordre = ordres[ronde];
    for (const Appariement& a : jeux) ordre.emplace_back(a.blanc->ref, a.noir->ref);
  }
  // The order lands with the boards: the step's keys follow its commit.
  UneEtape etape(*this);
  std::vector<Ecriture> e;
  for (const auto& [cle, p] : apres) e.push_back({cle.first, cle.second, p});
  if (!e.empty()) ecrire_parties(e);
  ecrire_ordre_tables(ordres);
  if (!retraits.empty()) ecrire_zero_zero({}, retraits);
  // The rounds are paired anew: their boards are numbered afresh, then fixed.
  std::set<int> rondes;
  for (const auto& [ronde, paires] : tables) {
    rondes.insert(ronde);
    // Without this, a game that returns with the same key would keep its old number in
    // appliquer_tables_figees.
    tables_figees_.erase(ronde);
    oublier_appariements();
  }
  figer_tables(rondes);
  etape.valider();
  return defaites;
}

void Tournoi::set_resultat(int ronde, int ref, int code) {
  if (code < 0 || code > 7)
    throw std::invalid_argument("Code de résultat invalide : " + std::to_string(code));
  // A copy, because the row in memory is rewritten below.
  const Partie p = partie_modifiable(ref, ronde);
  if (!p.appariee)
    throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " n'est pas apparié dans la ronde " +
                                interne::ronde_texte(ronde));
  // Code 7, the 0-0, has no stored value of its own: both rows get 5 and a mark beside them, which
  // est_zero_zero reads back as 7.
  int stocke = code == 7 ? 5 : code;
  std::vector<Ecriture> e;
  bool adversaire = *p.adv != EXEMPT_REF && joueurs_.count(*p.adv);
  Partie moi = p;
  moi.res = stocke;
  if (adversaire) {
    Partie lui = joueurs_.at(*p.adv).parties[static_cast<std::size_t>(ronde)];
    // The opponent gets the mirrored code: 3 gives 1, 4 gives 6, while 0, 2 and 5 stay as they
    // are.
    lui.res = resultat_inverse(stocke);
    // White's line first.
    if (p.cl == "B")
      e = {{ref, ronde, moi}, {*p.adv, ronde, lui}};
    else
      e = {{*p.adv, ronde, lui}, {ref, ronde, moi}};
  } else {
    e = {{ref, ronde, moi}};
  }
  UneEtape etape(*this);
  ecrire_parties(e);
  Marques ajouts, retraits;
  for (const auto& x : e) {
    // Marks are compared with those already held, so that entering the same result twice sends no
    // change of marks.
    const bool marque = zero_zero_.count({ronde, x.ref}) > 0;
    if (code == 7 && !marque) ajouts.insert({ronde, x.ref});
    if (code != 7 && marque) retraits.insert({ronde, x.ref});
  }
  if (!ajouts.empty() || !retraits.empty()) ecrire_zero_zero(ajouts, retraits);
  etape.valider();
}

// Either player of the game will do: the two colours are exchanged and each player keeps his own
// result. The 0-0 marks, held by player, need no change.
void Tournoi::permuter(int ronde, int ref_blanc) {
  const Partie p = partie_modifiable(ref_blanc, ronde);
  if (!p.appariee || *p.adv == EXEMPT_REF || !joueurs_.count(*p.adv))
    throw std::invalid_argument("Impossible de permuter les couleurs d'un exempt");
  Partie moi = p;
  Partie lui = joueurs_.at(*p.adv).parties[static_cast<std::size_t>(ronde)];
  std::swap(moi.cl, lui.cl);
  ecrire_parties({{ref_blanc, ronde, moi}, {*p.adv, ronde, lui}});
}

// Codes 2 and 6 write an exemption over a free round or an absence; code 0 empties the slot,
// whichever of these it held.
void Tournoi::joker(int ref, int ronde, int code) {
  if (code != 0 && code != 2 && code != 6)
    throw std::invalid_argument("Code d'exemption invalide : " + std::to_string(code) + " (0, 2 ou 6)");
  const Partie& p = partie_modifiable(ref, ronde);
  if (p.appariee) throw std::invalid_argument("Le joueur est apparié dans cette ronde");
  ecrire_parties({{ref, ronde, code == 0 ? Partie{} : Partie{"F", std::nullopt, code, false}}});
}

void Tournoi::forfait(int ref, int ronde) {
  const Partie& p = partie_modifiable(ref, ronde);
  if (p.appariee) throw std::invalid_argument("Le joueur est apparié dans cette ronde");
  // The same "F" row as a joker, but with code 0, hence no points.
  ecrire_parties({{ref, ronde, Partie{"F", std::nullopt, 0, false}}});
}

void Tournoi::rappeler(int ref, int ronde) { rappels(ref, {ronde}); }

// One paired round in the list makes abandonner throw, and then none of the rounds is written.
void Tournoi::forfaits(int ref, const std::vector<int>& rondes) { abandonner(ref, rondes, {}); }

// Unlike forfaits, this passes over paired rounds silently, as revenir does.
void Tournoi::rappels(int ref, const std::vector<int>& rondes) { revenir(ref, rondes, {}); }

void Tournoi::forfait_general(int ref, int ronde) {
  std::vector<int> rondes;
  for (int r = ronde; r <= nbr_rondes(); ++r) {
    const Partie& p = partie_modifiable(ref, r);
    // Rounds already recorded as plain absences are left out. A joker is kept in the list and
    // loses its points; a paired round is kept too, and makes forfaits refuse the whole request.
    if (!(p.cl == "F" && p.res == 0 && !p.appariee)) rondes.push_back(r);
  }
  forfaits(ref, rondes);
}

void Tournoi::retour_definitif(int ref, int ronde) {
  std::vector<int> rondes;
  for (int r = ronde; r <= nbr_rondes(); ++r) rondes.push_back(r);
  rappels(ref, rondes);
}

// Appends two rows per round, White's first, and writes nothing itself. It may throw with `e`
// partly filled, so the callers write after it has returned.
void Tournoi::ajouter_resultats(std::vector<Ecriture>& e, int ref, const std::vector<int>& rondes, int code) {
  for (int r : rondes) {
    const Partie& p = partie_modifiable(ref, r);
    if (!p.appariee || *p.adv == EXEMPT_REF || !joueurs_.count(*p.adv))
      throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " n'a pas d'adversaire dans la ronde " +
                                  interne::ronde_texte(r));
    Partie moi = p;
    moi.res = code;
    Partie lui = joueurs_.at(*p.adv).parties[static_cast<std::size_t>(r)];
    lui.res = resultat_inverse(code);
    if (p.cl == "B") {
      e.push_back({ref, r, moi});
      e.push_back({*p.adv, r, lui});
    } else {
      e.push_back({*p.adv, r, lui});
      e.push_back({ref, r, moi});
    }
  }
}

// The two lists must match the games: a paired round among `libres` throws, and so does an
// unpaired one among `apparies`. All the rounds go out in one write.
void Tournoi::abandonner(int ref, const std::vector<int>& libres, const std::vector<int>& apparies) {
  std::vector<Ecriture> e;
  for (int r : libres) {
    if (partie_modifiable(ref, r).appariee)
      throw std::invalid_argument(joueurs_.at(ref).nom_complet() + " est apparié dans la ronde " +
                                  interne::ronde_texte(r));
    e.push_back({ref, r, Partie{"F", std::nullopt, 0, false}});
  }
  // Code 4 gives the player no point and the opponent code 6, worth 1 point.
  ajouter_resultats(e, ref, apparies, 4);
  if (!e.empty()) ecrire_parties(e);
}

void Tournoi::revenir(int ref, const std::vector<int>& absences, const std::vector<int>& apparies) {
  std::vector<Ecriture> e;
  for (int r : absences) {
    const Partie& p = partie_modifiable(ref, r);
    // Plain absences alone are lifted: "F" with code 0 is emptied, "F" with 2 or 6 is a joker and
    // stays.
    if (p.appariee || p.cl != "F" || p.res == 2 || p.res == 6) continue;
    e.push_back({ref, r, Partie{}});
  }
  // Code 0 mirrors to 0, so both players' results are cleared and the game is to be played again
  // as far as etat_ronde can tell.
  ajouter_resultats(e, ref, apparies, 0);
  if (!e.empty()) ecrire_parties(e);
}

void Tournoi::_set_partie(int ref, int ronde, const std::string& cl, std::optional<int> adv, int res) {
  // Called for its checks; the reference is not used.
  partie_modifiable(ref, ronde);
  // The `false` is provisional: "B" with opponent 5 becomes a paired row in ecrire_parties. An
  // empty class is stored as "R", an opponent of 0 or less as none, and the opponent's own row is
  // not touched.
  ecrire_parties(
      {{ref, ronde, Partie{cl.empty() ? "R" : cl, adv && *adv > 0 ? adv : std::nullopt, res, false}}});
}

}  // namespace qovi::db
