// The main window's pages of an event's tournaments and of its waiting-list file, those not open yet
// opened together. The window is reached through `FenetrePages`, so that the logic runs without a
// window; `P` is the window's page type.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evenement.h"  // common3

namespace qovi::forms::registration_import {

template <class P>
class FenetrePages {
 public:
  virtual ~FenetrePages() = default;
  // The page of the open file `chemin`; null when it has none.
  virtual P* page_de_fichier(const std::string& chemin) = 0;
  // One grouped opening, which reports its own failures.
  virtual void ouvrir_plusieurs(const std::vector<std::string>& chemins) = 0;
  virtual void erreur(const std::string& message) = 0;
};

// Pages by short name, in the order of the event's tournaments, the waiting list last.
template <class P>
struct PagesEvenement {
  std::vector<std::pair<std::string, P*>> entrees;

  // Null for a name without a page.
  P* page(std::string_view nom) const {
    for (const auto& [n, p] : entrees)
      if (n == nom) return p;
    return nullptr;
  }
};

// (short name, path) of each wanted file: the tournaments of `ev` named in `noms`, in the event's
// order, then the waiting-list file under "En attente" (an empty path when the event was never saved).
std::vector<std::pair<std::string, std::string>> fichiers_evenement(const common3::Evenement& ev,
                                                                    const std::set<std::string>& noms,
                                                                    bool avec_registre);

// "Tournois non ouverts : " and the names.
std::string message_non_ouverts(const std::vector<std::string>& noms);

// None, after the error box, when a wanted file still has no page; pages opened on the way stay open.
template <class P>
std::optional<PagesEvenement<P>> pages_evenement(FenetrePages<P>& frame, const common3::Evenement& ev,
                                                 const std::set<std::string>& noms,
                                                 bool avec_registre = true) {
  const auto fichiers = fichiers_evenement(ev, noms, avec_registre);
  std::vector<std::string> a_ouvrir;
  for (const auto& [nom, chemin] : fichiers)
    if (!chemin.empty() && !frame.page_de_fichier(chemin)) a_ouvrir.push_back(chemin);
  if (!a_ouvrir.empty()) frame.ouvrir_plusieurs(a_ouvrir);

  PagesEvenement<P> pages;
  std::vector<std::string> manquants;
  for (const auto& [nom, chemin] : fichiers) {
    P* page = chemin.empty() ? nullptr : frame.page_de_fichier(chemin);
    if (!page) manquants.push_back(nom);
    pages.entrees.emplace_back(nom, page);
  }
  if (!manquants.empty()) {
    frame.erreur(message_non_ouverts(manquants));
    return std::nullopt;
  }
  return pages;
}

}  // namespace qovi::forms::registration_import
