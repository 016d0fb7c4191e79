// The menu table and the menu bar built from it on a real frame: menu modes from qovi.xni, reserved entries,
// icons, enabling, the three recent lists and the ids their clicks send.
#include "menu/main_menu.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cctype>
#include <map>
#include <set>

#include "aides/mode_badge.h"
#include "essai/ecran.h"
#include "essai/essai_ui.h"
#include "fenetre/resources.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"

namespace qovi::app {
namespace {

using namespace common3::ui::essai;
using namespace menu;
using common3::ui::utf8;
using common3::ui::wx;

// Every entry of the tree below the top menus, depth first.
void parcourir(const std::vector<Entree>& enfants, const std::function<void(const Entree&)>& f) {
  for (const Entree& e : enfants) {
    // Separators are passed on too, so f has to test for them itself.
    f(e);
    if (e.est_sous_menu()) parcourir(*e.enfants, f);
  }
}

TEST(TableMenu, FormeDeLArbre) {
  ASSERT_EQ(MENU().size(), 10u);
  int entrees = 0, separateurs = 0, accelerateurs = 0;
  std::set<std::string> ids, sans_icone;
  for (const Entree& haut : MENU()) {
    ASSERT_TRUE(haut.est_sous_menu()) << haut.id;
    // The top ids go in first, so an entry further down that reuses one fails at the insertion
    // below.
    ids.insert(haut.id);
    const auto& enfants = *haut.enfants;
    EXPECT_FALSE(enfants.front().est_sep() || enfants.back().est_sep()) << haut.id;
    // Compares each entry with the one before it, hence the start at 1. Only the direct children
    // of a top menu are checked for doubled or outer separators, not those of deeper submenus.
    for (std::size_t i = 1; i < enfants.size(); ++i)
      EXPECT_FALSE(enfants[i].est_sep() && enfants[i - 1].est_sep()) << haut.id;
    parcourir(enfants, [&](const Entree& e) {
      // Counts the separator and leaves at once; the comma with void() lets a lambda that returns
      // nothing do so in one statement.
      if (e.est_sep()) return ++separateurs, void();
      ++entrees;
      EXPECT_TRUE(ids.insert(e.id).second) << "deux fois : " << e.id;
      if (e.label.find('\t') != std::string::npos) ++accelerateurs;
      if (!ICONES().contains(e.id)) sans_icone.insert(e.id);
    });
  }
  // The ten top menus are not in this count, but entries that open a submenu are. Adding or
  // removing an entry in the table means updating these totals.
  EXPECT_EQ(entrees, 93);
  EXPECT_EQ(separateurs, 24);
  EXPECT_EQ(accelerateurs, 3);
  // The set is compared exactly: a new entry without a picture fails here until it is listed, and
  // so does a listed one that gains a picture.
  EXPECT_EQ(sans_icone, (std::set<std::string>{"MenuEvenementCreerInscriptions", "MenuEvenementRapprocher",
                                               "MenuDiversPrix", "MenuOutilsTirage", "MenuAideProgramUpdate",
                                               "MenuAideSupport"}));
  // Icon keys that need no entry in the tree. "Recent", "RecentsVider" and "Dossier" are asked for
  // by name when the recent lists are refilled.
  const std::set<std::string> hors_arbre = {"Recent",
                                            "RecentsVider",
                                            "Dossier",
                                            "MenuTournoiBaseJoueurs",
                                            "MenuTournoiBaseClubs",
                                            "MenuTournoiAccesBase"};
  // Finds pictures whose entry has been renamed or removed.
  for (const auto& [cle, icone] : ICONES()) EXPECT_TRUE(ids.contains(cle) || hors_arbre.contains(cle)) << cle;
  // enable ignores an unknown id without a word, so a misspelt id in these two tables would show
  // only here.
  for (const auto& id : ITEMS_TOURNOI) EXPECT_TRUE(ids.contains(std::string(id))) << id;
  for (const auto& id : MENUS_TOURNOI) EXPECT_TRUE(ids.contains(std::string(id))) << id;
}

// In the Fichier menu each letter after "&" opens one entry only.
TEST(TableMenu, MnemoniquesDuFichierDistinctes) {
  std::map<char, std::string> vus;
  for (const Entree& e : *MENU().front().enfants) {
    const auto et = e.label.find('&');
    // Passes over separators, labels without "&" and labels that end with it, where no letter
    // follows.
    if (e.est_sep() || et == std::string::npos || et + 1 >= e.label.size()) continue;
    // Lower case, so that "&F" and "&f" count as the same key. The cast is needed because tolower
    // is undefined for a negative char.
    const char lettre = static_cast<char>(std::tolower(static_cast<unsigned char>(e.label[et + 1])));
    // emplace keeps the first holder of the letter, so the failure message can name both entries.
    const auto [deja, nouveau] = vus.emplace(lettre, e.id);
    EXPECT_TRUE(nouveau) << lettre << " : " << deja->second << " et " << e.id;
  }
}

TEST(TableMenu, LibellesDesDossiers) {
  // Pairs of path and expected label. For "C:\" the trimmed path is "C:", which has no last
  // component, so the name falls back to "C:\"; the parent "C:" differs from the path and is
  // shown. For "C:" the parent equals the path and is dropped.
  const std::vector<std::pair<std::string, std::string>> attendus = {
      {"D:\\Echecs\\Club\\", "Club   (D:\\Echecs)"},
      {"C:", "C:"},
      {"C:\\", "C:\\   (C:)"},
      {"/home/arbitre/Tournois/", "Tournois   (/home/arbitre)"},
      {"/", "/"}};
  std::vector<std::string> chemins;
  for (const auto& [chemin, libelle] : attendus) chemins.push_back(chemin);
  const auto libelles = libelles_dossiers(chemins);
  ASSERT_EQ(libelles.size(), attendus.size());
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_EQ(libelles[i].first, attendus[i].second) << attendus[i].first;
    // The path comes back untouched, with its final separator where it had one.
    EXPECT_EQ(libelles[i].second, attendus[i].first);
  }
  EXPECT_EQ(libelle_recent(1, "C:\\Tournois\\Open A\\open2024.dade"), "&1 open2024   (Open A)");
  EXPECT_EQ(libelle_recent(2, "/srv/tournois/rapide.v2.dade"), "&2 rapide.v2   (tournois)");
  // The head of this path is the root "C:\", whose last component is empty, hence the empty
  // brackets.
  EXPECT_EQ(libelle_recent(3, "C:\\open.dade"), "&3 open   ()");
}

// Gives each test a real frame and its own settings files; the bar under test records in recus
// every id its handler receives.
struct Barre : essai::Reglages {
  void SetUp() override {
    essai::Reglages::SetUp();
    demarrer();
    // The previous resources are kept in ressources_avant, so that TearDown can put them back for
    // the tests that follow.
    ressources_avant = resources::remplacer_ressources(std::make_unique<resources::Ressources>(
        std::filesystem::path(REPO_ROOT) / "qovi" / "share" / "resources", dossier / "res.zip"));
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxDefaultPosition, wxSize(900, 640));
  }
  void nouveau_cadre() {
    // The bar goes first, because its destructor unbinds from the frame.
    barre.reset();
    cadre->Destroy();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxDefaultPosition, wxSize(900, 640));
  }
  void TearDown() override {
    barre.reset();
    cadre->Destroy();
    // Destroy only schedules the deletion of a frame, so pending events are run before the
    // resources it used are replaced.
    pomper();
    resources::remplacer_ressources(std::move(ressources_avant));
    essai::Reglages::TearDown();
  }
  void xni(const std::string& texte) { ecrire(app_xni(), texte); }
  MainMenu& construire() {
    // The new bar is built before the assignment destroys an earlier one. A test that builds twice
    // calls nouveau_cadre in between, so that two bars never share a frame.
    barre = std::make_unique<MainMenu>(cadre, [this](const std::string& id) { recus.push_back(id); });
    return *barre;
  }
  // What a click on the item sends, the way the toolkit delivers it.
  void choisir(wxMenuItem* item) {
    // The event goes straight to the frame, with no menu opened. The enabled state plays no part:
    // a greyed item would send its id as well.
    wxCommandEvent evt(wxEVT_MENU, item->GetId());
    evt.SetEventObject(cadre);
    cadre->GetEventHandler()->ProcessEvent(evt);
  }
  std::vector<std::string> libelles(const std::string& sous_menu) {
    std::vector<std::string> l;
    for (wxMenuItem* item : barre->submenus.at(sous_menu)->GetMenuItems())
      l.push_back(item->IsSeparator() ? "---" : utf8(item->GetItemLabel()));
    return l;
  }
  wxMenuItem* element(const std::string& sous_menu, std::size_t i) {
    // The position counts separators too.
    return barre->submenus.at(sous_menu)->FindItemByPosition(i);
  }

  // A plain pointer: the toolkit deletes the frame after Destroy.
  wxFrame* cadre = nullptr;
  std::unique_ptr<MainMenu> barre;
  std::vector<std::string> recus;
  std::unique_ptr<resources::Ressources> ressources_avant;
};

