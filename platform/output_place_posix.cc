// The kind of entry at an output's name, through stat().
#include <sys/stat.h>

#include "platform/output_place.h"

namespace norvane {

namespace {

// Null stands for a kind that is not refused, such as a regular file or a folder.
const char* unwritable_kind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return nullptr;
}

}  // namespace

Status output_place_refusal(const std::string& path) {
  struct stat info = {};
  // stat() follows links, so a link to a pipe is judged as the pipe. When it fails, as for a name
  // not there yet, nothing is refused.
  if (::stat(path.c_str(), &info) != 0) return {};
  const char* kind = unwritable_kind(info.st_mode);
  if (!kind) return {};
  return Status::failed(std::string("it is ") + kind +
                        ", not a regular file; move it away or give another name");
}

}  // namespace norvane
