// Copies and exports into a folder that is full or read-only (a small file system mounted over it): the
// failure is told in French, naming the folder and the cause, and leaves no file behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "export/trf26.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/test_outils.h"
#include "fichier/tournoi.h"

namespace qovi::db {
namespace {

namespace fs = std::filesystem;

// A file system of its own over `dossier` while it lives; `plein`: filled up, else read-only.
class MontageTmpfs {
 public:
  // Creates the folder first, because a mount needs an existing mount point. When the mount
  // command fails, as it does without the rights for it, monte_ stays false and the folder is left
  // as an ordinary one.
  MontageTmpfs(const fs::path& dossier, bool plein) : dossier_(dossier) {
    fs::create_directories(dossier);
    const std::string options = plein ? "size=256k" : "ro,size=256k";
    monte_ =
        std::system(
            ("mount -t tmpfs -o " + options + " tmpfs '" + dossier.string() + "' 2>/dev/null").c_str()) == 0;
    if (monte_ && plein) {
      // Writes 4096-byte blocks until the stream fails: 256 KiB holds at most 64 of them, so the
      // loop ends quickly. It must run only on a mounted tmpfs, otherwise it would fill the real
      // disk.
      std::ofstream f(dossier / "remplissage", std::ios::binary);
      const std::string bloc(4096, 'x');
      while (f.write(bloc.data(), static_cast<std::streamsize>(bloc.size()))) {
      }
    }
  }
  // Unmounts only what was mounted, so that the temporary folder underneath can be removed
  // afterwards.
  ~MontageTmpfs() {
    if (monte_) std::system(("umount '" + dossier_.string() + "'").c_str());
  }
  bool monte() const { return monte_; }

 private:
  fs::path dossier_;
  bool monte_ = false;
};

std::set<std::string> noms_dans(const fs::path& dossier) {
  std::set<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  return noms;
}

TEST(CiblePleine, RienNeResteEtLaCauseEstDite) {
  test::DossierTemporaire dossier;
  const fs::path chemin = dossier.chemin() / "t.dade";
  creer_tournoi(chemin, {{"Nom", "Essai"}, {"NbrRondes", "5"}});
  Tournoi t(chemin);
  t.ajouter_joueur({{"Nom", std::string("UN")}, {"Prenom", std::string("P")}});
  // One operation and the folder it writes to; `operation` is deferred so that it runs once that
  // folder is mounted over.
  struct Cas {
    std::string nom;
    fs::path cible;
    bool plein;
    std::function<void()> operation;
    std::string attendu;  // in the message
  };
  // The tournament file lies outside the three mounted folders, so reading it works and only the
  // destination can fail.
  const std::vector<Cas> cas = {
      {"export TRF, disque plein", dossier.chemin() / "out", true, [&] { export_trf26(t); },
       "Impossible d'écrire l'export TRF"},
      {"sauvegarde, disque plein", dossier.chemin() / "auto_save", true,
       [&] { t.sauvegarder(dossier.chemin() / "auto_save", "backup"); },
       "Sauvegarde impossible dans le dossier « " + (dossier.chemin() / "auto_save").string() +
           " » : disque plein"},
      {"enregistrer sous, dossier en lecture seule", dossier.chemin() / "copie", false,
       [&] { copier_tournoi(chemin, dossier.chemin() / "copie" / "t2.dade"); },
       "Création impossible dans le dossier « " + (dossier.chemin() / "copie").string() +
           " » : dossier ou support en lecture seule"},
  };
  for (const auto& c : cas) {
    MontageTmpfs montage(c.cible, c.plein);
    // The skip leaves the whole test, not just this case.
    if (!montage.monte()) GTEST_SKIP() << "mount refused: no full or read-only folder here";
    // Listed after the mount: it holds the filler file on a full disk and nothing on a read-only
    // one.
    const auto avant = noms_dans(c.cible);
    // Stays empty if the operation throws nothing, and the search for `attendu` then fails the
    // test.
    std::string message;
    try {
      c.operation();
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.attendu), std::string::npos) << c.nom << " : " << message;
    // The library's own English wording must not reach the user.
    EXPECT_EQ(message.find("filesystem error"), std::string::npos) << c.nom << " : " << message;
    EXPECT_EQ(noms_dans(c.cible), avant) << c.nom;
  }
}

}  // namespace
}  // namespace qovi::db
