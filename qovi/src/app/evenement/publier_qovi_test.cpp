// The shared publishing dialogs in the desktop manager: an event of real tournament files, its controller,
// the stand-ins of the event site and of the federation site on 127.0.0.1, under the virtual X server.
// Captures of both dialogs.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "evenement/hote_qovi.h"
#include "evenement/page/page_evenement.h"
#include "outils/options_enfant.h"
#include "possession.h"
#include "publication/envoi/faux_site_federal.h"
#include "publish_dialog/dialogue_publier.h"
#include "publish_dialog/tournois_brisquel.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"
#include "web/site_brisquel/cible.h"
#include "web/site_brisquel/client.h"
#include "web/testdata/faux_site.h"

namespace qovi::app {
namespace {

namespace fs = std::filesystem;
namespace ep = db::event_publication;
namespace brisquel = common3::web::site_brisquel;
namespace ui_essai = common3::ui::essai;
using namespace std::chrono_literals;
using common3::Evenement;
using common3::TournoiEvenement;
using common3::ui::DialoguePublier;
using common3::ui::DialogueTournoisBrisquel;
using common3::ui::PublicationDe;
using common3::ui::utf8;
using common3::ui::wx;

// The name of the default event site. It can differ from `brisquel::nom()`, the current target,
// once a test has redirected the publication.
std::string D() { return brisquel::nom_defaut(); }
std::string libelle(const wxWindow* w) { return utf8(w->GetLabel()); }
std::string aide(const wxWindow* w) { return utf8(w->GetToolTipText()); }

// A click as the user makes it: the box changes, then its handlers run.
void cliquer(wxCheckBox* c) {
  // `SetValue` sends no event by itself, hence the one built below. It carries the new state, so
  // the box has to change first.
  c->SetValue(!c->GetValue());
  wxCommandEvent e(wxEVT_CHECKBOX, c->GetId());
  e.SetEventObject(c);
  e.SetInt(c->GetValue());
  c->ProcessWindowEvent(e);
}
void cliquer(wxButton* b) {
  wxCommandEvent e(wxEVT_BUTTON, b->GetId());
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}
// Like the clicks above, `Check` alone would not run the handlers. The event carries the index of
// the item and not its state, which the handler can read from the list.
void cocher(wxCheckListBox* liste, unsigned i, bool oui = true) {
  liste->Check(i, oui);
  wxCommandEvent e(wxEVT_CHECKLISTBOX, liste->GetId());
  e.SetEventObject(liste);
  e.SetInt(static_cast<int>(i));
  liste->ProcessWindowEvent(e);
}

// Records the error texts so that a failure shows up in the test instead of waiting in a message
// box.
struct HoteNote : HoteQovi {
  using HoteQovi::HoteQovi;
  std::vector<std::string> erreurs;
  void erreur(wxWindow*, const std::string& texte) override { erreurs.push_back(texte); }
};

// Open: password and a number that differs from its file's; Blitz: a password the federation refuses;
// Rapide: neither number nor password.
class Publier : public essai::Reglages {
 protected:
  // Three tournaments chosen to differ in what the dialog can offer; individual tests start from a
  // copy of `ev` to take away an account, a password or a file.
  void SetUp() override {
    essai::Reglages::SetUp();
    ui_essai::demarrer();
    // The target is shared by the whole program: the default is set at both ends so that a test's
    // redirection does not leak into another.
    brisquel::definir_site();
    reglages.emplace(dossier / "config.json");
    hote.emplace(*reglages);
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxDefaultPosition, wxSize(900, 600));
    cadre->Show();
    // The file says 12346 where the event says 12345: that single difference causes the orange
    // mark tested below.
    tournoi("open.dade", {{"Nom", "Open"}, {"Homologation", "12346"}});
    tournoi("blitz.dade", {{"Nom", "Blitz"}, {"Homologation", "222"}});
    tournoi("rapide.dade", {{"Nom", "Rapide"}});
    ev = common3::nouveau((dossier / "event.xni").string());
    ev.event_id = "12.3";
    ev.event_pass = "secret";
    ev.tournois = {TournoiEvenement("Open", "open.dade", "12345", "mdpA"),
                   TournoiEvenement("Blitz", "blitz.dade", "222", "mauvais"),
                   TournoiEvenement("Rapide", "rapide.dade")};
    // The page test reads the event from this file instead of using `ev`.
    ev.enregistrer();
  }
  void TearDown() override {
    cadre->Destroy();
    brisquel::definir_site();
    essai::Reglages::TearDown();
  }

