// The event players tab in the program's window over a festival of three tournaments and 200 waiting
// registrants, used as an arbiter uses it: filters and counts, the waiting players assigned by the
// rules, one player moved by hand then given back to the rules, the identification in a federation
// base, a deletion undone. After each step, what the tournament files and the registrations hold.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <functional>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_scenario.h"
#include "event_players/actions/menu.h"
#include "event_players/vue/vue.h"
#include "evenement/evenements.h"
#include "ffe/ffe.h"
#include "mainframe/disposition/page_tournoi.h"
#include "registre/rapprochement/places_main.h"
#include "services/reglages/config.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_fenetre.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;
using app::mainframe::MainFrame;
using common3::ui::utf8;
using common3::ui::wx;
using essai::Inscrit;
using Inscriptions = std::map<std::string, reg::Inscription>;
using Boite = std::pair<std::string, std::string>;  // title, message

// This one string serves three ways: key of the waiting-list file in `fichiers`, `tournoi` of a
// registrant who waits, and `destination()` of one whom no rule places. Loops over `fichiers`
// therefore treat the waiting list as one more tournament.
const std::string ATTENTE(reg::NOM_REGISTRE);
const std::vector<std::pair<std::string, std::string>> TOURNOIS = {
    {"A", "Open A"}, {"B", "Open B"}, {"J", "Jeunes"}};
// Upper bound, not a fixed delay: the waits that use it end as soon as their condition holds.
// Waits on the view alone are given 3 s.
constexpr auto RAPPROCHEMENT = 10s;

// Same "NOM Prénom" form as `nom_complet()`, for instance "ROUSSEAU Marc", so that rows of the
// view can be compared with the registrants and with the keys of `joueurs()`.
std::string nom_de(const Ligne& lg) {
  const db::Fiche f = lg.fiche();
  return db::texte(db::champ(f, "Nom")) + " " + db::texte(db::champ(f, "Prenom"));
}

// Builds the festival on disk, then offers the steps the test chains. Each step acts through the
// view's own controls and menu, and checks the result by reading the files again. The steps share
// the files, `vue` and `reponses`, so each one starts from what the previous one left.
class ScenarioEvenement : public forms::essai::FenetreQovi {
 protected:
  // The order matters: `fichiers` must hold all four files and `attente` its registrants before
  // `remplir()` writes them, and the federation base is made from the same `attente`. The setting
  // is changed before `changer_base()`, which comes last so that the new path is already there.
  void SetUp() override {
    FenetreQovi::SetUp();
    common3::Evenement ev = common3::nouveau((dossier / "tournois" / "festival.xni").string());
    ev.nom = "Festival";
    for (const auto& [court, nom] : TOURNOIS) {
      fichiers[court] = tournoi(nom, 0, 9);
      ev.tournois.emplace_back(court, nom + ".dade");
    }
    ev.regles_affectation = essai::REGLES;
    ev.noter_regle = true;
    ev.fichier_attente = "festival_attente.dade";
    ev.enregistrer();
    evenement = ev.chemin;
    fichiers[ATTENTE] = reg::creer(ev, db::modele_vierge());
    attente = essai::en_attente();
    remplir();
    essai::creer_base(dossier / "Data.sqlite", attente);
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
    app::ffe::changer_base();
  }
  // The base opened from this test's folder is closed before the parent fixture undoes its own
  // setup.
  void TearDown() override {
    app::ffe::fermer();
    FenetreQovi::TearDown();
  }

