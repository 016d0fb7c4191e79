// Tests only: a picture of an edition as headless Chromium shows it, saved under build/captures/qovi/.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qovi::db::test {

// The build tree that holds this test program.
inline std::filesystem::path dossier_build() {
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  while (!p.empty() && p != p.root_path() && !std::filesystem::exists(p / "CMakeCache.txt"))
    p = p.parent_path();
  return p;
}

// Runs the browser without a shell, so that no path is read as a command.
inline void capturer_page(const std::filesystem::path& page, const std::string& nom, int largeur = 1280,
                          int hauteur = 1024) {
  const auto dossier = dossier_build() / "captures" / "qovi";
  std::filesystem::create_directories(dossier);
  const auto png = dossier / (nom + ".png");
  std::filesystem::remove(png);
  std::vector<std::string> args = {"chromium",
                                   "--headless=new",
                                   "--no-sandbox",
                                   "--disable-gpu",
                                   "--hide-scrollbars",
                                   "--window-size=" + std::to_string(largeur) + "," + std::to_string(hauteur),
                                   "--screenshot=" + png.string(),
                                   "file://" + std::filesystem::absolute(page).string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int nul = open("/dev/null", O_WRONLY);  // the browser's own chatter
    dup2(nul, 1);
    dup2(nul, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int etat = 0;
  waitpid(pid, &etat, 0);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << nom;
  EXPECT_TRUE(std::filesystem::exists(png)) << png;
}

}  // namespace qovi::db::test
