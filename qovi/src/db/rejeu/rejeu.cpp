#include "rejeu/rejeu.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "coupe/coupe.h"
#include "reference/complement.h"
#include "fichier/formats.h"
#include "fichier/stockage/schema.h"
#include "listes/sexe.h"
#include "rejeu/lignes_lues.h"
#include "rejeu/ordre_des_saisies.h"
#include "rejeu/personnes.h"
#include "rejeu/relecture.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"
#include "xni/unicode.h"

namespace qovi::db::rejeu {

namespace {

using Simulation = std::map<std::string, std::string>;

constexpr std::string_view AUTRE_TOURNOI = "saisie d'un autre tournoi";

// For each withdrawal, the round from which the first later line brings the player back: the rounds from
// there on are free again, and the withdrawal is judged on the rounds before it alone.
std::vector<std::optional<int>> retours_ensuite(const std::vector<Lecture>& lectures) {
  std::vector<std::optional<int>> r(lectures.size());
  std::map<int, int> revenus;  // Ref -> round of the nearest later return
  for (std::size_t i = lectures.size(); i-- > 0;) {
    const Lecture& l = lectures[i];
    if (l.genre != Genre::absence) continue;
    if (l.statut == "retour") revenus[l.blanc] = l.ronde;
    if (l.statut == "abandon")
      if (const auto q = revenus.find(l.blanc); q != revenus.end()) r[i] = q->second;
  }
  return r;
}

// What the later lines leave on a line's key: the value, whether one of them reaches the later rounds, and
// whether one of them unpairs the round.
struct Suite {
  std::string valeur;
  bool etendue = false;
  bool desappariee = false;
};

std::vector<std::optional<Suite>> suites(const std::vector<Lecture>& lectures) {
  std::vector<std::optional<Suite>> r(lectures.size());
  std::map<std::string, Suite> finales;
  for (std::size_t i = lectures.size(); i-- > 0;) {
    const Lecture& l = lectures[i];
    if (l.cle.empty()) continue;
    const auto f = finales.find(l.cle);
    const bool desappariee = l.genre == Genre::desappariement;
    if (f != finales.end()) {
      r[i] = f->second;
      f->second.etendue = f->second.etendue || etendue(l);
      f->second.desappariee = f->second.desappariee || desappariee;
    } else {
      finales.emplace(l.cle, Suite{l.apres, etendue(l), desappariee});
    }
  }
  return r;
}

// For each line, whether a later line unpairs its game: a result or a swap on a game the tournament no
// longer holds is then done, not in conflict.
std::vector<bool> parties_defaites(const std::vector<Lecture>& lectures) {
  std::vector<bool> r(lectures.size());
  std::set<std::string> defaites;  // "<round>:<lower Ref>"
  for (std::size_t i = lectures.size(); i-- > 0;) {
    const Lecture& l = lectures[i];
    if (l.genre == Genre::desappariement) {
      const Tables gardees = tables_de(l.apres);
      for (const auto& table : tables_de(l.avant))
        if (!gardees.contains(table))
          defaites.insert(std::to_string(l.ronde) + ":" + std::to_string(table.first));
    } else if (l.genre == Genre::resultat || l.genre == Genre::permuter) {
      r[i] = defaites.contains(std::to_string(l.ronde) + ":" + std::to_string(std::min(l.blanc, l.noir)));
    }
  }
  return r;
}

// One person on two cards, by the strongest key both have: the licence, else the name with club and birth
// date. The federation reference is no such key: a player made by hand takes the next free one of the
// event, which a deletion hands to the next registration.
bool meme_personne(const Fiche& a, const Fiche& b) {
  Joueur j, k;
  j.fiche = a;
  k.fiche = b;
  return db::meme_personne(personne_de(j), personne_de(k));
}

// For each line, the players it names that a later line deletes, with the card deleted: a line refused for
// want of that player, or whose Ref now holds another player, is then done.
using Supprimes = std::map<int, Fiche>;
std::vector<Supprimes> joueurs_supprimes(const std::vector<Lecture>& lectures) {
  std::vector<Supprimes> r(lectures.size());
  Supprimes supprimes;
  for (std::size_t i = lectures.size(); i-- > 0;) {
    const Lecture& l = lectures[i];
    if (l.genre == Genre::suppression) {
      supprimes[l.blanc] = saisies::lire_carte_journal(l.avant);
    } else if (l.genre == Genre::inscription) {
      supprimes.erase(l.blanc);  // the lines before name another card
    } else {
      for (int ref : {l.blanc, l.noir})
        if (const auto s = supprimes.find(ref); s != supprimes.end()) r[i].insert(*s);
    }
  }
  return r;
}

// For a card created, the columns the next lines on that card change: they may differ in the tournament.
std::set<std::string> colonnes_changees(const std::vector<Lecture>& lectures, std::size_t i) {
  std::set<std::string> r;
  for (std::size_t k = i + 1; k < lectures.size(); ++k) {
    const Lecture& l = lectures[k];
    if (l.blanc != lectures[i].blanc) continue;
    if (l.genre == Genre::inscription || l.genre == Genre::suppression) break;
    if (l.genre == Genre::pointage) r.insert("Pointe");
    if (l.genre == Genre::commentaire) r.insert("Commentaire");
    if (l.genre == Genre::fiche) r.insert(l.colonne);
  }
  return r;
}

// The player `ref` as the lines to apply before leave him: the card a line creates, none after a
// deletion, else the tournament's.
std::optional<Joueur> joueur_vu(const Tournoi& t, int ref, const Simulation& sim) {
  const auto s = sim.find("J" + std::to_string(ref));
  if (s == sim.end()) {
    const Joueur* j = t.joueur(ref);
    return j ? std::optional(*j) : std::nullopt;
  }
  if (s->second.empty()) return std::nullopt;
  Joueur j;
  j.ref = ref;
  j.fiche = saisies::lire_carte_journal(s->second);
  j.parties.resize(static_cast<std::size_t>(NB_RONDES_MAX) + 1);
  return j;
}

bool existe(const Tournoi& t, int ref, const Simulation& sim) {
  const auto s = sim.find("J" + std::to_string(ref));
  return s == sim.end() ? t.joueur(ref) != nullptr : !s->second.empty();
}

std::string nom_de(const Tournoi& t, int ref, const Simulation& sim = {}) {
  const auto j = joueur_vu(t, ref, sim);
  return j ? j->nom_complet() : "?";
}

std::string commentaire_de(const Joueur& j) {
  return std::string(common3::xni::trim(texte_de(champ(j.fiche, "Commentaire"))));
}

// What the tournament holds on the line's key, or why the line does not fit this tournament.
struct Lu {
  std::string actuel{};
  std::string refus{};
};
Lu refus(std::string raison) { return {.actuel = {}, .refus = std::move(raison)}; }
Lu valeur(std::string v) { return {.actuel = std::move(v), .refus = {}}; }

std::string prefixe_attendu(const Tournoi& t, const Lecture& l, const Simulation& sim) {
  switch (l.genre) {
    case Genre::resultat:
      return nom_de(t, l.blanc, sim) + " - " + nom_de(t, l.noir, sim) + " : ";
    case Genre::permuter:
      return "Couleurs permutées : " + nom_de(t, l.noir, sim) + " - " + nom_de(t, l.blanc, sim);
    default:
      return nom_de(t, l.blanc, sim) + " : ";
  }
}

// The line's text opens on the names of the players its Refs hold. A bye's line names White alone (with no
// opponent, or "?" as older journals wrote it).
bool nomme_ses_joueurs(const Tournoi& t, const Lecture& l, const std::string& texte, const Simulation& sim) {
  if (l.genre == Genre::resultat && l.noir == EXEMPT_REF)
    return texte.starts_with(nom_de(t, l.blanc, sim) + " : ") ||
           texte.starts_with(nom_de(t, l.blanc, sim) + " - ");
  return texte.starts_with(prefixe_attendu(t, l, sim));
}

inline constexpr std::string_view PAS_CETTE_PARTIE = "appariement différent dans le tournoi";
inline constexpr std::string_view INCONNU = "joueur inconnu dans ce tournoi";
std::string inconnu(int ref) { return std::string(INCONNU) + " (Ref " + std::to_string(ref) + ")"; }

// A round that only the simulation pairs (its pairing line is still to apply): the board of `l`, White
// first, or none when the simulated pairing does not hold it.
std::optional<std::pair<int, int>> table_simulee(const std::string& tables, const Lecture& l) {
  for (const auto& [blanc, noir] : saisies::lire_tables(tables))
    if (std::minmax(blanc, noir) == std::minmax(l.blanc, l.noir)) return std::pair{blanc, noir};
  return std::nullopt;
}

// The number of rounds as the lines to apply before leave it.
int rondes(const Tournoi& t, const Simulation& sim) {
  const auto s = sim.find("I:NbrRondes");
  if (s == sim.end()) return t.nbr_rondes();
  int n = 0;
  const auto [fin, ec] = std::from_chars(s->second.data(), s->second.data() + s->second.size(), n);
  return ec == std::errc() ? n : t.nbr_rondes();
}

Lu lire_appariement(const Tournoi& t, const Lecture& l, const Simulation& sim) {
  if (l.ronde < 1 || l.ronde > rondes(t, sim))
    return refus("ronde " + std::to_string(l.ronde) + " hors du tournoi");
  for (const std::string& tables : {l.avant, l.apres})
    for (const auto& [blanc, noir] : saisies::lire_tables(tables))
      for (int ref : {blanc, noir})
        if (ref != EXEMPT_REF && !existe(t, ref, sim)) return refus(inconnu(ref));
  return valeur(saisies::texte_tables(t, l.ronde));
}

Lu lire_tournoi(const Tournoi& t, const Lecture& l, const std::string& texte, const Simulation& sim,
                Provenance provenance, bool noms_verifies = false, bool placee = false) {
  if (l.genre == Genre::appariement || l.genre == Genre::desappariement) return lire_appariement(t, l, sim);
  if (l.genre == Genre::variable) return valeur(t.info_de(l.colonne).value_or(""));
  if (l.genre == Genre::reglage)
    return valeur(saisies::valeur_reglage(complement::lire(t.path()), l.colonne));
  if (l.genre == Genre::coupe) {
    if (!coupe::est_coupe(t)) return refus("ce tournoi n'est pas une coupe");
    return valeur(coupe::valeur_journal(t, l.colonne));
  }
  const std::optional<Joueur> j = joueur_vu(t, l.blanc, sim);
  if (!j) return refus(inconnu(l.blanc));
  // The tournament's own journal on a file that holds its players: a name corrected since is no reason to
  // refuse a line. On a file that does not (another tournament's copied over, a trial's backup restored),
  // no line is written onto a player who is not the line's.
  const bool verifie = !placee && (provenance == Provenance::etrangere || (noms_verifies && !texte.empty()));
  if (verifie && !nomme_ses_joueurs(t, l, texte, sim))
    return refus("les joueurs ne sont pas ceux de ce tournoi (journal d'un autre tournoi ?)");
  if (l.genre == Genre::pointage) return valeur(vrai(champ(j->fiche, "Pointe")) ? "1" : "0");
  if (l.genre == Genre::commentaire) return valeur(commentaire_de(*j));
  // A card only a line to apply creates holds its fixed board as text already.
  if (l.genre == Genre::fiche)
    return valeur(l.colonne == "Fixe" && !sim.contains("J" + std::to_string(l.blanc))
                      ? numerotation::texte_fixe(t.path(), *j)
                      : texte_de(champ(j->fiche, l.colonne)));
  if (l.ronde < 1 || l.ronde > rondes(t, sim))
    return refus("ronde " + std::to_string(l.ronde) + " hors du tournoi");
  // A round that only a line to apply adds holds no game yet.
  static const Partie libre;
  const Partie& p = static_cast<std::size_t>(l.ronde) < j->parties.size()
                        ? j->parties[static_cast<std::size_t>(l.ronde)]
                        : libre;
  if (l.genre == Genre::absence) return valeur(statut_absence(p));
  // A round whose pairing lines are still to apply: the simulation says which boards it holds.
  const bool tenue = p.appariee && p.adv == l.noir;
  if (const auto simule = sim.find("T" + std::to_string(l.ronde)); simule != sim.end()) {
    const auto table = table_simulee(simule->second, l);
    if (!table) return refus(std::string(PAS_CETTE_PARTIE));
    if (!tenue)
      return valeur(l.genre == Genre::permuter ? std::to_string(table->first) : code_normal(0, l.inverse));
  }
  if (!tenue) return refus(std::string(PAS_CETTE_PARTIE));
  if (l.genre == Genre::permuter) return valeur(std::to_string(p.cl == "B" ? l.blanc : l.noir));
  return valeur(code_normal(saisies::code_resultat(t, l.ronde, l.blanc), l.inverse));
}

// The card as a line holds it, for comparison: the tournament's in the same form.
Fiche carte_vue(const Tournoi& t, const Joueur& j, const Simulation& sim) {
  if (sim.contains("J" + std::to_string(j.ref))) return j.fiche;
  return saisies::lire_carte_journal(saisies::carte_journal(t, j));
}

// "Elo 1500 au lieu de 1450", for the first columns where `actuelle` differs from `voulue`.
std::string differences(const Fiche& actuelle, const Fiche& voulue, const std::set<std::string>& sauf) {
  std::set<std::string> colonnes;
  for (const Fiche* f : {&actuelle, &voulue})
    for (const auto& [c, v] : *f) colonnes.insert(c);
  std::string r;
  int n = 0;
  for (const std::string& c : colonnes) {
    const std::string a = texte_de(champ(actuelle, c)), v = texte_de(champ(voulue, c));
    if (a == v || sauf.contains(c)) continue;
    if (++n > 3) return r + "...";
    r += (r.empty() ? "" : ", ") + c + " « " + a + " » au lieu de « " + v + " »";
  }
  return r;
}

// The player already entered under another Ref: the same federation code or reference.
std::optional<int> deja_inscrit(const Tournoi& t, const Fiche& carte, int ref, const Simulation& sim) {
  for (const char* cle : {"NrFFE", "RefFFE"}) {
    const std::string code = texte_de(champ(carte, cle));
    if (code.empty() || code == "0") continue;
    for (const auto& [autre, j] : t.joueurs())
      if (autre != ref && existe(t, autre, sim) && texte_de(champ(j.fiche, cle)) == code) return autre;
  }
  return std::nullopt;
}

Joueur joueur_de_carte(int ref, const std::string& carte) {
  Joueur j;
  j.ref = ref;
  j.fiche = saisies::lire_carte_journal(carte);
  return j;
}

// A card created is done when the tournament holds it (the columns the next lines change aside); a card
// deleted when the tournament has none under that Ref; either, when the tournament holds what the later
// lines leave under that Ref. Another card there, a player entered twice or a deletion of a player with
// games is a conflict.
Etat juger_carte(const Tournoi& t, const Lecture& l, const Simulation& sim, const std::optional<Suite>& suite,
                 const std::set<std::string>& changees) {
  const std::optional<Joueur> actuel = joueur_vu(t, l.blanc, sim);
  // The later lines leave that Ref empty, or the card the tournament holds, or the same person (whose card
  // changed since: that card's lines judge it).
  const auto laissee = [&](const Fiche& carte) {
    return differences(carte_vue(t, *actuel, sim), carte, {}).empty() || meme_personne(actuel->fiche, carte);
  };
  const bool remplace =
      suite &&
      (suite->valeur.empty() ? !actuel : actuel && laissee(saisies::lire_carte_journal(suite->valeur)));
  const Etat fait_ensuite{std::string(FAIT), "remplacé par une saisie suivante"};
  const std::string ref = "Ref " + std::to_string(l.blanc);
  if (l.genre == Genre::inscription) {
    const Joueur voulu = joueur_de_carte(l.blanc, l.apres);
    if (actuel) {
      const std::string ecarts = differences(carte_vue(t, *actuel, sim), voulu.fiche, changees);
      if (ecarts.empty()) return {std::string(FAIT), ""};
      if (remplace) return fait_ensuite;
      return {std::string(CONFLIT), "la fiche de la " + ref + " diffère : " + ecarts};
    }
    if (remplace) return fait_ensuite;
    if (const auto autre = deja_inscrit(t, voulu.fiche, l.blanc, sim))
      return {std::string(CONFLIT),
              voulu.nom_complet() + " est déjà inscrit sous la Ref " + std::to_string(*autre)};
    return {std::string(APPLIQUER), ""};
  }
  if (!actuel) return {std::string(FAIT), ""};
  if (remplace) return fait_ensuite;
  const Joueur supprime = joueur_de_carte(l.blanc, l.avant);
  if (!meme_personne(actuel->fiche, supprime.fiche))
    return {std::string(CONFLIT), "la " + ref + " est " + actuel->nom_complet() + " dans le tournoi"};
  for (std::size_t r = 1; r < actuel->parties.size(); ++r)
    if (actuel->parties[r].appariee)
      return {std::string(CONFLIT),
              actuel->nom_complet() + " est apparié dans la ronde " + std::to_string(r)};
  for (const auto& [cle, tables] : sim)
    if (cle.starts_with("T"))
      for (const auto& [blanc, noir] : saisies::lire_tables(tables))
        if (blanc == l.blanc || noir == l.blanc)
          return {std::string(CONFLIT),
                  actuel->nom_complet() + " est apparié dans la ronde " + cle.substr(1)};
  return {std::string(APPLIQUER), ""};
}

std::string affichage(const Tournoi& t, const Lecture& l, const std::string& valeur) {
  switch (l.genre) {
    case Genre::resultat: {
      const int code = std::stoi(valeur);
      const std::string s = res_display(l.inverse ? resultat_inverse(code) : code);
      return s.empty() ? "(vide)" : s;
    }
    case Genre::permuter:
      return "Blancs : " + nom_de(t, std::stoi(valeur));
    case Genre::pointage:
      return valeur == "1" ? "pointé" : "non pointé";
    case Genre::commentaire:
      return "« " + valeur + " »";
    default:
      return valeur;
  }
}

// A pairing line applies while the round holds none of its boards but some of them, and nothing else.
// A later line that holds other boards paired the round again (its unpairing has no line): this one is
// passed over.
Etat juger_appariement(const Lecture& l, const std::string& actuel, const std::optional<Suite>& suite) {
  const Tables voulues = tables_de(l.apres), tenues = tables_de(actuel);
  const auto inclus = [](const Tables& a, const Tables& b) {
    return std::includes(a.begin(), a.end(), b.begin(), b.end());
  };
  if (voulues == tenues) return {std::string(FAIT), ""};
  const std::optional<Tables> finales = suite ? std::optional(tables_de(suite->valeur)) : std::nullopt;
  // Without an unpairing line after it, other boards later mean the round was paired again; with one, the
  // round as the journal leaves it is the sign.
  if (finales &&
      (suite->desappariee ? *finales == tenues : !inclus(*finales, voulues) && inclus(*finales, tenues)))
    return {std::string(FAIT), "remplacé par une saisie suivante"};
  if (inclus(voulues, tenues)) return {std::string(APPLIQUER), ""};
  if (finales == tenues) return {std::string(FAIT), "remplacé par une saisie suivante"};
  return {std::string(CONFLIT),
          "la ronde " + std::to_string(l.ronde) + " est appariée autrement dans le tournoi"};
}

// An unpairing applies while the round holds the boards it kept and no board it did not hold.
Etat juger_desappariement(const Lecture& l, const std::string& actuel, const std::optional<Suite>& suite) {
  const Tables avant = tables_de(l.avant), apres = tables_de(l.apres), tenues = tables_de(actuel);
  const auto inclus = [](const Tables& a, const Tables& b) {
    return std::includes(a.begin(), a.end(), b.begin(), b.end());
  };
  if (tenues == apres) return {std::string(FAIT), ""};
  if (suite && tables_de(suite->valeur) == tenues)
    return {std::string(FAIT), "remplacé par une saisie suivante"};
  if (inclus(tenues, apres) && inclus(avant, tenues)) return {std::string(APPLIQUER), ""};
  return {std::string(CONFLIT),
          "la ronde " + std::to_string(l.ronde) + " est appariée autrement dans le tournoi"};
}

// What a withdrawal or a return finds in the tournament from its first round on: "abandon" once a
// withdrawal has nothing left to change there, "present" once a return has nothing left to lift, else the
// first round's own status.
std::string statut_etendu(const Tournoi& t, const Lecture& l, std::optional<int> retour_ensuite,
                          const std::string& premier) {
  if (l.ronde > t.nbr_rondes()) return premier;
  if (l.statut == "abandon") {
    const saisies::Retrait r = saisies::retrait(t, l.blanc, l.ronde, true);
    if (!retour_ensuite) return r.vide() ? "abandon" : premier;
    if (premier != "absent") return premier;
    // The forfeits of the rounds before the return are the withdrawal's own.
    const auto avant_retour = [&](int ronde) { return ronde < *retour_ensuite; };
    const bool reste = std::any_of(r.libres.begin(), r.libres.end(), avant_retour) ||
                       std::any_of(r.parties.begin(), r.parties.end(), avant_retour);
    return reste ? premier : "abandon";
  }
  if (saisies::retrait(t, l.blanc, l.ronde, false).vide()) return "present";
  return saisies::statut_avant_retour(t, l.blanc, l.ronde, premier);
}

// What the whole list says of each line, read once for all the judgements.
struct Analyse {
  std::vector<Lecture> lectures;
  std::vector<std::optional<Suite>> suites;
  std::vector<bool> defaites;               // a later line unpairs the line's game
  std::vector<std::optional<int>> retours;  // a withdrawal: the round from which a later line lifts it
  std::vector<Supprimes> supprimes;
  std::vector<std::set<std::string>> changees;  // card created: the columns later lines change
  // The lines are not the file's tournament's (by identities, else by the players they name): each must
  // name its own.
  bool noms_verifies = false;
  std::vector<std::string> refus;  // the line lands on no card: its player found on none, or on two
  std::vector<bool> placees;       // the line's players found by their keys: its text proves nothing
  std::vector<bool> par_la_ref;    // one of them found at its Ref alone (a name corrected since)
};

// A line whose key the later lines already leave as the tournament holds it is done, unless it reaches
// later rounds that they do not.
Etat juger(const Tournoi& t, const Analyse& a, std::size_t i, const std::string& texte, const Simulation& sim,
           Provenance provenance) {
  const Lecture& l = a.lectures[i];
  const std::optional<Suite>& suite = a.suites[i];
  if (l.genre == Genre::autre) return {std::string(IGNOREE), l.raison};
  if (!a.refus[i].empty()) return {std::string(CONFLIT), a.refus[i]};
  if (l.genre == Genre::inscription || l.genre == Genre::suppression)
    return juger_carte(t, l, sim, suite, a.changees[i]);
  const Etat supprime{std::string(FAIT), "joueur supprimé par une saisie suivante"};
  for (const auto& [ref, carte] : a.supprimes[i])  // the Ref went to another player since
    if (const auto j = joueur_vu(t, ref, sim); j && !meme_personne(j->fiche, carte)) return supprime;
  // Another journal than the tournament's own has its names checked where its Refs alone place them.
  const bool placee = a.placees[i] && !(provenance == Provenance::etrangere && a.par_la_ref[i]);
  const Lu lu = lire_tournoi(t, l, texte, sim, provenance, a.noms_verifies, placee);
  if (lu.refus == PAS_CETTE_PARTIE && a.defaites[i])
    return {std::string(FAIT), "remplacé par une saisie suivante"};
  if (lu.refus.starts_with(INCONNU) && !a.supprimes[i].empty()) return supprime;
  if (!lu.refus.empty()) return {std::string(CONFLIT), lu.refus};
  const auto simule = sim.find(l.cle);
  std::string actuel = simule != sim.end() ? simule->second : lu.actuel;
  if (l.genre == Genre::absence) {
    const bool du_tournoi = simule == sim.end() && !sim.contains("J" + std::to_string(l.blanc));
    if (etendue(l) && du_tournoi) actuel = statut_etendu(t, l, a.retours[i], actuel);
    // A withdrawal to apply leaves its first round absent.
    if (!etendue(l) && actuel == "abandon") actuel = "absent";
  }
  if (l.genre == Genre::appariement) return juger_appariement(l, actuel, suite);
  if (l.genre == Genre::desappariement) return juger_desappariement(l, actuel, suite);
  const bool remplacee = suite && actuel == suite->valeur;
  if (actuel == l.apres) return {std::string(FAIT), ""};
  if (remplacee && (!etendue(l) || suite->etendue))
    return {std::string(FAIT), "remplacé par une saisie suivante"};
  if (actuel == l.avant) return {std::string(APPLIQUER), ""};
  // A later line on the key says what the tournament must hold, and is judged for it.
  if (remplacee || (suite && (!etendue(l) || suite->etendue)))
    return {std::string(FAIT), "remplacé par une saisie suivante"};
  return {std::string(CONFLIT),
          "le tournoi a " + affichage(t, l, actuel) + ", la saisie partait de " + affichage(t, l, l.avant)};
}

// A result another file brought that the journal had held before for that game (a copy or a backup older
// than the entries since) is no later entry: replayed, it would undo them.
void oublier_valeurs_anciennes(std::vector<Lecture>& lectures, const std::vector<LigneJournal>& lignes) {
  std::map<std::string, std::set<std::string>> tenues;  // key -> the values the lines before held
  for (std::size_t i = 0; i < lectures.size(); ++i) {
    Lecture& l = lectures[i];
    if (l.cle.empty()) continue;
    std::set<std::string>& valeurs = tenues[l.cle];
    if (lignes[i].action == ACTION_RESULTAT_RECU && valeurs.contains(l.apres)) {
      l = {.raison = "valeur plus ancienne du journal, reçue avec un autre fichier"};
      continue;
    }
    valeurs.insert(l.avant);
    valeurs.insert(l.apres);
  }
}

Analyse analyser(const Tournoi& t, const std::vector<LigneJournal>& lues) {
  Analyse a;
  const Ecritures e = ecritures_sur(t, lues);
  const Identite fichier = identite_du_fichier(t.path());
  a.noms_verifies =
      !e.portee && !du_meme_tournoi(fichier, e.ecrites_sur, rapprocher(t, sans_les_etrangeres(lues, e)));
  Placement placement = placer(t, lues, !a.noms_verifies, e.portee);
  const std::vector<LigneJournal>& lignes = placement.lignes;
  a.refus = std::move(placement.refus);
  a.placees = std::move(placement.placees);
  a.par_la_ref = std::move(placement.par_la_ref);
  a.lectures = lectures_de(lignes);
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (e.etrangeres[i]) {
      a.lectures[i] = {.raison = std::string(AUTRE_TOURNOI)};
      a.refus[i].clear();
    }
  oublier_valeurs_anciennes(a.lectures, lignes);
  a.suites = suites(a.lectures);
  a.defaites = parties_defaites(a.lectures);
  a.retours = retours_ensuite(a.lectures);
  a.supprimes = joueurs_supprimes(a.lectures);
  a.changees.resize(a.lectures.size());
  for (std::size_t i = 0; i < a.lectures.size(); ++i)
    if (a.lectures[i].genre == Genre::inscription) a.changees[i] = colonnes_changees(a.lectures, i);
  return a;
}

// The boards the round lacks, in one write.
void apparier(Tournoi& t, const Lecture& l, const saisies::Origine& origine) {
  const Tables tenues = tables_de(saisies::texte_tables(t, l.ronde));
  std::vector<std::pair<int, int>> manquantes;
  for (const auto& [blanc, noir] : saisies::lire_tables(l.apres))
    if (!tenues.contains(std::minmax(blanc, noir))) manquantes.emplace_back(blanc, noir);
  t.apparier_ronde(l.ronde, manquantes, {}, true);
  saisies::noter_appariement(t, l.ronde, origine);
}

// The boards the line did not keep; the whole round in one write.
void desapparier(Tournoi& t, const Lecture& l, const saisies::Origine& origine) {
  const Tables gardees = tables_de(l.apres);
  if (gardees.empty()) {
    saisies::desapparier_ronde(t, l.ronde, origine);
    return;
  }
  std::vector<int> refs;
  for (const auto& [blanc, noir] : saisies::lire_tables(saisies::texte_tables(t, l.ronde)))
    if (!gardees.contains(std::minmax(blanc, noir))) refs.push_back(blanc);
  saisies::desapparier_tables(t, l.ronde, refs, origine);
}

void appliquer(Tournoi& t, const Lecture& l, const LigneJournal& ligne, const saisies::Origine& origine) {
  const std::optional<int> table = entier_de(ligne.table);
  switch (l.genre) {
    case Genre::resultat: {
      const int code = std::stoi(l.apres);
      saisies::saisir_resultat(t, l.ronde, l.blanc, l.inverse ? resultat_inverse(code) : code, table,
                               origine);
      break;
    }
    case Genre::permuter:
      saisies::permuter(t, l.ronde, l.blanc, table, origine);
      break;
    case Genre::pointage:
      saisies::pointer(t, l.blanc, l.apres == "1", origine);
      break;
    case Genre::commentaire:
      saisies::changer_commentaire(t, l.blanc, l.apres, origine);
      break;
    case Genre::absence:
      // The line's own round: a withdrawal written before the first pairing says none.
      saisies::changer_absence(t, l.blanc, entier_de(ligne.ronde).value_or(0), l.statut, origine);
      break;
    case Genre::fiche:
      if (const Joueur* j = t.joueur(l.blanc);
          j && !saisies::modifier_fiche(t, l.blanc, j->fiche, {{l.colonne, l.apres}}, origine).empty())
        throw std::runtime_error("fiche modifiée par un autre programme");
      break;
    case Genre::appariement:
      apparier(t, l, origine);
      break;
    case Genre::desappariement:
      desapparier(t, l, origine);
      break;
    case Genre::variable:
      saisies::changer_info(t, l.colonne, l.apres, origine);
      break;
    case Genre::reglage:
      saisies::changer_reglage(t, l.colonne, l.apres, origine);
      break;
    case Genre::coupe:
      coupe::regler(t, coupe::Objet{{l.colonne, coupe::Objet::parse(l.apres)}}, origine);
      break;
    case Genre::inscription:
      saisies::recreer(t, l.blanc, saisies::lire_carte_journal(l.apres), origine);
      break;
    case Genre::suppression:
      saisies::supprimer(t, l.blanc, origine, false);
      break;
    case Genre::autre:
      break;
  }
}

// The simulated results and colours of the boards an unpairing removed: the round paired again starts
// from none.
void oublier_parties(Simulation& sim, const Lecture& l) {
  const Tables gardees = tables_de(l.apres);
  for (const auto& table : tables_de(l.avant))
    if (!gardees.contains(table))
      for (const char* genre : {"R", "C"})
        sim.erase(genre + std::to_string(l.ronde) + ":" + std::to_string(table.first));
}

// A card created or deleted under a Ref: what the lines before left on the player of that Ref is another
// card's.
void oublier_joueur(Simulation& sim, int ref) {
  const std::string r = std::to_string(ref);
  sim.erase("P" + r);
  sim.erase("M" + r);
  for (const std::string prefixe : {"A" + r + ":", "F" + r + ":"})
    for (auto k = sim.lower_bound(prefixe); k != sim.end() && k->first.starts_with(prefixe);)
      k = sim.erase(k);
}

// Each line of `lignes` (in date order) judged as if the lines to apply before it had been applied; `regard`
// sees the simulation before each line, `fin` receives it after the last.
using Regard = std::function<void(std::size_t, Simulation&)>;
std::vector<Etat> juger_tout(const Tournoi& t, const Analyse& a, const std::vector<LigneJournal>& lignes,
                             Provenance provenance, const Regard& regard = {}, Simulation* fin = nullptr) {
  std::vector<Etat> r(lignes.size());
  Simulation sim;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (regard) regard(i, sim);
    r[i] = juger(t, a, i, lignes[i].texte, sim, provenance);
    if (r[i].etat != APPLIQUER) continue;
    const Lecture& l = a.lectures[i];
    if (l.genre == Genre::inscription || l.genre == Genre::suppression) oublier_joueur(sim, l.blanc);
    sim[l.cle] = l.apres;
    if (l.genre == Genre::desappariement) oublier_parties(sim, l);
  }
  if (fin) *fin = std::move(sim);
  return r;
}

// The arbiter's word for a status of the absences' lines.
std::string texte_statut(const std::string& statut) {
  static const std::map<std::string, std::string, std::less<>> mots = {
      {"present", "présent"},       {"absent", "absent"},   {"joker_demi", "joker ½ point"},
      {"joker_1", "joker 1 point"}, {"abandon", "abandon"}, {"retour", "présent"}};
  const auto m = mots.find(statut);
  return m == mots.end() ? statut : m->second;
}

std::string texte_manque(const Tournoi& t, const Lecture& l, const std::string& valeur) {
  if (l.genre == Genre::absence) return texte_statut(valeur);
  if (l.genre == Genre::commentaire && valeur.empty()) return "(aucun)";
  return affichage(t, l, valeur);
}

// A line of an earlier tournament saved under the same name names other players: it acknowledged no write of
// this one. A card created names the player it created.
bool du_tournoi(const Tournoi& t, const Analyse& a, std::size_t i, const std::string& texte) {
  const Lecture& l = a.lectures[i];
  if (l.genre == Genre::inscription) return true;
  // A line whose players were found by their keys is the file's; one whose player is found on no card, or
  // on two, is told as such on the lines' own tournament.
  if (a.placees[i]) return a.refus[i].empty() || !a.noms_verifies;
  return nomme_ses_joueurs(t, l, texte, {});
}

// The key of a deletion among the last lines: apart from its card's.
inline constexpr std::string_view SUPPRESSION = "supprime:";

// The acknowledged writes whose loss is told: each key's value as its lines end on it.
bool comparee(Genre g) {
  return g == Genre::resultat || g == Genre::absence || g == Genre::pointage || g == Genre::commentaire ||
         g == Genre::fiche || g == Genre::inscription;
}

Manque manque_carte(const Tournoi& t, const Lecture& l) {
  if (l.genre == Genre::suppression) {
    const Joueur j = joueur_de_carte(l.blanc, l.avant);
    return {.genre = "suppression",
            .qui = j.nom_complet(),
            .journal = listes::accorde(j, "supprimé"),
            .fichier = listes::accorde(j, "inscrit") + " (Ref " + std::to_string(l.blanc) + ")"};
  }
  if (l.genre == Genre::inscription) {
    const Joueur j = joueur_de_carte(l.blanc, l.apres);
    return {.genre = "inscription",
            .qui = j.nom_complet(),
            .journal = listes::accorde(j, "inscrit") + " (Ref " + std::to_string(l.blanc) + ")",
            .fichier = "absent"};
  }
  const Lu lu = lire_tournoi(t, l, {}, {}, Provenance::propre);
  return {.genre = "fiche",
          .qui = nom_de(t, l.blanc),
          .journal = l.colonne + " " + l.apres,
          .fichier = lu.refus.empty() ? l.colonne + " " + lu.actuel : lu.refus};
}

Manque manque(const Tournoi& t, const Lecture& l, const std::string& texte) {
  if (l.genre == Genre::inscription || l.genre == Genre::suppression || l.genre == Genre::fiche)
    return manque_carte(t, l);
  static const std::map<Genre, std::string> genres = {{Genre::resultat, "résultat"},
                                                      {Genre::absence, "absence"},
                                                      {Genre::pointage, "pointage"},
                                                      {Genre::commentaire, "commentaire"}};
  Manque m{.genre = genres.at(l.genre),
           .ronde = l.genre == Genre::resultat || l.genre == Genre::absence ? l.ronde : 0,
           .qui = l.genre != Genre::resultat ? nom_de(t, l.blanc)
                  : l.noir == EXEMPT_REF     ? nom_de(t, l.blanc) + " (exempt)"
                                             : nom_de(t, l.blanc) + " - " + nom_de(t, l.noir),
           .journal = texte_manque(t, l, l.apres),
           .fichier = {}};
  const Lu lu = lire_tournoi(t, l, texte, {}, Provenance::propre);
  if (!lu.refus.empty())
    m.fichier = lu.refus == PAS_CETTE_PARTIE ? std::string(PARTIE_ABSENTE) : lu.refus;
  else
    m.fichier = texte_manque(t, l, lu.actuel);
  return m;
}

// A player's line whose card the file does not hold (a late entrant under a Ref a deletion freed, which the
// file gives another): named as the line names him, his card absent.
void nommer_sa_personne(const Tournoi& t, const Lecture& l, const LigneJournal& ligne, Manque& m) {
  if (l.genre == Genre::resultat || l.genre == Genre::permuter || l.genre == Genre::inscription ||
      l.genre == Genre::suppression || !ligne.blanc)
    return;
  const JoueurNomme* p = personne_de_la_ligne(ligne, *ligne.blanc);
  const Joueur* j = t.joueur(l.blanc);
  if (!p || (j && meme_personne(*p, personne_de(*j)))) return;
  m.qui = p->nom;
  m.fichier = "absent";
}

// Whether the file lacks what a key's last line left, read on the file alone for that key (the lines of the
// other keys still to apply, a pairing or a late entrant, taken as applied): what came between on that key
// and what an earlier replay wrote change nothing.
Etat juger_sur_le_fichier(const Tournoi& t, const Analyse& a, std::size_t i, const std::string& texte,
                          Simulation& sim) {
  const Lecture& l = a.lectures[i];
  // A card created under a Ref the lines before freed (a deletion to apply) is judged on it freed.
  const auto vu = sim.find(l.cle);
  const bool liberee = l.genre == Genre::inscription && vu != sim.end() && vu->second.empty();
  auto propre = liberee ? decltype(sim.extract(l.cle)){} : sim.extract(l.cle);
  const Etat e = juger(t, a, i, texte, sim, Provenance::propre);
  if (propre) sim.insert(std::move(propre));
  return e;
}

}  // namespace

