// "Créer la liste": the model the controls show, the tournaments it covers with their players as their
// files hold them now, the list made through the main window's report runner; the dialog stays open.
#include <memory>

#include "base/dialogues/boites.h"
#include "base/dialogues/tournois_a_jour.h"
#include "custom_list/liste_dialog.h"
#include "ffe/ffe.h"
#include "listes/creation.h"
#include "services/reglages/config.h"

namespace qovi::forms::custom_list {

void ListeDialog::_creer() {
  const Modele modele = _lire(_nom_choisi());
  TournoisAJour a_jour;  // the copies read live until the list is made
  db::listes::Entrees entrees;
  db::Tournoi* courant = nullptr;
  try {
    courant = &a_jour.de(*page);
    for (Page p : modele.tous_tournois ? pages : std::vector<Page>{page}) {
      const db::Tournoi& t = a_jour.de(*p);
      entrees.emplace_back(&t, t.liste_joueurs());
    }
  } catch (const std::exception& e) {
    return error(this, std::string("Tournoi illisible : ") + e.what() + "\n\nLa liste n'est pas créée.",
                 std::string(TITRE_FENETRE));
  }
  app::config().set("custom_list", _nom_choisi());
  app::config().save();
  std::shared_ptr<db::BaseFFE> base;
  if (db::listes::utilise_comite(modele)) {
    base = app::ffe::base_ffe();
    if (!base)
      return error(this, "Comité : base FFE indisponible (" + app::ffe::derniere_erreur() + ").",
                   std::string(TITRE_FENETRE));
  }
  hote.rapport(*courant, [modele, entrees, base](db::Tournoi& t) {
    return db::listes::creer(modele, entrees, t, base.get());
  });
}

void custom_list(wxWindow* frame, Hote hote, Page page, std::optional<std::vector<Page>> pages,
                 const std::optional<std::string>& libelle_tous) {
  if (!page) return;
  ListeDialog dialogue(frame, std::move(hote), page, std::move(pages), libelle_tous);
  dialogue.ShowModal();
}

}  // namespace qovi::forms::custom_list
