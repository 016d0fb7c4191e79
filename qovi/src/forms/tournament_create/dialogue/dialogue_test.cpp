// The tournament dialog built on real tournament files under the virtual X server: where its values come
// from in the three uses, the pages it keeps, the type list, the rounds field's keys, Ctrl+S and Escape,
// and a tournament created through the main window.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "acceleration/acceleration.h"
#include "essai/essai_ui.h"
#include "tournoi/onglet/essai_fenetre.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "fichier/formats.h"
#include "publication/parametres/parametres_publication.h"
#include "reference/complement.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "tiebreak_rows/lignes_departages.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournoi/onglet/modules_onglet.h"
#include "texte_ui.h"
#include "web/chiffre/chiffre.h"

namespace qovi::forms::tournament_create {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
namespace ui_essai = common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

// Reads the entries in display order, so the tests check sorting as well as content.
std::vector<std::string> entrees(wxChoice* liste) {
  std::vector<std::string> textes;
  for (unsigned i = 0; i < liste->GetCount(); ++i) textes.push_back(utf8(liste->GetString(i)));
  return textes;
}

std::string texte(TournamentCreateDialog& d, const std::string& nom) {
  return utf8(d.ctrl<wxTextCtrl>(nom)->GetValue());
}

struct Dialogue : essai::FenetreQovi {
  // The dialog takes a plain pointer, so the test must hold the result for longer than the dialog
  // built on it.
  std::unique_ptr<db::Tournoi> ouvrir(const std::string& chemin) {
    return std::make_unique<db::Tournoi>(chemin);
  }
  // Lives for the whole test: boxes add up in it, and answers can be queued before the box opens.
  ui_essai::Reponses reponses;
};

// With neither a tournament nor a model, what the dialog shows must come from the defaults and
// today's date.
TEST_F(Dialogue, NouveauTournoiValeursParDefautEtPagesGardees) {
  TournamentCreateDialog d(nullptr);
  EXPECT_EQ(utf8(d.GetTitle()), "Création d'un Tournoi");
  EXPECT_EQ(texte(d, "TextDateDebut"), utf8(wxDateTime::Today().Format(wx("%d/%m/%Y"))));
  auto* type = d.ctrl<wxChoice>("ComboTournoiType");
  // The ten standard types. The editing test below finds an eleventh when the stored pair is not
  // among them.
  EXPECT_EQ(type->GetCount(), 10u);
  EXPECT_EQ(utf8(type->GetStringSelection()), "Suisse - Standard");
  EXPECT_FALSE(d.bouton_systeme->IsShown());
  EXPECT_EQ(utf8(d.rondes->GetValue()), "7");
  // The clubs are gathered from players, and a new tournament has no source to take them from.
  EXPECT_TRUE(d.ctrl<wxChoice>("ComboPrixClub")->IsEmpty());
  EXPECT_EQ(utf8(d.points_exempt->GetStringSelection()), "1 point");
  EXPECT_EQ(utf8(d.apercu_table->GetLabel()), "1, 2, 3...");
  const auto deps = d.departages();
  ASSERT_EQ(deps.size(), 5u);
  EXPECT_EQ(deps[3], "");
  EXPECT_EQ(deps[4], "");
  auto* notebook = d.ctrl<wxNotebook>("TabTournoi");
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < notebook->GetPageCount(); ++i)
    pages.push_back(utf8(notebook->GetPage(i)->GetName()));
  // Compared by name and in order, so a page that comes back or moves is noticed.
  EXPECT_EQ(pages, (std::vector<std::string>{"TabGeneralites", "TabDepartages", "TabHoraires"}));
  EXPECT_FALSE(d.ctrl("TextPrixTotal")->IsShown());
  EXPECT_FALSE(d.ctrl("ComboDep1")->IsShown());
  EXPECT_FALSE(d.ctrl("UpDownNbrRondes")->IsShown());
  // The import and copy buttons exist when a tournament is being created; the editing test expects
  // both to be null.
  EXPECT_NE(d.bt_import, nullptr);
  EXPECT_NE(d.bt_copie, nullptr);
  EXPECT_TRUE(d.ctrl<wxTextCtrl>("TextPrixTotal")->IsEditable() == false);
  d.Show();
  // Lets the event loop run, since the focus and the deferred steps of the constructor do not take
  // effect before that.
  ui_essai::pomper(200ms);
  EXPECT_EQ(wxWindow::FindFocus(), d.ctrl("TextHomologation"));
  EXPECT_TRUE(fs::exists(ui_essai::capturer(&d, "qovi", "tournoi_generalites")));
  // Brings the tie-breaks page to the front for the second capture.
  notebook->SetSelection(1);
  EXPECT_TRUE(fs::exists(ui_essai::capturer(&d, "qovi", "tournoi_departages")));
}

