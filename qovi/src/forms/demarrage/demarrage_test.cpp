// The start-up reopen dialog over real files.
#include "demarrage/demarrage.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "texte_ui.h"

namespace qovi::forms::demarrage {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

// Each test gets its own temporary folder, so the files that one test creates can't appear in the
// list of another.
struct Demarrage : ::testing::Test {
  void SetUp() override { demarrer(); }
  // Makes the parent folders first, because an output stream doesn't create them, then writes one
  // character so that the path exists on disk. A second write to the same path truncates it, which
  // the event tests use to replace this content.
  std::string fichier(const std::string& nom) {
    const fs::path p = dossier / nom;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    return p.string();
  }
  // Runs the dialog; `action` reads and changes it, `fin` closes it.
  Choix choisir(const std::vector<std::string>& ouverts, const std::vector<std::string>& recents,
                std::optional<std::string> evenement, bool ouvert,
                std::function<void(DemarrageDialog&)> action, int fin = wxID_OK) {
    Reponses r;
    // The answer is queued before the call, since the dialog is modal and blocks until it closes.
    // The value returned here is the code it closes with.
    r.agir([&](wxDialog& d) {
      action(dynamic_cast<DemarrageDialog&>(d));
      return fin;
    });
    Choix c = choisir_tournois(nullptr, ouverts, recents, evenement, ouvert);
    // A script still waiting means that no dialog came up, so `action` and the expectations inside
    // it never ran.
    EXPECT_EQ(r.en_attente(), 0u);
    return c;
  }
  DossierTemporaire dossier;
};

// Inputs overlap on purpose. Open files a, absent, b and recent ones b, c, a folder, a must give
// the three rows a, b, c: the missing file and the folder are dropped, and a and b keep their
// first place and their check.
TEST_F(Demarrage, OuvertsCochesRecentsNonCochesChacunUneFois) {
  const std::string a = fichier("club/Open A.dade"), b = fichier("club/Rapide.dade"),
                    c = fichier("Blitz.dade");
  const std::string absent = (dossier / "club/Parti.dade").string();
  const std::string evenement = fichier("ete/event.xni");
  std::ofstream(evenement) << "[event]\nname = Festival d'été\n";
  const Choix choix =
      choisir({a, absent, b}, {b, c, dossier.chemin().string(), a}, evenement, true, [&](DemarrageDialog& d) {
        ASSERT_TRUE(d.liste);
        ASSERT_EQ(d.liste->GetCount(), 3u);
        EXPECT_EQ(utf8(d.liste->GetString(0)), "Open A    (" + (dossier / "club").string() + ")");
        EXPECT_TRUE(d.liste->IsChecked(0) && d.liste->IsChecked(1));
        EXPECT_FALSE(d.liste->IsChecked(2));
        ASSERT_TRUE(d.case_evenement);
        EXPECT_EQ(utf8(d.case_evenement->GetLabel()),
                  "Festival d'été    (" + (dossier / "ete").string() + ")");
        EXPECT_TRUE(d.case_evenement->GetValue());
        capturer(&d, "qovi", "demarrage");
        // Inverts two of the initial states, so the result {b, c} can only come from the boxes as
        // they stand at closing, not from the lists passed in.
        d.liste->Check(0, false);
        d.liste->Check(2, true);
      });
  EXPECT_EQ(choix.first, (std::vector<std::string>{b, c}));
  EXPECT_EQ(choix.second, evenement);
}

TEST_F(Demarrage, EvenementSeulIlisibleEtAnnulation) {
  const std::string evenement = fichier("ete/event.xni");
  // The section header is left unclosed, so no name can be read and the label falls back to the
  // file name.
  std::ofstream(evenement) << "[event\n";
  const Choix choix = choisir({}, {}, evenement, false, [&](DemarrageDialog& d) {
    EXPECT_FALSE(d.liste);
    ASSERT_TRUE(d.case_evenement);
    EXPECT_TRUE(utf8(d.case_evenement->GetLabel()).starts_with("event.xni    ("));
    EXPECT_FALSE(d.case_evenement->GetValue());
  });
  EXPECT_TRUE(choix.first.empty());
  EXPECT_FALSE(choix.second);
  const std::string a = fichier("Open.dade");
  // The open file starts checked, yet cancelling must give an empty choice rather than that
  // initial state.
  EXPECT_EQ(choisir(
                {a}, {}, std::nullopt, false, [](DemarrageDialog& d) { EXPECT_FALSE(d.case_evenement); },
                wxID_CANCEL),
            Choix{});
}

// At 32 for one row, thirteen rows in proportion would take 416; the expected 320 shows that the
// height stops following the count. The last call passes a missing file and, as the event, a
// folder: neither is worth offering.
TEST_F(Demarrage, HauteurDeLaListeEtRienAOffrir) {
  std::vector<std::string> treize;
  for (int i = 0; i < 13; ++i) treize.push_back(fichier("t" + std::to_string(i) + ".dade"));
  choisir(treize, {}, std::nullopt, false, [](DemarrageDialog& d) { EXPECT_EQ(d.liste->GetSize().y, 320); });
  choisir({treize[0]}, {}, std::nullopt, false,
          [](DemarrageDialog& d) { EXPECT_EQ(d.liste->GetSize().y, 32); });
  // Nothing that exists: no dialog at all (an unscripted box would fail the test).
  EXPECT_EQ(choisir_tournois(nullptr, {(dossier / "absent.dade").string()}, {}, dossier.chemin().string()),
            Choix{});
}

}  // namespace
}  // namespace qovi::forms::demarrage