  // The players in their files, one registration each (the three doubles share the first one).
  void remplir() {
    std::vector<Inscrit> tous = essai::deja_inscrits();
    tous.insert(tous.end(), attente.begin(), attente.end());
    // The waiting-list file is in `fichiers` too, so this loop writes the cards of those who wait
    // as well as the players of A, B and J.
    for (const auto& [court, chemin] : fichiers) {
      db::Tournoi t(chemin);
      for (const Inscrit& x : tous)
        if (x.tournoi == court) t.ajouter_joueur(x.fiche());
    }
    reg::Registre registre(fichiers[ATTENTE]);
    for (const Inscrit& x : tous) {
      const bool en_attente = x.tournoi == ATTENTE;
      // A waiting registrant with an empty `Billet` has a card in the file but gets no
      // registration. `places()` leaves the doubles out, so later lookups by `billet` don't meet
      // them.
      if (en_attente && x.billet.empty()) continue;
      reg::Inscription ins;
      ins.prendre_fiche(x.fiche());
      ins.Etat = std::string(en_attente ? reg::RESERVE : reg::AFFECTE);
      ins.Tournoi = en_attente ? "" : x.tournoi;
      ins.Souhait = x.souhait;
      ins.Billet = x.billet;
      // The confidence follows the code alone: with one the registration starts as "sur", without
      // one as "aucun". The identification step later expects the recognised ones to have gone
      // from "aucun" to "sur".
      ins.Confiance = x.code.empty() ? "aucun" : "sur";
      ins.Source = en_attente ? "import inscriptions.csv" : "tournoi existant";
      registre.enregistrer(ins);
    }
  }

  // ---- The window and the view ----

  EvenementsQovi& evenements() {
    // The cast is to a reference: a module of another type throws `std::bad_cast` here instead of
    // giving a null pointer to be met later.
    return dynamic_cast<EvenementsQovi&>(*app::mainframe::modules().evenements);
  }

  // Returns void because the ASSERT macros need it; the test wraps the call in
  // `ASSERT_NO_FATAL_FAILURE` to stop when one fails. The 209 rows awaited are the 200 who wait
  // and the 9 already in a tournament.
  void ouvrir_vue() {
    auto& f = construire();
    f.SetSize(1280, 900);
    f.ouvrir_evenement(evenement.string());
    auto* page = evenements().page(f);
    ASSERT_NE(page, nullptr);
    f.conteneur->montrer_annexe(page);
    ASSERT_TRUE(page->montrer_onglet("Joueurs"));
    vue = vue_ouverte(f);
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(ui_essai::attendre_que([&] { return vue->lignes.size() == 209; }, 3s)) << vue->lignes.size();
  }

