// The group model without network: who owns which tournament, the lists shown to the devices, the
// reference clock, and what the group keeps of the members' answers, requests and announcements.
#include <gtest/gtest.h>

#include <cctype>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"

namespace qw::groupe {
namespace {

const std::string ID_GROUPE = "0123456789ab";
const std::string A = "aaaaaaaaaaaa", B = "bbbbbbbbbbbb", C = "cccccccccccc";

Json tournoi(const std::string& tag, std::optional<int> ordre = std::nullopt) {
  Json t = {{"tag", tag}, {"nom", "Open " + tag}, {"couleur", "#fff"}, {"nbr_rondes", 7}, {"pause", false}};
  if (ordre) t["ordre"] = *ordre;
  return t;
}

class GroupeModele : public ::testing::Test {
 protected:
  GroupeModele() {
    g.id = ID_GROUPE;
    g.nom = "Open d'été";
    g.code = "code é";
    g.moi.nom = "Moi";
    g.moi.entree = 100;
    g.moi.adresse = "127.0.0.1:8001";
    g.horloge = [this] { return maintenant; };
  }

  Membre& ajouter(const std::string& id, const std::string& nom, double entree, Json tournois,
                  std::string_view etat = EN_LIGNE) {
    Membre m(id, nom, "127.0.0.1:" + std::to_string(9000 + static_cast<int>(g.membres.size())));
    m.entree = entree;
    m.tournois = std::move(tournois);
    m.etat = std::string(etat);
    m.fiable = true;
    g.membres.push_back(std::move(m));
    return g.membres.back();
  }

  static std::vector<std::string> tags(const Json& liste) {
    std::vector<std::string> r;
    for (const auto& t : liste) r.push_back(t["tag"]);
    return r;
  }

  Json reponse(const std::string& id, Json tournois, Json membres = Json::array()) {
    return {{"groupe", {{"id", ID_GROUPE}, {"nom", g.nom}}},
            {"membre", {{"id", id}, {"nom", "Salle " + id.substr(0, 1)}, {"adresse", ""}, {"entree", 50.0}}},
            {"tournois", std::move(tournois)},
            {"membres", std::move(membres)},
            {"vous", ""},
            {"annonce", nullptr},
            {"heure", maintenant + 30}};
  }

