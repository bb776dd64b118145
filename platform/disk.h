// The files the program reads and writes, behind an interface so that a
// whole run can be driven against a disk held in memory.
#ifndef NORVANE_PLATFORM_DISK_H_
#define NORVANE_PLATFORM_DISK_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/byte_sink.h"
#include "text/status.h"

namespace norvane {

// Every call that can fail gives a Status: missing when there is no such
// file, or no such directory on its path; failed, with the system's reason,
// when it is there but cannot be opened, read or written.

// A file read in pieces, for a reader that takes only as much of it as it
// needs.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;

  // Reads up to `size` bytes into `buffer` and sets `got` to how many; 0
  // at the end of the file. Once a read has failed, each one after it
  // gives that failure again and reads nothing.
  virtual Status read(char* buffer, size_t size, size_t* got) = 0;

  // A file on a disk, not a device, a pipe or a socket.
  virtual bool regular() const = 0;
};

// A file being written takes its bytes as a ByteSink (text/byte_sink.h)
// does: once anything has failed, each call after it gives that first
// failure again and does nothing.
class WritableFile : public ByteSink {
 public:
  // A file that was never closed successfully leaves nothing behind: see
  // DiskInterface::create_file.
  ~WritableFile() override = default;

  // Takes the space for a file of `size` bytes on the disk now; fails when
  // the disk cannot hold them.
  virtual Status reserve(size_t size) = 0;

  // Finishes the file, and replaces the target with it; fails when a write,
  // the close or the replacing failed.
  virtual Status close() = 0;

  // As close(), except that the file may not be on the disk yet: its
  // writing is only begun, and SetDisk::make_durable waits for it.
  // For a set of files that goes in together, whose writing is then waited
  // for once instead of file by file. Where writing cannot be begun apart,
  // this is close().
  virtual Status close_unsynced() { return close(); }
};

// A directory held for one program, for as long as this lives: see
// SetDisk::hold_directory.
class DirectoryHold {
 public:
  virtual ~DirectoryHold() = default;
};

// What stands at a path, from one look that opens nothing: the path's last
// part as it stands, a link not followed, and what a program that opens
// the path meets, the link followed to its end.
struct EntryInfo {
  enum class Kind {
    kMissing,    // nothing; followed, a link to nothing
    kFile,       // a file on a disk
    kDirectory,  // a directory
    kOther,      // a device, a pipe or a socket
    kLink,       // a link; followed, one that leads round in a loop
  };
  Kind kind = Kind::kMissing;      // the last part itself
  Kind followed = Kind::kMissing;  // where a link leads; for all else, `kind`
  bool owned = false;              // the last part itself, by the user the program runs as
  unsigned mode = 0;               // its permission bits, 0 to 07777
};

// What every program reads and writes through.
class DiskInterface {
 public:
  virtual ~DiskInterface() = default;

  // Reads the whole file, bytes as they are, through open_file; fails
  // without reading further once it has more than `limit` bytes, so that a
  // device that never ends (/dev/zero) ends the read at once.
  Status read_file(const std::string& path, size_t limit, std::string* bytes);

  // Opens a file to be read in pieces; opening never waits, not even for a
  // named pipe that nobody writes. Null, with `status` saying why, when it
  // cannot be opened.
  virtual std::unique_ptr<ReadableFile> open_file(const std::string& path, Status* status) = 0;

  // The names of the entries of a directory, "." and ".." left out, in no
  // particular order. Nothing is opened but the directory itself.
  virtual Status list_directory(const std::string& path, std::vector<std::string>* names) = 0;

  // Writes go to a temporary file beside the target, which replaces the
  // target only when close() succeeds; otherwise it is removed and an
  // earlier file of the target's name stays as it was. The new file keeps
  // the permissions of the one it replaces. Null, with `status` saying why,
  // when the file cannot be created.
  virtual std::unique_ptr<WritableFile> create_file(const std::string& path, Status* status) = 0;

  // Writes `bytes` as the whole file at `path` through create_file: the
  // file is replaced by them all, or, when anything fails, stays as it was.
  Status write_file(const std::string& path, std::string_view bytes);

  // What stands at `path`; nothing there is no failure (kMissing, as for
  // a directory on the path that is not there). Fails, with the system's
  // reason, when it cannot be told.
  virtual Status look_at(const std::string& path, EntryInfo* info) = 0;

  // The character that parts the names of a path as this system writes it:
  // '/', or '\\' on Windows.
  virtual char separator() const = 0;

  // True when both paths name one existing file, under whatever names.
  virtual bool same_file(const std::string& first, const std::string& second) = 0;

  // Takes away a file, a link or an empty directory, not following a link
  // at the path's last part: a temporary file that a killed run left, or
  // an entry of the kit's set.
  virtual Status remove(const std::string& path) = 0;

  // The path by which a file system that ignores letter case, as DOS and
  // Windows do, finds `path`: `path` itself when its directory holds an
  // entry of exactly that name, or when not exactly one file there has that
  // name ignoring the case of the letters A to Z; otherwise the path of that
  // one file. Only the last part of the path is matched so.
  virtual std::string resolve_letter_case(const std::string& path) = 0;
};

// The disk of a program that installs a set of files in one step, the
// speech kit: entries made, moved and taken away whole, and the waits that
// make them durable. None of them follows a link at the last part of a
// path; each fails with the system's reason.
class SetDisk : public DiskInterface {
 public:
  // Waits until the file at `path`, closed by close_unsynced(), is on the
  // disk, or a directory's entries as they stand; fails with the system's
  // reason when it cannot be written there. Nothing to wait for where
  // close_unsynced() is close().
  virtual Status make_durable(const std::string& path);

  // A new directory; fails when something of that name is there.
  virtual Status make_directory(const std::string& path) = 0;
  // A second name `path` for the file `existing`; fails when `path` is there.
  virtual Status link(const std::string& existing, const std::string& path) = 0;
  virtual Status set_mode(const std::string& path, unsigned mode) = 0;
  // Moves an entry, replacing a file or an empty directory at `to`.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Swaps two existing entries of one file system in one step, so that
  // whoever looks finds each name holding its old or its new content,
  // never neither. Fails on a system that cannot.
  virtual Status exchange(const std::string& first, const std::string& second) = 0;
  // Holds the directory at `path` for this program alone until the hold
  // is let go, or the program ends: while it lives, every other hold of
  // that directory, by this program or another, fails at once, never
  // waiting, with `held_already` true. The hold stops nothing but other
  // holds. Null, with `status` saying why, when it cannot be held; missing
  // when no directory stands there. Fails on a system that cannot.
  virtual std::unique_ptr<DirectoryHold> hold_directory(const std::string& path, Status* status,
                                                        bool* held_already) = 0;
};

}  // namespace norvane

#endif  // NORVANE_PLATFORM_DISK_H_