  static void choisir(wxChoice* choix, const std::string& libelle) {
    const int i = choix->FindString(wx(libelle));
    ASSERT_NE(i, wxNOT_FOUND) << libelle;
    // `SetSelection` changes the choice without sending an event, so the event a user's click
    // would cause is built and processed by hand; without it the view would not hear of the new
    // filter.
    choix->SetSelection(i);
    wxCommandEvent evt(wxEVT_CHOICE, choix->GetId());
    evt.SetEventObject(choix);
    evt.SetInt(i);
    choix->ProcessWindowEvent(evt);
  }
  // Both choices are set on each call, so a step never inherits the tournament left by the one
  // before: after a filter on the waiting list, a call with one argument goes back to all
  // tournaments.
  void filtrer(const std::string& filtre, const std::string& tournoi = "Tous les tournois") {
    choisir(vue->filtre, filtre);
    choisir(vue->tournoi, tournoi);
  }
  std::string compte() const { return utf8(vue->compte->GetLabel()); }
  // A multiset, since a double and the player already registered are two rows with the same name
  // and both must be counted.
  std::multiset<std::string> montres() const {
    std::multiset<std::string> r;
    for (std::size_t i : vue->visibles) r.insert(nom_de(vue->lignes[i]));
    return r;
  }
  // Selects the shown rows that `garder` keeps, them only; how many.
  std::size_t selectionner(const std::function<bool(const Ligne&)>& garder) {
    std::size_t n = 0;
    // Two levels of index: position i in the list control is `visibles[i]`, which is itself an
    // index into `lignes`. Rows that are refused are deselected explicitly, so nothing remains of
    // an earlier selection.
    for (long i = 0; i < static_cast<long>(vue->visibles.size()); ++i) {
      const bool oui = garder(vue->lignes[vue->visibles[static_cast<std::size_t>(i)]]);
      vue->liste->Select(i, oui);
      n += oui;
    }
    return n;
  }
  // Matches on the full name only, so namesakes shown together would all be selected. Callers
  // assert a count of 1 to be sure they act on the right player.
  std::size_t selectionner(const Inscrit& x) {
    return selectionner([&](const Ligne& lg) { return nom_de(lg) == x.nom_complet(); });
  }
  // The context menu over the selection, its entry (in a submenu: its label then the entry's) run.
  void commande(const std::vector<std::string>& chemin) {
    // `menu` owns the whole tree while `m` only walks down it, so it must live until the event is
    // sent. Labels carry the selection count, as in "Affecter à (1)" then "B": a wrong selection
    // makes the entry impossible to find. An answer to any box the command opens must be queued
    // before the call.
    auto menu = menu_joueurs(*vue, vue->selection());
    ASSERT_NE(menu, nullptr);
    wxMenu* m = menu.get();
    for (std::size_t n = 0; n < chemin.size(); ++n) {
      wxMenuItem* trouve = nullptr;
      for (wxMenuItem* item : m->GetMenuItems())
        if (utf8(item->GetItemLabelText()) == chemin[n]) trouve = item;
      ASSERT_NE(trouve, nullptr) << chemin[n];
      ASSERT_TRUE(trouve->IsEnabled()) << chemin[n];
      if (n + 1 < chemin.size()) {
        m = trouve->GetSubMenu();
        ASSERT_NE(m, nullptr) << chemin[n];
      } else {
        ASSERT_TRUE(m->SendEvent(trouve->GetId()));
      }
    }
  }
  // The notice line over the status bar.
  std::string avis() const {
    // Hidden texts are skipped, and each shown one ends with a newline, so callers search for a
    // fragment and don't compare the whole.
    std::string r;
    for (wxWindow* w : frame->status->GetChildren())
      if (auto* s = dynamic_cast<wxStaticText*>(w); s && s->IsShown()) r += utf8(s->GetLabelText()) + "\n";
    return r;
  }
  // The one box shown since the last call: (title, message).
  Boite boite() {
    // EXPECT and not ASSERT, since the function returns a value: with no box it gives two empty
    // strings, with several the last one. Clearing `vues` lets the next call count from zero, and
    // lets the test check at its end that no box went unread.
    EXPECT_EQ(reponses.vues.size(), 1u);
    Boite r;
    for (const auto& v : reponses.vues) r = {v.titre, v.message};
    reponses.vues.clear();
    return r;
  }

  // ---- The files ----

  std::multimap<std::string, db::Fiche> joueurs(const std::string& court) {
    return essai::sur_disque(fichiers[court]);
  }
  // Keyed by `Billet`, which stays the same when the player changes tournament; a name would not
  // tell namesakes apart.
  Inscriptions inscriptions() { return essai::inscriptions_sur_disque(fichiers[ATTENTE]); }
  // Waits for the main window's grouped reconciliation to bring the registrations there.
  bool rapproche(const std::function<bool(const Inscriptions&)>& condition) {
    // The registrations are read again at each try, because the window brings them into line some
    // time after the tournament files have changed.
    return ui_essai::attendre_que([&] { return condition(inscriptions()); }, RAPPROCHEMENT);
  }
  std::map<std::string, std::size_t> effectifs() {
    std::map<std::string, std::size_t> r;
    for (const auto& [court, chemin] : fichiers) r[court] = joueurs(court).size();
    return r;
  }
  bool est_double(std::size_t i) const {
    // `DOUBLES` holds pairs of positions: first in `attente`, second in `deja_inscrits()`. Only
    // the first is compared here.
    return std::any_of(essai::DOUBLES.begin(), essai::DOUBLES.end(),
                       [&](const auto& d) { return static_cast<std::size_t>(d.first) == i; });
  }
  // The registrants the rules (and their requests) place, the doubles left out.
  std::vector<Inscrit> places() const {
    std::vector<Inscrit> r;
    for (std::size_t i = 0; i < attente.size(); ++i)
      if (!est_double(i)) r.push_back(attente[i]);
    return r;
  }
  // The n-th registrant with a code, no request and no young category whom the rules send to `court`.
  const Inscrit& classe_en(const std::string& court, int n = 0) const {
    // `n--` stands last in the condition, so it is reached only by registrants who meet all the
    // others: n = 1 skips the first match and returns the second. `places()` gives copies that end
    // with the loop, hence the second search, which returns a reference into `attente`. Throws
    // when there are too few matches.
    for (const Inscrit& x : places())
      if (x.destination() == court && !x.code.empty() && x.souhait.empty() && !x.jeune() && n-- == 0)
        return *std::find_if(attente.begin(), attente.end(),
                             [&](const Inscrit& y) { return y.billet == x.billet; });
    throw std::out_of_range("aucun inscrit classé pour " + court);
  }

