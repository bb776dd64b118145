/*
 * Keeps a disk as maps and sets keyed by path, and answers its operations by looking paths up in
 * them. A file being written gathers its text apart and enters the map of files when it is closed,
 * while a reader works on a copy of the bytes. A directory can be implied by the paths below it,
 * so listings and checks for directories compare prefixes. Renaming and exchanging rewrite the
 * keys of whole subtrees. Handles for writing and holding refer back to the disk, which must
 * outlive them.
 */
#include "testing/memory_disk.h"

#include <algorithm>
#include <cstring>

namespace norvane {

namespace {

// Holds the text until close(), as the real disk's temporary file does.
class MemoryFile : public WritableFile {
 public:
  MemoryFile(MemoryDisk& disk, std::string path)
      : disk_(disk),
        path_(std::move(path)),
        failure_(disk_.failing_writes.count(path_) ? Status::failed(MemoryDisk::kFull) : Status()) {
  }

  // The first failure stays for good. A path in filled_later fails here and not at creation, so
  // reserve still succeeds before the first append.
  Status append(std::string_view bytes) override {
    if (failure_.ok() && disk_.filled_later.count(path_))
      failure_ = Status::failed(MemoryDisk::kFull);
    if (failure_.ok()) pending_.append(bytes);
    return failure_;
  }

  Status reserve(size_t) override { return failure_; }

