/*
 * Checks that two journals are told apart by their writes alone: texts built by `lignes` become
 * records through `releve_de_texte`, and `comparer` is asked for the relation, the parting point
 * and the lines since. The other tests cover the lines past a parting point, incremental reading
 * from disk, refusal of malformed JSON records, and the journal rebuilt from the other PC's lines.
 * `releve_de_texte` serves as the reference for the file reader and the rebuilt journal, so a
 * fault in it can show up in several tests at once.
 */
#include "groupe/releves/fourche.h"
#include "groupe/releves/releve.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace qw::groupe {
namespace {

// "date\tsource\tresultat\t1\tT\t1\t2\t\t1-0\ttexte" lines, numbered from `debut`.
std::string lignes(int debut, int fin, const std::string& source = "Téléphone (p-1)") {
  std::string t;
  // Each number gives two lines, a mark and an entry, and only the entry counts as a write. The
  // source is part of the entry's text, so the same numbers under "A" and "B" chain to different
  // digests; that is how the cases below make a fork.
  for (int i = debut; i <= fin; ++i)
    t += "# joueurs\t" + std::to_string(i) + "\tJOUEUR" + std::to_string(i) +
         "\n2027-01-02 10:00:" + std::to_string(i % 60) + "\t" + source + "\tresultat\t1\t" +
         std::to_string(i) + "\t1\t2\t\t1-0\tT ronde 1 table " + std::to_string(i) + "\n";
  return t;
}

// Starts with '#', so it adds nothing to `n` or to the chain: a journal holding only this equals
// an empty one.
const std::string ENTETE = "# journal des saisies, format 2 : date\tsource\n";

TEST(Releve, LesDeuxPCParRapportALeursEcritures) {
  struct Cas {
    const char* nom;
    std::string ici, la;
    Rapport rapport;
    std::optional<long long> depart;
    long long depuis_ici, depuis_la;
  };
  const auto commun = ENTETE + lignes(1, 10);
  // The window of 64 decides the far cases. With 100 lines it covers 37 to 100: a copy stopped at
  // 40 is found in it (60 behind), one stopped at 10 is not and counts as a fork with no known
  // parting point. At 180 against 170 the windows start at 117 and 107, both past the split at
  // 100, so the whole of each is counted.
  const Cas cas[] = {
      {"le même journal", commun, commun, Rapport::meme, std::nullopt, 0, 0},
      {"deux journaux vides", "", ENTETE, Rapport::meme, std::nullopt, 0, 0},
      {"une copie en retard de trois", commun, commun + lignes(11, 13), Rapport::en_retard, 10, 0, 3},
      {"ce PC plus loin que la copie", commun + lignes(11, 12), commun, Rapport::en_avance, 10, 2, 0},
      {"une copie d'un journal vide", "", commun, Rapport::en_retard, 0, 0, 10},
      {"une fourche après dix", commun + lignes(11, 12, "A"), commun + lignes(11, 15, "B"), Rapport::fourche,
       10, 2, 5},
      {"une fourche dès la première", lignes(1, 1, "A"), lignes(1, 2, "B"), Rapport::fourche, 0, 1, 2},
      // The marks before a line are not the write: written again on a copy, they change nothing.
      {"les marques seules diffèrent", commun, ENTETE + "# fichier 1\n" + lignes(1, 10), Rapport::meme,
       std::nullopt, 0, 0},
      {"séparés plus loin que les fenêtres", lignes(1, 100) + lignes(101, 180, "A"),
       lignes(1, 100) + lignes(101, 170, "B"), Rapport::fourche, std::nullopt, 180, 170},
      {"en retard au-delà de la fenêtre", lignes(1, 10), lignes(1, 100), Rapport::fourche, std::nullopt, 10,
       100},
      {"en retard juste dans la fenêtre", lignes(1, 40), lignes(1, 100), Rapport::en_retard, 40, 0, 60},
  };
  for (const auto& c : cas) {
    const auto r = comparer(releve_de_texte(c.ici), releve_de_texte(c.la));
    EXPECT_EQ(r.rapport, c.rapport) << c.nom;
    // For equal journals the table's `nullopt` is only a filler, so `depart` is left unchecked.
    if (c.rapport != Rapport::meme) {
      EXPECT_EQ(r.depart, c.depart) << c.nom;
    }
    EXPECT_EQ(r.depuis_ici, c.depuis_ici) << c.nom;
    EXPECT_EQ(r.depuis_la, c.depuis_la) << c.nom;
    // The same seen from the other PC.
    const auto inverse = comparer(releve_de_texte(c.la), releve_de_texte(c.ici));
    EXPECT_EQ(inverse.depuis_ici, c.depuis_la) << c.nom;
    EXPECT_EQ(inverse.depart, r.depart) << c.nom;
  }
}

TEST(Releve, LesResultatsDepuisLaSeparationSansLesMarques) {
  // The marks between entries 11 and 12 must not come out: two lines are expected, not four.
  const auto r = releve_de_texte(ENTETE + lignes(1, 10) + lignes(11, 12, "B"));
  const auto depuis = lignes_depuis(r, 10);
  ASSERT_EQ(depuis.size(), 2u);
  EXPECT_TRUE(depuis[0].starts_with("2027-01-02 10:00:11\t")) << depuis[0];
  EXPECT_EQ(resultat_de_ligne(depuis[1]), "2027-01-02 10:00:12, B : T ronde 1 table 12");
}

TEST(Releve, LuParMorceauxCommeEnUneFois) {
  const auto dossier = std::filesystem::temp_directory_path() / ("releve_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const auto chemin = dossier / "t_resultats.log";
  // 70 entries overflow the window of 64, so the oldest must drop out across successive reads just
  // as in a single one.
  const auto texte = ENTETE + lignes(1, 70);
  LecteurReleves lecteur;
  // Cutting 5 bytes before the end leaves entry 70 without its line end; it must be taken once,
  // when the rest arrives. Each cut is a longer prefix of one text, so the reader sees a file that
  // only grew.
  for (std::size_t coupe : {std::size_t{0}, texte.size() / 3, texte.size() - 5, texte.size()}) {
    std::ofstream(chemin, std::ios::trunc | std::ios::binary) << texte.substr(0, coupe);
    lecteur.lire(chemin);
  }
  const auto lu = lecteur.lire(chemin), entier = releve_de_texte(texte);
  EXPECT_EQ(lu.n, 70);
  EXPECT_EQ(lu.empreintes, entier.empreintes);
  EXPECT_EQ(lu.lignes, entier.lignes);
  // A journal put back shorter is read again whole.
  std::ofstream(chemin, std::ios::trunc | std::ios::binary) << ENTETE + lignes(1, 3);
  // The same reader is kept on purpose: what it remembers of the 70 entries must not leak into the
  // record of 3.
  EXPECT_EQ(lecteur.lire(chemin).empreinte, releve_de_texte(ENTETE + lignes(1, 3)).empreinte);
  std::filesystem::remove_all(dossier);
}

TEST(Releve, UnReleveRecuMalFormeNEstPasPris) {
  const auto bon = en_json(releve_de_texte(lignes(1, 3)), true);
  EXPECT_TRUE(releve_de_json(bon));
  for (const auto& [nom, mauvais] : std::vector<std::pair<std::string, nlohmann::ordered_json>>{
           {"n négatif", {{"n", -1}, {"empreinte", ""}}},
           {"n sans empreinte", {{"n", 2}, {"empreinte", ""}}},
           {"empreinte pas "
            "hexadécimale",
            {{"n", 1}, {"empreinte", std::string(32, 'z')}}},
           {"fenêtre trop longue",
            [&] {
              // 65 copies of the record's own digest: the window still ends on `empreinte`, so
              // that check alone would not refuse it.
              auto j = bon;
              j["empreintes"] = std::vector<std::string>(FENETRE_RELEVE + 1, bon["empreint"
                                                                                 "e"]);
              return j;
            }()},
           {"fenêtre qui ne finit "
            "pas sur l'empreinte",
            [&] {
              // Index 2 is the last of three; it now repeats the second digest while `empreinte`
              // still holds the third.
              auto j = bon;
              j["empreintes"][2] = j["empreintes"][1];
              return j;
            }()},
           {"pas un objet", nlohmann::ordered_json::array()}})
    EXPECT_FALSE(releve_de_json(mauvais)) << nom;
}

// The other's writes as the way back writes them: its lines only, and none a member could turn into a mark
// or a second line.
TEST(Releve, LeJournalDeLAutreNeTientQueSesLignes) {
  const auto ici = releve_de_texte(ENTETE + lignes(1, 10));
  const auto la = releve_de_texte(ENTETE + lignes(1, 10) + lignes(11, 12, "B"));
  const auto t = comparer_releves({{"B", ici}}, {{"B", la}});
  ASSERT_EQ(t.size(), 1u);
  const auto texte = journal_de_l_autre(t[0]);
  EXPECT_TRUE(texte.starts_with("# journal des saisies, format 2 : date\tsource")) << texte;
  EXPECT_EQ(releve_de_texte(texte).lignes, lignes_depuis(la, 10));
  // One bad line among the two voids the whole text, rather than being skipped.
  for (const std::string mauvaise : {"# fichier 99", "ligne\n# fichier 99", ""}) {
    auto u = t[0];
    u["la"]["lignes"][0] = mauvaise;
    EXPECT_EQ(journal_de_l_autre(u), "") << mauvaise;
  }
  // Nothing to take back from a PC holding no write since.
  EXPECT_EQ(journal_de_l_autre(inverser(t)[0]), "");
}

}  // namespace
}  // namespace qw::groupe
