// The event window over the real window and its served event, under the virtual X server: the served
// event edited and saved (and so reloaded), a new event offered once for loading, closing with changes.
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "essai_fenetre.h"
#include "essai/essai_ui.h"
#include "evenement/fenetre_evenement.h"
#include "evenement/hote_qoviweb.h"
#include "avis/onglets.h"
#include "evenement/page/page_evenement.h"

namespace qw::fenetre::evenement_ui {
namespace {

using common3::ui::wx;

// Reads the file from disk, so that a test checks what was written and not what the page holds.
std::string contenu(const fs::path& f) {
  std::ostringstream s;
  s << std::ifstream(f).rdbuf();
  return s.str();
}

// ouverte() gives nullptr when no event window is open. fermee() waits rather than looks once,
// because a close asked for by a keystroke is handled only when the event loop runs.
class EvenementEssai : public FenetreEssai {
 protected:
  EventWindow* ouverte() const { return dynamic_cast<EventWindow*>(fenetre->event_window.get()); }
  bool fermee() {
    return attendre_que([&] { return !fenetre->event_window; }, 2s);
  }
};

TEST_F(EvenementEssai, LEvenementServiModifieEtEnregistre) {
  ASSERT_TRUE(charger());
  // Emptied after the loading, so that the served event can only come to the front of the list
  // through the opening of its window.
  config::ecrire_etat({{"recents", Json::array()}});
  fenetre->editer_evenement(true);
  EventWindow* w = ouverte();
  ASSERT_NE(w, nullptr);
  auto* page = w->page;
  EXPECT_TRUE(page->mode_edition);
  EXPECT_FALSE(w->cree);
  EXPECT_EQ(config::recents().front(), ev.chemin_evenement().string());
  // The page may have no such button at all; if it has one, it must be hidden, the event being
  // served already.
  EXPECT_FALSE(page->bouton_charger && page->bouton_charger->IsShown());
  EXPECT_EQ(w->GetMinSize(), w->GetSize());
  // The extra "." checks that est_charge() compares normalised paths and not their text as given.
  EXPECT_TRUE(w->hote->est_charge((ev.dossier / "." / "event.xni").string()));
  EXPECT_EQ(w->hote->dossier_tournois(), ev.dossier.chemin().string());
  EXPECT_EQ(w->hote->nb_joueurs(ev.chemin("A").string()), 5);
  // The reading of a missing file throws, and nb_joueurs() turns that into nullopt rather than
  // zero players.
  EXPECT_EQ(w->hote->nb_joueurs((ev.dossier / "absent.dade").string()), std::nullopt);
  // nullopt stands for an empty number as well as for a failed reading; the host does not tell
  // them apart.
  EXPECT_EQ(w->hote->homologation(ev.chemin("A").string()), std::nullopt);
  EXPECT_EQ(w->hote->ouvrir_tournoi(ev.chemin("A").string())->info("Nom"), "Tournoi A");

  // SetValue() sends a text event, as typing does, so the page sees a change and the window's
  // title follows.
  page->nom->SetValue(wx("Open d'essai modifié"));
  EXPECT_EQ(utf8(w->GetTitle()), std::string(TITRE) + " - " + page->titre());
  EXPECT_NE(page->titre(), "Événement");
  capturer(w, "qoviweb", "fenetre_evenement");
  ASSERT_TRUE(page->_enregistrer());
  EXPECT_NE(contenu(ev.chemin_evenement()).find("Open d'essai modifié"), std::string::npos);
  ASSERT_TRUE(attendre_message("Événement enregistré : " + ev.chemin_evenement().string())) << messages();
  // The reload is told before the page's own line.
  EXPECT_LT(messages().find("Événement enregistré : rechargé"),
            messages().find("Événement enregistré : " + ev.chemin_evenement().string()));
  // The reload may go on after _enregistrer() returns. Both signs are waited for, the loading flag
  // down and the new name served, since the flag alone would not show which event is there.
  EXPECT_TRUE(attendre_que(
      [&] {
        const auto servi = fenetre->acces.evenement();
        return !fenetre->_chargement && servi && servi->nom == "Open d'essai modifié";
      },
      10s));
  // The plain title is back once the change is saved; it differed while the change was pending.
  EXPECT_EQ(utf8(w->GetTitle()), std::string(TITRE) + " - Événement");

  w->Close();
  EXPECT_TRUE(fermee());
}

// The file saved is not the served one, so enregistre() takes its branch for a new event. The
// server is not running, so confirmer_chargement() asks nothing: the single question seen comes
// from _proposer_chargement().
TEST_F(EvenementEssai, UnNouvelEvenementProposeUneFoisDeLeCharger) {
  fenetre->nouvel_evenement();
  EventWindow* w = ouverte();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->cree);
  EXPECT_EQ(utf8(w->GetTitle()), std::string(TITRE) + " - Événement");
  auto* page = w->page;
  if (!page->mode_edition) page->passer_edition();
  page->nom->SetValue(wx("Rapide du soir"));
  page->nom_court->SetValue(wx("rapide"));
  const fs::path cible = ev.dossier / "rapide.xni";
  ChoixRemplace choix;
  // A new event has no file yet, so the save asks for one. This answer and the one to the offer
  // must be in place before _enregistrer() is called.
  choix->reponses.push_back({cible});
  Reponses reponses;
  reponses.repondre(wxID_YES);
  ASSERT_TRUE(page->_enregistrer());
  // The mark is cleared during the save itself, while the question is posted with CallAfter() and
  // appears only once the loop runs, hence the wait that follows.
  EXPECT_FALSE(w->cree);
  ASSERT_TRUE(attendre_que([&] { return reponses.vues.size() == 1; }));
  EXPECT_EQ(reponses.vues[0].titre, std::string(TITRE) + " - Événement");
  EXPECT_EQ(reponses.vues[0].message,
            "Charger cet événement dans qoviweb, à la place de l'événement actuel ?");
  ASSERT_TRUE(attendre_que(
      [&] {
        const auto servi = fenetre->acces.evenement();
        return !fenetre->_chargement && servi && servi->chemin == cible.string();
      },
      10s));

