// For the tests of the view's actions on real files: an event of two tournaments and its waiting-list
// file on disk, each open as a page of the fake main window, registrations written in the waiting-list
// file, and the view over them in a frame that keeps its notices.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "avis/user_notices.h"
#include "essai/essai_ui.h"
#include "event_players/vue/essai_vue.h"
#include "event_players/vue/vue.h"
#include "export/journal.h"
#include "saisie/saisies.h"
#include "possession.h"
#include "registre/rapprochement/essai_evenement.h"
#include "texte_ui.h"

namespace qovi::forms::event_players::essai {

namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;

struct CadreNotices : wxFrame, common3::ui::HoteAvis {
  CadreNotices()
      : wxFrame(nullptr, wxID_ANY, common3::ui::wx("Joueurs de l'événement"), wxDefaultPosition,
                wxSize(1100, 500)) {}
  struct Avis {
    std::string texte;
    common3::ui::Remarques remarques;
    common3::ui::Niveau niveau;
  };
  std::vector<Avis> avis;
  void informer_barre(const std::string& texte, const common3::ui::Remarques& remarques,
                      common3::ui::Niveau niveau) override {
    avis.push_back({texte, remarques, niveau});
  }
};

// The fake main window, with a hook on each page look-up: the view looks a page up just before it
// writes an identification.
struct PrincipaleIdentification : PrincipaleEssai {
  std::function<void()> avant_ecriture;
  wxWindow* page_de_fichier(const std::filesystem::path& chemin) override {
    if (avant_ecriture) avant_ecriture();
    return PrincipaleEssai::page_de_fichier(chemin);
  }
};

class ActionsEvenement : public ::testing::Test, protected reg::test::EssaiEvenement {
 protected:
  // Files filled by `remplir`, then opened as pages, then the view built over them.
  void SetUp() override {
    ui_essai::demarrer();
    remplir();
    cadre = common3::ui::cree<CadreNotices>();
    auto p = std::make_unique<PrincipaleIdentification>();
    principale = p.get();
    principale->cadre = cadre;
    principale->pages_donnees.emplace();
    for (const auto& [nom, chemin] :
         {std::pair{std::string("A"), a}, {"B", b}, {std::string(reg::NOM_REGISTRE), attente}}) {
      auto& t = tournois[nom] = std::make_unique<db::Tournoi>(chemin);
      auto* page = common3::ui::cree<wxPanel>(cadre);
      onglets[nom] = page;
      principale->pages[reg::chemin_normalise(chemin)] = {page, t.get()};
      (*principale->pages_donnees)[nom] = page;
    }
    vue = common3::ui::cree<VueJoueurs>(cadre, std::move(p), ev, true);
    cadre->Show();
    ui_essai::pomper(20ms);
  }
  void TearDown() override {
    cadre->Destroy();
    ui_essai::pomper(20ms);
  }
  virtual void remplir() {}

  // Writes a registration of that card, in that state and tournament.
  reg::Inscription inscrire(const db::Fiche& carte, std::string_view etat, const std::string& tournoi,
                            const std::function<void(reg::Inscription&)>& retouche = {}) {
    reg::Inscription ins;
    ins.prendre_fiche(carte);
    ins.Etat = std::string(etat);
    ins.Tournoi = tournoi;
    ins.Confiance = "aucun";
    if (retouche) retouche(ins);
    reg::Registre(attente).enregistrer(ins);
    return ins;
  }
  // The registrations of the waiting-list file, read again.
  std::vector<reg::Inscription> inscriptions() const { return reg::Registre(attente).inscriptions(); }

  // The view's row of that player in that file.
  Ligne ligne(const std::string& nom, const std::string& tournoi) const {
    for (const auto& lg : vue->lignes)
      if (lg.presence && lg.tournoi == tournoi && lg.presence->fiche.at("Nom") == db::Valeur(nom)) return lg;
    ADD_FAILURE() << nom << " absent de " << tournoi;
    return Ligne(tournoi, nullptr, nullptr);
  }
  bool present(const std::string& nom, const std::string& tournoi) const {
    for (const auto& lg : vue->lignes)
      if (lg.presence && lg.tournoi == tournoi && lg.presence->fiche.at("Nom") == db::Valeur(nom))
        return true;
    return false;
  }
  std::vector<std::string> noms(const std::string& tournoi) const {
    std::vector<std::string> r;
    for (const auto* j : std::as_const(*tournois.at(tournoi)).liste_joueurs()) r.push_back(j->nom_complet());
    return r;
  }

  // The cards the file's entry journal says were created ("+ name") and deleted ("- name"), in order.
  std::vector<std::string> cartes_journalisees(const std::string& tournoi) const {
    std::vector<std::string> r;
    const auto chemin = db::chemin_journal(*tournois.at(tournoi));
    if (!std::filesystem::exists(chemin)) return r;
    for (const db::LigneJournal& l : db::lire_journal(chemin))
      if (l.action == db::saisies::ACTION_INSCRIPTION || l.action == db::saisies::ACTION_SUPPRESSION)
        r.push_back((l.action == db::saisies::ACTION_INSCRIPTION ? "+ " : "- ") +
                    l.texte.substr(0, l.texte.find(" : ")));
    return r;
  }

  std::map<std::string, std::unique_ptr<db::Tournoi>> tournois;  // by short name, "En attente" too
  std::map<std::string, wxWindow*> onglets;
  CadreNotices* cadre = nullptr;
  PrincipaleIdentification* principale = nullptr;
  VueJoueurs* vue = nullptr;
  ui_essai::Reponses reponses;
};

// A: MARTIN Paul and DUBOIS Léa; B: PETIT Luc; waiting: DURAND Marc, and MARTIN Paul again.
class Actions : public ActionsEvenement {
 protected:
  void remplir() override {
    ajouter(a, carte("MARTIN", "Paul", "A11111"));
    ajouter(a, carte("DUBOIS", "Léa", "B22222"));
    ajouter(b, carte("PETIT", "Luc", "C33333"));
    ajouter(attente, carte("DURAND", "Marc", "D44444"));
    ajouter(attente, carte("MARTIN", "Paul", "A11111"));
  }
};

}  // namespace qovi::forms::event_players::essai
