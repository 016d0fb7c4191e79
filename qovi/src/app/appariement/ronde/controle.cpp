/*
 * Pairs an already paired round a second time with the control engine and reports where the two
 * pairings disagree. The entry point controler chooses between two paths. For the in-process
 * engine, a TRF file is written, the engine checks the round in it, and its JSON result supplies
 * both the current and the proposed pairs. For another engine, the comparison supplies both lists.
 * Both paths end in _ecarts, which works on (white ref, black ref) pairs, and an empty list of
 * differences means the round conforms.
 */
#include "appariement/ronde/controle.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "appariement/configuration/choix_moteur.h"
#include "appariement/configuration/mots.h"
#include "appariement/execution/attente.h"
#include "appariement/execution/interne.h"
#include "appariement/ronde/acceleration_moteur.h"
#include "appariement/ronde/comparaison.h"
#include "export/chemins.h"
#include "export/trf26.h"
#include "reference/referentiel.h"

namespace qovi::appariement {

namespace fs = std::filesystem;
using tolvane::Json;

namespace {

// The main engine's own options, when it is the in-process engine; the mode words are the control's.
std::vector<std::string> options_controle(const Moteur& principal) {
  // A command that starts with "@" names the in-process engine; any other command contributes no
  // options. From "@INTERNE -p -m dutch" the words are INTERNE, -p, -m and dutch: the loop starts
  // at 1 to skip the name, drops -p, and returns -m dutch.
  if (!principal.commande.starts_with("@")) return {};
  auto mots = _mots(std::string_view(principal.commande).substr(1));
  if (!mots)
    throw AppariementError("Ligne de commande de " + principal.nom + " invalide (guillemet non fermé) :\n" +
                           principal.commande);
  std::vector<std::string> options;
  for (std::size_t i = 1; i < mots->size(); ++i) {
    const auto& m = (*mots)[i];
    if (m != "-p" && m != "--pairing" && m != "-a" && m != "--analysis")
      options.push_back(sans_guillemets(m));
  }
  return options;
}

fs::path ecrire_fichier_controle(const db::Tournoi& tournoi, int ronde, const Moteur& principal) {
  db::OptionsTrf26 options;
  options.controle = ronde;
  options.couleur_initiale = _couleur_initiale(tournoi);
  // Called before the text is built because it takes the same options that texte_trf26 then reads.
  // What it returns goes after the TRF text, such as the "XXS baku" line when the main engine
  // computes the acceleration itself.
  const auto fin = acceleration_controle(tournoi, ronde, principal, options);
  const auto chemin =
      db::dossier_out(tournoi) / fmt::format("{}_R{}_controle.trf", tournoi.nom_fichier(), ronde);
  // Binary mode keeps the line ends exactly as generated, and trunc replaces the file of an
  // earlier control of the same round.
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f << db::texte_trf26(tournoi, options) << fin;
  // Closing flushes the buffer, so the stream is tested only afterwards: a write that fails at the
  // flush would otherwise go unnoticed.
  f.close();
  if (!f) throw std::system_error(errno, std::generic_category(), chemin.string());
  return chemin;
}

// Accepts a number given either as a JSON number or as text; text that does not start with a
// number makes std::stoi throw.
int entier_json(const Json& v) { return v.is_number() ? v.get<int>() : std::stoi(v.get<std::string>()); }

// Converts the engine's [white, black] pairing numbers into player refs. A black number of 0 is
// the bye, so [5, 0] becomes (ref of 5, EXEMPT_REF). A number with no known player is kept as it
// is rather than losing the pair.
std::vector<PaireRefs> refs(const Json& liste, const std::map<int, int>& ref_de) {
  auto ref = [&](int n) {
    auto it = ref_de.find(n);
    return it == ref_de.end() ? n : it->second;
  };
  std::vector<PaireRefs> paires;
  if (!liste.is_array()) return paires;
  for (const auto& e : liste) {
    const int noir = entier_json(e.at(1));
    paires.emplace_back(ref(entier_json(e.at(0))), noir == 0 ? db::EXEMPT_REF : ref(noir));
  }
  return paires;
}

std::string nom_joueur(const db::Tournoi& tournoi, int ref) {
  const auto* j = tournoi.joueur(ref);
  return j ? j->nom_complet() : fmt::format("Ref {}", ref);
}

std::string texte(const db::Tournoi& tournoi, const PaireRefs& p) {
  if (p.second == db::EXEMPT_REF) return nom_joueur(tournoi, p.first) + " - EXEMPT";
  return nom_joueur(tournoi, p.first) + " (B) - " + nom_joueur(tournoi, p.second) + " (N)";
}

}  // namespace

std::vector<std::string> _ecarts(const db::Tournoi& tournoi, const std::vector<PaireRefs>& actuels,
                                 const std::vector<PaireRefs>& proposes) {
  // Sets make the comparison independent of board order and drop duplicates; each group of
  // differences therefore comes out sorted by refs. With (10,20), (30,40) played and (20,10),
  // (30,50) proposed, the result is one inversion, then (30,40), then (30,50).
  const std::set<PaireRefs> faits(actuels.begin(), actuels.end()), propose(proposes.begin(), proposes.end());
  auto inverse = [](const PaireRefs& p) { return PaireRefs{p.second, p.first}; };
  std::vector<std::string> ecarts;
  for (const auto& p : faits)
    if (p.second != db::EXEMPT_REF && propose.contains(inverse(p)))
      ecarts.push_back("Couleurs inversées : " + texte(tournoi, p));
  // The inverse is looked up too, so that a game already listed as a colour inversion is not
  // listed again as missing.
  for (const auto& p : faits)
    if (!propose.contains(p) && !propose.contains(inverse(p)))
      ecarts.push_back("Dans le tournoi, pas proposée par le moteur : " + texte(tournoi, p));
  for (const auto& p : propose)
    if (!faits.contains(p) && !faits.contains(inverse(p)))
      ecarts.push_back("Proposée par le moteur, pas dans le tournoi : " + texte(tournoi, p));
  return ecarts;
}

std::pair<bool, std::vector<std::string>> _controler_interne(const db::Tournoi& tournoi, int ronde) {
  const auto principal = moteur();
  const auto options = options_controle(principal);
  const auto fichier = ecrire_fichier_controle(tournoi, ronde, principal);
  const auto r = std::to_string(ronde);
  std::unique_ptr<tolvane::pairingchecker> checker;
  // The lambda fills checker by reference, so the result is read only once _attendre has returned.
  _attendre([&] { checker = _interne("Contrôle R" + r, {"-c", "-n", r}, options, fichier); });
  const auto liste =
      checker->chessfile ? checker->chessfile->result.value("roundpairing", Json::array()) : Json::array();
  // Points into liste, which must stay alive and unchanged until the pairs have been read.
  const Json* element = nullptr;
  for (const auto& e : liste)
    if (e.is_object() && e.contains("round") && entier_json(e["round"]) == ronde) {
      element = &e;
      break;
    }
  // A round absent from the result is an error, so that a check that did not take place cannot
  // pass for a conforming round.
  if (!element)
    throw AppariementError(fmt::format("Le moteur INTERNE n'a pas contrôlé la ronde {}.\n\nFichier TRF : {}",
                                       ronde, fichier.string()));
  // The engine speaks in pairing numbers and the tournament in refs, so the ref-to-number table is
  // inverted here.
  std::map<int, int> ref_de;
  for (const auto& [ref, numero] : tournoi.tpn()) ref_de[numero] = ref;
  auto ecarts = _ecarts(tournoi, refs(element->value("current", Json::array()), ref_de),
                        refs(element->value("pairs", Json::array()), ref_de));
  return {ecarts.empty(), ecarts};
}

std::optional<Controle> controler(db::Tournoi& tournoi, int ronde) {
  auto c = moteur_controle();
  auto genre = tournoi.info.find("Genre");
  if (!c || (genre != tournoi.info.end() && genre->second == "ToutesRondes")) return std::nullopt;
  if (c->nom == INTERNE) {
    auto [conforme, ecarts] = _controler_interne(tournoi, ronde);
    return Controle{INTERNE, conforme, ecarts};
  }
  auto comparaison = comparer(tournoi, ronde, std::vector<std::string>{c->nom});
  auto it = std::find_if(comparaison.resultats.begin(), comparaison.resultats.end(),
                         [&](const auto& r) { return r.first == c->nom; });
  // The comparison never runs a section whose name is the in-process engine's.
  if (it == comparaison.resultats.end())
    throw AppariementError(c->nom + " : ce moteur de contrôle n'est pas parmi les moteurs comparés");
  // The result holds either an error text or the pairs. The text must be ruled out first, since
  // std::get would throw on it.
  if (const auto* erreur = std::get_if<std::string>(&it->second))
    throw AppariementError(c->nom + " : " + *erreur);
  auto ecarts = _ecarts(tournoi, comparaison.actuels, std::get<std::vector<PaireRefs>>(it->second));
  return Controle{c->nom, ecarts.empty(), ecarts};
}

}  // namespace qovi::appariement
