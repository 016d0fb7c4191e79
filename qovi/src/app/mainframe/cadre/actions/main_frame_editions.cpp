// Editions from the main window: the file written into the tournament's `out` folder, then opened.
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/srchctrl.h>
#include <wx/utils.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "avis/user_notices.h"
#include "bureau.h"
#include "export/editions/listes_joueurs.h"
#include "export/editions/rapports.h"
#include "export/trf26.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/commandes/touches.h"
#include "mainframe/joueurs/pages.h"
#include "services/barre_outils/main_toolbar.h"
#include "services/boites/boites.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

void MainFrame::rapport(Page& page, Ecrivain ecrivain) {
  if (ecrivain == Ecrivain::liste_filtree) return rapport(&page, liste_filtree(page));
  const auto fonction = edition_de(ecrivain);
  if (!fonction) return not_available();
  rapport(&page, *fonction);
  if (ecrivain == Ecrivain::export_trf26) avertir_cotes_sans_type(page);
}

// The FIDE report writes FIDE-typed ratings only: a rating typed without its type would go out blank.
void MainFrame::avertir_cotes_sans_type(Page& page) {
  const db::Tournoi* t = joueurs::tournoi_de(&page);
  if (!t) return;
  const auto sans_type = db::cotes_sans_type(*t);
  if (sans_type.empty()) return;
  // Named in the notice itself, the first few: the full list is in its details.
  constexpr std::size_t NOMMES = 3;
  const std::size_t n = std::min(sans_type.size(), NOMMES);
  std::string noms = fmt::format("{}", fmt::join(sans_type.begin(), sans_type.begin() + n, ", "));
  if (sans_type.size() > n) noms += fmt::format(" et {} autre(s)", sans_type.size() - n);
  common3::ui::informer(
      this,
      fmt::format("Export TRF : {} joueur(s) avec une cote sans type (F, N ou E), laissée en "
                  "blanc : {} ; donnez le type sur leur fiche",
                  sans_type.size(), noms),
      sans_type, common3::ui::Niveau::ATTENTION);
}

// The search and the filter are read when the edition runs, not when the menu was opened.
Edition MainFrame::liste_filtree(Page& page) {
  return [this, &page](db::Tournoi& t) {
    std::vector<const db::Joueur*> joueurs;
    if (modules_.joueurs_filtres)
      for (int ref : modules_.joueurs_filtres(page))
        if (const db::Joueur* j = t.joueur(ref)) joueurs.push_back(j);
    return db::liste_filtree_html(t, joueurs, libelle_filtre(toolbar->filtre, toolbar->pointeur));
  };
}

// An edition prints what the file holds: a phone's result that landed since the last check is read first.
// Reading again may replace the tab's tournament, which is taken only once that is done.
void MainFrame::rapport(Page* page, const Edition& fonction) {
  if (PageTournoi* p = joueurs::page_tournoi(page); p && !p->relire_avant_ecriture()) return;
  if (db::Tournoi* t = joueurs::tournoi_de(page)) rapport(*t, fonction);
}

void MainFrame::rapport(db::Tournoi& t, const Edition& fonction) {
  std::filesystem::path fichier;
  try {
    wxBusyCursor occupe;
    fichier = fonction(t);
  } catch (const db::RienAEditer& e) {
    common3::ui::informer(this, e.what(), {}, common3::ui::Niveau::ATTENTION);
    return;
  } catch (const std::exception& e) {
    error(this, e, "Edition");
    return;
  }
  status->set_info("Créé : " + fichier.filename().string());
  if (common3::ui::bureau().ouvrir_fichier(fichier)) return;
  // The desktop gives no reason of its own.
  wxMessageDialog(this,
                  common3::ui::wx("Fichier créé :\n" + fichier.string() +
                                  "\n\nOuverture impossible : aucun programme n'a pu ouvrir ce fichier"),
                  common3::ui::wx("Edition"), wxOK | wxICON_INFORMATION)
      .ShowModal();
}

}  // namespace qovi::app::mainframe
