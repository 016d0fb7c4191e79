#include "rejeu/rejeu.h"

#include <algorithm>
#include <map>
#include <optional>

#include "fichier/formats.h"
#include "fichier/stockage/schema.h"
#include "saisie/saisies.h"
#include "xni/unicode.h"

namespace qovi::db::rejeu {

namespace {

enum class Genre { resultat, permuter, pointage, commentaire, absence, autre };

// What a line changes, read without the tournament. Result codes are seen from the side of the game's
// lower Ref, so that a line written from either side names the same value.
struct Lecture {
  Genre genre = Genre::autre;
  std::string cle{};
  std::string avant{}, apres{};
  int ronde = 0, blanc = 0, noir = 0;
  bool inverse = false;  // the line's White is the game's higher Ref
  std::string statut{};  // absences: the status to set ("abandon" and "retour" reach later rounds)
  std::string raison{};  // why an unreplayable line is ignored
};

using Simulation = std::map<std::string, std::string>;

std::optional<int> entier_de(const std::optional<std::int64_t>& v) {
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}
std::optional<int> entier_de(const Valeur& v) { return entier_de(entier(v)); }
std::string texte_de(const Valeur& v) { return est_nul(v) ? std::string() : texte(v); }

std::string code_normal(int code, bool inverse) {
  return std::to_string(inverse ? resultat_inverse(code) : code);
}

Lecture incomplete() { return {.raison = "ligne incomplète"}; }

Lecture lire_resultat(const LigneJournal& l) {
  const auto ronde = entier_de(l.ronde), blanc = entier_de(l.blanc), noir = entier_de(l.noir);
  const auto avant = entier_de(l.avant), apres = entier_de(l.apres);
  if (!ronde || !blanc || !noir || !avant || !apres) return incomplete();
  Lecture r{.genre = Genre::resultat, .ronde = *ronde, .blanc = *blanc, .noir = *noir};
  r.inverse = *blanc > *noir;
  r.cle = "R" + std::to_string(*ronde) + ":" + std::to_string(std::min(*blanc, *noir));
  r.avant = code_normal(*avant, r.inverse);
  r.apres = code_normal(*apres, r.inverse);
  return r;
}

Lecture lire_permutation(const LigneJournal& l) {
  const auto ronde = entier_de(l.ronde), blanc = entier_de(l.blanc), noir = entier_de(l.noir);
  if (!ronde || !blanc || !noir) return incomplete();
  Lecture r{.genre = Genre::permuter, .ronde = *ronde, .blanc = *blanc, .noir = *noir};
  r.cle = "C" + std::to_string(*ronde) + ":" + std::to_string(std::min(*blanc, *noir));
  r.avant = std::to_string(*blanc);  // the White player
  r.apres = std::to_string(*noir);
  return r;
}

Lecture lire_joueur(const LigneJournal& l, Genre genre) {
  const auto ref = entier_de(l.blanc);
  if (!ref) return incomplete();
  Lecture r{.genre = genre, .blanc = *ref};
  if (genre == Genre::pointage) {
    const auto avant = entier_de(l.avant), apres = entier_de(l.apres);
    if (!avant || !apres) return incomplete();
    r.cle = "P" + std::to_string(*ref);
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
    // A withdrawal or a return is judged on its first round, which it leaves absent or present.
    r.ronde = etendu ? std::max(entier_de(l.ronde).value_or(1), 1) : entier_de(l.ronde).value_or(0);
    r.cle = "A" + std::to_string(*ref) + ":" + std::to_string(r.ronde);
    r.avant = texte_de(l.avant);
    r.apres = !etendu ? r.statut : r.statut == "abandon" ? "absent" : "present";
  }
  return r;
}

Lecture lire(const LigneJournal& l) {
  if (l.action == "resultat") return lire_resultat(l);
  if (l.action == "permuter") return lire_permutation(l);
  if (l.action == "pointage") return lire_joueur(l, Genre::pointage);
  if (l.action == "commentaire") return lire_joueur(l, Genre::commentaire);
  if (l.action == "absence") return lire_joueur(l, Genre::absence);
  return {};
}

// For each line, the value that the later lines leave on the same key, if any.
std::vector<std::optional<std::string>> suites(const std::vector<Lecture>& lectures) {
  std::vector<std::optional<std::string>> r(lectures.size());
  std::map<std::string, std::string> finales;
  for (std::size_t i = lectures.size(); i-- > 0;) {
    const Lecture& l = lectures[i];
    if (l.cle.empty()) continue;
    if (auto f = finales.find(l.cle); f != finales.end()) r[i] = f->second;
    finales.emplace(l.cle, l.apres);
  }
  return r;
}

std::string nom_de(const Tournoi& t, int ref) {
  const Joueur* j = t.joueur(ref);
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

std::string prefixe_attendu(const Tournoi& t, const Lecture& l) {
  switch (l.genre) {
    case Genre::resultat:
      return nom_de(t, l.blanc) + " - " + nom_de(t, l.noir) + " : ";
    case Genre::permuter:
      return "Couleurs permutées : " + nom_de(t, l.noir) + " - " + nom_de(t, l.blanc);
    default:
      return nom_de(t, l.blanc) + " : ";
  }
}

Lu lire_tournoi(const Tournoi& t, const Lecture& l, const std::string& texte, Provenance provenance) {
  const Joueur* j = t.joueur(l.blanc);
  if (!j) return refus("joueur inconnu dans ce tournoi (Ref " + std::to_string(l.blanc) + ")");
  if (provenance == Provenance::etrangere && !texte.starts_with(prefixe_attendu(t, l)))
    return refus("les joueurs ne sont pas ceux de ce tournoi (journal d'un autre tournoi ?)");
  if (l.genre == Genre::pointage) return valeur(vrai(champ(j->fiche, "Pointe")) ? "1" : "0");
  if (l.genre == Genre::commentaire) return valeur(commentaire_de(*j));
  if (l.ronde < 1 || l.ronde > t.nbr_rondes() || static_cast<std::size_t>(l.ronde) >= j->parties.size())
    return refus("ronde " + std::to_string(l.ronde) + " hors du tournoi");
  const Partie& p = j->parties[static_cast<std::size_t>(l.ronde)];
  if (l.genre == Genre::absence) return valeur(statut_absence(p));
  if (!p.appariee || p.adv != l.noir) return refus("appariement différent dans le tournoi");
  if (l.genre == Genre::permuter) return valeur(std::to_string(p.cl == "B" ? l.blanc : l.noir));
  return valeur(code_normal(saisies::code_resultat(t, l.ronde, l.blanc), l.inverse));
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

Etat juger(const Tournoi& t, const Lecture& l, const std::string& texte, const Simulation& sim,
           const std::optional<std::string>& suite, Provenance provenance) {
  if (l.genre == Genre::autre) return {std::string(IGNOREE), l.raison};
  const Lu lu = lire_tournoi(t, l, texte, provenance);
  if (!lu.refus.empty()) return {std::string(CONFLIT), lu.refus};
  const auto simule = sim.find(l.cle);
  const std::string& actuel = simule != sim.end() ? simule->second : lu.actuel;
  if (actuel == l.apres) return {std::string(FAIT), ""};
  if (actuel == l.avant) return {std::string(APPLIQUER), ""};
  if (suite && actuel == *suite) return {std::string(FAIT), "remplacé par une saisie suivante"};
  return {std::string(CONFLIT),
          "le tournoi a " + affichage(t, l, actuel) + " au lieu de " + affichage(t, l, l.avant)};
}

// A result line followed by its failure mark was never written: both are ignored.
void oublier_non_enregistree(std::vector<Lecture>& lectures, const LigneJournal& marque) {
  Lecture m = lire_resultat(marque);
  if (!m.cle.empty())
    for (std::size_t i = lectures.size(); i-- > 0;) {
      Lecture& l = lectures[i];
      if (l.genre == Genre::resultat && l.cle == m.cle && l.apres == m.apres) {
        l = {.raison = "saisie non enregistrée"};
        break;
      }
    }
  lectures.push_back({.raison = "marque d'une saisie non enregistrée"});
}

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
    case Genre::autre:
      break;
  }
}

}  // namespace

std::vector<Etat> etats(const Tournoi& t, const std::vector<LigneJournal>& lignes, Provenance provenance) {
  const std::vector<Lecture> lectures = lectures_de(lignes);
  const auto apres = suites(lectures);
  std::vector<Etat> r;
  r.reserve(lignes.size());
  Simulation sim;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    r.push_back(juger(t, lectures[i], lignes[i].texte, sim, apres[i], provenance));
    if (r.back().etat == APPLIQUER) sim[lectures[i].cle] = lectures[i].apres;
  }
  return r;
}