  // Adds no players: these tests look at numbers, passwords and sending, not at results.
  void tournoi(const std::string& nom, const std::map<std::string, std::string>& info) {
    db::creer_tournoi(dossier / nom, info);
  }
  // A new controller at each call, over a copy of the event: tests use this to read the recorded
  // options again from the files, free of what an earlier controller held.
  std::shared_ptr<ep::Publication> controleur(const Evenement& e, bool automatique = false) {
    auto source = std::make_shared<ep::SourceFichiers>(std::make_shared<const Evenement>(e), "qovi 1.0");
    return std::make_shared<ep::Publication>(source, hote->journal_publication, "qovi", automatique);
  }
  // A document the site holds without the event knowing it.
  void deposer(const std::string& tag, const std::string& nom, int rang, const std::string& maj) {
    // The document is named t_ followed by the tag, the same form the publication uses.
    const fs::path doc = dossier / ("t_" + tag + ".json");
    // The stream is a temporary, closed at the end of this statement, so the document is complete
    // before it is sent.
    std::ofstream(doc) << R"({"rang": )" << rang << R"(, "maj": ")" << maj << R"(", "info": {"nom": ")" << nom
                       << "\"}}";
    brisquel::publier("12.3", "secret", doc);
  }

  common3::web::essai::FauxSite site;
  std::optional<Config> reglages;
  std::optional<HoteNote> hote;
  Evenement ev;
  wxFrame* cadre = nullptr;
  ui_essai::Reponses reponses;
  // Records the requests to open an address instead of starting a browser.
  ui_essai::BureauRemplace bureau;
};