TEST_F(Dialogue, DuplicationPrendLeModeleSaufSonIdentite) {
  const auto chemin = tournoi("Open A", 4);
  {
    // The inner block closes this tournament before the side settings are written and the file is
    // opened again as a model.
    db::Tournoi t(chemin);
    t.set_infos({{"Homologation", "55123"}, {"UserRef", "moi"}, {"Lieu", "Nice"}, {"Pairing", "Standard"}});
    // The four clubs are Nice, an empty one, Cannes and Nice again. The list must drop the empty
    // one and the duplicate and sort the rest, giving Cannes then Nice.
    t.modifier_joueur(t.liste_joueurs()[0]->ref, {{"Club", std::string("Nice")}});
    t.modifier_joueur(t.liste_joueurs()[1]->ref, {{"Club", std::string("")}});
    t.modifier_joueur(t.liste_joueurs()[2]->ref, {{"Club", std::string("Cannes")}});
    t.modifier_joueur(t.liste_joueurs()[3]->ref, {{"Club", std::string("Nice")}});
  }
  db::acceleration::enregistrer_systeme(chemin, "Baku");
  db::exempt::definir(chemin, 0.5);
  // Declared before the dialog, so it is destroyed after it.
  auto modele = ouvrir(chemin);
  TournamentCreateDialog d(nullptr, nullptr, modele.get());
  EXPECT_EQ(utf8(d.GetTitle()), "Dupliquer : Open A");
  // The model's own number, 55123, identifies that tournament and must not pass to the duplicate.
  EXPECT_EQ(texte(d, "TextHomologation"), "");
  EXPECT_EQ(texte(d, "TextLieu"), "Nice");
  // The file says "Standard"; the acceleration saved beside it turns the selection into the Baku
  // entry.
  EXPECT_EQ(utf8(d.ctrl<wxChoice>("ComboTournoiType")->GetStringSelection()), "Suisse - Accéléré Baku");
  EXPECT_EQ(entrees(d.ctrl<wxChoice>("ComboPrixClub")), (std::vector<std::string>{"Cannes", "Nice"}));
  EXPECT_EQ(utf8(d.points_exempt->GetStringSelection()), "½ point");
}

TEST_F(Dialogue, EditionMontreLeTournoiTelQuIlEst) {
  const auto chemin = tournoi("Rapide", 2, 9);
  {
    db::Tournoi t(chemin);
    // This pair of genre and pairing is not in the standard list, and "trois" cannot be read as a
    // number. Both must survive being shown in the dialog.
    t.set_infos({{"Genre", "ToutesRondes"},
                 {"Pairing", "Haley"},
                 {"DateRd2", "2026-05-12 14:30:00"},
                 {"ClassementClubNbrMini", "trois"}});
  }
  // The format gives the letter and the setting gives the first number, so the preview starts at
  // A101.
  db::numerotation::definir(chemin, "A999", db::Valeur(std::int64_t{101}));
  auto t = ouvrir(chemin);
  TournamentCreateDialog d(nullptr, t.get());
  EXPECT_EQ(utf8(d.GetTitle()), "Rapide");
  EXPECT_EQ(d.bt_import, nullptr);
  EXPECT_EQ(d.bt_copie, nullptr);
  auto* type = d.ctrl<wxChoice>("ComboTournoiType");
  EXPECT_EQ(type->GetCount(), 11u);
  // The stored type is added after the ten standard entries, at index 10, and selected there, so
  // that saving does not silently change it.
  EXPECT_EQ(type->GetSelection(), 10);
  EXPECT_EQ(d.type_choisi(), (std::pair<std::string, std::string>{"ToutesRondes", "Haley"}));
  EXPECT_EQ(texte(d, "TextDateRd02"), "12/05/2026 14:30");
  EXPECT_EQ(utf8(d.rondes->GetValue()), "9");
  EXPECT_EQ(utf8(d.apercu_table->GetLabel()), "A101, A102, A103...");
  // The unreadable "trois" is noted here, which lets the save leave the variable alone unless the
  // spin is changed.
  EXPECT_EQ(d.spins_ignores.count("UpDownClubNbrJoueurs"), 1u);
  d.Show();
  ui_essai::pomper(200ms);
  // An edited tournament starts on its name, a new one on the homologation number.
  EXPECT_EQ(wxWindow::FindFocus(), d.ctrl("TextNom"));
}

