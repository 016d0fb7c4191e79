// The update notice follows the last answer; a failed check changes nothing; the background check's
// answer reaches a living window only; the report line is coloured and logged.
#include "mainframe/cycle/mise_a_jour.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "essai/essai_ui.h"
#include "possession.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::Niveau;
using common3::ui::utf8;
using common3::ui::wx;

InfoVersion version(const std::string& numero, const std::string& canal = "standard") {
  return {{"version", numero}, {"canal", canal}, {"zip", "https://exemple.org/qovi-" + numero + ".zip"}};
}

// The notice on a real status bar, with the recording services replaced by vectors. `libelle` and
// `proposer` are left alone, so the tests go through the real label and the real opening of the
// address.
class Avis : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxDefaultPosition, wxSize(900, 300));
    status = cree<MainStatusStrip>(cadre);
    cadre->Show();
    pomper(20ms);
    ServicesMaj services;
    services.noter_verification = [this](const std::optional<InfoVersion>& info) {
      verifications.push_back(info ? info->value("version", "") : "aucune");
    };
    // Reads the member at call time, so a test can change the count after the notice has been
    // built.
    services.noter_installation = [this] { return supprimes; };
    services.journaliser = [this](const std::string& texte) { journal.push_back(texte); };
    avis = std::make_unique<AvisMaj>(cadre, *status, std::move(services));
  }
  // The notice goes first because it keeps a reference to the status bar, which is destroyed with
  // its frame.
  void TearDown() override {
    avis.reset();
    cadre->Destroy();
    pomper(20ms);
  }

  std::string champ_version() const { return utf8(status->GetStatusText(MainStatusStrip::VERSION)); }

  // A click in the middle of the version field, as the status bar receives it.
  void cliquer_version() {
    wxRect r;
    status->GetFieldRect(MainStatusStrip::VERSION, r);
    wxMouseEvent evt(wxEVT_LEFT_UP);
    evt.SetEventObject(status);
    evt.SetPosition(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    // The handler is called directly, with a position taken from the field's own rectangle, so the
    // test does not depend on the real pointer.
    status->_on_clic(evt);
    pomper(20ms);
  }

  wxFrame* cadre = nullptr;
  MainStatusStrip* status = nullptr;
  std::unique_ptr<AvisMaj> avis;
  std::vector<std::string> verifications, journal;
  std::optional<int> supprimes;
};

TEST_F(Avis, NoticeEtClicOuvrantLAdresseDuMoment) {
  // Takes the place of the desktop for this test and records the requests, so no browser is
  // opened.
  BureauRemplace bureau;
  avis->signaler_maj(version("0.7.0.1", "beta"));
  EXPECT_NE(champ_version().find("0.7.0.1 (beta) disponible"), std::string::npos) << champ_version();
  capturer(cadre, "qovi", "avis_maj");
  // Replaces the first notice before the click: the one address opened must be that of 0.7.0.2.
  avis->signaler_maj(version("0.7.0.2"));
  cliquer_version();
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].quoi, "adresse");
  EXPECT_EQ(bureau->demandes[0].arguments, std::vector<std::string>{"https://exemple.org/qovi-0.7.0.2.zip"});

  avis->signaler_maj(std::nullopt);
  EXPECT_EQ(champ_version(), VERSIONS());
  cliquer_version();
  // With the notice removed, a click on the same field asks for nothing more; the count stays at
  // 1.
  EXPECT_EQ(bureau->demandes.size(), 1u);
  EXPECT_FALSE(avis->maj_disponible());
}

// Each row sets a notice, delivers one answer and checks four results: what was recorded, which
// notice is left, what the field shows and what was printed. The failure row is the one that
// records nothing and keeps its earlier notice.
TEST_F(Avis, FinDeLaVerification) {
  struct Cas {
    const char* nom;
    std::optional<std::string> avant;  // the notice already shown
    std::optional<std::string> trouvee;
    std::optional<std::string> erreur;
    std::vector<std::string> verifications;
    std::optional<std::string> apres;
    std::string sortie;
  };
  const Cas cas[] = {
      {"a jour sans notice", std::nullopt, std::nullopt, std::nullopt, {"aucune"}, std::nullopt, ""},
      {"a jour, notice gardee retiree", "0.7.0.1", std::nullopt, std::nullopt, {"aucune"}, std::nullopt, ""},
      {"nouvelle version", std::nullopt, "0.7.0.3", std::nullopt, {"0.7.0.3"}, "0.7.0.3", ""},
      {"echec",
       "0.7.0.1",
       std::nullopt,
       "Délai dépassé",
       {},
       "0.7.0.1",
       "Recherche de mise à jour : Délai dépassé\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    verifications.clear();
    // Puts the notice in the row's starting state. This call records no check, so `verifications`
    // holds only what `maj_trouvee` adds.
    avis->signaler_maj(c.avant ? std::optional(version(*c.avant)) : std::nullopt);
    ::testing::internal::CaptureStdout();
    avis->maj_trouvee(c.trouvee ? std::optional(version(*c.trouvee)) : std::nullopt, c.erreur);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.sortie);
    EXPECT_EQ(verifications, c.verifications);
    const auto& montre = avis->maj_disponible();
    EXPECT_EQ(montre ? std::optional(montre->value("version", "")) : std::nullopt, c.apres);
    // The field must agree with the stored version, since the two are updated separately.
    EXPECT_EQ(champ_version().find(" disponible") != std::string::npos, c.apres.has_value());
  }
  EXPECT_TRUE(journal.empty());
}

