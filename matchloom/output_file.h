#pragma once
// An output file that is either written whole or left as it was: the text is gathered in memory, written
// under a temporary name beside the file and renamed over it at the end, so that a failed or interrupted
// run never leaves a truncated file (the tournament file itself, when it was named by mistake).
#include <sstream>
#include <string>

namespace matchloom {

class OutputFile {
 public:
  explicit OutputFile(std::string path) : path_(std::move(path)) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the temporary file when Commit did not run.
  ~OutputFile();

  // Makes the temporary file; throws Error with the system's reason (a folder, a file that cannot be
  // written). A name that is no regular file (a device, a pipe) is opened in place, as a plain write does.
  void Open();
  std::ostream& Stream() { return text_; }
  // Writes the text, flushes it to the disk and puts the file in place; throws Error with the system's
  // reason, the file named by the path then being left as it was.
  void Commit();

 private:
  void discard();

  std::string path_;
  std::string target_;  // the file the path leads to (a symbolic link's target)
  std::string temp_;    // empty when written in place
  int fd_ = -1;
  std::ostringstream text_;
};

}  // namespace matchloom
