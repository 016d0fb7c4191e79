// What memory says of the players, rounds and boards: points, numbers, the boards in their order.
#include "fichier/tournoi.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <limits>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "berger/berger.h"
#include "export/journal.h"
#include "fichiers.h"
#include "fichier/attente_disque.h"
#include "fichier/identite/identite.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "fichier/mdb/import_access.h"
#include "fichier/odbc/pannes.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Missing or unreadable entries count as 0. The value is clamped before the cast, so 3000000000
// gives the largest int and not a wrapped, perhaps negative, number.
int entier_info(const std::map<std::string, std::string>& info, const std::string& cle) {
  auto it = info.find(cle);
  if (it == info.end()) return 0;
  auto n = entier(Valeur{it->second});
  if (!n) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>(*n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Board label in a numbering format: a prefix, then as many 9s as the width.
std::string libelle(int numero, const std::string& format) {
  // With format "T99", `fin` stops at 1 and the width is 2: 7 gives "T07", and 123 gives "T123",
  // since digits are not cut. A format without final 9s is a bare prefix.
  std::size_t fin = format.size();
  while (fin > 0 && format[fin - 1] == '9') --fin;
  std::string chiffres = std::to_string(numero);
  std::size_t largeur = format.size() - fin;
  if (chiffres.size() < largeur) chiffres.insert(0, largeur - chiffres.size(), '0');
  return format.substr(0, fin) + chiffres;
}

// FIDE title order for pairing numbers (older codes of women's titles included).
int rang_titre(const Valeur& v) {
  // The rank is the position in this list, so a smaller one is better; no title or an unknown one
  // ranks 6, after the rest.
  static const char* const ordre[] = {"g", "m", "gf", "f", "mf", "ff"};
  std::string t = texte(v);
  // tolower is undefined for negative values, which a plain char may hold for accented letters,
  // hence the cast.
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "wg") t = "gf";
  if (t == "wm") t = "mf";
  if (t == "wf") t = "ff";
  for (int i = 0; i < 6; ++i)
    if (t == ordre[i]) return i;
  return 6;
}

}  // namespace

// ---------------------------------------------------------------- results

double points_resultat(int code) {
  // Codes 2, 3 and 6 bring points; the others, 0 for no result among them, bring none.
  switch (code) {
    case 2:
      return 0.5;
    case 3:
    case 6:
      return 1.0;
    default:
      return 0.0;
  }
}

int resultat_inverse(int code) {
  // The table is its own inverse: 1 and 3 change places, as do 4 and 6, and the rest map to
  // themselves. Mirroring twice returns the first code. A code outside 0 to 7 gives 0.
  static const int inverse[] = {0, 3, 2, 1, 6, 5, 4, 7};
  return code >= 0 && code <= 7 ? inverse[code] : 0;
}

// ---------------------------------------------------------------- player

std::string Joueur::nom_complet() const {
  std::string nom = interne::sans_blancs(texte(champ(fiche, "Nom")));
  std::string prenom = interne::sans_blancs(texte(champ(fiche, "Prenom")));
  // The space is added when both parts are present, so a lone name carries no stray blank.
  return prenom.empty() ? nom : nom.empty() ? prenom : nom + " " + prenom;
}

// Sums the result codes of rounds 1 to n, byes and jokers included since they hold codes too. With
// n at 0 the total is 0, and an n past the last slot stops there; trier_fide passes ronde - 1 to
// get the score before a round.
double Joueur::points(int n) const {
  double total = 0;
  for (int r = 1; r <= n && r < static_cast<int>(parties.size()); ++r)
    total += points_resultat(parties[static_cast<std::size_t>(r)].res);
  return total;
}

std::optional<int> Joueur::premiere_ronde_appariee() const {
  // A bye counts as paired here, an absence or a joker does not.
  for (std::size_t r = 1; r < parties.size(); ++r)
    if (parties[r].appariee) return static_cast<int>(r);
  return std::nullopt;
}

// Looks at the class alone, so jokers count as absences. Without the first test, n at 0 would skip
// the loop and return true for everybody.
bool Joueur::forfait_general(int n) const {
  if (n < 1 || n >= static_cast<int>(parties.size())) return false;
  for (int r = 1; r <= n; ++r)
    if (parties[static_cast<std::size_t>(r)].cl != "F") return false;
  return true;
}

// ---------------------------------------------------------------- rounds

