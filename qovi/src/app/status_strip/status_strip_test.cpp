// The three status bars on real windows: the main bar's engine, version and update notice, the player-base
// bar's states and menu, and the tournament bar written from a real tournament file.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "coupe/coupe.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "services/reglages/essai_reglages.h"
#include "status_strip/ffe_status_strip.h"
#include "status_strip/main_status_strip.h"
#include "status_strip/tournoi_status_strip.h"
#include "texte_ui.h"

namespace qovi::app {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

struct Barres : essai::Reglages {
  void SetUp() override {
    essai::Reglages::SetUp();
    demarrer();
    ressources_avant = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", dossier / "res.zip"));
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxDefaultPosition, wxSize(900, 260));
    panneau = cree<wxPanel>(cadre);
    cadre->Show();
  }
  void TearDown() override {
    cadre->Destroy();
    pomper();
    resources::remplacer_ressources(std::move(ressources_avant));
    essai::Reglages::TearDown();
  }
  // Puts a bar along the bottom of the panel, as the search panels and the tournament tab do.
  template <class Barre>
  Barre* en_bas(Barre* barre) {
    if (!panneau->GetSizer()) {
      panneau->SetSizer(cree<wxBoxSizer>(wxVERTICAL));
      panneau->GetSizer()->AddStretchSpacer();
    }
    panneau->GetSizer()->Add(barre, 0, wxEXPAND);
    cadre->Layout();
    panneau->Layout();
    pomper(50ms);
    return barre;
  }
  static std::string champ(wxStatusBar* b, int i) { return utf8(b->GetStatusText(i)); }
  static void relacher(wxWindow* source, wxStatusBar* barre, wxPoint position) {
    wxMouseEvent evt(wxEVT_LEFT_UP);
    evt.SetPosition(position);
    evt.SetEventObject(source);
    source->GetEventHandler()->ProcessEvent(evt);
    (void)barre;
  }
  static wxPoint milieu(wxStatusBar* b, int i) {
    wxRect r;
    b->GetFieldRect(i, r);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  std::unique_ptr<resources::Ressources> ressources_avant;
};

TEST_F(Barres, BarrePrincipaleMoteurEtVersion) {
  auto* b = cree<MainStatusStrip>(cadre);
  cadre->SendSizeEvent();
  pomper(50ms);
  EXPECT_EQ(cadre->GetStatusBar(), b);
  EXPECT_EQ(champ(b, MainStatusStrip::VERSION), VERSIONS());
  EXPECT_EQ(b->versions, VERSIONS());

  const std::string long_nom = "matchloom (FIDE Dutch) + tolvane, accéléré Haley dégressif";
  b->set_moteur(long_nom);
  EXPECT_EQ(champ(b, MainStatusStrip::MOTEUR), "Moteur : " + long_nom);
  const int large = b->GetStatusWidth(MainStatusStrip::MOTEUR);
  EXPECT_GE(large, b->GetTextExtent(wx("Moteur : " + long_nom)).GetWidth() + 20);
  b->set_moteur("interne");
  EXPECT_EQ(b->GetStatusWidth(MainStatusStrip::MOTEUR), large);  // fields never narrow
  b->_ajuster(MainStatusStrip::INFO, std::string(300, 'x'));
  EXPECT_EQ(b->GetStatusWidth(MainStatusStrip::INFO), -1);

  b->set_info("Ronde 3 appariée");
  b->set_joueur_copie("DUPONT Jean");
  EXPECT_EQ(champ(b, MainStatusStrip::INFO), "Ronde 3 appariée");
  EXPECT_EQ(champ(b, MainStatusStrip::JOUEUR_COPIE), "DUPONT Jean");

  // An icon shifts its field's text by its width in blanks, plus two; a hidden one shifts nothing.
  b->set_icon(MainStatusStrip::INFO, resources::bitmap("icons", "alerte", wxSize(16, 16)));
  b->set_info("Attention");
  const int blanc = std::max(1, b->GetTextExtent(wx(" ")).GetWidth());
  const auto blancs =
      static_cast<std::size_t>(b->icons.at(MainStatusStrip::INFO)->GetBestSize().GetWidth() / blanc + 2);
  EXPECT_EQ(champ(b, MainStatusStrip::INFO), std::string(blancs, ' ') + "Attention");
  b->set_icon(MainStatusStrip::INFO, wxNullBitmap);
  b->set_info("Attention");
  EXPECT_EQ(champ(b, MainStatusStrip::INFO), "Attention");
}

TEST_F(Barres, AvisDeMiseAJour) {
  auto* b = cree<MainStatusStrip>(cadre);
  cadre->SendSizeEvent();
  pomper(50ms);
  b->set_maj("");
  EXPECT_FALSE(b->icons.contains(MainStatusStrip::VERSION));
  EXPECT_EQ(champ(b, MainStatusStrip::VERSION), VERSIONS());

  int actions = 0;
  b->set_maj("0.6.58.0 disponible", [&] { ++actions; });
  b->set_maj("0.6.59.0 disponible", [&] { ++actions; });
  wxWindow* icone = b->icons.at(MainStatusStrip::VERSION);
  EXPECT_TRUE(icone->IsShown());
  EXPECT_EQ(utf8(icone->GetToolTipText()), "0.6.59.0 disponible");
  const std::string montre = VERSIONS() + "  >  0.6.59.0 disponible";
  EXPECT_EQ(utf8(b->GetStatusText(MainStatusStrip::VERSION).Strip(wxString::leading)), montre);
  EXPECT_NE(champ(b, MainStatusStrip::VERSION), montre);  // blanks for the icon in front

  // The action runs after the click, once per click, from the field or from its icon.
  relacher(b, b, milieu(b, MainStatusStrip::VERSION));
  EXPECT_EQ(actions, 0);
  pomper(50ms);
  EXPECT_EQ(actions, 1);
  relacher(icone, b, wxPoint(2, 2));
  pomper(50ms);
  EXPECT_EQ(actions, 2);
  relacher(b, b, milieu(b, MainStatusStrip::INFO));
  pomper(50ms);
  EXPECT_EQ(actions, 2);
  capturer(cadre, "qovi", "barre_principale_avis");

  b->set_maj("");
  EXPECT_FALSE(icone->IsShown());
  EXPECT_EQ(champ(b, MainStatusStrip::VERSION), VERSIONS());
  relacher(b, b, milieu(b, MainStatusStrip::VERSION));
  pomper(50ms);
  EXPECT_EQ(actions, 2);
}

TEST_F(Barres, BaseDeReference) {
  auto* b = en_bas(cree<FFEStatusStrip>(panneau, [](const std::string&) {}));
  EXPECT_EQ(b->GetMinSize().GetHeight(), 26);
  EXPECT_FALSE(b->HasFlag(wxSTB_SIZEGRIP));
  EXPECT_EQ(utf8(b->bouton()->GetToolTipText()), "Base de référence : Base Locale / Serveur FFE");

  struct Cas {
    const char* nom;
    std::string description;
    bool net, perimee;
    std::string champ;  // without the blanks for the button
    bool rouge;
    std::string bulle;
  };
  const std::string locale = "Base locale du 02/11/2026";
  const Cas cas[] = {
      {"serveur", "Serveur FFE", true, false, "Serveur FFE", false,
       "Serveur FFE\nCliquer pour changer de base"},
      {"locale ancienne", locale, false, true, "", true,
       locale + "\nBase ancienne : à mettre à jour (menu de ce bouton)\nCliquer pour changer de base"},
      {"ancienne même sur le serveur", "Serveur FFE", true, true, "", true,
       "Serveur FFE\nBase ancienne : à mettre à jour (menu de ce bouton)\nCliquer pour changer de base"},
      {"à jour, blancs autour", "  " + locale + " ", false, false, locale, false,
       "  " + locale + " \nCliquer pour changer de base"},
      {"pas de base", "", false, true, "Pas de Base disponible", false,
       "  " + locale + " \nCliquer pour changer de base"},  // the tooltip stays
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    b->set_database(c.description, c.net, c.perimee);
    const wxString texte = b->GetStatusText(FFEStatusStrip::BASE);
    EXPECT_EQ(utf8(texte.Strip(wxString::leading)), c.champ);
    if (!c.champ.empty()) {
      EXPECT_TRUE(texte.StartsWith(wx("  ")));  // right of the button
    }
    EXPECT_EQ(b->texte_rouge->IsShown(), c.rouge);
    EXPECT_EQ(b->perimee, c.rouge);
    EXPECT_EQ(utf8(b->bouton()->GetToolTipText()), c.bulle);
    if (c.rouge) {
      EXPECT_EQ(b->texte_rouge->GetPosition().x,
                b->bouton()->GetPosition().x + b->bouton()->GetSize().GetWidth() + 6);
      EXPECT_EQ(b->texte_rouge->GetForegroundColour(), wxColour(200, 40, 40));
    }
  }
}

TEST_F(Barres, MenuDeLaBase) {
  std::vector<std::string> recus;
  auto* b = en_bas(cree<FFEStatusStrip>(panneau, [&](const std::string& nom) { recus.push_back(nom); }));
  // GTK sends nothing for the radio entry already marked: the test picks the other one.
  b->set_database("Base locale du 02/11/2026", false);
  // The menu runs its own loop: the keys are typed once it is up. The first key selects the first entry; the
  // separator is skipped.
  for (const auto& [descentes, attendu] :
       std::vector<std::pair<int, std::string>>{{2, "MenuCtxConnectNet"}, {3, "MenuTournoiAccesBase"}}) {
    b->CallAfter([n = descentes] {
      wxUIActionSimulator sim;
      wxMilliSleep(200);
      for (int i = 0; i < n; ++i) sim.Char(WXK_DOWN);
      sim.Char(WXK_RETURN);
    });
    wxCommandEvent clic(wxEVT_BUTTON, b->bouton()->GetId());
    b->_menu_base(clic);
    EXPECT_TRUE(attendre_que([&] { return !recus.empty(); }, 3s));
    EXPECT_EQ(recus, std::vector<std::string>{attendu});
    recus.clear();
  }
}

db::Fiche carte(const std::string& nom, std::int64_t elo) {
  return {{"Nom", nom}, {"Prenom", std::string("Léa")}, {"Elo", elo}, {"Federation", std::string("FRA")}};
}

TEST_F(Barres, BarreDuTournoiEtCapture) {
  const auto chemin = dossier / "Open A.dade";
  db::creer_tournoi(chemin, {{"Nom", "Open A"},
                             {"NbrRondes", "7"},
                             {"ClassElo", "Elo"},
                             {"Genre", " Suisse "},
                             {"Pairing", "Haley"}});
  db::Tournoi t(chemin);
  auto* b = en_bas(cree<TournoiStatusStrip>(panneau));
  EXPECT_FALSE(b->HasFlag(wxSTB_SIZEGRIP));
  b->update(t);
  EXPECT_EQ(champ(b, 1), "0 joueur");
  EXPECT_EQ(champ(b, 3), "Moyenne Elo : 0");
  EXPECT_EQ(champ(b, 4), "");

  t.ajouter_joueur(carte("ALPHA", 2105));
  b->update(t);
  EXPECT_EQ(champ(b, 1), "1 joueur");
  capturer(cadre, "qovi", "barre_tournoi_un_joueur");
  t.ajouter_joueur(carte("BRAVO", 1850));
  t.ajouter_joueur(carte("CHARLIE", 0));  // unrated: left out of the mean
  t.ajouter_joueur(carte("DELTA", 1600));
  t.set_ronde_active(3);
  b->update(t, "Tous gagnent");
  EXPECT_EQ(champ(b, 0), "Suisse - Haley");
  EXPECT_EQ(champ(b, 1), "4 joueurs");
  EXPECT_EQ(champ(b, 2), "Ronde 3 sur 7");
  EXPECT_EQ(champ(b, 3), "Moyenne Elo : 1852");
  EXPECT_EQ(champ(b, 4), "Simulation : Tous gagnent");

  definir_libelle_type([](const auto& info, const db::Tournoi* tournoi) {
    return tournoi ? "Suisse - " + info.at("Pairing") + " Dégressif" : "";
  });
  b->update(t);
  EXPECT_EQ(champ(b, 0), "Suisse - Haley Dégressif");
  EXPECT_EQ(champ(b, 4), "");

  // A cup of 8 not drawn yet (its file still says round 1 of 7): no round begun, the 3 its draw will give;
  // once its first round is paired, the file's rounds.
  db::coupe::definir(t, true);
  for (const char* nom : {"ECHO", "FOXTROT", "GOLF", "HOTEL"}) t.ajouter_joueur(carte(nom, 1500));
  t.set_ronde_active(1);
  b->update(t);
  EXPECT_EQ(champ(b, 2), "Ronde 0 sur 3");
  const auto refs = t.liste_joueurs();
  t.apparier_ronde(1, {{refs[0]->ref, refs[1]->ref}});
  b->update(t);
  EXPECT_EQ(champ(b, 2), "Ronde 1 sur 7");

  // The three bars together: a search panel's, a tournament tab's, the main window's.
  auto* ffe = en_bas(cree<FFEStatusStrip>(panneau, [](const std::string&) {}));
  ffe->set_database("Base locale du 02/11/2026", false, true);
  auto* principale = cree<MainStatusStrip>(cadre);
  principale->set_moteur("matchloom");
  principale->set_info("Ronde 3 : résultats à saisir");
  cadre->SendSizeEvent();
  pomper(100ms);
  principale->set_maj("0.6.58.0 disponible", [] {});  // as after the update check: the bar is laid out
  pomper(100ms);
  capturer(cadre, "qovi", "barres_etat");
  definir_libelle_type(nullptr);
}

}  // namespace
}  // namespace qovi::app
