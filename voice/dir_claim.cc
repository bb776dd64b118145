/*
 * Creates the missing directories down to DIR, recording each one made, and then takes the hold on
 * it. That record decides what a failure undoes, so directories found in place are left alone.
 */
#include "voice/dir_claim.h"

namespace norvane {

Status DirClaim::make() {
  std::vector<std::string> on_the_way;
  // The search starts at 1 so that a leading slash gives no empty path; "a/b/c" yields "a", "a/b"
  // and then itself.
  for (size_t slash = dir_.find('/', 1); slash != std::string::npos;
       slash = dir_.find('/', slash + 1))
    on_the_way.push_back(dir_.substr(0, slash));
  on_the_way.push_back(dir_);
  for (const std::string& place : on_the_way) {
    EntryInfo info;
    // A doubled or trailing slash gives a path ending in one, whose directory was dealt with the
    // step before.
    if (place.ends_with("/")) continue;
    Status made = disk_.look_at(place, &info);
    if (made.ok() && info.kind != EntryInfo::Kind::kMissing) continue;
    if (made.ok()) made = disk_.make_directory(place);
    // Another run at once may have made it just now.
    if (!made.ok() && disk_.look_at(place, &info).ok() && info.kind == EntryInfo::Kind::kDirectory)
      continue;
    if (!made.ok()) {
      take_away_made();
      return Status::failed("cannot create directory " + dir_ + " (" + made.reason() + ")");
    }
    made_.push_back(place);
  }
  std::vector<std::string> names;
  if (!disk_.list_directory(dir_, &names).ok()) {
    take_away_made();
    return Status::failed("cannot enter directory " + dir_);
  }
  return {};
}

Status DirClaim::hold() {
  Status status;
  bool held_already = false;
  hold_ = disk_.hold_directory(dir_, &status, &held_already);
  if (hold_) return {};
  if (held_already)
    return Status::failed("another norvane-voice is at work in " + dir_ +
                          "; run it again when that one has ended");
  take_away_made();
  return Status::failed("cannot hold " + dir_ + " for this run (" + status.reason() +
                        "); nothing written");
}

void DirClaim::take_away_made() {
  // Children go before their parents; a failed removal does not stop the rest.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) (void)disk_.remove(*it);
  made_.clear();
}

}  // namespace norvane
