/*
 * Pairs a whole round robin at once: each player's Berger number is checked, every round's table
 * is translated into pairs of player refs, and the result replaces the existing pairings in a
 * single call. The command runs its checks, the question and the backup before that call, and a
 * refusal at any of them returns with the pairings as they were. The rounds' state is taken before
 * the question and checked after it, because the file may change while the box is open.
 */
#include "tournoi/actions/appariement/toutes_rondes.h"

#include <fmt/format.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "berger/berger.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "saisie/saisies.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/sauvegarde.h"

namespace qovi::forms {

using common3::ui::wx;

namespace {

// Numbers of the Berger table: the players' count made even, the last number resting when it is odd.
int taille_table(int joueurs) { return joueurs + joueurs % 2; }

// Any answer other than Yes counts as a refusal, and No is the default button.
bool question(OngletActions& o, const std::string& texte) {
  wxMessageDialog boite(o.fenetre(), wx(texte), wx(std::string(app::TITRE) + " - Toutes rondes"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  return boite.ShowModal() == wxID_YES;
}

}  // namespace

std::optional<std::string> probleme(const db::Tournoi& t) { return db::berger::probleme(t); }

std::optional<std::map<int, int>> numeros_valides(const db::Tournoi& t) {
  const auto numeros = db::berger::lire_numeros(t);
  const auto joueurs = t.liste_joueurs();
  const int taille = taille_table(static_cast<int>(joueurs.size()));
  std::set<int> vus;
  for (const db::Joueur* j : joueurs) {
    const auto it = numeros.find(j->ref);
    // The insert fails on a number already seen, which catches duplicates. With 7 players the size
    // is 8, so numbers 1 to 8 pass and one of them stays undrawn.
    if (it == numeros.end() || it->second < 1 || it->second > taille || !vus.insert(it->second).second)
      return std::nullopt;
  }
  return numeros;
}

int apparier_tout(db::Tournoi& t, const std::map<int, int>& numeros) {
  if (const auto p = probleme(t)) throw std::invalid_argument(*p);
  std::map<int, int> ref_de;
  // Inverted to find a player by number. Two refs sharing a number would leave only the last one
  // here, so the numbers must be unique beforehand.
  for (const auto& [ref, numero] : numeros) ref_de[numero] = ref;
  const int joueurs = static_cast<int>(numeros.size());
  const int rondes = t.nbr_rondes();
  std::map<int, std::vector<std::pair<int, int>>> tables;
  for (int r = 1; r <= rondes; ++r) {
    auto& ronde = tables[r];
    for (const auto& [blanc, noir] : db::berger::table_ronde(joueurs, rondes, r)) {
      const auto b = ref_de.find(blanc), n = ref_de.find(noir);
      if (b == ref_de.end() && n == ref_de.end()) continue;
      // One number of the pair is undrawn, so its opponent rests, listed first whichever colour
      // the table gave. With 7 players and 8 undrawn, the pair 1-8 becomes player 1 against
      // EXEMPT_REF.
      if (b == ref_de.end() || n == ref_de.end())
        ronde.emplace_back((b == ref_de.end() ? n : b)->second, db::EXEMPT_REF);
      else
        ronde.emplace_back(b->second, n->second);
    }
  }
  db::saisies::remplacer_appariements(t, tables, {}, true);  // boards in the table's order
  // Rests are left out of the count: 5 players over 5 rounds make 15 pairs but 10 games.
  int nombre = 0;
  for (const auto& [r, paires] : tables)
    nombre += static_cast<int>(std::count_if(paires.begin(), paires.end(),
                                             [](const auto& p) { return p.second != db::EXEMPT_REF; }));
  return nombre;
}

void apparier_berger(OngletActions& o) {
  if (const auto p = probleme(o.t())) {
    wxMessageDialog(o.fenetre(), wx(*p), wx(std::string(app::TITRE) + " - Toutes rondes"),
                    wxOK | wxICON_WARNING)
        .ShowModal();
    return;
  }
  const auto numeros = numeros_valides(o.t());
  if (!numeros) {
    montrer_tirage(o, "Toutes rondes : numéros Berger incomplets ou en double (onglet Tirage)");
    return;
  }
  const int rondes = o.t().nbr_rondes();
  bool appariees = false, resultats = false;
  for (int r = 1; r <= rondes; ++r)
    for (const db::Appariement& a : o.t().appariements(r)) {
      appariees = true;
      // A result counts as lost only when there is an opponent, so a rest alone does not add the
      // warning about results.
      resultats = resultats || (a.noir && a.res != 0);
    }
  const Cible cible = o.viser([rondes](const db::Tournoi& t) { return etat_rondes(t, 1, rondes); });
  if (appariees &&
      !question(o, std::string("Les rondes sont déjà appariées : elles seront toutes réappariées") +
                       (resultats ? " et les résultats saisis seront perdus" : "") + ".\n\nContinuer ?"))
    return;
  if (!o.ecriture_a_jour(cible)) return;
  if (!sauvegarder(o, "avant_berger", "appariement")) return;
  // Stays empty when the pairing throws, which skips the success report; the tab goes to round 1
  // either way.
  std::optional<int> nb;
  try {
    wxBusyCursor occupe;
    nb = apparier_tout(o.t(), *numeros);
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
  }
  if (nb) {
    const auto texte = fmt::format("Toutes rondes : {} rondes appariées ({} échiquiers)", rondes, *nb);
    o.frame().informer_statut(texte);
    // Over the refusal of an earlier attempt, which would stand beside it.
    common3::ui::informer(o.fenetre(), texte, {}, common3::ui::Niveau::REUSSI);
    journaliser(o, fmt::format("Appariement toutes rondes : {} rondes, {} échiquiers", rondes, *nb));
  }
  o.aller_ronde(1);
}

}  // namespace qovi::forms
