// The shared banner, the signed member requests and the referee-password challenge, on a real event
// loaded by the access layer.
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "acces/essai_acces.h"
#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "xni/fichier.h"

namespace qw::groupe {
namespace {

double maintenant() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class GroupeBanniere : public ::testing::Test {
 protected:
  GroupeBanniere() {
    ev.ecrire("arbitre");
    acces.charger(ev.chemin_evenement());
    g.charger_evenement(*acces.evenement());
    g.id = "0123456789ab";
    g.sur_annonce = [this](bool active) { reprises.push_back(active); };
  }
  ~GroupeBanniere() override { acces.fermer(3.0); }

  std::filesystem::path annonce() const { return ev.dossier / "annonce.txt"; }
  std::string lire_annonce() const { return common3::xni::lire_octets(annonce().string()); }

  // `a_g` plays member a, the only member g knows, with g's group and code.
  void jouer_a(Groupe& a_g) {
    g.code = a_g.code = "code";
    a_g.id = g.id;
    a_g.moi.id = a.id;
    a.cle = a_g.moi.cle;
    g.membres = {a};
  }

  essai::EvenementEssai ev;
  Acces acces;
  Groupe g{acces};
  Membre a{"aaaaaaaaaaaa", "Salle A"};
  std::vector<bool> reprises;
};

// `depuis` sends `vers` a signed request, with the referee proof when it got challenge `defi` from g.
Requete demande(Groupe& depuis, const Groupe& vers, const std::string& defi = {}, double decalage = 0) {
  Requete q;
  q.brute.method(http::verb::post);
  q.brute.target("/groupe/arbitre");
  q.brute.body() = R"({"client":"x","connecte":true})";
  q.chemin = "/groupe/arbitre";
  q.ip = "10.0.0.7";
  depuis.horloge = [decalage] { return maintenant() + decalage; };
  for (const auto& [n, v] :
       depuis._signer(vers.moi.id, q.brute.method(), q.cible(), q.brute.body(), Entetes{}, defi))
    q.brute.set(n, v);
  return q;
}

TEST_F(GroupeBanniere, SignatureEtDefiDuMotDePasseArbitre) {
  Groupe a_g{acces};
  jouer_a(a_g);
  // The challenge answer proves our password, and no other.
  const auto na = nouveau_nonce();
  const auto r = g._repondre_defi(a.id, na);
  const auto defi = r["defi"].get<std::string>();
  EXPECT_TRUE(mac_egal(r["preuve"].get<std::string>(),
                       preuve_reponse(cle_arbitre("arbitre", g.id), g.id, g.moi.id, a.id, na, defi)));
  EXPECT_FALSE(mac_egal(r["preuve"].get<std::string>(),
                        preuve_reponse(cle_arbitre("autre", g.id), g.id, g.moi.id, a.id, na, defi)));
  // And it is signed with our own identity key, over both challenges and the proof.
  const auto signe = texte_reponse_defi(g.id, g.moi.id, a.id, na, defi, r["preuve"].get<std::string>());
  EXPECT_TRUE(verifier_membre(g.moi.cle, signe, r["signature"].get<std::string>()));
  EXPECT_FALSE(verifier_membre(a_g.moi.cle, signe, r["signature"].get<std::string>()));

  auto avec_preuve = demande(a_g, g, defi);
  auto c = g._controler(avec_preuve);
  EXPECT_EQ(c.verdict, Verdict::accepte);
  EXPECT_TRUE(c.arbitre);
  EXPECT_EQ(g._controler(avec_preuve).verdict, Verdict::rejouee);
  // A challenge serves once.
  c = g._controler(demande(a_g, g, defi));
  EXPECT_EQ(c.verdict, Verdict::accepte);
  EXPECT_FALSE(c.arbitre);

  EXPECT_EQ(g._controler(demande(a_g, g, {}, FENETRE_REJEU + 5)).verdict, Verdict::hors_delai);
  Groupe c_g{acces};
  c_g.id = g.id;
  c_g.code = "code";
  c_g.moi.id = "cccccccccccc";
  EXPECT_EQ(g._controler(demande(a_g, c_g)).verdict, Verdict::autre_destinataire);
  auto modifiee = demande(a_g, g);
  modifiee.brute.body() = R"({"client":"y","connecte":true})";
  EXPECT_EQ(g._controler(modifiee).verdict, Verdict::code_faux);
  a_g.code = "autre";
  EXPECT_EQ(g._controler(demande(a_g, g)).verdict, Verdict::code_faux);
  // The previous code is still accepted during a change, but not as the current one.
  g.code_precedent = "autre";
  // Both refusals above are answered first, one wait apart.
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(2 * DELAI_REFUS_CODE * 1000) + 100));
  c = g._controler(demande(a_g, g));
  EXPECT_EQ(c.verdict, Verdict::accepte);
  EXPECT_FALSE(c.cle_courante);
}

