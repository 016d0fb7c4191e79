// Rows of an event built from presences and registrations: matching, duplicates, doubtful
// identities, registrations without a player and the final signals.
#include "event_players/lignes/construction.h"

#include <gtest/gtest.h>

namespace qovi::forms::event_players {
namespace {

// Presences under this name count as waiting; the signals show it as "En attente".
const std::string ATTENTE(reg::NOM_REGISTRE);

// The path follows from the tournament, so two players of one tournament differ by ref alone.
// Without a code, NrFFE is left out of the card rather than set blank.
reg::Presence presence(std::string tournoi, int ref, std::string nom, std::string code = "") {
  db::Fiche f{{"Nom", nom}, {"Prenom", "Jean"}};
  if (!code.empty()) f["NrFFE"] = code;
  return {tournoi, "/e/" + tournoi + ".dade", ref, std::move(f)};
}

reg::Inscription inscription(std::int64_t id, std::string nom, std::string code = "") {
  reg::Inscription ins;
  ins.Id = id;
  ins.Nom = std::move(nom);
  ins.Prenom = "Jean";
  ins.NrFFE = std::move(code);
  ins.Confiance = "sur";
  return ins;
}

// Exclusive unless a test says otherwise, so a sure duplicate across two tournaments is a doublon
// by default.
common3::Evenement evenement(bool exclusif = true) {
  auto ev = common3::nouveau();
  ev.exclusif = exclusif;
  return ev;
}

// Reduces the rows to what the tests compare. Order and number count too: an extra or missing row
// fails the comparison.
std::vector<std::pair<std::string, std::string>> signaux(const std::vector<Ligne>& lignes) {
  std::vector<std::pair<std::string, std::string>> s;
  for (const auto& lg : lignes) s.emplace_back(lg.sorte, lg.signal);
  return s;
}

TEST(Construire, AppariementParIdentite) {
  // One player with two registrations: the lowest Id is his, the other stays alone.
  auto lignes = _construire(evenement(), {presence("A", 1, "DURAND", "Z11111")},
                            {inscription(3, "DURAND", "Z11111"), inscription(5, "DURAND", "Z11111")});
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].ins->Id, 3);
  EXPECT_EQ(lignes[1].ins->Id, 5);
  // Registration 5 was not taken, so its row has no presence and an empty tournament.
  EXPECT_FALSE(lignes[1].presence);
  EXPECT_EQ(lignes[1].tournoi, "");

  // Two players surely one registrant share his registration; no row without a player.
  lignes = _construire(evenement(false),
                       {presence("A", 1, "DURAND", "Z11111"), presence("B", 2, "DURAND", "Z11111")},
                       {inscription(3, "DURAND", "Z11111")});
  ASSERT_EQ(lignes.size(), 2u);
  // Compares pointers: both rows must hold the same object, not two equal copies.
  EXPECT_EQ(lignes[0].ins, lignes[1].ins);
}

TEST(Construire, Doublons) {
  struct Cas {
    std::string quoi;
    bool exclusif;
    std::vector<std::string> places;
    std::vector<std::pair<std::string, std::string>> attendu;
  };
  // Each place is one presence of the same player, and the expected pairs follow the same order.
  // B, A, A is listed as "A, B" because names are sorted and repeats dropped, and it wins over
  // exclusivity. The two cases with only waiting entries show that these never count as twice in a
  // tournament; in the last one the rows stay registre, since info only fills an empty sorte.
  const std::vector<Cas> cas = {
      {"deux fois dans A",
       true,
       {"B", "A", "A"},
       {{"doublon", "inscrit deux fois : A, B"},
        {"doublon", "inscrit deux fois : A, B"},
        {"doublon", "inscrit deux fois : A, B"}}},
      {"tournoi et attente",
       false,
       {"A", ATTENTE},
       {{"doublon", "aussi en attente"}, {"doublon", "déjà dans A : le retirer des joueurs en attente"}}},
      {"exclusif",
       true,
       {"A", "B"},
       {{"doublon", "aussi dans B (événement exclusif)"}, {"doublon", "aussi dans A (événement exclusif)"}}},
      {"non exclusif", false, {"A", "B"}, {{"info", "joue aussi B"}, {"info", "joue aussi A"}}},
      {"deux fois en attente, exclusif",
       true,
       {ATTENTE, ATTENTE},
       {{"doublon", "aussi dans En attente (événement exclusif)"},
        {"doublon", "aussi dans En attente (événement exclusif)"}}},
      {"deux fois en attente",
       false,
       {ATTENTE, ATTENTE},
       {{"registre", "joue aussi En attente"}, {"registre", "joue aussi En attente"}}},
  };
  for (const auto& c : cas) {
    std::vector<reg::Presence> presences;
    // Refs run 1, 2, 3, which keeps two presences in the same tournament apart when their rows are
    // looked up.
    for (const auto& t : c.places)
      presences.push_back(presence(t, static_cast<int>(presences.size()) + 1, "LEROY", "Z22222"));
    // No registrations are given, so ticket and typed-code signals cannot mix with the duplicate
    // ones.
    EXPECT_EQ(signaux(_construire(evenement(c.exclusif), presences, {})), c.attendu) << c.quoi;
  }
}

