// The "Base FFE" page against a small local base: searches by name, licence and FIDE id, the rows and
// their greying, flags, the rating column, failures, what starts a search, the base changes, the layout.
#include "player_search/recherche/player_search_panel.h"

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "essai/essai_ui.h"
#include "player_search/commun/aides_recherche.h"
#include "player_search/essai_recherche.h"
#include "reference/ffe.h"
#include "status_strip/ffe_status_strip.h"

namespace qovi::forms {
namespace {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using namespace common3::ui::essai;

class RechercheJoueurs : public essai::Recherche {
 protected:
  void SetUp() override {
    Recherche::SetUp();
    panneau = cree<PlayerSearchPanel>(
        fenetre, [this](const PlayerSearchPanel::Joueurs& j, wxWindow*) { inscrits.push_back(j); },
        [](const std::string&) {});
    auto* boite = cree<wxBoxSizer>(wxVERTICAL);
    boite->Add(panneau, 1, wxEXPAND);
    fenetre->SetSizer(boite);
    fenetre->Show();
    fenetre->Layout();
  }
  wxTextCtrl* nom() { return panneau->ctrl<wxTextCtrl>("FiltreNom"); }
  wxTextCtrl* prenom() { return panneau->ctrl<wxTextCtrl>("FiltrePrenom"); }
  void chercher(const std::string& n, const std::string& p = "") {
    nom()->ChangeValue(wx(n));
    prenom()->ChangeValue(wx(p));
    panneau->chercher();
  }
  std::vector<std::string> codes() { return colonne(panneau->liste, 3); }

