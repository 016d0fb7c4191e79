// Which rows the view keeps, their order, and the counts.
#include "event_players/vue/filtres.h"

#include <gtest/gtest.h>

#include "affectation/affectation.h"

namespace qovi::forms::event_players {
namespace {

// Rows built with this name are the ones the "registre" filter and the waiting count recognise.
const std::string EN_ATTENTE(reg::NOM_REGISTRE);

Ligne joueur(std::string tournoi, db::Fiche fiche, std::string sorte = "",
             std::shared_ptr<reg::Inscription> ins = nullptr) {
  // The name is copied into both the presence and the row, so the two agree. The ref is 4 for each
  // player, which the search test relies on.
  auto p =
      std::make_shared<reg::Presence>(reg::Presence{tournoi, "/e/" + tournoi + ".dade", 4, std::move(fiche)});
  return Ligne(tournoi, std::move(p), std::move(ins), std::move(sorte));
}

std::shared_ptr<reg::Inscription> paiement(std::string etat) {
  auto ins = std::make_shared<reg::Inscription>();
  ins->Paiement = std::move(etat);
  return ins;
}

// Neither a general forfeit nor one in the active round, for tests where forfeits play no part.
auto sans_forfait = [](const Ligne&) { return std::pair{false, false}; };

bool garde(const Ligne& lg, Criteres c) { return _garder(lg, c, sans_forfait); }

Criteres filtre(std::string code) {
  Criteres c;
  c.filtre = std::move(code);
  return c;
}

TEST(Garder, FiltresDeLignes) {
  const Ligne retire("", nullptr, paiement(""), "retire");
  // No player is attached, so "registre" and "identifier" skip this row although its kind is shown
  // by "signales".
  const Ligne seule("", nullptr, paiement("payé"), "douteux");
  // It has no registration, so its RefFFE above 10,000,000 is what makes it a player to identify.
  const Ligne attente = joueur(EN_ATTENTE, {{"RefFFE", std::int64_t{10'000'001}}}, "registre");
  // "remboursé" differs from "payé", so this row is the only one of the four kept by the payment
  // filter.
  const Ligne doublon = joueur("A", {{"NrFFE", "Z12345"}}, "doublon", paiement("remboursé"));
  struct Cas {
    std::string code;
    std::vector<bool> attendu;  // retire, seule, attente, doublon
  };
  const std::vector<Cas> cas = {
      {"tous", {false, true, true, true}},       {"signales", {false, true, false, true}},
      {"registre", {false, false, true, false}}, {"identifier", {false, false, true, false}},
      {"retires", {true, false, false, false}},  {"paiement", {false, false, false, true}},
  };
  for (const auto& c : cas) {
    std::vector<bool> gardes;
    // The order matches the columns of `attendu`; pointers avoid copying the rows.
    for (const Ligne* lg : {&retire, &seule, &attente, &doublon})
      gardes.push_back(garde(*lg, filtre(c.code)));
    EXPECT_EQ(gardes, c.attendu) << c.code;
  }
  // The comparison is exact: "Payé" with a capital is still shown, while an empty status is not.
  for (const auto& [etat, montre] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"payé", false}, {"annulé", true}, {"remboursé", true}, {"Payé", true}})
    EXPECT_EQ(garde(joueur("A", {}, "", paiement(etat)), filtre("paiement")), montre) << etat;
}

TEST(Garder, TournoiManquantsEtJoueurs) {
  Criteres a;
  a.tournoi = "A";
  EXPECT_TRUE(garde(joueur("A", {}), a));
  EXPECT_FALSE(garde(joueur("B", {}), a));
  // A registration alone has an empty tournament, so choosing any tournament hides it.
  EXPECT_FALSE(garde(Ligne("", nullptr, paiement("")), a));

  Criteres manquants;
  manquants.manquants = true;
  auto ins = paiement("");
  ins->Extra = {{"manquant", "v2.csv"}};
  EXPECT_TRUE(garde(joueur("A", {}, "", ins), manquants));
  // A player without a registration did not come through an import, so it cannot be missing from
  // one.
  EXPECT_FALSE(garde(joueur("A", {}), manquants));

  // Counts the calls as well as answering, to show when the forfeits are looked up at all.
  int demandes = 0;
  auto compteur = [&](const Ligne&) {
    ++demandes;
    return std::pair{true, false};
  };
  Criteres actifs;
  actifs.joueurs = 1;
  // Refused for want of a player before the forfeits are asked, so the count stays at 0.
  EXPECT_FALSE(_garder(Ligne("", nullptr, paiement("")), actifs, compteur));
  EXPECT_EQ(demandes, 0);
  EXPECT_FALSE(_garder(joueur("A", {}), actifs, compteur));  // a general forfeit is not active
  EXPECT_EQ(demandes, 1);
  actifs.joueurs = 2;
  // The same general forfeit that filter 1 rejects is accepted by filter 2.
  EXPECT_TRUE(_garder(joueur("A", {}), actifs, compteur));
  // With no player filter the function is not called, so the count stays at 2.
  EXPECT_TRUE(_garder(joueur("A", {}), Criteres{}, compteur));
  EXPECT_EQ(demandes, 2);
}

