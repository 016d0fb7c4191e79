#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "errors.h"

namespace matchloom {

namespace {

[[noreturn]] void fail(int error) { throw Error(std::strerror(error)); }

// The mode a new file gets from a plain open (0666 less the process mask).
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

void OutputFile::Open() {
  struct stat st {};
  mode_t mode = newFileMode();
  target_ = path_;
  bool inPlace = false;
  if (::stat(path_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fail(EISDIR);
    if (!S_ISREG(st.st_mode)) {
      inPlace = true;
    } else {
      // Renaming over a file one may not write would bypass its permission.
      if (::access(path_.c_str(), W_OK) != 0) fail(errno);
      mode = st.st_mode & 07777;
      char resolved[PATH_MAX];
      if (::realpath(path_.c_str(), resolved) != nullptr) target_ = resolved;
    }
  } else if (::lstat(path_.c_str(), &st) == 0) {
    inPlace = true;  // a link to a file still to be made: made through the link, as a plain write does
  }
  if (!inPlace) {
    std::string name = folderOf(target_) + "/." + baseOf(target_) + ".XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    fd_ = ::mkstemp(buffer.data());
    if (fd_ >= 0) {
      temp_ = buffer.data();
      if (::fchmod(fd_, mode) != 0) {
        const int error = errno;
        discard();
        fail(error);
      }
      return;
    }
    // A folder one may not write, holding a file one may: the file is written in place, as before.
    if (errno != EACCES && errno != EPERM && errno != EROFS) fail(errno);
    if (::access(path_.c_str(), W_OK) != 0) fail(EACCES);
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(errno);
}

void OutputFile::Commit() {
  if (fd_ < 0) throw Error("output file not open");
  const std::string text = text_.str();
  int error = 0;
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = n < 0 ? errno : EIO;
    else
      done += static_cast<std::size_t>(n);
  }
  // The data reaches the disk before the name moves, so that a crash leaves the old file or the new one.
  if (error == 0 && !temp_.empty() && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && !temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    discard();
    fail(error);
  }
  temp_.clear();
}

}  // namespace matchloom