// A right proof on a challenge past its life (the receiver paused or slow meanwhile) is refused as stale,
// not as a wrong password: the log names that cause.
TEST_F(GroupeBanniere, PreuveSurUnDefiExpireDiteSansErreurDeMotDePasse) {
  Groupe a_g{acces};
  jouer_a(a_g);
  const auto defi = g._repondre_defi(a.id, nouveau_nonce())["defi"].get<std::string>();
  const double plus_tard = maintenant() + DUREE_DEFI + 1;
  g.horloge = [plus_tard] { return plus_tard; };
  const auto c = g._controler(demande(a_g, g, defi, DUREE_DEFI + 1));
  EXPECT_EQ(c.verdict, Verdict::accepte);
  EXPECT_FALSE(c.arbitre);
  EXPECT_EQ(c.sans_arbitre, "preuve du mot de passe arbitre périmée (défi expiré)");
}

// A referee token serves once, its own member, from that member's address, within its time; what it
// gives recognises the device by its id and holds no id.
TEST_F(GroupeBanniere, JetonDArbitreRachete) {
  double t = maintenant();
  g.horloge = [&t] { return t; };
  a.adresse = "10.0.0.7:8080";
  Membre b{"bbbbbbbbbbbb", "Salle B", "10.0.0.8:8080"};
  g.membres = {a, b};
  const std::string client = "qw-0123456789ab";
  const auto jeton = g._emettre_jeton(a.id, client, true);
  // Another member's, or its own from another address: refused and not spent.
  const std::pair<std::string, std::string> refus[] = {{b.id, "10.0.0.8"}, {a.id, "10.0.0.8"}};
  for (const auto& [qui, ip] : refus)
    EXPECT_THROW(g._racheter_jeton(jeton, qui, ip), Refus) << qui << " " << ip;
  const auto r = g._racheter_jeton(jeton, a.id, "10.0.0.7");
  EXPECT_EQ(r["empreinte"], mac(r["cle"].get<std::string>(), client));
  EXPECT_EQ(r["connecte"], true);
  EXPECT_EQ(r.dump().find(client), std::string::npos);
  EXPECT_THROW(g._racheter_jeton(jeton, a.id, "10.0.0.7"), Refus);
  // Expired, it is gone for good.
  const auto vieux = g._emettre_jeton(a.id, client, false);
  t += 31;
  EXPECT_THROW(g._racheter_jeton(vieux, a.id, "10.0.0.7"), Refus);
  t -= 31;
  EXPECT_THROW(g._racheter_jeton(vieux, a.id, "10.0.0.7"), Refus);
}

// A request captured before a restart of its receiver, whose nonces are gone: refused for its time, as
// long as it would still be fresh; the members' new requests are taken.
TEST_F(GroupeBanniere, RejeuApresRedemarrageRefuse) {
  Groupe a_g{acces};
  jouer_a(a_g);
  const auto capture = demande(a_g, g);
  EXPECT_EQ(g._controler(capture).verdict, Verdict::accepte);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Groupe relance{acces};
  relance.id = g.id;
  relance.code = "code";
  relance.moi.id = g.moi.id;
  relance.membres = {a};
  relance.demarrer(std::make_shared<BoucleServeur>(), 8080);
  EXPECT_EQ(relance._controler(capture).verdict, Verdict::rejouee);
  EXPECT_EQ(relance._controler(demande(a_g, relance)).verdict, Verdict::accepte);
  relance.boucle->fermer();  // its polling never ran
}

