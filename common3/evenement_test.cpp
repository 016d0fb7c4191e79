// The event model: tournament lines, names and paths, reading and writing event.xni.
#include "evenement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "xni/fichier.h"
#include "xni/test_outils.h"

namespace common3 {
namespace {

namespace fs = std::filesystem;

// Returns the raw bytes, so the whole-file comparisons in these tests also cover quotes, trailing
// spaces and comments.
std::string lire_fichier(const fs::path& p) { return xni::lire_octets(p.string()); }

// Replaces whatever the file held. Binary mode keeps each line ending as given, and the stream
// closes on return, so a following lire finds the full text on disk.
void ecrire_fichier(const fs::path& p, const std::string& texte) {
  std::ofstream f(p, std::ios::binary);
  f << texte;
}

// The mask keeps the permission bits and drops the file type. A failed stat gives 0, which cannot
// be mistaken for the 0600 or 0640 the tests expect.
unsigned mode_de(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Gives each test its own temporary folder, named from the process id and the test name so that
// test processes running side by side do not share files. SetUp only computes chemin; a test that
// needs event.xni to exist writes it itself.
class EvenementDossier : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("evenement_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name; remove_all accepts a path
    // that does not exist.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    chemin = (dossier / "event.xni").string();
  }
  void TearDown() override { fs::remove_all(dossier); }

  // Writes text as event.xni, reads it, applies the change, saves, returns the file.
  std::string apres(const std::string& texte, const std::function<void(Evenement&)>& changement) {
    // The change is applied to an event that already has its document and path, so enregistrer()
    // writes back to the same file. The file stays in place after the return, and a test may read
    // it again with lire(chemin).
    ecrire_fichier(chemin, texte);
    Evenement ev = lire(chemin);
    changement(ev);
    ev.enregistrer();
    return lire_fichier(chemin);
  }

  fs::path dossier;
  std::string chemin;
};

// ---- tournaments of an event ----

TEST(TournoiEvenement, Ligne) {
  TournoiEvenement a{"A", "open-a.dade", "12"};
  // An empty password is written as "_" and comes back as "", so the marker never reaches the
  // field.
  EXPECT_EQ(a.ligne(), "A;open-a.dade;12;_;1");
  EXPECT_EQ(TournoiEvenement::depuis_ligne(a.ligne()).mot_de_passe, "");
  TournoiEvenement b{" A ", "a.dade"};
  b.affiche = false;
  b.mot_de_passe = "\tpw ";
  // Blanks around each part are trimmed, tabs included. The empty numero still takes its place,
  // hence the two semicolons in a row.
  EXPECT_EQ(b.ligne(), "A;a.dade;;pw;0");
  EXPECT_EQ(TournoiEvenement::depuis_ligne(" x ; y ;; _ ;1").mot_de_passe, "");
}

TEST(TournoiEvenement, LigneRefusee) {
  // ligne() throws instead of writing a part that would shift the following ones when the line is
  // split again. The message starts with the tournament's name, or "?" when it is empty, then says
  // which part is at fault.
  EXPECT_EQ(message_xni([] {
              TournoiEvenement{"A", "a;b.dade"}.ligne();
            }),
            "A : « ; » interdit dans le fichier");
  EXPECT_EQ(message_xni([] {
              TournoiEvenement{"", "a.dade", "1;2"}.ligne();
            }),
            "? : « ; » interdit dans le numéro");
  // A line feed is refused as well, with the same message as for a semicolon: the element has to
  // fit on one line of the list.
  EXPECT_EQ(message_xni([] {
              TournoiEvenement{"A", "a.dade", "", "p\nq"}.ligne();
            }),
            "A : « ; » interdit dans le mot de passe");
  EXPECT_EQ(message_xni([] {
              TournoiEvenement{"A;B", "a.dade"}.ligne();
            }),
            "A;B : « ; » interdit dans le nom court");
  // A carriage return inside a part is let through, and a numero made of one space is trimmed to
  // nothing.
  EXPECT_EQ(TournoiEvenement("A", "a\rb", " ").ligne(), "A;a\rb;;_;1");
}

TEST(TournoiEvenement, DepuisLigne) {
  // Missing parts read as empty, and a missing fifth part means not shown, although the
  // constructor's own default for affiche is true.
  const TournoiEvenement a = TournoiEvenement::depuis_ligne("A;a.dade");
  EXPECT_EQ(a, (TournoiEvenement{"A", "a.dade", "", "", false}));
  // Parts after the fifth are ignored.
  EXPECT_EQ(TournoiEvenement::depuis_ligne("A;a.dade;12;pw;1;x;y"),
            (TournoiEvenement{"A", "a.dade", "12", "pw", true}));
  // Just the exact text "_" stands for no password; "_p" is a real one and is kept whole.
  EXPECT_EQ(TournoiEvenement::depuis_ligne("A;a;;_p; 0 ").mot_de_passe, "_p");
  EXPECT_FALSE(TournoiEvenement::depuis_ligne("A;a;;_; 0 ").affiche);
  // Once a fifth part is given, 0 hides the tournament and these other values show it, words
  // included.
  for (const char* v : {"1", "2", "oui", "x"}) {
    EXPECT_TRUE(TournoiEvenement::depuis_ligne(std::string("A;a;;_;") + v).affiche) << v;
  }
  EXPECT_EQ(TournoiEvenement::depuis_ligne(""), (TournoiEvenement{"", "", "", "", false}));
}

TEST(TournoiEvenement, Rang) {
  Evenement ev;
  ev.tournois = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
  // An order number other than 0 is the rank itself. B keeps order 0, so its rank is its place
  // counted from 1, which is 2.
  ev.tournois[2].ordre = 5;
  EXPECT_EQ(ev.rang(ev.tournois[2]), 5);
  EXPECT_EQ(ev.rang(ev.tournois[1]), 2);
  // The copy equals the first tournament but is a different object, so the search by identity does
  // not find it. It then ranks after the three in the list: 3 + 1 = 4.
  const TournoiEvenement copie = ev.tournois[0];
  EXPECT_EQ(copie, ev.tournois[0]);
  EXPECT_EQ(ev.rang(copie), 4);
}

TEST(TournoiEvenement, MotDePasseValable) {
  EXPECT_EQ(mot_de_passe_valable(" abc "), "abc");
  // A lone capital X, a leading "_" or "-", and blank text all give "". The test on X is
  // case-sensitive, as the lowercase x below passes.
  for (const char* m : {"X", "_abc", "-abc", "", "  "}) EXPECT_EQ(mot_de_passe_valable(m), "") << m;
  EXPECT_EQ(mot_de_passe_valable("x"), "x");
}

// ---- names ----

TEST(EvenementNoms, NomCourt) {
  const std::string longueur = "Nom court : 30 caractères au plus";
  const std::string caracteres =
      "Nom court : lettres sans accent, chiffres, « _ » et « - » seulement (ni espace ni caractère "
      "spécial)";
  EXPECT_EQ(erreur_nom_court(std::string(30, 'a')), "");
  EXPECT_EQ(erreur_nom_court(std::string(31, 'a')), longueur);
  // Length is checked first and without trimming: 30 letters and a space make 31 characters, so
  // the length message wins over the one about characters.
  EXPECT_EQ(erreur_nom_court(std::string(30, 'a') + " "), longueur);
  // 29 letters and "é" are 30 characters but 31 bytes in UTF-8. Getting the message about
  // characters shows that the limit counts characters, not bytes.
  EXPECT_EQ(erreur_nom_court(std::string(29, 'a') + "é"), caracteres);
  for (const char* n : {"a b", "été", "a.b"}) EXPECT_EQ(erreur_nom_court(n), caracteres) << n;
  EXPECT_EQ(erreur_nom_court(""), "");
  EXPECT_EQ(erreur_nom_court("Open_A-2"), "");
}

TEST(EvenementNoms, NettoyerNomFichier) {
  // Accented letters lose their accent, while the space and the apostrophe each become "_".
  EXPECT_EQ(nettoyer_nom_fichier("Open d'été"), "Open_d_ete");
  EXPECT_EQ(nettoyer_nom_fichier("*** !"), "");
  // A letter with no plain equivalent, such as ß, is dropped rather than replaced.
  EXPECT_EQ(nettoyer_nom_fichier("Straße"), "Strae");
  // The cut comes last: "a b" becomes "a_b", then its first two characters "a_", whose final
  // underscore stays.
  EXPECT_EQ(nettoyer_nom_fichier("a b", 2), "a_");
  EXPECT_EQ(nettoyer_nom_fichier(std::string(50, 'x')), std::string(40, 'x'));
  // Compatibility forms are unfolded too: the single character "ﬁ" gives two letters and the
  // superscript gives the digit 2.
  EXPECT_EQ(nettoyer_nom_fichier("ﬁn²"), "fin2");
}

TEST(EvenementNoms, PrefixeFichiers) {
  // Walks down the fallbacks in order: the trimmed short name, the cleaned event name, the event
  // file's name without extension, then a fixed word. "!!!" cleans to nothing, which is why the
  // file name takes over.
  Evenement ev;
  ev.nom_court = " court ";
  EXPECT_EQ(ev.prefixe_fichiers(), "court");
  ev.nom_court.clear();
  ev.nom = "Été 2";
  EXPECT_EQ(ev.prefixe_fichiers(), "Ete_2");
  ev.nom = "!!!";
  ev.chemin = "/ev/open.xni";
  EXPECT_EQ(ev.prefixe_fichiers(), "open");
  ev.chemin.clear();
  EXPECT_EQ(ev.prefixe_fichiers(), "Evenement");
}

// A short name typed into event.xni by hand never leads a file out of the editions' folder.
TEST(EvenementNoms, PrefixeSansNomCourtInvalide) {
  Evenement ev;
  ev.nom = "Open";
  // Each entry breaks a rule of erreur_nom_court: separators of either system, an accent, or 31
  // characters. The short name is then skipped entirely, not cleaned, and the prefix comes from
  // nom.
  const std::vector<std::string> courts = {"../../etc/x", "a/b", "..\\x", "é",
                                           std::string(NOM_COURT_MAX + 1, 'x')};
  for (const auto& court : courts) {
    ev.nom_court = court;
    EXPECT_EQ(ev.prefixe_fichiers(), "Open") << court;
  }
}

TEST(EvenementNoms, NomsDAttente) {
  // The name is trimmed and gets .dade unless it already ends so in any case. Empty input stays
  // empty instead of turning into a bare extension.
  EXPECT_EQ(nom_fichier_attente("  liste  "), "liste.dade");
  EXPECT_EQ(nom_fichier_attente("X.DADE"), "X.DADE");
  EXPECT_EQ(nom_fichier_attente(""), "");
  EXPECT_EQ(nom_fichier_attente(".dade"), ".dade");
  Evenement ev;
  // Without a path the proposal is the suffix alone; the fixed word used by prefixe_fichiers plays
  // no part here.
  EXPECT_EQ(ev.nom_attente_propose(), "_attente.dade");
  ev.chemin = "/ev/open.xni";
  EXPECT_EQ(ev.nom_attente_propose(), "open_attente.dade");
}

// ---- paths ----

TEST(EvenementChemins, TournoisEtReference) {
  Evenement ev;
  TournoiEvenement rel{"A", "sub/../t.dade"};
  // With no event path there is no folder to join, so the name comes back untouched, ".."
  // included.
  EXPECT_EQ(ev.chemin_tournoi(rel), "sub/../t.dade");
  ev.chemin = "/ev/event.xni";
  EXPECT_EQ(ev.dossier(), "/ev");
  // A relative name is joined to the event's folder and then simplified: /ev/sub/../t.dade becomes
  // /ev/t.dade. An absolute one, as in the next check, is returned exactly as written.
  EXPECT_EQ(ev.chemin_tournoi(rel), "/ev/t.dade");
  EXPECT_EQ(ev.chemin_tournoi({"B", "/x/../y/t.dade"}), "/x/../y/t.dade");
  ev.assignment_reference = "ref/../regles.csv";
  EXPECT_EQ(ev.chemin_reference(), "/ev/regles.csv");
  EXPECT_EQ(ev.chemin_reference("autre.csv"), "/ev/autre.csv");
  // An empty argument means no reference and gives "". Leaving the argument out is different: it
  // falls back to assignment_reference.
  EXPECT_EQ(ev.chemin_reference(""), "");
  EXPECT_EQ(ev.chemin_reference("/abs/r.csv"), "/abs/r.csv");
}

TEST(EvenementChemins, FichierRelatif) {
  Evenement ev;
  EXPECT_EQ(ev.fichier_relatif("/ev/a.dade"), "/ev/a.dade");
  ev.chemin = "/ev/event.xni";
  EXPECT_EQ(ev.fichier_relatif("/ev/a.dade"), "a.dade");
  // The path is simplified before the folder is taken off, so sub/../sub/b.dade becomes
  // sub/b.dade.
  EXPECT_EQ(ev.fichier_relatif("/ev/sub/../sub/b.dade"), "sub/b.dade");
  EXPECT_EQ(ev.fichier_relatif("/ev"), ".");
  EXPECT_EQ(ev.fichier_relatif("/parent.dade"), "/parent.dade");
  // A relative result that would begin with two dots is not used; the path stays absolute, like
  // one outside the folder.
  EXPECT_EQ(ev.fichier_relatif("/ev/..x.dade"), "/ev/..x.dade");
  // The folder must match as a whole component: /evenement starts with the letters of /ev but is
  // another folder.
  EXPECT_EQ(ev.fichier_relatif("/evenement/a.dade"), "/evenement/a.dade");
  // Names differing in case are different files here.
  EXPECT_EQ(ev.fichier_relatif("/EV/a.dade"), "/EV/a.dade");
  // A bare event file name puts the event in the current directory, and relative paths are
  // resolved from there as well.
  ev.chemin = "event.xni";
  EXPECT_EQ(ev.fichier_relatif("sub/c.dade"), "sub/c.dade");
  EXPECT_EQ(ev.dossier(), fs::current_path().string());
}

TEST(EvenementChemins, Registre) {
  Evenement ev;
  // An event without a path has no register. Otherwise the register sits beside the event file,
  // named after it unless fichier_attente gives another name.
  EXPECT_EQ(ev.chemin_registre(), "");
  ev.chemin = "/ev/event.xni";
  EXPECT_EQ(ev.chemin_registre(), "/ev/event_inscriptions.dade");
  ev.fichier_attente = "liste.dade";
  EXPECT_EQ(ev.chemin_registre(), "/ev/liste.dade");
}

TEST_F(EvenementDossier, ErreurFichierAttente) {
  Evenement ev;
  ev.chemin = chemin;
  ev.tournois = {{"A", "open-a.dade"}};
  ecrire_fichier(dossier / "pris.dade", "");
  const std::string format = "Nom de fichier .dade, sans dossier ni caractère \\ / : * ? \" < > | ;";
  // The cases follow the order of the checks: no name, bad form, already a tournament, already on
  // disk. ".DADE" counts as no name because the extension is compared without regard to case.
  // "open-a.dade" is not on disk, so its message can come only from the tournament list, where
  // case does matter.
  const std::pair<std::string, std::string> cas[] = {
      {"", "Indiquez un nom de fichier."},
      {".DADE", "Indiquez un nom de fichier."},
      {"liste", format},
      {"a/b.dade", format},
      {"a;b.dade", format},
      {"open-a.dade", "« open-a.dade » est déjà un tournoi de l'événement."},
      {"pris.dade", "Le fichier « pris.dade » existe déjà."},
      {"LISTE.DADE", ""},
      {"Open-A.dade", ""},
  };
  for (const auto& [nom, message] : cas) EXPECT_EQ(ev.erreur_fichier_attente(nom), message) << nom;
}

// ---- reading ----

TEST(EvenementLecture, Modele) {
  // Pins the template's size and line count, so any edit to MODELE has to be made knowingly here
  // too.
  EXPECT_EQ(MODELE.size(), 390u);
  EXPECT_EQ(std::count(MODELE.begin(), MODELE.end(), '\n'), 18);
  Evenement ev = nouveau();
  EXPECT_EQ(ev.chemin, "");
  EXPECT_EQ(ev.doc->sections(), (std::vector<std::string>{"event", "colors", "brisquel"}));
  // Reading the template and writing it back must give the same bytes.
  EXPECT_EQ(ev.doc->dumps(), MODELE);
  Evenement attendu;
  // The defaulted comparison compares doc by pointer, so the expected event has to borrow the same
  // document. What remains checks that the template sets every field to its default.
  attendu.doc = ev.doc;
  EXPECT_EQ(ev, attendu);
  // The path is merely recorded; nothing is created on disk until the event is saved.
  EXPECT_EQ(nouveau("/nulle/part/event.xni").chemin, "/nulle/part/event.xni");
  EXPECT_FALSE(fs::exists("/nulle/part/event.xni"));
}

TEST_F(EvenementDossier, LectureParDefaut) {
  // An empty file, or one with no section the event uses, is not an error: the fields keep their
  // defaults, so exclusif stays true.
  for (const std::string texte : {"", "[autre]\nk = v\n"}) {
    ecrire_fichier(chemin, texte);
    Evenement ev = lire(chemin);
    Evenement attendu;
    attendu.chemin = chemin;
    attendu.doc = ev.doc;
    EXPECT_EQ(ev, attendu) << texte;
  }
}

TEST_F(EvenementDossier, LectureIndulgente) {
  auto event = [&](const std::string& texte) {
    ecrire_fichier(chemin, texte);
    return lire(chemin);
  };
  // The value is read as a whole number and any non-zero one, such as 2, is true. Unreadable text
  // counts as 0, hence false, whereas a missing key leaves the default true.
  EXPECT_FALSE(event("[event]\nexclusif = 0\n").exclusif);
  EXPECT_TRUE(event("[event]\nexclusif = 2\n").exclusif);
  EXPECT_FALSE(event("[event]\nexclusif = oui\n").exclusif);
  Evenement ev =
      event("[event]\ntable_per_page = -5\nauto_save = -5\nauto_publish = 10 minutes\npage_refresh = [\n]\n");
  // A negative table_per_page is raised to 0, but auto_save keeps its sign. Text after the number,
  // or a list in place of a value, gives 0.
  EXPECT_EQ(ev.table_per_page, 0);
  EXPECT_EQ(ev.auto_save, -5);
  EXPECT_EQ(ev.auto_publish, 0);
  EXPECT_EQ(ev.page_refresh, 0);

  ev = event(
      "[event]\ntournois = [\n - A;a\n - B;b\n - A;a2\n - A;B;c\n]\n[ordre]\ntournois = [\n - A;5\n"
      " - B ; 7\n - A;\n - A;x\n - ;5\n - A\n - A;B;7\n - B;08\n]\n");
  // Orders are matched by short name, so every tournament called A gets 5, and the entries for A
  // without a valid number do not undo it. For B the last entry wins: 7, then 08, read in base ten
  // as 8.
  EXPECT_EQ(ev.tournois[0].ordre, 5);
  EXPECT_EQ(ev.tournois[1].ordre, 8);
  EXPECT_EQ(ev.tournois[2].ordre, 5);
  EXPECT_EQ(ev.tournois[3].ordre, 5);  // the short name A;B was cut by the tournament line

  for (const auto& [valeur, attendu] : std::vector<std::pair<std::string, bool>>{
           {"1", true}, {"2", false}, {"oui", false}, {"[\n]", false}}) {
    EXPECT_EQ(event("[brisquel]\ncomplet = " + valeur + "\nformat = 1\n").json_complet, attendu) << valeur;
  }
  // The format in the file is not taken over: 1 still reads as 2.
  EXPECT_EQ(event("[brisquel]\nformat = 1\n").format_brisquel, 2);
  // This flag is compared as text after trimming, so "01" is false. It is stricter than exclusif,
  // where any non-zero number will do.
  for (const auto& [valeur, attendu] : std::vector<std::pair<std::string, bool>>{
           {"1", true}, {"' 1 '", true}, {"01", false}, {"oui", false}, {"true", false}}) {
    EXPECT_EQ(event("[affectation]\nnoter_regle = " + valeur + "\n").noter_regle, attendu) << valeur;
  }
  ev = event("[affectation]\nregles = [\n - ''\n - '  '\n -  A;elo>1500  \n - B\n]\nreference = ' r.csv '\n");
  // Blank rules are dropped and the others trimmed, so the list may be shorter than the one in the
  // file.
  EXPECT_EQ(ev.regles_affectation, (std::vector<std::string>{"A;elo>1500", "B"}));
  EXPECT_EQ(ev.assignment_reference, "r.csv");

  ev = event(
      "[event]\nname = '  Nom '\nnom_court = ' NC '\n[brisquel]\nevent_id = ' id '\n"
      "[dorvik]\nevent_id = ' d '\ncodeweb = x\n[groupe]\nmot_de_passe = ' g '\nnom = n\nmembre = m\ncode "
      "= c\n");
  // Quoted spaces survive in the name, the identifiers and the group password, but not in the
  // short name.
  EXPECT_EQ(ev.nom, "  Nom ");
  EXPECT_EQ(ev.nom_court, "NC");
  EXPECT_EQ(ev.event_id, " id ");
  EXPECT_EQ(ev.dorvik_id, " d ");
  // Keys are case-sensitive: the event uses "Codeweb", so this lowercase key fills no field, yet
  // it remains in the document.
  EXPECT_EQ(ev.dorvik_codeweb, "");
  EXPECT_TRUE(ev.doc->has_option("dorvik", "codeweb"));
  EXPECT_EQ(ev.groupe_mot_de_passe, " g ");
}

TEST_F(EvenementDossier, LectureDesCouleurs) {
  // Colour keys are places counted from 1, with 0 for the default. Both 1 and 01 mean the first
  // tournament, and the later line wins, trimmed to #010101. Key 4 is past the three tournaments
  // and A is no number, so both are ignored. Colours go by place, not name: the second A gets
  // none.
  ecrire_fichier(chemin,
                 "[event]\ntournois = [\n - A;a\n - A;b\n - C;c\n]\n[colors]\n0 = '#000000'\n1 = '#111111'\n"
                 "01 = ' #010101 '\n4 = '#444444'\nA = '#aaaaaa'\n");
  Evenement ev = lire(chemin);
  EXPECT_EQ(ev.couleur_defaut, "#000000");
  EXPECT_EQ(ev.tournois[0].couleur, "#010101");
  EXPECT_EQ(ev.tournois[1].couleur, "");
  EXPECT_EQ(ev.tournois[2].couleur, "");
}

TEST_F(EvenementDossier, LectureEnErreur) {
  EXPECT_THROW(lire((dossier / "absent.xni").string()), std::system_error);
  // A list of tournaments written as plain text stops the reading, unlike the settings above,
  // which fall back to 0 when malformed.
  ecrire_fichier(chemin, "[event]\ntournois = A;a.dade\n");
  EXPECT_EQ(message_xni([&] { lire(chemin); }), "[event] tournois n'est pas un liste");
  ecrire_fichier(chemin, "[event]\nname = [\n");
  EXPECT_EQ(message_xni([&] { lire(chemin); }), "ligne 2 : ']' manquant pour la liste 'name'");
}

// Relative names written on Windows are read with this system's separators.
TEST_F(EvenementDossier, SeparateursWindows) {
  // Backslashes are converted in relative names only. A name starting with a drive letter is
  // absolute on Windows and is kept as it stands.
  ecrire_fichier(chemin,
                 "[event]\ntournois = [\n - A;sous\\a.dade\n - B;C:\\abs\\b.dade\n]\n"
                 "[affectation]\nreference = regles\\r.csv\n");
  Evenement ev = lire(chemin);
  EXPECT_EQ(ev.tournois[0].fichier, "sous/a.dade");
  EXPECT_EQ(ev.chemin_tournoi(ev.tournois[0]), (dossier / "sous/a.dade").string());
  EXPECT_EQ(ev.tournois[1].fichier, "C:\\abs\\b.dade");
  EXPECT_EQ(ev.assignment_reference, "regles/r.csv");
}

TEST_F(EvenementDossier, FichierTenuALaMain) {
  const std::string original = lire_fichier(fs::path(TEST_SRC_DIR) / "testdata/evenement/event_main.xni");
  ecrire_fichier(chemin, original);
  Evenement ev = lire(chemin);
  EXPECT_EQ(ev.nom, "Open d'été");
  EXPECT_EQ(ev.nom_court, "OpenEte");
  ASSERT_EQ(ev.tournois.size(), 3u);
  EXPECT_EQ(ev.tournois[0], (TournoiEvenement{"A", "open-a.dade", "12345", "secret", true, "#f5fff5", 3}));
  EXPECT_EQ(ev.tournois[1], (TournoiEvenement{"B", "sous/open-b.dade", "", "", false, "", 0}));
  EXPECT_EQ(ev.tournois[2], (TournoiEvenement{"C", "/abs/c.dade", "678", "_x", true, "", 9}));
  EXPECT_EQ(ev.auto_publish, 900);
  EXPECT_EQ(ev.page_refresh, 30);
  EXPECT_EQ(ev.auto_save, 600);
  EXPECT_FALSE(ev.exclusif);
  EXPECT_EQ(ev.fichier_attente, "liste.dade");
  EXPECT_EQ(ev.couleur_defaut, "#ffffff");
  EXPECT_EQ(ev.event_id, "42");
  EXPECT_EQ(ev.event_pass, "mot passe");
  EXPECT_EQ(ev.groupe_mot_de_passe, "arbitre");

  // Saving without a change must give back the file byte for byte, including its irregular
  // spacing.
  ev.enregistrer();
  EXPECT_EQ(lire_fichier(chemin), original);

  ev.tournois[1].numero = "999";
  ev.enregistrer();
  std::string attendu = original;
  const std::string avant = "    - B;sous/open-b.dade;;_;0   \n";
  // Only the changed element is written anew: it loses its trailing spaces, while the lines around
  // it keep theirs.
  attendu.replace(attendu.find(avant), avant.size(), "    - B;sous/open-b.dade;999;_;0\n");
  EXPECT_EQ(lire_fichier(chemin), attendu);
  Evenement relu = lire(chemin);
  relu.doc = ev.doc;
  EXPECT_EQ(relu, ev);
}

// A name with an unclosed apostrophe on a line whose comment holds one: the
// saved line must not let the value run into the comment.
TEST_F(EvenementDossier, ApostropheEtCommentaire) {
  const std::string original =
      lire_fichier(fs::path(TEST_SRC_DIR) / "testdata/xni/event-apostrophe-comment.xni");
  for (const std::string nom : {"Open 'été 2026", "Open d'été 'B", "L'open ='x"}) {
    ecrire_fichier(chemin, original);
    Evenement ev = lire(chemin);
    ev.nom = nom;
    ev.enregistrer();
    Evenement relu = lire(chemin);
    EXPECT_EQ(relu.nom, nom);
    EXPECT_EQ(relu.doc->get_comment("event", "name"), "nom d'affichage");
    // A key from a section the event does not manage is still readable, which shows that the
    // rewritten line did not swallow what follows it.
    EXPECT_EQ(relu.doc->get("inconnue", "cle"), XniValue("valeur"));
  }
}

// A file whose references fan out is refused at once instead of taking minutes.
TEST_F(EvenementDossier, ReferencesEnEventail) {
  ecrire_fichier(chemin, lire_fichier(fs::path(TEST_SRC_DIR) / "testdata/xni/event-reference-fanout.xni"));
  // The refusal depends on a count of references, not on elapsed time, so the result is the same
  // on a slow machine.
  EXPECT_EQ(message_xni([&] { lire(chemin); }),
            "interpolation trop coûteuse (plus de 10000 références) : '${v8}'");
}

// ---- writing ----

TEST_F(EvenementDossier, NouvelEvenementEcritLeModele) {
  Evenement ev = nouveau();
  ev.nom = "Rapide de printemps";
  // The event has no path yet, so it must be given here; a successful save then makes it the
  // event's own path.
  ev.enregistrer(chemin);
  EXPECT_EQ(lire_fichier(chemin),
            lire_fichier(fs::path(TEST_SRC_DIR) / "testdata/evenement/rapide_de_printemps.xni"));
  // A newly created event file is open to its owner alone; it can hold passwords.
  EXPECT_EQ(mode_de(chemin), 0600u);
  EXPECT_EQ(ev.chemin, chemin);
  Evenement relu = lire(chemin);
  relu.doc = ev.doc;
  EXPECT_EQ(relu, ev);
}

TEST_F(EvenementDossier, ModeDUnFichierExistantGarde) {
  ecrire_fichier(chemin, "[event]\nname = x\n");
  ::chmod(chemin.c_str(), 0640);
  Evenement ev = lire(chemin);
  ev.nom = "y";
  ev.enregistrer();
  // An existing file keeps its own permissions; 0600 applies only when the save creates the file.
  EXPECT_EQ(mode_de(chemin), 0640u);
}

TEST_F(EvenementDossier, SansDocumentNiChemin) {
  Evenement ev;
  EXPECT_EQ(message_xni([&] { ev.enregistrer(); }), "Pas de fichier pour l'événement");
  // The failure comes before a document is attached, so the event is left as it was.
  EXPECT_FALSE(ev.doc);
  ecrire_fichier(chemin, "[event]\nfichier_attente = x.dade\nautre = 1\n");
  ev.nom = "R";
  // With no document of its own, the event starts from the template and replaces the file: "autre"
  // is lost. Only fichier_attente is taken from the disk, into both the field and the new text.
  ev.enregistrer(chemin);
  EXPECT_EQ(ev.fichier_attente, "x.dade");
  std::string attendu(MODELE);
  attendu.replace(attendu.find("''"), 2, "'R'");
  // Keys absent from the template go before its first tab-indented comment and take over the
  // layout of the neighbouring keys.
  attendu.replace(attendu.find("\t#"), 0, "    fichier_attente  = x.dade\n    exclusif  = 1\n");
  EXPECT_EQ(lire_fichier(chemin), attendu);
  EXPECT_TRUE(ev.doc);
}

TEST_F(EvenementDossier, NomCourtRefuse) {
  const std::string texte = "[event]\nname = x\n";
  ecrire_fichier(chemin, texte);
  Evenement ev = lire(chemin);
  ev.nom_court = "a b";
  EXPECT_EQ(message_xni([&] { ev.enregistrer(); }),
            "Nom court : lettres sans accent, chiffres, « _ » et « - » seulement (ni espace ni caractère "
            "spécial)");
  // The short name is checked before anything is written, so a refused save leaves the file
  // intact.
  EXPECT_EQ(lire_fichier(chemin), texte);
}

TEST_F(EvenementDossier, AilleursEtFichierDAttente) {
  ecrire_fichier(chemin, "[event]\ntournois = [\n - A;a.dade\n]\nfichier_attente = liste.dade  # choisi\n");
  Evenement ev = lire(chemin);
  const std::string autre = (dossier / "copie.xni").string();
  ev.enregistrer(autre);
  // Saving under another path drops the waiting file's name from the field and the document. The
  // copy therefore uses a register named after itself, copie_inscriptions.dade, and does not share
  // the first event's.
  EXPECT_EQ(ev.fichier_attente, "");
  EXPECT_FALSE(ev.doc->has_option("event", "fichier_attente"));
  EXPECT_EQ(lire(autre).tournois[0].fichier, "a.dade");

  Evenement meme = lire(chemin);
  meme.fichier_attente.clear();
  // The extra "." still designates the same file, so this is not a copy. In that case the name on
  // disk wins over the cleared field: enregistrer never changes it, that is left to
  // enregistrer_fichier_attente.
  meme.enregistrer((dossier / "." / "event.xni").string());
  EXPECT_EQ(meme.fichier_attente, "liste.dade");
  EXPECT_NE(lire_fichier(chemin).find("fichier_attente = liste.dade  # choisi\n"), std::string::npos);
}

TEST_F(EvenementDossier, EnregistrerFichierAttente) {
  ecrire_fichier(chemin, "[event]\nname = x\nfichier_attente = ancien.dade  # choisi\n");
  Evenement ev = lire(chemin);
  // This pending change must not reach the disk, since the call below writes a single key.
  ev.nom = "pas encore enregistré";
  ev.fichier_attente = "nouveau.dade";
  ev.enregistrer_fichier_attente();
  EXPECT_EQ(lire_fichier(chemin), "[event]\nname = x\nfichier_attente = nouveau.dade  # choisi\n");
  EXPECT_EQ(ev.doc->get("event", "fichier_attente"), XniValue("nouveau.dade"));
  ev.fichier_attente.clear();
  ev.enregistrer_fichier_attente();
  // Clearing the name leaves the key with an empty value and its comment; the register then goes
  // back to its default name.
  EXPECT_EQ(lire_fichier(chemin), "[event]\nname = x\nfichier_attente = \"\"  # choisi\n");
  EXPECT_EQ(lire(chemin).chemin_registre(), (dossier / "event_inscriptions.dade").string());
  Evenement jamais;
  EXPECT_THROW(jamais.enregistrer_fichier_attente(), std::system_error);
}

TEST_F(EvenementDossier, ClesFacultatives) {
  // A key the file holds follows the field, empty or 0 included; others are not added.
  EXPECT_NE(
      apres("[event]\nnom_court = NC\n", [](Evenement& e) { e.nom_court = ""; }).find("nom_court = \"\"\n"),
      std::string::npos);
  EXPECT_EQ(apres("[event]\nname = x\n", [](Evenement&) {}).find("nom_court"), std::string::npos);
  EXPECT_EQ(apres("[event]\nname = x\n", [](Evenement&) {}).find("table_per_page"), std::string::npos);
  EXPECT_NE(apres("[event]\ntable_per_page = 15\n", [](Evenement& e) { e.table_per_page = 0; })
                .find("table_per_page = 0\n"),
            std::string::npos);
  EXPECT_EQ(apres("[event]\nname = x\n", [](Evenement& e) { e.format_brisquel = 2; }).find("format"),
            std::string::npos);
  // The key exists, so it is rewritten from the field, which holds 2 whatever the file said.
  EXPECT_NE(apres("[brisquel]\nformat = 1\n", [](Evenement&) {}).find("format = 2\n"), std::string::npos);
  EXPECT_EQ(apres("[event]\nname = x\n", [](Evenement&) {}).find("complet"), std::string::npos);
  // A missing key is added once its field leaves the default.
  EXPECT_NE(apres("[event]\nname = x\n", [](Evenement& e) { e.json_complet = true; }).find("complet = 1\n"),
            std::string::npos);
}

TEST_F(EvenementDossier, OrdresEtAffectation) {
  // Shows what a save adds to a sparse file: the three settings, exclusif and the two brisquel
  // accounts keys, even at their defaults. "A;a" had no fifth part, so it is written back with 0.
  // An order of 0 is not listed, but the emptied list stays because the file had it.
  EXPECT_EQ(
      apres("[event]\nname = x\ntournois = [\n - A;a\n]\n[ordre]\ntournois = [\n - A;5\n]\n",
            [](Evenement& e) { e.tournois[0].ordre = 0; }),
      "[event]\nname = x\ntournois = [\n - A;a;;_;0\n]\nauto_publish = 0\npage_refresh = 0\nauto_save = 0\n"
      "exclusif = 1\n[ordre]\ntournois = [\n]\n\n[brisquel]\nevent_id = \"\"\nevent_pass = \"\"\n");
  EXPECT_NE(apres("[event]\ntournois = [\n - A;a\n]\n", [](Evenement& e) { e.tournois[0].ordre = 5; })
                .find("[ordre]\ntournois = [\n    - A;5\n]\n"),
            std::string::npos);
  EXPECT_NE(apres("[affectation]\nregles = [\n - A\n]\n", [](Evenement& e) { e.regles_affectation.clear(); })
                .find("[affectation]\nregles = [\n]\n"),
            std::string::npos);
  // Setting the reference alone creates the section without an empty list of rules.
  const std::string ref = apres("[event]\n", [](Evenement& e) { e.assignment_reference = "r.csv"; });
  EXPECT_NE(ref.find("[affectation]\nreference = r.csv\n"), std::string::npos);
  EXPECT_EQ(ref.find("regles"), std::string::npos);
  EXPECT_NE(apres("[event]\n", [](Evenement& e) { e.noter_regle = true; }).find("noter_regle = 1\n"),
            std::string::npos);
}

// The colour example: colours on tournaments 1 and 3 of three, no default colour.
TEST_F(EvenementDossier, ClesDeCouleur) {
  // Keys 0 and 2 go because their colours were cleared, and 5 because there are only three
  // tournaments. "01" and "A" are not in the form the event writes, so they are left alone.
  const std::string texte = apres(
      "[event]\ntournois = [\n - A;a\n - B;b\n - C;c\n]\n[colors]\n0 = '#000000'\n2 = '#222222'\n"
      "5 = '#555555'\n01 = '#010101'\nA = rouge\n",
      [](Evenement& e) {
        e.couleur_defaut.clear();
        e.tournois[0].couleur = "#f5fff5";
        e.tournois[1].couleur.clear();
        e.tournois[2].couleur = "#f5fff5";
      });
  EXPECT_NE(texte.find("[colors]\n01 = '#010101'\nA = rouge\n1 = \"#f5fff5\"\n3 = \"#f5fff5\"\n"),
            std::string::npos)
      << texte;
  Evenement relu = lire(chemin);
  // Both 01 and 1 now name the first tournament. The new key was added after the old one, and
  // since the later line wins, the saved colour is the one read back.
  EXPECT_EQ(relu.tournois[0].couleur, "#f5fff5");
  EXPECT_EQ(relu.tournois[2].couleur, "#f5fff5");
  EXPECT_EQ(relu.couleur_defaut, "");
}

TEST_F(EvenementDossier, ComptesEtGroupe) {
  std::string t = apres("[event]\n", [](Evenement& e) { e.dorvik_codeweb = "W"; });
  // One filled field is enough to create the section, and all three of its keys are then written.
  EXPECT_NE(t.find("[dorvik]\nevent_id = \"\"\nevent_pass = \"\"\nCodeweb = W\n"), std::string::npos) << t;
  t = apres(t, [](Evenement& e) { e.dorvik_codeweb.clear(); });
  EXPECT_NE(t.find("[dorvik]\nevent_id = \"\"\nevent_pass = \"\"\nCodeweb = \"\"\n"), std::string::npos) << t;
  // An empty group password does not create its section.
  EXPECT_EQ(t.find("[groupe]"), std::string::npos);

  t = apres("[event]\nname = x\n", [](Evenement& e) { e.groupe_mot_de_passe = "pw"; });
  // A key added by the save receives the comment declared for it in CHAMPS_GROUPE.
  EXPECT_NE(t.find("[groupe]\nmot_de_passe = pw  # mot de passe arbitre des pages web (tous les tournois)\n"),
            std::string::npos)
      << t;
  t = apres(t, [](Evenement& e) { e.groupe_mot_de_passe = "pw2"; });
  EXPECT_NE(t.find("mot_de_passe = pw2  # mot de passe arbitre"), std::string::npos) << t;
  t = apres("[groupe]\nmot_de_passe = a\nnom = n\nmembre = m\ncode = c\n",
            [](Evenement& e) { e.groupe_mot_de_passe.clear(); });
  // A key that was already there without a comment does not gain one, and the section's other keys
  // are left alone.
  EXPECT_NE(t.find("[groupe]\nmot_de_passe = \"\"\nnom = n\nmembre = m\ncode = c\n"), std::string::npos) << t;
}

}  // namespace
}  // namespace common3
