#include "platform/disk_posix.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/output_place.h"
#include "platform/process.h"
#include "platform/temporary_file.h"
#include "text/letter_case.h"

namespace norvane {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Opening failed: missing when the file, or a directory on its path, is not
// there.
Status opening_failure(int error) {
  return error == ENOENT || error == ENOTDIR ? Status::missing(reason(error))
                                             : Status::failed(reason(error));
}

// A file closed once is finished with.
Status closed_already() { return Status::failed(reason(EBADF)); }

// The temporary files being written, for the handler of the signals that
// end the program: it removes them and then lets the signal end the
// program as it would have. A path is entered and cleared with these
// signals blocked, so that the handler never meets a file half made.
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
std::atomic<const char*> g_in_progress[4];

void on_ending_signal(int signal_number) {
  for (std::atomic<const char*>& slot : g_in_progress)
    if (const char* path = slot.load()) ::unlink(path);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);  // delivered once this handler returns
}

// Installed with the first temporary file. A signal that the program was
// started with ignored (as nohup does) stays ignored, and one that another
// part of the program handles keeps its handler.
void install_ending_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal_number : kEndingSignals) {
    struct sigaction now = {};
    if (sigaction(signal_number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

// Holds the ending signals back for as long as it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
    sigprocmask(SIG_BLOCK, &ending, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A slot of g_in_progress for `path`; -1 when all are taken, and then a
// signal leaves that file behind.
int enter_in_progress(const char* path) {
  for (size_t i = 0; i < std::size(g_in_progress); ++i) {
    const char* none = nullptr;
    if (g_in_progress[i].compare_exchange_strong(none, path)) return static_cast<int>(i);
  }
  return -1;
}

void clear_in_progress(int slot) {
  if (slot >= 0) g_in_progress[slot].store(nullptr);
}

class PosixReadable : public ReadableFile {
 public:
  PosixReadable(int fd, bool regular) : fd_(fd), regular_(regular) {}
  ~PosixReadable() override { ::close(fd_); }

  Status read(char* buffer, size_t size, size_t* got) override {
    *got = 0;
    if (!failure_.ok()) return failure_;
    for (;;) {
      ssize_t read = ::read(fd_, buffer, size);
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) failure_ = Status::failed(reason(errno));
      if (read > 0) *got = static_cast<size_t>(read);
      return failure_;
    }
  }

  bool regular() const override { return regular_; }

 private:
  int fd_;
  bool regular_;
  Status failure_;
};

// Writes go straight to the descriptor in large pieces; the callers hand
// over whole texts, so no buffering is needed here.
class PosixFile : public WritableFile {
 public:
  // close() moves the temporary file over `target`. Made with the ending
  // signals held, it enters the temporary file for their handler.
  PosixFile(int fd, std::string target, std::string temporary)
      : fd_(fd),
        target_(std::move(target)),
        temporary_(std::move(temporary)),
        slot_(enter_in_progress(temporary_.c_str())) {}

  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
    SignalsHeld held;
    if (!committed_) ::unlink(temporary_.c_str());
    clear_in_progress(slot_);
  }

  Status append(std::string_view bytes) override {
    while (ok() && !bytes.empty()) {
      ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        // A write that takes nothing and says nothing is a full disk.
        fail(wrote < 0 ? errno : ENOSPC);
        break;
      }
      bytes.remove_prefix(static_cast<size_t>(wrote));
      written_ += static_cast<off_t>(wrote);
    }
    return failure_;
  }

  // The file grows to `size` at once; close() cuts it back to what was
  // written.
  Status reserve(size_t size) override {
    if (!ok()) return failure_;
    int error = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
    if (error != 0) fail(error);
    reserved_ = true;
    return failure_;
  }

  Status close() override { return finish(true); }
  Status close_unsynced() override { return finish(false); }

 private:
  // `synced`: on the disk before the name moves, so that a crash leaves
  // the old file or the whole new one; otherwise only its writing begun.
  Status finish(bool synced) {
    if (fd_ < 0) return ok() ? closed_already() : failure_;
    int fd = fd_;
    fd_ = -1;
    if (ok() && reserved_ && ::ftruncate(fd, written_) != 0) fail(errno);
    if (ok() && synced && ::fsync(fd) != 0) fail(errno);
    if (ok() && !synced && ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) fail(errno);
    if (::close(fd) != 0 && ok()) fail(errno);
    if (!ok()) return failure_;
    SignalsHeld held;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      fail(errno);
      return failure_;
    }
    committed_ = true;
    clear_in_progress(slot_);
    slot_ = -1;
    return failure_;
  }

  bool ok() const { return failure_.ok(); }
  void fail(int error) {
    if (ok()) failure_ = Status::failed(reason(error));
  }

  int fd_;
  std::string target_;
  std::string temporary_;
  int slot_;
  Status failure_;  // the first failure
  off_t written_ = 0;
  bool reserved_ = false;
  bool committed_ = false;
};

