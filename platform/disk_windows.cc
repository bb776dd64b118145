#include "platform/disk_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/process.h"
#include "platform/system_reason_windows.h"
#include "platform/temporary_file.h"

namespace norvane {

namespace {

// A piece of at most 1 GiB fits a DWORD.
constexpr size_t kMaxPiece = size_t{1} << 30;

// The longest name of one entry in a directory.
constexpr size_t kNameLimit = 255;

// The system's words for an error code, or its number when it has none.
std::string reason(DWORD error) {
  std::string words = system_words(error);
  return words.empty() ? "error " + std::to_string(error) : words;
}

class WindowsReadable : public ReadableFile {
 public:
  explicit WindowsReadable(HANDLE handle)
      : handle_(handle), regular_(GetFileType(handle) == FILE_TYPE_DISK) {}
  ~WindowsReadable() override { CloseHandle(handle_); }

  Status read(char* buffer, size_t size, size_t* got) override {
    *got = 0;
    if (!failure_.ok()) return failure_;
    DWORD read = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(std::min(size, kMaxPiece)), &read, nullptr)) {
      // A pipe whose writer has gone has ended.
      if (GetLastError() != ERROR_BROKEN_PIPE) failure_ = Status::failed(reason(GetLastError()));
      return failure_;
    }
    *got = read;
    return failure_;
  }

  bool regular() const override { return regular_; }

 private:
  HANDLE handle_;
  bool regular_;
  Status failure_;
};

// Writes go straight to the handle in large pieces; the callers hand over
// whole texts, so no buffering is needed here.
class WindowsFile : public WritableFile {
 public:
  // close() moves the temporary file over `target`, with the attributes
  // of the file it replaces (INVALID_FILE_ATTRIBUTES for none).
  WindowsFile(HANDLE handle, std::string target, std::string temporary, DWORD attributes)
      : handle_(handle),
        target_(std::move(target)),
        temporary_(std::move(temporary)),
        attributes_(attributes) {}

  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!committed_) DeleteFileA(temporary_.c_str());
  }

  Status append(std::string_view bytes) override {
    while (ok() && !bytes.empty()) {
      const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kMaxPiece));
      DWORD wrote = 0;
      if (!WriteFile(handle_, bytes.data(), piece, &wrote, nullptr) || wrote == 0) {
        fail(wrote == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError());
        break;
      }
      bytes.remove_prefix(wrote);
      written_ += wrote;
    }
    return failure_;
  }

  // The file is made that long, so that its clusters are taken, and the
  // writes go on from where they were; close() cuts it back to what was
  // written.
  Status reserve(size_t size) override {
    if (!ok()) return failure_;
    if (!end_at(std::max<uint64_t>(size, written_)) || !move_to(written_)) fail(GetLastError());
    reserved_ = true;
    return failure_;
  }

  Status close() override {
    // A file closed once is finished with.
    if (handle_ == INVALID_HANDLE_VALUE)
      return ok() ? Status::failed(reason(ERROR_INVALID_HANDLE)) : failure_;
    if (ok() && reserved_ && !end_at(written_)) fail(GetLastError());
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (ok() && !FlushFileBuffers(handle)) fail(GetLastError());
    if (!CloseHandle(handle) && ok()) fail(GetLastError());
    if (!ok()) return failure_;
    if (attributes_ != INVALID_FILE_ATTRIBUTES &&
        !SetFileAttributesA(temporary_.c_str(), attributes_ & kKeptAttributes))
      fail(GetLastError());
    else if (!MoveFileExA(temporary_.c_str(), target_.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      fail(GetLastError());
    else
      committed_ = true;
    return failure_;
  }

 private:
  // What a replaced file keeps: a file read-only is never replaced.
  static constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                           FILE_ATTRIBUTE_ARCHIVE |
                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

  bool ok() const { return failure_.ok(); }
  void fail(DWORD error) {
    if (ok()) failure_ = Status::failed(reason(error));
  }

  bool move_to(uint64_t offset) {
    LARGE_INTEGER at = {};
    at.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN);
  }
  bool end_at(uint64_t size) { return move_to(size) && SetEndOfFile(handle_); }

  HANDLE handle_;
  std::string target_;
  std::string temporary_;
  DWORD attributes_;
  Status failure_;  // the first failure
  uint64_t written_ = 0;
  bool reserved_ = false;
  bool committed_ = false;
};

// No such file, or no such directory, drive or network share on its path;
// a name that no file can have ("ord?") names no file either.
bool is_missing(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME: return true;
    default: return false;
  }
}

// Opening failed: missing when the file, or what its path goes through, is
// not there.
Status opening_failure(DWORD error) {
  return is_missing(error) ? Status::missing(reason(error)) : Status::failed(reason(error));
}

}  // namespace

std::unique_ptr<ReadableFile> WindowsDisk::open_file(const std::string& path, Status* status) {
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A directory cannot be opened as a file and counts as unreadable.
  if (handle == INVALID_HANDLE_VALUE) {
    *status = opening_failure(GetLastError());
    return nullptr;
  }
  *status = Status();
  return std::make_unique<WindowsReadable>(handle);
}

