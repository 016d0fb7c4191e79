// The group's texts, its dialog, the runner of its operations and its tab, in the real window under the
// virtual X server.
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/generic/msgdlgg.h>
#include <wx/textwrapper.h>
#include <wx/msgdlg.h>
#include <filesystem>
#include <thread>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/treelist.h>

#include "environs/adresses.h"
#include "essai_fenetre.h"
#include "essai/essai_ui.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "groupe/dialogue_groupe.h"
#include "groupe/fichier_etat.h"
#include "groupe/releves/fourche.h"
#include "groupe/reseau/faux_membre_essai.h"
#include "groupe/reseau/signature.h"
#include "groupe/executer_groupe.h"
#include "groupe/panneau_groupe.h"
#include "groupe/textes_groupe.h"
#include "possession.h"
#include "serveur/http/reponse_json.h"

namespace qw::fenetre::groupe_ui {
namespace {

using common3::ui::wx;

// Offsets are seconds relative to t, and units are cut, not rounded: 59.9 s gives 59 s and 3599 s
// gives 59 min. 90061 s is 25 h plus 61 s, hence "25 h 01": hours do not turn into days. A time 5
// s in the future counts as 0 s.
TEST(TextesGroupe, Depuis) {
  const double t = 1'000'000.0;
  const std::pair<double, const char*> cas[] = {{-59.9, "il y a 59 s"},
                                                {-60, "il y a 1 min"},
                                                {-3599, "il y a 59 min"},
                                                {-3600, "il y a 1 h 00"},
                                                {-90061, "il y a 25 h 01"},
                                                {5, "il y a 0 s"},
                                                {-(50 * 3600 + 7 * 60), "il y a 50 h 07"}};
  for (const auto& [decalage, attendu] : cas) EXPECT_EQ(depuis(t + decalage, t), attendu) << decalage;
  // A time of zero stands for no contact at all, not for a very old one.
  EXPECT_EQ(depuis(0.0, t), "jamais");
}

TEST(TextesGroupe, LigneTournoi) {
  const Json opa = {{"tag", "OPA"}, {"nom", "Open A"}, {"ronde", 3}, {"nbr_rondes", 9}};
  EXPECT_EQ(ligne_tournoi(opa, Json::array()), "OPA  Open A   ronde 3/9");
  // A round count of 0 hides the round altogether, while a missing "ronde" with 9 rounds planned
  // reads as 0/9.
  EXPECT_EQ(ligne_tournoi({{"tag", "OPA"}, {"nom", "Open A"}, {"nbr_rondes", 0}}, Json::array()),
            "OPA  Open A");
  EXPECT_EQ(ligne_tournoi({{"tag", "OPA"}, {"nom", "Open A"}, {"nbr_rondes", 9}}, Json::array()),
            "OPA  Open A   ronde 0/9");
  // The tag is the only key given: name and rounds may be absent, and the conflict is recognised
  // by the tag being in the second argument.
  EXPECT_EQ(ligne_tournoi({{"tag", "B"}}, Json::array({"B"})), "B     \u26a0 conflit de TAG : non partagé");
}

TEST(TextesGroupe, HeureEtLibelle) {
  const Json g = {{"id", "g1"}, {"reference", "r"}, {"ecart", 0.0}, {"membres", Json::array()}};
  // The member whose id equals the group's "reference" is the clock the others are compared with,
  // so it shows no offset.
  EXPECT_EQ(heure_membre({{"id", "r"}}, false, g), "référence");
  // A null offset is one not yet measured and gives an empty text, unlike 0.049 below, which is
  // close enough to be on time.
  EXPECT_EQ(heure_membre({{"id", "x"}, {"ecart", nullptr}}, false, g), "");
  // Offsets are shown to one decimal with a comma and an explicit sign: 1.26 gives "+1,3 s".
  const std::pair<double, const char*> cas[] = {{0.049, "à l'heure"}, {1.26, "+1,3 s"}, {-0.34, "-0,3 s"}};
  for (const auto& [ecart, attendu] : cas)
    EXPECT_EQ(heure_membre({{"id", "x"}, {"ecart", ecart}}, false, g), attendu);
  Json g2 = g;
  // For this PC the offset is read from the group's own "ecart" with its sign reversed: 2.0
  // becomes "-2,0 s".
  g2["ecart"] = 2.0;
  EXPECT_EQ(heure_membre({{"id", "moi"}}, true, g2), "-2,0 s");

  EXPECT_EQ(libelle_onglet({{"id", ""}}), "Groupe");
  Json deux = g;
  // "membres" does not hold this PC, so two entries make a count of 3. The state "inconnu" raises
  // no warning sign; "injoignable", set below, does.
  deux["membres"] = {{{"id", "a"}, {"etat", "en ligne"}}, {{"id", "b"}, {"etat", "inconnu"}}};
  EXPECT_EQ(libelle_onglet(deux), "Groupe (3)");
  deux["membres"][1]["etat"] = "injoignable";
  EXPECT_EQ(libelle_onglet(deux), "Groupe (3)  \u26a0");
}

TEST(TextesGroupe, OrdreDesMembres) {
  // Entry times decide the order: Premier (10) comes before this PC (20). A time of 0 is unknown
  // and goes last, not first, and the two such members are then ordered by name, Alpha before zed,
  // although the input has them the other way round.
  const Json g = {
      {"id", "g"},
      {"reference", "m"},
      {"ecart", 0.0},
      {"conflits", Json::array()},
      {"moi",
       {{"id", "m"},
        {"nom", "Moi"},
        {"adresse", "10.0.0.1:80"},
        {"entree", 20.0},
        {"etat", "en ligne"},
        {"tournois", {{{"tag", "A"}, {"nom", "Open"}}}}}},
      {"membres",
       {{{"id", "b"}, {"nom", "zed"}, {"entree", 0.0}, {"etat", "inconnu"}, {"dernier", 0.0}},
        {{"id", "a"}, {"nom", "Alpha"}, {"entree", 0.0}, {"etat", "injoignable"}, {"dernier", 0.0}},
        {{"id", "c"}, {"nom", "Premier"}, {"entree", 10.0}, {"etat", "en ligne"}, {"dernier", 0.0}}}}};
  const auto lignes = lignes_membres(g);
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0].membre, "Premier");
  EXPECT_EQ(lignes[1].membre, "Moi (moi)");
  EXPECT_EQ(lignes[1].etat, "en ligne");
  // This PC has no contact with itself, hence the dash, whereas a member with "dernier" at 0 reads
  // "jamais".
  EXPECT_EQ(lignes[1].contact, "—");
  EXPECT_EQ(lignes[1].heure, "référence");
  EXPECT_EQ(lignes[1].tournois, std::vector<std::string>{"A  Open"});
  EXPECT_EQ(lignes[2].membre, "Alpha");
  EXPECT_EQ(lignes[3].membre, "zed");
  EXPECT_EQ(lignes[3].contact, "jamais");
}

