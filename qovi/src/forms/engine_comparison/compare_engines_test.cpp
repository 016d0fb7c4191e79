// The engine comparison from a real tab of the real main window: matchloom, the in-process engine and a
// stand-in engine that pairs otherwise compare round 3; the choice is remembered, the tournament file is
// left as it was, the cancel and the refusals stop before any engine runs.
#include "engine_comparison/compare_engines.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <cstdlib>

#include "engine_comparison/choix_moteurs_dialog.h"
#include "engine_comparison/compare_engines_dialog.h"
#include "essai/essai_ui.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournoi/onglet/essai_onglet.h"
#include "tournoi/pages/constantes.h"

namespace qovi::forms {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;
using Noms = std::vector<std::string>;

// A path compiled in through the macro wins over the environment variable of the same name. With
// neither, the result is an empty string, which SetUp turns into a failure.
std::string matchloom() {
#ifdef MATCHLOOM_PROGRAMME
  return MATCHLOOM_PROGRAMME;
#else
  const char* chemin = std::getenv("MATCHLOOM_PROGRAMME");
  return chemin ? chemin : "";
#endif
}

std::string cellule(wxGrid* g, int i, int k) { return utf8(g->GetCellValue(i, k)); }

// Counts on the header text being the first child created on page 0, since wxWidgets keeps
// children in creation order; a control created before it there would be taken instead.
std::string entete(CompareEnginesDialog& d) {
  return utf8(dynamic_cast<wxStaticText*>(d.classeur->GetPage(0)->GetChildren().front())->GetLabel());
}

class Comparaison : public essai::Onglet {
 protected:
  // Eight players: the stand-in pairs the numbers 1-2, 3-4, 5-6, 7-8, which never met in rounds 1 and 2.
  void SetUp() override {
    Onglet::SetUp();
    ASSERT_TRUE(!matchloom().empty() && fs::exists(matchloom()))
        << "MATCHLOOM_PROGRAMME=<chemin du programme>";
    const fs::path faux = dossier / "programme" / "faux";
    // The script ignores the content of the file it receives: it writes the count 4, then four
    // pairs, next to it with .out appended.
    ecrire(faux, "#!/bin/sh\nprintf '4\\n1 2\\n3 4\\n5 6\\n7 8\\n' > \"$1.out\"\n");
    fs::permissions(faux, fs::perms::owner_all);
    ecrire(dossier / "programme" / "qovi.xni",
           "[matchloom]\nprogram = " + matchloom() +
               "\nengine_cmd = '\"${program}\" --dutch \"%1\" -p \"%1.out\"'\n[faux]\nengine_cmd = '\"" +
               faux.string() + "\" \"%1\"'\n");
    construire();
  }

