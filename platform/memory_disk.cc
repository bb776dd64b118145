#include "platform/memory_disk.h"

namespace {

class MemoryFile : public WritableFile {
 public:
  MemoryFile(MemoryDisk& disk, std::string path, CreateMode mode)
      : disk_(disk),
        path_(std::move(path)),
        mode_(mode),
        ok_(disk_.failing_writes.count(path_) == 0) {
    if (mode_ == CreateMode::kInPlace) disk_.files[path_].clear();
  }

  bool append(std::string_view bytes) override {
    if (!ok_) return false;
    if (mode_ == CreateMode::kInPlace)
      disk_.files[path_].append(bytes);
    else
      pending_.append(bytes);
    return true;
  }

  bool close() override {
    if (closed_) return false;
    closed_ = true;
    if (!ok_) return false;
    if (mode_ == CreateMode::kReplaceOnClose) disk_.files[path_] = pending_;
    return true;
  }

 private:
  MemoryDisk& disk_;
  std::string path_;
  CreateMode mode_;
  bool ok_;  // false once writes fail
  std::string pending_;
  bool closed_ = false;
};

}  // namespace

ReadStatus MemoryDisk::read_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  auto found = files.find(path);
  if (found == files.end()) return ReadStatus::kCannotOpen;
  if (unreadable.count(path)) return ReadStatus::kReadFailed;
  *bytes = found->second;
  return ReadStatus::kOk;
}

std::unique_ptr<WritableFile> MemoryDisk::create_file(const std::string& path,
                                                      CreateMode mode) {
  if (uncreatable.count(path)) return nullptr;
  return std::make_unique<MemoryFile>(*this, path, mode);
}