// The state file of group "Open" as this PC would hold it, under the name `moi`, recorded at `lieu`.
groupe::EtatGroupe etat_open(const std::string& moi, const std::string& lieu) {
  groupe::EtatGroupe etat;
  etat.id = "0123456789ab";
  etat.nom = "Open";
  etat.code = "code";
  etat.moi = groupe::Membre("aaaaaaaaaaaa", moi);
  // One call gives both halves of the identity: the first goes to the state's private key, the
  // second to the key this PC's member entry carries.
  std::tie(etat.cle_privee, etat.moi.cle) = groupe::nouvelle_identite();
  // lieu tells where the file was written. The tests pass either the file's real path, for this
  // PC's own group, or a foreign one, to imitate a copied folder.
  etat.lieu = groupe::lieu_etat(lieu);
  return etat;
}

// Gives each dialog test a shown frame as parent, so that the dialogs can be centred and take the
// focus without the whole application window.
class DialogueEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("qoviweb"));
    cadre->Show();
  }
  void TearDown() override { cadre->Destroy(); }
  // Returns the entry of champs that holds the focus, or null when it is elsewhere. Events are
  // pumped first because the X server grants the focus asynchronously.
  wxWindow* focus_dans(DialogueGroupe& d) {
    d.Show();
    pomper(100ms);
    wxWindow* f = wxWindow::FindFocus();
    for (const auto& [cle, champ] : d.champs)
      if (f == champ || f->GetParent() == champ) return champ;
    return nullptr;
  }
  static wxWindow* champ(DialogueGroupe& d, const std::string& cle) {
    for (const auto& [k, c] : d.champs)
      if (k == cle) return c;
    return nullptr;
  }
  // The affirmative button pressed: the dialog's checks run; the id it ends with, 0 while still open.
  static void valider(DialogueGroupe& d) {
    // The click is processed synchronously, so the checks and their warning boxes are over when
    // this returns. It goes through the button's own handler because on_ok is bound on the button.
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    clic.SetEventObject(d.FindWindow(wxID_OK));
    d.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(clic);
  }
  // For text and password fields only: the final cast is unchecked, and the address row of the
  // creation mode is a wxComboBox, which the tests set directly. ChangeValue sends no text event,
  // unlike SetValue.
  static void saisir(DialogueGroupe& d, const std::string& cle, const std::string& texte) {
    if (auto* m = dynamic_cast<common3::ui::ChampMotDePasse*>(champ(d, cle)))
      m->ChangeValue(wx(texte));
    else
      static_cast<wxTextCtrl*>(champ(d, cle))->ChangeValue(wx(texte));
  }
  wxFrame* cadre = nullptr;
};

