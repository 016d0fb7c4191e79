// The update's windows on real dialogs: the options and what they remember, the names confirmation, the
// report text and its window.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>

#include "essai/essai_ui.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "services/reglages/essai_reglages.h"
#include "texte_ui.h"
#include "tournament_update/calcul.h"
#include "tournament_update/essai_maj.h"
#include "tournament_update/choix_maj.h"
#include "tournament_update/confirmation_noms.h"
#include "tournament_update/rapport.h"

namespace qovi::forms::tournament_update {
namespace {

using namespace common3::ui::essai;
using app::tournament_update::Changement;
using app::tournament_update::Resultat;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

class Dialogues : public app::essai::Reglages {
 protected:
  // The base fixture is set up first and torn down last. The frame exists to be the parent of the
  // dialogs under test.
  void SetUp() override {
    Reglages::SetUp();
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi"), wxPoint(40, 40), wxSize(900, 700));
    cadre->Show();
  }
  void TearDown() override {
    // Destroy defers the deletion of a frame to the event loop, hence the pomper call before the
    // base fixture is taken down.
    cadre->Destroy();
    pomper(50ms);
    Reglages::TearDown();
  }

  // Clicks the button of that label.
  static void cliquer(wxWindow* fenetre, const std::string& libelle) {
    // Looks at direct children, which is enough for buttons created with the dialog itself as
    // parent.
    for (wxWindow* c : fenetre->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(c); b && utf8(b->GetLabel()) == libelle) {
        wxCommandEvent evt(wxEVT_BUTTON, b->GetId());
        evt.SetEventObject(b);
        // The event is handled before this call returns, so the caller can check the effect of the
        // click at once.
        b->ProcessWindowEvent(evt);
        return;
      }
    // A label that is not found is a non-fatal failure: it is reported and the test goes on.
    ADD_FAILURE() << libelle;
  }
  // Collects static texts depth first, so the lines placed inside a static box are found too. The
  // title of the box is not a wxStaticText and does not appear.
  static std::vector<std::string> textes(wxWindow* w) {
    std::vector<std::string> t;
    for (wxWindow* c : w->GetChildren()) {
      if (auto* s = dynamic_cast<wxStaticText*>(c)) t.push_back(utf8(s->GetLabelText()));
      for (const std::string& sous : textes(c)) t.push_back(sous);
    }
    return t;
  }
  // Reads the file itself rather than app::config(), to check what was really saved and in which
  // form.
  std::string fichier_config() {
    std::ifstream f(app::chemin_config());
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
  }
  // A record of the kind submitted to the names confirmation. The code and the FIDE ID are the
  // same for each one, so tests tell records apart by name or by address.
  static Changement record(const std::string& nom, const std::string& nom_base) {
    Changement c;
    c.nom = nom;
    c.nom_base = nom_base;
    c.nom_different = true;
    c.nr_ffe = "A12345";
    c.fide_id = "20000101";
    return c;
  }

  wxFrame* cadre = nullptr;
};

// The two preferences are stored as the opposite of their defaults, so the expected map can come
// from DEFAUTS_CHOIX alone.
TEST_F(Dialogues, ChoixSansFenetreQuandRienADemander) {
  app::config().set("maj_club", false);
  app::config().set("maj_rapide_par_fide_lent", true);
  Reponses r;  // any window would fail the test
  const auto c = demander_choix(cadre, nullptr, "Mise à jour", false, {});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cles, (std::map<std::string, bool>{{"maj_club", true},
                                                  {"maj_rapide_par_fide_lent", false},
                                                  {"maj_blitz_par_fide_lent", false}}));
  EXPECT_FALSE(c->liste);
  EXPECT_TRUE(r.vues.empty());
}

TEST_F(Dialogues, ChoixMemorisesUneFois) {
  app::config().set("maj_blitz_par_fide_lent", 1);  // a non-boolean true: ticked
  app::config().save();
  std::vector<bool> coches;
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& dialogue = dynamic_cast<ChoixMajDialog&>(d);
    for (const auto& [cle, boite] : dialogue.cases) coches.push_back(boite->GetValue());
    EXPECT_EQ(textes(&d).front(), "Options de cette mise à jour :");
    capturer(&d, "qovi", "maj_choix");
    dialogue.cases[0].second->SetValue(false);  // the club kept
    return wxID_OK;
  });
  const auto c = demander_choix(cadre, nullptr, "Mise à jour depuis la base FFE", true, {"Rapide", "Blitz"});
  ASSERT_TRUE(c);
  // The club has no stored value and takes its default, true; the rapid rate likewise takes false;
  // the blitz rate reads its stored 1 as true.
  EXPECT_EQ(coches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(r.vues.at(0).titre, "Qovi - Mise à jour depuis la base FFE");
  EXPECT_FALSE(c->vrai("maj_club"));
  EXPECT_TRUE(c->vrai("maj_blitz_par_fide_lent"));
  const auto fichier = nlohmann::json::parse(fichier_config());
  EXPECT_EQ(fichier.at("maj_club"), false);
  EXPECT_EQ(fichier.at("maj_blitz_par_fide_lent"), 1);  // confirmed as it stood: not rewritten
  // The answer false equals the default of a key that was never stored, so there was no difference
  // to write.
  EXPECT_FALSE(fichier.contains("maj_rapide_par_fide_lent"));

  // Only the rapid rate offered: the blitz answer comes back false and its preference stays.
  Reponses r2;
  r2.repondre(wxID_OK);
  const auto rapide = demander_choix(cadre, nullptr, "Mise à jour", false, {"Rapide"});
  EXPECT_FALSE(rapide->vrai("maj_blitz_par_fide_lent"));
  // The club was stored as false just above, but it is not offered here and so comes back with its
  // default.
  EXPECT_TRUE(rapide->vrai("maj_club"));
  EXPECT_EQ(app::config().get("maj_blitz_par_fide_lent"), 1);

  Reponses r3;
  r3.repondre(wxID_CANCEL);
  // A cancel gives an empty optional, which is not the same as a Choix with nothing ticked.
  EXPECT_FALSE(demander_choix(cadre, nullptr, "Mise à jour", true, {}));
}

