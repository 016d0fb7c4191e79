// The devices vocabulary, the settings page and the pilot dialog on real windows: labels of page
// addresses, the settings map and its summary, the dialog's remembered choices, its OK button and the
// addresses it builds.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ctime>
#include <fstream>

#include "appareils/dialogue_piloter.h"
#include "appareils/page_reglages.h"
#include "appareils/vocabulaire.h"
#include "config.h"
#include "essai/essai_ui.h"
#include "groupe/groupe.h"
#include "possession.h"
#include "serveur/serveur.h"
#include "texte_ui.h"

namespace qw::fenetre {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;
namespace fs = std::filesystem;

TEST(Vocabulaire, Heure) {
  // Zero stands for no time at all and gives an empty text, not midnight.
  EXPECT_EQ(heure(0), "");
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0. With tm_isdst at -1, mktime works out daylight
  // saving itself, so the test holds in any time zone. The 0.4 second added below must not show.
  t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 19, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7, t.tm_isdst = -1;
  EXPECT_EQ(heure(static_cast<double>(std::mktime(&t)) + 0.4), "09:05:07");
}

// The ::ffff: prefix, which marks an IPv4 address carried in IPv6, is dropped. Entries of ips
// other than the current address are listed as earlier ones, wherever the current one stands in
// the list. The prefix is matched in lower case only, so the upper-case form stays whole and
// counts as another address.
TEST(Vocabulaire, AdresseIp) {
  const struct {
    json appareil;
    std::string attendu;
  } cas[] = {
      {{{"ip", "::ffff:10.0.0.5"}, {"ips", {"::ffff:10.0.0.5"}}}, "10.0.0.5"},
      {{{"ip", "10.0.0.6"}, {"ips", {"10.0.0.5", "10.0.0.6"}}}, "10.0.0.6 (avant : 10.0.0.5)"},
      {{{"ip", "10.0.0.5"}, {"ips", {"10.0.0.5", "10.0.0.6"}}}, "10.0.0.5 (avant : 10.0.0.6)"},
      {{{"ip", "10.0.0.5"}, {"ips", {"::FFFF:10.0.0.5", "::ffff:10.0.0.5"}}},
       "10.0.0.5 (avant : ::FFFF:10.0.0.5)"},
      {json::object(), ""},
  };
  for (const auto& c : cas) EXPECT_EQ(adresse_ip(c.appareil), c.attendu) << c.appareil.dump();
}

// Labels worked out from the address alone. A host in front is ignored, an unknown page gives its
// path without the query, and names are case sensitive, so /Ronde.html is unknown. When t is
// repeated the first one counts, and both %20 and + read as a space. Scrolling is mentioned only
// for defilement=1 together with a tab.
TEST(Vocabulaire, LibellesSansServeur) {
  const std::pair<const char*, const char*> cas[] = {
      {"", ""},
      {"/", "Accueil"},
      {"/index.html", "Accueil"},
      {"/joueur.html?t=A", "/joueur.html"},
      {"/Ronde.html?t=A&onglet=DEFIL", "/Ronde.html"},
      {"/ronde.html?t=GP2A&onglet=DEFIL", "Rondes GP2A (Défil)"},
      {"http://10.0.0.1:8080/ronde.html?t=GP2A&onglet=DEFIL", "Rondes GP2A (Défil)"},
      {"/ronde.html?t=A&onglet=TOUS&defilement=1", "Rondes A (Tous, défilement)"},
      {"/ronde.html?onglet=NO&defilement=1", "Rondes (À saisir, défilement)"},
      {"/ronde.html?t=A&onglet=12-24", "Rondes A (tables 12-24)"},
      {"/ronde.html?t=A&onglet=XYZ", "Rondes A (XYZ)"},
      {"/ronde.html?t=A&defilement=1", "Rondes A"},
      {"/ronde.html?t=A&onglet=OK&defilement=2", "Rondes A (Saisis)"},
      {"/ronde.html?t=&onglet=TOUS", "Rondes (Tous)"},
      {"/ronde.html?t=open%20A&t=B&onglet=DEFIL", "Rondes open A (Défil)"},
      {"/ronde.html?t=open+A&onglet=DEFIL", "Rondes open A (Défil)"},
      {"/pointage.html", "Pointage"},
      {"/pointage.html?onglet=NO", "Pointage (Non pointés)"},
      {"/pointage.html?t=A&onglet=DEFIL&defilement=1", "Pointage A"},
      {"/document.html?id=3", "Document"},
      {"/album.html?id=1&duree=8", "Album"},
  };
  for (const auto& [url, attendu] : cas) EXPECT_EQ(libelle_page(url), attendu) << url;
}

// Every address the dialog builds reads back as the label it sends.
TEST(Vocabulaire, LibellesDesOngletsProposes) {
  // The expected text comes from the same table as the address, so a tab added there is covered
  // too. For a scrolling tab, court has to contain the mention of scrolling, since the whole label
  // is compared.
  for (const auto& o : ONGLETS)
    EXPECT_EQ(
        libelle_page(std::string("/ronde.html?t=A&onglet=") + o.code + (o.defilement ? "&defilement=1" : "")),
        std::string("Rondes A (") + o.court + ")");
  for (const auto& o : ONGLETS_POINTAGE)
    EXPECT_EQ(libelle_page(std::string("/pointage.html?onglet=") + o.code),
              std::string("Pointage (") + o.court + ")");
}

// Encoding works on UTF-8 bytes, so é becomes the two groups %C3%A9. The slash stays as it is,
// which lets whole paths be encoded.
TEST(Vocabulaire, Encodage) {
  EXPECT_EQ(encoder("open A"), "open%20A");
  EXPECT_EQ(encoder("A&B"), "A%26B");
  EXPECT_EQ(encoder("été/x_y.z-~"), "%C3%A9t%C3%A9/x_y.z-~");
}

// The order of the members matters: groupe is built on acces, and serveur on acces, sessions and
// groupe. Members are built from top to bottom and destroyed in reverse, so what serveur was given
// outlives it.
class AvecServeur : public ::testing::Test {
 protected:
  void SetUp() override { demarrer(); }
  Acces acces;
  Sessions sessions;
  groupe::Groupe groupe{acces};
  Serveur serveur{acces, sessions, groupe};
  DossierTemporaire dossier;
};

TEST_F(AvecServeur, DocumentsEtAlbumsNommes) {
  const long doc = serveur.documents.garder("classement.pdf", "x", "application/pdf");
  fs::create_directories(dossier / "Photos");
  const long alb = serveur.albums.ajouter(std::make_shared<Album>(dossier / "Photos", dossier / "cache"));
  // An id made of digits that finds nothing reads as no longer available, even one too large for a
  // long. An empty id, or one with a letter or a sign, is not taken as an id and leaves the plain
  // page name.
  const std::pair<std::string, std::string> cas[] = {
      {"/document.html?id=" + std::to_string(doc), "Document classement.pdf"},
      {"/document.html?id=" + std::to_string(doc + 1), "Document (plus disponible)"},
      {"/document.html?id=99999999999999999999999", "Document (plus disponible)"},
      {"/document.html?id=", "Document"},
      {"/document.html?id=1a", "Document"},
      {"/document.html?id=-1", "Document"},
      {"/album.html?id=" + std::to_string(alb) + "&duree=8&legende=1", "Album Photos"},
      {"/album.html?id=" + std::to_string(alb + 1), "Album (plus disponible)"},
  };
  // With the server passed in, ids can be turned into the names of stored documents and albums.
  for (const auto& [url, attendu] : cas) EXPECT_EQ(libelle_page(url, &serveur), attendu) << url;
}

TEST(Vocabulaire, PageAffichee) {
  // A null livree marks a request still waiting; once it holds a time, only the page itself is
  // shown.
  const json attente = {{"url", "/"}, {"libelle", "Accueil"}, {"envoi", 1.0}, {"livree", nullptr}};
  const json livree = {{"url", "/"}, {"libelle", "Accueil"}, {"envoi", 1.0}, {"livree", 2.0}};
  EXPECT_EQ(page_affichee(json::object()), "");
  EXPECT_EQ(page_affichee({{"page", "/info.html"}, {"demande", livree}}), "Info");
  EXPECT_EQ(page_affichee({{"page", "/info.html"}, {"demande", attente}}),
            "Info — envoi en attente : Accueil");
  // Without a known page the waiting part stands alone, with no dash in front.
  EXPECT_EQ(page_affichee({{"page", ""}, {"demande", attente}}), "envoi en attente : Accueil");
  EXPECT_EQ(page_affichee({{"page", "/info.html"}, {"demande", nullptr}}), "Info");
}

// A frame to hold the pages and dialogs.
class Fenetres : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("essai"), wxDefaultPosition, wxSize(800, 600));
    cadre->Show();
  }
  void TearDown() override { cadre->Destroy(); }
  wxFrame* cadre = nullptr;
  AppData appdata;
};