TEST_F(DialogueEssai, CreationFocusEtCaptures) {
  DialogueGroupe d(cadre, false, "Open d'essai", "K7P2QX", "pc-salle");
  EXPECT_EQ(utf8(d.GetTitle()), "Créer un groupe");
  EXPECT_EQ(utf8(d.FindWindow(wxID_OK)->GetLabel()), "Créer");
  EXPECT_EQ(utf8(d.FindWindow(wxID_CANCEL)->GetLabel()), "Annuler");
  // The three values are filled, so the focus goes to the server's name as the one to confirm.
  EXPECT_EQ(focus_dans(d), champ(d, "membre"));
  // The code opens masked: the active inner control is the hidden-text one.
  EXPECT_EQ(dynamic_cast<common3::ui::ChampMotDePasse*>(champ(d, "code"))->_actif(),
            static_cast<common3::ui::ChampMotDePasse*>(champ(d, "code"))->masque);
  capturer(&d, "qoviweb", "dialogue_groupe_creer");
  d.Hide();

  // An empty group name comes before the server's name in the rows, so it takes the focus.
  DialogueGroupe sans_nom(cadre, false, "", "K7P2QX", "pc-salle");
  EXPECT_EQ(focus_dans(sans_nom), champ(sans_nom, "nom"));
  sans_nom.Hide();

  // The group name passed here has no row when joining: the first key is "adresse", left empty by
  // default and therefore focused.
  DialogueGroupe j(cadre, true, "ignoré", "", "pc-salle");
  EXPECT_EQ(utf8(j.GetTitle()), "Rejoindre un groupe");
  EXPECT_EQ(j.champs.front().first, "adresse");
  EXPECT_EQ(focus_dans(j), champ(j, "adresse"));
  capturer(&j, "qoviweb", "dialogue_groupe_rejoindre");
  j.Hide();
}

TEST_F(DialogueEssai, Verifications) {
  // Leaves code and server name empty, so that the steps below can fill the fields one at a time
  // and meet each check in turn.
  DialogueGroupe d(cadre, false, "Open", "", "");
  d.Show();
  Reponses reponses;
  // Spaces only: the field must count as empty once trimmed.
  saisir(d, "nom", "   ");
  // The answer is prepared before the press, because the warning box opens inside it.
  reponses.repondre(wxID_OK);
  valider(d);
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "Tous les champs sont à remplir.");
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE));
  EXPECT_TRUE(d.IsShown());
  pomper(50ms);
  EXPECT_EQ(focus_dans(d), champ(d, "nom"));

  saisir(d, "nom", "Open; B");
  reponses.repondre(wxID_OK);
  valider(d);
  EXPECT_EQ(focus_dans(d), champ(d, "code"));  // the first empty one: code and member both empty

  // A semicolon is accepted in the group's name and code; only the one in the server's name, next
  // line, stops the dialog.
  saisir(d, "code", "A;B");
  saisir(d, "membre", "Salle 2; annexe");
  reponses.repondre(wxID_OK);
  valider(d);
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_TRUE(d.IsShown());
  EXPECT_EQ(reponses.vues[2].message, "« ; » est interdit dans le nom du serveur.");

  // This PC's address, proposed from its interfaces, is checked as the members will use it.
  auto* adresse = dynamic_cast<wxComboBox*>(champ(d, "adresse"));
  ASSERT_NE(adresse, nullptr);
  // Blanks at both ends are kept in the field but must be gone from the values compared at the
  // end.
  saisir(d, "membre", "  Salle 2 \t");
  // The first already has a port and the second is a network range. Each gives one box, which
  // brings the count from 3 to 5.
  for (const char* fausse : {"192.168.1.20:8080", "10.0.0.1/24"}) {
    adresse->SetValue(wx(fausse));
    reponses.repondre(wxID_OK);
    valider(d);
    EXPECT_TRUE(d.IsShown()) << fausse;
    EXPECT_EQ(reponses.vues.back().message,
              "Adresse de ce PC incorrecte : une adresse IPv4 (192.168.1.20) ou un nom de PC, sans port.");
  }
  ASSERT_EQ(reponses.vues.size(), 5u);
  adresse->SetValue(wx(adresses_locales().front()));
  // No answer is prepared this time: a correct address must open no box, which the unchanged count
  // of 5 confirms.
  valider(d);
  EXPECT_EQ(reponses.vues.size(), 5u);
  EXPECT_FALSE(d.IsShown());  // closed with the affirmative result
  // The order matters: valeurs follows the rows, with this PC's address last on creation.
  const std::vector<std::pair<std::string, std::string>> attendu = {
      {"nom", "Open; B"}, {"code", "A;B"}, {"membre", "Salle 2"}, {"adresse", adresses_locales().front()}};
  EXPECT_EQ(d.valeurs(), attendu);
}