// What a key does in the rounds field: true when it reaches the field.
bool passe(wxTextCtrl* champ, int code, wxChar unicode, bool ctrl = false) {
  // The key event is built by hand and given straight to the field's handlers. The skip flag then
  // tells whether they let the key through.
  wxKeyEvent evt(wxEVT_CHAR);
  evt.m_keyCode = code;
  evt.m_uniChar = unicode;
  evt.m_controlDown = ctrl;
  evt.SetEventObject(champ);
  champ->GetEventHandler()->ProcessEvent(evt);
  return evt.GetSkipped();
}

TEST_F(Dialogue, LeChampDesRondesNePrendQueDesChiffres) {
  TournamentCreateDialog d(nullptr);
  struct Cas {
    int code;
    wxChar unicode;
    bool ctrl;
    bool attendu;
  };
  // Digits, editing and movement keys and Ctrl shortcuts pass; letters, the space and the minus
  // sign do not. Key code and character are given separately because the two can differ.
  const Cas cas[] = {
      {'7', '7', false, true},
      {'a', 'a', false, false},
      {' ', ' ', false, false},
      {'-', '-', false, false},
      {WXK_BACK, WXK_BACK, false, true},
      {WXK_DELETE, WXK_DELETE, false, true},
      {WXK_LEFT, WXK_NONE, false, true},
      {WXK_HOME, WXK_NONE, false, true},
      {'v', 'v', true, true},
      // GTK gives an accented letter no key code: its character still decides.
      {0, wxChar(0xE9), false, false},
      {WXK_TAB, WXK_TAB, false, true},
  };
  for (const auto& c : cas)
    EXPECT_EQ(passe(d.rondes, c.code, c.unicode, c.ctrl), c.attendu) << c.code << " " << int(c.unicode);
  // Sweeps the codes from 32 to 299, leaving out the digits and Delete, which are allowed. The
  // navigation keys have codes from 300 up in wxWidgets, so they are not touched.
  for (int k = 32; k < 300; ++k)
    if ((k < '0' || k > '9') && k != WXK_DELETE) {
      // Below 256 the code doubles as the character; above that, the event carries no character.
      EXPECT_FALSE(passe(d.rondes, k, k < 256 ? wxChar(k) : wxChar(WXK_NONE))) << k;
    }
}

TEST_F(Dialogue, CtrlSEnregistreEtLesAutresTouchesPassent) {
  TournamentCreateDialog d(nullptr);
  // An empty name makes the save stop at its check, so this test gets no further than the error
  // box.
  d.ctrl<wxTextCtrl>("TextNom")->ChangeValue(wxString());
  // Calls the handler directly, without a real key press. True means the key was passed on, false
  // that the dialog kept it.
  const auto touche = [&](int code, bool ctrl) {
    wxKeyEvent evt(wxEVT_CHAR_HOOK);
    evt.m_keyCode = code;
    evt.m_controlDown = ctrl;
    d._on_key(evt);
    return evt.GetSkipped();
  };
  EXPECT_TRUE(touche('S', false));
  EXPECT_TRUE(touche('A', true));
  // The answer must be queued first, because the box blocks the call that opens it.
  reponses.repondre(wxID_OK);
  EXPECT_FALSE(touche('S', true));  // saving refused the empty name: one error box
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_NE(reponses.vues[0].message.find("Le Tournoi doit avoir un Nom"), std::string::npos);
}