// SetSelection raises no event, so the one a user's choice would raise is sent by hand; without it
// the page's handlers would not run.
void choisir(wxChoice* choix, int i) {
  choix->SetSelection(i);
  wxCommandEvent evt(wxEVT_CHOICE, choix->GetId());
  evt.SetEventObject(choix);
  evt.SetInt(i);
  choix->ProcessWindowEvent(evt);
}

// SetValue raises no event either. SetInt carries the new state, which a handler reads with
// IsChecked.
void cocher(wxCheckBox* boite, bool oui) {
  boite->SetValue(oui);
  wxCommandEvent evt(wxEVT_CHECKBOX, boite->GetId());
  evt.SetEventObject(boite);
  evt.SetInt(oui);
  boite->ProcessWindowEvent(evt);
}

class Reglages : public Fenetres {
 protected:
  // The default list is not in alphabetical order: in the checklist, index 0 is B, 1 is A and 2 is
  // C. changements counts the calls of the page's change callback.
  PageReglages* page(bool un_seul = true, std::vector<std::string> tous = {"B", "A", "C"}) {
    auto* p = common3::ui::cree<PageReglages>(cadre, tous, un_seul, [this] { ++changements; });
    cadre->Layout();
    return p;
  }
  int changements = 0;
};

// Indexes into PageReglages::lignes, so the order here must follow the order of the rows there.
enum Ligne { NOM, TABLES, RAFRAICHISSEMENT, LIBELLES, DEFILEMENT, VITESSE };

