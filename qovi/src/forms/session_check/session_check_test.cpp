// The checks after an abnormal end with real children of this program, the real main window and its
// start-up sequence.
#include "session_check/session_check.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

#include <fstream>

#include "avis/user_notices.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "outils/options_enfant.h"
#include "services/reglages/config.h"
#include "session_check/session.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::session_check {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

class Controles : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    // The shipped resources with the empty tournament the driver test copies.
    fs::create_directories(ressources / "res");
    for (const auto& e : fs::directory_iterator(fs::path(REPO_ROOT) / "qovi" / "share" / "resources"))
      fs::create_symlink(e.path(), ressources / "res" / e.path().filename());
    fs::copy_file(db::modele_vierge(), ressources / "res" / std::string(app::resources::MODELE));
    avant_ = app::resources::remplacer_ressources(
        std::make_unique<app::resources::Ressources>(ressources / "res", "absent.zip"));
    // The driver check's scratch folders counted in a folder of the test's own: other tests running at the
    // same time make theirs in the shared one.
    ::setenv("TMPDIR", temporaire.chemin().c_str(), 1);
    ancien_ = journal();
    journal() = {[this](const std::string& t) { lignes.push_back("INFO " + t); },
                 [this](const std::string& t) { lignes.push_back("ERREUR " + t); }};
  }
  void TearDown() override {
    journal() = ancien_;
    ::unsetenv("QOVI_ACCESS_DRIVER");
    ::unsetenv("TMPDIR");
    app::resources::remplacer_ressources(std::move(avant_));
    Onglet::TearDown();
  }
  static std::size_t dossiers_de_test() {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
      n += e.path().filename().string().starts_with("qovi_test_") ? 1 : 0;
    return n;
  }
  static void pilote_qui_plante() { ::setenv("QOVI_ACCESS_DRIVER", QOVI_PILOTE_QUI_PLANTE, 1); }

  DossierTemporaire ressources;
  DossierTemporaire temporaire;
  std::vector<std::string> lignes;

 private:
  std::unique_ptr<app::resources::Ressources> avant_;
  Journal ancien_;
};

TEST_F(Controles, PiloteCorrectTraceCoupeeA6000Caracteres) {
  const std::size_t avant = dossiers_de_test();
  const std::string trace = "X" + std::string(6000, 'y');
  EXPECT_TRUE(controler_pilote(nullptr, trace));  // no box: none is scripted
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0],
            "ERREUR Le lancement précédent de QOVI s'est arrêté anormalement : trace du plantage\n" +
                std::string(6000, 'y'));
  EXPECT_TRUE(lignes[1].starts_with("INFO Pilote ODBC contrôlé après un arrêt anormal : correct ("))
      << lignes[1];
  EXPECT_EQ(dossiers_de_test(), avant);
  lignes.clear();
  EXPECT_TRUE(controler_pilote(nullptr, ""));
  EXPECT_EQ(lignes.at(0),
            "ERREUR Le lancement précédent de QOVI s'est arrêté anormalement (sans trace : fin de "
            "tâche, coupure de courant...)");
}

TEST_F(Controles, PiloteQuiPlanteExpliqueALArbitre) {
  pilote_qui_plante();
  const std::size_t avant = dossiers_de_test();
  Reponses r;
  r.repondre(wxID_OK);
  EXPECT_FALSE(controler_pilote(nullptr, ""));
  EXPECT_EQ(dossiers_de_test(), avant);
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Pilote ODBC SQLite");
  EXPECT_TRUE(
      r.vues[0].message.starts_with("Le lancement précédent de QOVI s'est arrêté brutalement, et le pilote "
                                    "ODBC SQLite de ce poste ne fonctionne pas : le pilote Access a planté"))
      << r.vues[0].message;
  EXPECT_TRUE(r.vues[0].message.ends_with(CONSEIL));
  EXPECT_TRUE(lignes.back().starts_with("ERREUR Pilote ODBC défaillant : ")) << lignes.back();
}

TEST_F(Controles, TournoisQuiFontPlanterLePiloteNonRouverts) {
  const std::string a = tournoi("Open"), b = tournoi("Open", 4, 7, "autre");
  EXPECT_EQ(controler_fichiers(nullptr, {a, b}), (std::vector<std::string>{a, b}));
  EXPECT_TRUE(controler_fichiers(nullptr, {}).empty());
  EXPECT_TRUE(lignes.empty());
  pilote_qui_plante();
  Reponses r;
  r.repondre(wxID_OK);
  EXPECT_TRUE(controler_fichiers(nullptr, {a, b}).empty());
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Tournois non rouverts");
  EXPECT_NE(r.vues[0].message.find(
                "\n\n- Open.dade : le pilote Access a planté (violation d'accès)\n- Open.dade : "),
            std::string::npos)
      << r.vues[0].message;
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[1], "ERREUR Tournoi non rouvert après un arrêt anormal : " + b +
                           " (le pilote Access a planté (violation d'accès))");
}

// The program's start-up after a crash: the session left running and its trace, then the checks, the
// choice of the tournaments to reopen, their test, and the trace's first line in the status bar.
TEST_F(Controles, DemarrageApresUnArretAnormal) {
  const fs::path dossier = dossier_session();
  const std::string chemin = tournoi("Open");
  app::config().set("open_files", nlohmann::ordered_json::array({chemin}));
  { Session plantee(dossier); }
  std::ofstream(dossier / "plantage.txt") << "Plantage : SIGSEGV (violation d'accès)\n#0 0x1234 qovi\n";
  auto session = std::make_unique<Session>(dossier);
  ASSERT_TRUE(session->precedente().anormale);
  construire();
  Reponses r;
  r.agir([&](wxDialog& d) {
    capturer(&d, "qovi", "demarrage_apres_arret");
    return wxID_OK;
  });
  frame->controler_session(session->precedente().trace);
  frame->rouvrir_espace_travail();
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Qovi - Reprendre");
  EXPECT_EQ(frame->panels().size(), 1u);
  ASSERT_GE(lignes.size(), 2u);
  EXPECT_NE(lignes[0].find("trace du plantage\nPlantage : SIGSEGV"), std::string::npos);
  EXPECT_TRUE(lignes[1].starts_with("INFO Pilote ODBC contrôlé")) << lignes[1];
  const wxStaticText* avis = common3::ui::etiquette_de(frame->GetStatusBar());
  ASSERT_NE(avis, nullptr);
  EXPECT_NE(utf8(avis->GetLabel()).find("Le lancement précédent de QOVI s'est arrêté anormalement"),
            std::string::npos);
  // An orderly end: the next start checks nothing.
  session->terminer();
  session.reset();
  Session suivante(dossier);
  EXPECT_FALSE(suivante.precedente().anormale);
  EXPECT_TRUE(fs::exists(dossier / "session.lock"));
}

}  // namespace
}  // namespace qovi::forms::session_check

// This program stands for the desktop manager when the driver test starts children of it.
int main(int argc, char** argv) {
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
