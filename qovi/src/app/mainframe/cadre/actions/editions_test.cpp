// Editions from the main window: the file in `out`, "Créé : " in the status bar and the desktop asked to
// open it; nothing to print is an orange notice, a failure an error box, a refused opening names the file.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <fstream>

#include "avis/user_notices.h"
#include "essai/essai_ui.h"
#include "export/editions/rapports.h"
#include "mainframe/cadre/essai_principale.h"
#include "mainframe/cadre/main_frame.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
namespace fs = std::filesystem;

class Editions : public essai::Principale {
 protected:
  std::string info() const { return utf8(frame->status->GetStatusText(MainStatusStrip::INFO)); }
  // Empty when the bar has no notice label, so a search in it fails with a plain message instead
  // of a null pointer.
  std::string avis() const {
    const wxStaticText* e = common3::ui::etiquette_de(frame->status);
    return e ? utf8(e->GetLabel()) : "";
  }
};

TEST_F(Editions, FichierCreeEtOuvert) {
  MainFrame& f = construire();
  Page* page = f.ouvrir(tournoi("Open", 6), true);
  ASSERT_NE(page, nullptr);
  // In place before the command, so that the request to open the file is recorded here.
  BureauRemplace bureau;
  f.on_menu("MenuRapportsListeJoueurs");
  // ASSERT, because the first request is indexed just below.
  ASSERT_EQ(bureau->demandes.size(), 1u);
  const fs::path fichier = bureau->demandes[0].arguments.at(0);
  EXPECT_EQ(bureau->demandes[0].quoi, "fichier");
  EXPECT_TRUE(fs::is_regular_file(fichier));
  EXPECT_EQ(fichier.parent_path().filename(), "out");
  EXPECT_EQ(info(), "Créé : " + fichier.filename().string());

  // Every edition made so far reaches its own file.
  for (const char* commande : {"MenuRapportsListeElo", "MenuRapportsTRF26"}) f.on_menu(commande);
  // The first edition's request is still counted: 1 + 2 = 3.
  ASSERT_EQ(bureau->demandes.size(), 3u);
  // Two editions of the same tournament must not share a file, or the later one would overwrite
  // the earlier.
  EXPECT_NE(bureau->demandes[1].arguments[0], bureau->demandes[2].arguments[0]);
}

// The FIDE report leaves out ratings that carry no type: the players whose rating would go out blank
// are named; a typed one is not.
TEST_F(Editions, ExportTrfNommeLesCotesSansType) {
  MainFrame& f = construire();
  const std::string chemin = tournoi("Open", 3);
  std::string type, sans_type;
  {
    // The file is prepared through its own tournament object, closed before the window opens it,
    // so that the page reads the changed card.
    db::Tournoi t(chemin);
    const auto joueurs = t.liste_joueurs();
    type = joueurs.front()->nom_complet();
    // The form in which the notice names a player: full name, then the rating in brackets.
    sans_type =
        joueurs.back()->nom_complet() + " (" + db::texte(db::champ(joueurs.back()->fiche, "Elo")) + ")";
    // One of the three players gets a rating type; the two others keep none, hence the 2 in the
    // expected notice.
    t.modifier_joueur(joueurs.front()->ref, {{"Fide", std::string("F")}});
    t.close();
  }
  Page* page = f.ouvrir(chemin, true);
  ASSERT_NE(page, nullptr);
  BureauRemplace bureau;
  f.on_menu("MenuRapportsTRF26");
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_NE(avis().find("Export TRF : 2 joueur(s) avec une cote sans type"), std::string::npos) << avis();
  EXPECT_NE(avis().find(sans_type), std::string::npos) << avis();
  const wxStaticText* e = common3::ui::etiquette_de(frame->status);
  ASSERT_NE(e, nullptr);
  const std::string complet = utf8(e->GetToolTipText());
  EXPECT_NE(complet.find(sans_type), std::string::npos) << complet;
  // The absence of the typed player is checked on the tooltip, which is taken here as the complete
  // text of the notice.
  EXPECT_EQ(complet.find(type), std::string::npos) << complet;
}

TEST_F(Editions, RienAImprimerErreurEtOuvertureRefusee) {
  MainFrame& f = construire();
  Page* page = f.ouvrir(tournoi("Open", 6), true);
  BureauRemplace bureau;
  // Kept to show that an edition which yields no file leaves the information field as it was.
  const std::string avant = info();
  // The exception's type decides the outcome: RienAEditer becomes a notice in the bar, while the
  // runtime_error thrown further down becomes a box.
  f.rapport(page, [](db::Tournoi&) -> fs::path { throw db::RienAEditer("Aucune ronde complète"); });
  EXPECT_EQ(avis(), " ⚠ Aucune ronde complète");  // the orange notice's sign
  EXPECT_EQ(info(), avant);
  {
    Reponses reponses;
    // The answer is queued before the call, because the box is modal and would otherwise wait for
    // a user.
    reponses.repondre(wxID_OK);
    f.rapport(page, [](db::Tournoi&) -> fs::path { throw std::runtime_error("Fichier verrouillé"); });
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Qovi - Edition");
    EXPECT_NE(reponses.vues[0].message.find("Fichier verrouillé"), std::string::npos);
  }
  EXPECT_EQ(info(), avant);
  // Neither failure may reach the desktop, as there is no file to open.
  EXPECT_TRUE(bureau->demandes.empty());

  const fs::path ecrit = fs::path(dossier) / "page.xyz";
  std::ofstream(ecrit) << "x";
  // From here on the desktop refuses the request, though the file itself was written.
  bureau->reponse = false;
  {
    Reponses reponses;
    reponses.repondre(wxID_OK);
    f.rapport(page, [&](db::Tournoi&) { return ecrit; });
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].titre, "Edition");
    // rfind from position 0 returns 0 only when the message starts with this text; the reason that
    // follows is left free.
    EXPECT_EQ(reponses.vues[0].message.rfind(
                  "Fichier créé :\n" + ecrit.string() + "\n\nOuverture impossible : ", 0),
              0u)
        << reponses.vues[0].message;
  }
  // A refused opening does not undo the edition: the file is still announced and stays on disk.
  EXPECT_EQ(info(), "Créé : page.xyz");
  EXPECT_TRUE(fs::exists(ecrit));
}

TEST_F(Editions, SansTournoiRien) {
  MainFrame& f = construire();
  BureauRemplace bureau;
  Reponses reponses;
  bool appele = false;
  // Without a page the edition function must not even be called; the flag would betray it.
  f.rapport(nullptr, [&](db::Tournoi&) {
    appele = true;
    return fs::path();
  });
  // The same rule by way of the menu, with no tab open.
  f.on_menu("MenuRapportsListeJoueurs");
  EXPECT_FALSE(appele);
  EXPECT_TRUE(bureau->demandes.empty());
  // Silence is expected too: no box tells the arbiter that there is no tournament.
  EXPECT_TRUE(reponses.vues.empty());
}

}  // namespace
}  // namespace qovi::app::mainframe
