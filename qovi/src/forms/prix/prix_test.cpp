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
#include <functional>
#include <fstream>

#include "essai/essai_ui.h"
#include "base/champs/choix_codes.h"
#include "classement/editions/prix_editions.h"
#include "prix/definition/normalisation.h"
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

  static void choisir_code(PrixDialog& d, const char* nom, const std::string& code) {
    auto* c = d.ctrl<wxChoice>(nom);
    select_code(c, code);
    wxCommandEvent e(wxEVT_CHOICE, c->GetId());
    e.SetEventObject(c);
    e.SetInt(c->GetSelection());
    c->ProcessWindowEvent(e);
  }

  // The index of the first line of `type` (and of `cat` for a category line); added when missing.
  static long ligne_type(PrixDialog& d, const std::string& type, const std::string& cat = "") {
    const auto& lignes = d.definition()["lignes"];
    for (std::size_t n = 0; n < lignes.size(); ++n)
      if (lignes[n]["type"] == type && (cat.empty() || lignes[n].value("cat", "") == cat))
        return static_cast<long>(n);
    d.ctrl<wxChoice>("ComboType")->SetStringSelection(wx(db::prix::libelle_requis(db::prix::TYPES, type)));
    d._ajouter();
    return d.lignes()->GetItemCount() - 1;
  }

  // Every card of the tournament at `chemin` given `champs`.
  static void cartes(const std::string& chemin, const db::Fiche& champs) {
    db::Tournoi t(chemin);
    for (const db::Joueur* j : t.liste_joueurs()) t.modifier_joueur(j->ref, champs);
    t.close();
  }

  // Runs `action` on the prize window opened from the menu.
  void fenetre(const std::function<void(PrixDialog&)>& action) {
    Reponses r;
    r.agir([&](wxDialog& d) {
      auto& p = dynamic_cast<PrixDialog&>(d);
      action(p);
      return p.IsModal() ? wxID_CANCEL : p.GetReturnCode();
    });
    frame->on_menu("MenuDiversPrix");
    EXPECT_EQ(r.vues.size(), 1u);
  }

  static std::string apercu(PrixDialog& p) {
    p._apercu();
    return utf8(p.ctrl<wxTextCtrl>("TextApercu")->GetValue());
  }

  BureauRemplace bureau;
};

// The winners of the line of `type`, by name, in place order.
std::vector<std::string> gagnants(const db::GainsPrix& g, const std::string& type) {
  std::vector<std::string> r;
  for (const auto& [indice, liste] : g.attribution.gains)
    if (g.definition["lignes"][indice]["type"] == type)
      for (const auto& gain : liste) r.push_back(gain.joueur->nom_complet());
  return r;
}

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