TEST_F(Reglages, EtatInitialRienAEnvoyer) {
  auto* p = page();
  // With each row at its first choice, "inchangé", nothing goes into the map and the summary is
  // empty.
  const auto [map, resume] = p->reglages();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(resume, "");
  for (const auto& l : p->lignes) {
    EXPECT_EQ(l.choix->GetSelection(), 0);
    // A row that offers only fixed choices may have no value control.
    if (l.controle) {
      EXPECT_FALSE(l.controle->IsEnabled());
    }
  }
  EXPECT_FALSE(p->tournois->IsEnabled());
  EXPECT_EQ(changements, 0);
  capturer(cadre, "qoviweb", "reglages_appareils_initial");
}

// The number fields keep both their buttons, and the help line asks no more room than the settings.
TEST_F(Reglages, ChampsNombresEntiersEtAideALaLargeurDeLaPage) {
  auto* p = page();
  for (Ligne l : {TABLES, RAFRAICHISSEMENT, VITESSE}) {
    wxWindow* champ = p->lignes[l].controle;
    ASSERT_NE(champ, nullptr) << l;
    // The best size is the room the control asks for, buttons included; anything narrower would
    // cut them.
    EXPECT_GE(champ->GetSize().x, champ->GetBestSize().x) << p->lignes[l].cle;
  }
  wxStaticText* aide = nullptr;
  // The help line is recognised by its first words among the children of the page.
  for (wxWindow* enfant : p->GetChildren())
    if (auto* texte = dynamic_cast<wxStaticText*>(enfant);
        texte && texte->GetLabel().StartsWith(wx("Paramétrage local")))
      aide = texte;
  ASSERT_NE(aide, nullptr);
  // The right edge of the widest child other than the help line. The help line may reach it, or
  // 372 pixels if that is more, without widening the page.
  int plus_large = 0;
  for (wxWindow* enfant : p->GetChildren())
    if (enfant != aide) plus_large = std::max(plus_large, enfant->GetRect().GetRight());
  EXPECT_LE(aide->GetBestSize().x, std::max(plus_large, 360 + 12)) << utf8(aide->GetLabel());
}