TEST(Construire, MemeJoueurDouteux) {
  // Same name, no proof either way; a sure duplicate keeps its own signal.
  auto lignes = _construire(evenement(),
                            {presence("A", 1, "PETIT"), presence("B", 2, "PETIT"),
                             presence("B", 3, "MOREAU", "Z33333"), presence("C", 4, "MOREAU", "Z33333")},
                            {});
  EXPECT_EQ(signaux(lignes)[0],
            (std::pair<std::string, std::string>("douteux", "même joueur que PETIT Jean (B) ?")));
  EXPECT_EQ(signaux(lignes)[1],
            (std::pair<std::string, std::string>("douteux", "même joueur que PETIT Jean (A) ?")));
  // MOREAU has the same code in B and C, which makes a sure duplicate; PETIT has no code on either
  // side and stays a question.
  EXPECT_EQ(lignes[2].sorte, "doublon");
}

TEST(Construire, InscriptionsSansJoueur) {
  struct Cas {
    std::string etat, tournoi, sorte, signal;
  };
  // A tournament changes the outcome only for retire and affecte: it is named in the text when
  // known. Without one both get the general text, but retire keeps its sorte while affecte is
  // douteux. For desinscrit the tournament is ignored.
  const std::vector<Cas> cas = {
      {"desinscrit", "A", "retire", "désinscrit"},
      {"retire", "A", "retire", "retiré de A"},
      {"affecte", "A", "douteux", "retiré de A (mettre les inscriptions à jour)"},
      {"retire", "", "retire", "inscription sans joueur (mettre les inscriptions à jour)"},
      {"affecte", "", "douteux", "inscription sans joueur (mettre les inscriptions à jour)"},
      {"reserve", "", "douteux", "inscription sans joueur (mettre les inscriptions à jour)"},
  };
  for (const auto& c : cas) {
    auto ins = inscription(1, "ABSENT", "Z44444");
    ins.Etat = c.etat;
    ins.Tournoi = c.tournoi;
    // With no presence at all, the only row is the one made for the unmatched registration.
    const auto lignes = _construire(evenement(), {}, {ins});
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(signaux(lignes)[0], std::pair(c.sorte, c.signal)) << c.etat << c.tournoi;
  }
}

TEST(Construire, PasseFinale) {
  auto rembourse = inscription(1, "SIMON", "Z55555");
  rembourse.Paiement = "remboursé";
  // A file name is enough to mark the ticket as missing, since a string that is not empty counts
  // as true.
  rembourse.Extra = {{"manquant", "v2.csv"}};
  auto a_identifier = inscription(2, "MICHEL");  // created by hand, found again by its reference
  a_identifier.Confiance = "aucun";
  a_identifier.RefFFE = 10'000'002;
  auto michel = presence(ATTENTE, 2, "MICHEL");
  // The same reference as on the registration; neither side has a code to match by.
  michel.fiche["RefFFE"] = std::int64_t{10'000'002};
  auto signale = inscription(3, "LAURENT", "Z66666");
  signale.Confiance = "probable";
  signale.Paiement = "annulé";
  const auto lignes = _construire(
      evenement(), {presence("A", 1, "SIMON", "Z55555"), michel, presence(ATTENTE, 3, "LAURENT", "Z66666")},
      {rembourse, a_identifier, signale});
  // SIMON's row began without a sorte, so the first ticket signal makes it douteux and the second
  // is joined to it. The two waiting rows began as registre and keep it, even with a cancelled
  // ticket.
  EXPECT_EQ(signaux(lignes), (std::vector<std::pair<std::string, std::string>>{
                                 {"douteux", "billet remboursé ; billet absent du dernier import"},
                                 {"registre", "à identifier dans la base"},
                                 {"registre", "billet annulé"}}));
}

}  // namespace
}  // namespace qovi::forms::event_players
