// The verification dialog on real windows: the lines of an import with their identification and
// destination, the filter of the lines to check, doubtful lines settled through the player choice.
#include "inscriptions/dialogues/verification_dialog.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "essai/essai_ui.h"
#include "inscriptions/dialogues/choix_joueur_dialog.h"
#include "inscriptions/dialogues/essai_dialogues.h"

namespace qovi::forms::registration_import {
namespace {

using namespace essai;

// Elo and club are the same for all players, as the tests tell them apart by name, code and
// category.
ins::Joueur joueur(std::int64_t ref, const std::string& code, const std::string& nom,
                   const std::string& prenom, const std::string& cat) {
  return std::make_shared<const db::Fiche>(db::Fiche{{"Ref", ref},
                                                     {"NrFFE", code},
                                                     {"Nom", nom},
                                                     {"Prenom", prenom},
                                                     {"Cat", cat},
                                                     {"Elo", std::int64_t{1500}},
                                                     {"ClubNom", std::string("Échiquier Messin")}});
}

class Verifications : public Fenetre {
 protected:
  void SetUp() override {
    Fenetre::SetUp();
    ev.tournois = {{"A", "a.dade"}, {"B", "b.dade"}};
    importee.Etat = std::string(reg::AFFECTE);
    importee.Tournoi = "A";
    par_billet["B-7"] = &importee;
    const auto jean = joueur(1, "A11111", "DUPONT", "Jean", "SenM");
    const auto jeanne = joueur(5, "D55555", "DUPOND", "Jeanne", "SenF");
    ligne(1, {{"nom", "Dupont"}, {"prenom", "Jean"}, {"code", "A11111"}, {"tournoi", "A"}}, ins::SUR, jean);
    ligne(2, {{"nom", "Durand"}, {"prenom", "Marc"}, {"tournoi", "B"}}, ins::AUCUN);
    ligne(3, {{"nom", "Dupond"}, {"prenom", "Jeane"}, {"club", "Metz"}}, ins::PLUSIEURS, nullptr,
          {{0.93, jeanne}, {0.61, jean}});
    ligne(4, {{"nom", "Petit"}, {"prenom", "Luc"}, {"billet", "B-7"}}, ins::SUR,
          joueur(4, "C44444", "PETIT", "Luc", "PpoM"));
    ligne(5, {{"nom", "Robert"}, {"prenom", "Marie"}}, ins::AUCUN).demande.annulee_fichier = true;
    ligne(6, {{"nom", "Martin"}, {"prenom", "Paul"}, {"code", "B33333"}}, ins::PROBABLE,
          joueur(9, "", "MARTIN", "Paul", ""))
        .demande.note = "le code ne correspond pas au nom saisi (code d'un autre joueur ?)";
    // Done once all the lines are added: the dialog expects lines with a destination, and it keeps
    // pointers into this vector, which must not grow any more.
    for (auto& l : lignes) destiner(l, ev, regles, presences, par_billet);
  }

  // The reference returned lets a test set one more field on the stored line. It is good until the
  // next call, which may move the vector's contents.
  Ligne& ligne(std::int64_t numero, ins::Valeurs valeurs, std::string_view confiance,
               ins::Joueur choix = nullptr, std::vector<ins::Candidat> candidats = {}) {
    ins::Demande d(numero, std::move(valeurs));
    d.confiance = std::string(confiance);
    d.choix = std::move(choix);
    d.candidats = std::move(candidats);
    return lignes.emplace_back(std::move(d));
  }

  // The dialog works on `lignes` itself, so the tests can read the outcome there after it has
  // closed.
  std::unique_ptr<VerificationDialog> dialogue() {
    return std::make_unique<VerificationDialog>(cadre, lignes, ev, regles, &base(), presences, par_billet);
  }

  // Setting the value from code sends no event, so the event of a real click is built by hand to
  // make the list refill.
  static void filtrer(VerificationDialog& d, bool oui) {
    d.a_verifier->SetValue(oui);
    wxCommandEvent e(wxEVT_CHECKBOX, d.a_verifier->GetId());
    e.SetInt(oui);
    e.SetEventObject(d.a_verifier);
    d.a_verifier->ProcessWindowEvent(e);
  }
  static long selection(VerificationDialog& d) {
    return d.liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  }
  // Read from `visibles` rather than from the cells, which also checks that the mapping from rows
  // to lines follows the filter.
  static std::vector<std::int64_t> numeros(VerificationDialog& d) {
    std::vector<std::int64_t> r;
    for (const Ligne* l : d.visibles) r.push_back(l->demande.numero);
    return r;
  }
  static wxColour fond(VerificationDialog& d, long ligne) { return d.liste->GetItemBackgroundColour(ligne); }