// No count and a count of 0 are both silent; 3 gives one record with the number in it.
TEST_F(Avis, AnciensJournaux) {
  for (const std::optional<int> n : {std::optional<int>(), std::optional<int>(0)}) {
    supprimes = n;
    avis->nettoyer_logs();
  }
  EXPECT_TRUE(journal.empty());
  supprimes = 3;
  avis->nettoyer_logs();
  EXPECT_EQ(journal, std::vector<std::string>{"Nouvelle version " + NUMERO +
                                              " : 3 journal(aux) antérieur(s) à l'installation précédente "
                                              "supprimé(s) (%APPDATA%\\brisquel\\logs)"});
}

// The bar receives the line in a label laid over the status bar, while the log receives the text
// and its remarks joined by line breaks, one record per report.
TEST_F(Avis, CompteRenduDansLaBarre) {
  avis->informer_barre("Dupont Jean inscrit", {}, Niveau::REUSSI);
  ASSERT_NE(common3::ui::etiquette_de(status), nullptr);
  EXPECT_NE(utf8(common3::ui::etiquette_de(status)->GetLabel()).find("Dupont Jean inscrit"),
            std::string::npos);
  avis->informer_barre("2 joueurs collés", {"Ligne 3 : Elo illisible"}, Niveau::ATTENTION);
  pomper(20ms);
  capturer(cadre, "qovi", "compte_rendu_barre");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Dupont Jean inscrit", "2 joueurs collés\nLigne 3 : Elo illisible"}));
}

// The check's answer, from another thread, reaches the window on the user-interface thread.
TEST_F(Avis, VerificationEnArrierePlan) {
  struct Recu {
    std::optional<std::string> version, erreur;
    bool fil_principal = false;
  };
  std::vector<Recu> recus;
  // Compared with the thread that runs the callback: the check itself runs elsewhere, but its
  // answer must come back here.
  const auto principal = std::this_thread::get_id();
  auto fin = [&](const std::optional<InfoVersion>& info, const std::optional<std::string>& erreur) {
    recus.push_back({info ? std::optional(info->value("version", "")) : std::nullopt, erreur,
                     std::this_thread::get_id() == principal});
  };
  {
    VerificationMaj v(
        cadre, [] { return std::optional(version("0.7.0.4")); }, fin);
    // The answer is queued in the application's event loop, so the wait has to run that loop;
    // sleeping would never deliver it.
    ASSERT_TRUE(attendre_que([&] { return !recus.empty(); }));
  }
  {
    // The return type is written out because a lambda that only throws would be deduced as
    // returning void.
    VerificationMaj v(
        cadre, []() -> std::optional<InfoVersion> { throw std::runtime_error("Hôte injoignable"); }, fin);
    ASSERT_TRUE(attendre_que([&] { return recus.size() == 2; }));
  }
  EXPECT_EQ(recus[0].version, "0.7.0.4");
  EXPECT_TRUE(recus[0].fil_principal);
  EXPECT_EQ(recus[1].erreur, "Hôte injoignable");
  EXPECT_TRUE(recus[1].fil_principal);
}

// A window closed before the answer gets nothing, whether the check ends before or after its end.
TEST(VerificationMaj, FenetreDetruiteAvantLaReponse) {
  demarrer();
  std::atomic<int> recus = 0;
  auto fin = [&](const std::optional<InfoVersion>&, const std::optional<std::string>&) { ++recus; };
  // The two passes test two separate guards. With the object kept, its weak reference to the
  // window stops the answer; with the object destroyed, the abandoned flag does.
  for (const bool objet_garde : {true, false}) {
    SCOPED_TRACE(objet_garde);
    auto* cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"));
    // Holds the check back until the window, and in the second pass the object, is gone. The
    // future is shared because std::function needs a callable that can be copied.
    std::promise<void> liberer;
    auto libere = liberer.get_future().share();
    std::atomic<bool> termine = false;
    auto v = std::make_unique<VerificationMaj>(
        cadre,
        [libere, &termine] {
          libere.wait();
          termine = true;
          return std::optional(version("0.7.0.5"));
        },
        fin);
    cadre->Destroy();
    pomper(20ms);
    // Kept: only the weak reference stands between the answer and the dead window.
    if (!objet_garde) v.reset();
    liberer.set_value();
    // Besides fixing the order, this wait keeps `termine` alive until the detached thread has
    // written to it for the last time.
    ASSERT_TRUE(attendre_que([&] { return termine.load(); }));
    // `termine` is set before the result is returned, so the loop runs a little longer to let an
    // unwanted answer show itself.
    pomper(100ms);
    v.reset();
    // The counter is not reset between passes: it must still be 0 after both.
    EXPECT_EQ(recus, 0);
  }
}

}  // namespace
}  // namespace qovi::app::mainframe
