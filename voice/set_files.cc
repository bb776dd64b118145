/*
 * Turns one plan step at a time into calls on the disk, joining the step's names to the directory.
 * A written file is created, closed without a sync, read back and compared, and its path is
 * queued; make_durable later syncs the queue and empties it. The queue holds the paths as written,
 * so it must be run before those files are moved.
 */
#include "voice/set_files.h"

#include "voice/clip_check.h"
#include "voice/manifest.h"

namespace norvane {

Status SetFiles::cannot_look(const Status& status) const {
  return Status::failed("cannot look in " + dir_ + " (" + status.reason() + "); nothing written");
}

bool SetFiles::is_second_name(const std::string& name, const EntryInfo& file,
                              const EntryInfo& backup) const {
  return file.kind == EntryInfo::Kind::kFile && backup.kind == EntryInfo::Kind::kFile &&
         disk_.same_file(path(name), path(name + ".bak"));
}

Status SetFiles::carry_out(const Step& step) {
  switch (step.kind) {
    case Step::Kind::kMakeDirectory: return disk_.make_directory(path(step.path));
    case Step::Kind::kWrite:
      // An empty source stands for the manifest, made from the whole set, and "mark" for an empty
      // file. Any other source must be a key of the set, or at() throws.
      if (step.source.empty()) return write(path(step.path), manifest_of(set_), false);
      if (step.source == "mark") return write(path(step.path), "", false);
      return write(path(step.path), set_.at(step.source), step.source != kResourceName);
    case Step::Kind::kSetMode: return disk_.set_mode(path(step.path), step.mode);
    case Step::Kind::kLink: return disk_.link(path(step.source), path(step.path));
    case Step::Kind::kExchange: return disk_.exchange(path(step.source), path(step.path));
    case Step::Kind::kRename: return disk_.rename(path(step.source), path(step.path));
    case Step::Kind::kRemove: return disk_.remove(path(step.path));
    case Step::Kind::kRemoveTree: return remove_tree(path(step.path));
    case Step::Kind::kMakeDurable:
      // An empty path means the directory itself, without the trailing slash that path("") would
      // give.
      return disk_.make_durable(step.path.empty() ? dir_ : path(step.path));
  }
  return Status();
}

Status SetFiles::make_durable() {
  // A failure returns before the queue is cleared, so a later call starts again from its first
  // file.
  for (const std::string& target : unsynced_)
    if (const Status status = disk_.make_durable(target); !status.ok()) return status;
  unsynced_.clear();
  return Status();
}

// Works depth first, as a directory can be removed only once it is empty. A missing target counts
// as success, so a caller need not know whether it was ever made.
Status SetFiles::remove_tree(const std::string& target) {
  EntryInfo info;
  Status status = disk_.look_at(target, &info);
  if (!status.ok()) return status;
  if (info.kind == EntryInfo::Kind::kDirectory) {
    // The kit's own work directory, which may have taken a read-only
    // appvoc's bits.
    if (info.owned && (info.mode & 0700) != 0700) (void)disk_.set_mode(target, 0700);
    std::vector<std::string> names;
    if (!(status = disk_.list_directory(target, &names)).ok()) return status;
    for (const std::string& name : names)
      if (!(status = remove_tree(target + "/" + name)).ok()) return status;
  }
  return info.kind == EntryInfo::Kind::kMissing ? Status() : disk_.remove(target);
}

Status SetFiles::write(const std::string& target, const std::string& bytes, bool clip) {
  // Cleared first and set only once the file has been read back, so a failure to create, append,
  // close or read leaves it false.
  damaged_ = false;
  Status status;
  std::unique_ptr<WritableFile> file = disk_.create_file(target, &status);
  if (!file) return status;
  if (!(status = file->append(bytes)).ok()) return status;
  // On the disk before the set is swapped in: see make_durable.
  if (!(status = file->close_unsynced()).ok()) return status;
  unsynced_.push_back(target);
  // Read back: only a whole clip goes in.
  std::string back;
  if (!(status = disk_.read_file(target, kLongestSetFile, &back)).ok()) return status;
  damaged_ = true;
  // Checked apart from the comparison below: a clip already cut short in the set would read back
  // equal and still be no whole clip.
  if (clip && !(status = check_clip(back)).ok()) return status;
  if (back != bytes) return Status::failed("it reads back other than written");
  damaged_ = false;
  return Status();
}

}  // namespace norvane
