// The players tab on a real event of two tournaments and a waiting-list file made from the blank
// model, with 200 generated registrants: rows, filters and counts, sorting, keys, the card, the
// tournament choice across refreshes, and what it looks like.
#include "event_players/vue/vue.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

#include "essai/essai_ui.h"
#include "event_players/vue/essai_vue.h"
#include "registre/rapprochement/essai_evenement.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;
using common3::ui::utf8;
using common3::ui::wx;
using essai::PrincipaleEssai;

// The actions of the context menu, noted instead of run.
struct VueEssai : VueJoueurs {
  using VueJoueurs::VueJoueurs;
  // One entry per call, so a test can tell a single deletion of two rows from two deletions of one
  // row.
  std::vector<std::vector<Ligne>> suppressions;
  std::vector<Ligne> identifications;
  void supprimer(const std::vector<Ligne>& l) override { suppressions.push_back(l); }
  void identifier(const Ligne& lg) override { identifications.push_back(lg); }
};

// Distinct letters-only names: the identity compares names by their letters.
std::string nom(int i) { return std::string("NOM") + char('A' + i / 26) + char('A' + i % 26); }

// Every value follows from `i`, so a test can name its rows: player 43 is NOMBR, Paul (43 % 3 =
// 1), Elo 1215, code X10043. The Elo grows with `i`, which makes a sort by Elo the order of
// creation, from 1000 for player 0 to 1995 for player 199.
db::Fiche fiche_joueur(int i, bool avec_code = true) {
  db::Fiche f{{"Nom", nom(i)},
              {"Prenom", i % 3 ? "Paul" : "Léa"},
              {"Elo", std::int64_t{1000 + 5 * i}},
              {"Sexe", i % 3 ? "M" : "F"},
              {"Cat", "SenM"},
              {"AffType", "A"}};
  if (avec_code)
    f["NrFFE"] = "X" + std::to_string(10000 + i);
  else
    f["RefFFE"] = std::int64_t{10'000'000 + i};  // created by hand
  return f;
}

// The defaults describe an ordinary paid registration; `remplir` then retouches the few that must
// raise a signal or match a filter.
reg::Inscription inscription(int i, const db::Fiche& f, std::string etat, std::string tournoi) {
  reg::Inscription ins;
  ins.prendre_fiche(f);
  ins.Etat = std::move(etat);
  ins.Tournoi = std::move(tournoi);
  ins.Paiement = "payé";
  ins.Confiance = "sur";
  ins.Source = "import essai.csv";
  ins.Billet = "B" + std::to_string(i);
  return ins;
}

// 80 players in A, 70 in B, 30 waiting, 20 registrations whose player is in no file; one player of
// A also waits, one of B also plays A; tickets refunded, cancelled, unpaid or missing.
void remplir(const fs::path& a, const fs::path& b, const fs::path& attente) {
  db::Tournoi a_(a), b_(b), attente_(attente);
  reg::Registre registre(attente, &attente_);  // as the program does, through the model it has open
  auto inscrire = [&](int i, std::string etat, std::string t,
                      const std::function<void(reg::Inscription&)>& retouche = {}) {
    // Players 150 to 159 get no code here either, as in the waiting-list file below, so that
    // registration and player carry the same identity.
    auto ins = inscription(i, fiche_joueur(i, i < 150 || i >= 160), std::move(etat), std::move(t));
    // Applied after the defaults and before the save, so that what a retouch sets is what gets
    // written.
    if (retouche) retouche(ins);
    registre.enregistrer(ins);
  };
  for (int i = 0; i < 80; ++i) {
    a_.ajouter_joueur(fiche_joueur(i));
    // These five are in A's file without any registration, so they still count among A's players.
    if (i >= 10 && i < 15) continue;  // entered by hand, never registered
    inscrire(i, std::string(reg::AFFECTE), "A", [i](reg::Inscription& ins) {
      if (i < 5) ins.Paiement = "remboursé";
      // Players 5 to 9 are the five that the "Manquants du dernier import" box must count.
      if (i >= 5 && i < 10) ins.Extra = {{"manquant", "v2.csv"}};
    });
  }
  for (int i = 80; i < 150; ++i) {
    b_.ajouter_joueur(fiche_joueur(i));
    inscrire(i, std::string(reg::AFFECTE), "B", [i](reg::Inscription& ins) {
      // An empty payment is not a refused ticket: the last filter expects 7 rows, the 5 refunded
      // of A and the 2 cancelled of B, without these five.
      if (i < 85) ins.Paiement = "";
      if (i == 85 || i == 86) ins.Paiement = "annulé";
    });
  }
  for (int i = 150; i < 180; ++i) {
    const bool inconnu = i < 160;
    attente_.ajouter_joueur(fiche_joueur(i, !inconnu));
    inscrire(i, std::string(reg::RESERVE), "", [inconnu](reg::Inscription& ins) {
      if (inconnu) ins.Confiance = "aucun";
    });
  }
  // The two players present twice: 20 in A and waiting, 90 in B and A. Neither gets a second
  // registration, and their four rows are the "doublons : 4" of the count line.
  attente_.ajouter_joueur(fiche_joueur(20));
  a_.ajouter_joueur(fiche_joueur(90));
  for (int i = 180; i < 200; ++i) {
    // 180 to 187 are unregistered, 188 to 193 withdrawn, 194 to 199 waiting. The first two groups
    // are the 14 rows that the default filter leaves out; the last six stay visible though no file
    // holds their player.
    const std::string etat(i < 188 ? reg::DESINSCRIT : i < 194 ? reg::RETIRE : reg::RESERVE);
    inscrire(i, etat, etat == reg::RETIRE ? "A" : "");
  }
}