TEST(Garder, Recherche) {
  const Ligne lg = joueur("A", {{"Nom", "DUPONT"},
                                {"Prenom", "Éléonore"},
                                {"NrFFE", "K73210"},
                                {"Commentaire", "club\nde Lyon"},
                                {"Club", "Caissa"}});
  struct Cas {
    std::string texte;
    bool trouve;
  };
  // The second case runs across name and first name, the fourth matches only part of K73210, and
  // the club is not among the searched texts.
  const std::vector<Cas> cas = {{"dupont", true}, {"  DUPONT   eleonore ", true}, {"ÉLÉONORE", true},
                                {"k7321", true},  {"club de lyon", true},         {"caissa", false},
                                {"4", false},  // the Ref is not searched
                                {"", true}};
  for (const auto& c : cas) {
    Criteres cr;
    // `_garder` does a plain substring search, so the typed text must be simplified in the same
    // way as the row's.
    cr.texte = db::affectation::simplifier(c.texte);
    EXPECT_EQ(garde(lg, cr), c.trouve) << c.texte;
  }
}

TEST(Visibles, TriStableDansLesDeuxSens) {
  std::vector<Ligne> lignes;
  for (const char* elo : {"10", "", "9", "abc", "10", "Abc"}) {
    db::Fiche f{{"Nom", std::string("N") + std::to_string(lignes.size())}};
    // An empty rating is left out of the card, so its text is empty and sorts after the numbers
    // but before "abc".
    if (*elo) f["Elo"] = std::string(elo);
    lignes.push_back(joueur("A", std::move(f)));
  }
  // Column 7 is the rating. Rows 0 and 4 tie on 10, and rows 3 and 5 tie because "abc" and "Abc"
  // compare equal.
  const Tri croissant{7, false}, decroissant{7, true};
  EXPECT_EQ(visibles(lignes, {}, croissant, "Elo", sans_forfait),
            (std::vector<std::size_t>{2, 0, 4, 1, 3, 5}));
  // The groups are reversed but the ties are not: 3 stays before 5 and 0 before 4, where reversing
  // the ascending list would give 5, 3 and 4, 0.
  EXPECT_EQ(visibles(lignes, {}, decroissant, "Elo", sans_forfait),
            (std::vector<std::size_t>{3, 5, 1, 0, 4, 2}));
}

TEST(Visibles, ClicsSurLesEntetes) {
  Tri tri = TRI_INITIAL;
  EXPECT_EQ(tri, Tri(3, false));
  tri = tri_apres_clic(tri, 0);
  EXPECT_EQ(tri, Tri(3, false));
  tri = tri_apres_clic(tri, 7);
  EXPECT_EQ(tri, Tri(7, false));
  tri = tri_apres_clic(tri, 7);
  EXPECT_EQ(tri, Tri(7, true));
  // The previous column was descending; a new column does not inherit that.
  tri = tri_apres_clic(tri, 4);
  EXPECT_EQ(tri, Tri(4, false));
}

TEST(Comptes, LigneDeCompte) {
  // The values are duplicates, doubtful, waiting, missing. The last one has no place in this text
  // and goes to `libelle_manquants`.
  EXPECT_EQ(texte_compte(3, 10, {2, 1, 4, 0}),
            "3 / 10 lignes · doublons : 2 · même joueur ? : 1 · non affectés : 4");
  EXPECT_EQ(libelle_manquants(0), "Manquants du dernier import (0)");
  auto ins = paiement("");
  // The mark is a plain true here instead of a file name, and still counts as missing.
  ins->Extra = {{"manquant", true}};
  const std::vector<Ligne> lignes = {joueur(EN_ATTENTE, {}, "registre"),
                                     joueur(EN_ATTENTE, {}, "doublon", ins),
                                     Ligne("", nullptr, paiement(""), "douteux")};
  const Comptes c = compter(lignes);
  EXPECT_EQ(c.doublons, 1u);
  EXPECT_EQ(c.douteux, 1u);
  // The second row counts both as a duplicate and as waiting, so the total is 2 although only one
  // row is of kind "registre".
  EXPECT_EQ(c.en_attente, 2u);
  EXPECT_EQ(c.manquants, 1u);
}

}  // namespace
}  // namespace qovi::forms::event_players
