// The draw window in the real main window with real tabs: scope, draw, decisions, undo, counts and
// list, the records kept in the side files across openings, and the errors the arbiter reads.
#include "round_dialogs/tirage_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <fstream>
#include <iterator>

#include "essai/essai_ui.h"
#include "reference/complement.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::tirage {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;

// Fixture that opens the draw window through tirage_au_sort, as the command does, and scripts both
// the work done inside it and the answers to the boxes it raises. The tests call the dialog's
// operations directly, or send a hand-made event where the binding itself matters.
class Tirage : public essai::Onglet {
 protected:
  // Runs the window on `page`; `action` works on it and its answer closes it; `suite` answers the boxes
  // it opens.
  std::vector<Boite> ouvrir(wxWindow* page, std::function<void(TirageDialog&)> action,
                            std::vector<int> suite = {}, Edition edition = {}) {
    // Collects the windows in the order they appear: entry 0 of the result is the draw window, and
    // the boxes it raises start at entry 1.
    Reponses r;
    r.agir([&](wxDialog& w) {
      action(dynamic_cast<TirageDialog&>(w));
      return wxID_CANCEL;
    });
    // Queued after the action, so these answers go to the boxes raised while the action runs, in
    // the order given.
    for (int id : suite) r.repondre(id);
    tirage_au_sort(frame, page, std::move(edition));
    // An answer left over means that an expected box never appeared.
    EXPECT_EQ(r.en_attente(), 0u);
    return r.vues;
  }

  static std::string etat(TirageDialog& d) { return utf8(d.etat->GetLabelText()); }
  static std::string nom(TirageDialog& d) { return utf8(d.nom->GetLabelText()); }
  static void choisir(wxRadioButton* b) {
    // SetValue sends no event in wxWidgets, so the event is built and sent by hand to reach
    // _changer_portee.
    b->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, b->GetId());
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
  }
  // Round 3 active and paired, rounds 1-2 played.
  std::string open(const std::string& nom, int joueurs) {
    const std::string chemin = suisse(nom, joueurs, 5, 2, true);
    db::Tournoi t(chemin);
    // Written to the file through a short-lived tournament, before a tab is opened on the returned
    // path, so that the tab reads round 3 as the active one.
    t.set_info("RondeActive", "3");
    return chemin;
  }
};

TEST_F(Tirage, SansOngletRienNeSAffiche) {
  construire();
  tirage_au_sort(frame, nullptr);  // a box would fail the test: no answers are scripted
}

// Follows one tournament of 8 players through a draw, a validation, a player set aside and an
// undo. The number left to draw goes 8, 7, 6, then back to 7.
TEST_F(Tirage, TirerValiderEcarterAnnuler) {
  construire();
  const std::string chemin = open("Open", 8);
  auto& o = onglet(chemin);
  const auto vues =
      ouvrir(&o,
             [&](TirageDialog& d) {
               EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Tirage au sort");
               EXPECT_EQ(utf8(d.tous->GetLabelText()), "Tous les tournois ouverts (1)");
               EXPECT_FALSE(d.tous->IsEnabled());
               EXPECT_EQ(utf8(d.ce_tournoi->GetLabelText()), "Ce tournoi (Open)");
               EXPECT_EQ(etat(d), "0 joueur validé depuis le début  ·  8 joueurs pouvant être tirés");
               EXPECT_FALSE(d.bt_present->IsEnabled());
               EXPECT_GE(d.GetMinSize().x, 640);
               EXPECT_GE(d.GetMinSize().y, 540);
               d._tirer();
               ASSERT_TRUE(d.tire);
               const std::string tire = d.tire->second->nom_complet();
               EXPECT_EQ(nom(d), tire);
               EXPECT_NE(utf8(d.details->GetLabelText()).find("ronde 3 : table "), std::string::npos);
               EXPECT_FALSE(d.bt_tirer->IsEnabled());
               capturer(&d, "qovi", "tirage_tire");
               // Changing the box from code sends no event either, so _maj is called as its
               // handler would do.
               d.presents->SetValue(false);
               d._maj();
               EXPECT_TRUE(d.tire);  // the option keeps a pending draw
               d._decider(true);
               EXPECT_EQ(d.nom->GetForegroundColour(), VERT);
               EXPECT_EQ(utf8(d.details->GetLabelText()).rfind("Validé  ·  ", 0), 0u);
               EXPECT_EQ(etat(d), "1 joueur validé depuis le début  ·  7 joueurs pouvant être tirés");
               EXPECT_EQ(utf8(d.liste->GetItemText(0, 2)), tire);
               EXPECT_EQ(utf8(d.liste->GetItemText(0, 0)), "1");
               EXPECT_EQ(utf8(d.liste->GetItemText(0, 1)).size(), 11u);  // "dd/mm hh:mm"
               d._tirer();
               d._decider(false);
               EXPECT_EQ(d.nom->GetForegroundColour(), ROUGE);
               EXPECT_EQ(etat(d), "1 joueur validé depuis le début  ·  6 joueurs pouvant être tirés");
               capturer(&d, "qovi", "tirage_decide");
               d._annuler();
               // The undo gives back only the validated player. The one set aside stays in
               // absents, hence 7 and not 8.
               EXPECT_EQ(etat(d), "0 joueur validé depuis le début  ·  7 joueurs pouvant être tirés");
               EXPECT_EQ(nom(d), "");
               EXPECT_EQ(d.liste->GetItemCount(), 0);
             },
             {wxID_YES});
  // The draw window itself and the question asked by _annuler.
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(vues[1].titre, "Qovi - Tirage au sort");
  EXPECT_EQ(vues[1].message.rfind("Annuler la dernière validation ?\n\n", 0), 0u);
  EXPECT_NE(vues[1].message.find(" (Open)"), std::string::npos);
  // Read again from storage, to show that the undo went further than the records the window holds
  // in memory.
  EXPECT_TRUE(db::tirage::lire(*o.t).empty());
}

