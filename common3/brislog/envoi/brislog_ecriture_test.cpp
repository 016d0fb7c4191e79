/*
 * Hands ecrire_et_fermer one descriptor that takes all the bytes and two that refuse them, and
 * checks the bytes or the error's code and path, then that the descriptor is closed either way.
 */
#include "brislog/envoi/ecriture.h"

#include "brislog/essai_brislog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace common3 {
namespace {

namespace fs = std::filesystem;

TEST(Ecriture, ToutEcritPuisFermeOuErreurNommantLeFichier) {
  const fs::path fichier = essai::DOSSIER_ESSAI / "ecriture.txt";
  struct Cas {
    fs::path chemin;
    int drapeaux;
    int erreur;  // 0: written whole
  };
  // The order matters: the first case creates the file that the third opens read-only, without
  // O_CREAT. Writing to /dev/full fails with ENOSPC.
  for (const Cas& c : {Cas{fichier, O_WRONLY | O_CREAT | O_TRUNC, 0}, Cas{"/dev/full", O_WRONLY, ENOSPC},
                       Cas{fichier, O_RDONLY, EBADF}}) {
    const int fd = ::open(c.chemin.c_str(), c.drapeaux | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << c.chemin;
    const std::string octets(200000, 'x');
    try {
      ecrire_et_fermer(fd, octets, c.chemin);
      EXPECT_EQ(c.erreur, 0) << c.chemin;
      EXPECT_EQ(essai::lire(c.chemin), octets);
    } catch (const fs::filesystem_error& e) {
      EXPECT_EQ(e.code().value(), c.erreur) << c.chemin;
      EXPECT_EQ(e.path1(), c.chemin);
    }
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "left open: " << c.chemin;
  }
}

}  // namespace
}  // namespace common3
