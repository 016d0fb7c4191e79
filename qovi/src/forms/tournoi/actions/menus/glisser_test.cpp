// The bytes of a drag of players: the Refs in display order, joined by commas.
#include "tournoi/actions/menus/glisser.h"

#include <gtest/gtest.h>

namespace qovi::forms {
namespace {

TEST(Glisser, ContenuDesJoueurs) {
  struct Cas {
    std::vector<int> refs;
    std::string attendu;
  };
  const std::vector<Cas> cas = {
      {{12, 7, 30}, "12,7,30"},  // display order kept, seven bytes
      {{5}, "5"},
      {{}, ""},
      {{1000000, 2}, "1000000,2"},
  };
  for (const Cas& c : cas) EXPECT_EQ(contenu_joueurs(c.refs), c.attendu) << c.attendu;
}

}  // namespace
}  // namespace qovi::forms