// A code holder proves no more than that: each request must be signed with the identity key registered
// for the member id it names, and only a newcomer's offered key (join, arrival) lets an unknown id in.
TEST_F(GroupeBanniere, SignatureDeChaqueMembre) {
  g.code = "code";
  Groupe a_g{acces}, d_g{acces};
  for (Groupe* x : {&a_g, &d_g}) {
    x->id = g.id;
    x->code = "code";
  }
  a_g.moi.id = a.id;
  a.cle = a_g.moi.cle;
  g.membres = {a, Membre("bbbbbbbbbbbb", "Salle B sans clé")};
  d_g.moi.id = "dddddddddddd";
  const auto cle_d = d_g.moi.cle;
  struct Cas {
    std::string nom, expediteur, offerte;
    Verdict attendu;
    bool nouvelle;
  };
  const std::vector<Cas> cas = {
      {"membre connu, sa clé", a.id, "", Verdict::accepte, false},
      {"au nom de A, une autre clé", a.id, "", Verdict::signature_membre, false},
      {"au nom de A, une autre clé offerte", a.id, cle_d, Verdict::signature_membre, false},
      {"id inconnu", "dddddddddddd", "", Verdict::membre_inconnu, false},
      {"id inconnu, clé offerte malformée", "dddddddddddd", "zz", Verdict::membre_inconnu, false},
      {"id inconnu, clé offerte", "dddddddddddd", cle_d, Verdict::accepte, true},
      {"membre sans clé", "bbbbbbbbbbbb", "", Verdict::membre_inconnu, false},
  };
  int n = 0;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Groupe& depuis = k.nom == "membre connu, sa clé" ? a_g : d_g;
    depuis.moi.id = k.expediteur;
    auto q = demande(depuis, g);
    q.ip = "10.0.1." + std::to_string(++n);  // each refusal holds up its address for a while
    const auto c = g._controler(q, k.offerte);
    EXPECT_EQ(c.verdict, k.attendu);
    EXPECT_EQ(c.cle_nouvelle, k.nouvelle ? k.offerte : "");
  }
  // The offered key must be the one that signed: another's key offered for D's request is refused,
  // and the refusal holds up that address like a wrong code, for all but a known member's own requests.
  d_g.moi.id = "dddddddddddd";
  auto q = demande(d_g, g);
  q.ip = "10.0.2.1";
  const auto refus = g._controler(q, a.cle);
  EXPECT_EQ(refus.verdict, Verdict::signature_membre);
  EXPECT_GT(refus.reponse, std::chrono::steady_clock::now());
  auto encore = demande(d_g, g);
  encore.ip = q.ip;
  EXPECT_EQ(g._controler(encore, cle_d).verdict, Verdict::code_faux);
  a_g.moi.id = a.id;
  auto de_a = demande(a_g, g);
  de_a.ip = q.ip;
  EXPECT_EQ(g._controler(de_a).verdict, Verdict::accepte);
  // Nothing of the refused requests was noted.
  EXPECT_EQ(g.membres.size(), 2u);
  EXPECT_EQ(g.membres[0].cle, a.cle);
}

// A member's request taken while it was one is not taken again once it has left, replayed from
// elsewhere as a newcomer offering its key (its arrival would bring it back at the replayer's address).
TEST_F(GroupeBanniere, RejeuDUnMembrePartiRefuse) {
  Groupe a_g{acces};
  jouer_a(a_g);
  auto capture = demande(a_g, g);
  EXPECT_EQ(g._controler(capture, a.cle).verdict, Verdict::accepte);
  g.appliquer_annonce(a.id, "10.0.0.7:8080", Json{{"type", "depart"}, {"membre", {{"id", a.id}}}});
  ASSERT_TRUE(g.membres.empty());
  capture.ip = "10.0.3.9";
  EXPECT_EQ(g._controler(capture, a.cle).verdict, Verdict::rejouee);
  EXPECT_EQ(g._controler(demande(a_g, g), a.cle).verdict, Verdict::accepte);
}