  double maintenant = 1000.0;
  Acces acces;
  Groupe g{acces};
};

TEST_F(GroupeModele, ConflitsProprietaireEtTagsDistants) {
  g.locaux = Json::array({tournoi("LOC"), tournoi("DBL")});
  ajouter(A, "Salle A", 200, Json::array({tournoi("A1", 2), tournoi("DBL"), tournoi("AB"), tournoi("A1")}));
  ajouter(B, "Salle B", 150, Json::array({tournoi("B1", 1), tournoi("AB"), tournoi("B2")}), INJOIGNABLE);
  EXPECT_EQ(g._conflits(), (std::set<std::string>{"DBL", "AB"}));
  const std::vector<std::pair<std::string, std::optional<std::string>>> cas = {
      {"LOC", std::nullopt}, {"DBL", std::nullopt}, {"AB", A}, {"A1", A}, {"B2", B}, {"ZZ", std::nullopt}};
  for (const auto& [tag, attendu] : cas) {
    const auto m = g.proprietaire(tag);
    EXPECT_EQ(m ? std::optional(m->id) : std::nullopt, attendu) << tag;
  }
  // Event order first, then member rank (B entered before A), then tag; AB is A's, which published it
  // first, DBL ours.
  EXPECT_EQ(g.tags_distants(), (Tags{"B1", "A1", "B2", "AB"}));
  g.id.clear();
  EXPECT_FALSE(g.proprietaire("A1"));
  EXPECT_TRUE(g.tags_distants().empty());
  EXPECT_TRUE(g._conflits().empty());
}

// The tag goes to the member that published it first in time, whatever the table order; while two
// claim it, a device's write for it is refused naming both.
TEST_F(GroupeModele, TagAuPremierPublieurDansLeTemps) {
  ajouter(A, "Salle A", 50, Json::array());
  ajouter(B, "Salle B", 60, Json::array());
  g._resultat_sondage(B, reponse(B, Json::array({tournoi("X")})), maintenant, maintenant);
  maintenant += 5;
  g._resultat_sondage(A, reponse(A, Json::array({tournoi("X"), tournoi("Y")})), maintenant, maintenant);
  ASSERT_TRUE(g.proprietaire("X"));
  EXPECT_EQ(g.proprietaire("X")->id, B);
  EXPECT_EQ(g.tags_distants(), (Tags{"Y", "X"}));
  const auto marques = g.instantane()["membres"];
  EXPECT_EQ(marques[0]["tournois"][0].value("conflit", false), true);  // A's X
  EXPECT_EQ(marques[1]["tournois"][0].value("conflit", false), false);
  try {
    g._refuser_si_conteste("X");
    ADD_FAILURE() << "write for a contested tag taken";
  } catch (const Refus& e) {
    EXPECT_NE(std::string(e.what()).find("Tournoi X revendiqué par Salle b, Salle a"), std::string::npos)
        << e.what();
  }
  EXPECT_NO_THROW(g._refuser_si_conteste("Y"));
  // Listed again later, it is published later still.
  g._resultat_sondage(B, reponse(B, Json::array()), maintenant, maintenant);
  EXPECT_EQ(g.proprietaire("X")->id, A);
  EXPECT_NO_THROW(g._refuser_si_conteste("X"));
  maintenant += 5;
  g._resultat_sondage(B, reponse(B, Json::array({tournoi("X")})), maintenant, maintenant);
  EXPECT_EQ(g.proprietaire("X")->id, A);
  // The arbiter gives it to the later one: reads and writes go there, for as long as it lists the tag.
  g.attributions_["X"] = {B, 1};
  EXPECT_EQ(g.proprietaire("X")->id, B);
  EXPECT_NO_THROW(g._refuser_si_conteste("X"));
  g._resultat_sondage(B, reponse(B, Json::array()), maintenant, maintenant);
  EXPECT_EQ(g.proprietaire("X")->id, A);
}

TEST_F(GroupeModele, TournoisOrdreEvenementRangMembrePuisTag) {
  g.locaux = Json::array({tournoi("m1")});
  ajouter(A, "Salle A", 50, Json::array({tournoi("z9"), tournoi("a2", 3), tournoi("B3")}));
  ajouter(B, "Salle B", 0, Json::array({tournoi("b1", 1), tournoi("b0")}), INJOIGNABLE);
  const Json locaux = Json::array({tournoi("m2", 3), tournoi("m1")});
  const Json liste = g.tournois(locaux, {"a2"}, true);
  // ordre 1, then ordre 3 (A ranks before us), then the unordered: A, us, B (no entry time, last).
  EXPECT_EQ(tags(liste), (std::vector<std::string>{"b1", "a2", "m2", "B3", "z9", "m1", "b0"}));
  const Json& a2 = liste[1];
  EXPECT_EQ(a2["membre"], "Salle A");
  EXPECT_EQ(a2["arbitre"], true);
  EXPECT_EQ(a2["protege"], true);
  EXPECT_EQ(a2["indisponible"], false);
  EXPECT_EQ(a2["nbr_rondes"], 7);
  EXPECT_EQ(liste[0]["indisponible"], true);
  EXPECT_FALSE(liste[2].contains("membre"));  // local entries are given back as they are
}

TEST_F(GroupeModele, TournoiIllisibleDUnMembreNommeIci) {
  Json illisible = tournoi("b1");
  illisible["illisible"] = true;
  Json texte = tournoi("b2");
  texte["illisible"] = "<b>autre chose</b>";
  ajouter(A, "Salle A", 50, Json::array({illisible, texte, tournoi("b3")}));
  const Json liste = g.tournois(Json::array(), {}, false);
  ASSERT_EQ(tags(liste), (std::vector<std::string>{"b1", "b2", "b3"}));
  EXPECT_NE(liste[0].value("illisible", "").find("Tournoi b1 illisible"), std::string::npos) << liste[0];
  // The phones read our words only.
  EXPECT_FALSE(liste[1].contains("illisible"));
  EXPECT_FALSE(liste[2].contains("illisible"));
}

TEST_F(GroupeModele, SeulLesEntreesLocalesTrieesParOrdreSeulement) {
  g.id.clear();
  ajouter(A, "Salle A", 50, Json::array({tournoi("a1", 1)}));
  const Json locaux = Json::array({tournoi("c"), tournoi("B", 2), tournoi("a"), tournoi("A", 2)});
  EXPECT_EQ(tags(g.tournois(locaux, {}, false)), (std::vector<std::string>{"B", "A", "c", "a"}));
}

TEST_F(GroupeModele, AdressesDeMoiPuisDesMembresEnLigne) {
  ajouter(A, "Salle A", 300, Json::array());
  ajouter(B, "Salle B", 200, Json::array());
  ajouter(C, "Salle C", 100, Json::array(), INJOIGNABLE);
  g.membres[1].adresse.clear();
  ajouter("dddddddddddd", "Salle D", 250, Json::array(), INCONNU);
  ajouter("eeeeeeeeeeee", "Salle E", 400, Json::array());
  EXPECT_EQ(g.adresses(), Json::parse(R"([{"nom":"Moi","adresse":"127.0.0.1:8001"},
      {"nom":"Salle A","adresse":"127.0.0.1:9000"},{"nom":"Salle E","adresse":"127.0.0.1:9004"}])"));
}

TEST_F(GroupeModele, ReferenceEtHorlogeDuGroupe) {
  EXPECT_EQ(g.reference().id, g.moi.id);
  EXPECT_EQ(g.heure(), 1000.0);
  auto& a = ajouter(A, "Salle A", 50, Json::array());
  EXPECT_EQ(g.reference().id, g.moi.id);  // entered first, but its offset is not measured yet
  a.mesurer(990.0, 990.2, 1020.1);
  EXPECT_EQ(g.reference().id, A);
  EXPECT_DOUBLE_EQ(g.ecart_groupe(), 30.0);
  EXPECT_DOUBLE_EQ(g.heure(), 1030.0);
  g.membres[0].etat = std::string(INJOIGNABLE);
  EXPECT_EQ(g.reference().id, g.moi.id);
  EXPECT_EQ(g.heure(), 1000.0);
  g.membres[0].etat = std::string(EN_LIGNE);
  // One that did not prove our referee password sets no clock here.
  g.membres[0].fiable = false;
  EXPECT_EQ(g.reference().id, g.moi.id);
  g.membres[0].fiable = true;
  g.id.clear();
  EXPECT_EQ(g.reference().id, g.moi.id);
}

// A member's claimed entry and clock never move ours beyond the replay window: one that says it came
// first with a clock far off is no reference, one close enough is.
TEST_F(GroupeModele, HorlogeLointaineNeFaitPasLHeureDuGroupe) {
  const struct {
    double ecart;
    bool reference;
  } cas[] = {{365 * 86400.0, false}, {300.0, false}, {-3600.0, false}, {FENETRE_REJEU, true}, {-60.0, true}};
  for (const auto& c : cas) {
    g.membres.clear();
    auto& a = ajouter(A, "Salle A", 1, Json::array());
    a.mesurer(990.0, 990.0, 990.0 + c.ecart);
    EXPECT_EQ(g.reference().id, c.reference ? A : g.moi.id) << c.ecart;
    EXPECT_DOUBLE_EQ(g.heure(), 1000.0 + (c.reference ? c.ecart : 0.0)) << c.ecart;
  }
}

TEST_F(GroupeModele, SondageReussiPremiereMainGagne) {
  auto& a = ajouter(A, "ancien nom", 0, Json::array());
  a.echecs = 2;
  const Json liste = Json::array({
      {{"id", g.moi.id}, {"nom", "usurpé"}, {"adresse", "10.0.0.9:1"}},
      {{"id", A}, {"nom", "ce que B dit de A"}, {"adresse", "10.0.0.9:1"}},
      {{"id", B}, {"nom", "Salle B\n"}, {"adresse", "10.0.0.2:80"}, {"entree", "70"}},
      {{"id", C}, {"nom", "parti"}, {"adresse", "10.0.0.3:80"}},
      {{"id", "BAD"}, {"nom", "x"}},
      {{"id", "dddddddddddd"}, {"nom", "mauvaise adresse"}, {"adresse", "evil/x?:80"}},
      "pas un objet",
  });
  g.partis.insert(C);
  g._resultat_sondage(A, reponse(A, Json::array({tournoi("A1")}), liste), 990.0, 990.2);
  const Membre& lu = g.membres[0];
  EXPECT_EQ(lu.nom, "Salle a");
  EXPECT_EQ(lu.entree, 50.0);
  EXPECT_EQ(lu.adresse, "127.0.0.1:9000");  // where we reached it, not what others say
  EXPECT_EQ(lu.etat, EN_LIGNE);
  EXPECT_EQ(lu.echecs, 0);
  EXPECT_EQ(lu.dernier, 990.2);
  EXPECT_DOUBLE_EQ(*lu.ecart, 1030.0 - 990.1);
  EXPECT_EQ(lu.tags(), (std::vector<std::string>{"A1"}));
  // Members it names that we do not know are not added: only their own join or requests add them.
  ASSERT_EQ(g.membres.size(), 1u);
  EXPECT_FALSE(g.a_comparer.contains(B));

  // Second-hand news fills only what is empty.
  ajouter(B, "Salle B", 70, Json::array(), INCONNU).adresse.clear();
  const Json autre = Json::array({{{"id", B}, {"nom", "autre"}, {"adresse", "10.0.0.5:81"}, {"entree", 1}}});
  g._resultat_sondage(A, reponse(A, Json::array(), autre), 991.0, 991.1);
  EXPECT_EQ(g.membres[1].nom, "Salle B");
  EXPECT_EQ(g.membres[1].entree, 70.0);
  EXPECT_EQ(g.membres[1].adresse, "10.0.0.5:81");
}

TEST_F(GroupeModele, ReponseInvalideCompteCommeEchec) {
  ajouter(A, "Salle A", 10, Json::array({tournoi("A1")}));
  const std::vector<std::optional<Json>> cas = {std::nullopt, Json::array(), Json("x"),
                                                reponse(B, Json::array({tournoi("B1")})),
                                                Json{{"membre", "aaaaaaaaaaaa"}}};
  for (const auto& r : cas) g._resultat_sondage(A, r, 1.0, 1.1);
  EXPECT_EQ(g.membres[0].echecs, 5);
  EXPECT_EQ(g.membres[0].etat, INJOIGNABLE);
  EXPECT_EQ(g.membres[0].tags(), (std::vector<std::string>{"A1"}));
  EXPECT_FALSE(g.membres[0].ecart);
  EXPECT_EQ(g.membres.size(), 1u);
}

TEST_F(GroupeModele, ExpediteurNote) {
  // A signed request alone never adds its sender: only the key a newcomer offered and signed with does.
  AppelMembre appel{ID_GROUPE, A, coder_entete("Salle é"), "8002", "127.0.0.1", "/groupe/etat", ""};
  EXPECT_FALSE(g._noter(appel).membre_ajoute);
  EXPECT_TRUE(g.membres.empty());
  appel.cle = nouvelle_identite().second;
  auto r = g._noter(appel);
  EXPECT_TRUE(r.accepte);
  EXPECT_TRUE(r.membre_ajoute);
  ASSERT_EQ(g.membres.size(), 1u);
  EXPECT_EQ(g.membres[0].nom, "Salle é");
  EXPECT_EQ(g.membres[0].adresse, "127.0.0.1:8002");
  EXPECT_EQ(g.membres[0].etat, EN_LIGNE);
  EXPECT_EQ(g.membres[0].cle, appel.cle);

  // Nobody is noted: ourselves, a departed member, a malformed id, a bad port.
  for (const auto& expediteur : {g.moi.id, C, std::string("x/../y")}) {
    g.partis = {C};
    appel.membre = expediteur;
    EXPECT_TRUE(g._noter(appel).accepte);
  }
  EXPECT_EQ(g.membres.size(), 1u);
  appel.membre = A;
  appel.port = "80;x";
  g._noter(appel);
  EXPECT_EQ(g.membres[0].adresse, "127.0.0.1:8002");
}

TEST_F(GroupeModele, AnnoncesSeulementPourSonPropreId) {
  ajouter(A, "Salle A", 10, Json::array());
  ajouter(B, "Salle B", 20, Json::array());
  const Json depart_b = {{"type", "depart"}, {"membre", {{"id", B}}}};
  EXPECT_THROW(g.appliquer_annonce(A, "127.0.0.1:9000", depart_b), Refus);
  EXPECT_EQ(g.membres.size(), 2u);
  EXPECT_TRUE(g.partis.empty());

  const Json code_change = {
      {"type", "modification"},
      {"membre", {{"id", B}}},
      {"groupe", {{"code_chiffre", sceller_code(g.moi.chiffrement, ID_GROUPE, g.moi.id, "x")}}}};
  EXPECT_THROW(g.appliquer_annonce(A, "127.0.0.1:9000", code_change, false, true, true), Refus);
  EXPECT_EQ(g.code, "code é");

  // An arrival's address is where it came from, not what its body says.
  const std::string d = "dddddddddddd";
  const Json arrivee = {
      {"type", "arrivee"},
      {"membre", {{"id", d}, {"nom", "Salle D"}, {"adresse", "10.6.6.6:80"}, {"entree", 5}}}};
  g.appliquer_annonce(d, "127.0.0.1:9003", arrivee, true);
  ASSERT_EQ(g.membres.size(), 3u);
  EXPECT_EQ(g.membres[2].adresse, "127.0.0.1:9003");
  EXPECT_EQ(g.membres[2].entree, 5.0);
  EXPECT_TRUE(g.a_comparer.contains(d));

  g.appliquer_annonce(B, "127.0.0.1:9001", {{"type", "depart"}, {"membre", {{"id", B}}}});
  EXPECT_EQ(g.membres.size(), 2u);
  EXPECT_TRUE(g.partis.contains(B));
  const auto changement = [this](const std::string& code) {
    return Json{{"type", "modification"},
                {"membre", {{"id", A}}},
                {"groupe", {{"code_chiffre", sceller_code(g.moi.chiffrement, ID_GROUPE, g.moi.id, code)}}}};
  };
  // Without the referee proof, signed with the code being replaced, or sealed for another member's
  // key: refused.
  EXPECT_THROW(g.appliquer_annonce(A, "127.0.0.1:9000", changement("neuf")), Refus);
  EXPECT_THROW(g.appliquer_annonce(A, "127.0.0.1:9000", changement("neuf"), false, false, true), Refus);
  Json autre_cle = changement("neuf");
  autre_cle["groupe"]["code_chiffre"] =
      sceller_code(cle_chiffrement(nouvelle_identite().first), ID_GROUPE, g.moi.id, "neuf");
  EXPECT_THROW(g.appliquer_annonce(A, "127.0.0.1:9000", autre_cle, false, true, true), Refus);
  EXPECT_EQ(g.code, "code é");
  g.appliquer_annonce(A, "127.0.0.1:9000", changement("neuf"), false, true, true);
  EXPECT_EQ(g.code, "neuf");
  EXPECT_EQ(g.code_precedent, "code é");
  EXPECT_EQ(g.nom, "Open d'été");
  EXPECT_EQ(g.confirmes, (std::set<std::string>{A}));
  g._code_courant_vu(A, true);
  g._code_courant_vu(d, false);  // its poll reply only: it may still sign with the previous code
  EXPECT_EQ(g.code_precedent, "code é");
  g._code_courant_vu(d, true);
  EXPECT_EQ(g.code_precedent, "");
  g.appliquer_annonce(A, "127.0.0.1:9000", changement("encore"), false, true, true);
  EXPECT_EQ(g.code, "encore");

  for (const Json& corps : {Json("x"), Json{{"type", "depart"}}, Json{{"type", "depart"}, {"membre", "A"}}})
    EXPECT_THROW(g.appliquer_annonce(A, "", corps), Refus);
}

// Two PCs knowing the same members show one group fingerprint, whatever order they hold them in; a
// member under another key, or one more, changes it. Typed by hand, spaces and case do not count.
TEST_F(GroupeModele, EmpreinteDuGroupeDesMembresEtDeLeursCles) {
  g.moi.id = C;
  g.moi.cle = std::string(64, 'c');
  ajouter(A, "PC-A", 1, Json::array()).cle = std::string(64, 'a');
  ajouter(B, "PC-B", 2, Json::array()).cle = std::string(64, 'b');
  const auto empreinte = g.empreinte_groupe();
  ASSERT_EQ(empreinte_saisie(empreinte), empreinte);
  std::swap(g.membres[0], g.membres[1]);
  EXPECT_EQ(g.empreinte_groupe(), empreinte);
  g.membres[0].cle = std::string(64, 'd');
  EXPECT_NE(g.empreinte_groupe(), empreinte);
  g.membres[0].cle = std::string(64, 'b');
  ajouter("dddddddddddd", "PC-D", 3, Json::array());
  EXPECT_NE(g.empreinte_groupe(), empreinte);
  g.membres.pop_back();

  g.groupe_confirme = false;
  EXPECT_THROW(g._refuser_si_non_confirme(), Refus);
  EXPECT_THROW(g.confirmer_groupe("0000 0000 0000 0000 0000 0000 0000 0000"), Refus);
  EXPECT_FALSE(g.groupe_confirme);
  std::string tape;
  for (const char c : empreinte)
    if (c != ' ') tape += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  g.confirmer_groupe(tape);
  EXPECT_TRUE(g.groupe_confirme);
  EXPECT_NO_THROW(g._refuser_si_non_confirme());
  for (const auto* faux : {"", "0000", "zzzz 0000 0000 0000 0000 0000 0000 0000"})
    EXPECT_EQ(empreinte_saisie(faux), "") << faux;
}

}  // namespace
}  // namespace qw::groupe
