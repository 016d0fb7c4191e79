// The checks of an edited tournament before it returns into its event.
#include "evenement/tournois/validation_tournoi.h"

#include <gtest/gtest.h>

namespace common3::ui {
namespace {

Evenement evenement() {
  Evenement ev;
  ev.tournois = {TournoiEvenement("GP1", "1.dade", "", "", true, "", 3),
                 TournoiEvenement("GP2_A", "2.dade", "", "", true, "", 5),
                 TournoiEvenement("Open", "123-Open.dade"), TournoiEvenement("Open", "456-Open.dade")};
  return ev;
}

std::string refus(std::size_t index, const TournoiEvenement& t, std::string_view ordre = "") {
  const auto r = refus_tournoi(evenement(), index, t, ordre);
  return r ? r->texte : "";
}

TEST(ValidationTournoi, Ordre) {
  const TournoiEvenement t("GP1", "1.dade");
  for (const char* bon : {"", "1", "999", " 42 ", "007"}) EXPECT_EQ(refus(0, t, bon), "") << bon;
  for (const char* mauvais : {"0", "1000", "-1", "+5", "1.5", "abc", "99999999999999999999"}) {
    const auto r = refus_tournoi(evenement(), 0, t, mauvais);
    ASSERT_TRUE(r) << mauvais;
    EXPECT_EQ(r->texte, "Ordre : un nombre de 1 à 999, ou vide.");
    EXPECT_TRUE(r->vers_ordre);
  }
  EXPECT_EQ(ordre_saisi(" 007 "), 7);
  EXPECT_EQ(ordre_saisi("7a"), 0);
  EXPECT_EQ(refus(0, TournoiEvenement("GP1", "1.dade", "", "", true, "", 3), "3"), "");
  EXPECT_EQ(refus(0, TournoiEvenement("GP1", "1.dade", "", "", true, "", 5), "5"),
            "Ordre 5 : déjà celui de GP2_A.");
}

TEST(ValidationTournoi, ChampsObligatoiresEtSeparateurs) {
  EXPECT_EQ(refus(0, TournoiEvenement("", "1.dade")), "Le nom court et le fichier sont obligatoires.");
  EXPECT_EQ(refus(0, TournoiEvenement("GP1", "")), "Le nom court et le fichier sont obligatoires.");
  EXPECT_EQ(refus(0, TournoiEvenement("G;P", "1.dade")), "G;P : « ; » interdit dans le nom court");
  EXPECT_EQ(refus(0, TournoiEvenement("GP1", "1.dade", "", "a;b")),
            "GP1 : « ; » interdit dans le mot de passe");
}

TEST(ValidationTournoi, MemeFichierSurLeSite) {
  EXPECT_EQ(
      refus(0, TournoiEvenement("GP2 A", "1.dade")),
      "« GP2 A » et « GP2_A » donneraient le même fichier sur Brisquel (t_GP2_A.json) : changez l'un des "
      "deux noms courts.");
  EXPECT_EQ(
      refus(0, TournoiEvenement("GP2_A", "1.dade")),
      "« GP2_A » et « GP2_A » donneraient le même fichier sur Brisquel (t_GP2_A.json) : changez l'un des "
      "deux noms courts.");
  EXPECT_EQ(refus(1, TournoiEvenement("GP2_A", "2.dade", "", "", true, "", 5), "5"), "");
}

// Two entries sharing a short name: the edited one is known by its place, so the other is still checked.
TEST(ValidationTournoi, DeuxEntreesDeMemeNomCourt) {
  EXPECT_EQ(refus(2, TournoiEvenement("Open", "123-Open.dade")),
            "« Open » et « Open » donneraient le même fichier sur Brisquel (t_Open.json) : changez l'un des "
            "deux noms courts.");
  Evenement ev = evenement();
  ev.tournois[3].ordre = 8;
  const auto r = refus_tournoi(ev, 2, TournoiEvenement("Open B", "123-Open.dade", "", "", true, "", 8), "8");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->texte, "Ordre 8 : déjà celui de Open.");
}

TEST(ValidationTournoi, AnnonceDuFichierSurLeSite) {
  EXPECT_EQ(
      annonce_site(TournoiEvenement("Open A", "x"), "Open"),
      "Sur Brisquel, le fichier de ce tournoi s'appellera t_Open_A.json (lettres sans accent, chiffres, _ "
      "et - seulement) ; son bouton gardera le nom court « Open A ».");
  EXPECT_FALSE(annonce_site(TournoiEvenement("GP3", "x"), "Open"));
  EXPECT_FALSE(annonce_site(TournoiEvenement("Open A", "x"), "Open A"));
}

}  // namespace
}  // namespace common3::ui
