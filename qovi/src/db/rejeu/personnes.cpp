#include "rejeu/personnes.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "fichier/identite/identite.h"
#include "fichier/stockage/schema.h"
#include "rejeu/lignes_lues.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {

namespace {

bool action_est(const LigneJournal& l, std::string_view action) { return l.action == action; }
bool ligne_de_carte(const LigneJournal& l) {
  return action_est(l, saisies::ACTION_INSCRIPTION) || action_est(l, saisies::ACTION_SUPPRESSION);
}

// The card an `inscription` or `suppression` line holds, as the person it names.
std::optional<JoueurNomme> personne_de_la_carte(const LigneJournal& l) {
  if (!ligne_de_carte(l) || !l.blanc) return std::nullopt;
  Joueur j;
  j.ref = static_cast<int>(*l.blanc);
  try {
    j.fiche =
        saisies::lire_carte_journal(texte_de(action_est(l, saisies::ACTION_INSCRIPTION) ? l.apres : l.avant));
  } catch (const std::exception&) {
    return std::nullopt;  // the replay says the card cannot be read
  }
  return personne_de(j);
}

std::string cle_personne(const FormeNommee& f) {
  return f.licence + '\t' + f.nom + '\t' + f.club + '\t' + f.ne_le;
}

std::string decrit_fiches(const std::vector<std::size_t>& trouves, const Annuaire& a) {
  std::string r;
  for (const std::size_t i : trouves) {
    const JoueurNomme& j = a[i];
    r += (r.empty() ? "" : ", ") + ("Ref " + std::to_string(j.ref));
    if (!j.club.empty()) r += " " + j.club;
  }
  return r;
}

// The Refs the lines create or delete a card under.
std::set<int> refs_des_cartes(const std::vector<LigneJournal>& lignes) {
  std::set<int> r;
  for (const LigneJournal& l : lignes)
    if (ligne_de_carte(l) && l.blanc) r.insert(static_cast<int>(*l.blanc));
  return r;
}

struct Place {
  std::optional<int> ref;
  std::string refus;
  bool par_la_ref = false;
};

class Placeur {
 public:
  Placeur(const Tournoi& t, const std::vector<LigneJournal>& lignes, bool siennes, bool portee)
      : t_(t),
        annuaire_(joueurs_nommes(t)),
        cartes_(refs_des_cartes(lignes)),
        siennes_(siennes),
        portee_(portee) {}

  Place placer(const JoueurNomme& p) const {
    const std::vector<std::size_t> trouves = annuaire_.trouver(p);
    if (trouves.size() == 1) return {annuaire_[trouves[0]].ref, {}};
    if (trouves.size() > 1) {
      for (const std::size_t i : trouves)
        if (portee_ && annuaire_[i].ref == p.ref) return {p.ref, {}};
      return {std::nullopt,
              p.nom + " : plusieurs fiches dans ce tournoi (" + decrit_fiches(trouves, annuaire_) + ")"};
    }
    if (cartes_.contains(p.ref)) return {p.ref, {}};
    if (const Joueur* j = t_.joueur(p.ref); j && siennes_) {
      const JoueurNomme ici = personne_de(*j);
      const FormeNommee a = forme_nommee(p), b = forme_nommee(ici);
      if (a.licence.empty() || b.licence.empty() || a.licence == b.licence) return {p.ref, {}, true};
    }
    return {std::nullopt, p.nom + " introuvable dans ce tournoi"};
  }

 private:
  const Tournoi& t_;
  const Annuaire annuaire_;
  const std::set<int> cartes_;
  const bool siennes_, portee_;
};

}  // namespace

JoueurNomme personne_de(const Joueur& j) {
  return {j.nom_complet(), texte_de(champ(j.fiche, "NrFFE")), texte_de(champ(j.fiche, "Club")),
          texte_de(champ(j.fiche, "NeLe")), j.ref};
}

std::vector<JoueurNomme> joueurs_nommes(const Tournoi& t) {
  std::vector<JoueurNomme> r;
  r.reserve(t.joueurs().size());
  for (const auto& [ref, j] : t.joueurs())
    if (ref != EXEMPT_REF) r.push_back(personne_de(j));
  return r;
}

namespace {

// Each Ref the lines gave a person -> the Refs of the cards that person was found on.
using Renumerotation = std::map<int, std::set<int>>;

// A pairing's boards under the file's Refs, where every player of them was found by the other lines, each
// on one card, no two on the same; none otherwise.
std::optional<std::string> tables_renumerotees(const Valeur& tables, const Renumerotation& n) {
  std::string r;
  std::set<int> prises;
  for (const auto& [blanc, noir] : saisies::lire_tables(texte_de(tables))) {
    std::string table;
    for (const int ref : {blanc, noir}) {
      int ici = EXEMPT_REF;
      if (ref != EXEMPT_REF) {
        const auto vu = n.find(ref);
        if (vu == n.end() || vu->second.size() != 1 || !prises.insert(*vu->second.begin()).second)
          return std::nullopt;
        ici = *vu->second.begin();
      }
      table += (table.empty() ? "" : "-") + std::to_string(ici);
    }
    r += (r.empty() ? "" : " ") + table;
  }
  return r;
}

}  // namespace

