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
        failure_(disk_.failing_writes.count(path_) ? Status::failed(MemoryDisk::kFull) : Status()) {
  }

  Status append(std::string_view bytes) override {
    if (failure_.ok() && disk_.filled_later.count(path_))
      failure_ = Status::failed(MemoryDisk::kFull);
    if (failure_.ok()) pending_.append(bytes);
    return failure_;
  }

  Status reserve(size_t) override { return failure_; }

  Status close() override {
    if (closed_) return failure_.ok() ? Status::failed(MemoryDisk::kClosed) : failure_;
    closed_ = true;
    if (failure_.ok()) disk_.files[path_] = pending_;
    return failure_;
  }

 private:
  MemoryDisk& disk_;
  std::string path_;
  Status failure_;  // set when writes fail
  std::string pending_;
  bool closed_ = false;
};

// A copy of the file's bytes, read in pieces.
class MemoryReadable : public ReadableFile {
 public:
  explicit MemoryReadable(std::string bytes) : bytes_(std::move(bytes)) {}

  Status read(char* buffer, size_t size, size_t* got) override {
    *got = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, *got);
    at_ += *got;
    return Status();
  }

  bool regular() const override { return true; }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

}  // namespace

Status MemoryDisk::status_of(const std::string& path) {
  if (!files.count(path)) return Status::missing(kMissing);
  if (unreadable.count(path)) return Status::failed(kRefused);
  return Status();
}

std::unique_ptr<ReadableFile> MemoryDisk::open_file(const std::string& path, Status* status) {
  *status = status_of(path);
  if (!status->ok()) return nullptr;
  return std::make_unique<MemoryReadable>(files[path]);
}

Status MemoryDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  // A directory is there when something lies below it, or when it stands
  // there itself; a separator at the end of its path changes nothing.
  const std::string prefix =
      !path.empty() && path.back() == path_separator ? path : path + path_separator;
  std::set<std::string> found;
  auto below = [&](const std::string& entry) {
    if (entry.compare(0, prefix.size(), prefix) != 0) return;
    found.insert(
        entry.substr(prefix.size(), entry.find(path_separator, prefix.size()) - prefix.size()));
  };
  for (const auto& [file, bytes] : files) below(file);
  for (const auto& [other, kind] : others) below(other);
  names->assign(found.begin(), found.end());
  auto standing = others.find(path);
  const bool empty_directory =
      standing != others.end() && standing->second == EntryKind::kDirectory;
  return names->empty() && !empty_directory ? Status::missing(kMissing) : Status();
}

Status MemoryDisk::entry_kind(const std::string& path, EntryKind* kind) {
  auto other = others.find(path);
  if (files.count(path)) {
    *kind = EntryKind::kFile;
  } else if (other != others.end()) {
    *kind = other->second;
  } else {
    std::vector<std::string> names;
    if (!list_directory(path, &names).ok()) return Status::missing(kMissing);
    *kind = EntryKind::kDirectory;
  }
  return Status();
}

char MemoryDisk::separator() const { return path_separator; }

std::unique_ptr<WritableFile> MemoryDisk::create_file(const std::string& path, Status* status) {
  if (uncreatable.count(path)) {
    *status = Status::failed(kRefused);
    return nullptr;
  }
  *status = Status();
  return std::make_unique<MemoryFile>(*this, path);
}

bool MemoryDisk::same_file(const std::string& first, const std::string& second) {
  return first == second && files.count(first);
}

// Names are matched exactly, as on Windows.
std::string MemoryDisk::resolve_letter_case(const std::string& path) { return path; }
