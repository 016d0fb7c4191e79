// The ticketing download against the fake site: the dialog prefilled from the remembered settings,
// a good list handed to the import, refusals shown without the key.
#include "inscriptions/dialogues/billetweb_dialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "inscriptions/import/vocabulaire.h"
#include "mainframe/cadre/essai_principale.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"
#include "web/chiffre/chiffre.h"
#include "web/testdata/faux_site.h"

namespace qovi::forms::registration_import {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
namespace billetweb = db::billetweb;
namespace chiffre = common3::web::chiffre;
using common3::ui::utf8;
using common3::ui::wx;

// `sans_cle` searches the visible texts for this value. Its letters, digits and hyphen need no
// escaping, so it appears unchanged in the expected request.
constexpr const char* CLE_API = "S3cr3t-cle";

// One call of the importer, recorded in place of a real import.
struct Import {
  fs::path fichier;
  std::string statut;  // the status line when the import starts
};

// Gives each test an event saved on disk, a fake Billetweb site and an importer that only records
// what it is handed.
struct BilletwebDialogTest : app::mainframe::essai::Principale {
  void SetUp() override {
    Principale::SetUp();
    ev.chemin = (dossier / "festival" / "event.xni").string();
    // The folder has to exist first: `std::ofstream` creates no directories and would fail without
    // a word.
    fs::create_directories(fs::path(ev.chemin).parent_path());
    std::ofstream(ev.chemin) << "[evenement]\nnom = Festival\n";
    // Points the download at the fake site; `TearDown` sets a default-built service again so that
    // this address does not outlive the test.
    billetweb::definir_service({site.url("/api/event"), 2});
  }
  void TearDown() override {
    billetweb::definir_service({});
    Principale::TearDown();
  }

  std::string statut() { return utf8(frame->status->GetStatusText(app::MainStatusStrip::INFO)); }

  // Runs the command; the dialog is answered by `remplir`, which returns the button.
  void lancer(std::function<int(BilletwebDialog&)> remplir) {
    // Registered before the command, because `ShowModal` blocks inside it. `remplir` works on the
    // live dialog, and the cast to a reference throws if a dialog of another type opens.
    reponses.agir([&](wxDialog& d) { return remplir(dynamic_cast<BilletwebDialog&>(d)); });
    importer_billetweb(*frame, ev,
                       [this](app::mainframe::MainFrame&, common3::Evenement&, const fs::path& f) {
                         // The status is read during the call, which shows what the command had
                         // written before handing over the file.
                         imports.push_back({f, statut()});
                       });
  }

  // The message boxes seen, the dialog itself left out.
  std::vector<ui_essai::Boite> messages() const {
    std::vector<ui_essai::Boite> r;
    for (const auto& b : reponses.vues)
      if (b.classe == "message") r.push_back(b);
    return r;
  }

  // Nothing the arbiter reads holds the key.
  void sans_cle() {
    // Covers the boxes recorded since `vues` was last cleared, the settings dialog included, so it
    // has to run after the command and before the next clearing.
    EXPECT_EQ(statut().find(CLE_API), std::string::npos);
    for (const auto& b : reponses.vues) {
      EXPECT_EQ(b.titre.find(CLE_API), std::string::npos) << b.titre;
      EXPECT_EQ(b.message.find(CLE_API), std::string::npos) << b.message;
    }
  }

  // Its journal lists the requests received, which lets a test check that none was sent or what
  // exactly was asked.
  common3::web::essai::FauxSite site;
  common3::Evenement ev;
  ui_essai::Reponses reponses;
  std::vector<Import> imports;
};

TEST_F(BilletwebDialogTest, EvenementNonEnregistre) {
  construire();
  ev.chemin.clear();
  reponses.repondre(wxID_OK);
  importer_billetweb(*frame, ev, [this](auto&, auto&, const fs::path& f) { imports.push_back({f, ""}); });
  // A single box, and it is the message: the settings dialog did not open.
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].classe, "message");
  EXPECT_EQ(reponses.vues[0].message, "Enregistrez d'abord l'événement.");
  EXPECT_TRUE(imports.empty());
}

// Cancelling after an edit leaves no trace: nothing stored, no request in the journal, no import.
// The fields start blank because this event has no remembered settings.
TEST_F(BilletwebDialogTest, AnnuleSansRienFaire) {
  construire();
  lancer([](BilletwebDialog& d) {
    EXPECT_EQ(utf8(d.event->GetValue()), "");
    EXPECT_EQ(utf8(d.user->GetValue()), "");
    EXPECT_EQ(utf8(d.cle->GetValue()), "");
    EXPECT_EQ(d.memoriser->GetValue(), chiffre::pieces_presentes());
    d.event->ChangeValue(wx("12"));
    return wxID_CANCEL;
  });
  EXPECT_EQ(billetweb::lire_reglages(ev), billetweb::Reglages{});
  EXPECT_TRUE(site.journal().empty());
  EXPECT_TRUE(imports.empty());
}