  common3::Evenement ev = common3::nouveau();
  std::vector<aff::Regle> regles;
  IndexPresences presences;
  reg::Inscription importee;
  ParBillet par_billet;
  std::vector<Ligne> lignes;
};

TEST_F(Verifications, LignesEtResume) {
  auto d = dialogue();
  ASSERT_EQ(d->liste->GetItemCount(), 6);
  using C = std::array<std::string, 7>;
  EXPECT_EQ(VerificationDialog::cellules(lignes[0]),
            (C{"1", "Dupont Jean", "A11111", "sûr", "DUPONT Jean (A11111, SenM)", "A", ""}));
  EXPECT_EQ(VerificationDialog::cellules(lignes[1]),
            (C{"2", "Durand Marc", "", "introuvable", "?", "B", ""}));
  EXPECT_EQ(VerificationDialog::cellules(lignes[3])[3], "");
  EXPECT_EQ(VerificationDialog::cellules(lignes[5])[4], "MARTIN Paul (-, ?)");
  EXPECT_EQ(cellule(d->liste, 3, 5), "déjà importé : affecté à A");
  EXPECT_EQ(cellule(d->liste, 4, 5), "billet annulé ou remboursé");

  // Rows 1 and 2 take the colours of their levels, not found and several candidates; row 4 is grey
  // because it is ignored.
  EXPECT_EQ(fond(*d, 1), wxColour(255, 210, 210));
  EXPECT_EQ(fond(*d, 2), wxColour(255, 225, 190));
  EXPECT_EQ(fond(*d, 4), wxColour(225, 225, 225));
  EXPECT_NE(fond(*d, 0), wxColour(255, 210, 210));
  EXPECT_EQ(utf8(d->resume->GetLabel()),
            "A : 1 · B : 1 · déjà importés : 1 · ignorées : 1 · registre : 2   —   à vérifier : 2");

  // A line of a ticket already imported is not opened.
  Reponses r;
  r.agir([&](wxDialog&) {
    activer(d->liste, 3);
    capturer(d.get(), "qovi", "import_verification");
    return presser(*d, "Importer");
  });
  EXPECT_EQ(d->ShowModal(), wxID_OK);
  EXPECT_EQ(r.vues.size(), 1u);
  EXPECT_EQ(VerificationDialog::resume_de({}), "");
}

// The first answer drives the verification dialog; the three after it are used up in order by the
// player choices it opens: create by hand, take the first candidate, ignore.
TEST_F(Verifications, LignesDouteusesReglees) {
  auto d = dialogue();
  Reponses r;
  r.agir([&](wxDialog&) {
     filtrer(*d, true);
     // The line whose typed code belongs to another player is shown though it is not doubtful.
     EXPECT_EQ(numeros(*d), (std::vector<std::int64_t>{2, 3, 6}));
     EXPECT_FALSE(fond(*d, 2).IsOk());

     selectionner(d->liste, 0);
     presser(bouton(d.get(), "Choisir le joueur..."));
     // Settled, line 2 leaves the filtered list; the same position now holds line 3.
     EXPECT_EQ(numeros(*d), (std::vector<std::int64_t>{3, 6}));
     EXPECT_EQ(selection(*d), 0);

     activer(d->liste, 0);
     EXPECT_EQ(numeros(*d), (std::vector<std::int64_t>{6}));
     EXPECT_EQ(selection(*d), 0);

     filtrer(*d, false);
     activer(d->liste, 5);
     EXPECT_EQ(selection(*d), 5);
     EXPECT_EQ(fond(*d, 5), wxColour(225, 225, 225));
     return presser(*d, "Annuler");
   })
      .agir([](wxDialog& choix) { return presser(choix, "Créer à la main"); })
      .agir([](wxDialog& choix) {
        // The candidate with the score 0.93 is listed ahead of the one with 0.61.
        EXPECT_EQ(cellule(dynamic_cast<ChoixJoueurDialog&>(choix).liste, 0, 1), "DUPOND");
        return presser(choix, "Choisir ce joueur");
      })
      .agir([](wxDialog& choix) { return presser(choix, "Ignorer cette ligne"); });
  // The dialog is cancelled, yet the checks below find the three choices in the lines.
  EXPECT_EQ(d->ShowModal(), wxID_CANCEL);

  using C = std::array<std::string, 7>;
  EXPECT_EQ(lignes[1].demande.confiance, "cree");
  EXPECT_EQ(VerificationDialog::cellules(lignes[1]),
            (C{"2", "Durand Marc", "", "créé à la main", "créé à la main", "B", ""}));
  EXPECT_EQ(lignes[2].demande.confiance, "manuel");
  EXPECT_EQ(VerificationDialog::cellules(lignes[2])[3], "choisi par l'arbitre");
  EXPECT_EQ(VerificationDialog::cellules(lignes[2])[4], "DUPOND Jeanne (D55555, SenF)");
  EXPECT_EQ(lignes[5].action, Action::IGNORE);
  // Ignoring a line keeps the level found at identification, unlike choosing or creating a player.
  EXPECT_EQ(lignes[5].demande.confiance, ins::PROBABLE);
  EXPECT_EQ(VerificationDialog::cellules(lignes[5])[4], "—");
  EXPECT_EQ(VerificationDialog::resume_de(lignes),
            "A : 1 · B : 1 · déjà importés : 1 · ignorées : 2 · registre : 1");
}

// Cancelling the player choice returns before anything is written, so the line keeps its level and
// stays doubtful.
TEST_F(Verifications, ChoixAnnuleLaisseLaLigne) {
  auto d = dialogue();
  Reponses r;
  r.agir([&](wxDialog&) {
     activer(d->liste, 1);
     return presser(*d, "Annuler");
   }).agir([](wxDialog& choix) { return presser(choix, "Annuler"); });
  d->ShowModal();
  EXPECT_EQ(lignes[1].demande.confiance, ins::AUCUN);
  EXPECT_TRUE(VerificationDialog::douteuse(lignes[1]));
}

}  // namespace
}  // namespace qovi::forms::registration_import