int Tournoi::nbr_rondes() const { return std::clamp(entier_info(info, "NbrRondes"), 0, NB_RONDES_MAX); }
int Tournoi::ronde_active() const { return std::clamp(entier_info(info, "RondeActive"), 0, nbr_rondes()); }

// The result also names the player field that numeros_classement reads, so whatever is not
// "Rapide" or "Blitz" falls back to "Elo".
std::string Tournoi::classement() const {
  std::string c = interne::sans_blancs(info_de("ClassElo").value_or(""));
  return c == "Rapide" || c == "Blitz" ? c : "Elo";
}

// Searches from the last round down and stops at the first paired player, a bye included; 0 means
// nothing is paired.
int Tournoi::derniere_ronde() const {
  for (int r = nbr_rondes(); r >= 1; --r)
    for (const auto& [ref, j] : joueurs_)
      if (j.parties[static_cast<std::size_t>(r)].appariee) return r;
  return 0;
}

std::string Tournoi::etat_ronde(int ronde) const {
  if (ronde < 1 || ronde > nbr_rondes()) return "Vide";
  bool appariee = false;
  bool complete = true;
  for (const auto& [ref, j] : joueurs_) {
    const Partie& p = j.parties[static_cast<std::size_t>(ronde)];
    if (!p.appariee) continue;
    appariee = true;
    // A bye does not keep a round open, even with code 0, as code_bye gives it in a round robin.
    if (*p.adv != EXEMPT_REF && p.res == 0) complete = false;
  }
  // `complete` is still true when no paired row was met, so the empty round must be told apart
  // first.
  if (!appariee) return "Vide";
  return complete ? "Termine" : "EnCours";
}

// Stops at the first round that is not finished: if 1, 2 and 4 are finished and 3 is under way,
// the answer is 2.
int Tournoi::derniere_ronde_complete() const {
  int derniere = 0;
  for (int r = 1; r <= nbr_rondes() && etat_ronde(r) == "Termine"; ++r) derniere = r;
  return derniere;
}

// A Swiss pairs one round at a time: its last paired round is the one being played.
int Tournoi::ronde_en_cours() const {
  return berger::est_toutes_rondes(*this) ? berger::ronde_en_cours(*this) : derniere_ronde();
}

// ---------------------------------------------------------------- players

const Joueur* Tournoi::joueur(int ref) const {
  auto it = joueurs_.find(ref);
  return it == joueurs_.end() ? nullptr : &it->second;
}

std::vector<Joueur*> Tournoi::liste_joueurs() {
  oublier_appariements();  // the caller may change the games
  std::vector<Joueur*> l;
  for (int ref : ordre_) l.push_back(&joueurs_.at(ref));
  return l;
}

// This overload hands out const players, so the kept boards can stay as they are.
std::vector<const Joueur*> Tournoi::liste_joueurs() const {
  std::vector<const Joueur*> l;
  for (int ref : ordre_) l.push_back(&joueurs_.at(ref));
  return l;
}

// Absent players and holders of a joker are listed too, being unpaired.
std::vector<const Joueur*> Tournoi::non_apparies(int ronde) const {
  std::vector<const Joueur*> l;
  if (ronde < 1 || ronde > nbr_rondes()) return l;
  for (const Joueur* j : liste_joueurs())
    if (!j->parties[static_cast<std::size_t>(ronde)].appariee) l.push_back(j);
  return l;
}

// The numbers are kept while an AppariementsRetenus lives and no write step is running; otherwise
// they are worked out at each call.
std::map<int, int> Tournoi::tpn() const {
  if (!retenus_ || etape_) return calculer_tpn();
  if (!retenus_->tpn) retenus_->tpn = calculer_tpn();
  return *retenus_->tpn;
}

std::map<int, int> Tournoi::calculer_tpn() const {
  // A round robin uses its own numbers if it has a complete set; an empty answer falls back to the
  // ranking.
  if (berger::est_toutes_rondes(*this))
    if (auto numeros = berger::numeros_complets(*this); !numeros.empty()) return numeros;
  return numeros_classement();
}

