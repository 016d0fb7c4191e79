/*
 * Checks the rules report against a small event written to disk and read back. SetUp builds the
 * files and one set of rows, and each test either uses them whole or trims them to the few rows
 * its case needs. The main test compares the entire text; the others look for single lines, for
 * the messages that end the report early, and for the choice between a reference, a request and a
 * rule.
 */
#include "event_players/editions/rapport_regles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "registre/rapprochement/essai_evenement.h"
#include "registre/rapprochement/places_main.h"
#include "registre/rapprochement/presences.h"

namespace qovi::forms::event_players {
namespace {

using reg::test::EssaiEvenement;
using Textes = std::vector<std::string>;

// The order matters, since the first rule that suits is the one counted. Rules 4 and 5 together
// cover every Elo below 2500, which leaves only a higher one without a rule, and rule 6 names a
// field that no registration has.
const Textes REGLES = {
    "A; reference = A", "ANNULE; billet ~ annul",     "B; @repas = midi",
    "B; elo < 1600",    "A; elo >= 1600; elo < 2500", "A; @parking = oui",
};

// Two tournaments and the waiting list on disk, their registrations in the waiting-list file, the
// rows made of the players found there and of one registration without a player.
class RapportReglesTest : public ::testing::Test {
 protected:
  // Declared before `reference`, whose initial value is built from its folder.
  EssaiEvenement e;
  std::filesystem::path reference = e.dossier / "reference.csv";
  std::vector<Ligne> lignes;

  void SetUp() override {
    // Two codes are kept, and A0001 is there to be reported as not valid. A00004 is given to B,
    // but no rule asks for the reference of B, so it places nobody.
    std::ofstream(reference) << "NrFFE;TournoiABC\nA00001;A\nA0001;B\nA00004;B\n";
    joueur(e.a, "Martin", "Paul", 1700, "A00001");
    joueur(e.a, "Durand-Longuenomdefamille", "Léa-Marie", 1400, "A00002");
    joueur(e.a, "Petit", "Jean", 1300, "A00003");
    joueur(e.b, "Bernard", "Zoé", 1800, "A00004");
    for (auto [nom, elo] : {std::pair{"Roux", 1500}, {"Blanc", 2000}, {"Noir", 1700}, {"Grand", 2600}})
      joueur(e.attente, nom, "X", elo, "");

    std::map<std::string, reg::Inscription> par_nom;
    auto inscrire = [&](const std::string& nom, auto reglage) {
      reg::Inscription ins;
      ins.Nom = nom;
      reglage(ins);
      par_nom[nom] = ins;
    };
    // Marked as placed by hand in A while rule 4 sends him to B, so he must be listed among those
    // kept and not among the others.
    inscrire("Petit", [](reg::Inscription& i) {
      i.Etat = reg::AFFECTE;
      i.Tournoi = "A";
      reg::marquer_place_main(i, "A");
    });
    // C is not a tournament of the event, so the request finds nothing and the Elo of 1400 leads
    // to rule 4.
    inscrire("Durand-Longuenomdefamille", [](reg::Inscription& i) { i.Souhait = "C"; });
    // The spaces and the lower case check that requests are trimmed and case-folded before the
    // search.
    inscrire("Bernard", [](reg::Inscription& i) { i.Souhait = " a "; });
    inscrire("Blanc", [](reg::Inscription& i) { i.TypeBillet = "Billet ANNULÉ"; });
    // His Elo of 1700 would also suit rule 5; the free field makes rule 3 win, as it comes
    // earlier.
    inscrire("Noir", [](reg::Inscription& i) { i.Extra = reg::Carte{{"champs", {{"repas", "midi"}}}}; });
    inscrire("Seul", [](reg::Inscription& i) {
      i.Souhait = "B";
      i.Extra = reg::Carte{{"champs", {{"hotel", "oui"}}}};
    });
    {
      // The registrations are saved and read back, so the rows carry them as the file returns
      // them. The block closes the registry before lire_presences reads the event.
      reg::Registre r(e.attente);
      for (auto& [nom, ins] : par_nom) r.enregistrer(ins);
      for (auto& ins : r.inscriptions()) par_nom[ins.Nom] = ins;
    }

    for (const auto& p : reg::lire_presences(e.ev, {}).presences) {
      const std::string nom = db::texte(db::champ(p.fiche, "Nom"));
      // Matched by family name alone, which is enough because the names here are all different.
      // Martin, Roux and Grand have no registration and get a null one.
      auto it = par_nom.find(nom);
      auto ins = it == par_nom.end() ? nullptr : std::make_shared<reg::Inscription>(it->second);
      lignes.emplace_back(p.tournoi, std::make_shared<reg::Presence>(p), ins);
    }
    // Added last, which lets a later test take it with lignes.back().
    lignes.emplace_back(std::string(reg::NOM_REGISTRE), nullptr,
                        std::make_shared<reg::Inscription>(par_nom.at("Seul")));
  }