TEST_F(Reglages, ChoixEtResume) {
  struct Cas {
    std::function<void(PageReglages&)> choix;
    json attendu;
    std::string resume;
  };
  // ChangeValue sets the text without an event; choosing entry 2 afterwards is what tells the page
  // to use it. Surrounding spaces are trimmed, and a name of spaces alone is sent as null, like
  // the choice that clears it.
  auto texte_nom = [](PageReglages& p, const char* nom) {
    dynamic_cast<wxTextCtrl*>(p.lignes[NOM].controle)->ChangeValue(wx(nom));
    choisir(p.lignes[NOM].choix, 2);
  };
  const Cas cas[] = {
      {[](PageReglages& p) {
         // In these cases entry 0 leaves the key out of the map, entry 1 sends null and entry 2
         // sends a value. The labels row has one entry more: 3 sends false.
         choisir(p.lignes[RAFRAICHISSEMENT].choix, 2);
         dynamic_cast<wxSpinCtrl*>(p.lignes[RAFRAICHISSEMENT].controle)->SetValue(30);
         choisir(p.lignes[DEFILEMENT].choix, 2);
       },
       {{"reglage-rafraichissement", 30}, {"defilement-vertical", true}},
       "rafraîchissement 30, défilement oui"},
      {[&](PageReglages& p) { texte_nom(p, "  Écran 1.b  "); },
       {{"nom-appareil", "Écran 1.b"}},
       "nom Écran 1,b"},
      {[&](PageReglages& p) { texte_nom(p, "   "); }, {{"nom-appareil", nullptr}}, "nom effacé"},
      {[](PageReglages& p) { choisir(p.lignes[NOM].choix, 1); }, {{"nom-appareil", nullptr}}, "nom effacé"},
      {[](PageReglages& p) { choisir(p.lignes[TABLES].choix, 2); },
       {{"reglage-tables_par_onglet", 20}},
       "tables par onglet 20"},
      {[](PageReglages& p) { choisir(p.lignes[TABLES].choix, 1); },
       {{"reglage-tables_par_onglet", nullptr}},
       "tables par onglet valeur de l'événement"},
      {[](PageReglages& p) { choisir(p.lignes[VITESSE].choix, 2); },
       {{"defilement-vitesse", 2.0}},
       "vitesse 2,0"},
      {[](PageReglages& p) {
         // The map holds the number 0.5, while the summary writes it with a decimal comma.
         choisir(p.lignes[VITESSE].choix, 2);
         dynamic_cast<wxSpinCtrlDouble*>(p.lignes[VITESSE].controle)->SetValue(0.5);
       },
       {{"defilement-vitesse", 0.5}},
       "vitesse 0,5"},
      {[](PageReglages& p) { choisir(p.lignes[DEFILEMENT].choix, 1); },
       {{"defilement-vertical", nullptr}},
       "défilement non"},
      {[](PageReglages& p) { choisir(p.lignes[LIBELLES].choix, 3); },
       {{"libelles-onglets", false}},
       "libellés non"},
      {[](PageReglages& p) { choisir(p.lignes[LIBELLES].choix, 1); },
       {{"libelles-onglets", nullptr}},
       "libellés comme qoviweb"},
      // Back to "inchangé": the key goes, whatever was typed.
      {[](PageReglages& p) {
         choisir(p.lignes[TABLES].choix, 2);
         dynamic_cast<wxSpinCtrl*>(p.lignes[TABLES].controle)->SetValue(7);
         choisir(p.lignes[TABLES].choix, 0);
       },
       json::object(), ""},
      {[](PageReglages& p) { cocher(p.modifier_tournois, true); },
       {{"tournois-masques", nullptr}},
       "tournois tous"},
      {[](PageReglages& p) {
         // The map names the hidden tournaments and the summary the ones still shown: with B and C
         // unticked, it sends B and C and reads "tournois A".
         cocher(p.modifier_tournois, true);
         p.tournois->Check(0, false);  // B
         p.tournois->Check(2, false);  // C
       },
       {{"tournois-masques", {"B", "C"}}},
       "tournois A"},
      {[](PageReglages& p) {
         cocher(p.modifier_tournois, true);
         p.tournois->Check(2, false);
       },
       {{"tournois-masques", {"C"}}},
       "tournois A, B"},
      {[](PageReglages& p) {
         cocher(p.modifier_tournois, true);
         // With no tournament left ticked, all three are sent in list order and the summary has no
         // name to give.
         for (unsigned i = 0; i < 3; ++i) p.tournois->Check(i, false);
       },
       {{"tournois-masques", {"B", "A", "C"}}},
       "tournois "},
      {[](PageReglages& p) {
         // Unticking the box drops the key, although B is still unticked in the list.
         cocher(p.modifier_tournois, true);
         p.tournois->Check(0, false);
         cocher(p.modifier_tournois, false);
       },
       json::object(), ""},
  };
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    // A new page for each case, destroyed at the end of the loop, so that no choice carries over
    // to the next one.
    auto* p = page();
    cas[i].choix(*p);
    const auto [map, resume] = p->reglages();
    EXPECT_EQ(map, cas[i].attendu) << "cas " << i << " : " << map.dump();
    EXPECT_EQ(resume, cas[i].resume) << "cas " << i;
    p->Destroy();
  }
}

