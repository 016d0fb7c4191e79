// For the view's tests: the main window as the view sees it, with nothing open unless a test says
// so, and every request noted.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "event_players/vue/principale.h"

namespace qovi::forms::event_players::essai {

// Answers come from the fields a test fills in beforehand, and requests go into lists and counters
// it reads afterwards. The windows and tournaments are borrowed, so the test keeps them alive.
struct PrincipaleEssai : Principale {
  wxWindow* cadre = nullptr;
  wxWindow* page_ouverte = nullptr;                                 // what `ouvrir` gives
  std::map<std::string, std::pair<wxWindow*, db::Tournoi*>> pages;  // open pages by normalised path
  int maj = 0, indisponible = 0, annexes = 0;
  std::vector<std::filesystem::path> ouvertures;
  std::vector<std::pair<wxWindow*, int>> fiches;

  wxWindow* fenetre() override { return cadre; }
  // The keys are passed on as they stand, so a test must enter its pages under normalised paths.
  reg::Ouverts tournois_par_chemin() override {
    reg::Ouverts ouverts;
    for (const auto& [chemin, page] : pages) ouverts.emplace(chemin, page.second);
    return ouverts;
  }
  wxWindow* page_de_fichier(const std::filesystem::path& chemin) override {
    // A page entered under a path that is not normalised may not be found here.
    const auto it = pages.find(reg::chemin_normalise(chemin));
    return it == pages.end() ? nullptr : it->second.first;
  }
  wxWindow* ouvrir(const std::filesystem::path& chemin) override {
    // The request is noted even when the answer is null. Nothing is added to `pages`, so the file
    // still counts as not open afterwards unless the test adds it.
    ouvertures.push_back(chemin);
    return page_ouverte;
  }
  db::Tournoi* tournoi(wxWindow* page) override {
    // The search goes by window: if two entries share one, the first in path order answers. A page
    // given by `ouvrir` but absent from `pages` has no tournament.
    for (const auto& [chemin, p] : pages)
      if (p.first == page) return p.second;
    return nullptr;
  }
  void ouvrir_fiche(wxWindow* page, int ref) override { fiches.emplace_back(page, ref); }
  void montrer_annexe(wxWindow*) override { ++annexes; }
  void maj_etat() override { ++maj; }
  void not_available() override { ++indisponible; }

  // One call of the transfer, as asked.
  struct Transfert {
    wxWindow* source;
    std::vector<int> refs;
    wxWindow* cible;
    bool copie, confirmer;
    std::map<int, std::string> regles_notees;
    bool manuel;
  };
  std::vector<Transfert> transferts;
  std::vector<std::set<std::string>> demandes_pages;  // `noms` of each `pages_evenement`
  // Filled along with `demandes_pages`: the same index in both is the same call.
  std::vector<bool> avec_registres;
  // What `pages_evenement` gives, by name; none answers as when a file cannot be opened.
  std::optional<std::map<std::string, wxWindow*, std::less<>>> pages_donnees;
  std::vector<wxWindow*> rafraichies;
  std::vector<std::filesystem::path> registres_a_jour;
  std::vector<std::string> refus_controle;  // lines the exclusive check adds, one per call, "" passes
  std::vector<std::pair<db::Tournoi*, db::Fiche>> retraits;
  std::optional<std::filesystem::path> registre_assure;
  int assurances = 0;

  std::optional<std::map<std::string, wxWindow*, std::less<>>> pages_evenement(
      const common3::Evenement&, const std::set<std::string>& noms, bool avec_registre) override {
    demandes_pages.push_back(noms);
    avec_registres.push_back(avec_registre);
    // The answer is the same whatever names were asked for; a test checks the names through
    // `demandes_pages`.
    return pages_donnees;
  }
  void rafraichir_page(wxWindow* page) override { rafraichies.push_back(page); }
  void transferer_joueurs(wxWindow* source, const std::vector<int>& refs, wxWindow* cible, bool copie,
                          bool confirmer, const std::map<int, std::string>& regles_notees,
                          bool manuel) override {
    // The values follow the order of the fields in `Transfert`. `copie` and `confirmer` are both
    // booleans, so swapping them would still compile.
    transferts.push_back({source, refs, cible, copie, confirmer, regles_notees, manuel});
  }
  void registre_a_jour(const std::filesystem::path& chemin) override { registres_a_jour.push_back(chemin); }
  bool controle_evenement(const db::Fiche&, db::Tournoi&, std::vector<std::string>* refus) override {
    // The list is used up one entry per call, and an exhausted list passes. With {"", "x"} the
    // first call passes, the second refuses with "x", the third passes.
    if (refus_controle.empty()) return true;
    // Copied before the erase, which destroys the element it comes from.
    std::string ligne = refus_controle.front();
    refus_controle.erase(refus_controle.begin());
    if (ligne.empty()) return true;
    // The caller may pass null when it wants only the verdict; the refusal is returned all the
    // same.
    if (refus) refus->push_back(ligne);
    return false;
  }
  void retirer_du_registre(db::Tournoi& t, const db::Fiche& fiche) override {
    // The card is copied but the tournament is noted by address, so it must still exist if a test
    // reads through it.
    retraits.emplace_back(&t, fiche);
  }
  std::optional<std::filesystem::path> assurer_registre(common3::Evenement&) override {
    // Calls are counted even when the answer is empty, as it is by default.
    ++assurances;
    return registre_assure;
  }
};

}  // namespace qovi::forms::event_players::essai