// Writing 200 registrants takes seconds: done once, then each test copies the files.
struct Modele {
  // The process number keeps test processes running side by side out of each other's folder.
  fs::path dossier = fs::temp_directory_path() / ("qovi-joueurs-evenement-" + std::to_string(::getpid()));
  Modele() {
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    auto ev = common3::nouveau();
    ev.tournois = {{"A", "a.dade"}, {"B", "b.dade"}};
    // Saved before the waiting-list file is created from the event, since a new event has no path
    // of its own yet.
    ev.enregistrer((dossier / "event.xni").string());
    db::creer_tournoi(dossier / "a.dade", {{"Nom", "A"}, {"NbrRondes", "7"}});
    db::creer_tournoi(dossier / "b.dade", {{"Nom", "B"}, {"NbrRondes", "7"}});
    remplir(dossier / "a.dade", dossier / "b.dade", reg::creer(ev, db::modele_vierge()));
  }
  ~Modele() {
    // The error code keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
};

struct Evenement200 : reg::test::EssaiEvenement {
  Evenement200() {
    // A local static: built by the first test that needs it, shared by the later ones, and its
    // folder removed when the process ends.
    static const Modele modele;
    // The copies are matched by file name, so the names given in `Modele` must be those of the
    // base fixture. Each test then changes or deletes its own files without touching the model.
    for (const fs::path* f : {&a, &b, &attente})
      fs::copy_file(modele.dossier / f->filename(), *f, fs::copy_options::overwrite_existing);
  }
};

// Shows the view in a real frame over a fresh copy of the 200 registrants. The helpers below send
// the events a user's gesture would cause, because changing a wx control from code often sends
// none.
struct Vue : ::testing::Test {
  void SetUp() override {
    ui_essai::demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Joueurs de l'événement"), wxDefaultPosition,
                                       wxSize(1260, 640));
    auto p = std::make_unique<PrincipaleEssai>();
    // The pointer is taken before the view receives ownership, so it may be used only as long as
    // the view lives.
    principale = p.get();
    principale->cadre = cadre;
    vue = common3::ui::cree<VueEssai>(cadre, std::move(p), e.ev, true);
    cadre->Show();
    ui_essai::pomper(50ms);
  }
  void TearDown() override {
    // wx deletes a top-level window later, from the event loop; pumping lets that happen before
    // the next test starts.
    cadre->Destroy();
    ui_essai::pomper(20ms);
  }

  std::string compte() const { return utf8(vue->compte->GetLabel()); }
  void choisir(wxChoice* choix, int i) {
    // `SetSelection` moves the choice silently; the view reacts only to the event built below.
    choix->SetSelection(i);
    wxCommandEvent evt(wxEVT_CHOICE, choix->GetId());
    evt.SetEventObject(choix);
    evt.SetInt(i);
    choix->GetEventHandler()->ProcessEvent(evt);
  }
  void cliquer_entete(int col) {
    wxListEvent evt(wxEVT_LIST_COL_CLICK, vue->liste->GetId());
    evt.m_col = col;
    evt.SetEventObject(vue->liste);
    vue->liste->GetEventHandler()->ProcessEvent(evt);
  }
  void selectionner(const std::vector<long>& items) {
    // Clears the former selection first, so that exactly `items` remain selected.
    for (long i = 0; i < vue->liste->GetItemCount(); ++i) vue->liste->Select(i, false);
    for (long i : items) vue->liste->Select(i, true);
  }
  // Tells whether the view left the key to the other handlers: the flag is cleared beforehand, so
  // true means that `_touche` itself skipped the event.
  bool touche(int code, bool maj = false) {
    wxKeyEvent evt(wxEVT_KEY_DOWN);
    evt.m_keyCode = code;
    evt.SetShiftDown(maj);
    evt.Skip(false);
    vue->_touche(evt);
    return evt.GetSkipped();
  }
  // The item of the first visible row whose Nom is `n`.
  long item_de(const std::string& n) {
    for (long i = 0; i < static_cast<long>(vue->visibles.size()); ++i)
      if (vue->_texte(i, 3) == n) return i;
    // No visible row has that name: the row may exist and be hidden by a filter.
    return -1;
  }

