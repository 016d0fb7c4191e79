/*
 * Puts withdrawn players back from the card copies kept in their registrations, either on the
 * waiting list or in their former tournament. The first way shows each failure as it happens; the
 * second asks for confirmation, then gathers the problems into one report. Both refresh the pages
 * they wrote to, tell the main window about the files and leave the view's own refresh for later.
 * Every row given must have a registration, as it is read without a test.
 */
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "event_players/vue/vue.h"
#include "mainframe/joueurs/pages.h"
#include "registre/identite/identite.h"
#include "registre/rapprochement/absences.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {

namespace {

using common3::ui::wx;

// The most problem lines shown in the report: 32 problems give 30 lines and then "... et 2
// autres".
constexpr std::size_t LIGNES_MONTREES = 30;

std::string titre_origine() { return std::string(app::TITRE) + " - Tournoi d'origine"; }

// The rows by their registration's tournament, tournaments in the order of their first row.
std::vector<std::pair<std::string, std::vector<Ligne>>> par_tournoi(const std::vector<Ligne>& lignes) {
  // A vector of pairs keeps the tournaments in order of appearance, which a map would sort by
  // name.
  std::vector<std::pair<std::string, std::vector<Ligne>>> groupes;
  for (const Ligne& lg : lignes) {
    auto it = std::find_if(groupes.begin(), groupes.end(),
                           [&](const auto& g) { return g.first == lg.ins->Tournoi; });
    // insert returns the position of the new group, so `it` can be used below whether the group
    // was found or just made.
    if (it == groupes.end()) it = groupes.insert(groupes.end(), {lg.ins->Tournoi, {}});
    it->second.push_back(lg);
  }
  return groupes;
}

// Taken by value because it is sorted here: the question lists tournaments by name while the
// caller's groups keep their own order.
std::string resume(std::vector<std::pair<std::string, std::vector<Ligne>>> groupes) {
  std::sort(groupes.begin(), groupes.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::string texte;
  for (const auto& [nom, lignes] : groupes)
    texte += fmt::format("{}{} : {} joueur(s)", texte.empty() ? "" : "\n", nom, lignes.size());
  return texte;
}

// Only a firm OUI counts as the same player; any other answer from the comparison lets the player
// be put back.
bool deja_dans(const db::Tournoi& t, const db::Fiche& carte) {
  const auto joueurs = t.liste_joueurs();
  return std::any_of(joueurs.begin(), joueurs.end(),
                     [&](const db::Joueur* j) { return reg::meme_joueur(j->fiche, carte) == reg::OUI; });
}

// The count and the list are independent: a player put back whose absences raised a message
// appears in both, hence "incomplets" in the heading.
std::string rapport(int remis, const std::vector<std::string>& problemes) {
  std::string texte = fmt::format("{} joueur(s) remis dans leur tournoi.", remis);
  if (problemes.empty()) return texte;
  texte += "\n\nNon remis ou incomplets :\n";
  const std::size_t montrees = std::min(problemes.size(), LIGNES_MONTREES);
  for (std::size_t i = 0; i < montrees; ++i) texte += (i ? "\n" : "") + problemes[i];
  if (problemes.size() > LIGNES_MONTREES)
    texte += fmt::format("\n... et {} autres", problemes.size() - LIGNES_MONTREES);
  return texte;
}

}  // namespace

// Returns without writing anything if the pages are not obtained or the waiting list is not among
// them.
void VueJoueurs::remettre(const std::vector<Ligne>& lignes) {
  const auto pages = frame->pages_evenement(ev, {});
  if (!pages) return;
  const auto onglet = pages->find(reg::NOM_REGISTRE);
  if (onglet == pages->end()) return;
  wxWindow* page = onglet->second;
  db::Tournoi& attente = *frame->tournoi(page);
  for (const Ligne& lg : lignes) {
    // Caught for each row, so one failure is shown under the player's name and the following rows
    // are still handled.
    try {
      db::saisies::inscrire(attente, reg::fiche_depuis_copie(lg.ins->Fiche),
                            app::mainframe::joueurs::origine(this));
    } catch (const std::exception& e) {
      error(this, lg.ins->nom_complet() + " : " + e.what());
    }
  }
  frame->rafraichir_page(page);
  frame->registre_a_jour(attente.path());
  rafraichir_plus_tard();
}

void VueJoueurs::remettre_origine(const std::vector<Ligne>& lignes) {
  const auto groupes = par_tournoi(lignes);
  const std::string question =
      "Remettre dans leur tournoi d'origine :\n\n" + resume(groupes) +
      "\n\nLes résultats des rondes déjà jouées ne sont pas gardés par le fichier d'attente.";
  // Nothing is opened or written before this answer; anything but OK leaves the event as it was.
  if (wxMessageBox(wx(question), wx(titre_origine()), wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
    return;
  std::set<std::string> noms;
  for (const auto& [nom, rangees] : groupes) noms.insert(nom);
  const auto pages = frame->pages_evenement(ev, noms, false);
  if (!pages) return;

  int remis = 0;
  std::vector<std::string> problemes;
  {
    // The block ends the busy cursor before the report is shown.
    wxBusyCursor occupe;
    for (const auto& [nom, rangees] : groupes) {
      wxWindow* page = pages->at(nom);
      db::Tournoi& t = *frame->tournoi(page);
      for (const Ligne& lg : rangees) {
        const std::string qui = lg.ins->nom_complet();
        const db::Fiche carte = reg::fiche_depuis_copie(lg.ins->Fiche);
        // The player list is read again for each row, so players registered earlier in this loop
        // are taken into account.
        if (deja_dans(t, carte)) {
          problemes.push_back(qui + " : déjà dans " + nom);
          continue;
        }
        // The check is given `problemes` to report into, so a refused row is skipped without a
        // message being added here.
        if (!frame->controle_evenement(carte, t, &problemes)) continue;
        int ref = 0;
        try {
          ref = db::saisies::inscrire(t, carte, app::mainframe::joueurs::origine(this));
        } catch (const std::exception& e) {
          problemes.push_back(qui + " : " + e.what());
          continue;
        }
        // Reached only after a successful registration, so a player who could not be registered is
        // not taken off the waiting list. The absences come last because they need the `ref` just
        // obtained; their messages do not lower the count.
        ++remis;
        frame->retirer_du_registre(t, carte);
        for (const auto& message : reg::appliquer_absences(t, ref, lg.ins->Absences, reg::SOURCE_ABSENCES))
          problemes.push_back(qui + ", absence : " + message);
      }
      frame->rafraichir_page(page);
      frame->registre_a_jour(t.path());
    }
  }

  const std::string texte = rapport(remis, problemes);
  // A passing notice is enough when all went well; problems are shown in a box that has to be
  // closed.
  if (problemes.empty())
    common3::ui::informer(this, texte);
  else
    wxMessageBox(wx(texte), wx(titre_origine()), wxOK | wxICON_INFORMATION, this);
  rafraichir_plus_tard();
}

}  // namespace qovi::forms::event_players
