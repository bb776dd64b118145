/*
 * Gathers the state of the directory into a FoundDirectory by looking at each name of the set, its
 * backup and the manifest, and then at the other entries of appvoc. The first look or listing that
 * fails ends the survey with cannot_look, while a file that is seen but cannot be read only goes
 * without a sum. choose_work_name is separate and needs just the listing of the directory.
 */
#include "voice/set_survey.h"

#include <set>
#include <vector>

#include "platform/process.h"
#include "voice/manifest.h"
#include "voice/sha256.h"

namespace norvane {

namespace {

// Makes an entry for the name even when nothing stands there, so a missing file is found as
// kMissing. Only the look's own failure is returned; `bytes` is meant to be used by the caller
// when the read succeeds.
Status look_at(SetFiles& files, const std::string& name, FoundDirectory* found,
               std::string* bytes) {
  FoundEntry& entry = found->entries[name];
  const Status looked = files.disk().look_at(files.path(name), &entry.info);
  if (looked.ok() && entry.info.kind == EntryInfo::Kind::kFile &&
      files.disk().read_file(files.path(name), kLongestSetFile, bytes).ok())
    entry.sum = sha256_hex(*bytes);
  return looked;
}

// Everything in appvoc besides the set and the manifest.
Status look_at_own(SetFiles& files, FoundDirectory* found) {
  std::vector<std::string> names;
  if (Status listed = files.disk().list_directory(files.path(kClipDirectory), &names); !listed.ok())
    return listed;
  for (const std::string& entry : names) {
    // The listing gives bare names, while the set and the manifest are named with their directory,
    // as in "appvoc/a.voc".
    const std::string name = std::string(kClipDirectory) + "/" + entry;
    // A clip's backup is the user's to keep, and goes into the new set.
    if (files.set().count(name) || name == kManifestName) continue;
    if (Status looked = files.disk().look_at(files.path(name), &found->own[name]); !looked.ok())
      return looked;
  }
  return {};
}

}  // namespace

Status survey_set(SetFiles& files, FoundDirectory* found) {
  Status status = files.disk().look_at(files.path(kClipDirectory), &found->appvoc);
  std::string bytes;
  for (auto it = files.set().begin(); status.ok() && it != files.set().end(); ++it) {
    if ((status = look_at(files, it->first, found, &bytes)).ok())
      status = look_at(files, it->first + ".bak", found, &bytes);
    // Both entries have been filled by the two looks above, which is_second_name needs to tell
    // that each is a regular file.
    if (status.ok() && files.is_second_name(it->first, found->entries[it->first].info,
                                            found->entries[it->first + ".bak"].info))
      found->second_names.insert(it->first);
  }
  // A string of its own: `bytes` still holds the last file read, and with no manifest there it
  // would be parsed as one.
  std::string manifest;
  if (status.ok()) status = look_at(files, kManifestName, found, &manifest);
  if (!status.ok()) return files.cannot_look(status);
  found->recorded = read_manifest(manifest);
  // Only a directory can be listed; with appvoc missing, or something else in its place, `own`
  // stays as it was.
  if (found->appvoc.kind != EntryInfo::Kind::kDirectory) return {};
  if (!(status = look_at_own(files, found)).ok()) return files.cannot_look(status);
  return {};
}

Status choose_work_name(const SetFiles& files, std::string* name) {
  std::vector<std::string> names;
  if (Status listed = files.disk().list_directory(files.dir(), &names); !listed.ok())
    return files.cannot_look(listed);
  // Taken names are read once and looked up for each try: with 7 as the process id and the names
  // ending in 7 and 8 taken, the result ends in 9.
  const std::set<std::string> taken(names.begin(), names.end());
  // Counted on past the highest id, back to 0.
  uint32_t n = process_id();
  while (taken.count(*name = kWorkPrefix + std::to_string(n))) ++n;
  return {};
}

}  // namespace norvane