TEST_F(Barre, ModesDuFichierDeReglages) {
  struct Cas {
    const char* nom;
    std::optional<std::string> contenu;  // none: no qovi.xni
    bool supra, admin;
  };
  // Case, order, blanks and a final comma do not matter, and an unknown word gives no mode. A list
  // instead of a text gives none either, nor does a file with a syntax error or a byte that is not
  // UTF-8, even when its menu line is well formed.
  const Cas cas[] = {
      {"sans fichier", std::nullopt, false, false},
      {"deux mots, casse et blancs", "[extra]\nmenu =  Admin ,  SUPRA ,\n", true, true},
      {"supra seul", "[extra]\nmenu = supra\n", true, false},
      {"admin seul", "[extra]\nmenu = admin\n", false, true},
      {"par référence", "[vars]\nm = admin\n[extra]\nmenu = ${m}\n", false, true},
      {"valeur vide", "[extra]\nmenu =\n", false, false},
      {"clé absente", "[extra]\nautre = admin\n", false, false},
      {"section absente", "[general]\nmenu = admin\n", false, false},
      {"mot inconnu", "[extra]\nmenu = superviseur\n", false, false},
      {"une liste", "[extra]\nmenu = [\n - admin\n - supra\n]\n", false, false},
      {"erreur de syntaxe", "[extra]\nmenu = admin, supra\nc = [\n - x\n", false, false},
      {"pas de l'UTF-8", "[extra]\nmenu = admin, supra\nnom = caf\xe9\n", false, false},
      {"un dossier à la place", std::nullopt, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // remove_all takes away a file as well as a folder, so each case starts with nothing at this
    // path.
    std::filesystem::remove_all(app_xni());
    if (c.contenu) xni(*c.contenu);
    // This case has no content, like the first one, and is told apart by its name.
    if (std::string(c.nom) == "un dossier à la place") std::filesystem::create_directories(app_xni());
    EXPECT_EQ(menu_supra(), c.supra);
    EXPECT_EQ(menu_admin(), c.admin);
    nouveau_cadre();
    MainMenu& m = construire();
    EXPECT_EQ(m.supra, c.supra);
    EXPECT_EQ(m.admin, c.admin);
    EXPECT_EQ(m.items.contains("MenuRapportsJCH"), c.supra);
    EXPECT_EQ(m.items.contains("MenuRapportsJSONComplet"), c.supra);
    EXPECT_EQ(m.top.contains("MenuAvance"), c.admin);
    EXPECT_EQ(m.items.contains("MenuAvanceRejeu"), c.admin);  // a tournament entry, yet absent
    // MenuAvance stands before these two menus, so its absence moves them from 7 to 6 and from 9
    // to 8. The supra mode moves nothing, since it hides entries inside a menu and no whole menu.
    EXPECT_EQ(m.top.at("MenuOutils"), c.admin ? 7 : 6);
    EXPECT_EQ(m.top.at("MenuAide"), c.admin ? 9 : 8);
    EXPECT_EQ(m.menubar->GetMenuCount(), c.admin ? 10u : 9u);
    m.enable("MenuAvance", false);  // nothing happens when the menu is left out
    m.enable("MenuAvanceRejeu", false);
  }
  barre.reset();
}

// An installed program's qovi.xni is not the user's to change: his own settings file switches modes on too.
TEST_F(Barre, ModesDuFichierDeLUtilisateur) {
  // Without the program's own file, the mode found below can come only from the user's.
  EXPECT_FALSE(std::filesystem::exists(app_xni()));
  ecrire(xni_utilisateur(), "[extra]\nmenu = admin\n");
  EXPECT_EQ(xni_utilisateur().parent_path(), chemin_config().parent_path());
  EXPECT_TRUE(menu_admin());
  EXPECT_FALSE(menu_supra());
  xni("[extra]\nmenu = supra\n");
  // The words of the two files add up: supra in one does not cancel admin in the other.
  EXPECT_TRUE(menu_admin());
  EXPECT_TRUE(menu_supra());
  MainMenu& m = construire();
  EXPECT_TRUE(m.items.contains("MenuAvanceRejeu"));
  EXPECT_TRUE(m.items.contains("MenuRapportsJCH"));
  barre.reset();
}

TEST_F(Barre, EntreesReserveesMarquees) {
  xni("[extra]\nmenu = supra, admin\n");
  MainMenu& m = construire();
  // The help is the label without its "&", followed by the mode's text.
  EXPECT_EQ(utf8(m.items.at("MenuRapportsJCH")->GetHelp()), "Export JCH (mode supra)");
  EXPECT_EQ(utf8(m.items.at("MenuRapportsJSONComplet")->GetHelp()), "Export JSON complet (mode supra)");
  // An entry without a mode gets no help text from the table.
  EXPECT_EQ(utf8(m.items.at("MenuRapportsTRF26")->GetHelp()), "");
  EXPECT_EQ(utf8(m.items.at("MenuAvanceImporterFFE")->GetHelp()),
            "Importer un tournoi du site fédéral... (mode admin)");
  EXPECT_EQ(utf8(m.items.at("MenuAvanceRejeu")->GetHelp()), "Rejouer le journal des saisies... (mode admin)");
  // The star drawn on a copy: the plain icon stays as the table gives it.
  const wxBitmap marquee = m.items.at("MenuRapportsJCH")->GetBitmap();
  ASSERT_TRUE(marquee.IsOk());
  EXPECT_EQ(marquee.GetWidth(), taille_icones());
  EXPECT_TRUE(m.items.at("MenuAvanceImporterFFE")->GetBitmap().IsOk());
  // Labels as the table holds them, the accelerator after a tab.
  EXPECT_EQ(utf8(m.items.at("MenuTournoiFermer")->GetItemLabel()), "&Fermer\tCtrl+F4");
  EXPECT_EQ(utf8(m.items.at("MenuTournoiRecents")->GetItemLabel()), "&Récents");
  EXPECT_NE(m.items.at("MenuTournoiRecents")->GetSubMenu(), nullptr);
  // With both modes on nothing is masked, so the loop covers every entry below the top menus and
  // shows that none of them is a check item.
  for (const auto& [id, item] : m.items) EXPECT_FALSE(item->IsCheckable()) << id;
  EXPECT_EQ(m.menu_tournoi, m.menus.at("MenuTournoi"));
}

TEST_F(Barre, IconesDeChaqueGenre) {
  for (const char* id : {"MenuTournoiOuvrir", "MenuTournoiQuitter", "MenuTournoiQoviweb", "Recent",
                         "RecentsVider", "Dossier"}) {
    const wxBitmapBundle b = icone(id);
    ASSERT_TRUE(b.IsOk()) << id;
    EXPECT_EQ(b.GetBitmap(wxSize(16, 16)).GetWidth(), 16) << id;
  }
  // An id without a picture gives an empty bundle and no error; _build relies on this to hand the
  // star an empty bitmap.
  EXPECT_FALSE(icone("MenuOutilsTirage").IsOk());
  // A reserved entry without an icon of its own shows the star alone.
  EXPECT_TRUE(common3::ui::mode_badge::marquer(wxBitmap(), "supra", 16).IsOk());
}

TEST_F(Barre, ActiverEtGriser) {
  MainMenu& m = construire();
  // A top menu is greyed through its position in the bar, which the next two lines read back: one
  // menu from the table, one outside it.
  for (const auto& id : MENUS_TOURNOI) m.enable(std::string(id), false);
  EXPECT_FALSE(m.menubar->IsEnabledTop(static_cast<size_t>(m.top.at("MenuAppariements"))));
  EXPECT_TRUE(m.menubar->IsEnabledTop(static_cast<size_t>(m.top.at("MenuTournoi"))));
  m.enable("MenuTournoiFermer", false);
  // The repeated call takes the branch where the state already matches and the toolkit is not
  // called.
  m.enable("MenuTournoiFermer", false);
  EXPECT_FALSE(m.items.at("MenuTournoiFermer")->IsEnabled());
  m.enable("MenuAppariements");
  EXPECT_TRUE(m.menubar->IsEnabledTop(static_cast<size_t>(m.top.at("MenuAppariements"))));
  // An id that exists nowhere must pass without an exception.
  m.enable("MenuInconnu", false);
  choisir(m.items.at("MenuTournoiOuvrir"));
  choisir(m.items.at("MenuTournoiQuitter"));
  EXPECT_EQ(recus, (std::vector<std::string>{"MenuTournoiOuvrir", "MenuTournoiQuitter"}));
}

TEST_F(Barre, FichiersRecents) {
  MainMenu& m = construire();
  EXPECT_TRUE(libelles("MenuTournoiRecents").empty());
  std::vector<std::string> dix = {"C:\\Tournois\\Open A\\open2024.dade"};
  // Ten paths in all, two more than the submenu shows.
  for (int i = 2; i <= 10; ++i) dix.push_back("/srv/tournois/club/rapide" + std::to_string(i) + ".dade");
  m.set_last_files(dix);
  const auto l = libelles("MenuTournoiRecents");
  // Eight files, a separator and the clear entry; that this equals the ten paths given is a
  // coincidence.
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], "&1 open2024   (Open A)");
  EXPECT_EQ(l[7], "&8 rapide8   (club)");
  EXPECT_EQ(l[8], "---");
  EXPECT_EQ(l[9], "&Effacer la liste");
  EXPECT_EQ(utf8(element("MenuTournoiRecents", 0)->GetHelp()), dix[0]);
  EXPECT_TRUE(element("MenuTournoiRecents", 0)->GetBitmap().IsOk());
  EXPECT_TRUE(m.items.at("MenuTournoiRecents")->IsEnabled());

  choisir(element("MenuTournoiRecents", 0));
  // Position 9 is the clear entry, which sends its command without a number.
  choisir(element("MenuTournoiRecents", 9));
  EXPECT_EQ(recus, (std::vector<std::string>{"MenuTournoiLastFile1", "MenuTournoiRecentsVider"}));

  // The same first eight: the submenu is left as it is.
  wxMenuItem* premier = element("MenuTournoiRecents", 0);
  std::vector<std::string> memes(dix.begin(), dix.begin() + 8);
  // Only the ninth path differs, and it is cut off before the lists are compared.
  memes.push_back("/ailleurs/autre.dade");
  m.set_last_files(memes);
  // The same pointer means that the items were not destroyed and made again.
  EXPECT_EQ(element("MenuTournoiRecents", 0), premier);

  // A new list: every entry sends its own id once, whatever identifier the toolkit gave it.
  recus.clear();
  m.set_last_files({"/srv/b.dade", "/srv/c.dade"});
  // Two files, the separator and the clear entry.
  ASSERT_EQ(libelles("MenuTournoiRecents").size(), 4u);
  choisir(element("MenuTournoiRecents", 1));
  // A binding left over from the first list on a reused identifier would put the id here twice.
  EXPECT_EQ(recus, (std::vector<std::string>{"MenuTournoiLastFile2"}));

  m.set_last_files({});
  // An empty list leaves no separator or clear entry either, and the entry that opens the submenu
  // is greyed.
  EXPECT_TRUE(libelles("MenuTournoiRecents").empty());
  EXPECT_FALSE(m.items.at("MenuTournoiRecents")->IsEnabled());
}

