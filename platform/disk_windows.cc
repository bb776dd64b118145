#include "platform/disk_windows.h"

#include <windows.h>

#include <algorithm>
#include <random>

namespace {

// A piece of at most 1 GiB fits a DWORD.
constexpr size_t kMaxPiece = size_t{1} << 30;

// Writes go straight to the handle in large pieces; the callers hand over
// whole texts, so no buffering is needed here.
class WindowsFile : public WritableFile {
 public:
  // close() moves the temporary file over `target`.
  WindowsFile(HANDLE handle, std::string target, std::string temporary)
      : handle_(handle), target_(std::move(target)), temporary_(std::move(temporary)) {}

  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!committed_) DeleteFileA(temporary_.c_str());
  }

  bool append(std::string_view bytes) override {
    while (ok_ && !bytes.empty()) {
      const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kMaxPiece));
      DWORD wrote = 0;
      if (!WriteFile(handle_, bytes.data(), piece, &wrote, nullptr) || wrote == 0) {
        ok_ = false;
        break;
      }
      bytes.remove_prefix(wrote);
    }
    return ok_;
  }

  bool close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (ok_ && !FlushFileBuffers(handle)) ok_ = false;
    if (!CloseHandle(handle)) ok_ = false;
    if (!ok_) return false;
    if (!MoveFileExA(temporary_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return false;
    committed_ = true;
    return true;
  }

 private:
  HANDLE handle_;
  std::string target_;
  std::string temporary_;
  bool ok_ = true;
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
    case ERROR_INVALID_NAME:
      return true;
    default:
      return false;
  }
}

// Six letters or digits, as mkstemp puts after a name.
std::string random_suffix(std::mt19937& random) {
  static const char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[pick(random)];
  return suffix;
}

}  // namespace

ReadStatus WindowsDisk::read_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A directory cannot be opened as a file and counts as unreadable.
  if (handle == INVALID_HANDLE_VALUE)
    return is_missing(GetLastError()) ? ReadStatus::kMissing : ReadStatus::kUnreadable;
  char buffer[65536];
  ReadStatus status = ReadStatus::kOk;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
      status = ReadStatus::kUnreadable;
      break;
    }
    if (got == 0) break;
    bytes->append(buffer, got);
  }
  CloseHandle(handle);
  return status;
}

ReadStatus WindowsDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE)
    return is_missing(GetLastError()) ? ReadStatus::kMissing : ReadStatus::kUnreadable;
  ReadStatus status = ReadStatus::kOk;
  do {
    std::string name = entry.cFileName;
    if (name != "." && name != "..") names->push_back(std::move(name));
  } while (FindNextFileA(find, &entry));
  if (GetLastError() != ERROR_NO_MORE_FILES) status = ReadStatus::kUnreadable;
  FindClose(find);
  return status;
}

std::unique_ptr<WritableFile> WindowsDisk::create_file(const std::string& path) {
  // A read-only file is not to be written, so it is not replaced.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return nullptr;
  // The temporary file lies in the target's directory, so that the final
  // move stays on one volume. A name already taken is drawn again.
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = path + "." + random_suffix(random);
    HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
      return std::make_unique<WindowsFile>(handle, path, std::move(temporary));
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}

// Windows itself finds a file whatever its letter case.
std::string WindowsDisk::resolve_letter_case(const std::string& path) { return path; }
