// The player choice dialog on real windows: a candidate chosen, a search in the federation base,
// a card made by hand, a line ignored, the dialog cancelled.
#include "inscriptions/dialogues/choix_joueur_dialog.h"

#include <wx/textctrl.h>

#include "essai/essai_ui.h"
#include "inscriptions/dialogues/essai_dialogues.h"

namespace qovi::forms::registration_import {
namespace {

using namespace essai;

class ChoixJoueur : public Fenetre {
 protected:
  // DUPONT Jean 1.00, DUPOND Jeanne 0.62, DUPONT Paul without score: not the base's order.
  std::vector<Propose> candidats() {
    auto j = base().chercher_joueurs("DUPON");
    const auto fiche = [&](std::size_t i) { return std::make_shared<const db::Fiche>(j.at(i)); };
    return {{1.0, fiche(1)}, {0.62, fiche(0)}, {std::nullopt, fiche(2)}};
  }
  std::unique_ptr<ChoixJoueurDialog> dialogue(std::vector<Propose> c, bool ignorer = true) {
    return std::make_unique<ChoixJoueurDialog>(cadre, &base(), saisie, c, ignorer);
  }
  static std::string nom(const Choix& c) {
    const auto* j = std::get_if<ins::Joueur>(&c);
    return j && *j ? db::texte(db::champ(**j, "Nom")) + " " + db::texte(db::champ(**j, "Prenom")) : "";
  }
  // Runs the dialog modally; `action` works on it while it is shown and gives the answer.
  static int montrer(ChoixJoueurDialog& d, std::function<int()> action, int boites = 0) {
    Reponses r;
    r.agir([&](wxDialog&) { return action(); });
    for (int i = 0; i < boites; ++i) r.repondre(wxID_OK);
    return d.ShowModal();
  }

  Saisie saisie{
      {"nom", "Dupont"}, {"prenom", "Jean"}, {"code", "A11111"}, {"club", "Metz"}, {"billet", "Open A"}};
};

TEST_F(ChoixJoueur, Resume) {
  EXPECT_EQ(ChoixJoueurDialog::resume(saisie),
            "Saisi :  Dupont    Jean   code : A11111   club : Metz   billet : Open A");
  EXPECT_EQ(ChoixJoueurDialog::resume({{"nom", "Dupont"}, {"code", ""}}), "Saisi :  Dupont");
  EXPECT_EQ(ChoixJoueurDialog::resume({}), "Saisi : ");
}

TEST_F(ChoixJoueur, CandidatChoisi) {
  auto d = dialogue(candidats());
  // The caller's order is kept; the first row is selected.
  EXPECT_EQ(cellule(d->liste, 0, 0), "1.00");
  EXPECT_EQ(cellule(d->liste, 0, 2), "Jean");
  EXPECT_EQ(cellule(d->liste, 1, 0), "0.62");
  EXPECT_EQ(cellule(d->liste, 1, 1), "DUPOND");
  EXPECT_EQ(cellule(d->liste, 1, 6), "Échiquier Messin");
  EXPECT_EQ(cellule(d->liste, 1, 7), "1500");
  EXPECT_EQ(cellule(d->liste, 1, 5), "");
  EXPECT_EQ(cellule(d->liste, 2, 0), "");
  EXPECT_TRUE(d->bouton_choisir->IsEnabled());
  const int id = montrer(*d, [&] {
    capturer(d.get(), "qovi", "import_choix_joueur");
    return presser(*d, "Choisir ce joueur");
  });
  EXPECT_EQ(id, wxID_OK);
  EXPECT_EQ(nom(d->choix), "DUPONT Jean");
  EXPECT_EQ(std::get<ins::Joueur>(d->choix), d->joueurs[0]);

  d = dialogue(candidats());
  EXPECT_EQ(montrer(*d,
                    [&] {
                      activer(d->liste, 2);
                      return d->IsShown() ? wxID_CANCEL : d->GetReturnCode();
                    }),
            wxID_OK);
  EXPECT_EQ(nom(d->choix), "DUPONT Paul");
}

TEST_F(ChoixJoueur, RechercheDansLaBase) {
  auto d = dialogue({});
  EXPECT_EQ(d->liste->GetItemCount(), 0);
  EXPECT_FALSE(d->bouton_choisir->IsEnabled());
  EXPECT_EQ(utf8(d->nom->GetValue()), "Dupont");
  // Pressed without a row: nothing happens.
  presser(d->bouton_choisir);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(d->choix));

  // Scored against the typed line, not the searched text; ties keep the base's order.
  d->nom->SetValue(wx("dupon"));
  d->prenom->SetValue(wx(" "));
  d->_chercher();
  ASSERT_EQ(d->liste->GetItemCount(), 3);
  EXPECT_EQ(cellule(d->liste, 0, 1) + " " + cellule(d->liste, 0, 2), "DUPONT Jean");
  EXPECT_EQ(cellule(d->liste, 0, 0), "1.00");
  EXPECT_TRUE(d->bouton_choisir->IsEnabled());

  // Both fields blank: no player, the button keeps its state.
  d->nom->SetValue(wx("  "));
  d->_chercher();
  EXPECT_EQ(d->liste->GetItemCount(), 0);
  EXPECT_TRUE(d->bouton_choisir->IsEnabled());

  // A failing base is reported over the dialog, which stays as it was.
  d->nom->SetValue(wx("Petit"));
  d->_chercher();
  ASSERT_EQ(d->liste->GetItemCount(), 1);
  base().close();
  Reponses r;
  r.repondre(wxID_OK);
  d->_chercher();
  ASSERT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(r.vues[0].classe, "message");
  EXPECT_EQ(d->liste->GetItemCount(), 1);
}

TEST_F(ChoixJoueur, CreerIgnorerAnnuler) {
  struct Cas {
    std::string bouton;
    int id;
    Choix choix;
  } cas[] = {
      {"Créer à la main", wxID_OK, Creer{}},
      {"Ignorer cette ligne", wxID_OK, Ignorer{}},
      {"Annuler", wxID_CANCEL, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.bouton);
    auto d = dialogue(candidats());
    EXPECT_EQ(montrer(*d, [&] { return presser(*d, c.bouton); }), c.id);
    EXPECT_EQ(d->choix.index(), c.choix.index());
  }
  auto d = dialogue({}, false);
  EXPECT_EQ(bouton(d.get(), "Ignorer cette ligne"), nullptr);
  EXPECT_NE(bouton(d.get(), "Créer à la main"), nullptr);
}

TEST_F(ChoixJoueur, SansBase) {
  ChoixJoueurDialog d(cadre, nullptr, {}, {});
  EXPECT_FALSE(bouton(&d, "Chercher")->IsEnabled());
  d._chercher();
  EXPECT_EQ(d.liste->GetItemCount(), 0);
}

}  // namespace
}  // namespace qovi::forms::registration_import
