// A disk held in memory, for tests and fuzzing. Files are byte strings by
// path; a path can be made to refuse creation, or to fail its writes; other
// things can stand at a path, and the disk can part its paths' names as
// Windows does.
#ifndef NORVANE_TESTING_MEMORY_DISK_H_
#define NORVANE_TESTING_MEMORY_DISK_H_

#include <map>
#include <set>
#include <string>

#include "platform/disk.h"

class MemoryDisk : public DiskInterface {
 public:
  // The reasons its failures give.
  static constexpr const char* kRefused = "Permission denied";
  static constexpr const char* kFull = "No space left on device";
  static constexpr const char* kMissing = "No such file or directory";
  static constexpr const char* kClosed = "Bad file descriptor";

  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;      // there, but reading fails
  std::set<std::string> uncreatable;     // create_file gives null
  std::set<std::string> failing_writes;  // every write fails, and so does reserve
  std::set<std::string> filled_later;    // space can be reserved, but writes fail
  // What stands at a path besides the files: a directory with nothing in
  // it, a link, a device. Listed in its directory, never read.
  std::map<std::string, EntryKind> others;
  // Parts the names of its paths, in listings and as separator() says.
  char path_separator = '/';

  std::unique_ptr<ReadableFile> open_file(const std::string& path, Status* status) override;
  Status list_directory(const std::string& path, std::vector<std::string>* names) override;
  std::unique_ptr<WritableFile> create_file(const std::string& path, Status* status) override;
  Status entry_kind(const std::string& path, EntryKind* kind) override;
  char separator() const override;
  bool same_file(const std::string& first, const std::string& second) override;
  std::string resolve_letter_case(const std::string& path) override;

 private:
  Status status_of(const std::string& path);
};

#endif  // NORVANE_TESTING_MEMORY_DISK_H_
