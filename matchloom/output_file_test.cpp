/*
 * Exercises the output file against a real folder, checking both the text and the number of
 * entries, since a forgotten temporary file would show only in the latter. The fixture gives the
 * tests a folder of their own and a helper that runs the normal sequence of Open, Stream and
 * Commit.
 */
#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "errors.h"
#include "test_files.h"

namespace matchloom {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("matchloom_output_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier, broken-off run may have left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  static void write(const fs::path& p, const std::string& text) {
    OutputFile f(p.string());
    f.Open();
    f.Stream() << text;
    f.Commit();
  }
  fs::path dir;
};

// The old text stays until the new one is complete; the file keeps its mode; nothing is left beside it.
TEST_F(OutputFileTest, ReplacesWholeOrNotAtAll) {
  const auto p = dir / "out.txt";
  writeFile(p, "old");
  ::chmod(p.c_str(), 0640);
  {
    // The inner scope ends without Commit, so the destructor has to remove the temporary file.
    OutputFile f(p.string());
    f.Open();
    f.Stream() << "abandoned";
  }
  EXPECT_EQ(readFile(p), "old");
  EXPECT_EQ(entries(), 1u);
  write(p, "new");
  EXPECT_EQ(readFile(p), "new");
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  // The temporary file starts with mkstemp's own mode, so 0640 survives only because Open copies
  // it over.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), 1u);
}

// A link is written through, and stays a link; a device is written in place.
TEST_F(OutputFileTest, LinksAndDevices) {
  writeFile(dir / "target.txt", "old");
  // The link is relative, so it is resolved from its own folder and not from the working
  // directory.
  fs::create_symlink("target.txt", dir / "link.txt");
  write(dir / "link.txt", "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(readFile(dir / "target.txt"), "new");
  // Just the link and its target: the temporary file was renamed over the target.
  EXPECT_EQ(entries(), 2u);
  write("/dev/null", "nothing");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(OutputFileTest, UncreatableNamesGiveTheSystemsReason) {
  // The folder is refused by the check on its kind, the second name when the temporary file cannot
  // be made in a folder that does not exist.
  const std::pair<fs::path, std::string> cases[] = {{dir, "Is a directory"},
                                                    {dir / "no" / "x.txt", "No such file or directory"}};
  for (const auto& [path, reason] : cases) {
    OutputFile f(path.string());
    try {
      f.Open();
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), reason);
    }
  }
  // A failed Open must leave nothing behind either.
  EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace matchloom
