// The draw's records in the side file: candidates, validation and undo, and the re-reading of the file
// under its lock so that another program's validations survive.
#include "tirage/tirage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "acceleration/test_tournoi.h"
#include "export/editions/capture_page_essai.h"
#include "export/editions/pages_test_outils.h"
#include "export/editions/rapports.h"
#include "reference/complement.h"
#include "tirage/tirages_html.h"

namespace qovi::db::tirage {
namespace {

// Fixture with two open tournaments: t, holding four players whose Refs are in refs, and autre,
// holding one. lignes plays the part of a window's copy of the side files: it is read once in
// SetUp, after which a test can change the files without it, or change it without the files.
class Tirage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The arguments run 2000, 1900, 1800, 1700. refs keeps the order of adding, and the tests
    // expect the candidates in that same order.
    for (int i = 0; i < 4; ++i) refs.push_back(e.ajouter(2000 - 100 * i));
    creer_tournoi(autre_chemin, {{"Nom", "Autre"}, {"NbrRondes", "5"}});
    autre = std::make_unique<Tournoi>(autre_chemin);
    autre_ref = autre->ajouter_joueur({{"Nom", std::string("SOLO")}, {"Prenom", std::string("Jean")}});
    ouverts = {&t, autre.get()};
    // Both tournaments get an entry, even an empty one, so a list that a test later passes to
    // valider starts as a copy of the file.
    for (Tournoi* x : ouverts) lignes[x->path()] = lire(*x);
  }

  // What another program does: one more record in the side file.
  void ecrit_ailleurs(const Tournoi& x, const Enregistrement& rec) {
    // The record goes to the file only. lignes is left as it was and is out of date from here on,
    // which is the situation the re-reading tests need.
    complement::modifier(x.path(), [&](complement::Objet& o) {
      o[CLE].push_back(rec);
      return true;
    });
  }

  // The Refs of the candidates, in the order candidats gives them. lignes and ouverts are always
  // the fixture's, so a test varies only the scope, the absent people and the presence filter.
  std::vector<int> refs_candidats(const std::vector<Tournoi*>& portee, const std::set<Cle>& absents = {},
                                  bool presents = false) {
    std::vector<int> r;
    for (const auto& [x, j] : candidats(portee, lignes, ouverts, absents, presents)) r.push_back(j->ref);
    return r;
  }

  // The order of these members matters: t and autre_chemin are initialised from e, so e has to be
  // declared before them.
  test::TournoiDEssai e{5};
  Tournoi& t = *e.t;
  std::filesystem::path autre_chemin = e.dossier / "autre.dade";
  std::unique_ptr<Tournoi> autre;
  int autre_ref = 0;
  std::vector<int> refs;
  // Plain pointers that own nothing: the tournaments belong to e and to autre, which live as long
  // as the fixture.
  std::vector<Tournoi*> ouverts;
  ParTournoi lignes;
};

// Takes the reasons for leaving a player out one by one: refs[0] is validated, refs[1] is
// forfeited in the active round 2, and refs[2] is named absent in one call only.
TEST_F(Tirage, CandidatsSansValidesNiAbsentsNiForfaits) {
  EXPECT_EQ(refs_candidats({&t}), refs);
  EXPECT_EQ(tirer({}), std::nullopt);
  valider(t, lignes[t.path()], *t.joueur(refs[0]));
  t.set_info("RondeActive", "2");
  t.forfait(refs[1], 2);
  // The forfeited refs[1] is still drawn here because presents is false; only the validated player
  // and the absent one drop out.
  EXPECT_EQ(refs_candidats({&t}, {cle_joueur(t, *t.joueur(refs[2]))}), (std::vector<int>{refs[1], refs[3]}));
  // With presents set, the forfeit removes refs[1]. refs[2] is back, since absence is an argument
  // of each call and is not stored.
  EXPECT_EQ(refs_candidats({&t}, {}, true), (std::vector<int>{refs[2], refs[3]}));
  EXPECT_EQ(refs_candidats({&t, autre.get()}).back(), autre_ref);
  // The draw is random, so only the tournament of the result can be checked, not which player came
  // out.
  const auto tire = tirer(candidats({&t}, lignes, ouverts, {}, false));
  ASSERT_TRUE(tire);
  EXPECT_EQ(tire->first, &t);
}

// Registers refs[2] a second time, in the other tournament and from the same fiche, then validates
// the first registration only. The second must vanish from the candidates although autre has no
// record of its own.
TEST_F(Tirage, LaMemePersonneValideeAilleursNEstPlusTiree) {
  const int double_ref = autre->ajouter_joueur(t.joueur(refs[2])->fiche);
  valider(t, lignes[t.path()], *t.joueur(refs[2]));
  EXPECT_EQ(refs_candidats({autre.get()}), (std::vector<int>{autre_ref}));
  // Makes sure that the duplicate really was a second registration, distinct from the player who
  // is expected to remain.
  EXPECT_NE(double_ref, autre_ref);
}

