// The toolkit's own labels in the interface language, from the catalogues built beside this test.
#include "systeme/toolkit_locale.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/stockitem.h>
#include <wx/textdlg.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdio>
#include <fstream>

#include "essai/essai_ui.h"
#include "possession.h"
#include "processus.h"
#include "texte_ui.h"

namespace common3::ui {
namespace {

namespace fs = std::filesystem;
using namespace essai;

TEST(Catalogues, BesideTheProgramThenTheInstalledShareFolder) {
  DossierTemporaire temp;
  const fs::path programme = temp / "prefixe" / "bin" / "qovi";
  const auto lieux = lieux_catalogues(programme);
  ASSERT_EQ(lieux, (std::vector<fs::path>{temp / "prefixe" / "bin" / "wx_locale",
                                          temp / "prefixe" / "share" / "brisquel" / "wx_locale"}));
  const struct {
    const char* cas;
    std::vector<fs::path> presents;
    fs::path attendu;
  } cas[] = {
      {"les deux", {lieux[0], lieux[1]}, lieux[0]},
      {"installé seulement", {lieux[1]}, lieux[1]},
      {"aucun", {}, lieux[0]},
  };
  for (const auto& c : cas) {
    fs::remove_all(temp / "prefixe");
    for (const auto& p : c.presents) fs::create_directories(p);
    EXPECT_EQ(trouver_catalogues(lieux), c.attendu) << c.cas;
  }
  std::ofstream(lieux[0]) << "un fichier, pas un dossier";
  EXPECT_EQ(trouver_catalogues(lieux), lieux[0]);  // still the first place, which then loads nothing
  EXPECT_EQ(trouver_catalogues({}), fs::path());
}

struct Traduction : ::testing::Test {
  void SetUp() override {
    demarrer();
    wxTranslations::Set(nullptr);
  }
  void TearDown() override { wxTranslations::Set(nullptr); }
};

TEST_F(Traduction, LeCatalogueDuProgrammeEstAcoteDeLui) {
  EXPECT_EQ(dossier_catalogues(), common3::executable_courant().parent_path() / "wx_locale");
  for (const char* code : {"fr", "es", "it"})
    EXPECT_TRUE(fs::is_regular_file(dossier_catalogues() / code / "LC_MESSAGES" / "brisquel_wx.mo")) << code;
}

TEST_F(Traduction, SansCatalogueRienNEstInstalle) {
  for (const char* code : {"en", "de", ""}) {
    EXPECT_FALSE(traduire_wx(code)) << code;
    EXPECT_EQ(wxTranslations::Get(), nullptr) << code;
  }
}

TEST_F(Traduction, LesBoutonsDesBoitesStandardEnFrancaisSansToucherAuxNombres) {
  const std::string numerique = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_TRUE(traduire_wx());  // French by default
  ASSERT_NE(wxTranslations::Get(), nullptr);
  // The labels the toolkit gives its standard buttons. GTK still draws its own stock buttons with its own
  // catalogue, which follows LC_MESSAGES.
  EXPECT_EQ(utf8(wxGetStockLabel(wxID_CANCEL)), "&Annuler");
  {
    wxTextEntryDialog boite(nullptr, wx("Nom du tournoi"), wx("Brisquel QOVI"));
    auto* annuler = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, &boite));
    ASSERT_NE(annuler, nullptr);
    EXPECT_EQ(utf8(annuler->GetLabel()), "&Annuler");
  }
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numerique);
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, "%.1f", 2.5);
  EXPECT_STREQ(nombre, "2.5");

  EXPECT_TRUE(traduire_wx("it"));
  EXPECT_EQ(utf8(wxGetTranslation(wx("&Cancel"))), "&Annulla");
}

TEST(Locale, LesLocalesEssayeesParLangue) {
  EXPECT_EQ(locales_systeme("fr").front(), "fr_FR.UTF-8");
  EXPECT_EQ(locales_systeme("en").back(), "C.UTF-8");
  EXPECT_TRUE(locales_systeme("xx").empty());
  EXPECT_FALSE(installer_locale("xx"));
}

// What the arbiter sees in French: day first, weeks from Monday, GTK's own buttons, and numbers unchanged.
TEST(Locale, EnFrancaisLesDatesLeCalendrierEtLesBoutonsDeGtk) {
  demarrer();
  ASSERT_TRUE(installer_locale("fr")) << "locale fr_FR.UTF-8 absente : scripts/install-deps la crée";
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, "%.1f", 2.5);
  EXPECT_STREQ(nombre, "2.5");
  std::string annuler = dgettext("gtk30", "_Cancel");
  std::erase(annuler, '_');
  EXPECT_EQ(annuler, "Annuler");

  const wxDateTime premier_mars(1, wxDateTime::Mar, 2026);
  EXPECT_EQ(utf8(premier_mars.FormatDate()), "01/03/2026");
  wxDateTime::WeekDay premier_jour = wxDateTime::Sun;
  ASSERT_TRUE(wxDateTime::GetFirstWeekDay(&premier_jour));
  EXPECT_EQ(premier_jour, wxDateTime::Mon);

  // The pickers of the program's forms: shown and read day first.
  auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("dates"));
  auto* date = cree<wxDatePickerCtrl>(cadre, wxID_ANY, premier_mars, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
  cadre->Show();
  pomper(50ms);
  auto* combo =
      dynamic_cast<wxComboCtrl*>(date->GetChildren().empty() ? nullptr : date->GetChildren().front());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(utf8(combo->GetValue()), "01/03/2026");
  combo->GetTextCtrl()->SetValue(wx("02/04/2026"));
  pomper(50ms);
  EXPECT_EQ(utf8(date->GetValue().FormatISODate()), "2026-04-02");
  cadre->Destroy();
  pomper();
}

}  // namespace
}  // namespace common3::ui