TEST_F(Dialogues, ChoixAvecInformationsEtListe) {
  Reponses r;
  r.agir([&](wxDialog& d) {
    auto& dialogue = dynamic_cast<ChoixMajDialog&>(d);
    EXPECT_TRUE(dialogue.cases.empty());
    // With no option to offer, the heading of the options is absent, and the two information lines
    // are the only static texts. "Liste FIDE" is the title of their box and is not collected.
    EXPECT_EQ(textes(&d),
              (std::vector<std::string>{"Liste locale : aucune", "Site de la FIDE : liste du 01/12/2026"}));
    EXPECT_EQ(dialogue.liste->GetSelection(), 0);
    capturer(&d, "qovi", "maj_choix_liste");
    dialogue.liste->SetSelection(1);
    return wxID_OK;
  });
  const auto c =
      demander_choix(cadre, nullptr, "Mise à jour depuis le site FIDE", false, {},
                     Infos{"Liste FIDE", {"Liste locale : aucune", "Site de la FIDE : liste du 01/12/2026"}},
                     std::vector<std::string>{"Utiliser la liste locale", "Télécharger la nouvelle liste"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->liste, 1);
  EXPECT_TRUE(c->vrai("maj_club"));
  // No box was shown, so there is no key to compare with the preferences and save is not reached.
  EXPECT_FALSE(std::filesystem::exists(app::chemin_config()));  // nothing stored, the index never
}

TEST_F(Dialogues, RemplacementsDansLOrdreCoche) {
  const auto chemin = app::tournament_update::essai::creer_tournoi_maj(dossier / "t.dade", {});
  const db::Tournoi t(chemin, true);
  Resultat res;
  appliquer_fide_lent(t, res, Choix{});  // nothing ticked: nothing called
  EXPECT_TRUE(res.fide_lent.empty());
  // Blitz is written first on purpose: the result must still start with "Rapide", the order of
  // CLES_FIDE_LENT.
  appliquer_fide_lent(t, res,
                      Choix{{{"maj_blitz_par_fide_lent", true}, {"maj_rapide_par_fide_lent", true}}, {}});
  EXPECT_EQ(res.fide_lent, (std::vector<std::pair<std::string, int>>{{"Rapide", 0}, {"Blitz", 0}}));
}

TEST_F(Dialogues, ConfirmationDesNoms) {
  std::deque<Changement> un{record("MARTIN Paul", "MARTINEZ Ana")};
  std::deque<Changement> treize;
  for (int i = 0; i < 13; ++i)
    treize.push_back(record("JOUEUR " + std::to_string(i), "AUTRE " + std::to_string(i)));
  // The deque is taken by reference because the records are addresses of its elements; a copy
  // would leave them dangling on return.
  const auto records = [](const std::deque<Changement>& d) {
    Records r;
    for (const auto& c : d) r.push_back(&c);
    return r;
  };
  {
    ConfirmationNomsDialog d(cadre, records(un));
    EXPECT_EQ(textes(&d).at(0).rfind("1 joueur du tournoi correspond à un joueur", 0), 0u);
    // One row: 80 + 22 * 1.
    EXPECT_EQ(d.liste->GetSize().y, 102);
    EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Mise à jour des noms");
    const wxSize avant = d.liste->GetSize();
    d.SetSize(d.GetSize() + wxSize(100, 100));
    d.Layout();
    // The list has to gain from the taller window, as it is the stretching item of the vertical
    // sizer.
    EXPECT_GT(d.liste->GetSize().y, avant.y);
  }
  {
    ConfirmationNomsDialog d(cadre, records(treize));
    EXPECT_EQ(textes(&d).at(0).rfind("13 joueurs du tournoi correspondent", 0), 0u);
    // 80 + 22 * 13 is 366, above the ceiling.
    EXPECT_EQ(d.liste->GetSize().y, 360);
    // Row 2 is the third record, as rows count from 0, and column 1 holds the name in the base.
    EXPECT_EQ(utf8(d.liste->GetItemText(2, 1)), "AUTRE 2");
    EXPECT_EQ(utf8(d.liste->GetItemText(2, 3)), "20000101");
  }
  const Records tous = records(treize);
  // Local to this test, it hides the Cas of choix_maj.h from here on.
  struct Cas {
    std::string quoi;
    std::function<int(ConfirmationNomsDialog&)> action;
    std::size_t refuses;
  };
  // Each case acts on a new dialog with its 13 rows ticked, then gives the number of refusals
  // expected. The last one touches no box and still expects 13, because a cancel refuses the whole
  // list.
  for (const Cas& c : {Cas{"tous cochés", [](auto&) { return wxID_OK; }, 0u},
                       Cas{"un décoché",
                           [](auto& d) {
                             d.liste->CheckItem(4, false);
                             return wxID_OK;
                           },
                           1u},
                       Cas{"tout décocher",
                           [](auto& d) {
                             cliquer(&d, "Tout décocher");
                             return wxID_OK;
                           },
                           13u},
                       Cas{"décocher puis cocher",
                           [](auto& d) {
                             cliquer(&d, "Tout décocher");
                             cliquer(&d, "Tout cocher");
                             return wxID_OK;
                           },
                           0u},
                       Cas{"Aucun ou fermeture", [](auto&) { return wxID_CANCEL; }, 13u}}) {
    Reponses r;
    r.agir([&](wxDialog& d) {
      // Taken before the action runs, so the picture shows the rows still ticked.
      if (c.quoi == "un décoché") capturer(&d, "qovi", "maj_noms");
      return c.action(dynamic_cast<ConfirmationNomsDialog&>(d));
    });
    const Records refuses = confirmer_noms(cadre, tous);
    EXPECT_EQ(refuses.size(), c.refuses) << c.quoi;
    if (c.quoi == "un décoché") {
      // Compares addresses: confirmer_noms must hand back the record it was given, here the one of
      // row 4.
      EXPECT_EQ(refuses.at(0), tous[4]);
    }
  }
  Reponses aucune;
  // An empty list returns before a dialog is built, so no answer is prepared.
  EXPECT_TRUE(confirmer_noms(cadre, {}).empty());
}

TEST_F(Dialogues, TexteDuRapport) {
  Resultat res;
  const std::string vide = texte_rapport("T", "base", res, 0, {}, std::nullopt);
  const std::string titre = vide.substr(0, vide.find('\n'));  // "T - 05/03/2026 à 14:07"
  // The size is in bytes: 4 for "T - ", 10 for the date, 4 for " à ", whose letter takes two in
  // UTF-8, and 5 for the time.
  ASSERT_EQ(titre.size(), 23u) << titre;
  // The title carries a date and time that change from run to run, so the test keeps the fixed
  // characters and skips the digits.
  EXPECT_EQ(titre.substr(0, 4) + titre.substr(6, 1) + titre.substr(9, 1) + titre.substr(14, 4) +
                titre.substr(20, 1),
            "T - // à :");
  EXPECT_EQ(vide.substr(vide.find('\n') + 1), "Source : base\n0 joueur mis à jour, 0 déjà à jour\n");

  res.identiques = 3;
  res.club = false;
  res.fide_lent = {{"Rapide", 2}, {"Blitz", 1}};
  res.absents = {"INCONNU Jo (Z99999)"};
  res.ignores = 1;
  Changement a;
  a.nom = "DUPONT Jean";
  a.changer("Elo", std::int64_t{1690}, std::int64_t{1712});
  a.notes["Elo"] = "+22";
  // A null old value is shown as "-", and the date loses its time of day, here 10:00.
  a.changer("NeLe", db::Valeur{}, db::DateHeure{{2001, 3, 4}, 10, 0, 0});
  // A text of spaces counts as no value and shows "-", while the number 0 is a value and shows
  // "0".
  a.changer("Commentaire2", std::string("  "), std::int64_t{0});
  res.changements.push_back(a);
  Changement cache;
  cache.nom = "CACHE Max";
  // With this last argument false, neither the field nor the player, who has no other change,
  // appears in the text expected below.
  cache.changer("RefFFE", db::Valeur{}, std::int64_t{5}, false);
  res.changements.push_back(cache);
  Changement refuse = record("MARTIN Paul", "MARTINEZ Ana");
  refuse.changer("Nom", std::string("MARTIN"), std::string("MARTINEZ"));
  res.changements.push_back(refuse);
  // The address is taken after the last push_back, so no growth of the container can invalidate
  // it. The 2 is the count of updated players as the report prints it; it is not worked out from
  // the three records.
  const std::string texte =
      texte_rapport("T", "base", res, 2, {&res.changements[2]}, std::string("/t/auto_save/open_maj.dade"));
  // The refused player is listed in his own section with both names, without the lines of his
  // changes. Old values are aligned on the right before the arrow, and the note follows the new
  // value.
  EXPECT_EQ(texte.substr(texte.find('\n') + 1),
            "Source : base\n"
            "2 joueurs mis à jour, 3 déjà à jour\n"
            "\n"
            "Club et ligue des joueurs conservés (choix fait au lancement de la mise à jour)\n"
            "\n"
            "Classement rapide national remplacé par l'Elo FIDE lent : 2 joueurs (choix fait au lancement de "
            "la mise à jour)\n"
            "Classement blitz national remplacé par l'Elo FIDE lent : 1 joueur (choix fait au lancement de "
            "la mise à jour)\n"
            "\n"
            "Sauvegarde avant mise à jour : /t/auto_save/open_maj.dade\n"
            "\n"
            "DUPONT Jean\n"
            "    Elo                             1690  ->  1712  +22\n"
            "    NeLe                               -  ->  04/03/2001\n"
            "    Commentaire2                        -  ->  0\n"
            "\n"
            "Mise à jour refusée (nom différent dans la base) :\n"
            "    MARTIN Paul  (base : MARTINEZ Ana)\n"
            "\n"
            "Introuvables :\n"
            "    INCONNU Jo (Z99999)\n"
            "\n"
            "1 joueur sans FIDE ID (non traités)\n");

  // A failed write: nobody updated, and the computed changes said not written.
  const std::string echec =
      texte_rapport("T", "base", res, 0, {}, std::string("/c.dade"), std::string("disque plein"));
  // The same result with an error message: the count passed is 0, and the error comes straight
  // after the counts.
  EXPECT_NE(echec.find("0 joueur mis à jour, 3 déjà à jour\n\nÉcriture impossible, aucune modification faite "
                       ": disque plein\n"),
            std::string::npos);
  EXPECT_NE(echec.find("Changements calculés, non écrits :\nDUPONT Jean\n"), std::string::npos);
  // No refusal is passed this time, so the same player is listed among the computed changes, with
  // his base name and the "Nom" line.
  EXPECT_NE(echec.find("MARTIN Paul  (base : MARTINEZ Ana)\n    Nom"), std::string::npos);
}

TEST_F(Dialogues, FenetreDuRapport) {
  Reponses r;
  // The checks run inside ShowModal, at the end of the test, when the dialog has been laid out and
  // has real sizes.
  r.agir([&](wxDialog& d) {
    auto& rapport = dynamic_cast<RapportDialog&>(d);
    EXPECT_EQ(utf8(rapport.zone->GetValue()), "Ligne 1\nLigne 2\n");
    // The insertion point at 0 makes a long report open on its first line.
    EXPECT_EQ(rapport.zone->GetInsertionPoint(), 0);
    EXPECT_EQ(rapport.zone->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    capturer(&d, "qovi", "maj_rapport");
    const wxSize avant = rapport.zone->GetSize();
    d.SetSize(d.GetSize() + wxSize(120, 80));
    d.Layout();
    // The whole growth goes to the text zone, in width and in height: the button and the margins
    // keep their size.
    EXPECT_EQ(rapport.zone->GetSize(), avant + wxSize(120, 80));
    const wxRect bouton = d.FindWindow(wxID_OK)->GetRect();
    // GetRight gives the last pixel inside the rectangle, so a margin of 10 shows as 11: in a
    // client area 500 wide, the button ends at pixel 489.
    EXPECT_EQ(bouton.GetRight(), d.GetClientSize().x - 11);
    return wxID_OK;
  });
  RapportDialog d(cadre, "Contrôle des appariements", "Ligne 1\nLigne 2\n");
  EXPECT_EQ(utf8(d.GetTitle()), "Qovi - Contrôle des appariements");
  EXPECT_EQ(d.ShowModal(), wxID_OK);
}

}  // namespace
}  // namespace qovi::forms::tournament_update
