// The card built on the generated player form: its choice lists, pages, hidden controls, sections, tab
// order, header placement, sizes and links; the captures of a filled card.
#include "player_form/fiche/fiche_joueur.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/uiaction.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>  // after the native one

#include <algorithm>

#include "essai/essai_ui.h"
#include "player_form/fiche/essai_fiche.h"
#include "player_form/fiche/tables.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;
using namespace player_form;
using forms::essai::Carte;
using forms::essai::joueur_complet;
namespace cw = card_widgets;

// The entries in display order, as UTF-8, so that a whole list compares with a literal one.
std::vector<std::string> entrees(wxChoice* liste) {
  std::vector<std::string> e;
  for (const wxString& s : liste->GetStrings()) e.push_back(utf8(s));
  return e;
}

// Looks at direct children only: a button nested in a panel of the page is not counted.
std::vector<wxBitmapButton*> boutons_images(wxWindow* page) {
  std::vector<wxBitmapButton*> b;
  for (wxWindow* w : page->GetChildren())
    if (auto* bouton = dynamic_cast<wxBitmapButton*>(w)) b.push_back(bouton);
  return b;
}

using CarteConstruite = Carte;

// The alias gives these tests their own suite name on the shared fixture Carte, whose construire
// builds the card with the options given.
TEST_F(CarteConstruite, ListesDeChoixRempliesSansMolette) {
  construire();
  for (const ChampChoix& ch : CHOIX) {
    // The category list is left out because its entries are the bare codes, not "code - label"; it
    // is compared as a whole further down.
    if (ch.controle == "ComboCat") continue;
    auto* liste = c<wxChoice>(ch.controle);
    // An equal count also proves that no blank entry was added, so entry i of the list is row i of
    // the table.
    ASSERT_EQ(liste->GetCount(), ch.codes->size()) << ch.controle;
    for (std::size_t i = 0; i < ch.codes->size(); ++i) {
      const db::Paire& p = (*ch.codes)[i];
      EXPECT_EQ(utf8(liste->GetString(static_cast<unsigned>(i))),
                std::string(p.code) + " - " + std::string(p.libelle));
    }
  }
  EXPECT_EQ(entrees(c<wxChoice>("ComboSexe")), (std::vector<std::string>{"M - Masculin", "F - Féminin"}));
  EXPECT_EQ(entrees(c<wxChoice>("ComboCat")),
            (std::vector<std::string>{"Ppo", "Pou", "Pup", "Ben", "Min", "Cad", "Jun", "Sen", "Sep", "Vet"}));
  EXPECT_EQ(utf8(c("ComboCat")->GetToolTipText()), "Catégorie d'âge, déduite de la date de naissance");

  choisir("ComboSexe", "F");
  // One notch of the wheel, a rotation of 120 for a delta of 120, sent straight to the list.
  // ProcessEvent returns once the handlers have run, so the choice can be read right after.
  wxMouseEvent molette(wxEVT_MOUSEWHEEL);
  molette.m_wheelRotation = -120;
  molette.m_wheelDelta = 120;
  molette.SetEventObject(c("ComboSexe"));
  c("ComboSexe")->GetEventHandler()->ProcessEvent(molette);
  EXPECT_EQ(code("ComboSexe"), "F") << "la molette ne change pas le choix";

  EXPECT_FALSE(c<wxTextCtrl>("TextRef")->IsEditable());
  EXPECT_FALSE(c<wxTextCtrl>("TextRefFFE")->IsEditable());
}