// The longest name the directory of `path` takes for one of its entries.
size_t name_limit(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

// The temporary file lies in the target's directory, so that the final
// rename stays on one file system. Its name is the target's with the
// process id and a count after it, so that no two runs and no two files of
// one run meet; where that would pass the directory's name limit, the
// target's own name is cut short first. A name left by an earlier run that
// was killed is passed over. The file is created as any new file is, rw for
// all less the umask, and then given the permissions of the file it is to
// replace.
int create_temporary(const std::string& path, const struct stat* replaced, std::string* name,
                     Status* failure) {
  static unsigned count = 0;
  const size_t slash = path.rfind('/');
  const size_t own_start = slash == std::string::npos ? 0 : slash + 1;
  const size_t limit = name_limit(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name->assign(path, 0, own_start);
    name->append(
        temporary_name(std::string_view(path).substr(own_start), limit, process_id(), count++));
    int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *failure = Status::failed(reason(errno));
      return -1;
    }
    if (replaced && ::fchmod(fd, replaced->st_mode & 0777) != 0) {
      *failure = Status::failed(reason(errno));
      ::close(fd);
      ::unlink(name->c_str());
      return -1;
    }
    return fd;
  }
  *failure = Status::failed(reason(EEXIST));
  return -1;
}

}  // namespace

std::unique_ptr<ReadableFile> PosixDisk::open_file(const std::string& path, Status* status) {
  // Opened without waiting, so that a named pipe that nobody writes does
  // not hold the run; reads then wait as usual.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *status = opening_failure(errno);
    return nullptr;
  }
  struct stat info = {};
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || ::fstat(fd, &info) != 0) {
    *status = Status::failed(reason(errno));
    ::close(fd);
    return nullptr;
  }
  *status = Status();
  return std::make_unique<PosixReadable>(fd, S_ISREG(info.st_mode));
}

Status PosixDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return opening_failure(errno);
  Status status;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) status = Status::failed(reason(errno));
      break;
    }
    std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  ::closedir(dir);
  return status;
}

std::unique_ptr<WritableFile> PosixDisk::create_file(const std::string& path, Status* status) {
  struct stat replaced = {};
  const bool found = ::stat(path.c_str(), &replaced) == 0;
  // A file that is there but cannot be looked at is not taken for a new
  // one: its permissions would be lost.
  if (!found && errno != ENOENT) {
    *status = Status::failed(reason(errno));
    return nullptr;
  }
  if (Status refused = output_place_refusal(path); !refused.ok()) {
    *status = refused;
    return nullptr;
  }
  // A file that could not be opened for writing is not replaced either.
  if (found && ::access(path.c_str(), W_OK) != 0) {
    *status = Status::failed(reason(errno));
    return nullptr;
  }
  const bool replaces = found && S_ISREG(replaced.st_mode);
  std::string temporary;
  // Held from the temporary file's creation until its handler knows it.
  SignalsHeld held;
  int fd = create_temporary(path, replaces ? &replaced : nullptr, &temporary, status);
  if (fd < 0) return nullptr;
  *status = Status();
  install_ending_handlers();
  return std::make_unique<PosixFile>(fd, path, std::move(temporary));
}

