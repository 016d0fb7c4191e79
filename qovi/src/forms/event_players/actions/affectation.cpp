/*
 * Moves an event's players between its tournaments and waiting list, either to a destination the
 * arbiter names or to the ones the assignment rules give. Both paths group the rows by source, ask
 * for confirmation, obtain the pages from the main window, hand it the Refs group by group, then
 * refresh the view. The rules path first sorts the rows into a tally, which feeds the confirmation
 * text as well as the transfers. Giving players back to the rules and reassigning a selection are
 * preparations that end in that path.
 */
#include <wx/msgdlg.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "affectation/affectation.h"
#include "assignment_reference/assignment_reference.h"
#include "avis/user_notices.h"
#include "event_players/actions/confirmation.h"
#include "base/dialogues/boites.h"
#include "event_players/vue/vue.h"
#include "services/paquet.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/evenements/fiches.h"
#include "registre/rapprochement/places_main.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

namespace {

namespace aff = db::affectation;
using common3::ui::wx;
using Pages = std::map<std::string, wxWindow*, std::less<>>;

constexpr std::string_view ENTETE_REGLES = "Règles d'affectation (page Événement, onglet Affectation) :\n\n";

// The error_code overload makes a file system error count as an absent file instead of throwing.
bool registre_present(const common3::Evenement& ev) {
  const std::string chemin = reg::chemin_registre(ev);
  std::error_code ec;
  return !chemin.empty() && std::filesystem::exists(chemin, ec);
}

bool confirmer_action(wxWindow* parent, const std::string& message, const std::string& mot) {
  return confirmer(parent, message, std::string(app::TITRE) + " - " + mot);
}

// Reads presence unchecked, so rows without one must be dropped beforehand, as affecter and bilan
// do.
std::vector<int> refs(const std::vector<Ligne>& lignes) {
  std::vector<int> r;
  for (const Ligne& lg : lignes) r.push_back(lg.presence->ref);
  return r;
}

using Regles = db::assignment_reference::ReglesEvenement;

// None after the error box, for rules or a reference the arbiter must correct.
std::optional<Regles> lire_regles(wxWindow* parent, const common3::Evenement& ev) {
  try {
    // std::invalid_argument alone is turned into a box; other exceptions go through to the caller.
    return db::assignment_reference::regles_evenement(ev);
  } catch (const std::invalid_argument& e) {
    error(parent, std::string(ENTETE_REGLES) + e.what());
    return std::nullopt;
  }
}

// What the rules make of the rows: the moves by (source, destination), as indices into the rows.
struct Bilan {
  // A row with a presence falls under exactly one of en_place, sans_tournoi, a_la_main or
  // mouvements. demandes_ecartees is counted on top of these and can overlap any of them.
  int en_place = 0, sans_tournoi = 0, demandes_ecartees = 0;
  std::vector<Ligne> a_la_main;
  // The sorted keys give the confirmation text and the transfers the same order. The indices hold
  // good for the very vector given to bilan.
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> mouvements;
  std::map<std::size_t, std::string> notes;
};

Bilan bilan(const std::vector<Ligne>& lignes, const Regles& r, const common3::Evenement& ev,
            const aff::NomsTournois& noms) {
  std::vector<std::string> courts;
  for (const auto& t : ev.tournois) courts.push_back(t.nom);
  // Points into r, so it must not outlive the rules; null when the event has no reference.
  const auto* reference = r.reference ? &*r.reference : nullptr;
  Bilan b;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const Ligne& lg = lignes[i];
    if (!lg.presence) continue;
    const std::string demande = lg.ins ? lg.ins->Souhait : "";
    // Empty when the request names no known tournament; the raw text still goes to destination
    // beside it.
    const std::string souhait = aff::tournoi_demande(demande, courts, noms);
    const aff::Libres libres = libres_regles(lg);
    const auto [cible, regle] = aff::destination(r.regles, lg.fiche(), lg.ins ? lg.ins->TypeBillet : "",
                                                 souhait, demande, &libres, reference);
    if (regle && ev.noter_regle) b.notes[i] = regle->texte;
    // cible is optional, and an empty optional differs from any string: a recognised request that
    // ends without a destination is counted too.
    if (!souhait.empty() && cible != souhait) ++b.demandes_ecartees;
    // The order of the tests matters: a player placed by hand who already sits where the rules
    // want him counts as in place, and is reported as kept by hand when they want him elsewhere.
    if (!cible || cible->empty())
      ++b.sans_tournoi;
    else if (*cible == lg.tournoi)
      ++b.en_place;
    else if (lg.place_a_la_main())
      b.a_la_main.push_back(lg);
    else
      b.mouvements[{lg.tournoi, *cible}].push_back(i);
  }
  return b;
}

