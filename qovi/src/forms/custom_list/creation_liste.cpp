// "Créer la liste": the model the controls show, the tournaments it covers with their players read now,
// the list made through the main window's report runner; the dialog stays open.
#include <memory>

#include "base/dialogues/boites.h"
#include "custom_list/liste_dialog.h"
#include "ffe/ffe.h"
#include "listes/creation.h"
#include "services/reglages/config.h"

namespace qovi::forms::custom_list {

void ListeDialog::_creer() {
  const Modele modele = _lire(_nom_choisi());
  db::listes::Entrees entrees;
  for (Page p : modele.tous_tournois ? pages : std::vector<Page>{page})
    entrees.emplace_back(p, static_cast<const db::Tournoi*>(p)->liste_joueurs());
  app::config().set("custom_list", _nom_choisi());
  app::config().save();
  std::shared_ptr<db::BaseFFE> base;
  if (db::listes::utilise_comite(modele)) {
    base = app::ffe::base_ffe();
    if (!base)
      return error(this, "Comité : base FFE indisponible (" + app::ffe::derniere_erreur() + ").",
                   std::string(TITRE_FENETRE));
  }
  hote.rapport(*page, [modele, entrees, base](db::Tournoi& courant) {
    return db::listes::creer(modele, entrees, courant, base.get());
  });
}

void custom_list(wxWindow* frame, Hote hote, Page page, std::optional<std::vector<Page>> pages,
                 const std::optional<std::string>& libelle_tous) {
  if (!page) return;
  ListeDialog dialogue(frame, std::move(hote), page, std::move(pages), libelle_tous);
  dialogue.ShowModal();
}

}  // namespace qovi::forms::custom_list