TEST_F(Barre, EvenementsEtDossiersRecents) {
  MainMenu& m = construire();
  m.set_evenements({"/srv/evenements/Festival 2026.evt"});
  EXPECT_EQ(libelles("MenuEvenementsRecents"),
            (std::vector<std::string>{"&1 Festival 2026   (evenements)", "---", "&Effacer la liste"}));
  // Folders get neither separator nor clear entry, and the final separator of the first path is
  // gone from its label but kept in its help.
  m.set_last_dirs({"/srv/tournois/club/", "/srv/archives"});
  EXPECT_EQ(libelles("MenuTournoiDossiers"),
            (std::vector<std::string>{"&1 club   (/srv/tournois)", "&2 archives   (/srv)"}));
  EXPECT_EQ(utf8(element("MenuTournoiDossiers", 0)->GetHelp()), "/srv/tournois/club/");
  choisir(element("MenuEvenementsRecents", 0));
  choisir(element("MenuEvenementsRecents", 2));
  choisir(element("MenuTournoiDossiers", 1));
  EXPECT_EQ(recus, (std::vector<std::string>{"MenuEvenementRecent1", "MenuEvenementsRecentsVider",
                                             "MenuTournoiDossier2"}));
  // Each list is remembered separately, so emptying one does not touch the other.
  m.set_last_dirs({});
  m.set_evenements({});
  EXPECT_FALSE(m.items.at("MenuTournoiDossiers")->IsEnabled());
  EXPECT_FALSE(m.items.at("MenuEvenementsRecents")->IsEnabled());
}

