// The Tournois tab of the real window on the real server: its rows and lights, its menu, the pauses
// dialog reached from the window, and what headless Chromium then sees of each tournament.
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <cstdlib>

#include "essai/essai_ui.h"
#include "essai_fenetre.h"
#include "essai_navigateur.h"
#include "pauses/dialogue_pauses.h"
#include "tournois/panneau_tournois.h"

namespace qw::fenetre {
namespace {

// Full sentence a paused A must show, tournament name included, so another tournament's notice
// cannot pass for it.
constexpr const char* PAUSE_A = "Tournoi A en pause : réessayez plus tard.";

bool contient(const std::string& texte, const std::string& morceau) {
  return texte.find(morceau) != std::string::npos;
}

// A box set as a user's click leaves it, with the click's event.
void cocher(wxCheckBox* boite, bool oui) {
  // A box already as wanted gets no click. The third state needs its own test because GetValue()
  // only answers yes or no: "Tous" standing undetermined must still go through when it is asked to
  // be ticked.
  if (boite->GetValue() == oui && boite->Get3StateValue() != wxCHK_UNDETERMINED) return;
  boite->SetValue(oui);
  // SetValue() changes the box without raising an event, so the dialog's handlers would not run.
  // The event is built by hand, with the box as its source, and sent after the value is set
  // because handlers may read it.
  wxCommandEvent clic(wxEVT_CHECKBOX, boite->GetId());
  clic.SetEventObject(boite);
  boite->ProcessWindowEvent(clic);
}

// Fixture with tournaments A and B written to an event that is not loaded yet, and the Tournois
// tab selected. A test calls charger() and demarrer_serveur() itself, or servir() for both, then
// looks at the rows. The panel's own flag _en_cours tells when an answer has arrived.
class Tournois : public FenetreEssai {
 protected:
  void SetUp() override {
    FenetreEssai::SetUp();
    // Three rounds, two players and only round 1 paired: the row of B must then read "1/3" and
    // "2".
    auto& b = ev.ajouter("B", 3, {qovi::db::test::carte("Zeta", 1500), qovi::db::test::carte("Eta", 1400)});
    b.apparier(1, ev.ref("B", 0), ev.ref("B", 1));
    ev.ecrire();
    ev.fermer_modeles();
    panneau = dynamic_cast<PanneauTournois*>(fenetre->panneau_tournois);
    // A fatal failure here also skips the test body, which would otherwise use a null panel.
    ASSERT_NE(panneau, nullptr);
    fenetre->onglets->SetSelection(static_cast<size_t>(fenetre->onglets->FindPage(panneau)));
  }