  void joueur(const std::filesystem::path& f, const std::string& nom, const std::string& prenom, int elo,
              const std::string& code) {
    db::Fiche fiche = EssaiEvenement::carte(nom, prenom, code);
    fiche["Elo"] = std::int64_t{elo};
    e.ajouter(f, fiche);
  }

  std::string rapport(const Textes& textes, std::size_t maximum = MAXIMUM_CITES) {
    return rapport_regles(textes, {"A", "B"}, lignes, true, maximum, reference);
  }
};

// In tournaments: Martin kept in A by the reference, Durand and Petit (by hand) sent to B by rule 4,
// Bernard to the A she asked for. Waiting: Roux (rule 4) and Noir to B, Blanc's cancelled ticket
// and rule 5 to A, Grand nowhere. Seul has no player and is not tested.
TEST_F(RapportReglesTest, RapportDeLEvenement) {
  // The numbers in the table add up to 9 for 8 players, because Blanc counts for both rule 2 and
  // rule 5. The four players in tournaments split into 1 in agreement, 0 without a rule, 1 placed
  // by hand and 2 others. The long name is cut after 28 characters, at "Lé", before the column is
  // padded to 30.
  const std::string attendu =
      R"(Règles : 6, écriture correcte.
Référence d'affectation : 2 joueur(s).
Codes non valables, ignorés : A0001
Champ libre qu'aucune inscription n'a (nom mal écrit, ou pas encore importé) : @parking

Joueurs de l'événement : 8

     Règle                       Joueurs
  1  A; reference = A                  1
  2  ANNULE; billet ~ annul            1   annulation (appliquée à l'import)
  3  B; @repas = midi                  1
  4  B; elo < 1600                     3
  5  A; elo >= 1600; elo < 2500        1
  6  A; @parking = oui                 0   jamais utilisée
     tournoi demandé (nom court exact)      1
     aucune règle ne convient          1

Joueurs en attente : 4
   iraient dans A : 1
   iraient dans B : 2
   resteraient en attente : 1

Joueurs déjà dans un tournoi : 4
   d'accord avec les règles : 1
   sans règle qui convienne : 0
   placés à la main, gardés : 1
      Petit Jean                    A           règles : B (règle 4)
   dans un autre tournoi selon les règles : 2
      Durand-Longuenomdefamille Lé  A           règles : B (règle 4)
      Bernard Zoé                   B           règles : A (demandé)

Rien n'est modifié : pour affecter, onglet Joueurs, clic droit > Affecter selon le tournoi demandé et les règles.)";
  EXPECT_EQ(rapport(REGLES), attendu);
}

// With a maximum of 1, the list of two is cut and says how many are left out, while its title
// still says 2. The list of one fits exactly and gets no such line.
TEST_F(RapportReglesTest, ListesCoupeesAuMaximum) {
  const std::string r = rapport(REGLES, 1);
  EXPECT_NE(r.find("   dans un autre tournoi selon les règles : 2\n"
                   "      Durand-Longuenomdefamille Lé  A           règles : B (règle 4)\n"
                   "      ... et 1 autre(s)\n\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("   placés à la main, gardés : 1\n      Petit Jean"), std::string::npos) << r;
}

// The reference rule wins over the request; no waiting player, no waiting section.
TEST_F(RapportReglesTest, ReferenceAvantDemande) {
  // Relies on the rows' order: Martin was added first and is read back first.
  lignes.erase(lignes.begin() + 1, lignes.end());  // Martin, in A, whose code the reference gives to A
  lignes[0].ins = std::make_shared<reg::Inscription>();
  lignes[0].ins->Souhait = "B";
  const std::string r = rapport({"A; reference = A", "B; elo < 1600"});
  EXPECT_NE(r.find("  1  A; reference = A        1\n"), std::string::npos) << r;
  // The line for requests is printed only when one decided a target; here the reference rule set
  // it aside.
  EXPECT_EQ(r.find("tournoi demandé (nom court exact)"), std::string::npos) << r;
  EXPECT_EQ(r.find("Joueurs en attente"), std::string::npos) << r;
  EXPECT_NE(r.find("   d'accord avec les règles : 1\n"), std::string::npos) << r;
}

// The cases follow the order of the checks: no rules, a badly written rule, a reference without
// the tournament named, then correct rules with nobody to test.
TEST_F(RapportReglesTest, ReglesRefuseesOuSansJoueurs) {
  struct Cas {
    Textes textes;
    bool avec_lignes;
    bool enregistre;
    std::string attendu;
  };
  // This text comes before anything else is read, so it is returned even with rows present.
  const std::string sans_regle = "Aucune règle : les inscrits restent en attente, à affecter à la main.";
  const std::vector<Cas> cas = {
      {{}, true, true, sans_regle},
      {{"A; elo < 1000", "C; elo < 1200"},
       true,
       true,
       "Règles incorrectes :\n\n   Règle 2 : tournoi « C » absent de l'événement"},
      {{"B; reference = C"},
       true,
       true,
       "Règles incorrectes :\n\n   tournoi absent de la référence d'affectation : C"},
      {{"A; @hotel = oui", "B; @zz = 1"},
       false,
       true,
       "Règles : 2, écriture correcte.\n\nPas de joueurs à tester."},
      {{"A"},
       false,
       false,
       "Règles : 1, écriture correcte.\n\nPas de joueurs à tester (événement pas encore enregistré)."},
  };
  // The cases without rows name free fields that no registration has, yet expect no warning: with
  // no rows at all, missing fields are not looked for.
  for (const auto& c : cas) {
    std::vector<Ligne> rangs = c.avec_lignes ? lignes : std::vector<Ligne>{};
    EXPECT_EQ(rapport_regles(c.textes, {"A", "B"}, rangs, c.enregistre, MAXIMUM_CITES, reference), c.attendu);
  }
  // Only the registration without a player: its free field counts, nobody is tested.
  std::vector<Ligne> seule{lignes.back()};
  // @hotel is known from Seul's registration and is not reported, while @zz is. The default
  // reference path is enough, as no rule uses a reference.
  EXPECT_EQ(rapport_regles({"A; @hotel = oui", "B; @zz = 1"}, {"A", "B"}, seule),
            "Règles : 2, écriture correcte.\n"
            "Champ libre qu'aucune inscription n'a (nom mal écrit, ou pas encore importé) : @zz\n\n"
            "Pas de joueurs à tester.");
}

// Short names differing only by case: the request goes to the later one.
TEST_F(RapportReglesTest, DemandeVersLeDernierNomALaCasse) {
  // Keeps the waiting players only, then the first of them, who is given a new registration
  // holding just the request.
  std::erase_if(lignes, [](const Ligne& lg) { return lg.tournoi != reg::NOM_REGISTRE || !lg.presence; });
  lignes.erase(lignes.begin() + 1, lignes.end());
  lignes[0].ins = std::make_shared<reg::Inscription>();
  lignes[0].ins->Souhait = " OPEN ";
  // Both names fold to the same key, and "open", listed second, replaces "Open". The request
  // decides the target, so the only rule stays at 0.
  const std::string r = rapport_regles({"Open; elo < 100"}, {"Open", "open"}, lignes);
  EXPECT_NE(r.find("   iraient dans open : 1\n"), std::string::npos) << r;
  EXPECT_NE(r.find("  1  Open; elo < 100        0   jamais utilisée\n"), std::string::npos) << r;
}

}  // namespace
}  // namespace qovi::forms::event_players
