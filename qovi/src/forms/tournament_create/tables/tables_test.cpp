/*
 * Checks the constant tables against the form's control list and against each other, without
 * opening a window. The first test looks up each bound control by name and compares its kind; the
 * others pin table sizes, a few rows and the defaults of a new tournament. Some rows are read by
 * index, so reordering a table can fail a test although its content is still right.
 */
#include "tournament_create/tables/tables.h"

#include <gtest/gtest.h>

#include <map>

#include "fichier/stockage/schema.h"
#include "texte_ui.h"
#include "tournament_create/formulaire/tournament_create_form.h"

namespace qovi::forms::tournament_create {
namespace {

std::map<std::string, Sorte> sortes_du_formulaire() {
  std::map<std::string, Sorte> sortes;
  for (const Controle& c : TournamentCreate::FORMULAIRE.controles) sortes[c.nom] = c.sorte;
  return sortes;
}

// A misspelt name would only fail when the dialog opens.
TEST(Tables, ControlesDuFormulaire) {
  const auto sortes = sortes_du_formulaire();
  // An unknown name gives an empty optional, which equals no Sorte, so a misspelling fails the
  // comparison instead of adding an entry to the map.
  auto sorte = [&](const std::string& nom) {
    auto it = sortes.find(nom);
    return it == sortes.end() ? std::optional<Sorte>() : it->second;
  };
  for (const auto& e : CHOIX) EXPECT_EQ(sorte(e.controle), Sorte::liste) << e.controle;
  for (const auto& e : SPINS) EXPECT_EQ(sorte(e.controle), Sorte::nombre) << e.controle;
  for (const auto& e : TEXTES_SIMPLES) EXPECT_EQ(sorte(e.controle), Sorte::texte) << e.controle;
  // Only existence is checked, since labels, lists and spins are mixed here.
  for (const auto& nom : MASQUES) EXPECT_TRUE(sorte(nom)) << nom;
  for (const auto& nom : ONGLETS_VISIBLES)
    if (nom != "TabDepartages") {
      EXPECT_EQ(sorte(nom), Sorte::page) << nom;
    }
  for (int r = 1; r <= NB_RONDES_HORAIRES; ++r) {
    // Round numbers are padded to two digits, 9 giving "TextDateRd09" and 10 "TextDateRd10", the
    // form variable_derivee requires.
    const std::string nom = r < 10 ? "TextDateRd0" + std::to_string(r) : "TextDateRd" + std::to_string(r);
    EXPECT_EQ(sorte(nom), Sorte::texte) << nom;
  }
  EXPECT_EQ(NB_RONDES_HORAIRES, db::NB_RONDES_MAX);
}

TEST(Tables, ChoixEtTypes) {
  // ASSERT ends the test here on a wrong size, before the fixed indexes below could run past the
  // end.
  ASSERT_EQ(CHOIX.size(), 13u);
  EXPECT_EQ(CHOIX.back().choix, nullptr);
  EXPECT_EQ(CHOIX[11].choix, nullptr);
  EXPECT_EQ(CHOIX[2].choix, &PROTECTIONS);
  EXPECT_EQ(common3::ui::utf8(PAIRINGS[4].libelle), "Accéléré Niçois");
  ASSERT_EQ(TYPES.size(), 10u);
  EXPECT_EQ(TYPES[3].libelle, "Suisse - S.A.D");
  EXPECT_EQ(TYPES[6].code, CodeType("Suisse", "Perso"));
  // Every ordinary type is made of a known kind and method; "Perso" and the cups are the type list's own.
  for (const auto& t : TYPES) {
    if (t.code.first == "Coupe" || t.code.second == "Perso") continue;
    auto connu = [](const std::vector<Choix>& table, const std::string& code) {
      for (const auto& c : table)
        if (c.code == code) return true;
      return false;
    };
    EXPECT_TRUE(connu(GENRES, t.code.first) && connu(PAIRINGS, t.code.second)) << t.libelle;
  }
}

TEST(Tables, NouveauTournoi) {
  EXPECT_EQ(DEFAUTS_NOUVEAU.size(), 10u);
  EXPECT_EQ(DEFAUTS_NOUVEAU.at("NbrRondes"), "7");
  EXPECT_EQ(DEFAUTS_NOUVEAU.at("Version"), VERSION_DATA);
  EXPECT_EQ(DEFAUTS_NOUVEAU.at("Dep1"), "Brésilien");
  // A new tournament starts with no start date: the key is absent, not empty.
  EXPECT_FALSE(DEFAUTS_NOUVEAU.count("DateDebut"));
  EXPECT_EQ(NON_COPIEES, (std::set<std::string>{"Homologation", "Version", "UserRef"}));
  EXPECT_STREQ(JOURS[0], "dimanche");
  EXPECT_STREQ(JOURS[1], "lundi");
}

}  // namespace
}  // namespace qovi::forms::tournament_create
