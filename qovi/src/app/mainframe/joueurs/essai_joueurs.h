// For the tests of the players' services: a real main window whose pages tell what was asked of them,
// an event of real tournament files with its waiting-list file, and readers of what the files hold.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "evenement.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/page_plaine.h"
#include "registre/attente/fichier_attente.h"
#include "registre/evenements/evenement_fichier.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe::essai {

namespace reg = db::registre;

// A plain page that records its refreshes and the player it was asked to select.
class PageSuivie : public PagePlaine {
 public:
  using PagePlaine::PagePlaine;
  bool executer(MethodePage methode) override {
    if (methode != MethodePage::rafraichir) return false;
    ++rafraichissements;
    return true;
  }
  void selectionner_joueur(int ref) override { selection = ref; }
  void selectionner_joueurs(const std::vector<int>& refs) override { selections = refs; }

  int rafraichissements = 0;
  std::optional<int> selection;
  std::vector<int> selections;
};

class Joueurs : public Principale {
 protected:
  void SetUp() override {
    Principale::SetUp();
    Modules m = modules_provisoires();
    m.page = [this](wxWindow* parent, std::unique_ptr<db::Tournoi> t, MainFrame&) -> wxWindow* {
      // A file named here opens read-only: its tournament refuses every write.
      if (lecture_seule.contains(t->path().string())) {
        const std::filesystem::path chemin = t->path();
        t->close();
        t = std::make_unique<db::Tournoi>(chemin, true);
      }
      return common3::ui::cree<PageSuivie>(parent, std::move(t));
    };
    m.rafraichir_vue = [this](MainFrame&) { ++vues; };
    definir_modules(m);
  }
  void TearDown() override {
    Principale::TearDown();
    definir_modules(modules_provisoires());
  }

  // An event file in `sous_dossier` of the tournaments folder over empty tournaments (short name =
  // file name), with its waiting-list file when `attente`.
  common3::Evenement evenement(const std::vector<std::string>& noms = {"A", "B"}, bool exclusif = true,
                               bool attente = true, const std::string& sous_dossier = {}, int rondes = 7) {
    common3::Evenement ev = common3::nouveau((dossier / "tournois" / sous_dossier / "event.xni").string());
    ev.nom = "Festival";
    ev.exclusif = exclusif;
    for (const std::string& nom : noms) {
      tournoi(nom, 0, rondes, sous_dossier);
      ev.tournois.emplace_back(nom, nom + ".dade");
    }
    ev.enregistrer();
    if (attente) reg::creer(ev, db::modele_vierge());
    return ev;
  }
  std::string chemin(const std::string& nom, const std::string& sous_dossier = {}) const {
    return (dossier / "tournois" / sous_dossier / (nom + ".dade")).string();
  }

  static db::Fiche carte(const std::string& nom, const std::string& prenom, const std::string& nr = "",
                         std::int64_t ref_ffe = 0) {
    db::Fiche f{{"Nom", nom}, {"Prenom", prenom}};
    if (!nr.empty()) f["NrFFE"] = nr;
    if (ref_ffe) f["RefFFE"] = ref_ffe;
    return f;
  }
  // Written straight into the closed file; its Ref.
  static int inscrire(const std::string& fichier, const db::Fiche& fiche) {
    return db::Tournoi(fichier).ajouter_joueur(fiche);
  }

  Page* ouvrir(const std::string& fichier) { return frame->ouvrir(fichier, true); }
  static PageSuivie& suivie(Page* page) { return dynamic_cast<PageSuivie&>(*page); }
  static db::Tournoi& tournoi_de(Page* page) { return *suivie(page).t; }

  // Full names in file order, read from disk.
  static std::vector<std::string> noms(const std::string& fichier) {
    std::vector<std::string> liste;
    const db::Tournoi t(fichier, true);
    for (const db::Joueur* j : t.liste_joueurs()) liste.push_back(j->nom_complet());
    return liste;
  }
  std::vector<reg::Inscription> inscriptions(const common3::Evenement& ev) {
    return frame->registre_ouvert(ev)->inscriptions();
  }
  // (full name, state and tournament) of each registration.
  std::vector<std::pair<std::string, std::string>> etats(const common3::Evenement& ev) {
    std::vector<std::pair<std::string, std::string>> e;
    for (const auto& ins : inscriptions(ev)) e.emplace_back(ins.nom_complet(), ins.Etat + " " + ins.Tournoi);
    return e;
  }
  std::string info() const { return common3::ui::utf8(frame->status->GetStatusText(MainStatusStrip::INFO)); }
  bool reconcilie(int n = 1) {
    return common3::ui::essai::attendre_que([&] { return vues >= n; }, std::chrono::seconds(3));
  }

  int vues = 0;
  std::set<std::string> lecture_seule;
};

}  // namespace qovi::app::mainframe::essai
