/*
 * Lets the shared code that opens an event's tournament pages work on the real main window. A
 * small adapter answers its three requests: find the page that already shows a file, open several
 * files at once, report an error. The public function builds that adapter for the length of one
 * call and passes the other arguments on unchanged.
 */
#include "inscriptions/dialogues/pages_evenement.h"

#include "base/base.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "services/reglages/recents.h"

namespace qovi::forms::registration_import {

namespace {

// `page_de_fichier` of the window, which it keeps to itself.
class FenetrePrincipale : public FenetrePages<conteneur::Page> {
 public:
  explicit FenetrePrincipale(app::mainframe::MainFrame& frame) : frame_(frame) {}

  // Paths compared as the window compares them: in the form its recent files keep.
  conteneur::Page* page_de_fichier(const std::string& chemin) override {
    const std::string cle = app::recents::forme_normale(chemin);
    // Pages of another kind fail the cast and are passed over. The first tournament page whose
    // normalised path matches is returned, and null tells the caller that the file is not open
    // yet.
    for (conteneur::Page* page : frame_.panels())
      if (auto* p = dynamic_cast<app::mainframe::PageTournoi*>(page);
          p && app::recents::forme_normale(p->path()) == cle)
        return page;
    return nullptr;
  }
  void ouvrir_plusieurs(const std::vector<std::string>& chemins) override {
    frame_.ouvrir_plusieurs(chemins);
  }
  void erreur(const std::string& message) override { error(&frame_, message); }

 private:
  app::mainframe::MainFrame& frame_;
};

}  // namespace

std::optional<PagesFenetre> pages_evenement(app::mainframe::MainFrame& frame, const common3::Evenement& ev,
                                            const std::set<std::string>& noms, bool avec_registre) {
  FenetrePrincipale fenetre(frame);
  // The explicit template argument selects the import's template rather than this overload of the
  // same name.
  return pages_evenement<conteneur::Page>(fenetre, ev, noms, avec_registre);
}

}  // namespace qovi::forms::registration_import