// Checks the state of each row when the dialog opens, then how the boxes act on each other, and
// last which options are written back.
TEST_F(Publier, LignesRaisonsEtChoix) {
  PublicationDe<ep::Publication> p(controleur(ev));
  auto* d = common3::ui::cree<DialoguePublier>(cadre, p, "Qovi");
  d->Show();
  EXPECT_EQ(utf8(d->GetTitle()), "Qovi - Publier");
  ASSERT_EQ(d->lignes.size(), 3u);
  const auto& open = d->lignes[0];
  const auto& blitz = d->lignes[1];
  const auto& rapide = d->lignes[2];
  // Lines that do not apply are not created at all: their pointer is null, which is why other
  // tests assert on it before reading a label.
  EXPECT_EQ(d->avertissement, nullptr);
  EXPECT_EQ(d->sans_compte, nullptr);
  EXPECT_EQ(d->sans_tournoi, nullptr);
  EXPECT_EQ(d->automatique, nullptr);

  // The file's number differs from the event's: orange, marked, explained.
  EXPECT_EQ(libelle(open.nom), "Open  (open.dade)  ⚠");
  // The same orange as on the event page for the same difference.
  EXPECT_EQ(open.nom->GetForegroundColour(), wxColour(200, 110, 0));
  EXPECT_TRUE(aide(open.nom).ends_with(" : le site fédéral reçoit l'envoi avec celui de l'événement, " + D() +
                                       " affiche celui du fichier"))
      << aide(open.nom);
  EXPECT_EQ(libelle(blitz.nom), "Blitz  (blitz.dade)");
  EXPECT_EQ(aide(blitz.nom), "");
  EXPECT_TRUE(open.oeil->IsEnabled());
  EXPECT_TRUE(aide(open.oeil).starts_with("Voir le tournoi sur le site fédéral : ")) << aide(open.oeil);
  EXPECT_NE(aide(open.oeil).find("12345"), std::string::npos);
  // Without a number there is no address to open, so the button is greyed and its help says why.
  EXPECT_FALSE(rapide.oeil->IsEnabled());
  EXPECT_EQ(aide(rapide.oeil), "Pas de n° d'homologation pour ce tournoi dans event.xni");

  // Never sent: checked and marked; no password: greyed with its options.
  EXPECT_TRUE(open.ffe->GetValue());
  EXPECT_EQ(libelle(open.ffe), "modifié");
  EXPECT_FALSE(rapide.ffe->IsEnabled());
  EXPECT_FALSE(rapide.ffe->GetValue());
  EXPECT_EQ(libelle(rapide.ffe), "pas de mot de passe");
  EXPECT_EQ(aide(rapide.ffe),
            "Pas de mot de passe pour ce tournoi dans event.xni : pas d'envoi au site fédéral");
  EXPECT_FALSE(rapide.nettoyer->IsEnabled());
  // Greyed but ticked: the box still shows the tournament's option, though nothing will be sent.
  EXPECT_TRUE(rapide.nettoyer->GetValue());
  EXPECT_FALSE(d->manuels[2].manuel->IsEnabled());
  for (const auto& l : d->lignes) EXPECT_TRUE(l.site->IsEnabled() && l.site->GetValue());
  ASSERT_NE(d->tous_site, nullptr);
  ASSERT_NE(d->tous_ffe, nullptr);
  EXPECT_TRUE(d->tous_site->GetValue());
  // Ticked although Rapide's box is not: that one is disabled and so not counted.
  EXPECT_TRUE(d->tous_ffe->GetValue());
  EXPECT_TRUE(d->bouton_tournois->IsEnabled());
  EXPECT_EQ(libelle(d->bouton_tournois), "Tournois sur " + D() + "...");
  EXPECT_EQ(aide(d->bouton_voir), p.adresse_brisquel());
  ui_essai::pomper(200ms);
  EXPECT_TRUE(fs::exists(ui_essai::capturer(d, "common3", "publier")));

  // The "Tous" boxes drive their column and follow it; disabled boxes take no part.
  cliquer(d->tous_site);
  for (const auto& l : d->lignes) EXPECT_FALSE(l.site->GetValue());
  // Clearing one box clears "Tous"; ticking it again brings "Tous" back, as the enabled boxes are
  // then all ticked.
  cliquer(blitz.ffe);
  EXPECT_FALSE(d->tous_ffe->GetValue());
  cliquer(blitz.ffe);
  EXPECT_TRUE(d->tous_ffe->GetValue());
  // The column was cleared above, so Open is now its only ticked box and "Tous" stays off.
  cliquer(open.site);
  EXPECT_FALSE(d->tous_site->GetValue());
  // Twice, off then on: the second pass would tick Rapide if the disabled box were not left out.
  cliquer(d->tous_ffe);
  cliquer(d->tous_ffe);
  EXPECT_FALSE(rapide.ffe->GetValue());
  // The first list holds the tags for the event site, the second those for the federation site.
  EXPECT_EQ(d->choix(),
            (std::pair<std::vector<std::string>, std::vector<std::string>>{{"Open"}, {"Open", "Blitz"}}));

  // Only what changed since opening is recorded, with its tournament.
  cliquer(open.nettoyer);
  cliquer(open.nettoyer);
  cliquer(blitz.nettoyer);
  cliquer(d->manuels[0].manuel);
  d->enregistrer_options();
  // Asked from the controller again and not read from the boxes, so this shows what was recorded.
  const auto relus = p.tournois();
  EXPECT_TRUE(relus[0].nettoyer);
  EXPECT_FALSE(relus[1].nettoyer);
  EXPECT_TRUE(p.departage_manuel("Open"));
  EXPECT_FALSE(p.departage_manuel("Blitz"));

  // The two buttons must open two different addresses, in the order of the clicks: the
  // tournament's page, then the event's.
  cliquer(open.oeil);
  cliquer(d->bouton_voir);
  ASSERT_EQ(bureau->demandes.size(), 2u);
  EXPECT_EQ(bureau->demandes[0].arguments[0], p.adresse_ffe("Open"));
  EXPECT_EQ(bureau->demandes[1].arguments[0], p.adresse_brisquel());
  d->Destroy();
}

