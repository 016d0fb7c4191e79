// The last step of an import: each line's action carried out on the event's tournaments and waiting
// list, the registrations written, missing tickets marked, the waiting list reconciled and one report
// shown. The tabs and boxes it needs go through `FenetreApplication`, so it runs without a window.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "inscriptions/import/evenement_attente.h"
#include "inscriptions/import/vocabulaire.h"

namespace qovi::forms::registration_import {

// A tournament tab of the main window; the waiting list has one too.
class Page {
 public:
  virtual ~Page() = default;
  virtual db::Tournoi& t() = 0;
  // Reloads the tab's lists.
  virtual void rafraichir() = 0;
};

// Short name -> page; the waiting list's under NOM_REGISTRE. The window owns the pages.
using Pages = std::map<std::string, Page*, std::less<>>;

class FenetreApplication : public Fenetre {
 public:
  // The pages of `noms` and of the waiting list, opened when needed; none when one fails to open
  // (the window has told the arbiter).
  virtual std::optional<Pages> ouvrir_pages(const common3::Evenement& ev,
                                            const std::set<std::string>& noms) = 0;
  // The event's waiting-list file as a registry, over its tab's tournament when open; null when the
  // event has no such file.
  virtual std::unique_ptr<reg::Registre> registre_ouvert(const common3::Evenement& ev) = 0;
  virtual void maj_etat() = 0;
  // Reloads the event players view now.
  virtual void rafraichir_vue() = 0;
  virtual void curseur_occupe(bool occupe) = 0;
  // A modal box titled TITRE_IMPORT with an OK button.
  virtual void rapport(const std::string& message, bool avertissement) = 0;
};

inline constexpr std::string_view SOURCE_ABSENCES_IMPORT = "qovi import";

// Adds the card to the page's tournament without a federation code or FIDE id another player of
// that tournament already holds (the card loses it, `refus` says so), then applies the requested
// absences in a tournament (never on the waiting list). Returns the new player's Ref.
int _ajouter_joueur(Page& page, db::Fiche& fiche, const Ligne& l, std::string_view absences,
                    std::vector<std::string>& refus);

// The report's text, empty when there is nothing to say. `faits`: count by label.
std::string texte_rapport(const std::map<std::string, int>& faits, int ignorees,
                          const std::vector<std::string>& manquants, const std::vector<std::string>& annulees,
                          const std::vector<std::string>& refus, const std::vector<std::string>& anomalies);

// `lignes` as the verification left them; `nom_fichier` without its folder; `non_importees`: the file's
// columns the mapping leaves out, told at the end of the report.
void appliquer(FenetreApplication& frame, const common3::Evenement& ev, std::vector<Ligne>& lignes,
               const std::string& nom_fichier, const std::vector<std::string>& non_importees = {});

}  // namespace qovi::forms::registration_import
