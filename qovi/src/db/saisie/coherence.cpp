/*
 * Checks a tournament's records for pairings and results that contradict each other, then words
 * the findings as a summary or a report. controler settles the last round to read and the kind of
 * tournament, and runs one Controle over the rounds in ascending order. That pass reports faults
 * within a round and fills the lists of meetings, forfeits and byes, so repetitions and
 * exempts_repetes must come after it. couleurs rereads the records by itself. The findings are
 * finally sorted by round, a grouping that texte relies on for its headings.
 */
#include "saisie/coherence.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "berger/berger.h"
#include "coupe/coupe.h"
#include "reference/referentiel.h"

namespace qovi::db::coherence {

namespace {

constexpr int JOUEES[] = {1, 2, 3, 7};
constexpr int NON_JOUEE[] = {0, 2, 6};
// A paired game lost, won or lost by both on forfeit: no game was played.
constexpr int FORFAITS[] = {4, 5, 6};

bool parmi(int code, std::span<const int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string couleur(const std::string& cl) { return cl == "B" ? "Blancs" : "Noirs"; }
bool joue(const Partie& p) { return p.cl == "B" || p.cl == "N"; }

std::string liste_rondes(const std::vector<int>& rondes) {
  return fmt::format("{}", fmt::join(rondes, ", "));
}

using Paire = std::pair<int, int>;

// Lists keyed by a value, kept in the order their keys first appeared.
template <class Cle>
struct Listes {
  std::vector<std::pair<Cle, std::vector<int>>> entrees;
  std::map<Cle, std::size_t> index;
  void ajouter(const Cle& cle, int ronde) {
    // index holds positions in entrees, which stay valid as the vector grows because no entry is
    // removed. The size passed here is the slot the new key takes on the next line.
    auto [it, nouveau] = index.try_emplace(cle, entrees.size());
    if (nouveau) entrees.push_back({cle, {}});
    entrees[it->second].second.push_back(ronde);
  }
};

class Controle {
 public:
  Controle(const Tournoi& t, int limite) : t_(t), joueurs_(t.liste_joueurs()), limite_(limite) {}

  // Falls back to the number when the Ref is empty, unknown or belongs to a player with a blank
  // name; an empty Ref reads as « Ref 0 ».
  std::string nom(std::optional<int> ref) const {
    if (const Joueur* j = ref ? t_.joueur(*ref) : nullptr)
      if (std::string n = j->nom_complet(); !n.empty()) return n;
    return fmt::format("Ref {}", ref.value_or(0));
  }

  static std::string res(int code) {
    if (code < 0 || code >= static_cast<int>(RES_STR.size()) || RES_STR[code].empty())
      return "pas de résultat";
    return std::string(RES_STR[code]);
  }

  // The record as the checks read it: a played 0-0 carries its own code.
  Partie partie(const Joueur& j, int r) const {
    // Copied, since the code may be replaced below; at() throws on a round without a record. Left
    // at 5, a played 0-0 would match FORFAITS and drop out of the count of repeated games.
    Partie p = j.parties.at(static_cast<std::size_t>(r));
    if (p.res == 5 && t_.est_zero_zero(r, j.ref)) p.res = RES_ZERO_ZERO;
    return p;
  }

  // Call it once per round, in ascending order: the member lists append r, and the later checks
  // take back() as the latest round. vus starts empty here, so a pair is judged once in each
  // round.
  void ronde(int r, std::vector<Anomalie>& sortie) {
    std::set<Paire> vus;
    // Holds the Refs of the players with a bye, not a count.
    std::vector<int> nb_exempts;
    for (const Joueur* j : joueurs_) examiner(*j, r, vus, nb_exempts, sortie);
    if (nb_exempts.size() >= 2) {
      std::vector<std::string> noms;
      for (int ref : nb_exempts) noms.push_back(nom(ref));
      sortie.push_back(
          {std::string(ERREUR), r, fmt::format("Plusieurs exempts : {}", fmt::join(noms, ", "))});
    }
  }

  void repetitions(int permises, std::vector<Anomalie>& sortie) const {
    auto liste = rencontres_.entrees;
    // Orders the pairs by their round lists, compared element by element: {1, 3} comes before {2,
    // 3}. Both warnings land on round 3, and the stable sort in controler keeps them in this
    // order.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [paire, rondes] : liste) {
      const auto forfaits = forfaits_.find(paire);
      const std::set<int> sans_partie = forfaits == forfaits_.end() ? std::set<int>{} : forfaits->second;
      // Every forfeit round is also in rondes, so the unsigned subtraction cannot go below zero.
      // Three meetings with one forfeit leave 3 - 1 = 2 games, over a limit of 1, hence a warning.
      if (static_cast<int>(rondes.size() - sans_partie.size()) > permises)
        sortie.push_back({std::string(AVERTISSEMENT), rondes.back(),
                          "Déjà joué : " + nom(paire.first) + " et " + nom(paire.second) +
                              " se sont rencontrés aux rondes " + liste_rencontres(rondes, sans_partie)});
    }
  }

  // A round whose pairing ended in a forfeit is named as such: the two did not play then.
  static std::string liste_rencontres(const std::vector<int>& rondes, const std::set<int>& forfaits) {
    std::vector<std::string> textes;
    for (int r : rondes)
      textes.push_back(forfaits.count(r) ? fmt::format("{} (forfait)", r) : std::to_string(r));
    return fmt::format("{}", fmt::join(textes, ", "));
  }

  void exempts_repetes(std::vector<Anomalie>& sortie) const {
    for (const auto& [ref, rondes] : exempts_.entrees)
      if (rondes.size() >= 2)
        sortie.push_back({std::string(AVERTISSEMENT), rondes.back(),
                          nom(ref) + " exempt plusieurs fois (rondes " + liste_rondes(rondes) + ")"});
  }

  void couleurs(int fin, std::vector<Anomalie>& sortie) const {
    for (const Joueur* j : joueurs_) {
      std::string suite;
      int ecart = 0;
      bool serie_signalee = false, ecart_signale = false;
      for (int r = 1; r <= fin; ++r) {
        Partie p = partie(*j, r);
        // Byes, forfeits and unpaired rounds are skipped without breaking a run, while a paired
        // game still without a result counts. B, B, forfeit, B gives BBB, so the run and a
        // difference of 3 are both reported at round 4.
        if (!joue(p) || !p.adv || *p.adv == EXEMPT_REF || !(p.res == 0 || parmi(p.res, JOUEES))) continue;
        suite += p.cl;
        ecart += p.cl == "B" ? 1 : -1;
        std::size_t n = suite.size();
        if (!serie_signalee && n >= 3 && suite[n - 1] == suite[n - 2] && suite[n - 2] == suite[n - 3]) {
          serie_signalee = true;
          sortie.push_back({std::string(AVERTISSEMENT), r,
                            nom(j->ref) + " : trois fois de suite les " + couleur(p.cl) +
                                " (rondes jouées jusqu'à la " + std::to_string(r) + ")"});
        }
        if (!ecart_signale && std::abs(ecart) > 2) {
          ecart_signale = true;
          sortie.push_back({std::string(AVERTISSEMENT), r,
                            nom(j->ref) + " : " + std::to_string(std::abs(ecart)) + " " +
                                (ecart > 0 ? "Blancs" : "Noirs") + " de plus que de " +
                                (ecart > 0 ? "Noirs" : "Blancs") + " à la ronde " + std::to_string(r)});
        }
      }
    }
  }

 private:
  void erreur(int r, std::string texte, std::vector<Anomalie>& sortie) {
    sortie.push_back({std::string(ERREUR), r, std::move(texte)});
  }

  void examiner(const Joueur& j, int r, std::set<Paire>& vus, std::vector<int>& nb_exempts,
                std::vector<Anomalie>& sortie) {
    // Names are built for the texts only: a sound round of thousands of players writes none.
    const auto moi = [&] { return nom(j.ref); };
    Partie p = partie(j, r);
    if (!joue(p)) {
      // Separate from the result test below, so one record can raise both errors. 0 and an empty
      // cell both pass as no opponent here.
      if (p.adv_note.value_or(0) != 0)
        erreur(r, moi() + " : non apparié, mais un adversaire est noté (" + nom(p.adv_note) + ")", sortie);
      if (p.cl == "F" && !parmi(p.res, NON_JOUEE))
        erreur(r, moi() + " : ronde non jouée avec le résultat « " + res(p.res) + " »", sortie);
      else if (p.cl == "R" && p.res != 0)
        erreur(r, moi() + " : non apparié, avec le résultat « " + res(p.res) + " »", sortie);
      return;
    }
    // The opponent as noted: Ref 0 is a player who does not exist, only an empty cell is no opponent.
    const std::optional<int> note = p.adv_note;
    if (!note) return erreur(r, moi() + " : " + couleur(p.cl) + " sans adversaire", sortie);
    if (*note == EXEMPT_REF) {
      nb_exempts.push_back(j.ref);
      exempts_.ajouter(j.ref, r);
      return;
    }
    if (*note == j.ref) return erreur(r, moi() + " : apparié contre lui-même", sortie);
    const Joueur* adv = t_.joueur(*note);
    if (!adv)
      return erreur(r,
                    moi() + " : adversaire inexistant (Ref " + std::to_string(*note) + ", joueur supprimé ?)",
                    sortie);
    // Smaller Ref first, so both players build the same key and the second one examined stops at
    // the insert. minmax returns references; the declared type copies them into ints.
    Paire paire = std::minmax(j.ref, adv->ref);
    if (!vus.insert(paire).second) return;
    Partie q = partie(*adv, r);
    const auto lui = [&] { return nom(adv->ref); };
    // An empty q.adv also compares unequal. A one-sided pairing stops here and never counts as a
    // meeting.
    if (q.adv != j.ref) {
      std::string chez = !joue(q)                      ? "pas apparié"
                         : q.adv == EXEMPT_REF         ? "exempt"
                         : q.adv_note.value_or(0) != 0 ? "contre " + nom(q.adv_note)
                                                       : "sans adversaire";
      return erreur(
          r, moi() + " (" + couleur(p.cl) + ") contre " + lui() + ", mais " + lui() + " est " + chez, sortie);
    }
    // Recorded before colours and results are compared, so a pair with contradictory results still
    // counts as having met.
    rencontres_.ajouter(paire, r);
    if (parmi(p.res, FORFAITS)) forfaits_[paire].insert(r);
    if (q.cl == p.cl) erreur(r, moi() + " et " + lui() + " : tous deux avec les " + couleur(p.cl), sortie);
    bool blanc_moi = p.cl == "B";
    const auto blanc = [&] { return blanc_moi ? moi() : lui(); };
    const auto noir = [&] { return blanc_moi ? lui() : moi(); };
    // The code the opponent must hold: a draw, 2, expects 2. A code outside the table gives -1
    // instead of reading past its end.
    int inverse = p.res >= 0 && p.res < static_cast<int>(RES_INVERSE.size()) ? RES_INVERSE[p.res] : -1;
    if (q.res != inverse)
      return erreur(r,
                    blanc() + " - " + noir() + " : résultats incompatibles (« " +
                        res(blanc_moi ? p.res : q.res) + " » chez les Blancs, « " +
                        res(blanc_moi ? q.res : p.res) + " » chez les Noirs)",
                    sortie);
    if (p.res == 0 && r < limite_)
      sortie.push_back({std::string(AVERTISSEMENT), r, blanc() + " - " + noir() + " : résultat non saisi"});
  }

  const Tournoi& t_;
  std::vector<const Joueur*> joueurs_;
  int limite_;
  Listes<Paire> rencontres_;
  // The meetings of `rencontres_` that were forfeits, not games.
  std::map<Paire, std::set<int>> forfaits_;
  Listes<int> exempts_;
};

int derniere_avec_resultat(const Tournoi& t, int fin) {
  int derniere = 0;
  for (const Joueur* j : t.liste_joueurs())
    for (int r = 1; r <= fin; ++r) {
      const Partie& p = j->parties.at(static_cast<std::size_t>(r));
      if (p.appariee && p.res != 0) derniere = std::max(derniere, r);
    }
  return derniere;
}

}  // namespace

std::vector<Anomalie> controler(const Tournoi& tournoi, std::optional<int> jusqua) {
  int fin = jusqua ? std::min(*jusqua, tournoi.nbr_rondes()) : tournoi.derniere_ronde();
  if (fin <= 0) return {};
  bool toutes_rondes = berger::est_toutes_rondes(tournoi);
  bool coupe = !toutes_rondes && coupe::est_coupe(tournoi.path());
  bool suisse = !toutes_rondes && !coupe;
  int nb = static_cast<int>(tournoi.liste_joueurs().size());
  // Meetings allowed per pair, one for each full cycle that fits: ten rounds with a cycle of five
  // give 2. The inner max avoids a division by zero, the outer one keeps at least 1.
  int permises = toutes_rondes ? std::max(1, tournoi.nbr_rondes() / std::max(1, berger::cycle(nb))) : 1;
  // A missing result is reported only below this round. A Swiss expects every round before fin to
  // be complete; other kinds can be paired far ahead, so the last round holding a result decides:
  // with results up to round 7, gaps show in rounds 1 to 6.
  int limite = std::max(derniere_avec_resultat(tournoi, fin), suisse ? fin : 0);

  Controle c(tournoi, limite);
  std::vector<Anomalie> anomalies;
  for (int r = 1; r <= fin; ++r) c.ronde(r, anomalies);
  if (!coupe) c.repetitions(permises, anomalies);
  if (suisse) {
    c.exempts_repetes(anomalies);
    c.couleurs(fin, anomalies);
  }
  // false sorts before true, so errors lead within a round; stability keeps the order in which the
  // checks ran.
  std::stable_sort(anomalies.begin(), anomalies.end(), [](const Anomalie& a, const Anomalie& b) {
    return std::pair(a.ronde, a.gravite != ERREUR) < std::pair(b.ronde, b.gravite != ERREUR);
  });
  return anomalies;
}

std::string resume(const std::vector<Anomalie>& anomalies) {
  auto e = std::count_if(anomalies.begin(), anomalies.end(),
                         [](const Anomalie& a) { return a.gravite == ERREUR; });
  auto w = static_cast<long>(anomalies.size()) - e;
  std::vector<std::string> parties;
  if (e > 0) parties.push_back(fmt::format("{} erreur{}", e, e > 1 ? "s" : ""));
  if (w > 0) parties.push_back(fmt::format("{} avertissement{}", w, w > 1 ? "s" : ""));
  return fmt::format("{}", fmt::join(parties, ", "));
}

std::string texte(const std::vector<Anomalie>& anomalies) {
  std::vector<std::string> lignes;
  for (std::size_t i = 0; i < anomalies.size(); ++i) {
    const Anomalie& a = anomalies[i];
    // A heading appears whenever the round changes, so findings not grouped by round would repeat
    // headings.
    if (i == 0 || a.ronde != anomalies[i - 1].ronde)
      lignes.push_back(a.ronde != 0 ? fmt::format("Ronde {}", a.ronde) : "Tournoi");
    lignes.push_back(fmt::format("  {} : {}", a.gravite == ERREUR ? "ERREUR" : "à vérifier", a.texte));
  }
  return fmt::format("{}", fmt::join(lignes, "\n"));
}

}  // namespace qovi::db::coherence
