/*
 * Keeps files in a sorted map from path to bytes, with sets of paths that force failures. A
 * created file gathers its text apart and enters the map only at a successful close, so until then
 * reads and listings see what was there before. Listings are worked out from the paths alone.
 */
#include "platform/memory_disk.h"

namespace {

// Holds the text until close(), as the real disk's temporary file does.
class MemoryFile : public WritableFile {
 public:
  // Whether writes fail is settled here, so a later change to failing_writes does not reach a file
  // already open.
  MemoryFile(MemoryDisk& disk, std::string path)
      : disk_(disk),
        path_(std::move(path)),
        ok_(disk_.failing_writes.count(path_) == 0) {}

  bool append(std::string_view bytes) override {
    if (!ok_) return false;
    pending_.append(bytes);
    return true;
  }

  bool close() override {
    if (closed_) return false;
    closed_ = true;
    if (!ok_) return false;
    disk_.files[path_] = pending_;
    return true;
  }

 private:
  MemoryDisk& disk_;
  std::string path_;
  bool ok_;  // false once writes fail
  std::string pending_;
  bool closed_ = false;
};

}  // namespace

ReadStatus MemoryDisk::read_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  auto found = files.find(path);
  if (found == files.end()) return ReadStatus::kMissing;
  // Tested second, so a path in unreadable that is not in files counts as missing.
  if (unreadable.count(path)) return ReadStatus::kUnreadable;
  *bytes = found->second;
  return ReadStatus::kOk;
}

ReadStatus MemoryDisk::list_directory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  // A directory is there when some file lies below it.
  const std::string prefix = path + "/";
  std::string last;
  // Paths with the same prefix are neighbours in the sorted map, so the walk can stop at the first
  // one without it.
  for (auto it = files.lower_bound(prefix); it != files.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    // For "d/sub/x" listed under "d" the next slash is at 5, and 5 - 2 keeps "sub"; with no
    // further slash npos leaves a count past the end, which takes the whole rest.
    std::string name = it->first.substr(prefix.size(), it->first.find('/', prefix.size()) -
                                                           prefix.size());
    if (name != last) names->push_back(name);
    last = name;
  }
  return names->empty() ? ReadStatus::kMissing : ReadStatus::kOk;
}

std::unique_ptr<WritableFile> MemoryDisk::create_file(const std::string& path) {
  if (uncreatable.count(path)) return nullptr;
  return std::make_unique<MemoryFile>(*this, path);
}

// Names are matched exactly, as on Windows.
std::string MemoryDisk::resolve_letter_case(const std::string& path) { return path; }