TEST_F(Dialogue, DescendantsEnProfondeurChaqueParentAvantSesEnfants) {
  TournamentCreateDialog d(nullptr);
  const auto tous = TournamentCreateDialog::_descendants(d.ctrl("TabGeneralites"));
  // A window's index in the flat list, so that the order of two windows can be compared.
  const auto position = [&](wxWindow* w) { return std::find(tous.begin(), tous.end(), w) - tous.begin(); };
  // The password field contains its own inner text field, which gives a parent and child pair to
  // check.
  EXPECT_LT(position(d.mdp_ffe), position(d.mdp_ffe->masque));
  // A label has no children, and the empty result shows that the starting window is not listed.
  EXPECT_TRUE(TournamentCreateDialog::_descendants(d.ctrl("Label15")).empty());
}

TEST_F(Dialogue, CreationParLaFenetrePrincipale) {
  auto& frame = construire();
  ui_essai::ChoixRemplace choix;
  // The password part depends on the encryption pieces being present, so it is skipped where they
  // are not and the rest is still tested.
  const bool chiffrement = common3::web::chiffre::pieces_presentes();
  const fs::path chemin = dossier / "tournois" / "nouveau.dade";
  // The target folder has to exist before the chooser's answer points into it.
  fs::create_directories(chemin.parent_path());
  choix->reponses.push_back({chemin});
  // Runs while the dialog is open, since the call that opens it does not return before it closes.
  // The value returned is the code the dialog ends with.
  reponses.agir([&](wxDialog& boite) {
    // Casting to a reference throws if another dialog appears, so the steps below cannot act on
    // the wrong window.
    auto& d = dynamic_cast<TournamentCreateDialog&>(boite);
    EXPECT_EQ(utf8(d.GetTitle()), "Création d'un Tournoi");
    // SetValue sends text events, as typing would, unlike the ChangeValue used to prepare other
    // tests.
    d.ctrl<wxTextCtrl>("TextNom")->SetValue(wx("Open de printemps"));
    d.ctrl<wxTextCtrl>("TextLieu")->SetValue(wx("Strasbourg"));
    auto* type = d.ctrl<wxChoice>("ComboTournoiType");
    type->SetStringSelection(wx("Suisse - Accéléré Baku"));
    d.rondes->SetValue(wx("9"));
    d.points_exempt->SetStringSelection(wx("½ point"));
    d.format_table->SetValue(wx("A999"));
    if (chiffrement) d.mdp_ffe->SetValue(wx("s3cret"));
    d.horaires.at(3).date->SetValue(wx("14/05/2026"));
    d.horaires.at(3).heure->SetValue(wx("14:00"));
    wxKeyEvent ctrl_s(wxEVT_CHAR_HOOK);
    ctrl_s.m_keyCode = 'S';
    ctrl_s.m_controlDown = true;
    d._on_key(ctrl_s);
    // A successful save has already ended the modal state and set its code. If the save was
    // refused the dialog is still modal, and cancelling lets the test go on to its checks instead
    // of hanging.
    return d.IsModal() ? wxID_CANCEL : d.GetReturnCode();
  });
  frame.nouveau_tournoi(nullptr);
  // The boxes seen are put together for the failure message, where they tell why no file was
  // created.
  std::string boites;
  for (const auto& b : reponses.vues) boites += b.classe + ": " + b.titre + " / " + b.message + "\n";
  ASSERT_TRUE(fs::exists(chemin)) << boites;
  const auto info = db::lire_info(chemin);
  EXPECT_EQ(info.at("Genre"), "Suisse");
  // The Baku choice is split on saving: the file holds "Standard", and the acceleration is read
  // from the side settings below.
  EXPECT_EQ(info.at("Pairing"), "Standard");
  EXPECT_EQ(info.at("NbrRondes"), "9");
  // Formatted before comparing, so the check does not depend on how the date is stored.
  EXPECT_EQ(db::format_date_heure(db::Valeur(info.at("DateRd3"))), "14/05/2026 14:00");
  const auto cote = db::complement::lire(chemin);
  EXPECT_EQ(cote.value("acceleration", std::string()), "Baku");
  EXPECT_EQ(db::exempt::points(chemin), 0.5);
  EXPECT_EQ(db::numerotation::reglage(chemin).first, "A999");
  if (chiffrement) {
    EXPECT_EQ(db::publication::mot_de_passe_tournoi(chemin), "s3cret");
  }
  // The new tournament must also have been opened in the main window, as its single panel.
  EXPECT_EQ(frame.panels().size(), 1u);
}

}  // namespace
}  // namespace qovi::forms::tournament_create
