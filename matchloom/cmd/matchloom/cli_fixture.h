/*
 * Each test gets a fresh folder, in which run feeds the standard input from a file, starts the
 * program through the shell and reads both output streams back from files.
 */
#pragma once
// The built program run in a folder of its own: its output, errors and exit code.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace matchloom::cmd::testing {

namespace fs = std::filesystem;

struct Outcome {
  std::string out;
  std::string err;
  int code = -1;
};

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped one
  // and reopens: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class MatchloomCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("matchloom_cli_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // program starts.
    std::ofstream(dir / "stdin", std::ios::binary) << input;
    std::string cmd = "cd ";
    cmd += quoted(dir.string());
    cmd += " && ";
    cmd += quoted(MATCHLOOM_BIN);
    for (const auto& a : args) {
      cmd += ' ';
      cmd += quoted(a);
    }
    // These names are relative and resolve after the cd, inside `dir`.
    cmd += " <stdin >stdout 2>stderr";
    int status = std::system(cmd.c_str());
    return {slurp(dir / "stdout"), slurp(dir / "stderr"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }
  static std::string repo(const std::string& rel) { return (fs::path(REPO_ROOT) / rel).string(); }
  fs::path dir;
};

}  // namespace matchloom::cmd::testing