TEST_F(Barre, CaptureMenuOuvert) {
  xni("[extra]\nmenu = supra, admin\n");
  MainMenu& m = construire();
  std::vector<std::string> fichiers;
  for (const char* nom : {"Open A/open2024", "Rapide/rapide-juin", "Blitz/blitz-noel"})
    fichiers.push_back(std::string("/home/arbitre/Tournois/") + nom + ".dade");
  m.set_last_files(fichiers);
  m.set_last_dirs({"/home/arbitre/Tournois/Open A"});
  // An empty list given to a new bar still greys its submenu, as the picture should show.
  m.set_evenements({});
  for (const auto& id : MENUS_TOURNOI) m.enable(std::string(id), false);
  for (const auto& id : ITEMS_TOURNOI) m.enable(std::string(id), false);
  cadre->Show();
  // The later pictures go to the folder where this first one was written.
  const std::filesystem::path captures = capturer(cadre, "qovi", "menu_barre").parent_path();
  // The frame must stay below the open menu: what the screen shows, without raising the frame first.
  auto photographier = [&](const std::string& nom) {
    // Leaves the menu time to be drawn before the screen is read. The check covers only the
    // writing of the image, not what it shows.
    pomper(300ms);
    EXPECT_TRUE(lire_ecran(cadre->GetScreenRect())
                    .SaveFile(wx((captures / (nom + ".png")).string()), wxBITMAP_TYPE_PNG));
  };

  // Opens "&Fichier" with the mouse, then "&Récents" below it.
  wxUIActionSimulator sim;
  const wxRect r = m.menubar->GetScreenRect();
  // A point 30 pixels from the left edge of the bar, at mid-height, falls on its first menu.
  sim.MouseMove(r.x + 30, r.y + r.height / 2);
  sim.MouseClick();
  pomper(400ms);
  // The number of presses depends on where "&Récents" stands in the menu; moving it in the table
  // means changing them.
  sim.Char(WXK_DOWN);
  sim.Char(WXK_DOWN);
  sim.Char(WXK_DOWN);
  sim.Char(WXK_RIGHT);
  pomper(400ms);
  photographier("menu_fichier_ouvert");
  // The first Escape closes the submenu, the second the menu itself.
  sim.Char(WXK_ESCAPE);
  sim.Char(WXK_ESCAPE);
  pomper(200ms);
  // The next menu is found by distance alone, so longer or shorter titles before it would put the
  // click on another one.
  sim.MouseMove(r.x + 200, r.y + r.height / 2);
  sim.MouseClick();
  pomper(400ms);
  photographier("menu_evenement_ouvert");
  // The menu is closed before TearDown destroys the bar and the frame under it.
  sim.Char(WXK_ESCAPE);
  pomper(200ms);
}

}  // namespace
}  // namespace qovi::app