  // ---- The steps ----

  void filtres_et_comptes();
  void doubles_retires();
  void affectation_par_les_regles();
  void place_a_la_main_puis_rendu();
  void identification_automatique();
  void suppression_puis_remise();

  std::map<std::string, fs::path> fichiers;  // by short name, "En attente" too
  fs::path evenement;
  // Positions count: `DOUBLES`, `code_base(i)`, the expected `RefFFE` and `attente[9]` all refer
  // to them. The vector is left as it is after `SetUp`, which keeps the references from
  // `classe_en` valid and also means that its ratings and tournaments remain the initial ones.
  std::vector<Inscrit> attente;
  // Not owned; null until `ouvrir_vue()` has found the view in the window.
  VueJoueurs* vue = nullptr;
  ui_essai::Reponses reponses;
};

void ScenarioEvenement::filtres_et_comptes() {
  // Doubles and possible namesakes are counted by row, two for each pair: 3 doubles give 6 and 2
  // namesakes give 4.
  EXPECT_EQ(compte(), "209 / 209 lignes · doublons : 6 · même joueur ? : 4 · non affectés : 200");

  filtrer("En attente (sans tournoi)");
  EXPECT_EQ(vue->visibles.size(), 200u);
  EXPECT_TRUE(compte().starts_with("200 / 209 lignes")) << compte();

  filtrer("À identifier dans la base");
  std::multiset<std::string> sans_code;
  for (const Inscrit& x : attente)
    if (x.code.empty()) sans_code.insert(x.nom_complet());
  EXPECT_EQ(sans_code.size(), 10u);
  EXPECT_EQ(montres(), sans_code);

  filtrer("Doublons et signalements");
  std::multiset<std::string> signales;
  const auto deja = essai::deja_inscrits();
  // The name goes in twice, once for the row that waits and once for the row already in a
  // tournament.
  for (const auto& [i, d] : essai::DOUBLES)
    signales.insert(
        {deja[static_cast<std::size_t>(d)].nom_complet(), deja[static_cast<std::size_t>(d)].nom_complet()});
  for (const auto& [i, d] : essai::HOMONYMES)
    signales.insert(
        {deja[static_cast<std::size_t>(d)].nom_complet(), deja[static_cast<std::size_t>(d)].nom_complet()});
  EXPECT_EQ(montres(), signales);

  filtrer("Joueurs inscrits", "A");
  EXPECT_EQ(montres(),
            (std::multiset<std::string>{"ROUSSEAU Marc", "FONTAINE Julie", "GIRARD Paul", "MERCIER Anne"}));
}

