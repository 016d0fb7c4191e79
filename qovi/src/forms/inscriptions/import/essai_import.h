// Test helpers: a scripted main window over real tournament files, without a toolkit, for the
// import's writes and its whole flow.
#pragma once

#include <climits>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fichier/tournoi.h"
#include "inscriptions/import/flux.h"
#include "registre/evenements/fiches.h"

namespace qovi::forms::registration_import::essai {

namespace fs = std::filesystem;

// Holds a real tournament opened from its path, and counts the refreshes instead of drawing
// anything.
struct PageEssai : Page {
  PageEssai(const fs::path& chemin, bool lecture_seule) : tournoi(chemin, lecture_seule) {}
  db::Tournoi tournoi;
  int rafraichissements = 0;
  db::Tournoi& t() override { return tournoi; }
  void rafraichir() override { ++rafraichissements; }
};

// Records each value, the aborting one included, and asks to stop once the value reaches arret:
// with arret 50, 49 continues and 50 returns false. The list is held by reference and must outlive
// the progress.
struct ProgressionEssai : Progression {
  ProgressionEssai(std::vector<int>& valeurs, int arret) : valeurs(valeurs), arret(arret) {}
  std::vector<int>& valeurs;
  int arret;
  bool mettre_a_jour(int valeur, const std::string&) override {
    valeurs.push_back(valeur);
    return valeur < arret;
  }
};

// The test sets the answers beforehand and reads the recorded calls afterwards. Queued answers are
// used once each, in order. An empty queue means cancel for a text and no for a question, so a
// flow that asks more than foreseen ends instead of looping.
struct FenetreEssai : FenetreImport {
  // Open tabs by normalised path; they stay open like the main window's.
  std::map<std::string, std::unique_ptr<PageEssai>> onglets;
  std::set<std::string> lecture_seule;  // short names whose tab holds a read-only file
  // Unlike the queues below, this answer is not used up: each file dialog gets the same one, and
  // none stands for a cancelled dialog.
  std::optional<std::string> fichier_choisi;
  std::deque<std::optional<std::string>> saisies;
  std::deque<bool> reponses;
  std::shared_ptr<db::BaseFFE> base;
  std::string erreur_base = "base absente";
  int arret = INT_MAX;  // the progress's abort is pressed at this value
  fs::path xni = "/nonexistent/qovi.xni";

  std::vector<DialogueFichier> dialogues;
  std::vector<std::string> textes_saisis, questions, erreurs, avertissements, infos, rapports;
  // Filled together with rapports, so the same index in both gives a report's text and its icon.
  std::vector<bool> icones_avertissement;
  std::vector<int> progres;
  // curseur goes up when the busy cursor is set and down when it is released, so 0 at the end
  // means that the calls were balanced.
  int maj = 0, vues = 0, curseur = 0;

  // Returns the tab already open for this path or opens it. The name counts only at the first
  // opening, where it decides whether the file is read-only.
  PageEssai& onglet(const fs::path& chemin, const std::string& nom = "") {
    auto& o = onglets[db::registre::chemin_normalise(chemin)];
    if (!o) o = std::make_unique<PageEssai>(chemin, lecture_seule.contains(nom));
    return *o;
  }

  std::optional<fs::path> tournoi_actif() override { return std::nullopt; }
  common3::Evenement* evenement_ouvert() override { return nullptr; }
  std::optional<std::string> choisir_fichier(const DialogueFichier& d) override {
    dialogues.push_back(d);
    return fichier_choisi;
  }
  std::optional<std::string> saisir_texte(const std::string&, const std::string& message,
                                          const std::string&) override {
    textes_saisis.push_back(message);
    // demander_fichier_attente asks again after each refused name. Cancelling when no answer is
    // left is what ends its loop.
    if (saisies.empty()) return std::nullopt;
    auto s = saisies.front();
    saisies.pop_front();
    return s;
  }
  void avertir(const std::string& message, const std::string&) override { avertissements.push_back(message); }
  void erreur(const std::string& message) override { erreurs.push_back(message); }
  // The pointers are borrowed from the tabs, which this window keeps until it is destroyed.
  db::registre::Ouverts tournois_par_chemin() override {
    db::registre::Ouverts r;
    for (const auto& [chemin, o] : onglets) r[chemin] = &o->tournoi;
    return r;
  }
  void set_info(const std::string& texte) override { infos.push_back(texte); }
  void rafraichir_vue_plus_tard() override {}
  std::string modele_path() override { return db::modele_vierge().string(); }
  std::optional<std::string> ressource_modele() override { return std::nullopt; }

  // Opens only the tournaments named in noms, but adds the registry's page in every case, under
  // NOM_REGISTRE.
  std::optional<Pages> ouvrir_pages(const common3::Evenement& ev,
                                    const std::set<std::string>& noms) override {
    Pages pages;
    for (const auto& t : ev.tournois)
      if (noms.contains(t.nom)) pages[t.nom] = &onglet(ev.chemin_tournoi(t), t.nom);
    // No short name is passed here, so the registry is looked up in lecture_seule under the empty
    // name.
    pages[std::string(db::registre::NOM_REGISTRE)] = &onglet(ev.chemin_registre());
    return pages;
  }
  // Gives null when the event has no waiting-list file on disk. When a tab holds that file, the
  // registry receives the tab's tournament, otherwise a null pointer.
  std::unique_ptr<db::registre::Registre> registre_ouvert(const common3::Evenement& ev) override {
    const fs::path chemin = ev.chemin_registre();
    if (chemin.empty() || !fs::exists(chemin)) return nullptr;
    const auto it = onglets.find(db::registre::chemin_normalise(chemin));
    return std::make_unique<db::registre::Registre>(chemin,
                                                    it == onglets.end() ? nullptr : &it->second->tournoi);
  }
  void maj_etat() override { ++maj; }
  void rafraichir_vue() override { ++vues; }
  void curseur_occupe(bool occupe) override { curseur += occupe ? 1 : -1; }
  void rapport(const std::string& message, bool avertissement) override {
    rapports.push_back(message);
    icones_avertissement.push_back(avertissement);
  }

  bool question(const std::string& message, bool) override {
    questions.push_back(message);
    if (reponses.empty()) return false;
    const bool r = reponses.front();
    reponses.pop_front();
    return r;
  }
  // Successive progresses append to the same list and share the same abort value.
  std::unique_ptr<Progression> progression(const std::string&, int) override {
    return std::make_unique<ProgressionEssai>(progres, arret);
  }
  std::shared_ptr<db::BaseFFE> base_ffe() override { return base; }
  std::string derniere_erreur() override { return erreur_base; }
  fs::path app_xni() override { return xni; }
};

}  // namespace qovi::forms::registration_import::essai
