// The update search and the proposal on real windows, against the fake update site: a newer version
// proposed and its zip opened in the browser, the program up to date, the site unreachable.
#include "program_update/program_update.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/textctrl.h>

#include "avis/user_notices.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "program_update/proposition.h"
#include "services/paquet.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"
#include "web/reseau/sites.h"
#include "web/testdata/faux_site.h"

namespace qovi::forms::program_update {
namespace {

namespace pu = common3::web::program_update;
using namespace common3::ui::essai;
using common3::ui::cree;
using common3::ui::utf8;

// A main window as far as the search needs one: it shows the notices in its status bar.
class Cadre : public wxFrame, public common3::ui::HoteAvis {
 public:
  Cadre() : wxFrame(nullptr, wxID_ANY, common3::ui::wx("Qovi"), wxPoint(40, 40), wxSize(700, 500)) {}
  // Keeps only the text; the remarks and the level are dropped, so tests can compare whole
  // sentences.
  void informer_barre(const std::string& texte, const common3::ui::Remarques&, common3::ui::Niveau) override {
    notices.push_back(texte);
  }
  std::vector<std::string> notices;
};

// Looks at direct children only, in the window's own order. That is enough for Proposition, whose
// controls all have the dialog as parent; sizers are not windows and do not come between.
template <class T>
std::vector<T*> enfants(wxWindow& w) {
  std::vector<T*> trouves;
  for (wxWindow* e : w.GetChildren())
    if (auto* t = dynamic_cast<T*>(e)) trouves.push_back(t);
  return trouves;
}

// Drives rechercher against a local fake site, with the desktop replaced so that opened addresses
// are recorded in bureau. The three outcomes differ in signale: no entry after a failure, one
// empty entry when up to date, one filled entry for a new version.
class MiseAJour : public app::essai::Reglages {
 protected:
  void SetUp() override {
    app::essai::Reglages::SetUp();
    demarrer();
    frame = cree<Cadre>();
    frame->Show();
  }
  void TearDown() override {
    // wxWidgets deletes a top-level window later, from the event loop, so events are run before
    // the base class takes the settings down.
    frame->Destroy();
    pomper(50ms);
    app::essai::Reglages::TearDown();
  }
  // Changes the update address alone and keeps the other sites as they were. Call it before
  // chercher, which reads the address in force.
  void variante(const std::string& chemin) {
    auto a = common3::web::adresses_sites();
    a.mises_a_jour = site.url(chemin);
    common3::web::definir_adresses_sites(a);
  }
  void chercher() {
    rechercher(frame, [this](const std::optional<InfoVersion>& info) { signale.push_back(info); });
  }
  // Gives "" when no day has been recorded, which is how the tests tell a failed search from a
  // completed one.
  static std::string derniere_verif() {
    const auto v = app::config().get("derniere_verif_maj");
    return v.is_string() ? v.get<std::string>() : "";
  }

  common3::web::essai::FauxSite site;
  BureauRemplace bureau;
  Cadre* frame = nullptr;
  std::vector<std::optional<InfoVersion>> signale;
};

TEST_F(MiseAJour, NouvelleVersionProposeeEtZipOuvert) {
  variante("/maj/nouvelle");
  Reponses r;
  // Registered before the search because the proposal is modal: chercher returns only once this
  // action has answered it.
  r.agir([](wxDialog& d) {
    auto& p = dynamic_cast<Proposition&>(d);
    EXPECT_EQ(utf8(p.telecharger->GetLabel()), "&Télécharger");
    EXPECT_TRUE(enfants<wxTextCtrl>(p).empty());  // no summary in this list
    EXPECT_EQ(enfants<wxHyperlinkCtrl>(p).size(), 1u);
    capturer(&p, "qovi", "maj_proposition");
    // The event carries the button's own id so that the handler bound to that button receives it.
    // ProcessEvent runs the handler at once, so choix can be read just after.
    wxCommandEvent clic(wxEVT_BUTTON, p.telecharger->GetId());
    p.telecharger->GetEventHandler()->ProcessEvent(clic);
    EXPECT_EQ(p.choix, pu::INSTALLER);
    return p.GetReturnCode();
  });
  chercher();
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].titre, "Mise à jour de Qovi");
  ASSERT_EQ(signale.size(), 1u);
  ASSERT_TRUE(signale[0]);
  EXPECT_EQ((*signale[0])["version"], "99.0.0.0");
  // The zip is requested by proposer after the window has closed, hence the check here and not
  // inside the action.
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].arguments, std::vector<std::string>{"https://maj.example/q.zip"});
  EXPECT_FALSE(derniere_verif().empty());
}