// Checks what the scope changes: the candidates, the pending draw, the names shown and the records
// listed. A second opening then tells what was stored from what lived only in the first window.
TEST_F(Tirage, DeuxTournoisPorteeEtReouverture) {
  construire();
  auto& a = onglet(open("Alpha", 6));
  auto& b = onglet(open("Beta", 4));
  std::string valide;
  ouvrir(&a, [&](TirageDialog& d) {
    EXPECT_TRUE(d.tous->IsEnabled());
    EXPECT_EQ(d.ouverts.front(), a.t.get());
    choisir(d.tous);
    // 6 players of Alpha and 4 of Beta.
    EXPECT_EQ(etat(d), "0 joueur validé depuis le début  ·  10 joueurs pouvant être tirés");
    d._tirer();
    choisir(d.ce_tournoi);  // the pending draw goes, nobody set aside
    EXPECT_FALSE(d.tire);
    EXPECT_EQ(nom(d), "");
    EXPECT_EQ(etat(d), "0 joueur validé depuis le début  ·  6 joueurs pouvant être tirés");
    choisir(d.tous);
    // The draw is random, so it is repeated until a player of Beta comes out. Dropping a draw sets
    // nobody aside, so the pool stays whole and the loop cannot exhaust it.
    while (!d.tire || d.tire->first != b.t.get()) {
      d.tire.reset();
      d._tirer();
    }
    valide = d.tire->second->nom_complet();
    EXPECT_NE(utf8(d.details->GetLabelText()).rfind("Beta  ·  ", 0), std::string::npos);
    d._decider(true);
    EXPECT_EQ(utf8(d.liste->GetItemText(0, 3)), "Beta");
    capturer(&d, "qovi", "tirage_tous");
    choisir(d.ce_tournoi);
    EXPECT_EQ(nom(d), valide);  // a decided player stays shown
    // Beta's four players are Alpha's first four (same names): the one validated in Beta is not drawn here.
    EXPECT_EQ(etat(d), "0 joueur validé depuis le début  ·  5 joueurs pouvant être tirés");
    // Sets one player of Alpha aside just before closing, so that the second opening can show that
    // he is back among the 5.
    d._tirer();
    d._decider(false);
  });
  ouvrir(&a, [&](TirageDialog& d) {
    EXPECT_EQ(etat(d),
              "0 joueur validé depuis le début  ·  5 joueurs pouvant être tirés");  // absent forgotten
    choisir(d.tous);
    // 10 players less two: the one validated in Beta and his namesake in Alpha.
    EXPECT_EQ(etat(d), "1 joueur validé depuis le début  ·  8 joueurs pouvant être tirés");
    EXPECT_EQ(utf8(d.liste->GetItemText(0, 2)), valide);
  });
}