// Numbers the players from 1 by rating, highest first, then title, name and reference. At 1800
// each, a "g" (rank 0) comes before an "f" (rank 3). A missing rating counts as 0 and so comes
// after the positive ones.
std::map<int, int> Tournoi::numeros_classement() const {
  const std::string cl = classement();
  // Each player's key read once: a comparison reading the record's fields costs a large field dearly.
  struct Cle {
    long long cote;
    int titre;
    std::string nom;
    int ref;
  };
  std::vector<Cle> cles;
  cles.reserve(ordre_.size());
  for (const Joueur* j : liste_joueurs())
    cles.push_back({entier(champ(j->fiche, cl)).value_or(0), rang_titre(champ(j->fiche, "FideTitre")),
                    interne::majuscules(j->nom_complet()), j->ref});
  std::stable_sort(cles.begin(), cles.end(), [](const Cle& a, const Cle& b) {
    if (a.cote != b.cote) return a.cote > b.cote;
    if (a.titre != b.titre) return a.titre < b.titre;
    if (a.nom != b.nom) return a.nom < b.nom;
    // The reference settles players equal in everything else, so the numbers do not depend on the
    // order of the list.
    return a.ref < b.ref;
  });
  std::map<int, int> numeros;
  for (std::size_t i = 0; i < cles.size(); ++i) numeros[cles[i].ref] = static_cast<int>(i + 1);
  return numeros;
}

bool Tournoi::est_zero_zero(int ronde, int ref) const {
  const Joueur* j = joueur(ref);
  if (!j || ronde < 1 || ronde >= static_cast<int>(j->parties.size())) return false;
  // Result and mark must agree: a mark beside another result is ignored, and a 5 without a mark
  // stays a 5.
  return j->parties[static_cast<std::size_t>(ronde)].res == 5 && zero_zero_.count({ronde, ref}) > 0;
}

std::vector<Appariement> Tournoi::parties_ronde(int ronde) const {
  std::vector<Appariement> jeux;
  if (ronde < 1 || ronde > nbr_rondes()) return jeux;
  for (const Joueur* j : liste_joueurs()) {
    const Partie& p = j->parties[static_cast<std::size_t>(ronde)];
    // Each game is held by two rows; taking White's lists it once. The bye's player is "B" and so
    // comes through as well, with no opponent.
    if (!p.appariee || p.cl != "B") continue;
    Appariement a;
    a.blanc = j;
    a.noir = *p.adv == EXEMPT_REF ? nullptr : joueur(*p.adv);
    if (*p.adv != EXEMPT_REF && !a.noir) continue;  // opponent missing from the file
    a.res = est_zero_zero(ronde, j->ref) ? 7 : p.res;
    jeux.push_back(a);
  }
  return jeux;
}

// FIDE board order: the pair's higher score before the round, then its total, then its better
// pairing number; the bye last.
void Tournoi::trier_fide(std::vector<Appariement>& jeux, int ronde) const {
  // With fewer than two games there is nothing to order, and the pairing numbers need not be
  // worked out.
  if (jeux.size() < 2) return;
  const auto numeros = tpn();
  // The missing opponent of a bye gets a number above any real one, so the smaller of the two is
  // White's.
  auto numero = [&](const Joueur* j) { return j ? numeros.at(j->ref) : 1 << 30; };
  // Each game's key computed once, the games then moved into their order.
  using Score = std::tuple<double, double, int>;
  std::vector<std::pair<Score, std::size_t>> cles;
  cles.reserve(jeux.size());
  for (std::size_t i = 0; i < jeux.size(); ++i) {
    const Appariement& x = jeux[i];
    const double pb = x.blanc->points(ronde - 1), pn = x.noir ? x.noir->points(ronde - 1) : 0;
    // The number is negated because the sort puts larger keys first. Scores 3 and 2.5 with best
    // number 5 give (3, 5.5, -5), which goes before (3, 5.5, -8).
    cles.emplace_back(Score(std::max(pb, pn), pb + pn, -std::min(numero(x.blanc), numero(x.noir))), i);
  }
  std::stable_sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
    const bool exempt_a = !jeux[a.second].noir, exempt_b = !jeux[b.second].noir;
    // When one of the two is a bye, `a` goes first exactly if `b` is the bye, whatever the scores.
    if (exempt_a != exempt_b) return exempt_b;
    return a.first > b.first;
  });
  std::vector<Appariement> tries;
  tries.reserve(jeux.size());
  // Games are moved after the sort is over, because its comparison still reads `jeux` through the
  // indexes.
  for (const auto& [score, i] : cles) tries.push_back(std::move(jeux[i]));
  jeux = std::move(tries);
}