  static std::string octets(const std::string& chemin) { return lire(chemin); }
  // "(absent)" tells a missing or non-list setting apart from an empty list that was really
  // stored.
  Noms memorise() const {
    const auto v = app::config().get(CLE_COMPARAISON);
    return v.is_array() ? v.get<Noms>() : Noms{"(absent)"};
  }
  // No out folder gives an empty list rather than an exception, so the cancelled case can rely on
  // it.
  std::vector<fs::path> fichiers_out() const {
    std::vector<fs::path> r;
    const auto out = dossier / "tournois" / "out";
    if (fs::exists(out))
      for (const auto& e : fs::directory_iterator(out))
        if (e.path().filename().string().find("_R3_") != std::string::npos) r.push_back(e.path().filename());
    // Directory order is unspecified, hence the sort; byte order puts INTERNE before faux and
    // matchloom.
    std::sort(r.begin(), r.end());
    return r;
  }
};

// Round 3 has no pairing here, so the engines are compared with each other alone: two at least are
// required and no Actuel column appears.
TEST_F(Comparaison, TroisMoteursSurLaRondeTroisNonAppariee) {
  const auto chemin = suisse("Open", 8, 5, 2);
  auto& o = onglet(chemin);
  o.aller_ronde(3);
  pomper(50ms);
  const std::string avant = octets(chemin);
  Reponses r;
  // The answers are queued before compare_engines is called, because its modal dialogs hold it
  // until they are closed; they are used in order, and en_attente() at 0 later proves that both
  // dialogs came up.
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<ChoixMoteursDialog&>(w);
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Comparer les moteurs");
    EXPECT_EQ(d.choisis(), (Noms{"INTERNE", "matchloom", "faux"}));
    EXPECT_EQ(d.minimum, 2);
    EXPECT_EQ(utf8(d.alerte->GetLabel()), "");
    capturer(&d, "qovi", "compare_engines_choix");
    return wxID_OK;
  });
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<CompareEnginesDialog&>(w);
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Comparer les moteurs (ronde 3)");
    EXPECT_EQ(entete(d).substr(0, 10), "Ronde 3 : ");
    EXPECT_NE(entete(d).find("\nAppariements identiques : INTERNE = matchloom ; faux."), std::string::npos)
        << entete(d);
    wxGrid* m = d.grille_moteurs;
    EXPECT_EQ(m->GetNumberRows(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cellule(m, i, 1), "ok") << i;
      EXPECT_EQ(cellule(m, i, 2), "4") << i;
      EXPECT_NE(cellule(m, i, 3), "") << i;
    }
    // Column 0 holds the names, so engine i stands in row i and column i + 1: (0, 2) is INTERNE
    // against matchloom, (1, 3) matchloom against faux.
    EXPECT_EQ(cellule(d.grille_ecarts, 1, 0), "matchloom");
    EXPECT_EQ(cellule(d.grille_ecarts, 0, 2), "identique");
    EXPECT_NE(cellule(d.grille_ecarts, 1, 3), "identique");
    // Two engines against one: on every row in disagreement the stand-in's cell is the minority.
    wxGrid* g = d.grille;
    EXPECT_EQ(utf8(g->GetColLabelValue(1)), "INTERNE");
    EXPECT_EQ(cellule(m, 0, 4), "0");
    EXPECT_EQ(cellule(m, 1, 4), "0");
    EXPECT_NE(cellule(m, 2, 4), "0");
    for (int i = 0; i < g->GetNumberRows(); ++i) EXPECT_EQ(cellule(g, i, 1), cellule(g, i, 2)) << i;
    d.Layout();
    capturer(&d, "qovi", "compare_engines_ronde3_synthese");
    d.classeur->SetSelection(1);
    capturer(&d, "qovi", "compare_engines_ronde3_detail");
    return wxID_CANCEL;
  });
  compare_engines(frame, o);
  EXPECT_EQ(r.en_attente(), 0u);
  EXPECT_EQ(memorise(), (Noms{"INTERNE", "matchloom", "faux"}));
  EXPECT_EQ(octets(chemin), avant);
  EXPECT_TRUE(o.t->appariements(3).empty());
  EXPECT_EQ(fichiers_out(), (std::vector<fs::path>{"Open_R3_INTERNE.trf", "Open_R3_INTERNE.trf.out",
                                                   "Open_R3_faux.trf", "Open_R3_faux.trf.out",
                                                   "Open_R3_matchloom.trf", "Open_R3_matchloom.trf.out"}));
}