// First an event with neither account nor files, under three automatic periods; then one whose
// files exist but whose account is incomplete.
TEST_F(Publier, SansCompteSansTournoiEtPeriode) {
  struct Cas {
    int periode;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {650, "Publication automatique : toutes les 10 min (tous les tournois vers " + D() + ")"},
      {900, "Publication automatique : toutes les 15 min (tous les tournois vers " + D() + ")"},
      {0, "Pas de publication automatique (auto_publish d'event.xni)"}};
  Evenement vide = ev;
  vide.event_id.clear();
  vide.event_pass.clear();
  // The prefix makes each path point to no file, and a tournament without its file gets no row.
  for (auto& t : vide.tournois) t.fichier = "absent-" + t.fichier;
  for (const auto& [periode, texte] : cas) {
    vide.auto_publish = periode;
    // The second argument asks for an automatic publication, which makes the dialog show its
    // period; with the default the line does not exist.
    PublicationDe<ep::Publication> p(controleur(vide, true));
    // Built on the stack after `p`, so at the end of each pass the dialog is destroyed before the
    // publication it refers to.
    DialoguePublier d(cadre, p, "Qovi");
    ASSERT_NE(d.automatique, nullptr);
    EXPECT_EQ(libelle(d.automatique), texte);
    EXPECT_TRUE(d.lignes.empty());
    ASSERT_NE(d.sans_tournoi, nullptr);
    EXPECT_EQ(d.tous_site, nullptr);
    EXPECT_EQ(d.choix().first.size() + d.choix().second.size(), 0u);
  }

  // Files present, no account: every event-site box greyed, no "Tous" over them, the account line.
  Evenement sans_compte = ev;
  // The event keeps its password: a missing identifier alone is enough to grey the event-site
  // column.
  sans_compte.event_id.clear();
  // Rapide has no password either, so Open is left with the one enabled federation box, too few
  // for a "Tous" over the column.
  sans_compte.tournois[1].mot_de_passe.clear();
  fs::create_directories(dossier / "site");
  // Any target other than the default makes the dialog warn, with both names, where the
  // publication really goes.
  brisquel::definir_site("file://" + (dossier / "site").string());
  PublicationDe<ep::Publication> p(controleur(sans_compte));
  auto* d = common3::ui::cree<DialoguePublier>(cadre, p, "Qovi");
  d->Show();
  ASSERT_NE(d->avertissement, nullptr);
  // The first name is the current target and the second the default one.
  EXPECT_EQ(libelle(d->avertissement),
            "⚠ Publication vers " + brisquel::nom() + ", pas vers " + D() + " ([brisquel] site de qovi.xni)");
  EXPECT_EQ(d->avertissement->GetForegroundColour(), wxColour(200, 0, 0));
  for (const auto& l : d->lignes) EXPECT_FALSE(l.site->IsEnabled() || l.site->GetValue());
  EXPECT_EQ(d->tous_site, nullptr);
  EXPECT_EQ(d->tous_ffe, nullptr) << "one federation box enabled";
  ASSERT_NE(d->sans_compte, nullptr);
  EXPECT_EQ(libelle(d->sans_compte), D() +
                                         " : identifiant ou mot de passe de l'événement absent ([brisquel] "
                                         "event_id et event_pass d'event.xni)");
  EXPECT_FALSE(d->bouton_tournois->IsEnabled());
  EXPECT_FALSE(d->bouton_voir->IsEnabled());
  EXPECT_EQ(aide(d->bouton_voir), "Pas d'identifiant d'événement ([brisquel] event_id d'event.xni)");
  EXPECT_EQ(d->automatique, nullptr);
  EXPECT_TRUE(d->choix().first.empty());
  ui_essai::pomper(200ms);
  EXPECT_TRUE(fs::exists(ui_essai::capturer(d, "common3", "publier_sans_compte")));
  d->Destroy();
}

