/*
 * Deletes players of the tab's tournament after sorting the request in two. Paired players are
 * named in one notice and dropped from the list; those left are named in one question, then
 * deleted one by one. The target of the write is taken before the question opens and checked after
 * it, so a tournament that changed behind the box stops the deletion.
 */
#include "tournoi/actions/menus/suppression.h"

#include <wx/msgdlg.h>

#include <algorithm>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "fichier/tournoi.h"
#include "mainframe/joueurs/pages.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/selection.h"

namespace qovi::forms {

namespace {

// An unknown ref and a round 0 both give nullopt, so callers only test for a value.
std::optional<int> ronde_appariee(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  const std::optional<int> r = j ? j->premiere_ronde_appariee() : std::nullopt;
  return r && *r != 0 ? r : std::nullopt;
}

std::string nom(const db::Tournoi& t, int ref) {
  const db::Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : "?";
}

std::string joindre(const std::vector<std::string>& textes, const std::string& entre) {
  std::string resultat;
  for (const std::string& t : textes) resultat += (resultat.empty() ? "" : entre) + t;
  return resultat;
}

bool confirmer(OngletActions& o, const std::vector<int>& refs) {
  std::vector<std::string> noms;
  for (int ref : refs) noms.push_back(nom(o.t(), ref));
  wxMessageDialog boite(o.fenetre(), common3::ui::wx(question_suppression(noms)), common3::ui::wx(app::TITRE),
                        wxOK | wxCANCEL | wxICON_QUESTION);
  return boite.ShowModal() == wxID_OK;
}

}  // namespace

// The prefix tells whether anything is left to delete: 2 refused of 2 asked is "Suppression
// impossible", 1 of 3 is "Non supprimé".
std::string texte_refus(const std::vector<Apparie>& apparies, std::size_t demandes) {
  std::vector<std::string> items;
  for (const Apparie& a : apparies)
    items.push_back(a.nom + " (apparié ronde " + std::to_string(a.ronde) + ")");
  const std::string prefixe = apparies.size() == demandes ? "Suppression impossible : " : "Non supprimé : ";
  return prefixe + joindre(items, ", ") + " ; désappariez d'abord.";
}

std::string question_suppression(const std::vector<std::string>& noms) {
  return "Confirmez-vous la suppression du Joueur ?\n" + joindre(noms, ", ");
}

std::string etat_suppression(const db::Tournoi& t, const std::vector<int>& refs) {
  std::string etat;
  // Player 12 unpaired, 15 paired in round 2 and 9 gone give "12:0;15:2;9:-;".
  for (int ref : refs)
    etat += std::to_string(ref) +
            (t.joueur(ref) ? ":" + std::to_string(ronde_appariee(t, ref).value_or(0)) : ":-") + ";";
  return etat;
}

void supprimer_joueurs(OngletActions& o, std::optional<std::vector<int>> demandes) {
  std::vector<int> refs = demandes ? std::move(*demandes) : refs_joueurs(o);
  std::vector<Apparie> apparies;
  for (int ref : refs)
    if (const auto r = ronde_appariee(o.t(), ref)) apparies.push_back({nom(o.t(), ref), *r});
  if (!apparies.empty()) {
    common3::ui::informer(o.fenetre(), texte_refus(apparies, refs.size()), {}, common3::ui::Niveau::INFO);
    std::erase_if(refs, [&o](int ref) { return ronde_appariee(o.t(), ref).has_value(); });
  }
  if (refs.empty()) return;
  // The lambda keeps its own copy of `refs`, so the same players are described whenever it is
  // called.
  const Cible cible = o.viser([refs](const db::Tournoi& t) { return etat_suppression(t, refs); });
  if (!confirmer(o, refs) || !o.ecriture_a_jour(cible)) return;
  // The try sits inside the loop: one failed deletion is reported and the next players are still
  // attempted, then the tab is refreshed.
  for (int ref : refs) {
    try {
      db::saisies::supprimer(o.t(), ref, app::mainframe::joueurs::origine(o.fenetre()));
    } catch (const std::exception& e) {
      _echec_ecriture(o, e);
    }
  }
  o.rafraichir();
}

}  // namespace qovi::forms