  // One refresh asked and answered.
  void rafraichir() {
    // maj(true) sends the request and _reponse() clears _en_cours when the answer comes. Waiting
    // on the flag keeps a test from reading rows older than its last change.
    panneau->maj(true);
    ASSERT_TRUE(attendre_que([&] { return !panneau->_en_cours; }, 10s));
  }
  // The refresh comes last, so the rows a test reads first already reflect the running server.
  void servir() {
    ASSERT_TRUE(charger());
    ASSERT_TRUE(demarrer_serveur()) << messages();
    rafraichir();
  }
  // Columns follow COLONNES: 0 TAG, 1 name, 2 round, 3 players, 4 state, 5 file.
  std::string cellule(long ligne, int colonne) const {
    return utf8(panneau->liste->GetItemText(ligne, colonne));
  }
  int image(long ligne) const {
    wxListItem info;
    info.SetId(ligne);
    // GetItem() reads the row and the mask from `info` and fills only the fields the mask names,
    // so both are set before the call.
    info.SetMask(wxLIST_MASK_IMAGE);
    panneau->liste->GetItem(info);
    return info.GetImage();
  }
  // The row's state as the user sees it: text, light and colour.
  void attendre_etat(long ligne, const std::string& cle, const std::string& texte) {
    EXPECT_EQ(cellule(ligne, 4), texte);
    EXPECT_EQ(image(ligne), panneau->images.at(cle));
    // Only a pause and an unreadable file have a colour of their own. "actif" and "arret" expect
    // the invalid wxColour(), meaning the list's default.
    const wxColour attendue = cle == "pause"    ? PanneauTournois::ORANGE
                              : cle == "erreur" ? PanneauTournois::ROUGE
                                                : wxColour();
    // Whatever invalid colour the list returns for an uncoloured row is brought to wxColour(), so
    // that it compares equal to the default expected above.
    const wxColour vue = panneau->liste->GetItemTextColour(ligne);
    EXPECT_EQ(vue.IsOk() ? vue : wxColour(), attendue) << cle;
  }
  // Each entry as label and enabled flag, in menu order. Separators are left out, and
  // GetItemLabelText() drops mnemonics and shortcuts, so expected lists hold plain text.
  std::vector<std::pair<std::string, bool>> entrees(wxMenu& menu) {
    std::vector<std::pair<std::string, bool>> vues;
    for (const wxMenuItem* item : menu.GetMenuItems())
      if (!item->IsSeparator()) vues.emplace_back(utf8(item->GetItemLabelText()), item->IsEnabled());
    return vues;
  }
  void choisir(wxMenu& menu, const std::string& libelle) {
    for (const wxMenuItem* item : menu.GetMenuItems())
      if (utf8(item->GetItemLabelText()) == libelle) {
        menu.SendEvent(item->GetId());
        return;
      }
    // Reached only when no label matched, since a match returns from the loop. A changed label
    // thus fails here by name instead of passing as a click without effect.
    ADD_FAILURE() << "pas d'entrée " << libelle;
  }
  // The TAG goes into the address as it is, which suits "A" and "B". One with spaces or accents
  // would need encoding first.
  std::string ronde(const std::string& tag) {
    return page_vue(fenetre->adresse("127.0.0.1") + "ronde.html?t=" + tag);
  }