TEST_F(Reglages, ControleActifSeulementPourValeur) {
  auto* p = page();
  auto& l = p->lignes[RAFRAICHISSEMENT];
  choisir(l.choix, 2);
  EXPECT_TRUE(l.controle->IsEnabled());
  dynamic_cast<wxSpinCtrl*>(l.controle)->SetValue(45);
  choisir(l.choix, 1);
  // Leaving the value entry disables the control but does not clear it, so 45 is still there when
  // the entry is chosen again.
  EXPECT_FALSE(l.controle->IsEnabled());
  choisir(l.choix, 2);
  EXPECT_EQ(p->reglages().first, json({{"reglage-rafraichissement", 45}}));  // the typed value was kept
  cocher(p->modifier_tournois, true);
  EXPECT_TRUE(p->tournois->IsEnabled());
  cocher(p->modifier_tournois, false);
  EXPECT_FALSE(p->tournois->IsEnabled());
  // Three choices and two ticks make 5 calls; SetValue on the number field adds none.
  EXPECT_EQ(changements, 5);
}

TEST_F(Reglages, PlusieursAppareilsSansNom) {
  auto* p = page(false);
  EXPECT_FALSE(p->lignes[NOM].choix->IsEnabled());
  EXPECT_EQ(utf8(p->lignes[NOM].choix->GetToolTipText()),
            "Un seul appareil à la fois (double-clic sur sa ligne)");
  // Set in code, the selection changes even on a disabled control. The name must still stay out of
  // the map, so reglages() has to apply the rule itself and not rely on the greyed control.
  p->lignes[NOM].choix->SetSelection(1);
  EXPECT_FALSE(p->reglages().first.contains("nom-appareil"));
}

TEST_F(Reglages, SansTournoi) {
  // With no tournament there is nothing to hide, so ticking the box sends null, which the summary
  // words as all tournaments.
  auto* p = page(true, {});
  cocher(p->modifier_tournois, true);
  EXPECT_EQ(p->reglages(),
            std::make_pair(json({{"tournois-masques", nullptr}}), std::string("tournois tous")));
}

class Pilote : public Fenetres {
 protected:
  // When m is given, the dialog takes its starting choices from it and garder writes back into it,
  // so it must outlive the dialog.
  std::unique_ptr<DialoguePiloter> dialogue(std::vector<std::string> noms = {"Tablette"},
                                            std::vector<std::string> tournois = {"A", "open B"},
                                            json* m = nullptr, bool websocket = true) {
    return std::make_unique<DialoguePiloter>(cadre, noms, tournois, "", m, websocket);
  }
  bool ok_actif(DialoguePiloter& d) { return d.FindWindow(wxID_OK)->IsEnabled(); }
  std::string ok_libelle(DialoguePiloter& d) { return utf8(d.FindWindow(wxID_OK)->GetLabel()); }
  // Selects a page by name, then lets the events run so that the OK button follows. A name not in
  // ONGLETS_PILOTER changes nothing.
  void page(DialoguePiloter& d, const std::string& nom) {
    for (std::size_t i = 0; i < ONGLETS_PILOTER.size(); ++i)
      if (nom == ONGLETS_PILOTER[i]) d.classeur->SetSelection(i);  // raises the page change
    pomper();
  }
  std::string selection(wxChoice* c) { return utf8(c->GetStringSelection()); }
};

