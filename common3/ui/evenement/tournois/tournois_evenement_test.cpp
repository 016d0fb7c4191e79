// Short names, registration numbers and stored passwords of the tournaments that join an event.
#include "evenement/tournois/tournois_evenement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "essai/essai_ui.h"

namespace common3::ui {
namespace {

struct TournoiFaux : TournoiLu {
  std::map<std::string, std::string> infos;
  std::string path() const override { return "x"; }
  std::optional<std::string> info(std::string_view cle) const override {
    const auto it = infos.find(std::string(cle));
    return it == infos.end() ? std::nullopt : std::optional(it->second);
  }
};

// Counts the calls to show when the host is left alone, and throws on demand to stand for an
// unreadable tournament.
struct HoteCompte : Hote {
  int appels = 0;
  bool echoue = false;
  std::string mot_de_passe(const TournoiLu&) override {
    ++appels;
    if (echoue) throw std::runtime_error("illisible");
    return "secret";
  }
};

TEST(NomCourt, RetireLeNumeroDeTete) {
  // The cases cover a folder in the path, a name made of digits alone, several separators in a
  // row, digits at the end that must stay, a second number after the first, and a name starting
  // with a dot.
  const std::pair<const char*, const char*> cas[] = {{"/a/b/67107-COC-A-P1600.dade", "COC-A-P1600"},
                                                     {"123.dade", "123"},
                                                     {"007_ Open B.mdb", "Open B"},
                                                     {"Open B 12.dade", "Open B 12"},
                                                     {"12-34.dade", "34"},
                                                     {".cache", ".cache"},
                                                     {"456-Open.dade", "Open"}};
  for (const auto& [fichier, attendu] : cas) EXPECT_EQ(nom_court(fichier), attendu) << fichier;
}

TEST(DepuisTournoi, NumeroDeLInfoSinonDuNomDeFichier) {
  const Evenement ev = nouveau("/ev/event.xni");
  TournoiFaux t;
  // The blanks around the number must not make it fail the digits-only test. The file name begins
  // with another number, 67107, which shows that the tournament's own value wins.
  t.infos["Homologation"] = " 55123 ";
  auto e = depuis_tournoi(t, ev, "/ev/67107-COC.dade", "pw");
  EXPECT_EQ(e, TournoiEvenement("COC", "67107-COC.dade", "55123", "pw", true));
  // A value that is not a number is ignored, and "123" is taken from "123_x.dade".
  t.infos["Homologation"] = "abc";
  EXPECT_EQ(depuis_tournoi(t, ev, "/ailleurs/123_x.dade").numero, "123");
  // A file outside the event's folder keeps its full path.
  EXPECT_EQ(depuis_tournoi(t, ev, "/ailleurs/123_x.dade").fichier, "/ailleurs/123_x.dade");
  t.infos.clear();
  EXPECT_EQ(depuis_tournoi(t, ev, "/ev/67107-COC.dade").numero, "67107");
  // With neither a value nor leading digits, the number stays empty.
  EXPECT_EQ(depuis_tournoi(t, ev, "/ev/Open.dade").numero, "");
}

TEST(MotDePasseRange, SansFichierLHoteNEstPasDemande) {
  essai::DossierTemporaire dossier;
  const auto fichier = (dossier / "t.dade").string();
  std::ofstream(fichier) << "x";
  HoteCompte hote;
  EXPECT_EQ(mot_de_passe_range(hote, ""), "");
  EXPECT_EQ(mot_de_passe_range(hote, (dossier / "absent.dade").string()), "");
  // Checked before the first successful lookup: the empty path and the absent file must both be
  // settled without a call to the host.
  EXPECT_EQ(hote.appels, 0);
  EXPECT_EQ(mot_de_passe_range(hote, fichier), "secret");
  // The file still exists, so the host is called and throws, and the exception must come out as an
  // empty string.
  hote.echoue = true;
  EXPECT_EQ(mot_de_passe_range(hote, fichier), "");
}

TEST(EtatMotDePasse, ComparaisonAvecLeMotRange) {
  EXPECT_EQ(etat_mot_de_passe("abc", ""), MDP_ABSENT);
  // Two empty passwords count as absent, not identical, because the stored side is tested first.
  EXPECT_EQ(etat_mot_de_passe("", ""), MDP_ABSENT);
  EXPECT_EQ(etat_mot_de_passe("  abc ", "abc"), MDP_IDENTIQUE);
  EXPECT_EQ(etat_mot_de_passe("abc", " abc"), MDP_DIFFERENT);
  EXPECT_EQ(etat_mot_de_passe("", "abc"), MDP_DIFFERENT);
}

}  // namespace
}  // namespace common3::ui