void ScenarioEvenement::doubles_retires() {
  filtrer("Doublons et signalements", ATTENTE);
  // Limited to the waiting list, each pair shows one row only: 3 doubles and 2 possible namesakes
  // make 5.
  EXPECT_EQ(vue->visibles.size(), 5u);
  EXPECT_EQ(selectionner([](const Ligne& lg) { return lg.sorte == "doublon"; }), 3u);
  reponses.repondre(wxID_OK);
  commande({"Retirer des joueurs en attente (déjà dans un tournoi) (3)"});
  EXPECT_EQ(boite().first, "Qovi");

  const auto restent = joueurs(ATTENTE);
  EXPECT_EQ(restent.size(), 197u);
  const auto deja = essai::deja_inscrits();
  for (const auto& [i, d] : essai::DOUBLES) {
    const Inscrit& j = deja[static_cast<std::size_t>(d)];
    EXPECT_FALSE(restent.contains(j.nom_complet())) << j.nom_complet();
    EXPECT_TRUE(joueurs(j.tournoi).contains(j.nom_complet())) << j.nom_complet();
  }
  EXPECT_TRUE(ui_essai::attendre_que([&] { return vue->lignes.size() == 206; }, 3s)) << vue->lignes.size();
  // The filter is still on, so only the 2 possible namesakes are shown, out of 209 - 3 = 206 rows.
  // The 4 counts both sides of their pairs, whatever the filter.
  EXPECT_EQ(compte(), "2 / 206 lignes · doublons : 0 · même joueur ? : 4 · non affectés : 197");
}

void ScenarioEvenement::affectation_par_les_regles() {
  // Taken before the command, as the tournaments already have players: A, for instance, starts
  // with 4 and must end with 4 plus those sent to it.
  const auto avant = effectifs();
  std::map<std::string, std::vector<std::string>> attendus;
  for (const Inscrit& x : places()) attendus[x.destination()].push_back(x.nom_complet());
  ASSERT_EQ(attendus[ATTENTE].size(), 5u);  // the unrated

  filtrer("En attente (sans tournoi)");
  ASSERT_EQ(selectionner([](const Ligne&) { return true; }), 197u);
  reponses.repondre(wxID_OK);
  commande({"Affecter selon le tournoi demandé et les règles (197)"});
  const auto [titre, message] = boite();
  EXPECT_EQ(titre, "Qovi - Affectation");
  for (const std::string court : {"A", "B", "J"})
    EXPECT_NE(message.find(fmt::format("En attente → {} : {} joueur(s) : ", court, attendus[court].size())),
              std::string::npos)
        << message;
  EXPECT_NE(message.find("\n\nDéjà à leur place : 0\nSans tournoi trouvé (restent où ils sont) : 5\n\n"),
            std::string::npos)
      << message;

  // Every player in the file the rules name, the waiting list down to the unrated.
  for (const auto& [court, noms] : attendus) {
    const auto dans = joueurs(court);
    // Tournaments grow from their earlier size, whereas the waiting list is emptied down to those
    // without a destination: 0 + 5.
    EXPECT_EQ(dans.size(), (court == ATTENTE ? 0 : avant.at(court)) + noms.size()) << court;
    for (const std::string& nom : noms) EXPECT_TRUE(dans.contains(nom)) << nom << " absent de " << court;
  }
  // The rule heads the comment of whom it placed; a request places without a note.
  const Inscrit& fort = classe_en("A");
  EXPECT_NE(
      db::texte(db::champ(joueurs("A").find(fort.nom_complet())->second, "Commentaire")).find("elo >= 1800"),
      std::string::npos);
  const Inscrit& demandeur = attente[9];  // asked for " a ", rated below A's floor
  // The request is in lower case with spaces around it and must still be read as A. With a rating
  // under 1800, the rule seen above could not have put this player there.
  ASSERT_EQ(demandeur.souhait, " a ");
  ASSERT_LT(demandeur.elo, 1800);
  const auto dans_a = joueurs("A");
  const auto en_a = dans_a.find(demandeur.nom_complet());
  ASSERT_NE(en_a, dans_a.end());
  EXPECT_EQ(db::texte(db::champ(en_a->second, "Commentaire")), "");

  // The registrations follow once the window has reconciled.
  EXPECT_TRUE(rapproche([&](const Inscriptions& ins) {
    for (const Inscrit& x : places()) {
      const auto it = ins.find(x.billet);
      if (it == ins.end()) return false;
      const bool attend = x.destination() == ATTENTE;
      if (it->second.Etat != (attend ? reg::RESERVE : reg::AFFECTE) ||
          it->second.Tournoi != (attend ? "" : x.destination()))
        return false;
    }
    return true;
  }));
  // Being placed by the rules must not leave the mark of a placement by hand, or the later
  // reassignment would keep these players where they are.
  for (const Inscrit& x : places())
    EXPECT_EQ(reg::place_main(inscriptions().at(x.billet)), "") << x.nom_complet();
  EXPECT_TRUE(ui_essai::attendre_que([&] { return compte().ends_with("non affectés : 5"); }, 3s)) << compte();
}

