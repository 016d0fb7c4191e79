// The prize window through the main window's menu: lines edited, added and deleted, the reading of a
// faulty prize text shown at its line and refused, the awarding previewed, the definition stored and
// then printed by the prize winners page and the signature sheet.
#include "prix/prix_dialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fstream>

#include "essai/essai_ui.h"
#include "prix/definition/stockage.h"
#include "prix/definition/valeurs.h"
#include "reference/complement.h"
#include "tournoi/onglet/essai_onglet.h"

namespace qovi::forms::prix {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

std::string octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class Prix : public essai::Onglet {
 protected:
  void SetUp() override {
    Onglet::SetUp();
    construire();
  }
  static std::string cellule(wxListCtrl* l, long n, int col) { return utf8(l->GetItemText(n, col)); }
  static long ligne_de(wxListCtrl* l, const std::string& titre) {
    for (long n = 0; n < l->GetItemCount(); ++n)
      if (cellule(l, n, 0) == titre) return n;
    return -1;
  }
  // Typed as the arbiter types: the text events run.
  static void taper(PrixDialog& d, const char* nom, const char* texte) {
    d.ctrl<wxTextCtrl>(nom)->SetValue(wx(texte));
  }

  static void cocher(PrixDialog& d, const char* nom) {
    auto* c = d.ctrl<wxCheckBox>(nom);
    c->SetValue(true);
    wxCommandEvent e(wxEVT_CHECKBOX, c->GetId());
    e.SetEventObject(c);
    e.SetInt(1);
    c->ProcessWindowEvent(e);
  }

  BureauRemplace bureau;
};

TEST_F(Prix, LignesEditeesEnregistreesEtImprimees) {
  auto& o = onglet(suisse("Open", 6, 5, 2));
  std::string premier;
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& p = dynamic_cast<PrixDialog&>(d);
    wxListCtrl* l = p.lignes();
    // The empty definition: the general line, the unrated line, the nine categories.
    EXPECT_EQ(l->GetItemCount(), 11);
    EXPECT_EQ(cellule(l, 0, 0), "Général");
    EXPECT_EQ(cellule(l, 0, 3), "Aucun prix");
    EXPECT_FALSE(p.ctrl("BtSupprimer")->IsEnabled());

    p.choisir(0);
    taper(p, "TextPrix", "200 + coupe // 100");
    EXPECT_EQ(cellule(l, 0, 3), "! Prix 2 vide (deux « / » de suite)");
    p._enregistrer();  // refused: the fault is shown
    taper(p, "TextPrix", "200 + coupe / 100");
    EXPECT_EQ(cellule(l, 0, 1), "200 + coupe / 100");
    EXPECT_EQ(cellule(l, 0, 3), "1er : 200 € + coupe ; 2e : 100 € — total 300 €");

    // A club line: added, its zone missing shown, then chosen; a second women's line refused.
    p.ctrl<wxChoice>("ComboType")->SetStringSelection(wx("Club"));
    p._ajouter();
    const long club = l->GetItemCount() - 1;
    EXPECT_TRUE(p.ctrl("BtSupprimer")->IsEnabled());
    taper(p, "TextPrix", "30");
    EXPECT_EQ(cellule(l, club, 3), "! zone à choisir");
    taper(p, "TextZone", "Echiquier A");
    cocher(p, "CheckCumul");
    EXPECT_EQ(cellule(l, club, 3), "1er : 30 € — total 30 €");
    p.ctrl<wxChoice>("ComboType")->SetStringSelection(wx("Féminin"));
    p._ajouter();
    p._ajouter();  // refused
    const long feminin = l->GetItemCount() - 1;
    p.choisir(feminin);
    p._supprimer();
    EXPECT_EQ(l->GetItemCount(), 12);

    p._apercu();
    const std::string apercu = utf8(p.ctrl<wxTextCtrl>("TextApercu")->GetValue());
    EXPECT_TRUE(apercu.starts_with("Général\n  1er ")) << apercu;
    premier = apercu.substr(apercu.find("1er ") + 4);
    premier = premier.substr(0, premier.find(" : "));
    capturer(&p, "qovi", "prix_du_tournoi");
    p._enregistrer();
    return p.GetReturnCode();
  });
  frame->on_menu("MenuDiversPrix");
  ASSERT_EQ(r.vues.size(), 3u);
  EXPECT_EQ(r.vues[1].message.substr(0, r.vues[1].message.find('\n')), "Prix non enregistrés :");
  EXPECT_NE(r.vues[1].message.find("Général : Prix 2 vide (deux « / » de suite)"), std::string::npos)
      << r.vues[1].message;
  EXPECT_EQ(r.vues[2].message, "Il y a déjà une ligne « Féminin ».");

  // Stored where the editions read it.
  const auto stocke = db::prix::lire(*o.t);
  EXPECT_EQ(stocke["lignes"][0]["prix"], "200 + coupe / 100");
  const auto& club = stocke["lignes"].back();
  EXPECT_EQ(club["type"], "club");
  EXPECT_EQ(club["zone"], "Echiquier A");
  EXPECT_EQ(club["cumul"], true);
  EXPECT_TRUE(db::complement::lire(o.t->path()).contains("prix"));

  // The best score is the winner's.
  double meilleur = 0;
  for (const db::Joueur* j : o.t->liste_joueurs()) meilleur = std::max(meilleur, j->points(2));
  bool trouve = false;
  for (const db::Joueur* j : o.t->liste_joueurs())
    if (j->nom_complet() == premier) trouve = j->points(2) == meilleur;
  EXPECT_TRUE(trouve) << premier;

  for (const char* menu : {"MenuDiversCalculPrix", "MenuDiversEmargementPrix"}) {
    SCOPED_TRACE(menu);
    bureau->demandes.clear();
    frame->on_menu(menu);
    ASSERT_EQ(bureau->demandes.size(), 1u);
    const std::string page = octets(bureau->demandes[0].arguments.at(0));
    EXPECT_NE(page.find("200 € + coupe"), std::string::npos);
    EXPECT_NE(page.find(premier), std::string::npos);
  }
}

TEST_F(Prix, AnnulerNEnregistreRien) {
  auto& o = onglet(suisse("Open", 4, 5, 1));
  Reponses r;
  r.agir([](wxDialog& d) {
    auto& p = dynamic_cast<PrixDialog&>(d);
    p.choisir(0);
    taper(p, "TextPrix", "100");
    return wxID_CANCEL;
  });
  frame->on_menu("MenuDiversPrix");
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_FALSE(db::complement::lire(o.t->path()).contains("prix"));
}

TEST_F(Prix, ApercuSansRondeComplete) {
  onglet(suisse("Open", 4, 5, 0));
  Reponses r;
  r.agir([](wxDialog& d) {
    auto& p = dynamic_cast<PrixDialog&>(d);
    p.choisir(0);
    taper(p, "TextPrix", "100");
    p._apercu();
    EXPECT_TRUE(utf8(p.ctrl<wxTextCtrl>("TextApercu")->GetValue()).starts_with("Aucune ronde complète"));
    return wxID_CANCEL;
  });
  frame->on_menu("MenuDiversPrix");
  EXPECT_EQ(r.vues.size(), 1u);
}

}  // namespace
}  // namespace qovi::forms::prix
