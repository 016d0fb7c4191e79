// Which referee logins a PC honours, on the group's list alone: the sequences the group met (a logout
// drowned under other entries, a member's claim, every PC restarted, a state file's numbers beyond its
// entries, a removed member, clocks apart) as rows of one table each.
#include "groupe/droits/droits_arbitre.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace qw::groupe {
namespace {

const double MAINTENANT = 1'800'000'000.0;

Json arbitre(const std::string& auteur, long long numero, bool connecte, const std::string& appareil,
             double fin = MAINTENANT + 3600) {
  return {{"auteur", auteur},
          {"numero", numero},
          {"genre", "arbitre"},
          {"connecte", connecte},
          {"empreintes", Json::array({std::string(64, connecte ? 'c' : 'd') + appareil})},
          {"appareil", appareil},
          {"fin", fin}};
}

Json tournoi(const std::string& auteur, long long numero) {
  return {{"auteur", auteur}, {"numero", numero}, {"genre", "tournoi"}, {"tag", "T"}, {"membre", auteur}};
}

std::vector<Json> gardes(const std::vector<Json>& actes, double maintenant, bool prouves) {
  const auto elagues = a_elaguer(actes, maintenant, prouves);
  std::vector<Json> r;
  for (std::size_t i = 0; i < actes.size(); ++i)
    if (!elagues[i]) r.push_back(actes[i]);
  return r;
}

bool tenu(const std::vector<Json>& actes, const Json& a) {
  return std::find(actes.begin(), actes.end(), a) != actes.end();
}

// What may go from the list, and that a logout stays as long as a login it ends could be honoured.
TEST(DroitsArbitre, CeQuiPeutQuitterLaListe) {
  const auto entree = arbitre("A", 1, true, "x"), sortie = arbitre("A", 2, false, "x");
  // Another referee's logins and logouts after it, as many as a busy day makes and more.
  std::vector<Json> apres;
  for (long long i = 0; i < 230; ++i) {
    apres.push_back(arbitre("A", 3 + 2 * i, true, "y" + std::to_string(i)));
    apres.push_back(arbitre("A", 4 + 2 * i, false, "y" + std::to_string(i)));
  }
  struct Cas {
    const char* nom;
    std::vector<Json> actes;
    double maintenant;
    bool prouves;
    std::vector<Json> restent, partent;
  };
  std::vector<Json> noyee{entree, sortie};
  noyee.insert(noyee.end(), apres.begin(), apres.end());
  std::vector<Json> sans_preuve;
  for (long long i = 1; i <= 230; ++i) sans_preuve.push_back(tournoi("A", i));
  const Cas cas[] = {
      {"sortie suivie de 460 changements",
       noyee,
       MAINTENANT,
       true,
       {sortie, apres.back()},
       {entree, apres[0]}},
      {"témoin : rien après", {entree, sortie}, MAINTENANT, true, {sortie}, {entree}},
      {"sortie de la veille",
       {sortie, tournoi("A", 3)},
       MAINTENANT + 3600 + JOUR,
       true,
       {tournoi("A", 3)},
       {sortie}},
      {"sortie du jour passé, pas encore un jour après",
       {sortie, tournoi("A", 3)},
       MAINTENANT + 7200,
       true,
       {sortie},
       {}},
      {"connexion finie à son heure",
       {arbitre("A", 1, true, "x", MAINTENANT - 1), tournoi("A", 2)},
       MAINTENANT,
       true,
       {tournoi("A", 2)},
       {arbitre("A", 1, true, "x", MAINTENANT - 1)}},
      {"connexion en cours", {entree, tournoi("A", 2)}, MAINTENANT, true, {entree}, {}},
      {"le dernier d'un auteur reste",
       {arbitre("A", 1, false, "x", MAINTENANT - 2 * JOUR)},
       MAINTENANT,
       true,
       {arbitre("A", 1, false, "x", MAINTENANT - 2 * JOUR)},
       {}},
      {"sans mot de passe : les 200 derniers",
       sans_preuve,
       MAINTENANT,
       false,
       {sans_preuve[30], sans_preuve.back()},
       {sans_preuve[29]}},
  };
  for (const auto& un : cas) {
    SCOPED_TRACE(un.nom);
    const auto restes = gardes(un.actes, un.maintenant, un.prouves);
    for (const auto& a : un.restent) EXPECT_TRUE(tenu(restes, a)) << a.dump();
    for (const auto& a : un.partent) EXPECT_FALSE(tenu(restes, a)) << a.dump();
    // What went could not change anyone's rights: the login stays ended by what is left.
    if (tenu(un.actes, entree) && tenu(un.actes, sortie)) {
      EXPECT_TRUE(connexion_finie(entree, restes, MAINTENANT));
    }
  }
}

// Which logouts go to the group, and whether a login still runs in the list.
TEST(DroitsArbitre, SortiesDiffusees) {
  const std::vector<Json> actes{arbitre("A", 1, true, "x"), arbitre("B", 1, true, "z"),
                                arbitre("B", 2, false, "z"), arbitre("A", 2, true, "v", MAINTENANT - 1)};
  struct Cas {
    const char* nom;
    bool droits_ici;
    std::string appareil;
    bool diffusee;
  };
  const Cas cas[] = {
      {"un téléphone quelconque", false, "w", false},
      {"arbitre ici", true, "w", true},
      {"connecté sur un autre PC, pas encore pris ici", false, "x", true},
      {"déjà déconnecté ailleurs", false, "z", false},
      {"connexion finie à son heure", false, "v", false},
      {"sans empreinte d'appareil", false, "", false},
  };
  for (const auto& un : cas)
    EXPECT_EQ(sortie_a_diffuser(un.droits_ici, connexion_en_cours(actes, un.appareil, MAINTENANT)),
              un.diffusee)
        << un.nom;
}

// The hold of a restarted PC B, whose state file held A's entries up to 3 and C's up to 1, in a group of
// A, C and D (D admitted without the password, holding none of the entries). Each row is what the
// members' replies gave, in order; the hold lifts on a member not waiting, holding the password, that
// proved, by entries signed by their authors, it holds what B held, or once every member handed all it
// holds.
TEST(DroitsArbitre, AttenteApresUnRedemarrage) {
  struct Preuve {
    std::string source, auteur;
    long long numero;
  };
  struct Reponse {
    std::string source;
    bool attend, toute;
    bool arbitre = true;  // it proved B's referee password
  };
  struct SansReponse {
    std::string source;
  };
  struct Retrait {
    std::string membre;
  };
  using Pas = std::variant<Preuve, Reponse, SansReponse, Retrait>;
  struct Cas {
    const char* nom;
    std::vector<Pas> pas;
    std::optional<std::string> levee;  // none: still waiting; empty: by every member
  };
  const Cas cas[] = {
      {"A à jour le prouve", {Preuve{"A", "A", 3}, Preuve{"A", "C", 1}, Reponse{"A", false, true}}, "A"},
      {"D prétend tout tenir, sans rien prouver", {Reponse{"D", false, true}, Reponse{"D", false, true}}, {}},
      // D, without the password, polled A before a logout and hands B those true entries alone.
      {"D sans le mot de passe prouve ce que B tenait",
       {Preuve{"D", "A", 3}, Preuve{"D", "C", 1}, Reponse{"D", false, true, false}},
       {}},
      {"D sans le mot de passe, puis chacun a tout donné",
       {Preuve{"D", "A", 3}, Preuve{"D", "C", 1}, Reponse{"D", false, true, false}, Reponse{"A", false, true},
        Reponse{"C", false, true}},
       ""},
      {"C en retard sur A", {Preuve{"C", "A", 2}, Preuve{"C", "C", 1}, Reponse{"C", false, true}}, {}},
      {"A prouve, mais sa réponse n'était pas tout",
       {Preuve{"A", "A", 3}, Preuve{"A", "C", 1}, Reponse{"A", false, false}},
       {}},
      {"A prouve en deux réponses",
       {Preuve{"A", "A", 3}, Reponse{"A", false, false}, Preuve{"A", "C", 1}, Reponse{"A", false, true}},
       "A"},
      {"A redémarré aussi", {Preuve{"A", "A", 3}, Preuve{"A", "C", 1}, Reponse{"A", true, true}}, {}},
      {"tous redémarrés",
       {Reponse{"A", true, true}, Reponse{"C", true, true}, Reponse{"D", false, true}},
       ""},
      {"tous redémarrés, A et C arrêtés : D seul répond", {Reponse{"D", true, true}}, {}},
      {"tous redémarrés, C ne répond plus",
       {Reponse{"A", true, true}, Reponse{"C", true, true}, SansReponse{"C"}, Reponse{"D", true, true}},
       {}},
      {"tous redémarrés, C retiré", {Reponse{"A", true, true}, Retrait{"C"}, Reponse{"D", true, true}}, ""},
      {"tous redémarrés, A n'a pas tout donné",
       {Reponse{"A", true, false}, Reponse{"C", true, true}, Reponse{"D", true, true}},
       {}},
  };
  for (const auto& un : cas) {
    SCOPED_TRACE(un.nom);
    AttenteListe attente;
    attente.commencer({{"A", 3}, {"C", 1}, {"E", 0}});
    std::set<std::string> membres{"A", "C", "D"};
    // Each member hands again what B held: B says it holds one less of each author.
    EXPECT_EQ(attente.vus_annonces({{"A", 3}, {"C", 4}, {"B", 7}}),
              (std::map<std::string, long long>{{"A", 2}, {"C", 4}, {"B", 7}}));
    bool levee = false;
    for (const auto& pas : un.pas) {
      ASSERT_FALSE(levee);
      if (const auto* p = std::get_if<Preuve>(&pas)) attente.prouve(p->source, p->auteur, p->numero);
      if (const auto* r = std::get_if<Reponse>(&pas))
        levee = attente.reponse(r->source, r->attend, r->toute, r->arbitre, membres);
      if (const auto* s = std::get_if<SansReponse>(&pas)) attente.sans_reponse(s->source);
      if (const auto* r = std::get_if<Retrait>(&pas)) {
        attente.oublier(r->membre);
        membres.erase(r->membre);
      }
    }
    EXPECT_EQ(levee, un.levee.has_value());
    EXPECT_EQ(attente.attend(), !un.levee.has_value());
    if (un.levee) {
      EXPECT_EQ(attente.levee(), un.levee);
    }
    if (!un.levee) {
      EXPECT_FALSE(attente.attendus(membres).empty());
    }
  }
}

}  // namespace
}  // namespace qw::groupe
