// The group state file: what a restarted companion reads back, and what it makes of lines written
// by hand or carrying names that came from other PCs.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "groupe/groupe.h"
#include "groupe/releves/releve.h"
#include "groupe/reseau/signature.h"

namespace qw::groupe {
namespace {

namespace fs = std::filesystem;

class GroupeFichier : public ::testing::Test {
 protected:
  GroupeFichier() {
    dossier = fs::temp_directory_path() / ("groupe_fichier_" + nouvel_id());
    fs::create_directories(dossier);
    ev.chemin = (dossier / "event.xni").string();
  }
  ~GroupeFichier() override { fs::remove_all(dossier); }

  std::string etat() const { return (dossier / "web_event.xni").string(); }

  void ecrire(const std::string& texte) const { std::ofstream(etat(), std::ios::binary) << texte; }

  fs::path dossier;
  common3::Evenement ev;
  Acces acces;
};

TEST_F(GroupeFichier, AllerRetour) {
  Groupe g(acces);
  g.charger_evenement(ev);
  EXPECT_FALSE(g.actif());
  g.id = "0123456789ab";
  g.nom = "Open ${HOME} ; été";
  g.code = "c0de ${x}";
  g.moi.nom = "Poste\n1";
  g.moi.adresse = "127.0.0.1:8001";
  g.moi.entree = 12.5;
  g.version_active = 1234.5;
  Membre a("aaaaaaaaaaaa", "Salle ; A " + std::string(50, 'x'), "127.0.0.1:8002");
  a.entree = 10.25;
  a.tournois = Json::array({{{"tag", "A1"}}, {{"tag", "A2"}}});
  a.etat = std::string(EN_LIGNE);
  a.cle = nouvelle_identite().second;
  a.chiffrement = cle_chiffrement(nouvelle_identite().first);
  g.membres = {a, Membre("bbbbbbbbbbbb")};
  g._enregistrer();
  EXPECT_EQ(fs::status(etat()).permissions() & fs::perms::others_read, fs::perms::none);

  Groupe lu(acces);
  lu.charger_evenement(ev);
  EXPECT_TRUE(lu.actif());
  EXPECT_EQ(lu.nom, g.nom);
  EXPECT_EQ(lu.code, g.code);
  EXPECT_EQ(lu.moi.id, g.moi.id);
  EXPECT_EQ(lu.moi.nom, "Poste1");
  EXPECT_EQ(lu.moi.adresse, "127.0.0.1:8001");
  EXPECT_EQ(lu.moi.entree, 12.5);
  // Our identity survives a restart: the members keep checking our requests with the key they hold.
  EXPECT_EQ(lu.cle_privee, g.cle_privee);
  EXPECT_EQ(lu.moi.cle, g.moi.cle);
  EXPECT_EQ(cle_publique(lu.cle_privee), lu.moi.cle);
  EXPECT_EQ(lu.moi.chiffrement, g.moi.chiffrement);
  EXPECT_FALSE(lu.moi.chiffrement.empty());
  EXPECT_EQ(lu.version_active, 1234.5);
  ASSERT_EQ(lu.membres.size(), 2u);
  const Membre& la = lu.membres[0];
  EXPECT_EQ(la.id, "aaaaaaaaaaaa");
  EXPECT_EQ(la.nom, ("Salle , A " + std::string(50, 'x')).substr(0, NOM_MEMBRE_MAX));
  EXPECT_EQ(la.adresse, "127.0.0.1:8002");
  EXPECT_EQ(la.entree, 10.25);
  EXPECT_EQ(la.tags(), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(la.etat, INCONNU);  // not heard from since the restart
  EXPECT_EQ(la.cle, a.cle);
  // Without its enciphering key, a member could not be sent a new code after our restart.
  EXPECT_EQ(la.chiffrement, a.chiffrement);
  EXPECT_EQ(lu.membres[1].cle, "");
  EXPECT_EQ(lu.membres[1].id, "bbbbbbbbbbbb");
  EXPECT_EQ(lu.a_comparer, (std::set<std::string>{"aaaaaaaaaaaa", "bbbbbbbbbbbb"}));
  EXPECT_EQ(lu.code_precedent, "");

  // A code change under way survives a restart: members still on the previous code stay in.
  lu.code_precedent = "ancien ${x}";
  lu._enregistrer();
  Groupe relu(acces);
  relu.charger_evenement(ev);
  EXPECT_EQ(relu.code_precedent, "ancien ${x}");

  // So do the voucher of the member that admitted us, and who is yet to hear of our arrival (one we
  // never had an address for).
  auto parraine = lire_etat_groupe(etat()).value();
  parraine.parrain = "aaaaaaaaaaaa";
  parraine.admission = "c2lnbmF0dXJl+/=";
  parraine.membres[1].adresse.clear();
  ecrire_etat_groupe(etat(), parraine);
  Groupe apres(acces);
  apres.charger_evenement(ev);
  EXPECT_EQ(apres.arrivees_a_refaire_, (std::set<std::string>{"bbbbbbbbbbbb"}));
  apres._enregistrer();
  const auto reecrit = lire_etat_groupe(etat()).value();
  EXPECT_EQ(std::pair(reecrit.parrain, reecrit.admission), std::pair(parraine.parrain, parraine.admission));

  // Out of the group, the file goes.
  lu.id.clear();
  lu._enregistrer();
  EXPECT_FALSE(fs::exists(etat()));
}

TEST_F(GroupeFichier, LignesHostilesIgnorees) {
  ecrire(R"([groupe]
id = 0123456789ab
nom = ${HOME}
code = x
[membre]
id = fedcba987654
nom = moi
adresse = pas une adresse
entree = n/a
parrain = ${HOME}
admission = x
[membres]
liste = [
    - aaaaaaaaaaaa;Salle A;127.0.0.1:8002;A1;10.000
    - AAAAAAAAAAAA;majuscules;127.0.0.1:8002;;0
    - bbbbbbbbbbbb;trop;de;champs;ici;1
    - cccccccccccc;adresse;http://evil/x;;1
    - dddddddddddd;entree;127.0.0.1:8003;;jamais
    - fedcba987654;moi-meme;127.0.0.1:8001;;1
    - aaaaaaaaaaaa;doublon;127.0.0.1:9999;;1
    - eeeeeeeeeeee;${HOME};;;0
    - 111111111111;cle malformee;127.0.0.1:8004;;1;pas-une-cle
    - 222222222222;chiffrement malforme;127.0.0.1:8005;;1;;pas-une-cle
    - 333333333333;neuf champs;127.0.0.1:8006;;1;;;;
    - 444444444444;dates sans tags;127.0.0.1:8007;;1;;;pas-une-date
]
[annonce]
version_active = demain
)");
  Groupe g(acces);
  g.charger_evenement(ev);
  ASSERT_TRUE(g.actif());
  EXPECT_EQ(g.nom, "${HOME}");
  EXPECT_EQ(g.moi.id, "fedcba987654");
  EXPECT_EQ(g.moi.adresse, "");
  EXPECT_EQ(g.moi.entree, 0.0);
  EXPECT_EQ(g.version_active, 0.0);
  EXPECT_EQ(lire_etat_groupe(etat())->parrain, "");  // no member id: no voucher
  // No key of its own in the file: a fresh one, that the members that knew it refuse until it joins again.
  EXPECT_EQ(cle_publique(g.cle_privee), g.moi.cle);
  EXPECT_FALSE(g.moi.cle.empty());
  ASSERT_EQ(g.membres.size(), 3u);
  EXPECT_EQ(g.membres[0].nom, "Salle A");
  EXPECT_EQ(g.membres[1].id, "eeeeeeeeeeee");
  EXPECT_EQ(g.membres[1].nom, "${HOME}");
  // Dates that do not match its tags leave the member as one written before them.
  EXPECT_EQ(g.membres[2].id, "444444444444");
  EXPECT_TRUE(g.membres[2].publies.empty());
}

// What a PC knew of each member's tournaments' writes comes back with the file; a line that does not
// parse, or of no member listed, is left out.
TEST_F(GroupeFichier, RelevesDesMembresGardes) {
  EtatGroupe e;
  e.id = "0123456789ab";
  e.code = "c";
  e.moi = Membre("fedcba987654", "moi", "127.0.0.1:8001");
  e.membres = {Membre("aaaaaaaaaaaa", "A", "127.0.0.1:8002"), Membre("bbbbbbbbbbbb", "B", "127.0.0.1:8003")};
  // A date and a source holding both quote characters, as a member may send them.
  const auto r = releve_de_texte(
      "2027-01-02 10:00:01\tTéléphone (p-1)\tresultat\t1\n2027-01-02 'dix' \"h\"\tl'arbitre "
      "\"x\"\tresultat\t1\n");
  ASSERT_EQ(r.n, 2);
  e.releves["aaaaaaaaaaaa"] = {{"A1", r}};
  e.releves["cccccccccccc"] = {{"C1", r}};  // no member listed: left out
  ecrire_etat_groupe(etat(), e);
  const auto lu = lire_etat_groupe(etat());
  ASSERT_TRUE(lu);
  ASSERT_EQ(lu->releves.size(), 1u);
  const auto& a = lu->releves.at("aaaaaaaaaaaa").at("A1");
  EXPECT_EQ(a.n, 2);
  EXPECT_EQ(a.empreinte, r.empreinte);
  EXPECT_EQ(a.date, r.date);
  EXPECT_EQ(a.source, r.source);
  EXPECT_EQ(a.empreintes, r.empreintes);
  EXPECT_TRUE(a.lignes.empty());
  EXPECT_TRUE(comparer(a, r).rapport == Rapport::meme);

  const auto simple = releve_de_texte("2027-01-02 10:00:01\tdesk\tresultat\t1\n");
  ecrire(
      "[groupe]\nid = 0123456789ab\ncode = c\n[membre]\nid = fedcba987654\n[membres]\nliste = [\n"
      "    - aaaaaaaaaaaa;A;127.0.0.1:8002;;1\n    - bbbbbbbbbbbb;B;127.0.0.1:8003;;1\n]\n"
      "[releves]\nliste = [\n    - aaaaaaaaaaaa;" +
      en_json(Releves{{"A1", simple}}, false).dump() +
      "\n    - bbbbbbbbbbbb;{pas du json\n"
      "    - bbbbbbbbbbbb;{\"B1\": {\"n\": 3, \"empreinte\": \"court\"}}\n"
      "    - dddddddddddd;{\"D1\": {\"n\": 0}}\n    - sans point-virgule\n]\n");
  const auto hostile = lire_etat_groupe(etat());
  ASSERT_TRUE(hostile);
  ASSERT_EQ(hostile->releves.size(), 1u);
  EXPECT_EQ(hostile->releves.at("aaaaaaaaaaaa").at("A1").empreinte, simple.empreinte);
}

// A hold's claim (the companion that said it holds itself, with what it held) and the address whose silence
// ended a hold come back after a restart; a line of a member not held, not listed, or that does not parse,
// is left out.
TEST_F(GroupeFichier, GardeTenueGardee) {
  EtatGroupe e;
  e.id = "0123456789ab";
  e.code = "c";
  e.moi = Membre("fedcba987654", "moi", "127.0.0.1:8001");
  e.lieu = lieu_etat(etat());
  e.cle_privee = nouvelle_identite().first;
  e.membres = {Membre("bbbbbbbbbbbb", "B", "127.0.0.1:8003"), Membre("cccccccccccc", "C", "127.0.0.1:8004")};
  e.doubles["bbbbbbbbbbbb"] = "127.0.0.1:9003";
  const auto r = releve_de_texte("2027-01-02 10:00:01\tTéléphone (p-1)\tresultat\t1\n");
  e.se_tiennent["bbbbbbbbbbbb"] = {"127.0.0.1:9003", {{"B1", r}}};
  e.muets["cccccccccccc"] = "127.0.0.1:9004";
  ecrire_etat_groupe(etat(), e);
  // Taken in by a start, then written again from what it holds.
  {
    Groupe g(acces);
    g.charger_evenement(ev);
    ASSERT_EQ(g.membres.size(), 2u);
    g._enregistrer();
  }
  const auto lu = lire_etat_groupe(etat());
  ASSERT_TRUE(lu);
  ASSERT_EQ(lu->se_tiennent.size(), 1u);
  const auto& tenue = lu->se_tiennent.at("bbbbbbbbbbbb");
  EXPECT_EQ(tenue.first, "127.0.0.1:9003");
  ASSERT_EQ(tenue.second.count("B1"), 1u);
  EXPECT_TRUE(comparer(tenue.second.at("B1"), r).rapport == Rapport::meme);
  EXPECT_EQ(lu->muets, (std::map<std::string, std::string>{{"cccccccccccc", "127.0.0.1:9004"}}));

  ecrire(
      "[groupe]\nid = 0123456789ab\ncode = c\n[membre]\nid = fedcba987654\n[membres]\nliste = [\n"
      "    - aaaaaaaaaaaa;A;127.0.0.1:8002;;1\n    - bbbbbbbbbbbb;B;127.0.0.1:8003;;1\n]\n"
      "doubles = bbbbbbbbbbbb;127.0.0.1:9003\n[garde]\nse_tiennent = [\n"
      "    - bbbbbbbbbbbb;127.0.0.1:9003;{pas du json\n"
      "    - bbbbbbbbbbbb;127.0.0.1:7777;{}\n"  // neither of its two addresses
      "    - aaaaaaaaaaaa;127.0.0.1:8002;{}\n"  // not held
      "    - bbbbbbbbbbbb;pas une adresse;{}\n    - sans point-virgule\n]\n"
      "muets = aaaaaaaaaaaa;127.0.0.1:9002,dddddddddddd;127.0.0.1:9005,bbbbbbbbbbbb,x;y;z\n");
  const auto hostile = lire_etat_groupe(etat());
  ASSERT_TRUE(hostile);
  EXPECT_TRUE(hostile->se_tiennent.empty());
  EXPECT_EQ(hostile->muets, (std::map<std::string, std::string>{{"aaaaaaaaaaaa", "127.0.0.1:9002"}}));
}

// Who published a tag first, the group's changes and the arbiter's word on a conflict survive a
// restart; a file written before them opens with tags at 0 in table order and no change.
TEST_F(GroupeFichier, PublicationsEtChangementsGardes) {
  Groupe g(acces);
  g.charger_evenement(ev);
  g.id = "0123456789ab";
  g.code = "code";
  Membre avant("aaaaaaaaaaaa", "D", "127.0.0.1:8002"), apres("bbbbbbbbbbbb", "C", "127.0.0.1:8003");
  avant.publier(Json::array({{{"tag", "C"}}, {{"tag", "D"}}}), 200.25);
  apres.publier(Json::array({{{"tag", "C"}}}), 100.5);
  g.membres = {avant, apres};
  g.ordre_actes_ = 6;
  g.ordre_code_ = {5, "bbbbbbbbbbbb"};
  const auto acte =
      g._nouvel_acte("tournoi", {{"tag", "C"}, {"membre", "bbbbbbbbbbbb"}}, cle_arbitre("secret", g.id));
  ASSERT_FALSE(acte.is_null());
  // One spoilt by hand is left out when read back.
  g.actes_.push_back({{"auteur", "bbbbbbbbbbbb"}, {"numero", 3}, {"genre", "tournoi"}});
  g.vus_actes_["bbbbbbbbbbbb"] = 3;
  ASSERT_EQ(g._tenant("C")->id, "bbbbbbbbbbbb");
  g._enregistrer();

  Groupe lu(acces);
  lu.charger_evenement(ev);
  ASSERT_EQ(lu.membres.size(), 2u);
  EXPECT_EQ(lu.membres[0].publies, avant.publies);
  EXPECT_EQ(lu.membres[1].publies, apres.publies);
  // The member listed first in the file is not the first publisher of C.
  EXPECT_EQ(lu._tenant("C")->id, "bbbbbbbbbbbb");
  EXPECT_EQ(lu.actes_, std::vector<Json>{acte});
  // Another's number past the entries held reads as what is held: its missing ones are taken again.
  EXPECT_EQ(lu.vus_actes_, (std::map<std::string, long long>{{g.moi.id, 1}, {"bbbbbbbbbbbb", 0}}));
  EXPECT_EQ(lu.ordre_actes_, 7);
  EXPECT_EQ(lu.ordre_code_, g.ordre_code_);
  EXPECT_EQ(lu.attributions_, g.attributions_);

  ecrire(R"([groupe]
id = 0123456789ab
code = x
[membre]
id = fedcba987654
[membres]
liste = [
    - aaaaaaaaaaaa;D;127.0.0.1:8002;C;10.000;;
    - bbbbbbbbbbbb;C;127.0.0.1:8003;C;11.000;;
]
)");
  Groupe ancien(acces);
  ancien.charger_evenement(ev);
  ASSERT_EQ(ancien.membres.size(), 2u);
  EXPECT_EQ(ancien.membres[0].publie("C"), 0.0);
  EXPECT_EQ(ancien._tenant("C")->id, "aaaaaaaaaaaa");
  EXPECT_TRUE(ancien.actes_.empty());
  EXPECT_TRUE(ancien.vus_actes_.empty());
  EXPECT_TRUE(ancien.attributions_.empty());
}

// An order or number past the entries the file keeps (a hostile file in a received event folder) is
// refused at reading: the PC goes on making entries the others take.
TEST_F(GroupeFichier, NumerosHorsBornesRefusesALaLecture) {
  Groupe g(acces);
  g.charger_evenement(ev);
  g.id = "0123456789ab";
  g.code = "code";
  g.ordre_actes_ = 6;
  const auto cle = cle_arbitre("secret", g.id);
  ASSERT_FALSE(g._nouvel_acte("tournoi", {{"tag", "C"}, {"membre", g.moi.id}}, cle).is_null());
  g.vus_actes_["bbbbbbbbbbbb"] = 1'000'000'000'000LL;
  g.ordre_actes_ = NUMERO_MAX;
  g.vus_actes_[g.moi.id] = NUMERO_MAX;
  g._enregistrer();

  Groupe lu(acces);
  lu.charger_evenement(ev);
  EXPECT_EQ(lu.ordre_actes_, 7);
  EXPECT_EQ(lu.vus_actes_[g.moi.id], 1 + ECART_ORDRE);
  EXPECT_EQ(lu.vus_actes_["bbbbbbbbbbbb"], 0);
  const auto suivant = lu._nouvel_acte("tournoi", {{"tag", "D"}, {"membre", g.moi.id}}, cle);
  ASSERT_FALSE(suivant.is_null());
  EXPECT_EQ(suivant["ordre"], 8);
}

// An entry read back counts only as one received would: proved under the event's referee password, or
// without one within a small step of the orders kept. One at order NUMERO_MAX (a file written before
// the bounds) no longer exhausts the order.
TEST_F(GroupeFichier, ChangementsLusVerifiesCommeRecus) {
  const std::string id = "0123456789ab";
  struct Cas {
    const char* nom;
    std::string mot_de_passe;  // the event's
    std::string cle_hostile;   // under which the entry at NUMERO_MAX is made
  };
  const Cas cas[] = {{"avec mot de passe", "secret", cle_arbitre("autre", id)},
                     {"sans mot de passe", "", cle_arbitre("secret", id)}};
  for (const auto& un : cas) {
    SCOPED_TRACE(un.nom);
    fs::remove(etat());
    Groupe g(acces);
    g.charger_evenement(ev);
    g.id = id;
    g.code = "code";
    const auto honnete =
        g._nouvel_acte("tournoi", {{"tag", "C"}, {"membre", g.moi.id}}, cle_arbitre("secret", id));
    ASSERT_FALSE(honnete.is_null());
    g.ordre_actes_ = NUMERO_MAX - 1;
    ASSERT_FALSE(g._nouvel_acte("tournoi", {{"tag", "D"}, {"membre", g.moi.id}}, un.cle_hostile).is_null());
    g._enregistrer();

    auto avec = ev;
    avec.groupe_mot_de_passe = un.mot_de_passe;
    Groupe lu(acces);
    lu.charger_evenement(avec);
    EXPECT_EQ(lu.actes_, std::vector<Json>{honnete});
    EXPECT_EQ(lu.ordre_actes_, 1);
    EXPECT_FALSE(lu._nouvel_acte("tournoi", {{"tag", "E"}, {"membre", g.moi.id}}, cle_arbitre("secret", id))
                     .is_null());
  }
}

TEST_F(GroupeFichier, FichierSansGroupeValablePasDeGroupe) {
  for (const auto* texte : {"[groupe]\nid = ../../x\ncode = x\n", "[groupe\nid = \"0123456789ab\n", ""}) {
    ecrire(texte);
    Groupe g(acces);
    g.charger_evenement(ev);
    EXPECT_FALSE(g.actif()) << texte;
  }
}

TEST_F(GroupeFichier, ChargerUnAutreEvenementVideLeGroupe) {
  Groupe g(acces);
  g.charger_evenement(ev);
  g.id = "0123456789ab";
  g.code_precedent = "ancien";
  g.membres = {Membre("aaaaaaaaaaaa")};
  const auto id_avant = g.moi.id;
  common3::Evenement autre;
  autre.chemin = (dossier / "autre.xni").string();
  g.charger_evenement(autre);
  EXPECT_FALSE(g.actif());
  EXPECT_TRUE(g.membres.empty());
  EXPECT_EQ(g.code_precedent, "");
  EXPECT_NE(g.moi.id, id_avant);
  EXPECT_EQ(g.fichier, (dossier / "web_autre.xni").string());
}

// A state file belongs to the PC and folder that wrote it: read there (whatever the path's spelling, or
// written before it said where) it is the group; copied into another folder, it is none, and the copy
// draws an id of its own.
TEST_F(GroupeFichier, CopieDansUnAutreDossierHorsDuGroupe) {
  Groupe g(acces);
  g.charger_evenement(ev);
  g.id = "0123456789ab";
  g.nom = "Open";
  g.code = "code";
  g.moi.nom = "PC-B";
  g._enregistrer();
  const auto id_b = g.moi.id;
  ASSERT_TRUE(fs::exists(etat()));
  const auto autre = dossier / "copie";
  fs::create_directories(autre);
  fs::copy_file(etat(), autre / "web_event.xni");
  struct Cas {
    std::string evenement;
    bool membre;
  };
  const Cas cas[] = {
      {ev.chemin, true},
      {(dossier / "copie" / ".." / "event.xni").string(), true},
      {(autre / "event.xni").string(), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.evenement);
    common3::Evenement e;
    e.chemin = c.evenement;
    Groupe lu(acces);
    lu.charger_evenement(e);
    EXPECT_EQ(lu.actif(), c.membre);
    EXPECT_EQ(lu.moi.id == id_b, c.membre);
    EXPECT_EQ(lu.instantane()["copie"].get<std::string>().empty(), c.membre);
  }
  // A file of before the key is taken where it is read, and says so at its next save.
  auto ancien = lire_etat_groupe(etat());
  ASSERT_TRUE(ancien);
  ancien->lieu.clear();
  ecrire_etat_groupe((autre / "web_event.xni").string(), *ancien);
  common3::Evenement e;
  e.chemin = (autre / "event.xni").string();
  Groupe lu(acces);
  lu.charger_evenement(e);
  EXPECT_TRUE(lu.actif());
  lu._enregistrer();
  EXPECT_EQ(lire_etat_groupe((autre / "web_event.xni").string())->lieu,
            lieu_etat((autre / "web_event.xni").string()));
}

}  // namespace
}  // namespace qw::groupe