// The boards as FIDE order alone would give them: neither the recorded order nor the fixed numbers
// are consulted.
std::vector<Appariement> Tournoi::appariements_calcules(int ronde) const {
  auto jeux = parties_ronde(ronde);
  trier_fide(jeux, ronde);
  numeroter(jeux);
  return jeux;
}

// Guards may be nested: `premier_` notes, before the store is created, whether this one opens it.
Tournoi::AppariementsRetenus::AppariementsRetenus(const Tournoi& t) : t_(t), premier_(!t.retenus_) {
  if (premier_) t_.retenus_.emplace();
}

Tournoi::AppariementsRetenus::~AppariementsRetenus() {
  // An inner guard leaves the store to the outer one, which still counts on it.
  if (premier_) t_.retenus_.reset();
}

std::vector<Appariement> Tournoi::appariements(int ronde) const {
  // Inside a write the games change under the reader: built afresh each time.
  if (!retenus_ || etape_) return construire_appariements(ronde);
  auto& rondes = retenus_->rondes;
  auto it = rondes.find(ronde);
  // What is kept is the finished list, sorted and numbered; callers get a copy they may change.
  if (it == rondes.end()) it = rondes.emplace(ronde, construire_appariements(ronde)).first;
  return it->second;
}

std::vector<Appariement> Tournoi::construire_appariements(int ronde) const {
  auto jeux = parties_ronde(ronde);
  if (jeux.empty()) return jeux;
  auto fixe = ordre_tables_.find(ronde);
  if (fixe == ordre_tables_.end()) {
    trier_fide(jeux, ronde);
  } else {
    std::map<std::pair<int, int>, std::size_t> place;
    // Places run from 0 in the recorded order. A game recorded twice keeps its first place, as
    // emplace does not overwrite.
    for (const auto& [blanc, noir] : fixe->second) place.emplace(interne::cle_jeu(blanc, noir), place.size());
    const std::size_t apres = place.size();
    // With three games recorded, they rank 0 to 2, a game not recorded ranks 3 and the bye 4.
    auto rang = [&](const Appariement& a) {
      if (!a.noir) return apres + 1;  // the bye stays last
      auto it = place.find(interne::cle_jeu(a));
      return it == place.end() ? apres : it->second;
    };
    // The fixed order places each game it holds; FIDE order parts only those it leaves level, the
    // games it lacks and the byes.
    std::size_t hors_ordre = 0, exempts = 0;
    for (const Appariement& a : jeux) {
      if (!a.noir)
        ++exempts;
      else if (!place.contains(interne::cle_jeu(a)))
        ++hors_ordre;
    }
    if (hors_ordre > 1 || exempts > 1) trier_fide(jeux, ronde);
    // The sort must be stable: games of equal rank keep the FIDE order just given to them.
    std::stable_sort(jeux.begin(), jeux.end(),
                     [&](const Appariement& a, const Appariement& b) { return rang(a) < rang(b); });
  }
  numeroter(jeux);
  // Comes after numeroter, because a game without a fixed number starts from its computed one.
  appliquer_tables_figees(jeux, ronde);
  return jeux;
}

