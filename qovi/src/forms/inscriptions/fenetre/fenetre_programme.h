// The import's window interfaces answered by the program's main window: its pages, event page,
// status bar and open tournaments, the toolkit's boxes and progress dialog, and the import's own
// dialogs shown modally over it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "inscriptions/import/flux.h"

namespace qovi::app::mainframe {
class MainFrame;
}

namespace qovi::forms::registration_import {

class FenetreProgramme : public FenetreImport {
 public:
  explicit FenetreProgramme(app::mainframe::MainFrame& frame);
  ~FenetreProgramme() override;

  // Fenetre.
  std::optional<std::filesystem::path> tournoi_actif() override;
  common3::Evenement* evenement_ouvert() override;
  std::optional<std::string> choisir_fichier(const DialogueFichier& dialogue) override;
  std::optional<std::string> saisir_texte(const std::string& titre, const std::string& message,
                                          const std::string& valeur) override;
  void avertir(const std::string& message, const std::string& titre) override;
  void erreur(const std::string& message) override;
  reg::Ouverts tournois_par_chemin() override;
  void set_info(const std::string& texte) override;
  void rafraichir_vue_plus_tard() override;
  std::string modele_path() override;
  std::optional<std::string> ressource_modele() override;

  // FenetreApplication.
  std::optional<Pages> ouvrir_pages(const common3::Evenement& ev, const std::set<std::string>& noms) override;
  std::unique_ptr<reg::Registre> registre_ouvert(const common3::Evenement& ev) override;
  void maj_etat() override;
  void rafraichir_vue() override;
  void curseur_occupe(bool occupe) override;
  void rapport(const std::string& message, bool avertissement) override;

  // FenetreImport.
  bool question(const std::string& message, bool oui_par_defaut) override;
  std::unique_ptr<Progression> progression(const std::string& message, int maximum) override;
  std::shared_ptr<db::BaseFFE> base_ffe() override;
  std::string derniere_erreur() override;
  std::filesystem::path app_xni() override;

 private:
  class PageOnglet;

  app::mainframe::MainFrame& frame_;
  // The pages handed out, valid while this object lives; the tabs stay the window's.
  std::vector<std::unique_ptr<PageOnglet>> pages_;
};

class DialoguesProgramme : public Dialogues {
 public:
  explicit DialoguesProgramme(app::mainframe::MainFrame& frame) : frame_(frame) {}
  std::optional<CorrespondanceChoisie> correspondance(const DemandeCorrespondance& demande) override;
  bool verification(const Verification& verification) override;

 private:
  app::mainframe::MainFrame& frame_;
};

}  // namespace qovi::forms::registration_import
