// A disk held in memory, for tests and fuzzing. Files are byte strings by
// path; a path can be made to refuse creation, or to fail its writes.
#ifndef NORVANE_PLATFORM_MEMORY_DISK_H_
#define NORVANE_PLATFORM_MEMORY_DISK_H_

#include <map>
#include <set>
#include <string>

#include "platform/disk.h"

class MemoryDisk : public DiskInterface {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;     // there, but reading fails
  std::set<std::string> uncreatable;    // create_file gives null
  std::set<std::string> failing_writes; // every write fails

  ReadStatus read_file(const std::string& path, std::string* bytes) override;
  ReadStatus list_directory(const std::string& path, std::vector<std::string>* names) override;
  std::unique_ptr<WritableFile> create_file(const std::string& path) override;
  std::string resolve_letter_case(const std::string& path) override;
};

#endif  // NORVANE_PLATFORM_MEMORY_DISK_H_