TEST_F(BilletwebDialogTest, TelechargeEtImporte) {
  // The key is left empty, so the starting point is the same whether or not the build can encipher
  // one.
  billetweb::ecrire_reglages(ev, "12", "moi", "");
  construire();
  lancer([](BilletwebDialog& d) {
    EXPECT_EQ(utf8(d.GetTitle()), TITRE_IMPORT() + " : Billetweb");
    EXPECT_EQ(utf8(d.event->GetValue()), "12");
    EXPECT_EQ(utf8(d.user->GetValue()), "moi");
    EXPECT_EQ(utf8(d.cle->GetValue()), "");
    EXPECT_EQ(d.memoriser->GetValue(), chiffre::pieces_presentes());
    EXPECT_EQ(d.champs_obligatoires(),
              (std::vector<wxWindow*>{d.event, d.user, d.cle->masque, d.cle->clair}));
    // The blank before the key, like those and the tab around `toi` below, must be gone from the
    // request: it carries `user=toi` and the bare key.
    d.cle->ChangeValue(wx(std::string(" ") + CLE_API));
    ui_essai::capturer(&d, "qovi", "import_billetweb");
    d.user->ChangeValue(wx("  toi \t"));
    // Unticked, so the edited values serve for this download only: the settings read back at the
    // end are still 12, moi and no key.
    d.memoriser->SetValue(false);
    return wxID_OK;
  });
  // Stops the test here if the import was not called, since the lines below index the first entry.
  ASSERT_EQ(imports.size(), 1u);
  const fs::path& f = imports[0].fichier;
  EXPECT_EQ(f.parent_path(), fs::path(ev.chemin).parent_path() / "out");
  EXPECT_TRUE(f.filename().string().starts_with("billetweb_12_"));
  EXPECT_TRUE(fs::is_regular_file(f));
  EXPECT_EQ(imports[0].statut, "Billetweb : 2 participant(s) téléchargé(s) (" + f.filename().string() + ")");
  EXPECT_EQ(site.journal().at(0)["chemin"], "/api/event/12/attendees?user=toi&key=S3cr3t-cle&version=1");
  EXPECT_EQ(billetweb::lire_reglages(ev), (billetweb::Reglages{"12", "moi", ""}));
  EXPECT_TRUE(messages().empty());
  sans_cle();
}

// The settings are remembered, trimmed, before the download. A build without the enciphering secret
// says so in the dialog before the download (the box unticked and disabled, with the reason) and
// downloads all the same, remembering nothing.
TEST_F(BilletwebDialogTest, MemoriseAvantDeTelecharger) {
  construire();
  const bool chiffrable = chiffre::pieces_presentes();
  lancer([&](BilletwebDialog& d) {
    EXPECT_EQ(d.memoriser->IsEnabled(), chiffrable);
    EXPECT_EQ(d.memoriser->GetValue(), chiffrable);
    EXPECT_EQ(d.raison, chiffrable ? "" : chiffre::ChiffrementIndisponible().what());
    if (!chiffrable) ui_essai::capturer(&d, "qovi", "import_billetweb_sans_chiffrement");
    // The fake site answers this event with an empty list. Trimmed to `vide`, the number also
    // appears in the file's name, and an import with 0 participants still takes place.
    d.event->ChangeValue(wx(" vide "));
    d.user->ChangeValue(wx("moi"));
    d.cle->ChangeValue(wx(CLE_API));
    return wxID_OK;
  });
  // Without enciphering the box is disabled, `demander` reports false and nothing is written,
  // hence the default-built settings.
  const billetweb::Reglages attendus =
      chiffrable ? billetweb::Reglages{"vide", "moi", CLE_API} : billetweb::Reglages{};
  EXPECT_EQ(billetweb::lire_reglages(ev), attendus);
  ASSERT_EQ(imports.size(), 1u);
  EXPECT_TRUE(imports[0].statut.starts_with("Billetweb : 0 participant(s) téléchargé(s) (billetweb_vide_"));
  EXPECT_TRUE(messages().empty());
  sans_cle();
}

// Each refusal: its text in a box titled as the import, no import, the status line untouched, and
// the settings remembered just before kept.
TEST_F(BilletwebDialogTest, RefusAffiches) {
  construire();
  const bool chiffrable = chiffre::pieces_presentes();
  const std::string incomplet =
      "N° de l'événement, identifiant et clé d'API Billetweb : les trois sont nécessaires.";
  struct Cas {
    std::string event, cle, message;
  };
  // The first case fails on its key, two blanks trimmed to nothing. The others send complete
  // settings, and the event number picks the fake site's answer.
  const std::vector<Cas> cas = {
      {"12", "  ", incomplet},
      {"403", CLE_API,
       "Billetweb a refusé la demande (erreur 403) : vérifier le n° de l'événement, l'identifiant et la clé "
       "d'API."},
      {"pasjson", CLE_API, "Réponse de Billetweb illisible (pas du JSON)."},
      {"bavard", CLE_API, "Billetweb : Clé invalide : *** x"},
  };
  // Lives across the cases because each one overwrites the settings of the one before; it stays
  // default-built when the build cannot encipher.
  billetweb::Reglages memorises;
  for (const Cas& c : cas) {
    // Drops the boxes of the previous case, which would otherwise break the count of one below.
    reponses.vues.clear();
    const bool memoriser = chiffrable;  // the box cannot be ticked otherwise
    lancer([&](BilletwebDialog& d) {
      d.event->ChangeValue(wx(c.event));
      d.user->ChangeValue(wx("moi"));
      d.cle->ChangeValue(wx(c.cle));
      d.memoriser->SetValue(memoriser);
      return wxID_OK;
    });
    const auto boites = messages();
    ASSERT_EQ(boites.size(), 1u) << c.event;
    EXPECT_EQ(boites[0].titre, TITRE_IMPORT()) << c.event;
    // Only the beginning is compared; the box may say more after it.
    EXPECT_TRUE(boites[0].message.starts_with(c.message)) << boites[0].message;
    // The key is expected back trimmed: the two blanks of the first case are remembered as an
    // empty key.
    if (memoriser) memorises = {c.event, "moi", c.cle == CLE_API ? c.cle : ""};
    EXPECT_EQ(billetweb::lire_reglages(ev), memorises) << c.event;
    sans_cle();
  }
  EXPECT_TRUE(imports.empty());
  // The command writes the status line only after a successful download, so a run of refusals
  // leaves it empty.
  EXPECT_EQ(statut(), "");
}

}  // namespace
}  // namespace qovi::forms::registration_import
