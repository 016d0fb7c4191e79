// For the view's tests: the main window as the view sees it, with nothing open unless a test says
// so, and every request noted.
#pragma once

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "event_players/principale.h"

namespace qovi::forms::event_players::essai {

struct PrincipaleEssai : Principale {
  wxWindow* cadre = nullptr;
  wxWindow* page_ouverte = nullptr;                                 // what `ouvrir` gives
  std::map<std::string, std::pair<wxWindow*, db::Tournoi*>> pages;  // open pages by normalised path
  int maj = 0, indisponible = 0, annexes = 0;
  std::vector<std::filesystem::path> ouvertures;
  std::vector<std::pair<wxWindow*, int>> fiches;

  wxWindow* fenetre() override { return cadre; }
  reg::Ouverts tournois_par_chemin() override {
    reg::Ouverts ouverts;
    for (const auto& [chemin, page] : pages) ouverts.emplace(chemin, page.second);
    return ouverts;
  }
  wxWindow* page_de_fichier(const std::filesystem::path& chemin) override {
    const auto it = pages.find(reg::chemin_normalise(chemin));
    return it == pages.end() ? nullptr : it->second.first;
  }
  wxWindow* ouvrir(const std::filesystem::path& chemin) override {
    ouvertures.push_back(chemin);
    return page_ouverte;
  }
  db::Tournoi* tournoi(wxWindow* page) override {
    for (const auto& [chemin, p] : pages)
      if (p.first == page) return p.second;
    return nullptr;
  }
  void ouvrir_fiche(wxWindow* page, int ref) override { fiches.emplace_back(page, ref); }
  void montrer_annexe(wxWindow*) override { ++annexes; }
  void maj_etat() override { ++maj; }
  void not_available() override { ++indisponible; }
};

}  // namespace qovi::forms::event_players::essai