std::vector<LigneJournal> sans_doublons(const std::vector<LigneJournal>& lignes) {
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
    const std::string cle = lire(l).cle;
    if (!cle.empty())
      if (const auto d = derniere.find(cle); d != derniere.end() && meme(r[d->second], l)) continue;
    if (!cle.empty()) derniere[cle] = r.size();
    r.push_back(l);
  }
  return r;
}

Bilan rejouer(Tournoi& t, const std::vector<LigneJournal>& lignes,
              const std::function<void(const std::string&)>& erreur, Provenance provenance) {
  const std::vector<Lecture> lectures = lectures_de(lignes);
  const auto apres = suites(lectures);
  const saisies::Origine origine{.source = "rejeu", .erreur = erreur};
  Bilan bilan;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // The tournament already holds the lines applied before this one.
    const Etat e = juger(t, lectures[i], lignes[i].texte, {}, apres[i], provenance);
    if (e.etat == FAIT) {
      ++bilan.faites;
    } else if (e.etat == IGNOREE) {
      ++bilan.ignorees;
    } else if (e.etat == CONFLIT) {
      bilan.conflits.emplace_back(lignes[i], e.raison);
    } else {
      try {
        appliquer(t, lectures[i], lignes[i], origine);
        ++bilan.appliquees;
      } catch (const std::exception& ex) {
        erreur(lignes[i].texte + " : " + ex.what());
      }
    }
  }
  return bilan;
}

}  // namespace qovi::db::rejeu
