/*
 * Names a run's temporary files and removes those that ended runs left. temporary_name builds a
 * name and temporary_maker takes it apart again, so the two must keep to one form.
 * take_away_stale_temporaries lists the target's directory, reads a process id from each name that
 * fits and removes the files whose process no longer runs; take_away_leftovers calls it with
 * process_running and words the result.
 */
#include "platform/temporary_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/process.h"

namespace norvane {

namespace {

// The number `text` writes in digits alone; none when it is anything
// else, or more than 32 bits hold.
std::optional<uint32_t> number_of(std::string_view text) {
  // 4294967295 has ten digits, so this length lets in every 32-bit value and keeps std::stoull
  // from overflowing.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != text.npos)
    return std::nullopt;
  const uint64_t value = std::stoull(std::string(text));
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace

std::string temporary_name(std::string_view own_name, size_t name_limit, uint32_t process,
                           unsigned count) {
  // Written into a buffer and appended: g++ 12 takes the string sums that
  // would do it for overlapping copies, a false alarm at -O3.
  char suffix_text[32];
  const int written = std::snprintf(suffix_text, sizeof suffix_text, ".%lu.%u",
                                    static_cast<unsigned long>(process), count);
  const std::string_view suffix(suffix_text, static_cast<size_t>(written));
  // With limit 11 and the suffix ".42.3", 6 characters of "ord.aaf" stay. A limit no longer than
  // the suffix keeps none of them, and the suffix is still written whole.
  const size_t kept =
      name_limit > suffix.size() ? std::min(own_name.size(), name_limit - suffix.size()) : 0;
  std::string name(own_name.substr(0, kept));
  name.append(suffix);
  return name;
}

std::optional<uint32_t> temporary_maker(std::string_view own_name, std::string_view entry) {
  if (own_name.empty() || entry.size() <= own_name.size() + 1 || !entry.starts_with(own_name) ||
      entry[own_name.size()] != '.')
    return std::nullopt;
  // "ord.aaf.4242.0" leaves "4242.0" here. The count must be digits too, so "4242.0.1" is refused.
  const std::string_view rest = entry.substr(own_name.size() + 1);
  const size_t dot = rest.find('.');
  if (dot == rest.npos || !number_of(rest.substr(dot + 1))) return std::nullopt;
  return number_of(rest.substr(0, dot));
}

Status take_away_stale_temporaries(DiskInterface& disk, const std::string& path,
                                   const std::function<bool(uint32_t)>& running,
                                   std::vector<std::string>* taken) {
  const char* separators = disk.separator() == '/' ? "/" : "/\\:";
  const size_t last = path.find_last_of(separators);
  const size_t own_start = last == std::string::npos ? 0 : last + 1;
  // Keeps its separator, so that prefix + name is a path spelled as the caller spelled it.
  const std::string prefix = path.substr(0, own_start);
  // A directory's path without its last separator, except the root's.
  const std::string directory = prefix.empty() ? "."
                                : prefix.size() == 1 || prefix.back() == ':'
                                    ? prefix
                                    : prefix.substr(0, own_start - 1);
  std::vector<std::string> names;
  if (Status listed = disk.list_directory(directory, &names); !listed.ok()) return listed;
  // Makes the order of removals and of `taken` independent of the listing's order.
  std::sort(names.begin(), names.end());
  const std::string own_name = path.substr(own_start);
  for (const std::string& name : names) {
    const std::optional<uint32_t> maker = temporary_maker(own_name, name);
    // A name whose process still runs is passed over before its entry is looked at.
    if (!maker || running(*maker)) continue;
    // A directory of that name is no file of a run's.
    EntryInfo info;
    if (Status looked = disk.look_at(prefix + name, &info); !looked.ok()) return looked;
    if (info.kind != EntryInfo::Kind::kFile) continue;
    if (Status removed = disk.remove(prefix + name); !removed.ok()) return removed;
    taken->push_back(prefix + name);
  }
  return {};
}

std::vector<std::string> take_away_leftovers(DiskInterface& disk, const std::string& path) {
  // Filled file by file, so those removed before a failure are still reported.
  std::vector<std::string> taken;
  (void)take_away_stale_temporaries(disk, path, process_running, &taken);
  std::vector<std::string> lines;
  for (const std::string& name : taken)
    lines.push_back("removed " + name + ", a temporary file that a stopped run left");
  return lines;
}

}  // namespace norvane
