/*
 * Starts a drag of the selected players and publishes them in two forms: a static state that other
 * code of this program can read, and a data object holding the Refs as text. A guard object fills
 * the state before the drag and empties it when the handler is left.
 */
#include "tournoi/actions/menus/glisser.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "texte_ui.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/ecriture/selection.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {

namespace {

std::optional<JoueursGlisses>& glisse_tournoi() {
  static std::optional<JoueursGlisses> etat;
  return etat;
}

// The drag state lives exactly as long as the drag, also when the drag fails.
class DragEnCours {
 public:
  DragEnCours(wxWindow* source, std::vector<int> refs) { glisse_tournoi() = {source, std::move(refs)}; }
  ~DragEnCours() { glisse_tournoi().reset(); }
  DragEnCours(const DragEnCours&) = delete;
  DragEnCours& operator=(const DragEnCours&) = delete;
};

}  // namespace

std::string contenu_joueurs(const std::vector<int>& refs) { return fmt::format("{}", fmt::join(refs, ",")); }

const std::optional<JoueursGlisses>& joueurs_tournoi_glisses() { return glisse_tournoi(); }

void _glisser_joueurs(OngletActions& o, wxListEvent& e) {
  const std::vector<int> refs = refs_joueurs(o);
  if (refs.empty()) return;
  // The list that raised the event is the drag source; the players list shown replaces it when the
  // event carries no window.
  auto* liste = dynamic_cast<wxWindow*>(e.GetEventObject());
  if (!liste) liste = o.lj();
  // Must stay in scope across DoDragDrop, which returns once the drag has ended, so that drop code
  // can read the players meanwhile.
  const DragEnCours drag(o.fenetre(), refs);
  const std::string contenu = contenu_joueurs(refs);
  wxCustomDataObject donnees(wxDataFormat(common3::ui::wx(FORMAT_JOUEUR_TOURNOI)));
  donnees.SetData(contenu.size(), contenu.data());
  wxDropSource source(liste);
  source.SetData(donnees);
  source.DoDragDrop(wxDrag_AllowMove);
}

void lier_glisser(OngletActions& o) {
  for (wxListCtrl* lst : {o.l_ins(), o.l_dispo()})
    lst->Bind(wxEVT_LIST_BEGIN_DRAG, [&o](wxListEvent& e) { _glisser_joueurs(o, e); });
}

}  // namespace qovi::forms