  // Being a member, the event is built before `SetUp` and destroyed after `TearDown`, so its files
  // outlive the view that reads them.
  Evenement200 e;
  wxFrame* cadre = nullptr;
  PrincipaleEssai* principale = nullptr;
  VueEssai* vue = nullptr;
};

TEST_F(Vue, LignesFiltresEtComptes) {
  // 80 + 70 + 30 players, 2 second presences and 20 registrations without a player make 202 rows;
  // without the 14 withdrawn or unregistered, 188 are shown.
  EXPECT_EQ(vue->lignes.size(), 202u);
  EXPECT_EQ(utf8(vue->erreurs->GetLabel()), "");
  EXPECT_EQ(compte(), "188 / 202 lignes · doublons : 4 · même joueur ? : 18 · non affectés : 31");
  EXPECT_EQ(utf8(vue->manquants->GetLabel()), "Manquants du dernier import (5)");
  EXPECT_GE(principale->maj, 1);

  // Filter index and expected rows. The 22 of filter 1 are the 4 duplicates plus the 18 possible
  // same players; the 31 of filter 2 are the 30 waiting plus player 20.
  const std::vector<std::pair<int, std::size_t>> par_filtre = {{0, 188}, {1, 22}, {2, 31},
                                                               {3, 10},  {4, 14}, {5, 7}};
  for (const auto& [i, n] : par_filtre) {
    choisir(vue->filtre, i);
    EXPECT_EQ(vue->visibles.size(), n) << FILTRES[static_cast<std::size_t>(i)].second;
    EXPECT_EQ(static_cast<std::size_t>(vue->liste->GetItemCount()), n);
  }
  choisir(vue->filtre, 0);

  ASSERT_EQ(vue->tournoi->GetCount(), 4u);
  EXPECT_EQ(utf8(vue->tournoi->GetString(0)), "Tous les tournois");
  EXPECT_EQ(utf8(vue->tournoi->GetString(3)), "En attente");
  // A has its 80 players plus player 90, and the waiting list its 30 plus player 20. The sum is
  // 182, not 188: the six waiting registrations without a player belong to none of these choices.
  for (const auto& [i, n] : std::vector<std::pair<int, std::size_t>>{{1, 81}, {2, 70}, {3, 31}}) {
    choisir(vue->tournoi, i);
    EXPECT_EQ(vue->visibles.size(), n) << i;
  }
  choisir(vue->tournoi, 0);

  vue->manquants->SetValue(true);
  wxCommandEvent coche(wxEVT_CHECKBOX, vue->manquants->GetId());
  vue->manquants->GetEventHandler()->ProcessEvent(coche);
  EXPECT_EQ(vue->visibles.size(), 5u);
  EXPECT_EQ(utf8(vue->manquants->GetLabel()), "Manquants du dernier import (5)");
  vue->manquants->SetValue(false);
  vue->manquants->GetEventHandler()->ProcessEvent(coche);

  // Extra spaces and case do not count, and the words may match different columns, here the last
  // name and the first name.
  vue->recherche->SetValue(wx("  " + nom(43) + "   PAUL "));  // each change of the text redisplays
  ASSERT_EQ(vue->visibles.size(), 1u);
  EXPECT_EQ(vue->_texte(0, 0), "1");
  EXPECT_EQ(vue->_texte(0, 5), "X10043");
  // Part of a code is enough: X10040 to X10049.
  vue->recherche->SetValue(wx("x1004"));
  EXPECT_EQ(vue->visibles.size(), 10u);
  vue->recherche->SetValue(wxString());
  EXPECT_EQ(vue->visibles.size(), 188u);
}

