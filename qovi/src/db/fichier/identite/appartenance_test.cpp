// Belonging of side files, notes and journal lines, from the facts their readers hand over.
#include "fichier/identite/appartenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qovi::db {
namespace {

constexpr Identite A = 0x1a2b3c4d;
constexpr Identite B = 0x5e6f7081;

TEST(Appartenance, NotesEtLignesDUnTournoi) {
  struct Cas {
    const char* nom;
    std::optional<Identite> porte;
    Identite fichier;
    bool sienne;
  };
  const std::vector<Cas> cas = {
      {"ligne écrite sur ce tournoi", A, A, true},
      {"journal resté d'un tournoi refait sous le même nom", A, B, false},
      {"ligne d'avant les identités", std::nullopt, A, true},
      {"ligne sans identité lisible", SANS_IDENTITE, A, true},
      {"fichier d'avant les identités", A, SANS_IDENTITE, true},
  };
  for (const auto& c : cas) EXPECT_EQ(meme_tournoi(c.porte, c.fichier), c.sienne) << c.nom;
}

TEST(Appartenance, LignesDuJournalDUnTournoi) {
  struct Cas {
    const char* nom;
    std::optional<Identite> porte;
    Identite tournoi;
    bool sienne;
  };
  const std::vector<Cas> cas = {
      {"ligne écrite sur ce tournoi", A, A, true},
      {"journal resté d'un tournoi refait sous le même nom", A, B, false},
      {"ligne d'avant les identités", std::nullopt, A, true},
      {"ligne d'avant les identités, fichier sans identité", std::nullopt, SANS_IDENTITE, true},
      // Another program's new file under the old name: the old tournament's lines are not its own.
      {"ligne d'un tournoi identifié, fichier sans identité", A, SANS_IDENTITE, false},
  };
  for (const auto& c : cas) EXPECT_EQ(ligne_du_tournoi(c.porte, c.tournoi), c.sienne) << c.nom;
}

TEST(Appartenance, JournauxAProuver) {
  // First pages told apart by their first byte and SQLite's change counter, one more at each commit.
  const std::string depart(512, 'd');    // the first page when the write began, at 7
  const std::string marquee(512, 'm');   // the first page once the write reached it, at 8
  const std::string ailleurs(512, 'a');  // a copy's first page, one commit further
  const std::string loin(512, 'l');      // two commits further: no write of one commit leaves it
  const auto compteur = [](std::string_view p) -> std::uint32_t {
    return p[0] == 'd' ? 7 : p[0] == 'l' ? 9 : 8;
  };
  const FaitsNote note{A, 77u, 4242};
  const FaitsNote terminee{A, 77u, 4242, true};  // its lines in the entries journal
  const auto fichier = [&](Identite id, std::uint64_t pages, const std::string& p1, std::int64_t marque) {
    return FaitsFichier{id, pages, p1, marque, false, 0, compteur(p1)};
  };
  const auto journal = [&](std::uint32_t nonce, std::optional<std::string_view> p1, std::uint64_t differentes,
                           std::uint64_t initiales = 10) {
    return FaitsJournal{true, true, nonce, initiales, p1, differentes, 0, 0, p1 ? compteur(*p1) : 0};
  };
  struct Cas {
    const char* nom;
    FaitsJournal j;
    FaitsFichier f;
    std::optional<FaitsNote> note;
    Verdict attendu;
  };
  const std::vector<Cas> cas = {
      // Another program's write of fixed-size values: no first page saved.
      {"écriture de taille fixe, son fichier intact", journal(5, std::nullopt, 0), fichier(A, 10, depart, 1),
       std::nullopt, Verdict::sans_effet},
      {"écriture de taille fixe, copie de même taille", journal(5, std::nullopt, 3),
       fichier(A, 10, ailleurs, 1), std::nullopt, Verdict::etranger},
      {"écriture de taille fixe, copie plus grande", journal(5, std::nullopt, 0), fichier(A, 12, ailleurs, 1),
       std::nullopt, Verdict::etranger},
      {"deux copies écrites autant de fois", journal(5, depart, 2), fichier(A, 10, depart, 1), std::nullopt,
       Verdict::etranger},
      {"copie une écriture plus loin, sans note", journal(5, depart, 2), fichier(A, 10, ailleurs, 1),
       std::nullopt, Verdict::etranger},
      {"copie deux écritures plus loin, sans note", journal(5, depart, 2), fichier(A, 10, loin, 1),
       std::nullopt, Verdict::autre_etat},
      {"journal d'une autre taille de page", FaitsJournal{true, true, 5, 10, std::nullopt, 3, 1024},
       FaitsFichier{A, 10, ailleurs, 1, false, 512}, std::nullopt, Verdict::autre_etat},
      // Our own write, named by its note.
      {"notre écriture, fichier à son départ", journal(77, depart, 2), fichier(A, 10, depart, 1), note,
       Verdict::sien},
      {"notre écriture, fichier portant sa marque", journal(77, depart, 2), fichier(A, 11, marquee, 4242),
       note, Verdict::sien},
      {"notre écriture, copie une écriture plus loin", journal(77, depart, 2), fichier(A, 10, ailleurs, 9),
       note, Verdict::autre_fichier},
      // Journal and note of a finished write, back from a copy made during it: the file bears its mark.
      {"notre écriture terminée, revenue d'une copie", FaitsJournal{true, true, 77, 10, depart, 2, 0, 2},
       fichier(A, 11, marquee, 4242), terminee, Verdict::termine},
      // The file put back from the middle of the write, beside the journal of entries holding its lines.
      {"notre écriture terminée, fichier remis du milieu de l'écriture",
       FaitsJournal{true, true, 77, 10, depart, 1, 0, 2, compteur(depart)}, fichier(A, 11, marquee, 4242),
       terminee, Verdict::sien},
      // The end's commit in the file: never undone, whatever the journal of entries holds.
      {"notre écriture, fichier portant la marque de sa fin", journal(77, depart, 2),
       fichier(A, 11, loin, -4242), note, Verdict::termine},
      // Written since, its mark left as it was (another program's commit, the desk's own round arrow).
      {"notre écriture, un autre programme ayant écrit depuis", journal(77, depart, 2),
       fichier(A, 11, loin, 4242), note, Verdict::autre_fichier},
      {"notre écriture terminée, un autre programme ayant écrit depuis",
       FaitsJournal{true, true, 77, 10, depart, 2, 0, 2, compteur(depart)}, fichier(A, 11, loin, 4242),
       terminee, Verdict::termine},
      {"notre écriture, fichier d'une autre taille de page",
       FaitsJournal{true, true, 77, 10, depart, 3, 1024, 3, compteur(depart)},
       FaitsFichier{A, 40, marquee, 4242, false, 512, compteur(marquee)}, note, Verdict::autre_fichier},
      // The journal of the end's own commit: its first page bears the write's mark.
      {"journal de la fin, la fin dans le fichier",
       FaitsJournal{true, true, 91, 10, marquee, 1, 0, 1, compteur(marquee), 4242},
       fichier(A, 11, loin, -4242), note, Verdict::acheve},
      {"journal de la fin, la fin pas encore dans le fichier",
       FaitsJournal{true, true, 91, 10, marquee, 0, 0, 1, compteur(marquee), 4242},
       fichier(A, 10, marquee, 4242), note, Verdict::sans_effet},
      {"notre écriture, journal d'une autre écriture", journal(78, depart, 2), fichier(A, 10, depart, 1),
       note, Verdict::etranger},
      {"journaux de deux tournois échangés", journal(77, depart, 2), fichier(B, 10, depart, 1), note,
       Verdict::etranger},
      {"note d'avant les identités", journal(77, depart, 2), fichier(A, 10, depart, 1),
       FaitsNote{std::nullopt, 77u, 4242}, Verdict::etranger},
      {"tube nommé", FaitsJournal{false}, fichier(A, 10, depart, 1), note, Verdict::refuse},
      {"rien que SQLite rejouerait", FaitsJournal{}, fichier(A, 10, depart, 1), std::nullopt,
       Verdict::sans_effet},
  };
  for (const auto& c : cas) EXPECT_EQ(juger_journal(c.j, c.f, c.note), c.attendu) << c.nom;
}

TEST(Appartenance, LogsAProuver) {
  const FaitsNote note{A, std::nullopt, 4242};
  const auto fichier = [](Identite id, std::uint64_t pages, bool en_wal = true, std::uint32_t page = 4096) {
    return FaitsFichier{id, pages, {}, 1, en_wal, page};
  };
  const auto log = [](std::uint64_t differentes, std::uint64_t apres = 10,
                      std::optional<std::int64_t> marque = 1, Identite id = A) {
    return FaitsLog{true, false, 4096, apres, differentes, marque, id};
  };
  const auto tenu = [&](FaitsLog l) {
    l.tenu_ici = true;
    return l;
  };
  struct Cas {
    const char* nom;
    FaitsLog l;
    FaitsFichier f;
    std::optional<FaitsNote> note;
    Verdict attendu;
  };
  const std::vector<Cas> cas = {
      {"copie en WAL, commit d'un autre programme dans le log", log(3), fichier(A, 10), std::nullopt,
       Verdict::etranger},
      {"copie en WAL plus grande, log d'un fichier plus petit", log(0, 10), fichier(A, 12), std::nullopt,
       Verdict::etranger},
      {"log déjà écrit dans le fichier", log(0), fichier(A, 10), std::nullopt, Verdict::sans_effet},
      {"copie qui n'est pas en WAL", log(0), fichier(A, 10, false), std::nullopt, Verdict::etranger},
      {"pages d'une autre taille", log(0), fichier(A, 10, true, 1024), std::nullopt, Verdict::etranger},
      {"log que garde une connexion ouverte ici", tenu(log(3)), fichier(A, 10), std::nullopt, Verdict::sien},
      {"connexion ouverte ici, copie pas en WAL", tenu(log(3)), fichier(A, 10, false), std::nullopt,
       Verdict::etranger},
      // Our write cut after its commit, before its note went.
      {"notre commit interrompu, sa marque dans le log", log(3, 10, 4242), fichier(A, 10), note,
       Verdict::sien},
      {"notre fin interrompue, sa marque dans le log", log(3, 10, -4242), fichier(A, 10), note,
       Verdict::sien},
      {"note d'une autre écriture", log(3, 10, 4243), fichier(A, 10), note, Verdict::etranger},
      {"note d'un autre tournoi", log(3, 10, 4242, B), fichier(B, 10), note, Verdict::etranger},
      {"log d'un autre tournoi", log(3, 10, 4242, B), fichier(A, 10), note, Verdict::etranger},
      {"note sans identité", log(3, 10, 4242), fichier(A, 10), FaitsNote{std::nullopt, std::nullopt, 4242},
       Verdict::etranger},
      {"rien que SQLite lirait", FaitsLog{}, fichier(A, 10, false), std::nullopt, Verdict::sans_effet},
  };
  for (const auto& c : cas) EXPECT_EQ(juger_log(c.l, c.f, c.note), c.attendu) << c.nom;
}

TEST(Appartenance, IdentiteDeLEntete) {
  std::string entete(100, '\0');
  entete[68] = '\x1a';
  entete[69] = '\x2b';
  entete[70] = '\x3c';
  entete[71] = '\x4d';
  EXPECT_EQ(identite_de_l_entete(entete), A);
  EXPECT_EQ(identite_de_l_entete(entete.substr(0, 60)), SANS_IDENTITE);
  EXPECT_EQ(identite_du_texte(texte_identite(A)), A);
  EXPECT_EQ(identite_du_texte("1a2b3c4"), std::nullopt);
  EXPECT_EQ(identite_du_texte("1a2b3c4z"), std::nullopt);
}

}  // namespace
}  // namespace qovi::db
