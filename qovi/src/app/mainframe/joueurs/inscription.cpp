// Registering players from the federation base, from pasted lines and by hand: each player goes through
// the one registration of the main window, and an action on several players ends in one refusal box.
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include "avis/user_notices.h"
#include "ffe/ffe.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "mainframe/joueurs/textes.h"
#include "pasted_players/pasted_players.h"
#include "reference/ffe.h"
#include "reference/referentiel_texte.h"
#include "registre/evenements/references.h"
#include "registre/identite/identite.h"
#include "services/boites/boites.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace {

// Does nothing on an empty list, so callers can pass their list without checking whether anyone
// was refused.
void refuser(wxWindow* parent, const std::vector<std::string>& refus, const char* mot) {
  if (!refus.empty()) error(parent, "Non inscrits :\n\n" + joueurs::joindre(refus), mot);
}

// "code  NOM Prénom": the federation code, else the FIDE id.
std::string ligne_code_seul(const db::Fiche& joueur) {
  std::string code = db::registre::texte_vrai(db::champ(joueur, "NrFFE"));
  if (code.empty()) code = db::registre::texte_vrai(db::champ(joueur, "FideCode"));
  return db::sans_espaces(code) + "  " + db::registre::texte_vrai(db::champ(joueur, "Nom")) + " " +
         db::registre::texte_vrai(db::champ(joueur, "Prenom"));
}

// A code alone cannot reveal a typing error: the arbiter sees the names first.
bool confirmer_codes(wxWindow* parent, const db::Tournoi& t, const std::vector<db::Fiche>& code_seul) {
  // No code-only player means no question, and the paste goes on.
  if (code_seul.empty()) return true;
  std::vector<std::string> lignes;
  for (const db::Fiche& joueur : code_seul) lignes.push_back(ligne_code_seul(joueur));
  // With 17 code-only players the list shows 15 lines, then "... et 2 autres".
  const std::string question =
      "Inscrire dans « " + t.nom() + " » d'après leur seul code :\n\n" + joueurs::liste_limitee(lignes);
  return wxMessageBox(common3::ui::wx(question), common3::ui::wx(std::string(TITRE) + " - Coller"),
                      wxOK | wxCANCEL | wxICON_QUESTION, parent) == wxOK;
}

}  // namespace

// True as soon as one player is registered, even if others are refused: with three players and one
// already there, the status counts 2, one box names the third, and the result is true. An empty
// list gives a count of 0 and false.
bool MainFrame::inscrire_ffe(const std::vector<db::Fiche>& joueurs_ffe, Page* page) {
  // A single player goes without a refusal list, so a refusal gets its own box and the status text
  // is that of a single registration.
  if (joueurs_ffe.size() == 1) return _ajouter(db::BaseFFE::vers_fiche_tournoi(joueurs_ffe.front()), page);
  // A null `page` stands for the current tab.
  const db::Tournoi* t = joueurs::tournoi_de(page ? page : courant());
  if (!t) {
    error(this, "Ouvrez d'abord un tournoi.");
    return false;
  }
  std::vector<std::string> refus;
  int inscrits = 0;
  for (const db::Fiche& joueur : joueurs_ffe)
    if (_ajouter(db::BaseFFE::vers_fiche_tournoi(joueur), page, &refus)) ++inscrits;
  status->set_info(fmt::format("{} joueur{} inscrit{} dans {}", inscrits, joueurs::pluriel(inscrits),
                               joueurs::pluriel(inscrits), t->nom_fichier()));
  refuser(this, refus, "Inscription");
  return inscrits > 0;
}

// Parses the text, has code-only players confirmed, registers each player, then merges the
// additions into one undo step. Cancelling the question registers nothing and leaves the rejected
// lines unreported.
void MainFrame::coller_joueurs(Page* page, const std::string& texte) {
  db::Tournoi* t = joueurs::tournoi_de(page);
  if (!t) return;
  const std::shared_ptr<db::BaseFFE> base = ffe::base_ffe();
  if (!base) {
    error(this, "Base FFE indisponible : collage impossible.");
    return;
  }
  db::pasted_players::Analyse analyse;
  try {
    analyse = db::pasted_players::analyser(*base, texte);
  } catch (const std::exception& e) {
    error(this, e);
    return;
  }
  if (!confirmer_codes(this, *t, analyse.code_seul)) return;

  // Undo entries from this index on belong to the paste; those before it must stay out of the
  // group.
  const std::size_t avant = t->annulations.size();
  // Unreadable lines come first, and refused registrations are appended, so one box tells both.
  std::vector<std::string> refus = analyse.rejets;
  int colles = 0;
  for (const db::Fiche& joueur : analyse.joueurs)
    if (_ajouter(db::BaseFFE::vers_fiche_tournoi(joueur), page, &refus)) ++colles;
  std::vector<int> ajoutes;
  // The Refs must be read before the grouping: two added players make two entries here, but a
  // single one afterwards.
  for (std::size_t i = avant; i < t->annulations.size(); ++i) ajoutes.push_back(t->annulations[i]->ref);
  t->regrouper_ajouts(avant);
  if (colles > 0) {
    if (PageTournoi* p = joueurs::page_tournoi(page)) p->selectionner_joueurs(ajoutes);
    common3::ui::informer(this, fmt::format("{} joueur{} collé{} dans {}", colles, joueurs::pluriel(colles),
                                            joueurs::pluriel(colles), t->nom_fichier()));
  }
  refuser(this, refus, "Coller");
}

// The caller's card stays unchanged; the new reference is written into a copy, replacing any it
// had.
bool MainFrame::inscrire_manuel(const db::Fiche& fiche) {
  db::Fiche carte = fiche;
  if (const db::Tournoi* t = joueurs::tournoi_de(courant()))
    carte["RefFFE"] = db::registre::nouvelle_ref_evenement(*t, tournois_par_chemin());
  // Also reached without an open tournament: `_ajouter` then tells the arbiter to open one and
  // returns false.
  return _ajouter(carte);
}

}  // namespace qovi::app::mainframe
