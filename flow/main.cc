// The norvane program: the real console and disk, and one run.
#include <signal.h>

#include "flow/program.h"
#include "platform/console_posix.h"
#include "platform/disk_posix.h"

int main() {
  // Past a file-size limit a write fails and is reported like a full disk,
  // instead of the signal ending the program with a temporary file left.
  ::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<Console> console = make_posix_console();
  PosixDisk disk;
  return run_program(*console, disk);
}
