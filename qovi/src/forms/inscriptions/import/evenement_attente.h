// The event an import works on, and its waiting-list file, made when missing. What they need of
// the main window and of the toolkit's dialogs goes through `Fenetre`, so that the logic runs
// without a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "evenement.h"  // common3
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/fiches.h"

namespace qovi::forms::registration_import {

namespace reg = db::registre;

inline constexpr std::string_view SOURCE_TOURNOI_EXISTANT = "tournoi existant";

struct DialogueFichier {
  std::string titre;
  std::string dossier;  // "" for the toolkit's default
  std::string nom;
  std::string filtre;
};

class Fenetre {
 public:
  virtual ~Fenetre() = default;
  // The file of the active tournament page; none when no tournament is shown.
  virtual std::optional<std::filesystem::path> tournoi_actif() = 0;
  // The event of the open event page, which may be unsaved; null when no page is open.
  virtual common3::Evenement* evenement_ouvert() = 0;
  // An existing file picked in an open dialog; none when cancelled.
  virtual std::optional<std::string> choisir_fichier(const DialogueFichier& dialogue) = 0;
  // The typed text; none when cancelled.
  virtual std::optional<std::string> saisir_texte(const std::string& titre, const std::string& message,
                                                  const std::string& valeur) = 0;
  virtual void avertir(const std::string& message, const std::string& titre) = 0;
  virtual void erreur(const std::string& message) = 0;
  virtual reg::Ouverts tournois_par_chemin() = 0;
  virtual void set_info(const std::string& texte) = 0;
  // Reloads the event players view later, from the event loop.
  virtual void rafraichir_vue_plus_tard() = 0;
  // The preference "modele_path", and the packed blank tournament (none when not shipped).
  virtual std::string modele_path() = 0;
  virtual std::optional<std::string> ressource_modele() = 0;
};

// The event of the active tournament, else the saved event of the event page as on disk, else an
// event file the arbiter picks; none when he cancels or the file cannot be read.
std::optional<common3::Evenement> choisir_evenement(Fenetre& f);

// The blank tournament file of the preference when it exists, else the packed one when shipped,
// else the preference as it is (its creation then fails and says why).
reg::Modele modele_vierge(const std::string& modele_path, const std::optional<std::string>& ressource);

// A free name for a new waiting-list file; none when the arbiter cancels.
std::optional<std::string> demander_fichier_attente(Fenetre& f, const common3::Evenement& ev);

// The path of the saved event's waiting-list file, made (named by the arbiter, noted in the event
// file, filled with the players already entered) when it does not exist; none when cancelled or
// when the creation fails.
std::optional<std::filesystem::path> assurer_registre(Fenetre& f, common3::Evenement& ev);

}  // namespace qovi::forms::registration_import
