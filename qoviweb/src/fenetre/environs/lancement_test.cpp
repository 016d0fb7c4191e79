// The run marker: an abnormal end is a marker naming a process that has ended, not one of a run still
// ending while it restarts, nor none at all.
#include "environs/lancement.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "fichier/test_outils.h"

namespace qw::fenetre {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t pid_termine() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

std::string contenu(const fs::path& f) {
  std::ifstream flux(f);
  return {std::istreambuf_iterator<char>(flux), {}};
}

TEST(MarqueLancement, FinAnormaleSeulementPourUnProcessusTermine) {
  qovi::db::test::DossierTemporaire dossier;
  const fs::path f = dossier / "en_service";
  struct Cas {
    std::string avant;  // empty: no marker
    bool anormal;
  };
  const std::vector<Cas> cas = {
      {"", false},
      {R"({"pid": )" + std::to_string(pid_termine()) + "}", true},
      {R"({"pid": 1})", false},  // a run still ending
      {"illisible", false},
  };
  for (const auto& c : cas) {
    fs::remove(f);
    if (!c.avant.empty()) std::ofstream(f) << c.avant;
    MarqueLancement marque(f);
    EXPECT_EQ(marque.precedent_anormal(), c.anormal) << c.avant;
    EXPECT_EQ(contenu(f), R"({"pid":)" + std::to_string(::getpid()) + "}\n");
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST(MarqueLancement, LaFinNeRetireQueSaPropreMarque) {
  qovi::db::test::DossierTemporaire dossier;
  const fs::path f = dossier / "en_service";
  MarqueLancement marque(f);
  marque.terminer();
  EXPECT_FALSE(fs::exists(f));
  // The run that restarted this one has named itself since.
  MarqueLancement ancienne(f);
  std::ofstream(f) << R"({"pid": 1})";
  ancienne.terminer();
  EXPECT_TRUE(fs::exists(f));
}

}  // namespace
}  // namespace qw::fenetre
