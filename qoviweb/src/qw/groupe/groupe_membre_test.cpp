// The rules every member applies alike to what comes from other PCs: ids, addresses, names, header
// texts, entry times, member order, poll failures and the clock measurements.
#include <gtest/gtest.h>

#include "groupe/membre.h"

namespace qw::groupe {
namespace {

// The port must be plain digits from 1 to 65535, so 0, 65536 and a signed "+80" fail, as does
// anything after it. A user part, a path or a space in the host is refused too.
TEST(GroupeMembre, AdressesStrictesHotePort) {
  const std::vector<std::pair<std::string, bool>> cas = {
      {"127.0.0.1:8080", true}, {"pc-arbitre.local:80", true}, {"127.0.0.1", false},
      {":80", false},           {"127.0.0.1:0", false},        {"127.0.0.1:65536", false},
      {"127.0.0.1:+80", false}, {"127.0.0.1:80/x", false},     {"evil.com/x?:80", false},
      {"a b:80", false},        {"user@hote:80", false},       {"", false}};
  for (const auto& [adresse, attendu] : cas) EXPECT_EQ(adresse_valide(adresse), attendu) << adresse;
}

TEST(GroupeMembre, IdsDouzeChiffresHexMinuscules) {
  EXPECT_TRUE(id_valide(nouvel_id()));
  EXPECT_NE(nouvel_id(), nouvel_id());
  // Each value breaks the form in its own way: empty, 11 characters, 13 characters, upper case, a
  // letter beyond f, and a path.
  for (const auto* faux : {"", "0123456789a", "0123456789abc", "0123456789AB", "0123456789ag", "../../etc/x"})
    EXPECT_FALSE(id_valide(faux)) << faux;
}

TEST(GroupeMembre, NomsNettoyesEtCoupesA40Caracteres) {
  // Control characters are dropped, not replaced by a space, so the words on either side join up.
  EXPECT_EQ(nom_propre("PC\narbitre\t1\x7f"), "PCarbitre1");
  // The literal is split because a hex escape has no length limit: written together, the b would
  // be read as one more digit of \x85.
  EXPECT_EQ(nom_propre("a\xc2\x85"
                       "b"),
            "ab");  // C1 control NEL
  std::string long_nom;
  for (int i = 0; i < 50; ++i) long_nom += "é";
  const auto coupe = nom_propre(long_nom);
  EXPECT_EQ(coupe.size(), 80u);  // 40 characters of 2 bytes, never half a character
}

TEST(GroupeMembre, EntetesEnPourcentUtf8) {
  EXPECT_EQ(coder_entete("Salle é 1/2"), "Salle%20%C3%A9%201/2");
  // Decoding takes lower-case hex as well, although encoding writes upper case.
  EXPECT_EQ(decoder_entete("Salle%20%c3%a9%201/2"), "Salle é 1/2");
  // A percent sign without two hex digits after it stays as it is, so a malformed text still gives
  // a result.
  EXPECT_EQ(decoder_entete("100%"), "100%");
  EXPECT_EQ(decoder_entete("%zz"), "%zz");
  const std::string brut = "code;\r\n: ü%";
  EXPECT_EQ(decoder_entete(coder_entete(brut)), brut);
  // A bare CR or LF in an encoded value would end the header line early.
  EXPECT_EQ(coder_entete(brut).find_first_of("\r\n;: "), std::string::npos);
}

TEST(GroupeMembre, EntreeLueDeLaFormePublique) {
  // A number or its text form is read; anything else gives 0.0, including true, a non-object, and
  // "1e999", which overflows a double.
  const std::vector<std::pair<Json, double>> cas = {
      {{{"entree", 12.5}}, 12.5},   {{{"entree", "12.5"}}, 12.5}, {{{"entree", "x"}}, 0.0},
      {{{"entree", nullptr}}, 0.0}, {{{"entree", ""}}, 0.0},      {Json::object(), 0.0},
      {Json::array(), 0.0},         {{{"entree", "1e999"}}, 0.0}, {{{"entree", true}}, 0.0}};
  for (const auto& [d, attendu] : cas) EXPECT_EQ(_entree(d), attendu) << d.dump();
}

TEST(GroupeMembre, RangEntreeConnueDAbordPuisNomPuisId) {
  // "Alpha" comes first by name but has no entry time, so it must end up last. The two entered at
  // 200 are separated by name, alpha before zed.
  Membre sans("000000000003", "Alpha"), tard("000000000002", "zed"), tot("000000000001", "Zed");
  tard.entree = 200;
  tot.entree = 100;
  Membre meme_entree("000000000004", "alpha");
  meme_entree.entree = 200;
  std::vector<Membre> liste = {sans, tard, meme_entree, tot};
  std::sort(liste.begin(), liste.end(), [](const Membre& a, const Membre& b) { return a.rang() < b.rang(); });
  std::vector<std::string> ids;
  for (const auto& m : liste) ids.push_back(m.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"000000000001", "000000000004", "000000000002", "000000000003"}));
}

