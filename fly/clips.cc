#include "fly/clips.h"

#include <map>
#include <optional>
#include <vector>

#include "text/text_format.h"

namespace norvane {

namespace {

// The parts of a DOS path, split at its backslashes (and slashes).
std::vector<std::string> path_parts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// One file's key: its name in lower case, with backslashes only.
std::string clip_key(const std::string& clip) {
  std::string key = lower_case(clip);
  for (char& c : key)
    if (c == '/') c = '\\';
  return key;
}

// "line 12", "lines 12 and 40", "lines 12, 40 and 77"
std::string lines_text(const std::vector<int32_t>& lines) {
  std::string text = lines.size() == 1 ? "line" : "lines";
  for (size_t k = 0; k < lines.size(); ++k)
    text += printf_text("%s%d", k == 0 ? " " : k + 1 == lines.size() ? " and " : ", ", lines[k]);
  return text;
}

// Why what stands at a clip's place, a link followed, is no clip the
// simulator can open: nothing for a file, "" when nothing stands there.
std::optional<std::string> not_a_clip(const EntryInfo& info) {
  using Kind = EntryInfo::Kind;
  const bool link = info.kind == Kind::kLink;
  switch (info.followed) {
    case Kind::kFile: return std::nullopt;
    case Kind::kDirectory: return " is a directory";
    case Kind::kOther: return " is not a file on a disk (a device, a pipe or a socket)";
    case Kind::kMissing: return link ? " is a link that leads nowhere" : "";
    case Kind::kLink: return " is a link that leads round in a loop";
  }
  return std::nullopt;
}

class ClipFinder {
 public:
  ClipFinder(DiskInterface& disk, std::string directory)
      : disk_(disk), directory_(std::move(directory)) {}

  // `path` and `name` joined with the disk's separator, not doubled where
  // `path` ends in one already.
  std::string joined(const std::string& path, const std::string& name) const {
    const bool ends = !path.empty() && (path.back() == disk_.separator() || path.back() == '/');
    return ends ? path + name : path + disk_.separator() + name;
  }

  // Whether the clip directory can be listed, and why not.
  Status look_in_directory() { return listing(directory_).status; }

  // Why the file is not there as a clip, each part of its name matched
  // whatever its letter case: "" when it is not there at all, the reason
  // when something else stands in its place; nothing when it is a file.
  std::optional<std::string> missing(const std::string& written) {
    std::vector<std::string> parts = path_parts(written);
    if (parts.empty()) return "";
    std::string at = directory_;
    for (const std::string& part : parts) {
      const std::map<std::string, std::string>& entries = listing(at).entries;
      auto entry = entries.find(lower_case(part));
      if (entry == entries.end()) return "";
      at = joined(at, entry->second);
    }
    EntryInfo info;
    const Status status = disk_.look_at(at, &info);
    if (!status.ok()) return " cannot be looked at: " + status.reason();
    return not_a_clip(info);
  }

 private:
  // A directory's entries by their lower-case names; none when it cannot
  // be listed, and then why.
  struct Listing {
    Status status;
    std::map<std::string, std::string> entries;
  };

  const Listing& listing(const std::string& path) {
    auto known = listings_.find(path);
    if (known != listings_.end()) return known->second;
    Listing& listing = listings_[path];
    std::vector<std::string> names;
    listing.status = disk_.list_directory(path, &names);
    if (listing.status.ok())
      for (const std::string& name : names) listing.entries.emplace(lower_case(name), name);
    return listing;
  }

  DiskInterface& disk_;
  std::string directory_;
  std::map<std::string, Listing> listings_;
};

}  // namespace

ClipCheck check_clips(const Program& program, const std::string& adventure_name,
                      DiskInterface& disk, const std::string& directory) {
  // The files in the order they are first played; names that differ only
  // in letter case are one file.
  std::vector<std::string> files;
  std::map<std::string, std::vector<int32_t>> lines;
  for (const auto& [line, clip] : played_clips(program)) {
    std::vector<int32_t>& played = lines[clip_key(clip)];
    if (played.empty()) files.push_back(clip);
    played.push_back(line);
  }
  ClipCheck check;
  if (files.empty()) {
    check.text = "Clips: the adventure plays none\n";
    return check;
  }
  ClipFinder finder(disk, directory);
  // A clip directory that is not there is one mistake, not a missing clip
  // for every play line.
  const Status top = finder.look_in_directory();
  if (!top.ok()) {
    check.all_found = false;
    const std::vector<std::string> first = path_parts(files.front());
    const std::string holds = first.empty() ? files.front() : first.front();
    check.text =
        top.is_missing()
            ? printf_text("Clips: no directory %s; give --clips the directory that holds %s\n",
                          directory.c_str(), holds.c_str())
            : printf_text(
                  "Clips: %s cannot be listed: %s; give --clips a directory that can be "
                  "read\n",
                  directory.c_str(), top.reason().c_str());
    return check;
  }
  size_t missing = 0;
  for (const std::string& clip : files) {
    const std::optional<std::string> why = finder.missing(clip);
    if (!why) continue;
    ++missing;
    std::string shown = directory;
    for (const std::string& part : path_parts(clip)) shown = finder.joined(shown, part);
    check.text += printf_text("Clip missing: %s%s, played at %s %s\n", shown.c_str(), why->c_str(),
                              adventure_name.c_str(), lines_text(lines[clip_key(clip)]).c_str());
  }
  check.all_found = missing == 0;
  check.text += missing == 0
                    ? printf_text("Clips: all %zu found in %s\n", files.size(), directory.c_str())
                    : printf_text("Clips: %zu of %zu missing from %s\n", missing, files.size(),
                                  directory.c_str());
  return check;
}

}  // namespace norvane
