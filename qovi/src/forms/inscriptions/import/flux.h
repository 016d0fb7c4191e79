// One import of registrations into an event, step after step: event, rules, waiting-list file,
// registration file, column mapping, identification, destinations, verification, writing. Each
// question is asked through `Dialogues` (the import's own dialogs) or `FenetreImport` (the main
// window and the program), so the whole flow runs without a window.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "affectation/affectation.h"
#include "evenement.h"  // common3
#include "import_templates/import_templates.h"
#include "inscriptions/champs.h"
#include "inscriptions/import/application.h"
#include "inscriptions/import/destination.h"
#include "inscriptions/lecture/tableau.h"
#include "reference/ffe.h"

namespace qovi::forms::registration_import {

// The identification's progress, closed when destroyed.
class Progression {
 public:
  virtual ~Progression() = default;
  // False when the arbiter pressed the abort button.
  virtual bool mettre_a_jour(int valeur, const std::string& message) = 0;
};

class FenetreImport : public FenetreApplication {
 public:
  // Yes or No, titled TITRE_IMPORT, warning icon; true for Yes.
  virtual bool question(const std::string& message, bool oui_par_defaut) = 0;
  // Modal for the whole application, with an abort button and the elapsed time, titled TITRE_IMPORT.
  virtual std::unique_ptr<Progression> progression(const std::string& message, int maximum) = 0;
  // The open federation base; null when it cannot be opened.
  virtual std::shared_ptr<db::BaseFFE> base_ffe() = 0;
  // Why the base could not be opened last.
  virtual std::string derniere_erreur() = 0;
  // The program's settings file, where the arbiter's import models are found.
  virtual std::filesystem::path app_xni() = 0;
};

// What the column-mapping dialog starts from.
struct DemandeCorrespondance {
  const ins::Table& table;
  std::string initial;  // a model name, DERNIER_IMPORT or DEVINEES
  const ins::Correspondance& devinee;
  const std::optional<ins::Correspondance>& derniere;
};

struct CorrespondanceChoisie {
  ins::Correspondance correspondance;
  std::string modele;           // as the dialog reports it (`modele_utilise`)
  std::string type_cotes = "";  // given to the ratings that come without a type
};

// What the verification dialog needs to settle lines and decide their destination again.
struct Verification {
  std::vector<Ligne>& lignes;
  const common3::Evenement& ev;
  const std::vector<aff::Regle>& regles;
  db::BaseFFE* base;  // null when unavailable
  const IndexPresences& index_presences;
  const ParBillet& par_billet;
  const IndexInscriptions& supprimes;
  const aff::AssignmentReference* reference;
  const aff::NomsTournois* noms = nullptr;

  void destiner(Ligne& l) const;
};

class Dialogues {
 public:
  virtual ~Dialogues() = default;
  // None when the arbiter does not confirm.
  virtual std::optional<CorrespondanceChoisie> correspondance(const DemandeCorrespondance& demande) = 0;
  // False when the arbiter does not confirm; the lines are settled in place.
  virtual bool verification(const Verification& verification) = 0;
};

// The kept mapping of the last import reduced to this file's columns; none when not a JSON object
// text, or when it no longer gives every mandatory field.
std::optional<ins::Correspondance> derniere_correspondance(std::string_view gardee,
                                                           const std::vector<std::string>& colonnes);

// The kept model when it still fits the file, else the recognised one, else the last mapping when
// it gives something, else the guessed columns.
std::string choix_initial(const db::import_templates::Modeles& modeles, const std::string& modele_garde,
                          const std::optional<std::string>& reconnu,
                          const std::optional<ins::Correspondance>& derniere,
                          const std::vector<std::string>& colonnes);

// The free fields of the cancellation rules that the mapping links to no column, sorted.
std::vector<std::string> annulation_sans_colonne(const std::vector<aff::Regle>& regles,
                                                 const ins::Correspondance& correspondance);

// `ev`: given by the ticketing download, else found from the window; `fichier`: given by it too,
// else asked for.
void importer(FenetreImport& frame, Dialogues& dialogues, std::optional<common3::Evenement> ev = std::nullopt,
              std::optional<std::filesystem::path> fichier = std::nullopt);

}  // namespace qovi::forms::registration_import
