// The real disk, through the Windows API. Paths are used exactly as given:
// a drive letter, a name relative to a drive's current directory (A:ORD)
// and backslashes mean what they mean to Windows; other relative names
// count from the current directory. Files are bytes, with no line-end
// translation.
#ifndef NORVANE_PLATFORM_DISK_WINDOWS_H_
#define NORVANE_PLATFORM_DISK_WINDOWS_H_

#include "platform/disk.h"

namespace norvane {

class WindowsDisk : public SetDisk {
 public:
  std::unique_ptr<ReadableFile> open_file(const std::string& path, Status* status) override;
  Status list_directory(const std::string& path, std::vector<std::string>* names) override;
  std::unique_ptr<WritableFile> create_file(const std::string& path, Status* status) override;
  char separator() const override;
  bool same_file(const std::string& first, const std::string& second) override;
  std::string resolve_letter_case(const std::string& path) override;
  // Owned is always true and the mode 0666, or 0444 for a read-only file;
  // a reparse point (a symbolic link, a junction) is a link. set_mode
  // takes only the owner's write bit, as the read-only attribute, and
  // exchange fails: Windows has no step that swaps two names. So does
  // hold_directory, needed only by a program that swaps a set in.
  Status look_at(const std::string& path, EntryInfo* info) override;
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

#endif  // NORVANE_PLATFORM_DISK_WINDOWS_H_