// "Cumulable" ticked or not on each kind of line: what the window shows after saving and reopening is
// what is stored (the line's flag, or the one flag of the Elo family and of the age categories), and the
// awarding follows it. Every player competes for the line, so a cumulative line goes to the general
// winner and a non-cumulative one to the best player without a general prize.
TEST_F(Prix, CumulableEnregistreEtAttribue) {
  struct Cas {
    const char* type;
    const char* cat;
    db::Fiche carte;
    const char* drapeau;  // where the definition keeps the flag; "" for the line's own
  };
  const Cas cas[] = {
      {"feminin", "", {{"Sexe", std::string("F")}}, ""},
      {"club", "", {{"Club", std::string("Échiquier Brestois")}}, ""},
      {"elo", "", {{"Fide", std::string("F")}}, "elo_cumul"},
      {"nc", "", {{"Fide", std::string("E")}}, "elo_cumul"},
      {"categorie", "U12", {{"Cat", std::string("Pup")}}, "cat_cumul"},
  };
  for (const auto& c : cas)
    for (const bool cumul : {true, false}) {
      SCOPED_TRACE(std::string(c.type) + (cumul ? " cumulable" : " non cumulable"));
      const std::string chemin = suisse(std::string("Cumul_") + c.type + (cumul ? "_oui" : "_non"), 6, 5, 2);
      cartes(chemin, c.carte);
      auto& o = onglet(chemin);
      fenetre([&](PrixDialog& p) {
        p.choisir(0);
        taper(p, "TextPrix", "100 / 50");
        p.choisir(ligne_type(p, c.type, c.cat));
        taper(p, "TextPrix", "10");
        if (std::string(c.type) == "club") taper(p, "TextZone", "Échiquier Brestois");
        if (std::string(c.type) == "elo") {
          taper(p, "TextMin", "1000");
          taper(p, "TextMax", "2300");
        }
        if (cumul) cocher(p, "CheckCumul");
        EXPECT_EQ(cellule(p.lignes(), ligne_type(p, c.type, c.cat), 2), cumul ? "oui" : "");
        p._enregistrer();
      });
      const auto stocke = db::prix::lire(*o.t);
      if (*c.drapeau) {
        EXPECT_EQ(stocke[c.drapeau], cumul);
      }
      for (const auto& l : stocke["lignes"]) {
        if (l["type"] == c.type) {
          EXPECT_EQ(l["cumul"], cumul);
        }
      }
      fenetre([&](PrixDialog& p) {
        p.choisir(ligne_type(p, c.type, c.cat));
        EXPECT_EQ(p.ctrl<wxCheckBox>("CheckCumul")->GetValue(), cumul);
      });
      const auto g = db::_gains_prix(*o.t);
      const auto general = gagnants(g, "general"), ligne = gagnants(g, c.type);
      ASSERT_EQ(general.size(), 2u);
      ASSERT_EQ(ligne.size(), 1u);
      // Cumulative: the general winner's too; otherwise the best player without a general prize.
      EXPECT_EQ(ligne[0] == general[0], cumul) << ligne[0];
      EXPECT_NE(ligne[0], general[1]);
    }
}

// The preview button stands clear of the buttons at the foot of the window, inside the form.
TEST_F(Prix, ApercuNonRecouvert) {
  onglet(suisse("Boutons", 4, 5, 1));
  fenetre([&](PrixDialog& p) {
    const wxRect apercu = p.ctrl("BtApercu")->GetScreenRect();
    for (const char* nom : {"CmdSave", "CmdCancel", "TextApercu"})
      EXPECT_FALSE(apercu.Intersects(p.ctrl(nom)->GetScreenRect())) << nom;
    EXPECT_TRUE(p.panneau()->GetScreenRect().Contains(apercu));
  });
}

// A zone typed without its accents is the cards' zone; a zone that is nobody's is said so.
TEST_F(Prix, ZoneSansAccentsEtZoneVide) {
  const std::string chemin = suisse("Zones", 6, 5, 2);
  cartes(chemin, {{"Club", std::string("Échiquier Brestois")}});
  onglet(chemin);
  fenetre([&](PrixDialog& p) {
    p.choisir(ligne_type(p, "club"));
    taper(p, "TextPrix", "40");
    taper(p, "TextZone", "Echiquier brestois");
    std::string texte = apercu(p);
    EXPECT_NE(texte.find("Club Echiquier brestois\n  1er "), std::string::npos) << texte;
    EXPECT_EQ(texte.find("aucun joueur"), std::string::npos) << texte;
    taper(p, "TextZone", "Echiquier Quimper");
    texte = apercu(p);
    EXPECT_NE(texte.find("Club Echiquier Quimper : aucun joueur du tournoi dans cette zone"),
              std::string::npos)
        << texte;
  });
}