TEST_F(MiseAJour, PropositionPlusTardEtFermeture) {
  // The number 42 among the summary items checks that an item that is not a string is still
  // listed.
  const InfoVersion info = {{"version", "0.7.0.1"},
                            {"canal", "standard"},
                            {"date", "01/12/2026"},
                            {"resume", {"Appariements plus rapides", 42}},
                            {"notes", "https://maj.example/notes"},
                            {"zip", "https://maj.example/q.zip"}};
  // Shown without choisir, which would block and then destroy the window; here the test inspects
  // it and destroys it itself.
  auto* p = cree<Proposition>(frame, info);
  p->Show();
  pomper(50ms);
  capturer(p, "qovi", "maj_proposition_nouveautes");
  const auto textes = enfants<wxTextCtrl>(*p);
  ASSERT_EQ(textes.size(), 1u);
  EXPECT_EQ(utf8(textes[0]->GetValue()), "- Appariements plus rapides\n- 42");
  const auto liens = enfants<wxHyperlinkCtrl>(*p);
  ASSERT_EQ(liens.size(), 1u);
  EXPECT_EQ(utf8(liens[0]->GetURL()), "https://maj.example/notes?depuis=" +
                                          common3::web::pourcent(app::NUMERO, true) + "&canal=standard");
  EXPECT_EQ(p->GetEscapeId(), wxID_NONE);
  EXPECT_EQ(p->GetDefaultItem(), p->telecharger);
  // Set to the opposite answer first, so the check after Close proves that closing writes
  // PLUS_TARD and does not merely leave a default.
  p->choix = pu::INSTALLER;
  p->Close();
  EXPECT_EQ(p->choix, pu::PLUS_TARD);
  p->Destroy();

  // "Plus tard": nothing is opened.
  Reponses r;
  r.agir([](wxDialog& d) {
    auto& q = dynamic_cast<Proposition&>(d);
    wxCommandEvent clic(wxEVT_BUTTON, q.plus_tard->GetId());
    q.plus_tard->GetEventHandler()->ProcessEvent(clic);
    // Returns wxID_OK although the answer was "later": proposer goes by choix and ignores the
    // modal return code.
    return wxID_OK;
  });
  proposer(frame, {{"version", "0.7.0.1"}, {"notes", ""}, {"zip", "https://maj.example/q.zip"}});
  EXPECT_TRUE(bureau->demandes.empty());
}

TEST_F(MiseAJour, ProgrammeAJour) {
  variante("/maj/ancienne");
  chercher();
  ASSERT_EQ(signale.size(), 1u);
  // One call with an empty answer: the callback is told of an up-to-date program too, which lets a
  // notice already shown follow the answer.
  EXPECT_FALSE(signale[0]);
  EXPECT_EQ(frame->notices,
            std::vector<std::string>{"Qovi est à jour (version " + app::NUMERO + ", canal standard)."});
  EXPECT_FALSE(derniere_verif().empty());
}

TEST_F(MiseAJour, SiteInjoignable) {
  // Both addresses must end in the same error box. Each pass has its own Reponses, so exactly one
  // box is expected per address.
  for (const char* chemin : {"/ailleurs", "/maj/casse"}) {
    SCOPED_TRACE(chemin);
    variante(chemin);
    Reponses r;
    r.repondre(wxID_OK);
    chercher();
    ASSERT_EQ(r.vues.size(), 1u);
    EXPECT_EQ(r.vues[0].titre, "Qovi - Mise à jour");
    EXPECT_TRUE(r.vues[0].message.starts_with("Impossible de joindre le site des mises à jour :\n"))
        << r.vues[0].message;
  }
  // signale and the notices build up over both passes, so checking once after the loop covers the
  // two failures.
  EXPECT_TRUE(signale.empty());
  EXPECT_TRUE(derniere_verif().empty());
  EXPECT_TRUE(frame->notices.empty());
}

}  // namespace
}  // namespace qovi::forms::program_update
