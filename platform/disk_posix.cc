#include "platform/disk_posix.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

// Writes go straight to the descriptor in large pieces; the callers hand
// over whole texts, so no buffering is needed here.
class PosixFile : public WritableFile {
 public:
  // close() moves the temporary file over `target`.
  PosixFile(int fd, std::string target, std::string temporary)
      : fd_(fd), target_(std::move(target)), temporary_(std::move(temporary)) {}

  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }

  bool append(std::string_view bytes) override {
    while (ok_ && !bytes.empty()) {
      ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        ok_ = false;
        break;
      }
      bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return ok_;
  }

  bool close() override {
    if (fd_ < 0) return false;
    int fd = fd_;
    fd_ = -1;
    if (ok_ && ::fsync(fd) != 0) ok_ = false;
    if (::close(fd) != 0) ok_ = false;
    if (!ok_) return false;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    return true;
  }

 private:
  int fd_;
  std::string target_;
  std::string temporary_;
  bool ok_ = true;
  bool committed_ = false;
};

// The temporary file lies in the target's directory, so that the final
// rename stays on one file system. Its name carries the process id and a
// count, so that no two runs meet; a name left by an earlier run that was
// killed is passed over.
int create_temporary(const std::string& path, std::string* name) {
  static unsigned count = 0;
  const std::string stem = path + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_string(count++);
    // Created as any new file is, rw for all less the umask.
    int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

ReadStatus PosixDisk::read_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing
                                               : ReadStatus::kUnreadable;
  char buffer[65536];
  ReadStatus status = ReadStatus::kOk;
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) status = ReadStatus::kUnreadable;
    if (got <= 0) break;
    bytes->append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return status;
}

ReadStatus PosixDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr)
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing
                                               : ReadStatus::kUnreadable;
  ReadStatus status = ReadStatus::kOk;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) status = ReadStatus::kUnreadable;
      break;
    }
    std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  ::closedir(dir);
  return status;
}

std::unique_ptr<WritableFile> PosixDisk::create_file(const std::string& path) {
  // A file that could not be opened for writing is not replaced either.
  if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) return nullptr;
  std::string temporary;
  int fd = create_temporary(path, &temporary);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixFile>(fd, path, std::move(temporary));
}

namespace {

// Only A to Z have another letter case.
bool same_ignoring_case(const std::string& a, const std::string& b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string PosixDisk::resolve_letter_case(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(directory.size());
  DIR* entries = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!entries) return path;
  std::string found;
  int matches = 0;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string candidate = entry->d_name;
    // The exact name, when it is there, is the one.
    if (candidate == name) {
      matches = 0;
      break;
    }
    if (!same_ignoring_case(candidate, name)) continue;
    // A directory of that name is no file to be found.
    struct stat status;
    if (::stat((directory + candidate).c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      continue;
    found = directory + candidate;
    ++matches;
  }
  ::closedir(entries);
  return matches == 1 ? found : path;
}