TEST_F(DialogueEssai, InfosAvecEtSansMotDePasse) {
  // No password is passed, which differs from the second dialog below: the field exists but is
  // empty and shows its hint.
  DialogueGroupe sans(cadre, false, "Open", "C", "M", true);
  EXPECT_EQ(utf8(sans.GetTitle()), "Infos du groupe");
  EXPECT_EQ(utf8(sans.FindWindow(wxID_OK)->GetLabel()), "Enregistrer");
  ASSERT_NE(sans.mdp_arbitre, nullptr);
  EXPECT_EQ(utf8(sans.mdp_arbitre->masque->GetHint()), "aucun");
  EXPECT_FALSE(sans.mdp_arbitre->masque->IsEditable());
  // Name, code and server name: the password row is not a value to send back.
  EXPECT_EQ(sans.valeurs().size(), 3u);

  DialogueGroupe avec(cadre, false, "Open", "C", "M", true, "secret");
  EXPECT_EQ(utf8(avec.mdp_arbitre->GetValue()), "secret");
  EXPECT_EQ(avec.mdp_arbitre->_actif(), avec.mdp_arbitre->masque);
  // The read-only password must not be among the mandatory fields, which would otherwise ask the
  // user for something that cannot be typed here.
  const auto obligatoires = avec.champs_obligatoires();
  for (wxTextCtrl* t : avec.mdp_arbitre->champs())
    EXPECT_EQ(std::find(obligatoires.begin(), obligatoires.end(), t), obligatoires.end());
  avec.Show();
  capturer(&avec, "qoviweb", "dialogue_groupe_infos");
  avec.Hide();
}

TEST_F(FenetreEssai, ExecuterEtOngletHorsGroupe) {
  // The window holds the tab under a general type; the cast fails with null if it is another kind
  // of panel, hence the assertion that follows.
  auto* onglet = dynamic_cast<PanneauGroupe*>(fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  EXPECT_EQ(utf8(onglet->titre->GetLabel()),
            "Aucun groupe\n(serveur arrêté : le démarrer pour créer ou rejoindre un groupe)");
  EXPECT_TRUE(entete_entier(*onglet));
  // With the server stopped no group action is possible, not even creating or joining.
  for (const char* b : {"creer", "rejoindre", "infos", "quitter"})
    EXPECT_FALSE(onglet->boutons.at(b)->IsEnabled());
  EXPECT_EQ(onglet->_libelle, "Groupe");

  Reponses reponses;
  reponses.repondre(wxID_OK);
  bool lancee = false;
  // The refusal comes before the operation is started: the lambda that would make the coroutine is
  // not even called, so lancee stays false. The message has no type name in front, as for any
  // Refus.
  EXPECT_FALSE(executer(fenetre.get(), fenetre->groupe, [&]() -> asio::awaitable<Json> {
    lancee = true;
    co_return Json();
  }));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].message, "Le serveur doit être démarré.");
  EXPECT_FALSE(lancee);

  ASSERT_TRUE(charger());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  onglet->maj();
  EXPECT_EQ(utf8(onglet->titre->GetLabel()), "Aucun groupe");
  // Outside a group a running server allows only the two ways in; changing or leaving needs a
  // group.
  EXPECT_TRUE(onglet->boutons.at("creer")->IsEnabled());
  EXPECT_TRUE(onglet->boutons.at("rejoindre")->IsEnabled());
  EXPECT_FALSE(onglet->boutons.at("infos")->IsEnabled());
  EXPECT_FALSE(onglet->boutons.at("quitter")->IsEnabled());
  EXPECT_EQ(onglet->liste->GetFirstItem().IsOk(), false);

  reponses.repondre(wxID_OK);
  EXPECT_FALSE(executer(fenetre.get(), fenetre->groupe, []() -> asio::awaitable<Json> {
    throw std::invalid_argument("boum");
    // Not reached, but needed: co_return makes the lambda a coroutine, so the exception is thrown
    // when it is run and not when it is called.
    co_return Json();
  }));
  EXPECT_EQ(reponses.vues.back().message, "std::invalid_argument : boum");
  EXPECT_TRUE(executer(fenetre.get(), fenetre->groupe, []() -> asio::awaitable<Json> { co_return Json(); }));
  // Still two boxes: a successful operation shows nothing.
  EXPECT_EQ(reponses.vues.size(), 2u);

  // After the stop, the tab no longer follows the server.
  onglet->arreter();
  fenetre->arreter();
  // Long enough for a late refresh to show. The title must not get back the "serveur arrêté" line
  // it had at the start of the test.
  pomper(1500ms);
  EXPECT_EQ(utf8(onglet->titre->GetLabel()), "Aucun groupe");
}