Placement placer(const Tournoi& t, const std::vector<LigneJournal>& lignes, bool siennes, bool portee) {
  const Placeur placeur(t, lignes, siennes, portee);
  Placement r{lignes, std::vector<std::string>(lignes.size()), std::vector<bool>(lignes.size()),
              std::vector<bool>(lignes.size())};
  bool renumerote = false;
  Renumerotation renumerotation;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    LigneJournal& l = r.lignes[i];
    // Another tournament's file holding the same people takes none of these lines.
    if (!siennes && !l.personnes.empty()) {
      r.placees[i] = true;
      r.refus[i] = "ligne d'un autre tournoi que ce fichier";
      continue;
    }
    if (ligne_de_carte(l)) continue;  // a card is judged under its own Ref
    if (l.personnes.empty()) continue;
    r.placees[i] = true;
    for (std::optional<std::int64_t>* ref : {&l.blanc, &l.noir}) {
      if (!*ref || **ref == EXEMPT_REF) continue;
      const JoueurNomme* p = personne_de_la_ligne(lignes[i], **ref);
      if (!p) continue;
      const Place place = placeur.placer(*p);
      if (place.par_la_ref) r.par_la_ref[i] = true;
      if (place.ref && *place.ref != **ref) renumerote = true;
      if (place.ref) renumerotation[static_cast<int>(**ref)].insert(*place.ref);
      if (place.ref)
        *ref = *place.ref;
      else if (r.refus[i].empty())
        r.refus[i] = place.refus;
    }
  }
  // A pairing names its boards by Ref alone: on a file that numbers the people otherwise it is put under
  // the Refs the other lines found its players on, or would pair others.
  for (std::size_t i = 0; renumerote && i < lignes.size(); ++i) {
    if (!action_est(lignes[i], saisies::ACTION_APPARIEMENT) &&
        !action_est(lignes[i], saisies::ACTION_DESAPPARIEMENT))
      continue;
    const auto avant = tables_renumerotees(lignes[i].avant, renumerotation);
    const auto apres = tables_renumerotees(lignes[i].apres, renumerotation);
    if (avant && apres) {
      r.lignes[i].avant = *avant;
      r.lignes[i].apres = *apres;
    } else {
      r.refus[i] = "appariement noté sous d'autres Ref que celles de ce fichier : à refaire";
    }
  }
  return r;
}

void rapprocher_personnes(const Tournoi& t, const std::vector<LigneJournal>& lignes, Rapprochement& r) {
  const Annuaire annuaire(joueurs_nommes(t));
  // Cards the lines create or delete: a copy taken before lacks them, the file after holds them no more.
  std::set<std::string> creees;
  for (const LigneJournal& l : lignes)
    if (const auto p = personne_de_la_carte(l)) creees.insert(cle_personne(forme_nommee(*p)));
  std::set<int> rondes_des_lignes;  // rounds the lines pair or unpair: their games are the lines' own
  for (const LigneJournal& l : lignes)
    if ((action_est(l, saisies::ACTION_APPARIEMENT) || action_est(l, saisies::ACTION_DESAPPARIEMENT)) &&
        l.ronde)
      rondes_des_lignes.insert(static_cast<int>(*l.ronde));
  // Where each person named lands, found once.
  std::map<std::string, std::optional<int>> lieux;
  const auto place = [&](const JoueurNomme& p) -> std::optional<int> {
    const FormeNommee f = forme_nommee(p);
    const std::string k = cle_personne(f);
    if (const auto vu = lieux.find(k); vu != lieux.end()) return vu->second;
    const std::vector<std::size_t> trouves = annuaire.trouver(f);
    const std::optional<int> ref = trouves.empty() ? std::nullopt : std::optional(annuaire[trouves[0]].ref);
    lieux.emplace(k, ref);
    if (creees.contains(k) && !ref) return ref;  // created since: tells nothing
    ++(ref ? r.memes : r.autres);
    return ref;
  };
  // A player of the line found on no card is taken at its Ref where the card there is not another
  // licence's: a name corrected since leaves the game to tell.
  const auto ref_de = [&](const LigneJournal& l, std::int64_t ref) -> std::optional<int> {
    const JoueurNomme* p = personne_de_la_ligne(l, ref);
    if (!p) return static_cast<int>(ref);
    if (const auto trouvee = place(*p)) return trouvee;
    const Joueur* j = t.joueur(static_cast<int>(ref));
    if (!j) return std::nullopt;
    const FormeNommee a = forme_nommee(*p), b = forme_nommee(personne_de(*j));
    return a.licence.empty() || b.licence.empty() ? std::optional(static_cast<int>(ref)) : std::nullopt;
  };
  std::set<std::tuple<int, int, int>> parties;
  for (const LigneJournal& l : lignes) {
    for (const JoueurNomme& p : l.personnes) place(p);
    if (!(action_est(l, "resultat") || action_est(l, "permuter")) || !l.ronde || !l.blanc || !l.noir)
      continue;
    const int ronde = static_cast<int>(*l.ronde);
    if (*l.noir == EXEMPT_REF || rondes_des_lignes.contains(ronde)) continue;
    const std::optional<int> rb = ref_de(l, *l.blanc), rn = ref_de(l, *l.noir);
    if (!rb || !rn) continue;  // a person missing is counted already
    if (!parties.insert({ronde, std::min(*rb, *rn), std::max(*rb, *rn)}).second) continue;
    const Joueur* j = t.joueur(*rb);
    const bool tenue = j && static_cast<std::size_t>(ronde) < j->parties.size() &&
                       j->parties[static_cast<std::size_t>(ronde)].appariee &&
                       j->parties[static_cast<std::size_t>(ronde)].adv == *rn;
    ++(tenue ? r.parties_tenues : r.parties_contredites);
  }
}