void ScenarioEvenement::place_a_la_main_puis_rendu() {
  // The rules send this player to A, so the move to B goes against them and only the mark made by
  // hand can hold him there.
  const Inscrit& main = classe_en("A");
  filtrer("Joueurs inscrits", "A");
  ASSERT_EQ(selectionner(main), 1u);
  reponses.repondre(wxID_OK);
  commande({"Affecter à (1)", "B"});
  EXPECT_EQ(boite(), (Boite{"Qovi - Affectation", "Affecter à B :\n\ndepuis A : 1 joueur(s)"}));
  EXPECT_TRUE(joueurs("B").contains(main.nom_complet()));
  EXPECT_FALSE(joueurs("A").contains(main.nom_complet()));
  EXPECT_TRUE(rapproche([&](const Inscriptions& ins) {
    const auto& i = ins.at(main.billet);
    return i.Tournoi == "B" && reg::place_main(i) == "B";
  }));

  // A rating corrected in B's tab: the rules now send that player to A.
  const Inscrit& corrige = classe_en("B");
  {
    auto* page = dynamic_cast<app::mainframe::PageTournoi*>(frame->page_de_fichier(fichiers["B"].string()));
    ASSERT_NE(page, nullptr);
    // The change is made in the tournament held by the open page, not in a second copy read from
    // disk. With 1900 the player passes the 1800 of the rule for A.
    db::Tournoi& t = *page->tournoi();
    for (const db::Joueur* j : std::as_const(t).liste_joueurs())
      if (j->nom_complet() == corrige.nom_complet()) t.modifier_joueur(j->ref, {{"Elo", std::int64_t{1900}}});
    page->executer(app::mainframe::MethodePage::rafraichir);
  }
  vue->rafraichir();
  filtrer("Joueurs inscrits");
  // With nothing selected, the button deals with the whole event and not just the rows shown: the
  // counts expected below, 1 + 189 + 5 + 1 + 10, make the 206 rows.
  selectionner([](const Ligne&) { return false; });
  reponses.repondre(wxID_OK);
  wxCommandEvent clic(wxEVT_BUTTON, vue->bouton_reaffecter->GetId());
  clic.SetEventObject(vue->bouton_reaffecter);
  vue->bouton_reaffecter->ProcessWindowEvent(clic);
  const auto [titre, message] = boite();
  EXPECT_EQ(titre, "Qovi - Réaffectation");
  EXPECT_EQ(message, "Réaffectation :\n\nB → A : 1 joueur(s) : " + corrige.nom_complet() +
                         "\n\nDéjà à leur place : 189\nSans tournoi trouvé (restent où ils sont) : 5"
                         "\nPlacés à la main, gardés : 1 (" +
                         main.nom_complet() +
                         ")\n10 à identifier, non traités\n\nUn joueur déjà apparié reste dans son tournoi.");
  EXPECT_TRUE(joueurs("A").contains(corrige.nom_complet()));
  EXPECT_TRUE(joueurs("B").contains(main.nom_complet()));
  EXPECT_TRUE(rapproche([&](const Inscriptions& ins) { return ins.at(corrige.billet).Tournoi == "A"; }));
  EXPECT_EQ(reg::place_main(inscriptions().at(main.billet)), "B");

  // Given back to the rules: the mark goes, and so does he.
  filtrer("Joueurs inscrits", "B");
  ASSERT_EQ(selectionner(main), 1u);
  EXPECT_TRUE(vue->selection().front().place_a_la_main());
  reponses.repondre(wxID_OK);
  commande({"Rendre aux règles (placés à la main : 1)"});
  EXPECT_EQ(boite(),
            (Boite{"Qovi - Réaffectation", "Réaffectation :\n\nB → A : 1 joueur(s) : " + main.nom_complet() +
                                               "\n\nDéjà à leur place : 0\n\nUn joueur déjà apparié reste "
                                               "dans son tournoi."}));
  EXPECT_TRUE(joueurs("A").contains(main.nom_complet()));
  EXPECT_FALSE(joueurs("B").contains(main.nom_complet()));
  EXPECT_TRUE(rapproche([&](const Inscriptions& ins) { return ins.at(main.billet).Tournoi == "A"; }));
  const reg::Inscription rendu = inscriptions().at(main.billet);
  EXPECT_EQ(reg::place_main(rendu), "");
  // The key itself must be gone from `Extra`, not just emptied, which the check on `place_main`
  // alone would not show.
  EXPECT_FALSE(rendu.Extra.contains(reg::CLE_PLACE_MAIN)) << rendu.Extra.dump();
  EXPECT_NE(rendu.Historique.find("rendu aux règles d'affectation"), std::string::npos) << rendu.Historique;
}

