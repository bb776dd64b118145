#include "testing/memory_disk.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds the text until close(), as the real disk's temporary file does.
class MemoryFile : public WritableFile {
 public:
  MemoryFile(MemoryDisk& disk, std::string path)
      : disk_(disk),
        path_(std::move(path)),
        failure_(disk_.failing_writes.count(path_) ? MemoryDisk::kFull : "") {}

  bool append(std::string_view bytes) override {
    if (failure_.empty() && disk_.filled_later.count(path_)) failure_ = MemoryDisk::kFull;
    if (!failure_.empty()) return false;
    pending_.append(bytes);
    return true;
  }

  bool reserve(size_t) override { return failure_.empty(); }

  bool close() override {
    if (closed_) return false;
    closed_ = true;
    if (!failure_.empty()) return false;
    disk_.files[path_] = pending_;
    return true;
  }

  std::string failure() const override { return failure_; }

 private:
  MemoryDisk& disk_;
  std::string path_;
  std::string failure_;  // set when writes fail
  std::string pending_;
  bool closed_ = false;
};

// A copy of the file's bytes, read in pieces.
class MemoryReadable : public ReadableFile {
 public:
  explicit MemoryReadable(std::string bytes) : bytes_(std::move(bytes)) {}

  size_t read(char* buffer, size_t size) override {
    size_t piece = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, piece);
    at_ += piece;
    return piece;
  }

  bool regular() const override { return true; }
  std::string failure() const override { return ""; }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

}  // namespace

ReadStatus MemoryDisk::status_of(const std::string& path) {
  if (!files.count(path)) {
    failure_ = "No such file or directory";
    return ReadStatus::kMissing;
  }
  if (unreadable.count(path)) {
    failure_ = kRefused;
    return ReadStatus::kUnreadable;
  }
  return ReadStatus::kOk;
}

ReadStatus MemoryDisk::read_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  ReadStatus status = status_of(path);
  if (status == ReadStatus::kOk) *bytes = files[path];
  return status;
}

std::unique_ptr<ReadableFile> MemoryDisk::open_file(const std::string& path,
                                                    ReadStatus* status) {
  *status = status_of(path);
  if (*status != ReadStatus::kOk) return nullptr;
  return std::make_unique<MemoryReadable>(files[path]);
}

ReadStatus MemoryDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  // A directory is there when some file lies below it.
  const std::string prefix = path + "/";
  std::string last;
  for (auto it = files.lower_bound(prefix); it != files.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    std::string name = it->first.substr(prefix.size(), it->first.find('/', prefix.size()) -
                                                           prefix.size());
    if (name != last) names->push_back(name);
    last = name;
  }
  return names->empty() ? ReadStatus::kMissing : ReadStatus::kOk;
}

std::unique_ptr<WritableFile> MemoryDisk::create_file(const std::string& path) {
  if (uncreatable.count(path)) {
    failure_ = kRefused;
    return nullptr;
  }
  return std::make_unique<MemoryFile>(*this, path);
}

bool MemoryDisk::same_file(const std::string& first, const std::string& second) {
  return first == second && files.count(first);
}

// Names are matched exactly, as on Windows.
std::string MemoryDisk::resolve_letter_case(const std::string& path) { return path; }