Rapprochement rapprocher_fichiers(const Tournoi& a, const Tournoi& b) {
  const std::vector<JoueurNomme> de_a = joueurs_nommes(a), de_b = joueurs_nommes(b);
  Rapprochement r = rapprocher_joueurs(de_a, de_b);
  r.debuts_autres = autre_debut(a.info_de("DateDebut").value_or(""), b.info_de("DateDebut").value_or(""));
  const Annuaire annuaire(de_b);
  const auto dans_b = [&](const Joueur& j) -> const Joueur* {
    const std::vector<std::size_t> trouves = annuaire.trouver(personne_de(j));
    return trouves.size() == 1 ? b.joueur(annuaire[trouves[0]].ref) : nullptr;
  };
  const auto appariee = [](const Joueur& j, std::size_t ronde) {
    return ronde < j.parties.size() && j.parties[ronde].appariee;
  };
  std::set<std::size_t> rondes_de_b;
  for (const auto& [ref, j] : b.joueurs())
    for (std::size_t ronde = 1; ronde < j.parties.size(); ++ronde)
      if (j.parties[ronde].appariee) rondes_de_b.insert(ronde);
  for (const auto& [ref, j] : a.joueurs()) {
    if (ref == EXEMPT_REF) continue;
    const Joueur* blanc = dans_b(j);
    for (std::size_t ronde = 1; blanc && ronde < j.parties.size(); ++ronde) {
      const Partie& p = j.parties[ronde];
      if (!p.appariee || p.cl != "B" || !p.adv || *p.adv == EXEMPT_REF || !rondes_de_b.contains(ronde))
        continue;
      const Joueur* adv = a.joueur(*p.adv);
      const Joueur* noir = adv ? dans_b(*adv) : nullptr;
      if (!noir) continue;
      const bool tenue = appariee(*blanc, ronde) && blanc->parties[ronde].adv == noir->ref;
      ++(tenue ? r.parties_tenues : r.parties_contredites);
    }
  }
  return r;
}

Ecritures ecritures_sur(const Tournoi& t, const std::vector<LigneJournal>& lignes) {
  Ecritures e;
  e.etrangeres.resize(lignes.size());
  const Identite fichier = identite_du_fichier(t.path());
  std::map<Identite, bool> liees;  // the journal's links are read once per identity met
  const auto liee = [&](Identite id) {
    const auto [it, nouvelle] = liees.try_emplace(id, false);
    if (nouvelle) it->second = identites_liees(chemin_journal(t.path()), fichier, id);
    return it->second;
  };
  Identite derniere = SANS_IDENTITE;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const std::optional<Identite>& id = lignes[i].identite;
    if (!id || *id == SANS_IDENTITE) continue;
    derniere = *id;
    if (fichier != SANS_IDENTITE && !liee(*id))
      e.etrangeres[i] = true;
    else
      e.ecrites_sur = *id;
  }
  // No line bears the file's identity: the journal is another tournament's as a whole, and the players its
  // lines name tell whether the file is that tournament (a copy whose identity another program set).
  if (e.ecrites_sur == SANS_IDENTITE) {
    e.etrangeres.assign(lignes.size(), false);
    e.ecrites_sur = derniere;
  }
  e.portee = fichier != SANS_IDENTITE && e.ecrites_sur != SANS_IDENTITE && liee(e.ecrites_sur);
  return e;
}

std::vector<LigneJournal> sans_les_etrangeres(const std::vector<LigneJournal>& lignes, const Ecritures& e) {
  std::vector<LigneJournal> r;
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (!e.etrangeres[i]) r.push_back(lignes[i]);
  return r;
}

}  // namespace qovi::db::rejeu