TEST_F(Pilote, MemoireVide) {
  auto d = dialogue();
  EXPECT_EQ(d->sorte(), "Rondes");
  EXPECT_EQ(utf8(d->GetTitle()), "qoviweb - Piloter les appareils");
  // _choisi gives the index of the button that is on in a group, so 0 is the first one.
  EXPECT_EQ(_choisi(d->pages), 0);
  EXPECT_EQ(selection(d->tournoi), "A");
  EXPECT_EQ(_choisi(d->onglets), 0);
  // This list has an entry for all the tournaments before the names, which the one on the rounds
  // page does not have.
  EXPECT_EQ(selection(d->tournoi_pointage), "Tous les tournois");
  EXPECT_EQ(_choisi(d->onglets_pointage), 0);
  EXPECT_EQ(utf8(d->fichier->GetPath()), "");
  EXPECT_EQ(utf8(d->album->GetPath()), "");
  EXPECT_EQ(d->album_duree->GetValue(), 8);
  EXPECT_TRUE(d->defilement_fichier->GetValue());
  EXPECT_FALSE(d->defilement_texte->GetValue());
  EXPECT_FALSE(d->album_aleatoire->GetValue());
  EXPECT_EQ(utf8(d->titre->GetValue()), "");
  EXPECT_TRUE(d->memoire.empty());
  EXPECT_TRUE(d->page_reglages->lignes[NOM].choix->IsEnabled());  // one device
  EXPECT_EQ(d->classeur->GetPageCount(), 7u);
}

// Values kept by hand or by an older version: out of range, of another type, or an old page index.
TEST_F(Pilote, MemoireHorsLimitesRamenee) {
  // Indexes out of range go to the nearest bound: page 9 becomes 3, onglet -2 becomes 0, and
  // durations of 5000 and 0 become 600 and 2. Fractions are cut, 2.7 to 2 and 12.9 to 12. A value
  // of another type gives the default, such as 8 for "dix". A numeric classeur is not an index
  // into ONGLETS_PILOTER: 2 opens Fichier, which stands at index 3 there.
  const struct {
    json memoire;
    std::string page;
    int simple, onglet, pointage, duree;
  } cas[] = {
      {{{"classeur", 2}, {"page", 9}, {"onglet", -2}, {"onglet_pointage", 3}, {"album_duree", 5000}},
       "Fichier",
       3,
       0,
       3,
       600},
      {{{"classeur", 7}, {"page", -1}, {"onglet", 2.7}, {"album_duree", 0}}, "Réglages", 0, 2, 0, 2},
      {{{"classeur", -3}, {"page", "2"}, {"album_duree", 12.9}}, "Pages", 0, 0, 0, 12},
      {{{"classeur", "Inconnu"}, {"album_duree", "dix"}}, "Rondes", 0, 0, 0, 8},
      {{{"classeur", true}}, "Rondes", 0, 0, 0, 8},
      {{{"classeur", "Album"}, {"page", 2}, {"onglet", 1}, {"onglet_pointage", 2}, {"album_duree", 30}},
       "Album",
       2,
       1,
       2,
       30},
  };
  for (const auto& c : cas) {
    // A copy, since the dialog takes a pointer to a map it may change, and the case is still
    // printed when a check fails.
    json m = c.memoire;
    auto d = dialogue({"Tablette"}, {"A"}, &m);
    EXPECT_EQ(d->sorte(), c.page) << c.memoire.dump();
    EXPECT_EQ(_choisi(d->pages), c.simple) << c.memoire.dump();
    EXPECT_EQ(_choisi(d->onglets), c.onglet) << c.memoire.dump();
    EXPECT_EQ(_choisi(d->onglets_pointage), c.pointage) << c.memoire.dump();
    EXPECT_EQ(d->album_duree->GetValue(), c.duree) << c.memoire.dump();
  }
}