// Checks where the rearranged form puts each control, through its parent: the notebook page that
// holds it.
TEST_F(CarteConstruite, PagesControlesCachesEtDeplaces) {
  construire();
  wxNotebook* nb = onglets();
  ASSERT_EQ(nb->GetPageCount(), 4u);
  const char* titres[] = {"Généralités", "Réf.", "Inscription", "Tournoi"};
  const char* noms[] = {"TabGeneralites", "TabRef", "TabInscription", "TabTournoi"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(utf8(nb->GetPageText(i)), titres[i]);
    EXPECT_EQ(utf8(nb->GetPage(i)->GetName()), noms[i]);
  }
  wxWindow* page = c("TabGeneralites");
  // A control that stayed on its first page would still be found by name, so the parent is what
  // tells that it moved.
  for (std::string_view nom : SUR_PAGE_REF) EXPECT_EQ(c(nom)->GetParent(), c("TabRef")) << nom;
  EXPECT_EQ(c("SaisieFederation")->GetParent(), c("TabRef"));
  EXPECT_EQ(c("SaisieFederation"), fiche->federation);
  EXPECT_EQ(c("CheckPointe")->GetParent(), page);
  EXPECT_EQ(libelle(c("CheckPointe")), "Pointé");
  EXPECT_EQ(utf8(c("CheckPointe")->GetToolTipText()), "Joueur pointé (présent)");
  for (const char* nom : {"TextElo", "TextRapide", "TextBlitz"}) EXPECT_EQ(c(nom)->GetParent(), page);
  EXPECT_EQ(utf8(c("TextRapide")->GetToolTipText()), "Classement Rapide (0 à 3000) ; pastille : son type");

  // Hidden is not removed: these controls are still found by name, and the lists among them keep
  // holding the codes of the card.
  for (std::string_view nom : MASQUES) EXPECT_FALSE(c(nom)->IsShown()) << nom;
  for (const char* nom : {"LabelFide", "LabelRapideFide", "LabelBlitzFide", "ComboFederation", "ComboFide",
                          "ComboRapideFide", "ComboBlitzFide", "LabelInscriptionDu", "TextInscriptionDu"})
    EXPECT_FALSE(c(nom)->IsShown()) << nom;
  for (const Libelle& l : LIBELLES) EXPECT_EQ(libelle(c(l.controle)), l.texte);
  // The badges come in the order Elo, Rapide, Blitz, so index 1 goes with ComboRapideFide.
  ASSERT_EQ(fiche->pastilles.size(), 3u);
  EXPECT_EQ(fiche->pastilles[1]->choix, c("ComboRapideFide"));
  EXPECT_FALSE(fiche->pastilles[0]->libelle);

  EXPECT_EQ(c("ZoneTournoi")->GetContainingSizer(), c("TabTournoi")->GetSizer());
  EXPECT_GE(c("ZoneTournoi")->GetSize().x, 200);
}

// The order of a parent's child list is its tab order, so the test compares positions in that
// list.
TEST_F(CarteConstruite, OrdreDeTabulationParPage) {
  construire();
  for (std::span<const std::string_view> chaine : ORDRE_TAB) {
    wxWindow* parent = c(chaine.front())->GetParent();
    const wxWindowList& enfants = parent->GetChildren();
    // A control with another parent is not found and gets the number of children as its rank.
    const auto rang = [&enfants](wxWindow* w) {
      return std::distance(enfants.begin(), std::find(enfants.begin(), enfants.end(), w));
    };
    // Ranks must follow without a gap: if TextNom is child 7, TextPrenom has to be child 8, and
    // even a label in between fails the test.
    for (std::size_t i = 1; i < chaine.size(); ++i)
      EXPECT_EQ(rang(c(chaine[i])), rang(c(chaine[i - 1])) + 1) << chaine[i - 1] << " puis " << chaine[i];
  }
}