  Status close() override {
    // A second close gives kClosed after a good first one, and otherwise the write failure again.
    if (closed_) return failure_.ok() ? Status::failed(MemoryDisk::kClosed) : failure_;
    closed_ = true;
    // The old bytes are replaced whole, and only here, so a failed write leaves them as they were.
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

// Lets its directory go when it goes.
class MemoryHold : public DirectoryHold {
 public:
  MemoryHold(MemoryDisk& disk, std::string path) : disk_(disk), path_(std::move(path)) {}
  ~MemoryHold() override { disk_.held.erase(path_); }
  // A copy would release the path on its own end while the first hold still lived.
  MemoryHold(const MemoryHold&) = delete;
  MemoryHold& operator=(const MemoryHold&) = delete;

 private:
  MemoryDisk& disk_;
  std::string path_;
};

// A copy of the file's bytes, read in pieces.
class MemoryReadable : public ReadableFile {
 public:
  explicit MemoryReadable(std::string bytes) : bytes_(std::move(bytes)) {}

  // The end shows as zero bytes with an ok status: 10 bytes read through a buffer of 4 come as 4,
  // 4, 2, 0.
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
  // Checked first, so a path marked unreadable but not in files counts as missing.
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
    // Keeps just the next name: below "a/", the entry "a/b/c" gives "b". Without a further
    // separator the count runs past the end and substr takes the rest. The set drops repeats and
    // sorts the names.
    found.insert(
        entry.substr(prefix.size(), entry.find(path_separator, prefix.size()) - prefix.size()));
  };
  for (const auto& [file, bytes] : files) below(file);
  for (const auto& [other, kind] : others) below(other);
  for (const auto& [link, target] : links) below(link);
  for (const std::string& directory : directories) below(directory);
  names->assign(found.begin(), found.end());
  auto standing = others.find(path);
  const bool empty_directory =
      directories.count(path) ||
      (standing != others.end() && standing->second == EntryInfo::Kind::kDirectory);
  // No names is a good answer for a directory known to stand empty; for other paths it means
  // nothing is there.
  return names->empty() && !empty_directory ? Status::missing(kMissing) : Status();
}

EntryInfo::Kind MemoryDisk::kind_at(const std::string& path) {
  using Kind = EntryInfo::Kind;
  // A link is reported as itself, before what it leads to is considered. The directory test comes
  // last because it may have to search every entry.
  if (links.count(path)) return Kind::kLink;
  if (files.count(path)) return Kind::kFile;
  if (auto other = others.find(path); other != others.end()) return other->second;
  std::vector<std::string> names;
  return directories.count(path) || list_directory(path, &names).ok() ? Kind::kDirectory
                                                                      : Kind::kMissing;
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
  // Two names joined by link() are not the same file here, as each has its own bytes.
  return first == second && files.count(first);
}

// Names are matched exactly, as on Windows.
std::string MemoryDisk::resolve_letter_case(const std::string& path) { return path; }

bool MemoryDisk::is_directory(const std::string& path) const {
  if (directories.count(path)) return true;
  const std::string prefix = path + "/";
  // Paths below the directory sort together from the prefix on, so the first key not less than it
  // settles the question.
  auto below = files.lower_bound(prefix);
  return below != files.end() && below->first.compare(0, prefix.size(), prefix) == 0;
}

bool MemoryDisk::exists(const std::string& path) const {
  return files.count(path) || links.count(path) || is_directory(path);
}

namespace {

bool at_or_below(const std::string& key, const std::string& from) {
  // The slash keeps "ab" from counting as below "a".
  return key == from || key.starts_with(from + "/");
}

// Moves the paths at or below `from` to the same places below `to`.
template <typename Value>
void move_keys(std::map<std::string, Value>& container, const std::string& from,
               const std::string& to) {
  // Moved keys wait here so that the loop cannot meet them again, as it could when `to` lies below
  // `from`.
  std::map<std::string, Value> moved;
  for (auto it = container.begin(); it != container.end();) {
    if (!at_or_below(it->first, from)) {
      ++it;
      continue;
    }
    moved[to + it->first.substr(from.size())] = std::move(it->second);
    it = container.erase(it);
  }
  // merge leaves out a moved key whose new place is already taken, so callers must clear the
  // target first.
  container.merge(moved);
}

void move_keys(std::set<std::string>& container, const std::string& from, const std::string& to) {
  std::set<std::string> moved;
  for (auto it = container.begin(); it != container.end();) {
    if (!at_or_below(*it, from)) {
      ++it;
      continue;
    }
    moved.insert(to + it->substr(from.size()));
    it = container.erase(it);
  }
  container.merge(moved);
}

}  // namespace

// The sets that refuse creation or writes are not moved: they stay with their paths.
void MemoryDisk::move_tree(const std::string& from, const std::string& to) {
  move_keys(files, from, to);
  move_keys(directories, from, to);
  move_keys(links, from, to);
  move_keys(modes, from, to);
  move_keys(foreign, from, to);
  move_keys(unreadable, from, to);
}

// As a system does, a link is followed so many times at most, and one
// that leads further leads round in a loop.
constexpr int kMostLinksFollowed = 40;

Status MemoryDisk::look_at(const std::string& path, EntryInfo* info) {
  *info = EntryInfo();
  info->kind = info->followed = kind_at(path);
  // A missing path is an answer, not a failure: the status is ok and the kind tells.
  if (info->kind == EntryInfo::Kind::kMissing) return Status();
  std::string at = path;
  // A chain ending at nothing gives kMissing in followed, and a loop such as a to b to a still
  // gives kLink after 40 steps.
  for (int followed = 0; info->followed == EntryInfo::Kind::kLink && followed < kMostLinksFollowed;
       ++followed) {
    at = links[at];
    info->followed = kind_at(at);
  }
  // Owner and mode are those marked for the path itself, not for a link's target.
  info->owned = !foreign.count(path);
  auto mode = modes.find(path);
  info->mode = mode != modes.end()                         ? mode->second
               : info->kind == EntryInfo::Kind::kDirectory ? 0755u
                                                           : 0644u;
  return Status();
}

Status MemoryDisk::make_directory(const std::string& path) {
  if (exists(path)) return Status::failed(kExists);
  if (uncreatable.count(path)) return Status::failed(kRefused);
  directories.insert(path);
  return Status();
}

Status MemoryDisk::remove(const std::string& path) {
  if (!exists(path)) return Status::missing(kMissing);
  // Removing a link leaves its target alone. The marks go too, or a later file at this path would
  // inherit them.
  if (links.erase(path) || files.erase(path)) {
    modes.erase(path);
    foreign.erase(path);
    return Status();
  }
  std::vector<std::string> names;
  if (list_directory(path, &names).ok() && !names.empty()) return Status::failed(kNotEmpty);
  directories.erase(path);
  modes.erase(path);
  foreign.erase(path);
  return Status();
}

Status MemoryDisk::link(const std::string& existing, const std::string& path) {
  if (!files.count(existing)) return Status::missing(kMissing);
  if (exists(path)) return Status::failed(kExists);
  if (uncreatable.count(path)) return Status::failed(kRefused);
  // Only the bytes and a set mode are copied; a foreign mark stays with the first name.
  files[path] = files[existing];
  if (modes.count(existing)) modes[path] = modes[existing];
  return Status();
}

Status MemoryDisk::set_mode(const std::string& path, unsigned mode) {
  if (!exists(path)) return Status::missing(kMissing);
  modes[path] = mode;
  return Status();
}

Status MemoryDisk::rename(const std::string& from, const std::string& to) {
  if (!exists(from)) return Status::missing(kMissing);
  // A directory gives way to the renamed entry only when it is empty; a file or link at the target
  // is simply replaced.
  if (is_directory(to)) {
    std::vector<std::string> names;
    if (list_directory(to, &names).ok() && !names.empty()) return Status::failed(kNotEmpty);
    directories.erase(to);
  }
  files.erase(to);
  links.erase(to);
  move_tree(from, to);
  return Status();
}

Status MemoryDisk::exchange(const std::string& first, const std::string& second) {
  if (!exists(first) || !exists(second)) return Status::missing(kMissing);
  // Three moves by way of a spare name: each empties the place that the next one fills, so no key
  // collides. Nothing may already stand at the spare name.
  const std::string aside = first + ".exchanging";
  move_tree(first, aside);
  move_tree(second, first);
  move_tree(aside, second);
  return Status();
}

std::unique_ptr<DirectoryHold> MemoryDisk::hold_directory(const std::string& path, Status* status,
                                                          bool* held_already) {
  *held_already = false;
  if (!is_directory(path)) {
    *status = Status::missing(kMissing);
    return nullptr;
  }
  // insert reports false when the path is already there, whether a living hold or a test put it
  // in. held_already sets this case apart from other failures.
  if (!held.insert(path).second) {
    *held_already = true;
    *status = Status::failed(kHeld);
    return nullptr;
  }
  *status = Status();
  return std::make_unique<MemoryHold>(*this, path);
}

}  // namespace norvane
