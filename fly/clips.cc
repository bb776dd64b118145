#include "fly/clips.h"

#include <map>
#include <vector>

#include "text/text_format.h"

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

class ClipFinder {
 public:
  ClipFinder(DiskInterface& disk, std::string directory)
      : disk_(disk), directory_(std::move(directory)) {}

  // Whether the file is there, each part of its name matched whatever its
  // letter case.
  bool found(const std::string& written) {
    std::vector<std::string> parts = path_parts(written);
    if (parts.empty()) return false;
    std::string at = directory_;
    for (const std::string& part : parts) {
      const std::map<std::string, std::string>& entries = listing(at);
      auto entry = entries.find(lower_case(part));
      if (entry == entries.end()) return false;
      at += "/" + entry->second;
    }
    return true;
  }

 private:
  // A directory's entries by their lower-case names; none when it cannot
  // be listed.
  const std::map<std::string, std::string>& listing(const std::string& path) {
    auto known = listings_.find(path);
    if (known != listings_.end()) return known->second;
    std::map<std::string, std::string>& entries = listings_[path];
    std::vector<std::string> names;
    if (disk_.list_directory(path, &names).ok())
      for (const std::string& name : names) entries.emplace(lower_case(name), name);
    return entries;
  }

  DiskInterface& disk_;
  std::string directory_;
  std::map<std::string, std::map<std::string, std::string>> listings_;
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
  size_t missing = 0;
  for (const std::string& clip : files) {
    if (finder.found(clip)) continue;
    ++missing;
    std::string shown = directory;
    for (const std::string& part : path_parts(clip)) shown += "/" + part;
    check.text += printf_text("Clip missing: %s, played at %s %s\n", shown.c_str(),
                              adventure_name.c_str(), lines_text(lines[clip_key(clip)]).c_str());
  }
  check.all_found = missing == 0;
  check.text += missing == 0
                    ? printf_text("Clips: all %zu found in %s\n", files.size(), directory.c_str())
                    : printf_text("Clips: %zu of %zu missing from %s\n", missing, files.size(),
                                  directory.c_str());
  return check;
}