void ScenarioEvenement::identification_automatique() {
  filtrer("À identifier dans la base");
  ASSERT_EQ(selectionner([](const Ligne&) { return true; }), 10u);
  reponses.repondre(wxID_NO);  // the server is not searched
  commande({"Identifier automatiquement dans la base FFE (10)"});
  EXPECT_EQ(boite(), (Boite{"Qovi - Identification",
                            "4 joueurs non reconnus dans la Base Locale.\n\nLes chercher sur le serveur FFE "
                            "(licenciés récents) ?"}));
  EXPECT_NE(avis().find("6 joueurs identifiés dans la base FFE, 4 à identifier un par un"), std::string::npos)
      << avis();

  // Read at once, without `rapproche`: the identification must have written the registrations by
  // the time the command returns.
  const Inscriptions ins = inscriptions();
  for (std::size_t i = 0; i < attente.size(); ++i) {
    const Inscrit& x = attente[i];
    if (!x.code.empty()) continue;
    SCOPED_TRACE(x.nom_complet());
    const reg::Inscription& inscription = ins.at(x.billet);
    // Four of the ten must stay unidentified: the two names that have FONTAINE or BONNET, and the
    // two positions given by the constants. The other six are those announced in the notice.
    const bool sur =
        x.nom != "FONTAINE" && x.nom != "BONNET" && i != essai::NE_DEUX_FOIS && i != essai::ABSENT;
    const auto dans = joueurs(x.destination());
    // Not his namesake who was there first (codes A9....).
    const auto it = std::find_if(dans.begin(), dans.end(), [&](const auto& j) {
      return j.first == x.nom_complet() && !db::texte(db::champ(j.second, "NrFFE")).starts_with("A9");
    });
    ASSERT_NE(it, dans.end());
    if (sur) {
      EXPECT_EQ(db::texte(db::champ(it->second, "NrFFE")), essai::code_base(i));
      // The reference depends on the position, 507 for index 7, so a card completed from another
      // player's row would be noticed.
      EXPECT_EQ(db::champ(it->second, "RefFFE"), db::Valeur(static_cast<std::int64_t>(500 + i)));
      EXPECT_EQ(inscription.Confiance, "sur");
      EXPECT_EQ(inscription.NrFFE, essai::code_base(i));
      EXPECT_NE(
          inscription.Historique.find("identifié automatiquement (Base Locale) : " + essai::code_base(i)),
          std::string::npos);
    } else {
      EXPECT_EQ(db::texte(db::champ(it->second, "NrFFE")), "");
      EXPECT_EQ(inscription.Confiance, "aucun");
    }
  }
  // The filter is applied again at each try, so that the rows are chosen afresh until only 10 - 6
  // = 4 remain.
  EXPECT_TRUE(ui_essai::attendre_que(
      [&] {
        filtrer("À identifier dans la base");
        return vue->visibles.size() == 4;
      },
      RAPPROCHEMENT));
}

