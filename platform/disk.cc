/*
 * Whole-file reads and writes built on the virtual open_file and create_file, so a disk supplies
 * only the piecewise ones.
 */
#include "platform/disk.h"

namespace norvane {

Status DiskInterface::read_file(const std::string& path, size_t limit, std::string* bytes) {
  bytes->clear();
  Status status;
  std::unique_ptr<ReadableFile> file = open_file(path, &status);
  if (!file) return status;
  char buffer[65536];
  size_t got = 0;
  while ((status = file->read(buffer, sizeof buffer, &got)).ok() && got > 0) {
    // What is held never exceeds the limit, so the subtraction cannot wrap: with limit 10 and 8
    // held, 3 more fail.
    if (got > limit - bytes->size()) {
      bytes->clear();
      return Status::failed("longer than the " + std::to_string(limit) +
                            " bytes such a file may have");
    }
    bytes->append(buffer, got);
  }
  return status;
}

Status DiskInterface::write_file(const std::string& path, std::string_view bytes) {
  Status status;
  std::unique_ptr<WritableFile> file = create_file(path, &status);
  if (!file) return status;
  // Returning here destroys the file unclosed, which leaves the earlier target in place.
  if (status = file->append(bytes); !status.ok()) return status;
  return file->close();
}

Status SetDisk::make_durable(const std::string&) { return Status(); }

}  // namespace norvane