  // Now the served event: a save reloads it and asks nothing.
  page->nom->SetValue(wx("Rapide du soir 2"));
  ASSERT_TRUE(page->_enregistrer());
  // Lets the loop run, so that a question posted by the save would have been counted before the
  // check.
  pomper(200ms);
  EXPECT_EQ(reponses.vues.size(), 1u);
  EXPECT_NE(contenu(cible).find("Rapide du soir 2"), std::string::npos);
}

TEST_F(EvenementEssai, UnChargementServeurEnMarcheDemandeConfirmation) {
  // confirmer_chargement() asks only with an event served and the server running, so both are set
  // up first.
  ASSERT_TRUE(charger());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  fenetre->nouvel_evenement();
  EventWindow* w = ouverte();
  ASSERT_NE(w, nullptr);
  Reponses reponses;
  reponses.repondre(wxID_NO);
  EXPECT_FALSE(w->hote->confirmer_chargement(w->page));
  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_NE(reponses.vues[0].message.find("Le serveur est en marche : les appareils vont passer"),
            std::string::npos);
  // With the server stopped the answer is yes without asking, and the count of questions stays at
  // 1.
  fenetre->arreter();
  EXPECT_TRUE(w->hote->confirmer_chargement(w->page));
  EXPECT_EQ(reponses.vues.size(), 1u);
}

TEST_F(EvenementEssai, FermerAvecDesModifications) {
  fenetre->nouvel_evenement();
  EventWindow* w = ouverte();
  ASSERT_NE(w, nullptr);
  if (!w->page->mode_edition) w->page->passer_edition();
  w->page->nom->SetValue(wx("Brouillon"));
  {
    Reponses reponses;
    // Cancel makes the page refuse, so on_close() vetoes and the same window must still be there
    // afterwards.
    reponses.repondre(wxID_CANCEL);
    w->Close();
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message, "Enregistrer les modifications de l'événement ?");
  }
  pomper(100ms);
  EXPECT_EQ(ouverte(), w);
  w->Close(true);  // cannot be vetoed: no question
  EXPECT_TRUE(fermee());

  // The next request makes a new window.
  fenetre->nouvel_evenement();
  // Only its existence is checked: comparing it with the old pointer would prove nothing, as a new
  // window may be given the address of the freed one.
  EXPECT_NE(ouverte(), nullptr);
}

// A new event (whose page's "Fermer" is greyed: there is nothing to go back to), the served one shown or
// edited: each window closes by its own button and by Escape, with the question when something changed.
TEST_F(EvenementEssai, LaFenetreSeFermeParSonBoutonEtParEchap) {
  ASSERT_TRUE(charger());
  struct Cas {
    const char* quoi;
    std::function<void()> ouvrir;
    bool echap;
  };
  const Cas cas[] = {
      {"nouvel événement, bouton", [&] { fenetre->nouvel_evenement(); }, false},
      {"nouvel événement, Échap", [&] { fenetre->nouvel_evenement(); }, true},
      {"afficher, Échap", [&] { fenetre->editer_evenement(false); }, true},
      {"modifier, bouton", [&] { fenetre->editer_evenement(true); }, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    c.ouvrir();
    EventWindow* w = ouverte();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->bouton_fermer->IsShownOnScreen());
    // Closes the window in the way the case asks for, and is called twice when a first attempt is
    // refused.
    const auto fermer = [&] {
      if (c.echap) {
        // The simulated key goes to whatever holds the keyboard focus, so the window is raised, a
        // control in it focused, and the loop run for both to take effect before the key is sent.
        w->Raise();
        w->bouton_fermer->SetFocus();
        pomper(100ms);
        wxUIActionSimulator().Char(WXK_ESCAPE);
        return;
      }
      // The click is handed straight to the button's handlers, so neither the pointer's position
      // nor the focus matters.
      wxCommandEvent clic(wxEVT_BUTTON, wxID_CLOSE);
      clic.SetEventObject(w->bouton_fermer);
      w->bouton_fermer->GetEventHandler()->ProcessEvent(clic);
    };
    Reponses reponses;
    // In edit mode a change is made and closing is tried twice: Cancel must keep the window open,
    // then No must let it close. Otherwise the window closes at the first attempt, with no answer
    // prepared.
    if (w->page->mode_edition) {
      w->page->nom->SetValue(wx("Brouillon"));
      reponses.repondre(wxID_CANCEL);
      fermer();
      // With Escape the question appears only after the key has come back through the loop, so it
      // is waited for.
      ASSERT_TRUE(attendre_que([&] { return reponses.vues.size() == 1; }, 2s));
      EXPECT_EQ(reponses.vues[0].message, "Enregistrer les modifications de l'événement ?");
      pomper(100ms);
      ASSERT_EQ(ouverte(), w);
      reponses.repondre(wxID_NO);
    }
    fermer();
    EXPECT_TRUE(fermee());
  }
}