// Compares the text of _details piece by piece, including the pieces that have to vanish together
// with their separator.
TEST_F(Tirage, DetailsDuJoueurTire) {
  construire();
  const std::string chemin = open("Open", 7);  // the seventh is not paired
  {
    db::Tournoi t(chemin);
    const auto joueurs = t.liste_joueurs();
    // Only the first three letters of the category count: "PupF" is looked up as "Pup" and shown
    // as U12.
    t.modifier_joueur(joueurs[0]->ref, {{"Cat", std::string("PupF")}});
    // A category without a label and an empty club, which leaves the round as the only piece.
    t.modifier_joueur(joueurs[1]->ref, {{"Cat", std::string("Xyz")}, {"Club", std::string()}});
  }
  auto& o = onglet(chemin);
  ouvrir(&o, [&](TirageDialog& d) {
    const auto j = o.t->liste_joueurs();
    std::map<int, std::string> tables;
    // Both players of a pairing get the same table number. Reading it from the pairings keeps the
    // expected texts independent of who meets whom.
    for (const db::Appariement& a : o.t->appariements(3))
      tables[a.blanc->ref] = tables[a.noir->ref] = a.no_table;
    EXPECT_EQ(d._details(*o.t, *j[0]), "Echiquier A  ·  U12  ·  ronde 3 : table " + tables.at(j[0]->ref));
    EXPECT_EQ(d._details(*o.t, *j[1]), "ronde 3 : table " + tables.at(j[1]->ref));
    EXPECT_EQ(d._details(*o.t, *j[6]), "Echiquier B  ·  ronde 3 : non apparié");
    // Changed in memory only. Without an active round the whole round piece is left out, not shown
    // as unpaired.
    o.t->info["RondeActive"] = "0";
    EXPECT_EQ(d._details(*o.t, *j[6]), "Echiquier B");
  });
}

// With two players, covers a validation that cannot be saved, its retry, and a draw from an empty
// pool.
TEST_F(Tirage, ErreursDEnregistrementEtPlusPersonne) {
  construire();
  const std::string chemin = open("Duo", 2);
  auto& o = onglet(chemin);
  const auto vues = ouvrir(&o,
                           [&](TirageDialog& d) {
                             // Creating this folder turns the side file's own path into a folder
                             // that is not empty, so the validation cannot write its file there.
                             const auto bloque = db::complement::chemin(chemin) / "bloque";
                             std::filesystem::create_directories(bloque);
                             d._tirer();
                             d._decider(true);
                             EXPECT_TRUE(d.tire);  // still pending: try again or set aside
                             // Removes the folder standing at the side file's path, after which
                             // the same pending player can be validated without a new draw.
                             std::filesystem::remove_all(bloque.parent_path());
                             d._decider(true);
                             d._tirer();
                             d._decider(true);
                             EXPECT_FALSE(d.bt_tirer->IsEnabled());
                             // The button is disabled by now, so the method is called directly to
                             // reach its message for an empty pool.
                             d._tirer();
                           },
                           {wxID_OK, wxID_OK});
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_EQ(vues[1].message.rfind("Enregistrement impossible (fichier .qovi) :\n", 0), 0u);
  EXPECT_EQ(vues[1].titre, "Qovi - Tirage au sort");
  EXPECT_EQ(vues[2].message, "Plus aucun joueur à tirer au sort.");
  // One record for each player: the failed attempt left none behind.
  EXPECT_EQ(db::tirage::lire(*o.t).size(), 2u);
}

// "Outils > Tirage au sort..." of the program's window: "État des tirages" writes its edition and opens it.
TEST_F(Tirage, EtatDesTiragesDepuisLeMenu) {
  construire();
  onglet(open("Open", 4));
  // Takes the place of the desktop and notes what it is asked to open, so the test can read the
  // request in demandes.
  common3::ui::essai::BureauRemplace bureau;
  Reponses r;
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<TirageDialog&>(w);
    d._tirer();
    d._decider(true);
    // Sent to the button rather than calling _editer, so that the binding is covered too.
    wxCommandEvent e(wxEVT_BUTTON, d.bt_etat->GetId());
    e.SetEventObject(d.bt_etat);
    d.bt_etat->ProcessWindowEvent(e);
    return wxID_CANCEL;
  });
  // Goes through the menu and not through ouvrir, because the edition under test is the one the
  // main window hands over.
  frame->on_menu("MenuOutilsTirage");
  EXPECT_EQ(r.en_attente(), 0u);
  for (const Boite& b : r.vues) EXPECT_EQ(b.message.find("pas disponible"), std::string::npos) << b.message;
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].quoi, "fichier");
  EXPECT_TRUE(bureau->demandes[0].arguments.at(0).ends_with("Open_Tirages.htm"))
      << bureau->demandes[0].arguments.at(0);
}

