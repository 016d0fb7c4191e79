// The values a row was registered with, as the identification in the federation base asks for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "essai/essai_ui.h"
#include "event_players/vue/vue.h"
#include "inscriptions/nettoyage.h"

namespace qovi::forms::event_players {
namespace {

// Fills the registration from the card first and sets the typed map and ticket type after it, so
// these two hold exactly what the case gives.
std::shared_ptr<reg::Inscription> inscription(reg::Carte saisie, std::string type_billet,
                                              const db::Fiche& carte) {
  auto ins = std::make_shared<reg::Inscription>();
  ins->prendre_fiche(carte);
  ins->Saisie = std::move(saisie);
  ins->TypeBillet = std::move(type_billet);
  return ins;
}

// Each case pairs a row with the map and the request fields expected from it. An absent key is
// filled from the card ("prenom" becomes "Paul" in the second case), while a key typed empty stays
// empty in the map. The code differs: typed "" stays in the map, but the request carries the
// card's A11111.
TEST(Demande, ValeursSaisiesDUneLigne) {
  const db::Fiche carte{{"Nom", "MARTIN"}, {"Prenom", "Paul"}, {"NrFFE", "A11111"}};
  const auto present = std::make_shared<reg::Presence>(reg::Presence{"A", "/a.dade", 1, carte});
  struct Cas {
    std::string quoi;
    Ligne lg;
    reg::Carte saisie;
    std::string code, club, billet;
  } cas[] = {
      {"sans inscription : le nom et le code de la fiche",
       Ligne("A", present, nullptr),
       {{"nom", "MARTIN"}, {"prenom", "Paul"}},
       "A11111",
       "",
       ""},
      {"code saisi vide : celui de la fiche",
       Ligne("A", present, inscription({{"nom", "Martin"}, {"code", ""}, {"club", "Metz"}}, "", carte)),
       {{"nom", "Martin"}, {"code", ""}, {"club", "Metz"}, {"prenom", "Paul"}},
       "A11111",
       "Metz",
       ""},
      {"valeur vide gardée, billet remplacé par le type",
       Ligne("A", present,
             inscription({{"nom", ""}, {"prenom", "Pol"}, {"code", "Z12345 / 0123456"}, {"billet", "x"}},
                         "U12", carte)),
       {{"nom", ""}, {"prenom", "Pol"}, {"code", "Z12345 / 0123456"}, {"billet", "U12"}},
       "Z12345 / 0123456",
       "",
       "U12"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Copied before the call, because the row shares its registration by pointer and a change made
    // through it would show in both sides of a later comparison.
    const reg::Carte avant = c.lg.ins ? c.lg.ins->Saisie : reg::Carte();
    auto [saisie, demande] = VueJoueurs::_demande(c.lg);
    EXPECT_EQ(saisie, c.saisie);
    if (c.lg.ins) {
      EXPECT_EQ(c.lg.ins->Saisie, avant);  // the registration's own map stays
    }
    EXPECT_EQ(demande.numero, 0);
    EXPECT_EQ(demande.get("nom"), saisie["nom"].get<std::string>());
    EXPECT_EQ(demande.get("code"), c.code);
    EXPECT_EQ(demande.get("club"), c.club);
    EXPECT_EQ(demande.get("type_billet"), c.billet);
    // The expected codes come from the same cleaning function, so this checks that the request
    // holds its two results, not how it splits "Z12345 / 0123456".
    const auto [ffe, fide] = db::inscriptions::nettoyer_code(c.code);
    EXPECT_EQ(demande.nr_ffe, ffe);
    EXPECT_EQ(demande.fide, fide);
  }
}

}  // namespace
}  // namespace qovi::forms::event_players
