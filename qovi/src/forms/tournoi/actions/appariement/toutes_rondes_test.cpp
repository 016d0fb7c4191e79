// An odd round robin paired whole: the player left over in each round rests without a point, whatever
// the tournament's bye points, in the file, the standings and the FIDE report.
#include "tournoi/actions/appariement/toutes_rondes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "classement/classement.h"
#include "departages/dade_tiebreaks.h"
#include "departages/essai_tournoi.h"
#include "export/trf26.h"
#include "forfaits/absences.h"
#include "reference/complement.h"

namespace qovi::forms {
namespace {

using db::EXEMPT_REF;

TEST(ReposToutesRondes, LeReposNeRapporteRien) {
  struct Cas {
    int joueurs;
    double points_exempt;  // the tournament's bye setting, which a rest ignores
  };
  for (const Cas c : {Cas{5, 1.0}, Cas{7, 0.5}, Cas{9, 0.0}, Cas{5, 0.5}}) {
    SCOPED_TRACE(testing::Message() << c.joueurs << " joueurs, exempt " << c.points_exempt);
    std::vector<db::Fiche> cartes;
    for (int i = 0; i < c.joueurs; ++i)
      cartes.push_back(db::test::carte("J" + std::to_string(i), 2400 - 10 * i));
    const int rondes = c.joueurs;  // an odd count: one cycle of n rounds, a rest each
    db::test::TournoiEssai e(rondes, cartes);
    e.t->set_info("Genre", "ToutesRondes");
    if (c.points_exempt != 1.0) db::complement::ecrire(e.t->path(), {{"points_exempt", c.points_exempt}});
    std::map<int, int> numeros;
    for (int i = 0; i < c.joueurs; ++i) numeros[e.ref(i)] = i + 1;
    // The boards told to the arbiter are the games: a rest takes no board.
    EXPECT_EQ(apparier_tout(*e.t, numeros), c.joueurs * (c.joueurs - 1) / 2);

    // White wins every game: a player's points are his wins, the field's are its games.
    std::map<int, int> gains;
    int parties = 0;
    for (int r = 1; r <= rondes; ++r)
      for (const db::Appariement& a : e.t->appariements(r)) {
        if (!a.noir) continue;
        e.t->set_resultat(r, a.blanc->ref, 3);
        ++gains[a.blanc->ref];
        ++parties;
      }
    EXPECT_EQ(parties, c.joueurs * (c.joueurs - 1) / 2);
    db::Tournoi lu(e.t->path(), true);
    for (int i = 0; i < c.joueurs; ++i) {
      const db::Joueur& j = *lu.joueur(e.ref(i));
      int repos = 0;
      for (int r = 1; r <= rondes; ++r) {
        const db::Partie& p = j.parties[static_cast<std::size_t>(r)];
        if (p.adv != EXEMPT_REF) continue;
        ++repos;
        EXPECT_EQ(p.res, 0) << j.nom_complet() << " ronde " << r;
        const db::Absence* statut = db::_absence(lu, j, r);
        ASSERT_NE(statut, nullptr);
        EXPECT_EQ(statut->libelle, "Exempt (repos, 0 point)");
      }
      EXPECT_EQ(repos, 1) << j.nom_complet();
      EXPECT_EQ(j.points(rondes), gains[e.ref(i)]) << j.nom_complet();
    }
    EXPECT_EQ(lu.etat_ronde(rondes), "Termine");

    const db::Classement cl = db::calcul_classement(lu, rondes, std::vector<std::string>{});
    double total = 0;
    for (const auto& l : cl.lignes) {
      EXPECT_EQ(l.points, gains[l.joueur->ref]) << l.joueur->nom_complet();
      total += l.points;
    }
    EXPECT_EQ(total, parties);

    // Koya, by either method: the points scored against the opponents with half the rounds' points; a
    // rest lifts nobody over that line.
    std::map<int, double> koya;
    for (int r = 1; r <= rondes; ++r)
      for (const db::Appariement& a : lu.appariements(r))
        if (a.noir && 2 * gains[a.noir->ref] >= rondes) koya[a.blanc->ref] += 1;
    for (const char* methode : {"fide", "dade"}) {
      db::dade_tiebreaks::definir(methode);
      for (const auto& l : db::calcul_classement(lu, rondes, std::vector<std::string>{"Koya"}).lignes)
        EXPECT_EQ(db::nombre_departage(l.valeurs.at(0)), koya[l.joueur->ref])
            << methode << " " << l.joueur->nom_complet();
    }
    db::dade_tiebreaks::definir(std::nullopt);

    // The report: one rest a player, a zero-point bye "Z", never the pairing's bye "U"; points as played.
    const std::string trf = db::texte_trf26(lu);
    const std::map<int, int> numeros_depart = lu.tpn();
    std::size_t debut = 0;
    int lignes = 0;
    for (std::size_t fin; (fin = trf.find("\r\n", debut)) != std::string::npos; debut = fin + 2) {
      const std::string l = trf.substr(debut, fin - debut);
      if (!l.starts_with("001")) continue;
      ++lignes;
      const std::string blocs = l.substr(91);
      EXPECT_EQ(blocs.find("0000 - U"), std::string::npos) << l;
      const auto z = blocs.find("0000 - Z");
      EXPECT_NE(z, std::string::npos) << l;
      EXPECT_EQ(blocs.find("0000 - ", z + 1), std::string::npos) << l;
      const int numero = std::stoi(l.substr(4, 4));
      const auto joueur = std::find_if(cl.lignes.begin(), cl.lignes.end(), [&](const auto& x) {
        return numeros_depart.at(x.joueur->ref) == numero;
      });
      ASSERT_NE(joueur, cl.lignes.end()) << l;
      EXPECT_EQ(std::stod(l.substr(80, 4)), joueur->points) << l;
    }
    EXPECT_EQ(lignes, c.joueurs);
  }
}

}  // namespace
}  // namespace qovi::forms