TEST_F(Vue, SignauxEtCouleurs) {
  const long refuse = item_de(nom(0)), double_a = item_de(nom(20)), inconnu = item_de(nom(150));
  ASSERT_GE(refuse, 0);
  EXPECT_EQ(vue->_texte(refuse, 13), "billet remboursé");
  EXPECT_EQ(vue->_attribut(refuse)->GetBackgroundColour(), wxColour(255, 230, 190));
  EXPECT_EQ(vue->_texte(double_a, 13), "aussi en attente");
  EXPECT_EQ(vue->_attribut(double_a)->GetBackgroundColour(), wxColour(255, 205, 205));
  EXPECT_EQ(vue->_texte(inconnu, 13), "à identifier dans la base");
  EXPECT_EQ(vue->_texte(inconnu, 1), "En attente");
  EXPECT_EQ(vue->_attribut(inconnu)->GetBackgroundColour(), wxColour(215, 232, 255));
  // An ordinary row has no attribute at all, so the list draws it with its default colours.
  EXPECT_EQ(vue->_attribut(item_de(nom(30))), nullptr);
  // A row past the end gives an empty text and no attribute instead of reading outside `visibles`.
  EXPECT_EQ(vue->_texte(100000, 3), "");
  EXPECT_EQ(vue->_attribut(100000), nullptr);
  EXPECT_EQ(utf8(vue->liste->OnGetItemText(0, 0)), "1");
}

TEST_F(Vue, TriParEntete) {
  EXPECT_EQ(vue->_texte(0, 3), nom(0));  // by name at start
  // The first column is only the rank on screen: clicking it leaves the sort by name as it was.
  cliquer_entete(0);
  EXPECT_EQ(vue->tri, Tri(3, false));
  cliquer_entete(7);
  EXPECT_EQ(vue->_texte(0, 7), "1000");
  EXPECT_EQ(vue->_texte(1, 7), "1005");
  EXPECT_EQ(vue->_texte(0, 0), "1");
  cliquer_entete(7);
  EXPECT_EQ(vue->tri, Tri(7, true));
  EXPECT_EQ(vue->_texte(0, 7), "1995");
  EXPECT_EQ(vue->_texte(0, 3), nom(199));
  // The player both in A and waiting: his two rows keep their order in both directions.
  for (bool descendant : {true, false}) {
    // The sort is descending on the first pass and ascending on the second, as the click at the
    // end of the loop reverses it. Equal Elos must not swap rows, so reversing the finished list
    // would fail here.
    const long i = item_de(nom(20));
    EXPECT_EQ(vue->_texte(i, 1), "A") << descendant;
    EXPECT_EQ(vue->_texte(i + 1, 1), "En attente") << descendant;
    cliquer_entete(7);
  }
  // Another column starts ascending again, whatever the direction of the previous one.
  cliquer_entete(4);
  EXPECT_EQ(vue->tri, Tri(4, false));
  EXPECT_EQ(vue->_texte(0, 4), "Léa");
}

TEST_F(Vue, SupprEtDoubleClic) {
  // Player 194 is a registration with no player in any file. The items stay valid through the test
  // because the noted actions remove nothing and the sort does not change.
  const long a = item_de(nom(30)), b = item_de(nom(31)), seule = item_de(nom(194));
  selectionner({a, seule, b});
  EXPECT_FALSE(touche(WXK_DELETE));
  ASSERT_EQ(vue->suppressions.size(), 1u);
  // The row without a player is dropped from the batch and the other two are passed on in list
  // order.
  ASSERT_EQ(vue->suppressions[0].size(), 2u);
  EXPECT_EQ(vue->suppressions[0][1].presence->fiche.at("Nom"), db::Valeur(nom(31)));
  // With nothing left to delete there is no call, yet the key still counts as handled.
  selectionner({seule});
  EXPECT_FALSE(touche(WXK_NUMPAD_DELETE));
  EXPECT_EQ(vue->suppressions.size(), 1u);
  EXPECT_TRUE(touche(WXK_DELETE, true));
  EXPECT_TRUE(touche('A'));

  // For a player still to be identified, a double click leads to the identification instead of the
  // card.
  selectionner({item_de(nom(155))});
  vue->_double_clic();
  ASSERT_EQ(vue->identifications.size(), 1u);

  selectionner({a, b});
  vue->_double_clic();
  EXPECT_TRUE(principale->fiches.empty());

  // A closed tournament opens, the view comes back, and the card shows now and 200 ms later.
  auto* page = common3::ui::cree<wxPanel>(cadre);
  principale->page_ouverte = page;
  selectionner({a});
  vue->_double_clic();
  ASSERT_EQ(principale->ouvertures.size(), 1u);
  EXPECT_EQ(principale->ouvertures[0], e.a);
  EXPECT_EQ(principale->annexes, 1);
  ASSERT_EQ(principale->fiches.size(), 1u);
  EXPECT_EQ(principale->fiches[0].first, page);
  // The second display comes from the event loop, so the test waits for it, with a limit well
  // above the 200 ms.
  EXPECT_TRUE(ui_essai::attendre_que([&] { return principale->fiches.size() == 2; }, 2s));
  EXPECT_EQ(principale->fiches[1], principale->fiches[0]);
}

