// Manual backups from real tabs of the real main window, and the report dialog.
#include "sauvegarde/sauvegarde.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "sauvegarde/rapport_dialog.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::sauvegarde {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;

// Only text closed by a newline counts as a line: "a\nb" gives just a. The report ends in a single
// newline, so its last line is kept and no empty one follows.
std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> r;
  std::size_t debut = 0;
  for (std::size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
    r.push_back(texte.substr(debut, fin - debut));
  return r;
}

// The cases sit around the half: 512 falls to the even 0, 513 goes up to 1, and 1536 and 2560 meet
// at 2. 1234567 is 1205 Ko with 647 bytes left, hence 1 206.
TEST(Taille, KiloOctetsArrondisAuPair) {
  const std::pair<std::uintmax_t, const char*> cas[] = {
      {0, "0 Ko"},           {512, "0 Ko"},         {513, "1 Ko"},
      {1536, "2 Ko"},        {2560, "2 Ko"},        {1263616, "1 234 Ko"},
      {1048576, "1 024 Ko"}, {1234567, "1 206 Ko"}, {1024u * 1234567u, "1 234 567 Ko"},
  };
  for (const auto& [octets, texte] : cas) EXPECT_EQ(texte_ko(octets), texte) << octets;
  EXPECT_EQ(_taille("/nulle/part/absent.dade"), "?");
}

TEST(Rapport, SansResultat) {
  const auto l = lignes(texte_rapport({}));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(l[0].starts_with("Sauvegarde du ")) << l[0];
  // The time cannot be known in advance, but its fields are padded with zeros, so the length is
  // fixed. Both sides count bytes, the two of the accented letter included.
  EXPECT_EQ(l[0].size(), std::string("Sauvegarde du 12/04/2026 à 14:30:05").size());
  EXPECT_EQ(l[1], "0 tournoi sauvegardé sur 0");
}

class Sauvegarde : public essai::Onglet {};

TEST_F(Sauvegarde, DeuxOngletsDontUnDossierEnLectureSeule) {
  construire();
  auto& a = onglet(tournoi("Alpha", 4, 5, "club"));
  auto& b = onglet(tournoi("Beta", 4, 5, "verrou"));
  // As root the mode alone would not refuse the write: a file named auto_save does in any case.
  const fs::path verrou = fs::path(b.t->path()).parent_path();
  // The stream is a temporary closed at the end of the statement, so the file is on disk before
  // the folder loses its write permission.
  std::ofstream(verrou / "auto_save") << "";
  ::chmod(verrou.c_str(), 0555);
  BureauRemplace bureau;
  Reponses r;
  // The dialog is a local of sauvegarder_avec_rapport and is gone when that returns, so its
  // controls are checked from inside this callback.
  r.agir([&](wxDialog& d) {
    auto& rapport = dynamic_cast<RapportSauvegardeDialog&>(d);
    const auto l = lignes(utf8(rapport.rapport->GetValue()));
    // Ten lines: the date, the count and a blank; name, file and copy for Alpha; a blank; name,
    // file and error for Beta.
    EXPECT_EQ(l.size(), 10u);
    // Leaves early so that the at() calls below cannot throw on a short report. ASSERT_EQ would
    // not compile here, as it returns nothing from a lambda that returns an id.
    if (l.size() != 10u) return wxID_OK;
    EXPECT_EQ(l.at(1), "1 tournoi sauvegardé sur 2");
    EXPECT_EQ(l.at(3), "OK     Alpha");
    EXPECT_EQ(l.at(4), "       Fichier : " + a.t->path().string());
    EXPECT_TRUE(l.at(5).starts_with("       Copie   : " + (a.t->path().parent_path() / "auto_save").string() +
                                    "/Alpha_"))
        << l.at(5);
    // The expected size is read from the tournament's own file, so copy and source must agree once
    // rounded to the Ko.
    EXPECT_TRUE(l.at(5).ends_with("_backup.dade (" + _taille(a.t->path()) + ")")) << l.at(5);
    // The longest line, the copy's path and size, read whole without scrolling.
    EXPECT_GE(rapport.rapport->GetClientSize().GetWidth(),
              rapport.rapport->GetTextExtent(common3::ui::wx(l.at(5))).GetWidth());
    EXPECT_EQ(l.at(6), "");
    EXPECT_EQ(l.at(7), "ECHEC  Beta");
    EXPECT_EQ(l.at(8), "       Fichier : " + b.t->path().string());
    EXPECT_TRUE(l.at(9).starts_with("       Erreur  : écriture impossible dans « ")) << l.at(9);
    EXPECT_TRUE(rapport.echecs);
    // Beta's copy failed, so its folder is not listed and the tooltip holds a single path.
    EXPECT_EQ(rapport.dossiers, std::vector<fs::path>{a.t->path().parent_path() / "auto_save"});
    EXPECT_EQ(utf8(rapport.bt_dossiers->GetToolTipText()), rapport.dossiers.front().string());
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Rapport de sauvegarde");
    capturer(&d, "qovi", "rapport_sauvegarde");
    // The event goes to the button itself, where the constructor's Bind leads it to the dialog's
    // handler.
    wxCommandEvent clic(wxEVT_BUTTON, rapport.bt_dossiers->GetId());
    rapport.bt_dossiers->ProcessWindowEvent(clic);
    return wxID_OK;
  });
  EXPECT_EQ(sauvegarder_avec_rapport(frame, {&a, &b}), 1);
  ::chmod(verrou.c_str(), 0755);
  // One click with one folder listed must make one request to the desktop, for Alpha's auto_save.
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].arguments,
            std::vector<std::string>{(a.t->path().parent_path() / "auto_save").string()});
  EXPECT_EQ(r.en_attente(), 0u);
  // Nothing reopened: the tab goes on with its tournament.
  EXPECT_TRUE(a.t->joueurs().size() > 0);
}

// The two calls follow each other at once, so a time to the second could not tell the copies
// apart. Each must have its own path, and the first file must still be there after the second
// copy.
TEST_F(Sauvegarde, DeuxCopiesDansLaMemeSecondeNeSEcrasentPas) {
  construire();
  auto& a = onglet(tournoi("Alpha"));
  const auto premiere = sauvegarder({&a});
  const auto seconde = sauvegarder({&a});
  ASSERT_TRUE(premiere.at(0).fait() && seconde.at(0).fait());
  EXPECT_NE(*premiere[0].chemin, *seconde[0].chemin);
  EXPECT_TRUE(fs::exists(*premiere[0].chemin));
  EXPECT_TRUE(fs::exists(*seconde[0].chemin));
}

TEST_F(Sauvegarde, AucunOngletAucuneBoite) {
  construire();
  EXPECT_EQ(sauvegarder_avec_rapport(frame, {}), 0);  // a box would fail: nothing is scripted
}

}  // namespace
}  // namespace qovi::forms::sauvegarde
