// A whole Swiss event run from the real tab in the real main window: matchloom pairs each round from the
// tab's command, the in-process engine controls it, the results are typed on the keypad in zone 3, and
// `matchloom check` accepts every round as the file holds it.
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <random>

#include "essai/clavier_essai.h"
#include "essai/essai_ui.h"
#include "export/trf26.h"
#include "processus.h"
#include "saisie/saisies.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "tournoi/actions/appariement/essai_matchloom.h"
#include "tournoi/actions/appariement/apparier.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using app::mainframe::MethodePage;
using common3::ui::utf8;
namespace fs = std::filesystem;

constexpr int JOUEURS = 60;
constexpr int RONDES = 7;

using essai::matchloom;

// A keypad key and the code it writes for White.
struct Touche {
  int touche;
  int code;
};

// Mostly decisive games and draws, with a few forfeits so that the engines also see unplayed games.
Touche tirer(std::mt19937& hasard) {
  const int n = static_cast<int>(hasard() % 40);
  if (n == 0) return {WXK_NUMPAD4, 6};  // 1-F
  if (n == 1) return {WXK_NUMPAD5, 4};  // F-1
  if (n < 16) return {WXK_NUMPAD1, 3};
  if (n < 28) return {WXK_NUMPAD2, 1};
  return {WXK_NUMPAD3, 2};
}

class TournoiComplet : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    ASSERT_TRUE(!matchloom().empty() && fs::exists(matchloom()))
        << "matchloom introuvable : MATCHLOOM_PROGRAMME=<chemin du programme>";
    ecrire(dossier / "programme" / "qovi.xni",
           "[general]\nengine = matchloom\nengine_controle = INTERNE\n[matchloom]\nprogram = " + matchloom() +
               "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\n");
    construire();
  }

  std::string statut() const { return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)); }

  std::string journal(const std::string& stem) const {
    return lire(dossier / "tournois" / "out" / (stem + "_resultats.log"));
  }

  // Boards of round `ronde` whose players played each other before. The engines may pair again two
  // players whose game was forfeited, never two who played; only a game played is reported by the
  // coherence check, a forfeit is no game.
  static int revanches(const db::Tournoi& t, int ronde) {
    int n = 0;
    for (const auto& a : t.appariements(ronde))
      for (int r = 1; a.noir && r < ronde; ++r) {
        const db::Partie& p = a.blanc->parties.at(static_cast<std::size_t>(r));
        if (p.adv != a.noir->ref) continue;
        const bool forfait = p.res == 4 || p.res == 6;
        if (!forfait) ++n;
        EXPECT_TRUE(forfait) << a.blanc->nom_complet() << " - " << a.noir->nom_complet()
                             << " déjà joué en ronde " << r;
      }
    return n;
  }

  static std::vector<int> codes(const db::Tournoi& t, int ronde) {
    std::vector<int> c;
    for (const auto& a : t.appariements(ronde))
      c.push_back(db::saisies::code_resultat(t, ronde, a.blanc->ref));
    return c;
  }

  // The ">" button, as the arbiter moves on to the round to pair.
  static void suivante(TournoiPanel& o) {
    wxWindow* bouton = o.ctrl("CmdNextRound");
    ASSERT_TRUE(bouton->IsEnabled());
    wxCommandEvent evt(wxEVT_BUTTON, bouton->GetId());
    evt.SetEventObject(bouton);
    bouton->ProcessWindowEvent(evt);
  }

  // One key per board from the first, the tab moving down after each; the codes expected.
  static std::vector<int> saisir(TournoiPanel& o, std::mt19937& hasard) {
    std::vector<int> attendus;
    const long tables = o.lp->GetItemCount();
    for (long i = 0; i < tables; ++i)
      o.lp->SetItemState(i, i ? 0 : wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    o.lp->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EXPECT_TRUE(donner_focus(o.lp));
    wxUIActionSimulator clavier;
    for (long i = 0; i < tables; ++i) {
      const Touche t = tirer(hasard);
      attendus.push_back(t.code);
      clavier.Char(t.touche);
      pomper(std::chrono::milliseconds(5));
    }
    return attendus;
  }

  // `matchloom check` on round `ronde` as the file holds it.
  void verifier(const std::string& chemin, int ronde) {
    db::OptionsTrf26 options;
    options.controle = ronde;
    const fs::path trf = dossier / ("check_R" + std::to_string(ronde) + ".trf");
    ecrire(trf, db::latin1(db::texte_trf26(db::Tournoi(chemin, true), options)));
    common3::Commande commande;
    commande.argv = {matchloom(), "check", "--dutch", trf.string()};
    commande.delai = std::chrono::seconds(30);
    const auto r = common3::lancer(commande);
    EXPECT_TRUE(r.reussi()) << "ronde " << ronde << "\n" << r.sortie << r.erreurs;
  }
};

TEST_F(TournoiComplet, SeptRondesAppariesEtSaisiesDepuisLOnglet) {
  const std::string chemin = suisse("Open", JOUEURS, RONDES, 0);
  TournoiPanel& o = onglet(chemin);
  std::mt19937 hasard(20240607);
  VerrNum verr_num;
  pomper(std::chrono::milliseconds(100));
  for (int ronde = 1; ronde <= RONDES; ++ronde) {
    SCOPED_TRACE("ronde " + std::to_string(ronde));
    bool revanche = false;
    {
      Reponses reponses;
      if (ronde > 1) suivante(o);
      if (ronde == 1) essai::couleur_ronde_une(reponses, 0);  // White for no. 1
      EXPECT_TRUE(executer_apparier(o.actions(), MethodePage::apparier_ronde));
      revanche = revanches(db::Tournoi(chemin, true), ronde) > 0;
      // The colour of no. 1 in round 1; the coherence report after a rematch.
      EXPECT_EQ(reponses.vues.size(), (ronde == 1 ? 1u : 0u) + (revanche ? 1u : 0u)) << journal("Open");
    }
    EXPECT_NE(statut().find("contrôle conforme"), std::string::npos) << statut();
    EXPECT_EQ(statut().find("cohérence : rien à signaler") == std::string::npos, revanche) << statut();
    ASSERT_EQ(o.t->ronde_active(), ronde);
    ASSERT_EQ(o.lp->GetItemCount(), JOUEURS / 2);

    const std::vector<int> attendus = saisir(o, hasard);
    const bool complete = attendre_que(
        [&] { return db::Tournoi(chemin, true).etat_ronde(ronde) == "Termine"; }, std::chrono::seconds(10));
    pomper(std::chrono::milliseconds(50));
    ASSERT_TRUE(complete);
    EXPECT_EQ(codes(db::Tournoi(chemin, true), ronde), attendus);
    verifier(chemin, ronde);
  }

  capturer(frame, "qovi", "tournoi_complet_ronde_7");
  db::Tournoi relu(chemin, true);
  EXPECT_EQ(relu.derniere_ronde(), RONDES);
  EXPECT_EQ(relu.derniere_ronde_complete(), RONDES);
  o.pages->SetSelection(o._index_page(PAGE_INFOS));  // as a click on the tab: the page-change refresh
  pomper(std::chrono::milliseconds(50));
  EXPECT_EQ(utf8(o.infos.infos.at("_rondes")->GetLabel()), "7  (tournoi terminé)");
  capturer(frame, "qovi", "tournoi_complet_infos");
}

}  // namespace
}  // namespace qovi::forms
