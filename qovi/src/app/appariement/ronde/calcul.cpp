#include "appariement/ronde/calcul.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <set>

#include "acceleration/acceleration.h"
#include "appariement/configuration/choix_moteur.h"
#include "appariement/configuration/liste_moteurs.h"
#include "appariement/configuration/mots.h"
#include "appariement/execution/attente.h"
#include "appariement/execution/externe.h"
#include "appariement/execution/interne.h"
#include "appariement/ronde/acceleration_moteur.h"
#include "appariement/ronde/verification.h"
#include "export/chemins.h"
#include "export/trf26.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "saisie/saisies.h"

namespace qovi::appariement {

namespace fs = std::filesystem;

namespace {

bool autorise(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void ecrire(const fs::path& chemin, const std::string& contenu) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f << contenu;
  f.close();
  if (!f) throw std::system_error(errno, std::generic_category(), chemin.string());
}

struct Entree {
  db::OptionsTrf26 options;
  std::string fin;  // appended to the writer's text
};

// The fictitious points in the form the engine takes, or the refusal of an engine that cannot.
Entree entree(const db::Tournoi& tournoi, int ronde, const Moteur& moteur) {
  Entree e;
  e.options.a_apparier = ronde;
  e.options.couleur_initiale = _couleur_initiale(tournoi);
  e.options.format_exempt = format_exempt(moteur.nom);
  e.fin = acceleration_moteur(tournoi, ronde, moteur, e.options);
  return e;
}

using Resultat = std::pair<std::vector<std::pair<int, int>>, fs::path>;

Resultat executer(const Moteur& moteur, const fs::path& trf) {
  if (!moteur.commande.starts_with("@")) return _externe(moteur.nom, moteur.commande, moteur.output, trf);
  auto mots = _mots(std::string_view(moteur.commande).substr(1));
  if (!mots)
    throw AppariementError("Ligne de commande de " + moteur.nom + " invalide (guillemet non fermé) :\n" +
                           moteur.commande);
  const std::string mot = mots->empty() ? "" : mots->front();
  if (!est_alias_interne(db::minuscules(mot)))
    throw AppariementError("Moteur intégré inconnu : @" + mot + " (seul @INTERNE existe)");
  std::vector<std::string> options;
  for (std::size_t i = 1; i < mots->size(); ++i) options.push_back(sans_guillemets((*mots)[i]));
  return _tolvane(moteur.nom, options, trf);
}

// The engine's pairs in Refs, checked against the players available in the round.
std::vector<PaireRefs> en_refs(const db::Tournoi& tournoi, int ronde,
                               const std::vector<std::pair<int, int>>& paires, const fs::path& sortie) {
  std::map<int, int> ref_de;
  for (const auto& [ref, numero] : tournoi.tpn()) ref_de[numero] = ref;
  std::set<int> disponibles;
  for (const auto* j : tournoi.liste_joueurs())
    if (_partie(*j, ronde).cl == "R") disponibles.insert(j->ref);
  std::vector<std::pair<int, int>> gardees;
  for (const auto& p : paires) {
    if (p.first == 0) throw AppariementError(_incoherents(sortie));
    auto blanc = ref_de.find(p.first);
    if (p.second == 0 && (blanc == ref_de.end() || !disponibles.contains(blanc->second))) continue;
    gardees.push_back(p);
  }
  std::set<int> vus, refs;
  for (const auto& [b, n] : gardees)
    for (int numero : {b, n}) {
      if (numero == 0) continue;
      if (!ref_de.contains(numero) || !vus.insert(numero).second)
        throw AppariementError(_incoherents(sortie));
      refs.insert(ref_de[numero]);
    }
  if (refs != disponibles)
    throw AppariementError("Les appariements de " + sortie.string() +
                           " ne couvrent pas les joueurs disponibles");
  std::vector<PaireRefs> resultat;
  for (const auto& [b, n] : gardees) resultat.emplace_back(ref_de[b], n == 0 ? db::EXEMPT_REF : ref_de[n]);
  return resultat;
}

// What a pairing of `ronde` is computed on: the players and each one's game of the round (absence,
// joker, board).
std::string etat_de_ronde(const db::Tournoi& t, int ronde) {
  std::string etat;
  for (const db::Joueur* j : t.liste_joueurs()) {
    const db::Partie& p = j->parties.at(static_cast<std::size_t>(ronde));
    etat += fmt::format("{}:{}/{}/{};", j->ref, p.cl, p.adv.value_or(0), p.res);
  }
  return etat;
}

}  // namespace

std::string _couleur_initiale(const db::Tournoi& tournoi) {
  auto it = tournoi.info.find("CouleurInitiale");
  const auto valeur = db::minuscules(db::sans_espaces(it == tournoi.info.end() ? "" : it->second));
  return valeur == "black1" ? valeur : "white1";
}

std::string _partie_nom(const std::string& nom) {
  std::string r;
  bool dans_serie = false;
  for (char c : nom) {
    if (autorise(c))
      r += c;
    else if (!dans_serie)
      r += '-';
    dans_serie = !autorise(c);
  }
  const auto debut = r.find_first_not_of('-');
  if (debut == std::string::npos) return "moteur";
  return r.substr(debut, r.find_last_not_of('-') + 1 - debut);
}

fs::path _chemin_trf(const db::Tournoi& tournoi, int ronde, bool complementaire, const std::string& nom) {
  return db::dossier_out(tournoi) / fmt::format("{}_R{}{}_{}.trf", tournoi.nom_fichier(), ronde,
                                                complementaire ? "_comp" : "", _partie_nom(nom));
}

std::pair<std::vector<PaireRefs>, fs::path> calculer(const db::Tournoi& tournoi, int ronde,
                                                     bool complementaire, const Moteur& moteur) {
  const auto e = entree(tournoi, ronde, moteur);
  const auto trf = _chemin_trf(tournoi, ronde, complementaire, moteur.nom);
  const auto texte = db::texte_trf26(tournoi, e.options) + e.fin;
  // Outside engines read one byte per character; the in-process engine is told UTF-8.
  ecrire(trf, moteur.commande.starts_with("@") ? texte : db::latin1(texte));
  Resultat fait;
  _attendre([&] { fait = executer(moteur, trf); });
  return {en_refs(tournoi, ronde, fait.first, fait.second), fait.second};
}

// The pairs of the round, its fictitious points kept as the engine was given them: boards added to a
// paired round leave those of the players already paired as they were.
void _apparier_en_gardant_les_points(db::Tournoi& tournoi, int ronde, const std::vector<PaireRefs>& paires) {
  const auto points = db::acceleration::points_fictifs(tournoi, ronde);
  std::set<int> deja_apparies;
  for (const auto& a : tournoi.appariements(ronde)) {
    deja_apparies.insert(a.blanc->ref);
    if (a.noir != nullptr) deja_apparies.insert(a.noir->ref);
  }
  tournoi.apparier_ronde(ronde, paires);
  db::acceleration::retenir_points(tournoi, ronde, points, deja_apparies);
}

void _ecrire_paires(db::Tournoi& tournoi, int ronde, const std::vector<PaireRefs>& paires) {
  // The round becomes active with its boards, its order and its line, in one step: a pairing that fails
  // leaves the file's round as it was. Judged inside the write lock: an absence, a joker or a board of the
  // round entered while the engine ran refuses the pairing; another change (a corrected score) is written
  // around, and read after.
  db::EcritureTournoi tx(tournoi, db::EcritureTournoi::SiModifie::laisser);
  if (tx.modifie() &&
      etat_de_ronde(db::Tournoi(tournoi.path(), true), ronde) != etat_de_ronde(tournoi, ronde))
    throw db::FichierModifie(tournoi);
  db::saisies::en_une_ecriture(tournoi, {}, db::EcritureTournoi::SiModifie::laisser,
                               [&](const db::saisies::Origine& o) {
                                 tournoi.set_ronde_active(ronde);
                                 _apparier_en_gardant_les_points(tournoi, ronde, paires);
                                 db::saisies::noter_appariement(tournoi, ronde, o);
                               });
  tx.valider();
}

Apparie apparier(db::Tournoi& tournoi, int ronde, bool complementaire) {
  verifier(tournoi, ronde, complementaire);
  std::map<int, double> points_calcul;
  for (const auto& [ref, j] : tournoi.joueurs()) points_calcul[ref] = j.points(ronde - 1);
  const auto paires =
      calculer(tournoi, ronde, complementaire, moteur_de_ronde(tournoi, ronde, moteur()).moteur).first;
  // Looked at before our own write takes the file's new state as seen.
  const bool change_ailleurs = tournoi.modifie_ailleurs();
  _ecrire_paires(tournoi, ronde, paires);
  Apparie r{static_cast<int>(paires.size()), {}};
  if (change_ailleurs && ronde > 1)
    r.remarque = db::remarque_points_changes(db::Tournoi(tournoi.path(), true), ronde - 1, points_calcul);
  return r;
}

}  // namespace qovi::appariement