// The times are interleaved on purpose: 10:00 in t, 09:00 and 11:00 in autre. The merge must
// therefore give B, A, C, which neither tournament's list placed after the other would give.
TEST_F(Tirage, FusionDansLOrdreEtAnnulationDansLaPortee) {
  lignes[t.path()] = {{{"nom", "A"}, {"heure", "2026-01-01 10:00:00"}, {"ref", refs[0]}}};
  lignes[autre->path()] = {{{"nom", "B"}, {"heure", "2026-01-01 09:00:00"}, {"ref", autre_ref}},
                           {{"nom", "C"}, {"heure", "2026-01-01 11:00:00"}, {"ref", autre_ref}}};
  // Only t's list is stored, because the undo below has t alone as its scope and touches no other
  // side file.
  complement::ecrire(t.path(), {{CLE, lignes[t.path()]}});
  std::vector<std::string> noms;
  for (const auto& [x, r] : fusion({&t, autre.get()}, lignes)) noms.push_back(r["nom"]);
  EXPECT_EQ(noms, (std::vector<std::string>{"B", "A", "C"}));
  annuler_derniere({&t}, lignes);  // this tournament's last, not C
  EXPECT_TRUE(lignes[t.path()].empty());
  EXPECT_TRUE(lire(t).empty());
  EXPECT_EQ(lignes[autre->path()].size(), 2u);
}

// Another program validated after the window read the file: both records stay.
TEST_F(Tirage, ValiderRelitLeFichierSousLeVerrou) {
  // X exists in the file but not in lignes, so a valider that simply wrote back the caller's list
  // would erase it.
  const Enregistrement ailleurs = {{"nom", "X"}, {"heure", "2026-01-01 08:00:00"}, {"ref", refs[3]}};
  ecrit_ailleurs(t, ailleurs);
  valider(t, lignes[t.path()], *t.joueur(refs[0]));
  const Lignes fichier = lire(t);
  ASSERT_EQ(fichier.size(), 2u);
  EXPECT_EQ(fichier[0], ailleurs);
  EXPECT_EQ(fichier[1]["nom"], t.joueur(refs[0])->nom_complet());
  EXPECT_EQ(fichier[1]["ref"], refs[0]);
  // 19 is the length of "YYYY-MM-DD HH:MM:SS". The value itself depends on the clock and is not
  // compared.
  EXPECT_EQ(fichier[1]["heure"].get<std::string>().size(), 19u);
  // The caller's list has taken over the file's content, X included. That is why refs[3],
  // validated elsewhere, is missing from the candidates on the next line along with refs[0].
  EXPECT_EQ(lignes[t.path()], fichier);
  EXPECT_EQ(refs_candidats({&t}), (std::vector<int>{refs[1], refs[2]}));
}

// The undo takes back the record the arbiter saw, never one written meanwhile by another program.
TEST_F(Tirage, AnnulerRelitLeFichierSousLeVerrou) {
  valider(t, lignes[t.path()], *t.joueur(refs[0]));
  // The far future time makes this the latest record in the file. An undo that chose its target
  // after re-reading would remove it instead of the validation of refs[0].
  const Enregistrement ailleurs = {{"nom", "X"}, {"heure", "2099-01-01 08:00:00"}, {"ref", refs[3]}};
  ecrit_ailleurs(t, ailleurs);
  annuler_derniere({&t}, lignes);
  EXPECT_EQ(lire(t), Lignes{ailleurs});
  EXPECT_EQ(lignes[t.path()], Lignes{ailleurs});
}

// A directory that is not empty takes the side file's name, so no file can be written there or
// renamed over it. The list in memory must stay empty too, or it would show a validation that was
// never stored.
TEST_F(Tirage, FichierAnnexeImpossibleAEcrire) {
  std::filesystem::create_directories(complement::chemin(t.path()) / "bloque");
  EXPECT_THROW(valider(t, lignes[t.path()], *t.joueur(refs[0])), std::system_error);
  EXPECT_TRUE(lignes[t.path()].empty());
}