// Real keys as GTK delivers them: Tab from the federation field goes to the club field, not to the list's
// own button where the club typed next would go nowhere; the sex list takes F and M.
TEST_F(CarteConstruite, FederationPuisClubEtSexeAuClavier) {
  construire();
  // Simulated keys go to whatever window has the keyboard, so the frame is brought to the front
  // first.
  cadre->Raise();
  auto* nb = c<wxNotebook>("TabJoueur");
  wxUIActionSimulator clavier;

  nb->SetSelection(1);
  pomper();
  fiche->federation->SetFocus();
  // The focus arrives later, through the event loop; a key sent before that would land elsewhere,
  // hence the wait and the ASSERT that stops the test.
  ASSERT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == fiche->federation; }));
  clavier.Char(WXK_TAB);
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == c("TextClub"); }));
  clavier.Text("Brest");
  EXPECT_TRUE(attendre_que([&] { return texte("TextClub") == "Brest"; })) << texte("TextClub");

  nb->SetSelection(0);
  pomper();
  auto* sexe = c<wxChoice>("ComboSexe");
  int choix = 0;
  // Counts the choice events. Skip lets the handlers bound before this one run too, so the card
  // reacts as usual.
  sexe->Bind(wxEVT_CHOICE, [&](wxCommandEvent& e) {
    ++choix;
    e.Skip();
  });
  sexe->SetFocus();
  ASSERT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == sexe; }));
  for (const auto& [touche, libelle] :
       {std::pair{'f', "F - Féminin"}, std::pair{'M', "M - Masculin"}, std::pair{'F', "F - Féminin"}}) {
    // Capitals are sent with Shift, as a keyboard would; 'f' goes without it and must select the
    // same entry as 'F'.
    clavier.Char(touche, touche == 'M' || touche == 'F' ? wxMOD_SHIFT : wxMOD_NONE);
    EXPECT_TRUE(attendre_que([&] { return utf8(sexe->GetStringSelection()) == libelle; }))
        << touche << " : " << utf8(sexe->GetStringSelection());
  }
  EXPECT_EQ(choix, 3) << "chaque lettre dit son choix, comme un clic";
}

