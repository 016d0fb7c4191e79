/*
 * Checks player links built on the default site address, from both integer and text references.
 */
#include "federation/federation_site.h"

#include <gtest/gtest.h>

namespace qovi::db::federation_site {
namespace {

TEST(FederationSite, UrlFicheJoueur) {
  const auto url = [](const Valeur& v) { return url_fiche_joueur(v); };
  EXPECT_EQ(url(std::int64_t{4321}), "https://www.echecs.asso.fr/FicheJoueur.aspx?Id=4321");
  EXPECT_EQ(url(std::string(" 0042 ")), "https://www.echecs.asso.fr/FicheJoueur.aspx?Id=0042");
  // No link for null, empty, zero, the excluded upper bound, a letter among digits, or a minus
  // sign.
  for (const Valeur& v :
       {Valeur{}, Valeur{std::string("")}, Valeur{std::int64_t{0}}, Valeur{std::int64_t{10000000}},
        Valeur{std::string("12a")}, Valeur{std::string("-5")}})
    EXPECT_FALSE(url(v));
}

}  // namespace
}  // namespace qovi::db::federation_site