  PlayerSearchPanel* panneau = nullptr;
  std::vector<PlayerSearchPanel::Joueurs> inscrits;
};

TEST_F(RechercheJoueurs, ParNomLicenceEtCodeFide) {
  struct Cas {
    const char* nom;
    const char* prenom;
    std::vector<std::string> codes;
  };
  const std::vector<Cas> cas = {
      {"dup", "", {"A12345", "B23456", "E56789"}},  // surname, then first name order
      {"DUPONT", "ma", {"B23456"}},
      {"", "Paul", {"C34567"}},      // first name alone
      {"a12345", "", {"A12345"}},    // licence code, any case
      {"20600000", "", {"A12345"}},  // FIDE id
      {"  ", " ", {}},               // nothing to look for
      {"ZORRO", "", {}},
  };
  Reponses reponses;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    chercher(c.nom, c.prenom);
    EXPECT_EQ(codes(), c.codes);
    ASSERT_EQ(panneau->resultats.size(), c.codes.size());
    for (std::size_t i = 0; i < c.codes.size(); ++i)
      EXPECT_EQ(db::texte(db::champ(panneau->resultats[i], "NrFFE")), c.codes[i]);
  }
  EXPECT_TRUE(reponses.vues.empty());  // no message, not even for an empty result
}

TEST_F(RechercheJoueurs, LignesGriseesDrapeauxEtClassement) {
  chercher("d");  // DUPONT Jean, DUPONT Marie, DUPUIS, DURAND
  ASSERT_EQ(codes(), (std::vector<std::string>{"A12345", "B23456", "E56789", "C34567"}));
  EXPECT_EQ(colonne(panneau->liste, 1), (std::vector<std::string>{"A", "B", "A", "N"}));
  EXPECT_EQ(colonne(panneau->liste, 4), (std::vector<std::string>{"DUPONT", "DUPONT", "DUPUIS", "DURAND"}));
  EXPECT_EQ(colonne(panneau->liste, 5), (std::vector<std::string>{"Jean", "Marie", "Léa", "Paul"}));
  EXPECT_EQ(colonne(panneau->liste, 6), (std::vector<std::string>{"1850", "1520", "1700", ""}));
  EXPECT_EQ(colonne(panneau->liste, 7),
            (std::vector<std::string>{"Echiquier de Vincennes", "Cercle de Créteil", "Echiquier de Vincennes",
                                      ""}));
  EXPECT_EQ(colonne(panneau->liste, 0), std::vector<std::string>(4, ""));
  const wxColour gris = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  EXPECT_NE(panneau->liste->GetItemTextColour(0), gris);
  EXPECT_EQ(panneau->liste->GetItemTextColour(3), gris);  // licence type N

  // Two French players and one without federation share the French flag; Belgium adds one.
  EXPECT_EQ(panneau->flag_index.size(), 3u);  // "FRA", "BEL", ""
  EXPECT_EQ(panneau->flags.GetImageCount(), 3);
  chercher("MULLER");  // no licence type: grey; a new federation
  EXPECT_EQ(panneau->liste->GetItemTextColour(0), gris);
  EXPECT_EQ(panneau->flags.GetImageCount(), 4);
  chercher("d");
  EXPECT_EQ(panneau->flags.GetImageCount(), 4);

  // The rating column follows the class: cells rewritten, rows and selection kept, no new query.
  panneau->liste->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  app::ffe::fermer();
  sans_base();
  panneau->set_classement("Blitz");
  wxListItem titre;
  titre.SetMask(wxLIST_MASK_TEXT);
  panneau->liste->GetColumn(PlayerSearchPanel::C_ELO, titre);
  EXPECT_EQ(utf8(titre.GetText()), "Blitz");
  EXPECT_EQ(colonne(panneau->liste, 6), (std::vector<std::string>{"", "1490", "", "1450"}));
  EXPECT_EQ(panneau->lignes_selectionnees(), std::vector<long>{1});
  panneau->set_classement(std::nullopt);  // anything else than the three classes: Elo
  EXPECT_EQ(panneau->classement, "Elo");
  panneau->set_classement("rapide");
  EXPECT_EQ(panneau->classement, "Elo");
  panneau->set_classement("Rapide");
  EXPECT_EQ(colonne(panneau->liste, 6), (std::vector<std::string>{"1800", "", "", "1400"}));
}

TEST_F(RechercheJoueurs, EchecsMontresListeGardee) {
  chercher("DUPONT");
  {
    // The base cannot be opened: the reason and where to set it; the rows stay.
    sans_base();
    Reponses reponses;
    chercher("DURAND");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_EQ(reponses.vues[0].message.rfind("Base de référence FFE indisponible :\n", 0), 0u);
    EXPECT_NE(reponses.vues[0].message.find(app::ffe::derniere_erreur()), std::string::npos);
    EXPECT_TRUE(reponses.vues[0].message.ends_with(
        "\n\nUtilisez Fichier > Options, onglet Base de référence, pour la configurer."));
    EXPECT_EQ(codes(), (std::vector<std::string>{"A12345", "B23456"}));
  }
  {
    // The query fails: its own text is shown; the rows stay.
    app::config().set("ffe_path", (dossier / "Data.sqlite").string());
    app::ffe::changer_base();
    app::ffe::base_ffe()->close();
    Reponses reponses;
    chercher("DURAND");
    ASSERT_EQ(reponses.vues.size(), 1u);
    EXPECT_FALSE(reponses.vues[0].message.empty());
    EXPECT_EQ(panneau->resultats.size(), 2u);
    EXPECT_EQ(codes(), (std::vector<std::string>{"A12345", "B23456"}));
  }
}

TEST_F(RechercheJoueurs, FrappeDiffereeEtEntree) {
  panneau->database_update(app::ffe::base_ffe(), false);
  // Local base: each change restarts the delay; one search when it ends.
  nom()->SetValue(wx("DU"));
  prenom()->SetValue(wx("J"));
  EXPECT_TRUE(panneau->timer.IsRunning());
  EXPECT_TRUE(panneau->resultats.empty());
  ASSERT_TRUE(attendre_que([&] { return !panneau->resultats.empty(); }, 2s));
  EXPECT_EQ(codes(), std::vector<std::string>{"A12345"});

  // F3 while a search is pending: nothing left, nothing searched later.
  nom()->SetValue(wx("DURAND"));
  panneau->effacer();
  EXPECT_FALSE(panneau->timer.IsRunning());
  EXPECT_TRUE(nom()->IsEmpty());
  EXPECT_TRUE(prenom()->IsEmpty());
  EXPECT_EQ(panneau->liste->GetItemCount(), 0);
  pomper(400ms);
  EXPECT_EQ(panneau->liste->GetItemCount(), 0);
  EXPECT_TRUE(attendre_que([&] { return wxWindow::FindFocus() == nom(); }, 1s));

  // Server: typing never searches, its tips say so; Enter in a filter field searches at once.
  panneau->database_update(app::ffe::base_ffe(), true);
  EXPECT_EQ(utf8(nom()->GetToolTip()->GetTip()), "Nom, code FFE ou code FIDE - Entrée pour chercher");
  EXPECT_EQ(utf8(prenom()->GetToolTip()->GetTip()),
            "Prénom (avec le nom, ou seul si le nom est vide) - Entrée pour chercher");
  prenom()->SetValue(wx("Paul"));
  EXPECT_FALSE(panneau->timer.IsRunning());
  ASSERT_TRUE(donner_focus(prenom()));
  wxUIActionSimulator clavier;
  clavier.Char(WXK_RETURN);
  ASSERT_TRUE(attendre_que([&] { return panneau->liste->GetItemCount() == 1; }, 2s));
  EXPECT_EQ(codes(), std::vector<std::string>{"C34567"});

  // Enter in the list does not search: it activates the row (registers it).
  prenom()->ChangeValue(wx("Jean"));
  panneau->liste->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  ASSERT_TRUE(donner_focus(panneau->liste));
  clavier.Char(WXK_RETURN);
  ASSERT_TRUE(attendre_que([&] { return inscrits.size() == 1; }, 2s));
  EXPECT_EQ(codes(), std::vector<std::string>{"C34567"});
}

TEST_F(RechercheJoueurs, ChangementDeBase) {
  const auto base = app::ffe::base_ffe();
  ASSERT_TRUE(base);
  nom()->ChangeValue(wx("DUPONT"));
  panneau->database_update(base, false);  // text in a filter: searched again in the new base
  EXPECT_EQ(codes(), (std::vector<std::string>{"A12345", "B23456"}));
  EXPECT_EQ(panneau->aide->texte(), aide_recherche(false));
  EXPECT_EQ(panneau->status->bouton()->GetToolTip() != nullptr, true);
  EXPECT_TRUE(panneau->_aide_branchee.value_or(false));

  // No base: emptied, no search, text kept; blanks alone: no search either.
  {
    Reponses reponses;
    panneau->database_update(nullptr, false);
    EXPECT_EQ(panneau->liste->GetItemCount(), 0);
    EXPECT_TRUE(panneau->resultats.empty());
    EXPECT_EQ(utf8(nom()->GetValue()), "DUPONT");
    EXPECT_TRUE(reponses.vues.empty());
  }
  nom()->ChangeValue(wx("   "));
  panneau->database_update(base, false);
  EXPECT_EQ(panneau->liste->GetItemCount(), 0);

  // The server is never outdated; the help falls back to the mode of the moment.
  panneau->database_update(base, true);
  EXPECT_FALSE(panneau->status->perimee);
  EXPECT_EQ(panneau->aide->texte(), aide_recherche(true));
}

TEST_F(RechercheJoueurs, BaseAncienne) {
  EXPECT_FALSE(perimee(std::nullopt));
  EXPECT_FALSE(perimee(db::Date{2026, 1, 1}, db::Date{2026, 2, 14}));
  EXPECT_TRUE(perimee(db::Date{2026, 1, 1}, db::Date{2026, 2, 16}));
}

TEST_F(RechercheJoueurs, DispositionEtMinima) {
  panneau->database_update(app::ffe::base_ffe(), false);
  fenetre->SetClientSize(420, 560);
  pomper(50ms);
  const wxSize client = panneau->GetClientSize();
  const wxRect liste = panneau->liste->GetRect();
  const wxRect barre = panneau->status->GetRect();
  EXPECT_EQ(barre.GetBottom() + 1, client.GetHeight());
  EXPECT_EQ(barre.GetWidth(), client.GetWidth());
  EXPECT_EQ(liste.GetRight() + 1, client.GetWidth() - 4);
  EXPECT_EQ(nom()->GetRect().GetRight() + 1, client.GetWidth() - 13);
  const wxWindow* libelle = panneau->ctrl("LbFiltreNom");
  EXPECT_GE(libelle->GetSize().GetWidth(), libelle->GetBestSize().GetWidth()) << "« Nom ou Code : » entier";
  EXPECT_GT(nom()->GetPosition().x, libelle->GetRect().GetRight());
  EXPECT_EQ(panneau->aide->fenetre()->GetRect().GetBottom() + 1, barre.GetTop() - 4);
  EXPECT_EQ(liste.GetBottom() + 1 + 6, panneau->aide->fenetre()->GetRect().GetTop());

  chercher("d");
  capturer(fenetre, "qovi", "recherche_joueurs");

  // Very small: the minima hold; the columns keep their widths.
  panneau->SetSize(80, 90);
  panneau->_on_size(nullptr);
  EXPECT_EQ(nom()->GetSize().GetWidth(), 60);
  EXPECT_EQ(prenom()->GetSize().GetWidth(), 60);
  EXPECT_EQ(panneau->liste->GetSize(), wxSize(100, 60));
  for (int c = 0; c < static_cast<int>(PlayerSearchPanel::COLONNES.size()); ++c)
    EXPECT_EQ(panneau->liste->GetColumnWidth(c), PlayerSearchPanel::COLONNES[c].largeur);
}

}  // namespace
}  // namespace qovi::forms