// The menu's window opens on what the file holds, and its edition prints what the file holds then: a write
// from elsewhere while it is open is read apart, not under the window (that would free its tournaments).
TEST_F(Tirage, OuverteSurCeQueLeFichierTient) {
  construire();
  auto& a = onglet(open("Alpha", 6));
  auto& b = onglet(open("Beta", 4));
  // With the tabs' file timers stopped, a reload seen below comes from the command and not from a
  // timer tick.
  for (TournoiPanel* o : {&a, &b}) o->timer_fichier.Stop();
  // Written behind the open tab, which was loaded with the earlier name.
  db::Tournoi(a.t->path()).set_info("Nom", "Open de Quimper");
  BureauRemplace bureau;
  Reponses r;
  r.agir([&](wxDialog& w) {
    auto& d = dynamic_cast<TirageDialog&>(w);
    EXPECT_EQ(d.t, a.t.get());
    // The name just written is visible, so the tab was brought up to date before the window took
    // its pointer to the tournament.
    EXPECT_EQ(d.t->nom(), "Open de Quimper");
    choisir(d.tous);
    d._tirer();
    d._decider(true);
    // A second outside write, this time while the window holds pointers into the tabs.
    db::Tournoi(a.t->path()).set_info("Nom", "Open de Brest");
    wxCommandEvent e(wxEVT_BUTTON, d.bt_etat->GetId());
    e.SetEventObject(d.bt_etat);
    d.bt_etat->ProcessWindowEvent(e);
    EXPECT_EQ(a.t.get(), d.t) << "the tab's tournament stays the one the window holds";
    return wxID_CANCEL;
  });
  frame->module(app::mainframe::Module::tirage_au_sort, &a);
  EXPECT_EQ(r.en_attente(), 0u);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  std::ifstream in(bureau->demandes[0].arguments.at(0), std::ios::binary);
  const std::string page(std::istreambuf_iterator<char>(in), {});
  // The printed page carries the second name while the tab keeps the first: the edition worked on
  // tournaments read separately.
  EXPECT_NE(page.find("<h1>Open de Brest</h1>"), std::string::npos) << page.substr(0, 400);
  EXPECT_EQ(a.t->nom(), "Open de Quimper") << "read apart";
}

// Looks at the edition from both sides: first what the window passes to a callback, then what
// edition_tirages does with a report service.
TEST_F(Tirage, EditionDeLaPortee) {
  construire();
  auto& o = onglet(open("Open", 4));
  std::vector<db::Tournoi*> portee;
  ouvrir(
      &o,
      [&](TirageDialog& d) {
        wxCommandEvent e(wxEVT_BUTTON, d.bt_etat->GetId());
        e.SetEventObject(d.bt_etat);
        d.bt_etat->ProcessWindowEvent(e);
      },
      {},
      [&](wxWindow& page, const std::vector<db::Tournoi*>& p, const Noms& noms) {
        EXPECT_EQ(&page, &o);
        EXPECT_EQ(noms.at(o.t->path()), "Open");
        portee = p;
      });
  // Compared after the window has closed, which works because the tab still holds the tournament.
  EXPECT_EQ(portee, std::vector<db::Tournoi*>{o.t.get()});
  std::vector<std::string> ecrits;
  // A minimal report service: it runs the writer at once on the page's tournament and keeps either
  // the file name or the text of the refusal.
  const auto rapport = [&](wxWindow& page, const std::function<std::filesystem::path(db::Tournoi&)>& ecrire) {
    try {
      ecrits.push_back(ecrire(*dynamic_cast<TournoiPanel&>(page).t).filename().string());
    } catch (const std::invalid_argument& e) {
      ecrits.push_back(e.what());
    }
  };
  ouvrir(
      &o,
      [&](TirageDialog& d) {
        d._editer();
        d._tirer();
        d._decider(true);
        d._editer();
      },
      {}, edition_tirages(rapport));
  // The first request comes before any validation and is refused with a message, the second comes
  // after one and yields the file.
  EXPECT_EQ(ecrits, (std::vector<std::string>{"Aucun joueur validé (Outils > Tirage au sort...)",
                                              "Open_Tirages.htm"}));
}

}  // namespace
}  // namespace qovi::forms::tirage