void ScenarioEvenement::suppression_puis_remise() {
  // The second match, because the first one, `classe_en("B")`, was moved to A when his rating was
  // corrected.
  const Inscrit& parti = classe_en("B", 1);
  filtrer("Joueurs inscrits", "B");
  ASSERT_EQ(selectionner(parti), 1u);
  reponses.repondre(wxID_OK);
  commande({"Supprimer (1) [Suppr]"});
  EXPECT_EQ(boite().first, "Qovi - Suppression");
  EXPECT_FALSE(joueurs("B").contains(parti.nom_complet()));
  EXPECT_TRUE(rapproche([&](const Inscriptions& ins) {
    const auto& i = ins.at(parti.billet);
    // The withdrawn registration keeps "B" as its tournament; that is what tells the later command
    // where to put the player back.
    return i.Etat == reg::RETIRE && i.Tournoi == "B";
  }));

  ASSERT_TRUE(ui_essai::attendre_que(
      [&] {
        filtrer("Retirés et désinscrits");
        return vue->visibles.size() == 1;
      },
      3s));
  ASSERT_EQ(selectionner(parti), 1u);
  // A withdrawn player is in no file, so the row rests on the registration alone. The code and the
  // rating checked below can come back only from the card it kept.
  EXPECT_EQ(vue->selection().front().presence, nullptr);
  reponses.repondre(wxID_OK);
  commande({"Remettre dans leur tournoi d'origine (1)"});
  EXPECT_EQ(boite().first, "Qovi - Tournoi d'origine");
  EXPECT_NE(avis().find("1 joueur(s) remis dans leur tournoi."), std::string::npos) << avis();
  const auto dans_b = joueurs("B");
  const auto revenu = dans_b.find(parti.nom_complet());
  ASSERT_NE(revenu, dans_b.end());
  EXPECT_EQ(db::texte(db::champ(revenu->second, "NrFFE")), parti.code);
  EXPECT_EQ(db::champ(revenu->second, "Elo"), db::Valeur(parti.elo));
  EXPECT_TRUE(rapproche([&](const Inscriptions& ins) {
    const auto& i = ins.at(parti.billet);
    return i.Etat == reg::AFFECTE && i.Tournoi == "B";
  }));
}

// The order is part of the test: the counts of each step (209 rows, then 206, 197 waiting, then 5)
// suppose that the earlier ones have succeeded. Hence a stop at the first fatal failure.
TEST_F(ScenarioEvenement, DeLAttenteAuxTournoisAvecDeuxCentsInscrits) {
  ASSERT_NO_FATAL_FAILURE(ouvrir_vue());
  ASSERT_NO_FATAL_FAILURE(filtres_et_comptes());
  ASSERT_NO_FATAL_FAILURE(doubles_retires());
  ASSERT_NO_FATAL_FAILURE(affectation_par_les_regles());
  ASSERT_NO_FATAL_FAILURE(place_a_la_main_puis_rendu());
  ASSERT_NO_FATAL_FAILURE(identification_automatique());
  ASSERT_NO_FATAL_FAILURE(suppression_puis_remise());

  filtrer("Joueurs inscrits");
  EXPECT_TRUE(reponses.vues.empty());
  auto* page = evenements().page(*frame);
  frame->conteneur->montrer_annexe(page);
  ASSERT_TRUE(page->montrer_onglet("Joueurs"));
  EXPECT_TRUE(fs::exists(ui_essai::capturer(frame.get(), "qovi", "joueurs_evenement_200")));
}

}  // namespace
}  // namespace qovi::forms::event_players
