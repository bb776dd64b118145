// The real disk, through POSIX calls. Paths are used exactly as given,
// relative ones against the current directory; resolve_letter_case looks
// a name up in its directory whatever its letter case.
#ifndef NORVANE_PLATFORM_DISK_POSIX_H_
#define NORVANE_PLATFORM_DISK_POSIX_H_

#include "platform/disk.h"

class PosixDisk : public DiskInterface {
 public:
  ReadStatus read_file(const std::string& path, std::string* bytes) override;
  ReadStatus list_directory(const std::string& path, std::vector<std::string>* names) override;
  std::unique_ptr<WritableFile> create_file(const std::string& path) override;
  std::string resolve_letter_case(const std::string& path) override;
};

#endif  // NORVANE_PLATFORM_DISK_POSIX_H_
