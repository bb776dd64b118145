// A disk held in memory, for tests and fuzzing. Files are byte strings by
// path; a path can be made to refuse creation, or to fail its writes; other
// things can stand at a path, and the disk can part its paths' names as
// Windows does. A directory is there when it was made or when a file lies
// below it; links and the entries of another user are marks by path. A
// file linked to a second name is copied there, so the two do not change
// together. A directory is held while its hold lives, or while a test
// holds it in another program's stead; the disk outlives its holds.
#ifndef NORVANE_TESTING_MEMORY_DISK_H_
#define NORVANE_TESTING_MEMORY_DISK_H_

#include <map>
#include <set>
#include <string>

#include "platform/disk.h"

namespace norvane {

class MemoryDisk : public SetDisk {
 public:
  // The reasons its failures give.
  static constexpr const char* kRefused = "Permission denied";
  static constexpr const char* kFull = "No space left on device";
  static constexpr const char* kMissing = "No such file or directory";
  static constexpr const char* kClosed = "Bad file descriptor";
  static constexpr const char* kExists = "File exists";
  static constexpr const char* kNotEmpty = "Directory not empty";
  static constexpr const char* kHeld = "Resource temporarily unavailable";

  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;      // there, but reading fails
  std::set<std::string> uncreatable;     // create_file gives null
  std::set<std::string> failing_writes;  // every write fails, and so does reserve
  std::set<std::string> filled_later;    // space can be reserved, but writes fail
  // What stands at a path besides the files and the links: a directory
  // with nothing in it, a device. Listed in its directory, never read.
  std::map<std::string, EntryInfo::Kind> others;
  // Parts the names of its paths, in listings and as separator() says.
  std::set<std::string> directories;         // made, or standing empty
  std::map<std::string, std::string> links;  // by path, the paths they lead to
  std::map<std::string, unsigned> modes;     // 0644 for a file, 0755 for a directory unless set
  std::set<std::string> foreign;             // entries of another user
  std::set<std::string> held;                // directories held, by a hold or another program
  char path_separator = '/';

  std::unique_ptr<ReadableFile> open_file(const std::string& path, Status* status) override;
  Status list_directory(const std::string& path, std::vector<std::string>* names) override;
  std::unique_ptr<WritableFile> create_file(const std::string& path, Status* status) override;
  char separator() const override;
  bool same_file(const std::string& first, const std::string& second) override;
  std::string resolve_letter_case(const std::string& path) override;
  Status look_at(const std::string& path, EntryInfo* info) override;
  Status make_directory(const std::string& path) override;
  Status remove(const std::string& path) override;
  Status link(const std::string& existing, const std::string& path) override;
  Status set_mode(const std::string& path, unsigned mode) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status exchange(const std::string& first, const std::string& second) override;
  std::unique_ptr<DirectoryHold> hold_directory(const std::string& path, Status* status,
                                                bool* held_already) override;

 private:
  Status status_of(const std::string& path);
  // What stands at the path itself.
  EntryInfo::Kind kind_at(const std::string& path);
  bool is_directory(const std::string& path) const;
  bool exists(const std::string& path) const;
  // Every file, directory, link and mark at or below `from` moved to `to`.
  void move_tree(const std::string& from, const std::string& to);
};

}  // namespace norvane

#endif  // NORVANE_TESTING_MEMORY_DISK_H_