// An event folder copied from another member's PC, its group state file with it: the tab says this PC
// is in no group under that member's name, and how to join. Control: the same file written here is the
// group.
TEST_F(FenetreEssai, OngletDUnDossierCopie) {
  auto* onglet = dynamic_cast<PanneauGroupe*>(fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  const auto chemin = groupe::chemin_etat(ev.chemin_evenement().string());
  // The recorded place is a path that is not this file's, which is what marks the folder as
  // copied. The file is written before loading, since loading is what reads it.
  groupe::EtatGroupe etat = etat_open("PC-B", "/ailleurs/web_event.xni");
  groupe::ecrire_etat_groupe(chemin, etat);
  ASSERT_TRUE(charger());
  fenetre->afficher_groupe();
  onglet->maj();
  const auto ligne = onglet->texte_ligne;
  EXPECT_NE(ligne.find("⚠ Ce dossier d'événement est une copie de celui de « PC-B » (groupe « Open »)"),
            std::string::npos)
      << ligne;
  EXPECT_NE(ligne.find("rejoignez-le comme nouveau PC (« Rejoindre un groupe... »)"), std::string::npos);
  EXPECT_NE(ligne.find("ou servez cette copie seule (« Servir cette copie seule... »)"), std::string::npos);
  // rfind with position 0 tests the beginning of the title only: it may be followed by more text.
  EXPECT_EQ(utf8(onglet->titre->GetLabel()).rfind("Aucun groupe", 0), 0u);
  EXPECT_TRUE(attendre_message("Groupe : Ce dossier d'événement est une copie")) << messages();
  // Whole at the window's default width, once the tab refreshed.
  onglet->maj();
  EXPECT_TRUE(entete_entier(*onglet))
      << onglet->titre->GetSize().x << " < " << onglet->titre->GetBestSize().x;
  capturer(fenetre.get(), "qoviweb", "groupe_dossier_copie");
  // The other way out: the copy served as an event of its own, its copied group file gone.
  EXPECT_TRUE(onglet->boutons.at("servir_copie")->IsShown());
  {
    Reponses reponses;
    // Agrees to the confirmation that servir_copie asks for; the block limits the prepared answer
    // to that call.
    reponses.repondre(wxID_YES);
    fenetre->servir_copie();
  }
  onglet->maj();
  EXPECT_FALSE(onglet->boutons.at("servir_copie")->IsShown());
  EXPECT_EQ(onglet->texte_ligne.find("copie"), std::string::npos);
  // The group file must be gone from the disk, not merely ignored, or the next load would find the
  // copy again.
  EXPECT_FALSE(std::filesystem::exists(chemin));

  // The control case: the same state, with its real path as recorded place, must be taken as this
  // PC's own group.
  etat.lieu = groupe::lieu_etat(chemin);
  groupe::ecrire_etat_groupe(chemin, etat);
  fenetre->charger(ev.chemin_evenement());
  // The tab is refreshed in each attempt, because the group becomes active some time after the
  // load; ten seconds is the limit.
  EXPECT_TRUE(attendre_que(
      [&] {
        onglet->maj();
        return utf8(onglet->titre->GetLabel()).rfind("Groupe : Open", 0) == 0;
      },
      10s))
      << utf8(onglet->titre->GetLabel());
  EXPECT_EQ(onglet->texte_ligne.find("copie"), std::string::npos);
  EXPECT_FALSE(onglet->boutons.at("servir_copie")->IsShown());
}

// A member seen twice (read back from the state file): the tab offers "Lever la garde...", which lists both
// addresses; the arbiter picks the first: the hold ends, the button goes, the state file keeps no double.
TEST_F(FenetreEssai, LeverLaGardeDepuisLOnglet) {
  auto* onglet = dynamic_cast<PanneauGroupe*>(fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  const auto chemin = groupe::chemin_etat(ev.chemin_evenement().string());
  groupe::EtatGroupe etat = etat_open("PC-A", chemin);
  groupe::Membre b("bbbbbbbbbbbb", "PC-B");
  // The address in the member's entry and the one in doubles, keyed by the member's id, are the
  // two places where a "PC-B" answers. Both must be offered to the arbiter.
  b.adresse = "127.0.0.1:1";
  b.cle = groupe::nouvelle_identite().second;
  etat.membres.push_back(b);
  etat.doubles[b.id] = "127.0.0.1:2";
  // Written before loading: the hold has to be restored from the file, without any exchange with a
  // real member.
  groupe::ecrire_etat_groupe(chemin, etat);
  ASSERT_TRUE(charger());
  ASSERT_TRUE(demarrer_serveur());
  fenetre->afficher_groupe();
  onglet->maj();
  EXPECT_TRUE(onglet->bouton_garde->IsShown());
  EXPECT_NE(onglet->texte_ligne.find("« Lever la garde... »"), std::string::npos);
  // No comparison of the two files known: the one advice there is.
  EXPECT_NE(onglet->texte_ligne.find("Sur le PC qui n'est pas « PC-B » : « Quitter le groupe »"),
            std::string::npos)
      << onglet->texte_ligne;
  capturer(fenetre.get(), "qoviweb", "groupe_lever_la_garde");
  std::vector<std::string> proposes;
  {
    Reponses reponses;
    // The handler receives the open dialog in place of a plain answer, so it can read the choices
    // before picking one. The cast to a reference throws if another kind of dialog opens.
    reponses.agir([&](wxDialog& d) {
      auto& choix = dynamic_cast<wxSingleChoiceDialog&>(d);
      for (auto* enfant : choix.GetChildren())
        if (auto* liste = dynamic_cast<wxListBox*>(enfant))
          for (unsigned i = 0; i < liste->GetCount(); ++i) proposes.push_back(utf8(liste->GetString(i)));
      choix.SetSelection(0);
      return wxID_OK;
    });
    onglet->lever_garde();
  }
  EXPECT_EQ(proposes, (std::vector<std::string>{"« PC-B » est le qoviweb de 127.0.0.1:1",
                                                "« PC-B » est le qoviweb de 127.0.0.1:2"}));
  EXPECT_TRUE(attendre_message("Groupe : PC-B est le qoviweb de 127.0.0.1:1, pas celui de 127.0.0.1:2"))
      << messages();
  onglet->maj();
  EXPECT_FALSE(onglet->bouton_garde->IsShown());
  // Read back from the disk, so that the hold does not return at the next load.
  EXPECT_TRUE(groupe::lire_etat_groupe(chemin)->doubles.empty());
}

// A warning box as wx draws it, made without being run, its text wrapped as the toolkit's own box wraps it.
struct BoiteDessinee : wxGenericMessageDialog {
  BoiteDessinee(wxWindow* parent, const wxString& message, const wxString& titre, long style)
      : wxGenericMessageDialog(parent, enroule(parent, message), titre, style) {
    // Builds the controls that ShowModal would otherwise make, so that the box can be shown and
    // captured without a modal loop.
    DoCreateMsgdialog();
  }
  // Static because it runs while the base class's arguments are being evaluated, before the object
  // exists.
  static wxString enroule(wxWindow* parent, const wxString& message) {
    // wxTextWrapper only reports the lines it cuts; the two overrides put them together again with
    // line breaks between them.
    struct Lignes : wxTextWrapper {
      wxString texte;
      void OnOutputLine(const wxString& ligne) override { texte += ligne; }
      void OnNewLine() override { texte += '\n'; }
    } lignes;
    lignes.Wrap(parent, message, 560);
    return lignes.texte;
  }
};

// This PC, "PC-B", told by member PC-A that another qoviweb answers as it at 127.0.0.1:2, with the two
// files' records compared from this PC's side (`ici`: this PC's writes of tournament A, `la`: the other's).
class FourcheEssai : public FenetreEssai {
 protected:
  void TearDown() override {
    // The order counts: the context is stopped so that run returns, and the thread is joined
    // before the window goes. joinable is tested because a setup that failed early may not have
    // started the thread.
    contexte.stop();
    if (fil.joinable()) fil.join();
    FenetreEssai::TearDown();
  }
  // Two entry lines of tournament A, as a phone's results are journaled.
  static std::string deux_ecritures() {
    // Fields are separated by tabs and each write ends with a line break. The two lines are
    // results of tables 1 and 2 in round 1, six seconds apart, so a record made from them is ahead
    // of an empty one by two writes.
    return "2027-01-02 10:00:01\tTéléphone (p-1)\tresultat\t1\t1\t1\t2\t\t1-0\tA ronde 1 table 1 : Alpha - "
           "Beta : (vide) -> 1-0\n2027-01-02 10:00:07\tTéléphone (p-2)\tresultat\t1\t2\t3\t4\t\t0-1\tA ronde "
           "1 "
           "table 2 : Gamma - Delta : (vide) -> 0-1\n";
  }
  void tenu_par_un_membre(const groupe::Releve& ici, const groupe::Releve& la) {
    const auto chemin = groupe::chemin_etat(ev.chemin_evenement().string());
    groupe::EtatGroupe etat = etat_open("PC-B", chemin);
    etat.moi.adresse = "127.0.0.1:" + std::to_string(port_libre());
    const auto [prive, public_] = groupe::nouvelle_identite();
    // What the fake member replies: the error code for a double, the other address and the
    // comparison, with this PC's record as first argument. Swapping ici and la would turn the
    // advice round.
    Json corps = {{"erreur", std::string(groupe::DOUBLE)},
                  {"adresse", "127.0.0.1:2"},
                  {"fourche", groupe::comparer_releves({{"A", ici}}, {{"A", la}})}};
    // The reply is signed with the private half of a new identity and names both member ids;
    // status 403 makes it a refusal. The public half goes into the member's entry below, so that
    // the signature can be checked.
    faux = std::make_unique<groupe::FauxMembre>(
        contexte, texte_json(corps),
        groupe::FauxMembre::Signataire{prive, etat.id, "bbbbbbbbbbbb", etat.moi.id}, 403);
    // The fake member needs its own thread: the window's thread is busy waiting in attendre_que
    // further down.
    fil = std::thread([this] { contexte.run(); });
    // The member's address is that of the fake one, which therefore has to exist before the state
    // file is written. The id must be the one it signs with.
    groupe::Membre a("bbbbbbbbbbbb", "PC-A", faux->adresse());
    a.cle = public_;
    etat.membres.push_back(a);
    groupe::ecrire_etat_groupe(chemin, etat);
    ASSERT_TRUE(charger());
    ASSERT_TRUE(demarrer_serveur());
    fenetre->afficher_groupe();
    onglet = dynamic_cast<PanneauGroupe*>(fenetre->panneau_groupe);
    ASSERT_NE(onglet, nullptr);
    // The comparison reaches the tab only after an exchange with the fake member, hence a wait on
    // the text itself rather than a fixed delay.
    ASSERT_TRUE(attendre_que(
        [&] {
          onglet->maj();
          return onglet->texte_ligne.find("Tournoi A : ") != std::string::npos;
        },
        15s))
        << onglet->texte_ligne << messages();
  }
  // Whether the tab's text lies whole above the member list, at its full width.
  bool texte_entier() const {
    // The three conditions are: the text ends above the list, its right edge stays within the tab,
    // and it is not squeezed below its minimum height, which would cut off the last lines.
    const auto* t = onglet->ligne_empreinte;
    return t->GetRect().GetBottom() < onglet->liste->GetRect().GetTop() &&
           t->GetPosition().x + t->GetSize().x <= onglet->GetClientSize().x &&
           t->GetSize().y >= t->GetMinSize().y;
  }

  // Declared before faux, which uses it: members are destroyed in reverse order, so the context
  // outlives the fake member.
  asio::io_context contexte;
  std::unique_ptr<groupe::FauxMembre> faux;
  std::thread fil;
  PanneauGroupe* onglet = nullptr;
};

// The other PC holds the later state: the tab says so, says to quit on this PC, and names the file of the
// other's writes kept here for the desk's replay, whole at the window's size.
TEST_F(FourcheEssai, LAutrePCTientLEtatLePlusRecent) {
  // This PC's record is empty and the other's has two writes, so the other PC is ahead and this
  // one should leave.
  tenu_par_un_membre(groupe::releve_de_texte(""), groupe::releve_de_texte(deux_ecritures()));
  const auto ligne = onglet->texte_ligne;
  for (const char* mots : {"Tournoi A : l'autre PC (à 127.0.0.1:2) tient l'état le plus récent",
                           "« Quitter le groupe » sur ce PC, pas sur l'autre PC (à 127.0.0.1:2)",
                           "Le journal des écritures de l'autre PC (à 127.0.0.1:2) est enregistré ici : "})
    EXPECT_NE(ligne.find(mots), std::string::npos) << mots << "\n" << ligne;
  // The same words on both PCs would contradict the comparison's.
  EXPECT_EQ(ligne.find("Sur le PC qui n'est pas"), std::string::npos) << ligne;
  const auto fichier = ev.dossier / "A_de_127_0_0_1_2_resultats.log";
  EXPECT_NE(ligne.find(fichier.string()), std::string::npos) << ligne;
  EXPECT_TRUE(fs::exists(fichier));
  // Lets the layout settle before its sizes are measured.
  pomper(200ms);
  EXPECT_TRUE(texte_entier());
  capturer(fenetre.get(), "qoviweb", "groupe_fourche_l_autre_plus_recent");
}

// This PC holds the later state: with the server stopped, "Quitter le groupe" is refused in a box that
// says why and where to quit instead.
TEST_F(FourcheEssai, QuitterRefuseServeurArreteSurLePCPlusRecent) {
  // The reverse of the previous test: the two writes are here, so leaving from this PC would lose
  // what the other lacks.
  tenu_par_un_membre(groupe::releve_de_texte(deux_ecritures()), groupe::releve_de_texte(""));
  EXPECT_NE(onglet->texte_ligne.find("Tournoi A : ce PC tient l'état le plus récent"), std::string::npos);
  pomper(200ms);
  EXPECT_TRUE(texte_entier());
  capturer(fenetre.get(), "qoviweb", "groupe_fourche_ce_pc_plus_recent");
  fenetre->arreter();
  // Quitting must meet a server that is really stopped, and the stop takes some time.
  ASSERT_TRUE(attendre_que([&] { return !fenetre->serveur.actif(); }, 10s));
  std::string refus;
  {
    Reponses reponses;
    // Two boxes follow each other: the first answer agrees to leave, then the handler reads the
    // refusal that comes next.
    reponses.repondre(wxID_YES);
    reponses.agir([&](wxDialog& d) {
      auto& boite = dynamic_cast<wxMessageDialogBase&>(d);
      refus = utf8(boite.GetMessage());
      // The toolkit's own box cannot be photographed here: the same text in wx's drawn one.
      BoiteDessinee copie(fenetre.get(), boite.GetMessage(), boite.GetTitle(), wxOK | wxICON_WARNING);
      copie.Show();
      pomper(150ms);
      capturer(&copie, "qoviweb", "groupe_quitter_refuse_serveur_arrete");
      copie.Hide();
      return wxID_OK;
    });
    fenetre->quitter_groupe();
  }
  EXPECT_NE(
      refus.find("Ce PC tient l'état le plus récent du tournoi A : des écritures que l'autre PC répondant "
                 "comme « PC-B » (à 127.0.0.1:2) n'a pas"),
      std::string::npos)
      << refus;
  EXPECT_NE(refus.find("« Quitter le groupe » sur l'autre PC (à 127.0.0.1:2)."), std::string::npos) << refus;
  // A refused departure must leave no trace: the group is still active and the state file records
  // no departure.
  EXPECT_TRUE(fenetre->groupe.actif());
  EXPECT_FALSE(groupe::lire_etat_groupe(groupe::chemin_etat(ev.chemin_evenement().string()))->depart);
}

}  // namespace
}  // namespace qw::fenetre::groupe_ui