// From the event page's command to the sites: the options changed in the dialog are sent with, Blitz is
// refused by the federation site and the report lists it.
TEST_F(Publier, DepuisLaPageUnTournoiEchoue) {
  // Each entry is a number and the password accepted for it. Open sends mdpA and gets in; Blitz
  // sends "mauvais" where "autre" is expected, so it is refused.
  db::publication::test::FauxSiteFederal federal(dossier / "federal", {"12345:mdpA", "222:autre"});
  auto* page = common3::ui::cree<common3::ui::EvenementPage>(cadre, *hote, common3::lire(ev.chemin));
  cadre->Layout();
  // Cancelled: nothing recorded, nothing sent.
  reponses.agir([](wxDialog& boite) {
    // An option is changed before cancelling, to prove that the change goes no further than the
    // box.
    cliquer(dynamic_cast<DialoguePublier&>(boite).lignes[0].nettoyer);
    return wxID_CANCEL;
  });
  page->publier();
  EXPECT_FALSE(page->publication_en_cours);
  // Read by a new controller, so the value comes from the file and not from the dialog.
  EXPECT_TRUE(PublicationDe<ep::Publication>(controleur(ev)).tournois()[0].nettoyer);
  // Forgets the cancelled dialog, so the indexes below start at the second attempt.
  reponses.vues.clear();

  reponses.agir([](wxDialog& boite) {
    auto& d = dynamic_cast<DialoguePublier&>(boite);
    // Changes Open's option and takes Rapide off the event site. Rapide has no password either, so
    // it is sent nowhere and must be missing from the report.
    cliquer(d.lignes[0].nettoyer);
    cliquer(d.lignes[2].site);
    return wxID_OK;
  });
  page->publier();
  // `publier` returns before the sending is over. Two views are awaited: the dialog itself, then
  // the report shown at the end.
  ASSERT_TRUE(ui_essai::attendre_que([&] { return reponses.vues.size() == 2; }, 60s));
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Publier");
  const std::string rapport = reponses.vues[1].message;
  EXPECT_EQ(reponses.vues[1].titre, "Qovi - Publier");
  // One tournament's refusal must not stop the rest: the event site and Open succeed beside
  // Blitz's failure.
  EXPECT_NE(rapport.find("✓ " + D()), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("✓ Site fédéral : Open envoyé"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("✗ Site fédéral : Blitz : connexion refusée"), std::string::npos) << rapport;
  EXPECT_EQ(rapport.find("Rapide"), std::string::npos) << rapport;
  EXPECT_FALSE(page->publication_en_cours);

  EXPECT_TRUE(fs::exists(federal.recus / "open.dade"));
  const auto sur_site = brisquel::tournois("12.3", "secret");
  // Open and Blitz: a refusal by the federation does not keep Blitz from the event site.
  ASSERT_EQ(sur_site.size(), 2u);
  auto lu = PublicationDe<ep::Publication>(controleur(ev)).tournois();
  // The changed option was recorded. Open counts as unmodified since it was received, while Blitz
  // was refused and still has to be sent.
  EXPECT_FALSE(lu[0].nettoyer);
  EXPECT_FALSE(lu[0].modifie);
  EXPECT_TRUE(lu[1].modifie);
}

// Lists what the site holds, then tries the removal four ways: by its button state, answered no,
// answered yes, and refused by the site.
TEST_F(Publier, TournoisSurLeSiteListerEtRetirer) {
  deposer("Open", "Open d'été", 1, "2026-11-03T15:44:59");
  deposer("Blitz", "Blitz", 2, "");
  // A tag the event does not have: its row is marked, and the confirmation does not say it will be
  // sent again.
  deposer("Ancien", "Ancien open", 3, "2026-07-04T10:00:00");
  PublicationDe<ep::Publication> p(controleur(ev));

  // Through the publishing dialog's button, modal.
  DialoguePublier publier(cadre, p, "Qovi");
  // The dialog is modal, so its content is checked inside this reaction, registered before the
  // click that opens it.
  reponses.agir([](wxDialog& boite) {
    auto& d = dynamic_cast<DialogueTournoisBrisquel&>(boite);
    EXPECT_EQ(d.liste->GetCount(), 3u);
    return wxID_CANCEL;
  });
  cliquer(publier.bouton_tournois);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Tournois sur " + D());
  reponses.vues.clear();

  auto* d = common3::ui::cree<DialogueTournoisBrisquel>(cadre, p, "Qovi");
  d->Show();
  ASSERT_EQ(d->liste->GetCount(), 3u);
  // The date is shown as day/month hour:minute: 2026-11-03T15:44:59 becomes 03/11 15:44. An empty
  // date leaves empty brackets, as for Blitz.
  EXPECT_EQ(utf8(d->liste->GetString(0)), "Open  -  Open d'été  (03/11 15:44)");
  EXPECT_EQ(utf8(d->liste->GetString(1)), "Blitz  -  Blitz  ()");
  EXPECT_EQ(utf8(d->liste->GetString(2)), "Ancien  -  Ancien open  (04/07 10:00)   [absent de l'événement]");
  EXPECT_EQ(libelle(d->etat), "3 tournois sur " + D());
  EXPECT_FALSE(d->retirer->IsEnabled());
  ui_essai::pomper(200ms);
  EXPECT_TRUE(fs::exists(ui_essai::capturer(d, "common3", "tournois_brisquel")));

  // The button follows the ticks: enabled with the first one, greyed again when none is left.
  cocher(d->liste, 0);
  EXPECT_TRUE(d->retirer->IsEnabled());
  cocher(d->liste, 0, false);
  EXPECT_FALSE(d->retirer->IsEnabled());
  for (unsigned i : {0u, 1u, 2u}) cocher(d->liste, i);

  // No: nothing removed, the marks stay.
  reponses.repondre(wxID_NO);
  d->_retirer();
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Retirer des tournois");
  EXPECT_EQ(
      reponses.vues[0].message,
      "Retirer de " + D() +
          " :\n\n  Open  -  Open d'été\n  Blitz  -  Blitz\n  Ancien  -  Ancien open\n\nOpen, Blitz : encore "
          "dans l'événement (event.xni), renvoyés par la publication suivante.");
  // Asked from the site directly, past the dialog, to prove that nothing was removed.
  EXPECT_EQ(brisquel::tournois("12.3", "secret").size(), 3u);
  EXPECT_TRUE(d->liste->IsChecked(2));

  // Yes over two: what the site still holds, nothing ticked.
  cocher(d->liste, 0, false);
  reponses.repondre(wxID_YES);
  d->_retirer();
  // Of the two removed, Blitz alone is still in the event, so the sentence names it and turns
  // singular.
  EXPECT_NE(reponses.vues.back().message.find("\n\nBlitz : encore dans l'événement (event.xni), renvoyé par"),
            std::string::npos);
  // The list was read again after the removal: Open remains, without a tick carried over from its
  // old position.
  ASSERT_EQ(d->liste->GetCount(), 1u);
  EXPECT_EQ(d->tournois[0].tag, "Open");
  EXPECT_EQ(libelle(d->etat), "1 tournoi sur " + D());
  EXPECT_FALSE(d->liste->IsChecked(0));
  EXPECT_FALSE(d->retirer->IsEnabled());

  // Removed behind the dialog's back: the site refuses, the list is read again.
  cocher(d->liste, 0);
  brisquel::retirer("12.3", "secret", {"Open"});
  // Two answers for two boxes: yes to the confirmation, then OK to the error message.
  reponses.repondre(wxID_YES).repondre(wxID_OK);
  d->_retirer();
  // Four boxes since the list was cleared: the confirmation refused, the two accepted, and the
  // error, at index 3.
  ASSERT_EQ(reponses.vues.size(), 4u);
  EXPECT_EQ(reponses.vues[3].titre, "Qovi - Retirer des tournois");
  EXPECT_NE(reponses.vues[3].message.find("Tournoi inconnu"), std::string::npos) << reponses.vues[3].message;
  // The list is refreshed even though the removal failed, so the row of a tournament already gone
  // disappears.
  EXPECT_EQ(d->liste->GetCount(), 0u);
  EXPECT_EQ(libelle(d->etat), "Aucun tournoi au format 2 sur " + D());
  d->Destroy();

  // A refused login: an empty list, the reason in red.
  Evenement refuse = ev;
  // A wrong password alone; the identifier stays right, so it is the login that fails.
  refuse.event_pass = "faux";
  PublicationDe<ep::Publication> q(controleur(refuse));
  DialogueTournoisBrisquel echec(cadre, q, "Qovi");
  EXPECT_EQ(echec.liste->GetCount(), 0u);
  EXPECT_FALSE(libelle(echec.etat).empty());
  EXPECT_EQ(echec.etat->GetForegroundColour(), wxColour(190, 30, 30));
  EXPECT_FALSE(echec.retirer->IsEnabled());
  std::string long_texte;
  // Sixty copies of a 22-character phrase, some 1300 characters, far too long for one line of the
  // dialog.
  for (int i = 0; i < 60; ++i) long_texte += "le site ne répond pas ";
  echec._afficher({}, long_texte);
  // The text has to be broken into lines that stay within the width of the list, or it would
  // stretch the dialog.
  EXPECT_NE(libelle(echec.etat).find('\n'), std::string::npos);
  EXPECT_LE(echec.etat->GetSize().GetWidth(), echec.liste->GetSize().GetWidth());
}

}  // namespace
}  // namespace qovi::app

// This program stands for the desktop manager when the federation send starts children of it.
int main(int argc, char** argv) {
  // Comes before the test framework: started as a child, the program does that one task and
  // returns its code, instead of running the tests again.
  if (auto code = qovi::db::executer_option_enfant(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  // Reached when the arguments hold no child option.
  return RUN_ALL_TESTS();
}