Status WindowsDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return opening_failure(GetLastError());
  Status status;
  do {
    std::string name = entry.cFileName;
    if (name != "." && name != "..") names->push_back(std::move(name));
  } while (FindNextFileA(find, &entry));
  if (GetLastError() != ERROR_NO_MORE_FILES) status = Status::failed(reason(GetLastError()));
  FindClose(find);
  return status;
}

std::unique_ptr<WritableFile> WindowsDisk::create_file(const std::string& path, Status* status) {
  // A read-only file is not to be written, so it is not replaced.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A file that is there but cannot be looked at is not taken for a new
  // one: its attributes would be lost.
  if (attributes == INVALID_FILE_ATTRIBUTES && GetLastError() != ERROR_FILE_NOT_FOUND &&
      GetLastError() != ERROR_PATH_NOT_FOUND) {
    *status = Status::failed(reason(GetLastError()));
    return nullptr;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    *status = Status::failed(reason(ERROR_ACCESS_DENIED));
    return nullptr;
  }
  const bool replaces =
      attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  // The temporary file lies in the target's directory, so that the final
  // move stays on one volume. Its name is the target's with the process id
  // and a count after it, the target's own name cut short where the whole
  // would pass the name limit. A name already taken is passed over.
  static unsigned count = 0;
  const size_t separator = path.find_last_of("/\\:");
  const size_t own_start = separator == std::string::npos ? 0 : separator + 1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary =
        path.substr(0, own_start) +
        temporary_name(std::string_view(path).substr(own_start), kNameLimit, process_id(), count++);
    HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      *status = Status();
      return std::make_unique<WindowsFile>(handle, path, std::move(temporary),
                                           replaces ? attributes : INVALID_FILE_ATTRIBUTES);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      *status = Status::failed(reason(error));
      return nullptr;
    }
  }
  *status = Status::failed(reason(ERROR_FILE_EXISTS));
  return nullptr;
}

char WindowsDisk::separator() const { return '\\'; }

// One file when both open and are on one volume with one file index.
bool WindowsDisk::same_file(const std::string& first, const std::string& second) {
  auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
    HANDLE handle =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(handle, info);
    CloseHandle(handle);
    return known;
  };
  BY_HANDLE_FILE_INFORMATION a = {}, b = {};
  return identity(first, &a) && identity(second, &b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Windows itself finds a file whatever its letter case.
std::string WindowsDisk::resolve_letter_case(const std::string& path) { return path; }

namespace {

Status done_or_reason(BOOL done) { return done ? Status() : opening_failure(GetLastError()); }

}  // namespace

// A link (a reparse point) is opened, which follows it, to learn what it
// leads to.
Status WindowsDisk::look_at(const std::string& path, EntryInfo* info) {
  *info = EntryInfo();
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return is_missing(error) ? Status() : Status::failed(reason(error));
  }
  auto kind_of = [](DWORD attributes) {
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? EntryInfo::Kind::kDirectory
                                                 : EntryInfo::Kind::kFile;
  };
  info->owned = true;
  info->mode = attributes & FILE_ATTRIBUTE_READONLY ? 0444 : 0666;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    info->kind = info->followed = kind_of(attributes);
    return Status();
  }
  info->kind = EntryInfo::Kind::kLink;
  HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_CANT_RESOLVE_FILENAME && !is_missing(error))
      return Status::failed(reason(error));
    info->followed = is_missing(error) ? EntryInfo::Kind::kMissing : EntryInfo::Kind::kLink;
    return Status();
  }
  BY_HANDLE_FILE_INFORMATION found = {};
  const bool known = GetFileInformationByHandle(handle, &found);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (!known) return Status::failed(reason(error));
  info->followed = kind_of(found.dwFileAttributes);
  return Status();
}

Status WindowsDisk::make_directory(const std::string& path) {
  return done_or_reason(CreateDirectoryA(path.c_str(), nullptr));
}

Status WindowsDisk::remove(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_DIRECTORY)
    return done_or_reason(RemoveDirectoryA(path.c_str()));
  return done_or_reason(DeleteFileA(path.c_str()));
}

Status WindowsDisk::link(const std::string& existing, const std::string& path) {
  return done_or_reason(CreateHardLinkA(path.c_str(), existing.c_str(), nullptr));
}

Status WindowsDisk::set_mode(const std::string& path, unsigned mode) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return opening_failure(GetLastError());
  const DWORD changed = mode & 0200 ? attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)
                                    : attributes | FILE_ATTRIBUTE_READONLY;
  return done_or_reason(SetFileAttributesA(path.c_str(), changed));
}

Status WindowsDisk::rename(const std::string& from, const std::string& to) {
  return done_or_reason(MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
}

Status WindowsDisk::exchange(const std::string&, const std::string&) {
  return Status::failed(reason(ERROR_NOT_SUPPORTED));
}

std::unique_ptr<DirectoryHold> WindowsDisk::hold_directory(const std::string&, Status* status,
                                                           bool* held_already) {
  *held_already = false;
  *status = Status::failed(reason(ERROR_NOT_SUPPORTED));
  return nullptr;
}

}  // namespace norvane