// Games the round was paired with keep their numbers (the labels follow today's format); a game added
// since, and then the bye, take their computed numbers unless a kept game holds them, and else the
// numbers after the last.
void Tournoi::appliquer_tables_figees(std::vector<Appariement>& jeux, int ronde) const {
  auto figees = tables_figees_.find(ronde);
  if (figees == tables_figees_.end()) return;
  ReglageTables reglage = reglage_tables(*this);
  std::set<int> pris, initiaux;
  int dernier = 0, dernier_initial = 0;
  std::vector<Appariement*> autres;
  // Tells whether a game has been added since the numbers were fixed. If so, the bye gives up its
  // own fixed number, or it could stand before the new game.
  const bool ajouts = std::any_of(jeux.begin(), jeux.end(), [&](const Appariement& a) {
    return a.noir && !figees->second.contains(interne::cle_jeu(a));
  });
  for (auto& a : jeux) {
    auto it = figees->second.find(interne::cle_jeu(a));
    // The bye stays after the games, those added since included.
    if (it == figees->second.end() || (ajouts && !a.noir)) {
      autres.push_back(&a);
      continue;
    }
    const NumerosFiges& n = it->second;
    a.board = n.board;
    a.initial = n.initial;
    // A text in `fixe` means the game sat at a player's fixed board. That text is shown as it was
    // recorded, and the place it left is labelled beside it.
    a.deplacee = !n.fixe.empty();
    a.no_table = a.deplacee ? n.fixe : libelle(a.board, reglage.format);
    a.no_initial = a.deplacee ? libelle(a.initial, reglage.format) : "";
    pris.insert(a.board);
    initiaux.insert(a.initial);
    dernier = std::max(dernier, a.board);
    dernier_initial = std::max(dernier_initial, a.initial);
  }
  // None of the games has a fixed number to respect, so the computed ones stand.
  if (autres.size() == jeux.size()) return;
  for (Appariement* a : autres) {
    // With 1, 2 and 3 fixed, an added game computed as 2 moves to 4, and a bye computed as 5 keeps
    // it. Place and board are settled separately, since a game at a fixed board has two different
    // numbers.
    if (initiaux.contains(a->initial)) a->initial = ++dernier_initial;
    initiaux.insert(a->initial);
    dernier_initial = std::max(dernier_initial, a->initial);
    if (!pris.contains(a->board)) {
      pris.insert(a->board);
      dernier = std::max(dernier, a->board);
      continue;
    }
    a->board = ++dernier;
    pris.insert(a->board);
    // The labels from numeroter belonged to the number just given up, so they are made again and
    // the fixed board is dropped.
    a->deplacee = false;
    a->no_initial.clear();
    a->no_table = libelle(a->board, reglage.format);
  }
  // New numbers may no longer follow the list's order. This must come after the loop, as `autres`
  // points at elements of `jeux`.
  std::stable_sort(jeux.begin(), jeux.end(),
                   [](const Appariement& a, const Appariement& b) { return a.initial < b.initial; });
}

// Board numbers and labels over games in board order: fixed boards, holes, the format.
void Tournoi::numeroter(std::vector<Appariement>& jeux) const {
  ReglageTables reglage = reglage_tables(*this);
  auto fixe = [&](const Joueur* j) -> int {
    if (!j) return 0;
    auto n = entier(champ(j->fiche, "Fixe")).value_or(0);
    // Values outside 1 to 1000 count as no fixed board, for which 0 stands below.
    return n >= 1 && n <= 1000 ? static_cast<int>(n) : 0;
  };
  auto texte_fixe = [&](const Joueur* j, int n) {
    auto it = reglage.textes_fixes.find(j->ref);
    return it != reglage.textes_fixes.end() ? it->second : std::to_string(n);
  };
  // Each game's two fixed boards read once: a field of thousands reads them again below.
  std::vector<std::pair<int, int>> fixes_jeux;
  fixes_jeux.reserve(jeux.size());
  // The labels of fixed boards are gathered over the whole round before numbering starts, so that
  // an early game can avoid the board of a later one.
  std::set<std::string> fixes;
  for (const auto& a : jeux) {
    fixes_jeux.emplace_back(fixe(a.blanc), fixe(a.noir));
    if (fixes_jeux.back().first) fixes.insert(texte_fixe(a.blanc, fixes_jeux.back().first));
    if (fixes_jeux.back().second) fixes.insert(texte_fixe(a.noir, fixes_jeux.back().second));
  }
  bool trous = garder_trous();
  int suivant = reglage.depart;
  int initial = reglage.depart;
  auto prochain = [&] {
    while (trous && fixes.count(libelle(suivant, reglage.format))) ++suivant;
    return suivant++;
  };
  for (std::size_t i = 0; i < jeux.size(); ++i) {
    Appariement& a = jeux[i];
    const auto [fixe_blanc, fixe_noir] = fixes_jeux[i];
    a.initial = initial++;
    // White's fixed board wins when both players have one. A bye gets an ordinary number even if
    // its player has a fixed board.
    const Joueur* porteur = !a.noir ? nullptr : fixe_blanc ? a.blanc : fixe_noir ? a.noir : nullptr;
    if (porteur) {
      // With holes the game's place is the board it leaves empty, counted like every other board.
      if (trous) a.initial = prochain();
      a.board = porteur == a.blanc ? fixe_blanc : fixe_noir;
      a.no_table = texte_fixe(porteur, a.board);
      a.deplacee = true;
      a.no_initial = libelle(a.initial, reglage.format);
    } else {
      a.board = prochain();
      // With holes the place follows the board, reserved numbers skipped; without them it is the
      // plain rank set above.
      if (trous) a.initial = a.board;
      a.no_table = libelle(a.board, reglage.format);
    }
  }
}

}  // namespace qovi::db