TEST_F(Comparaison, RondeDejaAppariéeUnMoteurContreLActuel) {
  const auto chemin = suisse("Open", 8, 5, 2, true);
  ASSERT_TRUE(app::config().get(CLE_COMPARAISON).is_null());
  // disparu has no section in qovi.xni: it must be dropped from the ticked engines, and the stored
  // list is then rewritten without it.
  app::config().set(CLE_COMPARAISON, Noms{"faux", "disparu"});
  auto& o = onglet(chemin);
  o.montrer_page(PAGE_JOUEURS);
  // White's name followed by Black's, in board order, so swapped colours or boards would show up
  // as well.
  std::vector<std::string> tables_avant;
  for (const auto& a : o.t->appariements(3))
    tables_avant.push_back(a.blanc->nom_complet() + a.noir->nom_complet());
  Reponses r;
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<ChoixMoteursDialog&>(w);
    EXPECT_EQ(d.choisis(), Noms{"faux"});
    // The current pairing already counts as one side, so a single engine is enough.
    EXPECT_EQ(d.minimum, 1);
    EXPECT_TRUE(d.FindWindow(wxID_OK)->IsEnabled());
    return wxID_OK;
  });
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<CompareEnginesDialog&>(w);
    EXPECT_EQ(utf8(d.grille->GetColLabelValue(1)), "Actuel");
    EXPECT_EQ(utf8(d.grille->GetColLabelValue(2)), "faux");
    EXPECT_EQ(cellule(d.grille_moteurs, 0, 1), "appariement de la ronde");
    // The rows of the current pairing carry its board numbers.
    EXPECT_EQ(cellule(d.grille, 0, 0).substr(0, 6), "  1.  ");
    return wxID_CANCEL;
  });
  compare_engines(frame, o);
  EXPECT_EQ(r.en_attente(), 0u);
  EXPECT_EQ(memorise(), Noms{"faux"});
  std::vector<std::string> tables_apres;
  for (const auto& a : o.t->appariements(3))
    tables_apres.push_back(a.blanc->nom_complet() + a.noir->nom_complet());
  EXPECT_EQ(tables_apres, tables_avant);
  // A second Tournoi reads the file again, so the check does not rest on the object held by the
  // tab.
  EXPECT_EQ(db::Tournoi(chemin, true).appariements(3).size(), 4u);
}

TEST_F(Comparaison, AnnulerNeMemoriseRienEtNeLanceRien) {
  const auto chemin = suisse("Open", 8, 5, 2);
  auto& o = onglet(chemin);
  Reponses r;
  r.repondre(wxID_CANCEL);
  compare_engines(frame, o);
  // Exactly one dialog: neither a result window nor a message follows the cancel.
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_TRUE(app::config().get(CLE_COMPARAISON).is_null());
  EXPECT_TRUE(fichiers_out().empty());
}

TEST_F(Comparaison, RefusDuMoteurOuDeLaRonde) {
  const auto chemin = suisse("Open", 8, 5, 1, true, 2);
  auto& o = onglet(chemin);
  {
    // Round 2 unfinished: the arbiter moves on to round 3 all the same, then compares it.
    Reponses r;
    // The inner block ends this Reponses before the next one is created.
    r.repondre(wxID_YES);
    o.aller_ronde(3);
  }
  Reponses r;
  r.agir([](wxDialog& w) {
    auto& d = dynamic_cast<ChoixMoteursDialog&>(w);
    // Unticking faux leaves two engines, still the minimum, so the refusal comes from the round
    // and not from the choice.
    d.cases.at(2).second->SetValue(false);
    return wxID_OK;
  });
  r.repondre(wxID_OK);
  compare_engines(frame, o);
  ASSERT_EQ(r.vues.size(), 2u);
  EXPECT_EQ(r.vues[1].titre, "Qovi - Comparer les moteurs");
  EXPECT_EQ(r.vues[1].message, "La ronde 2 n'est pas terminée (ou pas appariée)");
  EXPECT_EQ(memorise(), (Noms{"INTERNE", "matchloom"}));

  // The unclosed section makes the file unreadable after the window was built, which shows that
  // compare_engines reads it when called: the error replaces the choice dialog.
  ecrire(dossier / "programme" / "qovi.xni", "[general\n");
  Reponses illisible;
  illisible.repondre(wxID_OK);
  compare_engines(frame, o);
  ASSERT_EQ(illisible.vues.size(), 1u);
  EXPECT_EQ(illisible.vues[0].titre, "Qovi - Comparer les moteurs");
  // rfind from position 0 tests a prefix: path and separator are fixed, the parser's own wording
  // is not.
  EXPECT_EQ(illisible.vues[0].message.rfind((dossier / "programme" / "qovi.xni").string() + " :\n", 0), 0u)
      << illisible.vues[0].message;
}

}  // namespace
}  // namespace qovi::forms