std::vector<Ligne> choisies(const std::vector<Ligne>& lignes, const std::vector<std::size_t>& indices) {
  std::vector<Ligne> r;
  for (std::size_t i : indices) r.push_back(lignes[i]);
  return r;
}

std::string rapport_sans_mouvement(const std::string& titre, const Bilan& b, const std::string& note) {
  std::string t = titre + " : aucun joueur à changer de tournoi (" + std::to_string(b.en_place) +
                  " déjà à leur place, " + std::to_string(b.sans_tournoi) +
                  " sans tournoi demandé ni règle qui convienne";
  if (!b.a_la_main.empty()) t += ", " + std::to_string(b.a_la_main.size()) + " placé(s) à la main, gardé(s)";
  if (!note.empty()) t += ", " + note;
  return t + ").";
}

// The note starts with digits: only its first character could change case.
std::string capitaliser(std::string note) {
  // The cast matters because toupper is undefined for a negative char, which a UTF-8 byte can be.
  if (!note.empty()) note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  return note;
}

// Expects at least one move. Zero counts are left out, except for the players already in place.
std::string detail(const std::vector<Ligne>& lignes, const Bilan& b, const std::string& note) {
  std::string d;
  for (const auto& [paire, indices] : b.mouvements) {
    if (!d.empty()) d += "\n";
    d += paire.first + " → " + paire.second + " : " + std::to_string(indices.size()) +
         " joueur(s) : " + noms_lignes(choisies(lignes, indices));
  }
  d += "\n\nDéjà à leur place : " + std::to_string(b.en_place);
  if (b.sans_tournoi) d += "\nSans tournoi trouvé (restent où ils sont) : " + std::to_string(b.sans_tournoi);
  if (!b.a_la_main.empty())
    d += "\nPlacés à la main, gardés : " + std::to_string(b.a_la_main.size()) + " (" +
         noms_lignes(b.a_la_main) + ")";
  if (b.demandes_ecartees)
    d += "\nRéférence d'affectation différente du tournoi demandé : " + std::to_string(b.demandes_ecartees);
  if (!note.empty()) d += "\n" + capitaliser(note);
  return d;
}

}  // namespace

// Unlike the rules path, this one does not spare players placed by hand. Groups keep the order in
// which their sources first appear, and this is the order of the transfers.
void VueJoueurs::affecter(const std::vector<Ligne>& lignes, const std::string& nom) {
  std::vector<std::pair<std::string, std::vector<Ligne>>> groupes;
  for (const Ligne& lg : lignes) {
    if (!lg.presence || lg.tournoi == nom) continue;
    auto it =
        std::find_if(groupes.begin(), groupes.end(), [&](const auto& g) { return g.first == lg.tournoi; });
    if (it == groupes.end()) it = groupes.insert(groupes.end(), {lg.tournoi, {}});
    it->second.push_back(lg);
  }
  if (groupes.empty()) return;

  // Sorts the sources by name for the question, whatever the order of the groups.
  std::map<std::string, std::size_t> par_nom;
  for (const auto& [source, rangees] : groupes) par_nom[source] = rangees.size();
  std::string texte;
  for (const auto& [source, n] : par_nom)
    texte += (texte.empty() ? "" : "\n") + ("depuis " + source + " : " + std::to_string(n) + " joueur(s)");
  if (!confirmer_action(this, "Affecter à " + nom + " :\n\n" + texte, "Affectation")) return;

  // Source pages and the destination page are requested together, since at() below would throw for
  // a missing name.
  std::set<std::string> noms{nom};
  for (const auto& g : groupes) noms.insert(g.first);
  const auto pages = frame->pages_evenement(ev, noms, registre_present(ev));
  if (!pages) return;
  for (const auto& [source, rangees] : groupes)
    frame->transferer_joueurs(pages->at(source), refs(rangees), pages->at(nom), false, false);
  rafraichir();
}

