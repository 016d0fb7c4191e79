#include "tournoi/actions/ecriture/ecriture.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <system_error>

#include "base/dialogues/boites.h"
#include "export/journal.h"
#include "fichier/stockage/voisins.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "saisie/saisies.h"
#include "services/journal/journal_app.h"
#include "tournoi/actions/onglet_actions.h"

namespace qovi::forms {

bool _action(OngletActions& o, const std::function<void()>& ecriture) {
  bool ok = true;
  try {
    ecriture();
  } catch (const db::FichierModifie&) {
    _refus_modifie(o);
    return false;
  } catch (const std::exception& e) {
    _echec_ecriture(o, e);
    ok = false;
  }
  o.rafraichir();
  return ok;
}

void _echec_ecriture(OngletActions& o, const std::exception& e) {
  // A journal put back beside the file while the tab was open: set aside before anything was written.
  if (dynamic_cast<const db::FichierVoisinEcarte*>(&e))
    return app::avertir_boite(
        o.fenetre(), std::string(e.what()) + "\n\nCette commande n'a pas été enregistrée : recommencez-la.",
        "Journal mis de côté");
  error(o.fenetre(), e);
}

void _refus_modifie(OngletActions& o) {
  // A target that never matches: the check reads the file again, refreshes the tab, and tells the arbiter.
  o.ecriture_a_jour(Cible{[](const db::Tournoi&) { return std::string(); }, "\n"});
}

bool _absence(OngletActions& o, int ref, int ronde, std::string_view statut) {
  return _action(o, [&] {
    db::saisies::en_une_ecriture(
        o.t(), {"qovi", [&o](const std::string& texte) { _erreur_journal(o, texte); }},
        db::EcritureTournoi::SiModifie::refuser, [&](const db::saisies::Origine& origine) {
          db::saisies::changer_absence(o.t(), ref, ronde, statut, origine);
        });
  });
}

// An entry the journal lacks is one a later restore and replay would lose: the arbiter is told in a box,
// once the write it interrupts is over.
void _erreur_journal(OngletActions& o, const std::string& texte) {
  app::journal().erreur(texte);
  o.frame().informer_statut(texte);
  wxWeakRef<wxWindow> fenetre(o.fenetre());
  o.fenetre()->CallAfter([fenetre, texte] {
    if (fenetre) error(fenetre.get(), texte, "Journal des saisies");
  });
}

std::string texte_journal(std::string_view fichier, std::string_view texte, std::optional<int> ronde,
                          std::optional<int> table) {
  std::string ligne = std::string(fichier) + "  ";
  if (ronde && *ronde != 0) ligne += "R" + std::to_string(*ronde) + "  ";
  if (table && *table != 0) ligne += "T" + std::to_string(*table) + "  ";
  return ligne + std::string(texte);
}

void journaliser(OngletActions& o, const std::string& texte, std::optional<int> ronde,
                 std::optional<int> table, std::string_view niveau) {
  app::journal().log(std::string(niveau), texte_journal(o.t().nom_fichier(), texte, ronde, table),
                     "Appariements");
  try {
    db::journal_tournoi(o.t(), texte, ronde, table);
  } catch (const std::system_error& e) {
    const std::string raison = e.code().message().empty() ? e.what() : e.code().message();
    o.frame().informer_statut("Journal des résultats impossible : " + raison);
  }
}

}  // namespace qovi::forms