// "Meilleur jeune": the U20 line reaching every younger category.
TEST_F(Prix, EtendueDesCategories) {
  const std::string chemin = suisse("Jeunes", 6, 5, 2);
  cartes(chemin, {{"Cat", std::string("Sen")}});
  {
    db::Tournoi t(chemin);
    t.modifier_joueur(t.liste_joueurs().back()->ref, {{"Cat", std::string("Pup")}});
    t.close();
  }
  auto& o = onglet(chemin);
  fenetre([&](PrixDialog& p) {
    p.choisir(ligne_type(p, "categorie", "U20"));
    EXPECT_TRUE(p.ctrl("ComboEtendue")->IsEnabled());
    taper(p, "TextPrix", "50");
    choisir_code(p, "ComboEtendue", std::string(db::prix::AUCUNE));
    EXPECT_EQ(cellule(p.lignes(), ligne_type(p, "categorie", "U20"), 0), "U20 Junior (U20 à U08)");
    capturer(&p, "qovi", "prix_meilleur_jeune");
    p._enregistrer();
  });
  const auto stocke = db::prix::lire(*o.t);
  for (const auto& l : stocke["lignes"]) {
    if (l.value("cat", "") == "U20") {
      EXPECT_EQ(l["etendue"], "*");
    }
  }
  const auto g = db::_gains_prix(*o.t);
  EXPECT_EQ(gagnants(g, "categorie"),
            std::vector<std::string>{o.t->joueur(o.t->liste_joueurs().back()->ref)->nom_complet()});
}

// Six players tied on ½ share 100 €: 16,66 € each leaves 0,04 € that the preview names; given to the
// best tied player, nothing is left.
TEST_F(Prix, ResteDuPartage) {
  const std::string chemin = suisse("Partage", 6, 5, 1);
  {
    db::Tournoi t(chemin);
    for (const auto& a : t.appariements(1)) t.set_resultat(1, a.blanc->ref, 2);
    t.close();
  }
  auto& o = onglet(chemin);
  fenetre([&](PrixDialog& p) {
    p.choisir(0);
    taper(p, "TextPrix", "100");
    p.ctrl<wxChoice>("ComboAttribution")->SetStringSelection(wx("Partagé"));
    std::string texte = apercu(p);
    EXPECT_NE(texte.find("Reste du partage : 0,04 € non distribué"), std::string::npos) << texte;
    choisir_code(p, "ComboReste", "premier");
    texte = apercu(p);
    EXPECT_EQ(texte.find("Reste du partage"), std::string::npos) << texte;
    EXPECT_NE(texte.find(" : 16,70 €"), std::string::npos) << texte;
    capturer(&p, "qovi", "prix_reste_partage");
    p._enregistrer();
  });
  EXPECT_EQ(db::prix::lire(*o.t)["partage"]["reste"], "premier");
}

// The Elo bands count only typed ratings: players rated on their card but without a type are named in
// the preview and on the prize winners page; typed, they compete.
TEST_F(Prix, TranchesSansType) {
  const std::string chemin = suisse("Tranches", 6, 5, 2);
  auto& o = onglet(chemin);
  fenetre([&](PrixDialog& p) {
    p.choisir(ligne_type(p, "elo"));
    taper(p, "TextPrix", "30");
    taper(p, "TextMin", "2000");
    taper(p, "TextMax", "2300");
    EXPECT_NE(utf8(p.ctrl("LabelFamille")->GetLabel()).find("cotes F ou N seules"), std::string::npos);
    const std::string texte = apercu(p);
    EXPECT_NE(
        texte.find("\nTranches Elo : seules les cotes de type F ou N comptent ; hors tranches, cote sans "
                   "type ou estimée : "),
        std::string::npos)
        << texte;
    EXPECT_NE(texte.find("MARTIN Paul (2200, sans type)"), std::string::npos) << texte;
    capturer(&p, "qovi", "prix_tranches_sans_type");
    p._enregistrer();
  });
  bureau->demandes.clear();
  frame->on_menu("MenuDiversCalculPrix");
  ASSERT_EQ(bureau->demandes.size(), 1u);
  EXPECT_NE(octets(bureau->demandes[0].arguments.at(0)).find("MARTIN Paul (2200, sans type)"),
            std::string::npos);
  EXPECT_TRUE(gagnants(db::_gains_prix(*o.t), "elo").empty());

  for (const db::Joueur* j : o.t->liste_joueurs()) o.t->modifier_joueur(j->ref, {{"Fide", std::string("F")}});
  const auto typees = db::_gains_prix(*o.t);
  EXPECT_EQ(gagnants(typees, "elo").size(), 1u);
  EXPECT_TRUE(typees.avis.empty()) << testing::PrintToString(typees.avis);
}

}  // namespace
}  // namespace qovi::forms::prix