// a_identifier serves the texts alone: the caller has already taken those players out of the rows.
void VueJoueurs::affecter_regles(const std::vector<Ligne>& lignes, const std::string& titre,
                                 int a_identifier) {
  const std::string note = a_identifier ? std::to_string(a_identifier) + " à identifier, non traités" : "";
  const auto regles = lire_regles(this, ev);
  if (!regles) return;
  const Bilan b = bilan(lignes, *regles, ev, reg::noms_tournois(ev, frame->tournois_par_chemin()));
  // With nothing to move, the user gets a report instead of a question, and no page is requested.
  if (b.mouvements.empty()) {
    common3::ui::informer(this, rapport_sans_mouvement(titre, b, note), {}, common3::ui::Niveau::INFO);
    return;
  }
  if (!confirmer_action(
          this,
          titre + " :\n\n" + detail(lignes, b, note) + "\n\nUn joueur déjà apparié reste dans son tournoi.",
          titre))
    return;

  std::set<std::string> noms;
  for (const auto& [paire, indices] : b.mouvements) noms.insert({paire.first, paire.second});
  const auto pages = frame->pages_evenement(ev, noms, registre_present(ev));
  if (!pages) return;
  for (const auto& [paire, indices] : b.mouvements) {
    // Rebuilt for each pair because a Ref identifies a player within one file: two sources may use
    // the same number.
    std::map<int, std::string> notes;
    for (std::size_t i : indices)
      if (const auto it = b.notes.find(i); it != b.notes.end()) notes[lignes[i].presence->ref] = it->second;
    frame->transferer_joueurs(pages->at(paire.first), refs(choisies(lignes, indices)),
                              pages->at(paire.second), false, false, notes, false);
  }
  rafraichir();
}

void VueJoueurs::rendre_aux_regles(const std::vector<Ligne>& lignes) {
  {
    // The inner block releases the opened file before affecter_regles starts its own work.
    const auto fichier = frame->registre_ouvert(ev);
    if (!fichier) return;
    for (const Ligne& lg : lignes) {
      if (!lg.ins) continue;
      // Called without a tournament, this clears the hand-placed mark. The row shares its
      // registration, so affecter_regles sees the change, and the save below stands even if the
      // user then cancels.
      reg::marquer_place_main(*lg.ins);
      lg.ins->noter("rendu aux règles d'affectation");
      fichier->enregistrer(*lg.ins);
    }
  }
  affecter_regles(lignes, "Réaffectation");
}

void VueJoueurs::reaffecter() {
  const std::vector<Ligne> choisies = selection();
  std::set<std::pair<std::string, int>> joueurs;
  for (const Ligne& lg : choisies)
    if (lg.presence) joueurs.emplace(lg.presence->chemin, lg.presence->ref);
  // The selected players are found again by file and Ref among the rows read again.
  rafraichir_si_modifie();
  std::vector<Ligne> rangees;
  // No selection means all the visible rows; the next loop then adds nothing, as joueurs is empty.
  if (choisies.empty())
    for (std::size_t i : visibles) rangees.push_back(lignes[i]);
  for (const Ligne& lg : lignes)
    if (lg.presence && joueurs.contains({lg.presence->chemin, lg.presence->ref})) rangees.push_back(lg);
  std::vector<Ligne> gardees;
  int candidats = 0;
  // Rows without a presence are not candidates. With 4 candidates and 3 kept, 1 is announced as
  // still to identify.
  for (const Ligne& lg : rangees) {
    if (!lg.presence) continue;
    ++candidats;
    if (!lg.a_identifier()) gardees.push_back(lg);
  }
  affecter_regles(gardees, "Réaffectation", candidats - static_cast<int>(gardees.size()));
}

}  // namespace qovi::forms::event_players