TEST_F(Vue, ChoixDuTournoiGardeAuRafraichissement) {
  // Index 0 is all tournaments, so 2 is B. The refresh must find the choice again by its name.
  choisir(vue->tournoi, 2);
  vue->rafraichir();
  EXPECT_EQ(vue->_tournoi_choisi(), "B");
  EXPECT_EQ(vue->visibles.size(), 70u);

  auto ev = e.ev;
  ev.tournois.pop_back();
  ev.enregistrer();
  vue->changer_evenement(ev);
  // The chosen tournament has left the event, so the choice falls back to all of them.
  EXPECT_EQ(vue->_tournoi_choisi(), "");
  EXPECT_EQ(vue->tournoi->GetCount(), 3u);
  // B's 70 rows go and 69 registrations come back alone; that of player 90 joins his row in A.
  // Hence 202 - 70 + 69 = 201.
  EXPECT_EQ(vue->lignes.size(), 201u);  // B's players are gone; their registrations stand alone

  fs::remove(e.b);
  ev.tournois = e.ev.tournois;
  ev.enregistrer();
  vue->changer_evenement(ev);
  EXPECT_EQ(utf8(vue->erreurs->GetLabel()), "B : fichier introuvable (" + e.b.string() + ")");
}

TEST_F(Vue, ListeParametreeDesTournoisEtDeLAttente) {
  std::vector<fs::path> chemins;
  std::string libelle;
  fs::path premier;
  definir_liste_parametree(
      [&](Principale&, db::Tournoi* page, const std::vector<db::Tournoi*>& pages, const std::string& tous) {
        premier = page->path();
        for (auto* t : pages) chemins.push_back(t->path());
        libelle = tous;
      });
  vue->custom_list();
  // The function is global and refers to this test's local variables, so it is removed before they
  // go out of scope. The second call then checks the answer given when no function is set.
  definir_liste_parametree({});
  EXPECT_EQ(chemins, (std::vector<fs::path>{e.a, e.b, e.attente}));
  EXPECT_EQ(premier, e.a);
  EXPECT_EQ(libelle, "Tous les tournois de l'événement");
  vue->custom_list();
  EXPECT_EQ(principale->indisponible, 1);
}

TEST_F(Vue, Capture) {
  choisir(vue->filtre, 0);
  // Two clicks sort the signals in descending order, which brings the coloured rows to the top of
  // the picture.
  cliquer_entete(13);
  cliquer_entete(13);
  EXPECT_TRUE(fs::exists(ui_essai::capturer(cadre, "qovi", "joueurs_evenement")));
}

TEST(VueVide, SansChargementNiFichier) {
  ui_essai::demarrer();
  auto* cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("vide"));
  auto p = std::make_unique<PrincipaleEssai>();
  // The last argument turns off the first load: the lists and the count stay empty until an event
  // is given by `changer_evenement`.
  auto* vue = common3::ui::cree<VueJoueurs>(cadre, std::move(p), common3::nouveau(), false);
  EXPECT_TRUE(vue->lignes.empty());
  EXPECT_EQ(vue->tournoi->GetCount(), 0u);
  EXPECT_EQ(vue->_tournoi_choisi(), "");
  EXPECT_FALSE(vue->_choix_tournois);
  EXPECT_EQ(utf8(vue->compte->GetLabel()), "");
  EXPECT_EQ(vue->titre(), "Joueurs de l'événement");
  EXPECT_TRUE(vue->peut_fermer());
  EXPECT_TRUE(VueJoueurs::sans_menu_onglet);
  vue->changer_evenement(common3::nouveau());  // no file: no registrations, no waiting entry
  // Only the "all tournaments" entry.
  EXPECT_EQ(vue->tournoi->GetCount(), 1u);
  EXPECT_EQ(utf8(vue->compte->GetLabel()),
            "0 / 0 lignes · doublons : 0 · même joueur ? : 0 · non affectés : 0");
  cadre->Destroy();
}

}  // namespace
}  // namespace qovi::forms::event_players
