// The norvane program: the command line, then the real console and disk,
// and one run.
#include <signal.h>

#include "flow/command_line.h"
#include "flow/program.h"
#include "platform/console_posix.h"
#include "platform/disk_posix.h"

int main(int argc, char** argv) {
  if (std::optional<int> status = handle_command_line(argc, argv)) return *status;
  // Past a file-size limit a write fails and is reported like a full disk,
  // instead of the signal ending the program with a temporary file left.
  ::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<Console> console = make_posix_console();
  PosixDisk disk;
  return run_program(*console, disk);
}