TEST_F(Pilote, SansTournoiNiWebSocket) {
  auto d = dialogue({"Tablette", "Écran"}, {}, nullptr, false);
  EXPECT_FALSE(d->tournoi->IsShown());
  EXPECT_EQ(d->tournoi->GetCount(), 0u);
  // The entry for all the tournaments is there even when none is loaded.
  EXPECT_EQ(d->tournoi_pointage->GetCount(), 1u);
  EXPECT_EQ(selection(d->tournoi_pointage), "Tous les tournois");
  EXPECT_FALSE(ok_actif(*d));  // Rondes without a tournament
  EXPECT_FALSE(d->page_reglages->lignes[NOM].choix->IsEnabled());
  bool note = false, aucun = false;
  // Both notes are looked for by their text among the child windows; |= gathers the result over
  // all of them, so their position does not matter.
  for (auto* w : d->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w))
      note |= utf8(t->GetLabel()).starts_with("WebSocket désactivé (Fichier > Options...)");
  // Page 1 is the rounds page.
  for (auto* w : d->classeur->GetPage(1)->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w)) aucun |= utf8(t->GetLabel()) == "aucun tournoi chargé";
  EXPECT_TRUE(note);
  EXPECT_TRUE(aucun);
  // Attendance can be shown for all the tournaments at once, so this page needs none loaded.
  page(*d, "Pointage");
  EXPECT_TRUE(ok_actif(*d));
}

TEST_F(Pilote, BoutonOkSelonLaPage) {
  auto d = dialogue();
  d->Show();
  EXPECT_TRUE(ok_actif(*d));
  page(*d, "Fichier");
  EXPECT_FALSE(ok_actif(*d));
  // The path is set in code, so _maj is called by hand to work out the button's state again.
  d->fichier->SetPath(wx("/un/fichier.html"));
  d->_maj();
  EXPECT_TRUE(ok_actif(*d));
  page(*d, "Album");
  EXPECT_FALSE(ok_actif(*d));
  // A path is not enough for an album: the button stays off until the folder exists.
  d->album->SetPath(wx("/n/existe/pas"));
  d->_maj();
  EXPECT_FALSE(ok_actif(*d));
  d->album->SetPath(common3::ui::wx_chemin(appdata.chemin()));
  d->_maj();
  EXPECT_TRUE(ok_actif(*d));
  page(*d, "Texte");
  EXPECT_FALSE(ok_actif(*d));
  // Spaces alone count as no text.
  d->texte->SetValue(wx("   "));  // raises the text event
  EXPECT_FALSE(ok_actif(*d));
  d->texte->SetValue(wx("Ronde 3 à 14 h"));
  EXPECT_TRUE(ok_actif(*d));
  page(*d, "Réglages");
  // The settings page changes the button's label as well as its state. With every row unchanged
  // there is nothing to apply, so it stays off until a choice is made.
  EXPECT_EQ(ok_libelle(*d), "Appliquer");
  EXPECT_FALSE(ok_actif(*d));
  choisir(d->page_reglages->lignes[DEFILEMENT].choix, 2);
  EXPECT_TRUE(ok_actif(*d));
  page(*d, "Pages");
  EXPECT_EQ(ok_libelle(*d), "Afficher");
  EXPECT_TRUE(ok_actif(*d));
}

TEST_F(Pilote, AdressesConstruites) {
  Acces acces;
  Sessions sessions;
  groupe::Groupe groupe{acces};
  Serveur serveur{acces, sessions, groupe};
  auto d = dialogue({"Tablette"}, {"A", "open A", "A&é"});
  // The cases share one dialog and run in order, so a choice made in one remains for the next. The
  // second one relies on the first tab still being selected, which gives onglet=DEFIL.
  const struct {
    const char* page;
    std::function<void(DialoguePiloter&)> choix;
    std::string adresse, libelle;
  } cas[] = {
      {"Pages", [](DialoguePiloter& d) { d.pages[3]->SetValue(true); }, "/horloge.html", "Horloge"},
      {"Rondes", [](DialoguePiloter& d) { d.tournoi->SetSelection(1); },
       "/ronde.html?t=open%20A&onglet=DEFIL", "Rondes open A (Défil)"},
      {"Rondes",
       [](DialoguePiloter& d) {
         d.tournoi->SetSelection(1);
         d.onglets[1]->SetValue(true);
       },
       "/ronde.html?t=open%20A&onglet=TOUS&defilement=1", "Rondes open A (Tous, défilement)"},
      {"Rondes",
       [](DialoguePiloter& d) {
         // The & of the name has to be encoded, or it would end the t parameter; the label shows
         // the name as it is.
         d.tournoi->SetSelection(2);
         d.onglets[2]->SetValue(true);
       },
       "/ronde.html?t=A%26%C3%A9&onglet=NO&defilement=1", "Rondes A&é (À saisir, défilement)"},
      {"Pointage", [](DialoguePiloter& d) { d.onglets_pointage[1]->SetValue(true); },
       "/pointage.html?onglet=NO", "Pointage (Non pointés)"},
      {"Pointage",
       [](DialoguePiloter& d) {
         // Entry 0 stands for all the tournaments, so the names start at 1 and entry 2 is "open
         // A". The case before it kept entry 0, and its address has no t parameter.
         d.tournoi_pointage->SetSelection(2);
         d.onglets_pointage[0]->SetValue(true);
       },
       "/pointage.html?t=open%20A&onglet=TOUS", "Pointage open A (Tous)"},
  };
  for (const auto& c : cas) {
    page(*d, c.page);
    c.choix(*d);
    const auto p = d->action(serveur);
    EXPECT_EQ(p.sorte, "page");
    EXPECT_EQ(p.quoi, c.adresse);
    EXPECT_EQ(p.libelle, c.libelle);
  }
  // On this page action returns the map of settings instead of an address, and sorte tells the two
  // apart.
  page(*d, "Réglages");
  choisir(d->page_reglages->lignes[DEFILEMENT].choix, 2);
  const auto r = d->action(serveur);
  EXPECT_EQ(r.sorte, "reglages");
  EXPECT_EQ(r.quoi, json({{"defilement-vertical", true}}));
  EXPECT_EQ(r.libelle, "Réglages : défilement oui");
}