// Checks the page for one tournament, then for two. The records are written to the side files and
// never to lignes, as the page reads the files itself.
TEST_F(Tirage, ListeDesTiragesParJour) {
  // The exception is caught by hand because its message is compared as well as its type.
  try {
    tirages_html(t, {&t});
    ADD_FAILURE();
  } catch (const RienAEditer& e) {
    EXPECT_STREQ(e.what(), "Aucun joueur validé (Outils > Tirage au sort...)");
  }
  t.modifier_joueur(refs[1], {{"Cat", std::string("PupF")}, {"Club", std::string("Échiquier & Co")}});
  // Ref 999 belongs to no player, so that row has to fall back on the recorded name "Parti".
  complement::ecrire(t.path(),
                     {{CLE, Lignes{{{"nom", "Un"}, {"heure", "2026-03-01 09:05:00"}, {"ref", refs[0]}},
                                   {{"nom", "Deux"}, {"heure", "2026-03-02 10:15:00"}, {"ref", refs[1]}},
                                   {{"nom", "Parti"}, {"heure", "2026-03-02 10:20:00"}, {"ref", 999}}}}});
  complement::ecrire(
      autre->path(),
      {{CLE, Lignes{{{"nom", "Trois"}, {"heure", "2026-03-01 09:30:00"}, {"ref", autre_ref}}}}});
  const auto seul = tirages_html(t);
  EXPECT_EQ(seul.filename(), "essai_Tirages.htm");
  const std::string html_seul = test::page_sans_style(seul);
  EXPECT_NE(html_seul.find("<p class=\"info\">Tirage au sort : 3 joueurs validés</p>"), std::string::npos);
  EXPECT_EQ(html_seul.find("<th>Tournoi</th>"), std::string::npos);

  // Only autre is given a display name; t must appear under its file name, "essai".
  const auto tous = tirages_html(t, {&t, autre.get()}, {{autre->path(), "Le B"}});
  EXPECT_EQ(tous.filename(), "essai_TiragesTous.htm");
  const std::string html = test::page_sans_style(tous);
  EXPECT_NE(html.find("<p class=\"info\">Tirage au sort - 2 tournois : 4 joueurs validés</p>"),
            std::string::npos);
  // One block per day, numbered over the merged list; a player who left shows the recorded name.
  const std::size_t debut1 = html.find("<h2>01/03/2026</h2>"), debut2 = html.find("<h2>02/03/2026</h2>");
  // Cuts the text between the two day headings, so that the column checks see the first day's
  // table alone.
  const std::string jour1 = html.substr(debut1, debut2 - debut1);
  EXPECT_EQ(test::colonne_html(jour1, 0), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(test::colonne_html(jour1, 1), (std::vector<std::string>{"09:05", "09:30"}));
  EXPECT_EQ(test::colonne_html(jour1, 3), (std::vector<std::string>{"essai", "Le B"}));
  const std::string jour2 = html.substr(debut2);
  // The second day goes on at 3 instead of starting again at 1.
  EXPECT_EQ(test::colonne_html(jour2, 0), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(test::colonne_html(jour2, 2)[1], "Parti");
  // The departed player's club and category are empty, as they come from the player's fiche and
  // not from the record.
  EXPECT_EQ(test::colonne_html(jour2, 4), (std::vector<std::string>{"Échiquier &amp; Co", ""}));
  EXPECT_EQ(test::colonne_html(jour2, 5), (std::vector<std::string>{"U12", ""}));
  test::capturer_page(tous, "tirages");
}

// Registrations without a licence code are other people unless another identity field says otherwise.
TEST_F(Tirage, CleDeLaPersonne) {
  using Inscrit = std::pair<Tournoi*, int>;
  // A Ref identifies a player only within one tournament, so each registration is kept with the
  // tournament it was made in.
  const auto ajoute = [](Tournoi& x, const Fiche& f) { return Inscrit{&x, x.ajouter_joueur(f)}; };
  const auto cle = [](const Inscrit& i) { return cle_joueur(*i.first, *i.first->joueur(i.second)); };
  const Inscrit sans1 = ajoute(t, {{"Nom", std::string("SANS")}});
  const Inscrit sans2 = ajoute(t, {{"Nom", std::string("SANS")}});
  const Inscrit licence = ajoute(t, {{"Nom", std::string("LIC")}, {"NrFFE", std::string("K12345")}});
  // Same licence in lower case with spaces around it: the key must ignore both differences.
  const Inscrit licence_autre =
      ajoute(*autre, {{"Nom", std::string("LIC")}, {"NrFFE", std::string(" k12345 ")}});
  const Inscrit fide = ajoute(t, {{"FideCode", std::string("651")}});
  const Inscrit fide_autre = ajoute(*autre, {{"FideCode", std::string("651")}});
  const Inscrit base = ajoute(t, {{"RefFFE", std::int64_t{42}}});
  const Inscrit base_autre = ajoute(*autre, {{"RefFFE", std::int64_t{42}}});
  // Unlike 42 above, this reference must not join two registrations, even though both hold the
  // same number.
  const Inscrit main1 = ajoute(t, {{"RefFFE", std::int64_t{10'000'001}}});
  const Inscrit main2 = ajoute(*autre, {{"RefFFE", std::int64_t{10'000'001}}});
  EXPECT_NE(cle(sans1), cle(sans2));
  EXPECT_NE(cle(sans1), cle_joueur(*autre, *autre->joueur(autre_ref)));
  EXPECT_EQ(cle(licence), cle(licence_autre));
  EXPECT_EQ(cle(fide), cle(fide_autre));
  EXPECT_EQ(cle(base), cle(base_autre));
  EXPECT_NE(cle(main1), cle(main2));  // hand-made references
  EXPECT_NE(cle(licence), cle(fide));
}

}  // namespace
}  // namespace qovi::db::tirage