// The marks of the sub-tabs lie on the tab row as it is shown, and every column header shows its whole title
// without running into the next one.
TEST_F(EvenementEssai, SousOngletsEtEntetesDeLaFenetreEnEdition) {
  ASSERT_TRUE(charger());
  fenetre->editer_evenement(true);
  EventWindow* w = ouverte();
  ASSERT_NE(w, nullptr);
  auto* page = w->page;
  ASSERT_TRUE(page->mode_edition);
  // Lets the layout settle before positions and widths are read.
  pomper(500ms);
  wxNotebook* onglets = page->onglets;
  // This rectangle is relative to the notebook, while the marks are placed beside it in the page;
  // adding the notebook's position makes the two comparable.
  const auto rect = page->marque->_rect_onglet(onglets->GetSelection());
  ASSERT_TRUE(rect);
  const wxPoint origine = onglets->GetPosition();
  wxWindow* marque = page->marque->fenetres().front();
  ASSERT_TRUE(marque->IsShown());
  // The mark is a 3 px line along the bottom of the selected tab, 2 px in from each side. A tab of
  // 100 x 30 at (0, 0) in a notebook at (10, 20) gives a mark at (12, 47) of 96 x 3.
  EXPECT_EQ(marque->GetRect(),
            wxRect(origine.x + rect->x + 2, origine.y + rect->y + rect->height - 3, rect->width - 4, 3));
  // The outline runs 2 px around the tabs.
  const wxRect rangee(origine.x - 2, origine.y + rect->y - 2, onglets->GetSize().x + 4, rect->height + 5);
  // The other pieces shown must stay within the row; hidden ones are skipped, as their place tells
  // nothing about what is seen.
  for (wxWindow* trait : page->marque->fenetres()) {
    if (trait->IsShown() && trait != marque) {
      EXPECT_TRUE(rangee.Contains(trait->GetRect())) << trait->GetRect().x << "," << trait->GetRect().y;
    }
  }

  wxListCtrl* liste = page->liste;
  for (int i = 0; i < liste->GetColumnCount(); ++i) {
    wxListItem entete;
    entete.SetMask(wxLIST_MASK_TEXT);
    liste->GetColumn(i, entete);
    // Strictly wider than the text: at equal width a title would touch the next one.
    EXPECT_GT(liste->GetColumnWidth(i), liste->GetTextExtent(entete.GetText()).x) << utf8(entete.GetText());
  }
  capturer(w, "qoviweb", "fenetre_evenement_edition");
}

TEST(IconePng, AgrandieReduiteOuTelleQuelle) {
  demarrer();
  common3::ui::essai::DossierTemporaire dossier;
  wxImage image(16, 16);
  image.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
  // The red channel alone, 200 against 255 for white, then tells this pixel from its neighbours.
  image.SetRGB(0, 0, 200, 0, 0);  // one red pixel in a corner
  const std::string fichier = (dossier / "nouveau.png").string();
  ASSERT_TRUE(image.SaveFile(wx(fichier), wxBITMAP_TYPE_PNG));

  const auto grande = icone_png(fichier, 32);
  ASSERT_TRUE(grande);
  const wxImage g = grande->ConvertToImage();
  EXPECT_EQ(g.GetWidth(), 32);
  // Nearest neighbour: the pixel becomes a clean 2 x 2 block.
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
    EXPECT_EQ(g.GetRed(x, y), 200) << x << y;
  // At twice the size, (2, 2) comes from source pixel (1, 1), which is white: smoothing would have
  // let the red spread there.
  EXPECT_EQ(g.GetRed(2, 2), 255);

  // Only the size is checked here, since the smooth reduction mixes neighbouring pixels and leaves
  // no exact colour to expect.
  const auto petite = icone_png(fichier, 12);
  ASSERT_TRUE(petite);
  EXPECT_EQ(petite->GetWidth(), 12);
  EXPECT_EQ(petite->GetHeight(), 12);
  // At its own size the image is not rescaled, so the pixel keeps its exact value.
  EXPECT_EQ(icone_png(fichier, 16)->ConvertToImage().GetRed(0, 0), 200);
  EXPECT_FALSE(icone_png((dossier / "absent.png").string(), 16));
}

}  // namespace
}  // namespace qw::fenetre::evenement_ui