TEST(GroupeMembre, InjoignableAuTroisiemeEchecDeSuite) {
  Membre m("000000000001");
  m.manque();
  m.manque();
  // One success clears the two misses before it, so the next two only bring the count back to 2.
  m.joint(10);
  m.manque();
  m.manque();
  EXPECT_EQ(m.etat, EN_LIGNE);
  m.manque();
  EXPECT_EQ(m.etat, INJOIGNABLE);
  EXPECT_EQ(m.echecs, 3);
}

TEST(GroupeMembre, EcartDeLaPlusRapideDesHuitDernieresMesures) {
  Membre m("000000000001");
  EXPECT_FALSE(m.ecart);
  // The offset is the remote time less the midpoint of sending and receiving: 150.05 - 100.05 =
  // 50.
  m.mesurer(100.0, 100.1, 150.05);  // rtt 0.1, offset 50
  EXPECT_DOUBLE_EQ(*m.ecart, 50.0);
  m.mesurer(200.0, 201.0, 300.5);  // slower: offset 100 ignored
  EXPECT_DOUBLE_EQ(*m.ecart, 50.0);
  // With the two measurements above, this makes one more than is kept, so the 0.1 round trip drops
  // out. Among the rest 0.5 beats 1.0, giving 330.25 - 300.25 = 30.
  for (int i = 0; i < MESURES_HEURE - 1; ++i) m.mesurer(300.0, 300.5, 330.25);  // rtt 0.5, offset 30
  EXPECT_EQ(m.mesures.size(), static_cast<std::size_t>(MESURES_HEURE));
  EXPECT_DOUBLE_EQ(*m.ecart, 30.0);  // the quick one fell out of the last eight
}

TEST(GroupeMembre, EgaliteDeTextes) {
  EXPECT_TRUE(_egal("abc", "abc"));
  EXPECT_FALSE(_egal("abc", "abd"));
  // A shared prefix is not enough: the lengths must match too.
  EXPECT_FALSE(_egal("abc", "abcd"));
  EXPECT_FALSE(_egal("", "a"));
}

TEST(GroupeMembre, CheminEtatAcoteDeLEvenement) {
  EXPECT_EQ(chemin_etat("/tmp/ev/event.xni"), "/tmp/ev/web_event.xni");
}

TEST(GroupeMembre, HorlogesDecaleesNommees) {
  const auto membre = [](const std::string& nom, std::optional<double> ecart) {
    Membre m(nouvel_id(), nom);
    m.ecart = ecart;
    return m;
  };
  const double jour = 86400.0;
  struct Cas {
    std::vector<Membre> membres;
    std::string attendu;  // a piece of the text; empty: no text
  };
  // A positive offset means the member's clock is ahead of ours. When both members are about two
  // days behind and agree within 3 seconds, it is ours that gets named.
  const std::vector<Cas> cas = {
      {{membre("PC-A", 1.5), membre("PC-B", std::nullopt)}, ""},
      {{membre("PC-A", -2 * jour), membre("PC-B", -2 * jour + 3)}, "L'horloge de ce PC a 2 jours d'avance"},
      {{membre("PC-A", 3 * 3600.0), membre("PC-B", 5 * 3600.0)}, "L'horloge de ce PC a 3 h de retard"},
      {{membre("PC-A", 0.2), membre("PC-C", 2 * jour)},
       "L'horloge de PC-C a 2 jours d'avance sur celle de ce PC"},
      // Alone with one member, which of the two is off cannot be told.
      {{membre("PC-A", -jour)}, "L'horloge de PC-A a 1 jour de retard sur celle de ce PC"},
      {{membre("PC-A", -2 * jour), membre("PC-B", 2 * jour)}, "L'horloge de PC-B a 2 jours d'avance"},
  };
  for (const auto& c : cas) {
    const auto texte = horloges_decalees(c.membres);
    // Finding an empty string always succeeds, so the case expecting no text needs an exact
    // comparison.
    if (c.attendu.empty())
      EXPECT_EQ(texte, "");
    else
      EXPECT_NE(texte.find(c.attendu), std::string::npos) << texte;
  }
}

}  // namespace
}  // namespace qw::groupe
