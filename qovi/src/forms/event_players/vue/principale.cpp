/*
 * Lets the event players view act on the program's main window: it finds the open page that holds
 * a given file, turns pages into tournaments, and forwards the remaining requests to the frame.
 * Files and pages are matched by the normalised path of the tournament a page holds, and panels
 * without a tournament are passed over. PrincipaleQovi holds nothing but a reference to the frame,
 * so the frame must outlive it. Callers get it through principale() and see only the abstract
 * interface.
 */
#include "event_players/vue/principale.h"

#include "base/base.h"
#include "mainframe/cadre/main_frame.h"
#include "mainframe/disposition/page_tournoi.h"
#include "inscriptions/dialogues/pages_evenement.h"
#include "inscriptions/fenetre/commandes.h"
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/evenement_fichier.h"

namespace qovi::forms::event_players {

namespace fs = std::filesystem;
using app::mainframe::MainFrame;
using app::mainframe::PageTournoi;

// An empty path and a path that is not a regular file both give null. The error_code overload
// keeps a file system error from throwing, so an unreachable file also counts as absent. When a
// page already holds the file, its tournament is handed to Registre; otherwise Registre gets null
// and has just the path.
std::unique_ptr<reg::Registre> Principale::registre_ouvert(const common3::Evenement& ev) {
  const std::string chemin = reg::chemin_registre(ev);
  std::error_code ec;
  if (chemin.empty() || !fs::is_regular_file(chemin, ec)) return nullptr;
  wxWindow* page = page_de_fichier(chemin);
  return std::make_unique<reg::Registre>(chemin, page ? tournoi(page) : nullptr);
}

namespace {

class PrincipaleQovi : public Principale {
 public:
  explicit PrincipaleQovi(MainFrame& frame) : frame_(frame) {}

  wxWindow* fenetre() override { return &frame_; }

  // Emplace keeps the first entry, so if two pages held the same normalised path the earlier panel
  // would win, the same one page_de_fichier returns.
  reg::Ouverts tournois_par_chemin() override {
    reg::Ouverts ouverts;
    for (wxWindow* page : frame_.panels())
      if (const db::Tournoi* t = tournoi(page)) ouverts.emplace(reg::chemin_normalise(t->path()), t);
    return ouverts;
  }

  // Both sides are normalised before comparing, so the caller may pass the path as it has it.
  wxWindow* page_de_fichier(const fs::path& chemin) override {
    const std::string cle = reg::chemin_normalise(chemin);
    for (wxWindow* page : frame_.panels())
      if (const db::Tournoi* t = tournoi(page); t && reg::chemin_normalise(t->path()) == cle) return page;
    return nullptr;
  }

  wxWindow* ouvrir(const fs::path& chemin) override { return frame_.ouvrir(chemin.string(), true); }

  // The cast gives null for a null page as well as for a page of another type, so the loops above
  // can pass any panel without a test.
  db::Tournoi* tournoi(wxWindow* page) override {
    auto* p = dynamic_cast<PageTournoi*>(page);
    return p ? p->tournoi() : nullptr;
  }

  void ouvrir_fiche(wxWindow* page, int ref) override {
    // A null page is ignored here because modifier takes the page by reference.
    if (page) frame_.modifier(*page, ref);
  }

  // A window inside an annex page (the players tab of the event page) brings that page forward.
  void montrer_annexe(wxWindow* page) override {
    if (!frame_.conteneur) return;
    // The climb starts at the window itself, then goes through its parents, and stops at the first
    // one the container knows as an annex. If none is, nothing is brought forward.
    for (wxWindow* w = page; w; w = w->GetParent())
      if (frame_.conteneur->est_annexe(w)) return frame_.conteneur->montrer_annexe(w);
  }

  void maj_etat() override { frame_.maj_etat(); }
  void not_available() override { frame_.not_available(); }

  std::optional<std::map<std::string, wxWindow*, std::less<>>> pages_evenement(
      const common3::Evenement& ev, const std::set<std::string>& noms, bool avec_registre) override {
    // An empty optional means the pages could not be had, which callers must tell apart from an
    // empty map. The entries are copied into a map whose std::less<> comparator allows lookups by
    // string_view without building a string.
    const auto pages = registration_import::pages_evenement(frame_, ev, noms, avec_registre);
    if (!pages) return std::nullopt;
    std::map<std::string, wxWindow*, std::less<>> par_nom;
    for (const auto& [nom, page] : pages->entrees) par_nom.emplace(nom, page);
    return par_nom;
  }

  void rafraichir_page(wxWindow* page) override {
    if (auto* p = dynamic_cast<PageTournoi*>(page)) p->executer(app::mainframe::MethodePage::rafraichir);
  }

  void transferer_joueurs(wxWindow* source, const std::vector<int>& refs, wxWindow* cible, bool copie,
                          bool confirmer, const std::map<int, std::string>& regles_notees,
                          bool manuel) override {
    frame_.transferer_joueurs(source, refs, cible, copie, confirmer, regles_notees, manuel);
  }

  void registre_a_jour(const fs::path& chemin) override { frame_.registre_a_jour(chemin.string()); }

  bool controle_evenement(const db::Fiche& fiche, db::Tournoi& t, std::vector<std::string>* refus) override {
    return frame_._controle_evenement(fiche, t, {}, refus);
  }

  void retirer_du_registre(db::Tournoi& t, const db::Fiche& fiche) override {
    frame_._retirer_du_registre(t, fiche);
  }

  std::optional<fs::path> assurer_registre(common3::Evenement& ev) override {
    return registration_import::assurer_registre(frame_, ev);
  }

 private:
  MainFrame& frame_;
};

}  // namespace

std::unique_ptr<Principale> principale(MainFrame& frame) { return std::make_unique<PrincipaleQovi>(frame); }

}  // namespace qovi::forms::event_players
