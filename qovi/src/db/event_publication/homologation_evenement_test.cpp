// Homologation numbers from the event and from real tournament files.
#include "event_publication/homologation_evenement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fichier/test_outils.h"

namespace qovi::db::event_publication {
namespace {

namespace fs = std::filesystem;
using common3::TournoiEvenement;

// Only the outer spaces are forgiven: a space inside, a letter or a sign voids the whole number,
// and nothing is salvaged from "A123". The last case shows that digits outside ASCII are accepted
// and returned unchanged.
TEST(Homologation, NumeroValable) {
  struct Cas {
    std::string texte, numero;
  } cas[] = {{" 12345 ", "12345"}, {"12 345", ""}, {"A123", ""}, {"-12", ""}, {"", ""},
             {"0", "0"},           {"١٢٣", "١٢٣"}};
  for (const auto& c : cas) EXPECT_EQ(numero_valable(c.texte), c.numero) << c.texte;
}

// A text that merely fills the field ("X", "_", something starting with "-", blanks) counts as no
// password; a real one is returned without its outer spaces.
TEST(Homologation, MotDePasse) {
  for (const char* vide : {"", "X", "-abc", "_", "  "})
    EXPECT_EQ(mot_de_passe_ffe(TournoiEvenement("A", "a.dade", "", vide)), "") << vide;
  EXPECT_EQ(mot_de_passe_ffe(TournoiEvenement("A", "a.dade", "", " secret ")), "secret");
}

// The path is only named here: each test decides whether and when the file exists.
class Fichier : public ::testing::Test {
 protected:
  db::test::DossierTemporaire dossier;
  fs::path chemin = dossier / "open.dade";
};

TEST_F(Fichier, LuUneFoisParSignature) {
  // Asking before the file exists must not leave an answer behind that hides the number once the
  // file is created.
  EXPECT_EQ(homologation_fichier(chemin), "");  // missing
  creer_tournoi(chemin, {{"Homologation", " 12345 "}});
  EXPECT_EQ(homologation_fichier(chemin), "12345");
  // Same time and size: the file is not opened again, whatever it holds now.
  const auto quand = fs::last_write_time(chemin);
  // The filler has exactly this length and is no database, so "12345" can only come from the
  // earlier reading: a second opening would give "".
  const auto taille = fs::file_size(chemin);
  { std::ofstream(chemin, std::ios::binary) << std::string(taille, 'x'); }
  // Writing the filler moved the modification time; it is put back so that time and size both
  // match the first reading.
  fs::last_write_time(chemin, quand);
  EXPECT_EQ(homologation_fichier(chemin), "12345");
  // Changed and unreadable: no number, and tried again next time.
  fs::last_write_time(chemin, quand + std::chrono::seconds(5));
  EXPECT_EQ(homologation_fichier(chemin), "");
  fs::remove(chemin);
  creer_tournoi(chemin, {{"Homologation", "54321"}});
  // The new file takes the time of the failed reading, so a newer time cannot be what makes it
  // read again.
  fs::last_write_time(chemin, quand + std::chrono::seconds(5));
  EXPECT_EQ(homologation_fichier(chemin), "54321");
}

TEST_F(Fichier, Ecart) {
  creer_tournoi(chemin, {{"Homologation", "12346"}});
  EXPECT_EQ(ecart_homologation(TournoiEvenement("A", "a", "12345"), chemin),
            "n° d'homologation : 12345 dans l'événement, 12346 dans le fichier");
  EXPECT_EQ(ecart_homologation(TournoiEvenement("A", "a", "12346"), chemin), "");
  // "12a45" is not made of digits only, so it counts as no number and there is nothing to compare
  // with 12346.
  EXPECT_EQ(ecart_homologation(TournoiEvenement("A", "a", "12a45"), chemin), "");
  EXPECT_EQ(ecart_homologation(TournoiEvenement("A", "a", "12345"), ""), "");
}

// A valid number in the file wins over the event's; an empty or invalid one ("n/a") is replaced,
// provided the event's own is valid.
TEST_F(Fichier, NumeroPreteAuDocument) {
  struct Cas {
    std::string fichier, evenement, attendu;
  } cas[] = {{"98765", "12345", "98765"}, {"", "12345", "12345"}, {"n/a", "12345", "12345"}, {"", "x1", ""}};
  creer_tournoi(chemin, {});
  Tournoi t(chemin);
  for (const auto& c : cas) {
    t.info["Homologation"] = c.fichier;
    _completer_homologation(t, TournoiEvenement("A", "a", c.evenement));
    // An empty `attendu` stands for "nothing lent": the text already in the document must then be
    // left as it was.
    EXPECT_EQ(t.info["Homologation"], c.attendu.empty() ? c.fichier : c.attendu) << c.fichier;
  }
  // Reading the information again from the file drops what was set in memory, which proves that
  // the lent number was never written.
  t.load_info();
  EXPECT_EQ(t.info_de("Homologation").value_or(""), "");  // memory only
}

}  // namespace
}  // namespace qovi::db::event_publication