// Default options: the header is the first item of the General page's sizer, and the two code
// fields each have a link button.
TEST_F(CarteConstruite, EnTeteDansLaPageEtLiens) {
  construire();
  wxWindow* page = c("TabGeneralites");
  EXPECT_EQ(fiche->entete->GetParent(), page);
  wxSizerItem* premier = page->GetSizer()->GetItem(std::size_t{0});
  EXPECT_EQ(premier->GetWindow(), fiche->entete);
  EXPECT_EQ(premier->GetBorder(), 8);
  EXPECT_EQ(premier->GetFlag() & wxTOP, wxTOP);
  EXPECT_EQ(page->GetSizer()->GetItem(std::size_t{1})->GetFlag() & wxTOP, 0) << "pas de bord au-dessus";
  EXPECT_EQ(onglets()->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(boutons_images(page).size(), 3u) << "deux liens et le calendrier";

  // The links read the fields at the click.
  BureauRemplace bureau;
  int sonneries = 0;
  // Counts the rings instead of sounding them, and keeps the previous bell to put it back.
  const cw::Cloche avant = cw::remplacer_cloche([&sonneries] { ++sonneries; });
  const auto cliquer = [](wxWindow* b) {
    wxCommandEvent clic(wxEVT_BUTTON, b->GetId());
    clic.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(clic);
  };
  // The links have no name to look up, so they are taken by position. The row reads code, link,
  // label, FIDE id, link, which gives the indexes 1 and 4; without links it has three items.
  wxWindow* lien_ffe = c("TextNrFFE")->GetContainingSizer()->GetItem(std::size_t{1})->GetWindow();
  wxWindow* lien_fide = c("TextFideCode")->GetContainingSizer()->GetItem(std::size_t{4})->GetWindow();
  EXPECT_EQ(utf8(lien_ffe->GetToolTipText()), "Voir la fiche du joueur sur le site fédéral");
  EXPECT_EQ(utf8(lien_fide->GetToolTipText()), "Voir le profil du joueur sur le site de la FIDE");
  // TextRefFFE is still empty, so the click rings once and opens nothing: the single request
  // counted below belongs to the second link.
  cliquer(lien_ffe);
  EXPECT_EQ(sonneries, 1) << "pas de référence fédérale : pas d'adresse";
  // The leading zeros must not reach the address: 0020612345 is asked for as 20612345.
  taper("TextFideCode", "0020612345");
  cliquer(lien_fide);
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_EQ(bureau->demandes[0].arguments,
            (std::vector<std::string>{"https://ratings.fide.com/profile/20612345"}));
  // The counting bell refers to the local sonneries, which ends with this test.
  cw::remplacer_cloche(avant);
}

// The other shape of the card: the header sits on the panel above the notebook, there are no links
// and the tournament page is absent.
TEST_F(CarteConstruite, EnTeteAuDessusSansLiensNiTournoi) {
  construire({.liens = false, .entete_dessus = true, .sans_tournoi = true});
  wxNotebook* nb = onglets();
  EXPECT_EQ(nb->GetPageCount(), 3u);
  EXPECT_FALSE(panneau->has_ctrl("TabTournoi"));
  EXPECT_EQ(fiche->entete->GetParent(), panneau);
  const wxRect r = fiche->entete->GetRect();
  EXPECT_EQ(r.GetPosition(), wxPoint(8, 6));
  // A margin of 8 on each side makes the header 16 narrower than the notebook; 6 above and 6 below
  // put the notebook at the header's height plus 12, so 52 for a header 40 high.
  EXPECT_EQ(r.width, nb->GetSize().x - 16);
  EXPECT_EQ(nb->GetPosition().y, r.height + 12);
  EXPECT_EQ(panneau->GetMinSize().x, nb->GetSize().x + 2);
  EXPECT_GE(panneau->GetMinSize().y, nb->GetPosition().y + nb->GetSize().y);
  EXPECT_EQ(utf8(fiche->entete->nom->GetLabel()), "X") << "la mesure reste jusqu'au premier chargement";
  EXPECT_EQ(boutons_images(c("TabGeneralites")).size(), 1u) << "le calendrier seul";
  // Row 1 of "Identité": the code, the label, the FIDE id, nothing else.
  wxSizer* ligne = c("TextNrFFE")->GetContainingSizer();
  ASSERT_EQ(ligne->GetItemCount(), 3u);
  EXPECT_EQ(ligne->GetItem(std::size_t{2})->GetWindow(), c("TextFideCode"));
}

TEST_F(CarteConstruite, HauteurMinimaleDejaPlusGrandeGardee) {
  // Built by hand rather than with construire, because the minimum height has to be set before the
  // card is laid out. The -1 leaves the width open, and the card may only raise the 900, not lower
  // it.
  panneau = cree<forms::essai::PanneauFiche>(cadre, false);
  panneau->SetMinSize(wxSize(-1, 900));
  fiche.emplace(panneau, FicheJoueur::Doublon{}, true, true);
  EXPECT_EQ(panneau->GetMinSize().y, 900);
  EXPECT_EQ(panneau->GetSize().y, 900);
}

TEST_F(CarteConstruite, CapturesDUneFicheRemplie) {
  construire({.entete_dessus = true});
  // 57 is the player's Ref, passed apart from the record because it is not one of the columns read
  // back from the card.
  fiche->load(joueur_complet(), 57);
  const char* pages[] = {"fiche_joueur_generalites", "fiche_joueur_ref", "fiche_joueur_inscription"};
  for (std::size_t i = 0; i < 3; ++i) {
    onglets()->SetSelection(i);
    // Gives the newly selected page time to be painted before the capture.
    pomper(50ms);
    EXPECT_TRUE(std::filesystem::exists(capturer(cadre, "qovi", pages[i])));
  }
  // Every shown control of the General page lies inside the page.
  wxWindow* page = c("TabGeneralites");
  // A child's rectangle is relative to its parent's client area, so it compares directly with one
  // of that size placed at the origin. Hidden controls are passed over, since the layout does not
  // place them.
  for (wxWindow* w : page->GetChildren())
    if (w->IsShown()) {
      EXPECT_TRUE(wxRect(page->GetClientSize()).Contains(w->GetRect())) << utf8(w->GetName());
    }
}

}  // namespace
}  // namespace qovi::forms
