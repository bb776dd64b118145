// The real disk, through POSIX calls. Paths are used exactly as given,
// relative ones against the current directory; resolve_letter_case looks
// a name up in its directory whatever its letter case. A signal that ends
// the program while a file is being written (INT, TERM, HUP, QUIT, PIPE)
// removes its temporary file first. A directory is held by an advisory
// lock (flock) on a descriptor of it, which the program's end lets go.
#ifndef NORVANE_PLATFORM_DISK_POSIX_H_
#define NORVANE_PLATFORM_DISK_POSIX_H_

#include "platform/disk.h"

namespace norvane {

class PosixDisk : public SetDisk {
 public:
  std::unique_ptr<ReadableFile> open_file(const std::string& path, Status* status) override;
  Status list_directory(const std::string& path, std::vector<std::string>* names) override;
  std::unique_ptr<WritableFile> create_file(const std::string& path, Status* status) override;
  Status make_durable(const std::string& path) override;
  Status look_at(const std::string& path, EntryInfo* info) override;
  char separator() const override;
  bool same_file(const std::string& first, const std::string& second) override;
  std::string resolve_letter_case(const std::string& path) override;
  Status make_directory(const std::string& path) override;
  Status remove(const std::string& path) override;
  Status link(const std::string& existing, const std::string& path) override;
  Status set_mode(const std::string& path, unsigned mode) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status exchange(const std::string& first, const std::string& second) override;
  std::unique_ptr<DirectoryHold> hold_directory(const std::string& path, Status* status,
                                                bool* held_already) override;
};

}  // namespace norvane

#endif  // NORVANE_PLATFORM_DISK_POSIX_H_