std::vector<Etat> etats(const Tournoi& t, const std::vector<LigneJournal>& lues, Provenance provenance) {
  const std::vector<std::size_t> ordre = ordre_des_saisies(lues);
  const std::vector<LigneJournal> lignes = dans_l_ordre(lues, ordre);
  const std::vector<Etat> jugees = juger_tout(t, analyser(t, lignes), lignes, provenance);
  std::vector<Etat> r(lignes.size());
  for (std::size_t i = 0; i < lignes.size(); ++i) r[ordre[i]] = jugees[i];
  return r;
}

std::vector<Manque> manques(const Tournoi& t, const std::vector<LigneJournal>& lues) {
  const std::vector<LigneJournal> lignes = dans_l_ordre(lues, ordre_des_saisies(lues));
  const Analyse a = analyser(t, lignes);
  std::map<std::string, std::size_t> dernieres;  // key -> its last line
  std::vector<bool> reappariee(lignes.size());   // a later line pairs the line's round again
  std::set<int> appariees;
  for (std::size_t i = lignes.size(); i-- > 0;) {
    const Lecture& l = a.lectures[i];
    if (l.genre == Genre::appariement) appariees.insert(l.ronde);
    reappariee[i] = l.genre == Genre::resultat && appariees.contains(l.ronde);
  }
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (comparee(a.lectures[i].genre)) dernieres[a.lectures[i].cle] = i;
  // A deletion is judged apart from the card the next registration puts under its Ref.
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (a.lectures[i].genre == Genre::suppression)
      dernieres[std::string(SUPPRESSION) + a.lectures[i].cle] = i;
  std::map<std::size_t, Etat> sur_fichier;  // last line -> how the file stands to it
  Simulation fin;
  const std::vector<Etat> jugees = juger_tout(
      t, a, lignes, Provenance::propre,
      [&](std::size_t i, Simulation& sim) {
        const Lecture& l = a.lectures[i];
        const std::string cle = l.genre == Genre::suppression ? std::string(SUPPRESSION) + l.cle : l.cle;
        if (const auto d = dernieres.find(cle); d != dernieres.end() && d->second == i)
          sur_fichier.emplace(i, juger_sur_le_fichier(t, a, i, lignes[i].texte, sim));
      },
      &fin);
  std::map<std::string, std::string> refus;  // key -> why the replay leaves its last line in conflict
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (jugees[i].etat == CONFLIT) refus[a.lectures[i].cle] = jugees[i].raison;
  std::vector<std::pair<std::pair<int, std::size_t>, Manque>> r;
  for (const auto& [cle, i] : dernieres) {
    const Etat& e = sur_fichier.at(i);
    // Done is held, or left by a later line (a game unpaired, a player deleted); a game the round paired
    // again since no longer holds is left too.
    if (e.etat != APPLIQUER && e.etat != CONFLIT) continue;
    const Genre genre = a.lectures[i].genre;
    // A card entered elsewhere, or a deletion whose player the file does not hold under its Ref.
    if ((genre == Genre::inscription || genre == Genre::suppression) && e.etat != APPLIQUER) continue;
    if (reappariee[i] && e.raison == PAS_CETTE_PARTIE) continue;
    if (!du_tournoi(t, a, i, lignes[i].texte)) continue;
    Manque m = manque(t, a.lectures[i], lignes[i].texte);
    m.ecriture = lignes[i].ecriture;
    nommer_sa_personne(t, a.lectures[i], lignes[i], m);
    // The replay of the whole journal gives it back when it leaves the key on its last value, or applies
    // the deletion.
    if (genre == Genre::suppression) {
      if (jugees[i].etat != APPLIQUER) m.non_rendu = jugees[i].raison;
    } else if (const auto f = fin.find(cle); f == fin.end() || f->second != a.lectures[i].apres) {
      const auto pourquoi = refus.find(cle);
      m.non_rendu = pourquoi != refus.end() ? pourquoi->second : e.raison;
    }
    r.emplace_back(std::pair{m.ronde, i}, std::move(m));
  }
  std::sort(r.begin(), r.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Manque> liste;
  for (auto& [rang, m] : r) liste.push_back(std::move(m));
  return liste;
}

std::vector<LigneJournal> dernieres_saisies(const std::vector<LigneJournal>& lignes) {
  const std::vector<Lecture> lectures = lectures_de(lignes);
  std::map<std::string, std::size_t> dernieres;
  for (std::size_t i = 0; i < lectures.size(); ++i)
    if (comparee(lectures[i].genre)) dernieres[lectures[i].cle] = i;
  std::vector<std::size_t> rangs;
  for (const auto& [cle, i] : dernieres) rangs.push_back(i);
  std::sort(rangs.begin(), rangs.end());
  std::vector<LigneJournal> r;
  for (const std::size_t i : rangs) r.push_back(lignes[i]);
  return r;
}

Rapprochement rapprocher(const Tournoi& t, const std::vector<LigneJournal>& lignes) {
  Rapprochement r;
  const std::vector<Lecture> lectures = lectures_de(lignes);
  // A card the lines create is missing from a copy taken before it: that tells nothing.
  std::set<int> creees;
  for (const Lecture& l : lectures)
    if (l.genre == Genre::inscription) creees.insert(l.blanc);
  const auto creee_depuis = [&](int ref) { return !t.joueur(ref) && creees.contains(ref); };
  for (std::size_t i = 0; i < lectures.size(); ++i) {
    const Lecture& l = lectures[i];
    if (!lignes[i].personnes.empty()) continue;  // compared person by person below
    if (creee_depuis(l.blanc) || (l.genre == Genre::resultat && l.noir != EXEMPT_REF && creee_depuis(l.noir)))
      continue;
    bool sienne = false;
    switch (l.genre) {
      case Genre::inscription: {
        const Joueur* j = t.joueur(l.blanc);
        sienne = j && meme_personne(j->fiche, joueur_de_carte(l.blanc, l.apres).fiche);
        break;
      }
      case Genre::resultat:
      case Genre::permuter:
      case Genre::pointage:
      case Genre::commentaire:
      case Genre::absence:
      case Genre::fiche:
        sienne = nomme_ses_joueurs(t, l, lignes[i].texte, {});
        break;
      default:
        continue;  // names no player
    }
    ++(sienne ? r.memes : r.autres);
  }
  rapprocher_personnes(t, lignes, r);
  // The start date the lines last knew: next month's file made again with the same players is not theirs.
  for (auto l = lignes.rbegin(); l != lignes.rend(); ++l)
    if (!l->debut.empty()) {
      r.debuts_autres = autre_debut(l->debut, t.info_de("DateDebut").value_or(""));
      break;
    }
  return r;
}

std::vector<LigneJournal> sans_doublons(const std::vector<LigneJournal>& lues) {
  const std::vector<std::size_t> ordre = ordre_des_saisies(lues);
  const std::vector<LigneJournal> lignes = dans_l_ordre(lues, ordre);
  const auto meme = [](const LigneJournal& a, const LigneJournal& b) {
    return a.action == b.action && a.ronde == b.ronde && a.table == b.table && a.blanc == b.blanc &&
           a.noir == b.noir && a.avant == b.avant && a.apres == b.apres;
  };
  std::vector<LigneJournal> r;
  std::map<std::string, std::size_t> derniere;  // key -> its last line kept
  for (const LigneJournal& l : lignes) {
    if (l.action == saisies::NON_ENREGISTRE) {
      derniere.erase(
          lire_resultat(l).cle);  // the entry sent again after a failed write is the one that counts
      r.push_back(l);
      continue;
    }
    const Lecture lu = lire(l);
    const std::string& cle = lu.cle;
    if (lu.genre == Genre::absence && etendue(lu)) {
      // A withdrawal or a return reaches the player's later rounds: a line of another round like one
      // before it says it again after this one.
      const std::string joueur = "A" + std::to_string(lu.blanc) + ":";
      for (auto d = derniere.lower_bound(joueur); d != derniere.end() && d->first.starts_with(joueur);)
        d = d->first == cle ? std::next(d) : derniere.erase(d);
    }
    if (!cle.empty())
      if (const auto d = derniere.find(cle); d != derniere.end() && meme(r[d->second], l)) continue;
    if (!cle.empty()) derniere[cle] = r.size();
    r.push_back(l);
  }
  return r;
}

namespace {

// Whether another program wrote the file since `t` read it; a file that cannot be looked at is judged as
// read.
bool ecrit_depuis_la_lecture(const Tournoi& t) {
  try {
    return t.modifie_ailleurs();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

Bilan rejouer(Tournoi& t, const std::vector<LigneJournal>& lues,
              const std::function<void(const std::string&)>& erreur, Provenance provenance) {
  const std::vector<LigneJournal> lignes = dans_l_ordre(lues, ordre_des_saisies(lues));
  const Analyse a = analyser(t, lignes);
  const saisies::Origine origine{.source = "rejeu", .erreur = erreur};
  Bilan bilan;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // The tournament already holds the lines applied before this one; a phone's write since is read first.
    if (ecrit_depuis_la_lecture(t)) try {
        t.relire();
      } catch (const std::exception&) {
        // Read again under the write's lock below.
      }
    Etat e = juger(t, a, i, lignes[i].texte, {}, provenance);
    if (e.etat == APPLIQUER) try {
        // Judged again on the file as the write's lock finds it.
        saisies::en_une_ecriture(t, origine, EcritureTournoi::SiModifie::recharger,
                                 [&](const saisies::Origine& o) {
                                   e = juger(t, a, i, lignes[i].texte, {}, provenance);
                                   if (e.etat == APPLIQUER) appliquer(t, a.lectures[i], lignes[i], o);
                                 });
      } catch (const std::exception& ex) {
        erreur(lignes[i].texte + " : " + ex.what());
        continue;
      }
    if (e.etat == FAIT)
      ++bilan.faites;
    else if (e.etat == IGNOREE)
      ++bilan.ignorees;
    else if (e.etat == CONFLIT)
      bilan.conflits.emplace_back(lignes[i], e.raison);
    else
      ++bilan.appliquees;
  }
  return bilan;
}

}  // namespace qovi::db::rejeu