TEST_F(Pilote, GarderEcritLEtat) {
  // One foreign key in the state file and one in the map: garder must keep both while it writes
  // its own.
  config::ecrire_etat({{"autre", 1}});
  json m = {{"cle_etrangere", "x"}};
  auto d = dialogue({"Tablette"}, {"A", "B"}, &m);
  page(*d, "Texte");
  d->titre->SetValue(wx("Annonce"));
  d->texte->SetValue(wx("Repas à 12 h"));
  // These controls are on pages not selected at the time; garder saves the choices of every page,
  // not only the one in front.
  d->tournoi->SetSelection(1);
  d->onglets[3]->SetValue(true);
  d->album_duree->SetValue(20);
  d->garder();
  EXPECT_EQ(m["classeur"], "Texte");
  EXPECT_EQ(m["tournoi"], "B");
  EXPECT_EQ(m["onglet"], 3);
  EXPECT_EQ(m["album_duree"], 20);
  EXPECT_EQ(m["tournoi_pointage"], "Tous les tournois");
  EXPECT_EQ(m["cle_etrangere"], "x");
  // The dialog's own 15 keys plus the foreign one. A choice added to what garder writes changes
  // this number.
  EXPECT_EQ(m.size(), 16u);
  const auto etat = config::lire_etat();
  EXPECT_EQ(etat["piloter"], m);
  EXPECT_EQ(etat["autre"], 1);
  // The next opening shows them again.
  d.reset();
  // Built on the same m, so the new dialog starts from what garder wrote.
  d = dialogue({"Tablette"}, {"A", "B"}, &m);
  EXPECT_EQ(d->sorte(), "Texte");
  EXPECT_EQ(d->texte->GetValue(), wx("Repas à 12 h"));
  EXPECT_EQ(selection(d->tournoi), "B");
  EXPECT_EQ(_choisi(d->onglets), 3);
}

TEST_F(Pilote, CapturesDesPages) {
  json m = {
      {"tournoi", "A"}, {"fichier", "/tmp/classement.html"}, {"titre", "Annonce"}, {"texte", "<p>Repas</p>"}};
  // The last argument turns WebSocket off, so the captures also show the note about it.
  auto d = dialogue({"Tablette 1", "Écran salle"}, {"A", "B"}, &m, false);
  d->Show();
  // Runs parallel to ONGLETS_PILOTER and is read with the same index, so a page added or moved
  // there needs the same change here.
  const char* fichiers[] = {"pages", "rondes", "pointage", "fichier", "album", "texte", "reglages"};
  for (std::size_t i = 0; i < ONGLETS_PILOTER.size(); ++i) {
    page(*d, ONGLETS_PILOTER[i]);
    capturer(d.get(), "qoviweb", std::string("piloter_") + fichiers[i]);
  }
}

}  // namespace
}  // namespace qw::fenetre
