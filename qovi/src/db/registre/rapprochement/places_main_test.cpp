// Hand placements kept in registrations.
#include "registre/rapprochement/places_main.h"

#include <gtest/gtest.h>

#include "registre/rapprochement/essai_evenement.h"

namespace qovi::db::registre {
namespace {

// Blanks around the names do not matter, and a mark for a tournament no longer listed, or on a
// withdrawn registration, reads as none.
TEST(PlaceMain, Lecture) {
  struct Cas {
    std::string_view etat;
    std::string tournoi, marque, attendu;
  } cas[] = {
      {AFFECTE, "A, B", "B", "B"}, {AFFECTE, "A,B ", "B", "B"}, {AFFECTE, "A, B", "C", ""},
      {RETIRE, "A, B", "B", ""},   {AFFECTE, "", "", ""},       {AFFECTE, "A", "", ""},
  };
  for (const auto& c : cas) {
    Inscription ins;
    ins.Etat = std::string(c.etat);
    ins.Tournoi = c.tournoi;
    // An empty `marque` stands for no key at all in Extra.
    if (!c.marque.empty()) ins.Extra[CLE_PLACE_MAIN] = c.marque;
    EXPECT_EQ(place_main(ins), c.attendu) << c.etat << " " << c.tournoi << " " << c.marque;
  }
  Inscription sans_extra;
  // Extra may be null instead of an object; reading the mark must then give "" and not throw.
  sans_extra.Extra = nullptr;
  EXPECT_EQ(place_main(sans_extra), "");
}

TEST(PlaceMain, Marquer) {
  Inscription ins;
  ins.Extra = Carte{{"champs", {{"x", 1}}}};
  const Carte avant = ins.Extra;
  // Removing a mark that is not there changes nothing, and the unrelated key "champs" survives
  // both setting and removal.
  marquer_place_main(ins);
  EXPECT_EQ(ins.Extra, avant);
  marquer_place_main(ins, "A");
  EXPECT_EQ(ins.Extra, (Carte{{"champs", {{"x", 1}}}, {"place_main", "A"}}));
  marquer_place_main(ins, "");
  EXPECT_EQ(ins.Extra, avant);
}

class NoterPlaces : public ::testing::Test, protected test::EssaiEvenement {};

TEST_F(NoterPlaces, SeulementLesInscriptionsAffecteesLa) {
  Registre reg(attente);
  Inscription affecte, attend;
  affecte.prendre_fiche(carte("DUPONT", "Jean", "X1"));
  affecte.Etat = std::string(AFFECTE);
  affecte.Tournoi = "A, B";
  attend.prendre_fiche(carte("MARTIN", "Paul", "X2"));
  reg.enregistrer(affecte);
  reg.enregistrer(attend);
  // Only the first place is noted, found despite swapped names and a code in lower case. The
  // second player is not assigned to A, the third card names a tournament outside "A, B", and the
  // fourth matches no registration.
  noter_places_main(reg, {{carte("Jean", "Dupont", "x1"), "B"},
                          {carte("MARTIN", "Paul", "X2"), "A"},
                          {carte("DUPONT", "Jean", "X1"), "C"},
                          {carte("INCONNU", "X", "X9"), "A"}});
  auto lues = reg.inscriptions();
  EXPECT_EQ(place_main(lues[0]), "B");
  // The note about B is still the last one, so the refused move to C left no trace.
  EXPECT_TRUE(lues[0].Historique.ends_with(" placé à la main dans B\n")) << lues[0].Historique;
  EXPECT_EQ(lues[1].Extra, Carte::object());
  // An unchanged Maj shows that the skipped registration was not saved again.
  EXPECT_EQ(lues[1].Maj, attend.Maj);
}

}  // namespace
}  // namespace qovi::db::registre