  PanneauTournois* panneau = nullptr;
};

TEST_F(Tournois, SansEvenementPuisDeuxTournoisArretesPuisActifs) {
  rafraichir();
  EXPECT_EQ(utf8(panneau->titre->GetLabel()), "Aucun événement chargé");
  EXPECT_EQ(panneau->liste->GetItemCount(), 0);
  // With no row at all, index 0 is already out of range and yields no menu.
  EXPECT_EQ(panneau->menu_pour(0), nullptr);

  ASSERT_TRUE(charger());
  rafraichir();
  EXPECT_EQ(utf8(panneau->titre->GetLabel()), "Open d'essai : 2 tournois sur ce PC");
  // An assertion, because the loop below reads rows 0 and 1.
  ASSERT_EQ(panneau->liste->GetItemCount(), 2);
  const std::vector<std::vector<std::string>> attendues = {
      {"A", "Tournoi A", "1/5", "5", "serveur arrêté", "A.dade"},
      {"B", "Tournoi B", "1/3", "2", "serveur arrêté", "B.dade"},
  };
  for (long l = 0; l < 2; ++l) {
    for (int c = 0; c < 6; ++c) EXPECT_EQ(cellule(l, c), attendues[l][c]) << l << " " << c;
    attendre_etat(l, "arret", "serveur arrêté");
  }
  // Stopped server: no device page to show, the pause still offered.
  const auto menu = panneau->menu_pour(0);
  const std::vector<std::pair<std::string, bool>> arrete = {{"Mettre A en pause", true},
                                                            {"Voir les rondes dans le navigateur", false},
                                                            {"Voir le pointage dans le navigateur", false},
                                                            {"Ouvrir dans qovi", true},
                                                            {"Ouvrir l'emplacement du fichier", true}};
  EXPECT_EQ(entrees(*menu), arrete);

  ASSERT_TRUE(demarrer_serveur()) << messages();
  rafraichir();
  for (long l = 0; l < 2; ++l) attendre_etat(l, "actif", "actif");
  // Nothing changed: the selection stays.
  panneau->liste->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  rafraichir();
  // The search from -1 starts at the first row, so the answer 1 shows both that B is still
  // selected and that A is not.
  EXPECT_EQ(panneau->liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
  capturer(fenetre.get(), "qoviweb", "onglet_tournois");
  panneau->arreter();
  EXPECT_FALSE(panneau->timer.IsRunning());
}

// A tournament of the event that did not open here is counted apart.
TEST_F(Tournois, TournoiDeLEvenementAbsentDeCePC) {
  // C is only named in the event and no file is made for it, hence two tournaments open here
  // against three in the event, yet three rows.
  ev.lignes.push_back({"C", "C.dade"});
  ev.ecrire();
  ASSERT_TRUE(charger());
  rafraichir();
  EXPECT_EQ(utf8(panneau->titre->GetLabel()), "Open d'essai : 2 tournois sur ce PC (3 dans l'événement)");
  // Its file away, it is listed unreadable until the file is there.
  ASSERT_EQ(panneau->liste->GetItemCount(), 3);
  // The name is kept inside the file that cannot be read, so the TAG stands in for it.
  EXPECT_EQ(cellule(2, 1), "C");
  attendre_etat(2, "erreur", "fichier illisible");
  capturer(fenetre.get(), "qoviweb", "onglet_tournois_absent_de_ce_pc");
}

TEST_F(Tournois, PauseDuMenuVueParChromiumPuisReprise) {
  servir();
  auto menu = panneau->menu_pour(0);
  choisir(*menu, "Mettre A en pause");
  // Redrawn at once, without the timer.
  attendre_etat(0, "pause", "en pause");
  attendre_etat(1, "actif", "actif");
  EXPECT_EQ(*fenetre->acces.pauses(), std::set<std::string>{"A"});
  EXPECT_TRUE(attendre_message("En pause : A (rondes, pointage, joueurs)")) << messages();
  capturer(fenetre.get(), "qoviweb", "onglet_tournois_pause");

  const std::string a = ronde("A"), b = ronde("B");
  EXPECT_TRUE(contient(a, PAUSE_A)) << a;
  EXPECT_FALSE(contient(a, "Alpha"));
  EXPECT_TRUE(contient(b, "Zeta")) << b;
  // The fragment leaves out the tournament's name, so a notice about any tournament on B's page
  // would be caught.
  EXPECT_FALSE(contient(b, "en pause : réessayez"));

  // Stopped, a paused tournament stays paused.
  fenetre->arreter();
  rafraichir();
  // The pause outranks the stopped server: A keeps "en pause" while B, not paused, turns to
  // "serveur arrêté".
  attendre_etat(0, "pause", "en pause");
  attendre_etat(1, "arret", "serveur arrêté");
  // The menu is built from the row's state at that moment. The earlier one still offers to pause
  // A, so a new one is needed to find "Reprendre A".
  menu = panneau->menu_pour(0);
  choisir(*menu, "Reprendre A");
  attendre_etat(0, "arret", "serveur arrêté");
  EXPECT_TRUE(fenetre->acces.pauses()->empty());
  EXPECT_TRUE(attendre_message("Fin de la pause : A")) << messages();
}

TEST_F(Tournois, DialogueDesPausesDepuisLaFenetre) {
  servir();
  // B is paused beforehand so that the dialog opens on a mixed state, with "Tous" undetermined.
  fenetre->basculer_pause_tournoi("B");
  std::vector<std::string> vus;
  Reponses reponses;
  // B resumed and A paused in the dialog.
  reponses.agir([&](wxDialog& d) {
    auto& dialogue = dynamic_cast<DialoguePauses&>(d);
    for (const auto& [tag, boite] : dialogue.cases) vus.push_back(tag + (boite->GetValue() ? "+" : "-"));
    EXPECT_EQ(dialogue.tous->Get3StateValue(), wxCHK_UNDETERMINED);
    capturer(&d, "qoviweb", "dialogue_pauses");
    // The two boxes swap, A ticked and B cleared. The state is still mixed at the end, so "Tous"
    // must be undetermined again.
    for (const auto& c : dialogue.cases) cocher(c.second, c.first == "A");
    EXPECT_EQ(dialogue.tous->Get3StateValue(), wxCHK_UNDETERMINED);
    return wxID_OK;
  });
  fenetre->choisir_pauses();
  // Exactly one dialog: an extra message box would have been counted here as well.
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "qoviweb - Pause par tournoi");
  EXPECT_EQ(vus, (std::vector<std::string>{"A-", "B+"}));
  // The pauses go from {B} to {A}, which is two changes, and each is announced by its own message
  // below.
  EXPECT_EQ(*fenetre->acces.pauses(), std::set<std::string>{"A"});
  EXPECT_TRUE(attendre_message("En pause : A (rondes, pointage, joueurs)")) << messages();
  EXPECT_TRUE(attendre_message("Fin de la pause : B")) << messages();
  rafraichir();
  attendre_etat(0, "pause", "en pause");
  attendre_etat(1, "actif", "actif");
  const std::string a = ronde("A"), b = ronde("B");
  EXPECT_TRUE(contient(a, PAUSE_A)) << a;
  EXPECT_TRUE(contient(b, "Zeta")) << b;

  // "Tous" ticked by the user: every line.
  reponses.agir([&](wxDialog& d) {
    auto& dialogue = dynamic_cast<DialoguePauses&>(d);
    // Only A is paused at this point, so "Tous" opens undetermined and the click is really sent.
    cocher(dialogue.tous, true);
    return wxID_OK;
  });
  fenetre->choisir_pauses();
  EXPECT_EQ(*fenetre->acces.pauses(), (std::set<std::string>{"A", "B"}));
  rafraichir();
  attendre_etat(1, "pause", "en pause");

  // Cancelled: nothing changes.
  reponses.repondre(wxID_CANCEL);
  fenetre->choisir_pauses();
  EXPECT_EQ(fenetre->acces.pauses()->size(), 2u);
}

// Hidden, the tab asks nothing; shown again, it is redrawn at once. A failed request keeps the display.
TEST_F(Tournois, CacheSansRequeteMontreAussitot) {
  servir();
  attendre_etat(1, "actif", "actif");
  fenetre->onglets->SetSelection(0);  // any page change refreshes once
  // The refresh started by the page change must be over before B is paused, or its late answer
  // could redraw the row and hide what is tested.
  ASSERT_TRUE(attendre_que([&] { return !panneau->_en_cours; }));
  fenetre->basculer_pause_tournoi("B");
  // 2000 + 500 ms is longer than one period, so a timer still refreshing a hidden tab would have
  // shown the pause by now.
  pomper(std::chrono::milliseconds(PanneauTournois::MAJ + 500));
  attendre_etat(1, "actif", "actif");
  fenetre->onglets->SetSelection(static_cast<size_t>(fenetre->onglets->FindPage(panneau)));
  ASSERT_TRUE(attendre_que([&] { return cellule(1, 4) == "en pause"; }, 3s));
  attendre_etat(1, "pause", "en pause");

  // The flag is raised by hand to imitate a pending request, then the failure is delivered
  // directly. It must come down again, as it marks a request still in flight, and the former rows
  // must stay.
  panneau->_en_cours = true;
  panneau->_reponse(std::make_exception_ptr(std::runtime_error("Base occupée")), Json());
  EXPECT_FALSE(panneau->_en_cours);
  EXPECT_EQ(panneau->liste->GetItemCount(), 2);
  attendre_etat(1, "pause", "en pause");
}

TEST_F(Tournois, PagesQoviEtEmplacement) {
  servir();
  const std::string adresse = fenetre->adresse("127.0.0.1");
  auto menu = panneau->menu_pour(0);
  choisir(*menu, "Voir les rondes dans le navigateur");
  choisir(*menu, "Voir le pointage dans le navigateur");
  // Requests are counted from the end because earlier ones may be in the list. With fewer than
  // two, the unsigned n - 2 would wrap round.
  ASSERT_GE(bureau->demandes.size(), 2u);
  const auto n = bureau->demandes.size();
  EXPECT_EQ(bureau->demandes[n - 2].arguments, std::vector<std::string>{adresse + "ronde.html?t=A"});
  EXPECT_EQ(bureau->demandes[n - 1].arguments,
            std::vector<std::string>{adresse + "pointage.html?t=A&onglet=TOUS"});

  // A TAG with a space and an accent reaches the browser percent-encoded.
  panneau->_lignes = {{"É 1", "", "actif"}};
  // The menu acts on _lignes and not on the list's text, so replacing that vector is enough to try
  // an unusual row.
  menu = panneau->menu_pour(0);
  choisir(*menu, "Voir les rondes dans le navigateur");
  // "É" is C3 89 in UTF-8 and the space is 20, so "É 1" becomes %C3%89%201, the last 1 being the
  // TAG's own digit.
  EXPECT_EQ(bureau->demandes.back().arguments, std::vector<std::string>{adresse + "ronde.html?t=%C3%89%201"});
  // Without a file: neither qovi nor the folder, and a double click does nothing.
  const std::vector<std::pair<std::string, bool>> sans_fichier = {
      {"Mettre É 1 en pause", true},
      {"Voir les rondes dans le navigateur", true},
      {"Voir le pointage dans le navigateur", true},
      {"Ouvrir dans qovi", false},
      {"Ouvrir l'emplacement du fichier", false}};
  EXPECT_EQ(entrees(*menu), sans_fichier);
  const auto avant = bureau->demandes.size();
  // Row 0 exists but has an empty path, and row 5 does not exist. Neither may ask anything of the
  // desktop.
  panneau->_emplacement(0);
  panneau->_emplacement(5);
  EXPECT_EQ(bureau->demandes.size(), avant);

  // qovi started on the tournament's file.
  panneau->_signature.reset();
  // With the signature cleared the rows count as changed, so _lignes is filled again and row 0 is
  // A with its file, in place of the made-up one.
  panneau->_afficher();
  const common3::ui::essai::DossierTemporaire dossier;
  const fs::path qovi = dossier / "qovi";
  std::ofstream(qovi) << "#!/bin/sh\n";
  ::setenv("BRISQUEL_QOVI", qovi.c_str(), 1);
  menu = panneau->menu_pour(0);
  choisir(*menu, "Ouvrir dans qovi");
  ::unsetenv("BRISQUEL_QOVI");
  ASSERT_EQ(bureau->demandes.back().quoi, "demarrer");
  EXPECT_EQ(bureau->demandes.back().arguments,
            (std::vector<std::string>{qovi.string(), ev.chemin("A").string()}));

  // A double click on B: its folder in the file manager, B selected when one is there.
  wxListEvent activation(wxEVT_LIST_ITEM_ACTIVATED, panneau->liste->GetId());
  activation.m_itemIndex = 1;
  activation.SetEventObject(panneau->liste);
  panneau->liste->GetEventHandler()->ProcessEvent(activation);
  const auto& derniere = bureau->demandes.back();
  // back() on an empty vector is undefined, so a request without arguments is read as an empty
  // text.
  const std::string vu = derniere.arguments.empty() ? "" : derniere.arguments.back();
  EXPECT_TRUE(contient(vu, "B.dade") || vu == ev.dossier.chemin().string()) << derniere.quoi << " " << vu;
}

TEST_F(Tournois, FichierIllisibleEnRougeSansPause) {
  servir();
  attendre_etat(1, "actif", "actif");
  // B damaged behind the companion's back.
  std::ofstream(ev.chemin("B"), std::ios::trunc) << "pas une base";
  // The damage need not show in the first answer, so each turn asks for a new refresh until the
  // row changes.
  ASSERT_TRUE(attendre_que(
      [&] {
        rafraichir();
        return cellule(1, 4) == "fichier illisible";
      },
      15s));
  attendre_etat(1, "erreur", "fichier illisible");
  EXPECT_EQ(cellule(1, 1), "B");
  EXPECT_EQ(cellule(1, 2), "");
  EXPECT_EQ(cellule(1, 3), "");
  // Unreadable wins over a pause, and offers none.
  fenetre->basculer_pause_tournoi("B");
  rafraichir();
  attendre_etat(1, "erreur", "fichier illisible");
  const auto menu = panneau->menu_pour(1);
  // The label still says "Mettre" although B was just paused: the row's state is "erreur", not
  // "pause", and the entry is greyed.
  EXPECT_EQ(entrees(*menu).front(), (std::pair<std::string, bool>{"Mettre B en pause", false}));
  capturer(fenetre.get(), "qoviweb", "onglet_tournois_illisible");
}

}  // namespace
}  // namespace qw::fenetre
