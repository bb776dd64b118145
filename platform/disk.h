// The files the program reads and writes, behind an interface so that a
// whole run can be driven against a disk held in memory.
#ifndef NORVANE_PLATFORM_DISK_H_
#define NORVANE_PLATFORM_DISK_H_

#include <memory>
#include <string>
#include <string_view>

enum class ReadStatus {
  kOk,
  kCannotOpen,  // missing, or not to be opened for whatever reason
  kReadFailed,  // opened, but its bytes could not all be read
};

class WritableFile {
 public:
  // A file that was never closed successfully leaves nothing behind that
  // the run promised: see DiskInterface::create_file.
  virtual ~WritableFile() = default;

  // False once any write has failed.
  virtual bool append(std::string_view bytes) = 0;

  // Finishes the file. False when a write or the close failed.
  virtual bool close() = 0;
};

enum class CreateMode {
  // The file is created, or emptied, at once and written in place.
  kInPlace,
  // Writes go to a temporary file beside the target, which replaces the
  // target only when close() succeeds; otherwise it is removed and an
  // earlier file of the target's name stays as it was.
  kReplaceOnClose,
};

class DiskInterface {
 public:
  virtual ~DiskInterface() = default;

  // Reads the whole file, bytes as they are.
  virtual ReadStatus read_file(const std::string& path, std::string* bytes) = 0;

  // Null when the file cannot be created.
  virtual std::unique_ptr<WritableFile> create_file(const std::string& path,
                                                    CreateMode mode) = 0;
};

#endif  // NORVANE_PLATFORM_DISK_H_
