/*
 * Settles what stopped runs left in a directory before anything else is done there. Work
 * directories in DIR and marks in appvoc are listed first and merged by name into one LeftOver per
 * run; the rest of each LeftOver is then read from the disk, and the steps that plan_recovery
 * derives from it are carried out. Both listings are complete before the first step changes
 * anything. The first failure ends the pass.
 */
#include "voice/stopped_runs.h"

#include <map>
#include <vector>

namespace norvane {

namespace {

// The entries of `directory` that a run made as `made_as`: its work
// directory, a directory in DIR, or its mark, a file in appvoc.
Status left_by_runs(SetDisk& disk, const std::string& directory, EntryInfo::Kind made_as,
                    std::vector<std::string>* left) {
  std::vector<std::string> names;
  Status status = disk.list_directory(directory, &names);
  for (auto it = names.begin(); status.ok() && it != names.end(); ++it) {
    EntryInfo info;
    // The name is tested first, so only work names are looked at. A failed look ends the loop
    // through `status`.
    if (is_work_name(*it) && (status = disk.look_at(directory + "/" + *it, &info)).ok() &&
        info.kind == made_as)
      left->push_back(*it);
  }
  return status;
}

}  // namespace

// Leaves work_there and swapped alone: they come from the caller's listings.
Status left_over(SetFiles& files, const std::string& work, LeftOver* left) {
  SetDisk& disk = files.disk();
  const std::string backup = std::string(kResourceName) + ".bak";
  left->work = work;
  EntryInfo waiting, resource, kept;
  Status looked = disk.look_at(files.path(work + "/" + kResourceName), &waiting);
  if (looked.ok()) looked = disk.look_at(files.path(kResourceName), &resource);
  if (looked.ok()) looked = disk.look_at(files.path(backup), &kept);
  if (!looked.ok()) return looked;
  left->resource_waiting = waiting.kind == EntryInfo::Kind::kFile;
  left->backup_is_resource = files.is_second_name(kResourceName, resource, kept);
  return {};
}

Status finish_stopped_runs(SetFiles& files) {
  SetDisk& disk = files.disk();
  std::map<std::string, LeftOver> left;
  std::vector<std::string> works, marks;
  EntryInfo appvoc;
  Status looked = disk.look_at(files.path(kClipDirectory), &appvoc);
  if (looked.ok()) looked = left_by_runs(disk, files.dir(), EntryInfo::Kind::kDirectory, &works);
  // Only in appvoc itself, not where a link leads.
  if (looked.ok() && appvoc.kind == EntryInfo::Kind::kDirectory)
    looked = left_by_runs(disk, files.path(kClipDirectory), EntryInfo::Kind::kFile, &marks);
  if (!looked.ok()) return files.cannot_look(looked);
  // A name in both lists ends as one entry with both flags set; a name found only as a mark still
  // gets its entry.
  for (const std::string& name : works) left[name].work_there = true;
  for (const std::string& name : marks) left[name].swapped = true;
  for (auto& [name, leftover] : left) {
    // Read here rather than ahead of the loop, since the steps for an earlier name may have
    // changed VOC.RSC or its backup.
    if (looked = left_over(files, name, &leftover); !looked.ok()) return files.cannot_look(looked);
    for (const Step& step : plan_recovery(leftover)) {
      const Status done = files.carry_out(step);
      if (!done.ok())
        return Status::failed("cannot finish the set that an earlier run left in " + files.dir() +
                              " (" + done.reason() + "); nothing written");
    }
  }
  return {};
}

}  // namespace norvane