TEST_F(GroupeBanniere, IdentiteSigneeEtVerifiee) {
  const auto [prive, public_] = nouvelle_identite();
  EXPECT_EQ(cle_publique(prive), public_);
  EXPECT_TRUE(cle_identite_valide(public_));
  const auto sig = signature_membre(prive, "texte");
  EXPECT_TRUE(verifier_membre(public_, "texte", sig));
  EXPECT_FALSE(verifier_membre(public_, "texte modifie", sig));
  EXPECT_FALSE(verifier_membre(nouvelle_identite().second, "texte", sig));
  EXPECT_FALSE(verifier_membre(public_, "texte", sig.substr(2)));
  EXPECT_FALSE(verifier_membre("", "texte", sig));
  EXPECT_FALSE(verifier_membre(public_, "texte", ""));
  EXPECT_EQ(cle_publique("pas une clé"), "");
}

TEST_F(GroupeBanniere, AnnonceLueUtf8OuWindows1252) {
  EXPECT_EQ(g._annonce()["texte"], "");
  std::ofstream(annonce(), std::ios::binary) << "\xEF\xBB\xBF"
                                                "Ronde 3 à 14 h";
  EXPECT_EQ(g._annonce()["texte"], "Ronde 3 à 14 h");
  std::ofstream(annonce(), std::ios::binary) << "d\xe9"
                                                "but";
  EXPECT_EQ(g._annonce()["texte"], "début");
  EXPECT_NEAR(g._annonce()["version"].get<double>(), maintenant(), 5.0);
}

TEST_F(GroupeBanniere, ReprisePlusRecenteSeulementEtPasDuFutur) {
  std::ofstream(annonce(), std::ios::binary) << "ancienne";
  const double t = maintenant();
  const std::vector<std::pair<double, bool>> cas = {
      {t - 100, false}, {t + AVANCE_ANNONCE_MAX + 30, false}, {t + 20, true}, {t + 20, false}};
  // A banner carrying another member's id than the one that sent it is not taken.
  g._reprendre_annonce(
      a, {{"texte", "usurpée"}, {"active", true}, {"version", t + 10}, {"membre", "bbbbbbbbbbbb"}});
  g._reprendre_annonce(a, {{"texte", "sans auteur"}, {"active", true}, {"version", t + 10}});
  // Nor one from a member that did not prove our referee password: the banner is the arbiter's.
  g._reprendre_annonce(a,
                       {{"texte", "non prouvée"}, {"active", true}, {"version", t + 10}, {"membre", a.id}});
  EXPECT_TRUE(reprises.empty());
  a.fiable = true;
  for (const auto& [version, reprise] : cas) {
    const auto avant = reprises.size();
    g._reprendre_annonce(a,
                         {{"texte", "nouvelle"}, {"active", false}, {"version", version}, {"membre", a.id}});
    EXPECT_EQ(reprises.size(), avant + (reprise ? 1 : 0)) << version - t;
  }
  EXPECT_EQ(lire_annonce(), "nouvelle");
  EXPECT_FALSE(acces.annonce_active());
  EXPECT_EQ(reprises, std::vector<bool>{false});
  EXPECT_DOUBLE_EQ(g.version_active, t + 20);
  // The copy is as recent as the original, not newer: the original's member does not take it back.
  EXPECT_NEAR(g._version_annonce(), t + 20, 0.01);
}

TEST_F(GroupeBanniere, BasculeEtEditionDonnentUneVersionPlusRecente) {
  std::ofstream(annonce(), std::ios::binary) << "x";
  g.version_active = 0;
  const double date_fichier = g._version_annonce();
  EXPECT_NEAR(date_fichier, maintenant(), 5.0);
  g.annonce_basculee();
  EXPECT_GE(g.version_active, date_fichier);
  EXPECT_DOUBLE_EQ(g._version_annonce(), std::max(g.version_active, date_fichier));
}

}  // namespace
}  // namespace qw::groupe
