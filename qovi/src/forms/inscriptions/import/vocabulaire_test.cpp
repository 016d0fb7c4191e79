// The import's shared vocabulary and the imported line's choice.
#include "inscriptions/import/vocabulaire.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qovi::forms::registration_import {
namespace {

TEST(Vocabulaire, PseudoModeles) {
  // One NUL and seven letters. The length is given explicitly because a view built from the bare
  // literal would stop at the NUL and equal DEVINEES.
  EXPECT_EQ(DERNIER_IMPORT.size(), 8u);
  EXPECT_NE(DERNIER_IMPORT, "dernier");
  EXPECT_NE(DERNIER_IMPORT, DEVINEES);
  EXPECT_EQ(std::string_view(""), DEVINEES);
  EXPECT_EQ(TITRE_IMPORT(), "Qovi - Importer des inscriptions");
}

TEST(Vocabulaire, CouleursSeulementPourLesDoutes) {
  EXPECT_EQ(couleur_confiance("probable"), (Couleur{255, 244, 200}));
  EXPECT_EQ(couleur_confiance("aucun"), (Couleur{255, 210, 210}));
  // A level missing from the colour table gives none, the empty string included.
  for (auto niveau : {"sur", "manuel", "cree", ""}) EXPECT_FALSE(couleur_confiance(niveau)) << niveau;
}

// The file dialog matches names case-sensitively, as GTK does: both spellings of each kind are offered.
TEST(Vocabulaire, FiltreDesDeuxCasses) {
  const std::string filtre(FILTRE);
  // The filter alternates labels and patterns separated by '|'; this takes the text between the
  // first two bars, the patterns of the first entry.
  const std::string premier =
      filtre.substr(filtre.find('|') + 1, filtre.find('|', filtre.find('|') + 1) - filtre.find('|') - 1);
  std::vector<std::string> motifs;
  for (std::size_t debut = 0; debut <= premier.size();) {
    // After the last ';' find returns npos, which min brings down to the size; `debut` then
    // becomes size + 1 and ends the loop.
    const std::size_t fin = std::min(premier.find(';', debut), premier.size());
    motifs.push_back(premier.substr(debut, fin - debut));
    debut = fin + 1;
  }
  auto offert = [&](const std::string& nom) {
    // Dropping the leading '*' turns "*.csv" into the suffix ".csv", compared with case, so
    // "INSCRITS.CSV" needs its own pattern.
    return std::any_of(motifs.begin(), motifs.end(),
                       [&](const std::string& m) { return nom.size() > 1 && nom.ends_with(m.substr(1)); });
  };
  for (const char* nom : {"inscrits.csv", "INSCRITS.CSV", "liste.xlsx", "LISTE.XLSX", "export.JSON", "a.TXT"})
    EXPECT_TRUE(offert(nom)) << nom;
}

TEST(Vocabulaire, Actions) {
  EXPECT_EQ(code(Action::AJOUT), "ajout");
  EXPECT_EQ(code(Action::REMETTRE), "remettre");
  EXPECT_EQ(code(Action::IGNORE), "ignore");
  EXPECT_TRUE(supprime("retire") && supprime("desinscrit"));
  // Only the two states listed in SUPPRIMES count as removed.
  EXPECT_FALSE(supprime("affecte") || supprime("reserve"));
}

TEST(Ligne, ChoixSuitLaDemande) {
  ins::Demande d(3, {{"nom", "DUPONT"}});
  const auto joueur = std::make_shared<const db::Fiche>(db::Fiche{{"Ref", std::int64_t{7}}});
  // Set before the line is built, to show that the constructor copies the request's player into
  // `choix`.
  d.choix = joueur;
  Ligne l(std::move(d));
  ASSERT_EQ(l.joueur(), joueur.get());
  // The constructor leaves the action undecided even when a player is retained.
  EXPECT_FALSE(l.action);

  l.choisir(Ignorer{});
  EXPECT_TRUE(l.ignoree());
  // Leaving the line out must also clear the request's player, or the two would disagree.
  EXPECT_EQ(l.demande.choix, nullptr);
  EXPECT_EQ(l.joueur(), nullptr);

  l.choisir(joueur);
  EXPECT_EQ(l.demande.choix, joueur);
  // The line held a real player just before, so this also shows that a null one erases the earlier
  // choice.
  l.choisir(ins::Joueur{});  // a null player is no choice
  EXPECT_TRUE(std::holds_alternative<std::monostate>(l.choix));

  EXPECT_TRUE(std::holds_alternative<std::monostate>(Ligne(ins::Demande(1, {})).choix));
}

}  // namespace
}  // namespace qovi::forms::registration_import
