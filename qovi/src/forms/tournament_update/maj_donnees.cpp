/*
 * Updates the players of one open tournament from the federation base: the options are asked, the
 * changes are computed into a Resultat, differing names are put to the user, and what is left goes
 * to the shared write step. Records hold pointers into res.changements, so the Resultat must stay
 * alive and unchanged from the computation to the report. The write step copies the tournament
 * before writing, and a failed copy ends it without a report.
 */
#include "tournament_update/maj_donnees.h"

#include <wx/utils.h>

#include <algorithm>
#include <exception>

#include "base/base.h"
#include "export/chemins.h"
#include "ffe/ffe.h"
#include "fichier/tournoi.h"
#include "reference/ffe.h"
#include "sauvegarde/sauvegarde.h"
#include "tournament_update/calcul.h"
#include "tournament_update/choix_maj.h"
#include "tournament_update/rapport.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms::tournament_update {

namespace tu = app::tournament_update;

namespace {

std::vector<std::string> cadences() {
  std::vector<std::string> r;
  for (const auto& [cadence, cle] : CLES_FIDE_LENT) r.push_back(cadence);
  return r;
}

void montrer_rapport(wxWindow* parent, const std::string& titre, const std::string& texte) {
  RapportDialog dialogue(parent, titre, texte);
  dialogue.ShowModal();
}

}  // namespace

Records acceptes(const tu::Resultat& res, const Records& refuses) {
  Records r;
  // Bound by reference on purpose: refusals are matched by address, so a copy of the element would
  // match nothing in refuses.
  for (const auto& c : res.changements)
    if (std::find(refuses.begin(), refuses.end(), &c) == refuses.end()) r.push_back(&c);
  return r;
}

Records noms_differents(const tu::Resultat& res) {
  Records r;
  for (const auto& c : res.changements)
    if (c.nom_different) r.push_back(&c);
  return r;
}

int comptes(const Records& records) {
  // A change with empty visibles is written but not counted, as when a player only gains the
  // base's reference.
  return static_cast<int>(
      std::count_if(records.begin(), records.end(), [](const auto* c) { return !c->visibles.empty(); }));
}

void maj_donnees(wxWindow* parent, TournoiPanel& page) {
  const auto choix = demander_choix(parent, page.t.get(), TITRE_MAJ, true, cadences());
  if (!choix) return;
  const auto base = app::ffe::base_ffe();
  if (!base)
    return error(parent, "Base de référence FFE indisponible :\n" + app::ffe::derniere_erreur(), TITRE_MAJ);
  tu::Resultat res;
  try {
    wxBusyCursor occupe;
    // Reloading comes first because the changes are computed against page.t.
    if (page.t->modifie_ailleurs()) page.recharger();
    res = tu::changements_ffe(*page.t, *base, choix->vrai("maj_club"));
    appliquer_fide_lent(*page.t, res, *choix);
  } catch (const std::exception& e) {
    return error(parent, e, TITRE_MAJ);
  }
  // Refusing names does not stop the update: the refused records are left out of the write and
  // listed in the report.
  const Records refuses = confirmer_noms(parent, noms_differents(res));
  _ecrire(parent, page, TITRE_MAJ, base->description(), res, refuses);
}

void _ecrire(wxWindow* parent, TournoiPanel& page, const std::string& titre, const std::string& source,
             const tu::Resultat& res, const Records& refuses) {
  const Records a_ecrire = acceptes(res, refuses);
  std::optional<std::string> copie;
  std::optional<std::string> echec;
  // With nothing accepted there is no copy and no write, but the report is still shown.
  if (!a_ecrire.empty()) {
    const sauvegarde::Resultat c = sauvegarde::sauvegarder({&page}, MOTIF_MAJ).front();
    if (!c.fait())
      return error(parent,
                   "Sauvegarde impossible avant la mise à jour : " + c.erreur.value_or("") +
                       "\n\nAucune modification faite.",
                   titre);
    copie = c.chemin->string();
    try {
      wxBusyCursor occupe;
      tu::appliquer(*page.t, a_ecrire);
    } catch (const std::exception& e) {
      // Kept instead of returning, so that the refresh and the report still follow a failed write.
      echec = e.what();
      error(parent, std::string(e.what()) + "\n\nCopie du tournoi avant mise à jour :\n" + *copie, titre);
    }
    page.rafraichir();
  }
  // The write is all or nothing: after a failure nobody was updated.
  const int faits = echec ? 0 : comptes(a_ecrire);
  montrer_rapport(parent, titre, texte_rapport(titre, source, res, faits, refuses, copie, echec));
}

}  // namespace qovi::forms::tournament_update