Status PosixDisk::make_durable(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return opening_failure(errno);
  Status status;
  if (::fsync(fd) != 0) status = Status::failed(reason(errno));
  ::close(fd);
  return status;
}

char PosixDisk::separator() const { return '/'; }

bool PosixDisk::same_file(const std::string& first, const std::string& second) {
  struct stat a = {}, b = {};
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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
    if (::stat((directory + candidate).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) continue;
    found = directory + candidate;
    ++matches;
  }
  ::closedir(entries);
  return matches == 1 ? found : path;
}

namespace {

Status done_or_reason(int result) { return result == 0 ? Status() : opening_failure(errno); }

}  // namespace

namespace {

EntryInfo::Kind kind_of(mode_t mode) {
  return S_ISLNK(mode)   ? EntryInfo::Kind::kLink
         : S_ISREG(mode) ? EntryInfo::Kind::kFile
         : S_ISDIR(mode) ? EntryInfo::Kind::kDirectory
                         : EntryInfo::Kind::kOther;
}

}  // namespace

Status PosixDisk::look_at(const std::string& path, EntryInfo* info) {
  *info = EntryInfo();
  struct stat status = {};
  if (::lstat(path.c_str(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Status() : Status::failed(reason(errno));
  info->kind = info->followed = kind_of(status.st_mode);
  info->owned = status.st_uid == ::geteuid();
  info->mode = status.st_mode & 07777;
  if (info->kind != EntryInfo::Kind::kLink) return Status();
  if (::stat(path.c_str(), &status) == 0) {
    info->followed = kind_of(status.st_mode);
  } else if (errno == ENOENT || errno == ENOTDIR) {
    info->followed = EntryInfo::Kind::kMissing;
  } else if (errno != ELOOP) {
    return Status::failed(reason(errno));
  }
  return Status();
}

Status PosixDisk::make_directory(const std::string& path) {
  return done_or_reason(::mkdir(path.c_str(), 0777));
}

Status PosixDisk::remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return Status();
  if (errno != EISDIR && errno != EPERM) return opening_failure(errno);
  return done_or_reason(::rmdir(path.c_str()));
}

Status PosixDisk::link(const std::string& existing, const std::string& path) {
  return done_or_reason(::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, path.c_str(), 0));
}

Status PosixDisk::set_mode(const std::string& path, unsigned mode) {
  struct stat status = {};
  if (::lstat(path.c_str(), &status) != 0) return opening_failure(errno);
  // A link's own mode means nothing, and its target is not the link.
  if (S_ISLNK(status.st_mode)) return Status::failed(reason(ELOOP));
  return done_or_reason(::chmod(path.c_str(), static_cast<mode_t>(mode)));
}

Status PosixDisk::rename(const std::string& from, const std::string& to) {
  return done_or_reason(::rename(from.c_str(), to.c_str()));
}

Status PosixDisk::exchange(const std::string& first, const std::string& second) {
  return done_or_reason(
      ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE));
}

namespace {

// The lock lives as long as the descriptor it was taken on.
class PosixHold : public DirectoryHold {
 public:
  explicit PosixHold(int fd) : fd_(fd) {}
  ~PosixHold() override { ::close(fd_); }
  PosixHold(const PosixHold&) = delete;
  PosixHold& operator=(const PosixHold&) = delete;

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<DirectoryHold> PosixDisk::hold_directory(const std::string& path, Status* status,
                                                         bool* held_already) {
  *held_already = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *status = opening_failure(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *held_already = errno == EWOULDBLOCK;
    *status = Status::failed(reason(errno));
    ::close(fd);
    return nullptr;
  }
  *status = Status();
  return std::make_unique<PosixHold>(fd);
}

}  // namespace norvane
