// The norvane program: the command line, then the real console and disk,
// and one run.
#include "flow/command_line.h"
#include "flow/program.h"
#include "platform/env.h"

int main(int argc, char** argv) {
  GivenAnswers given;
  if (std::optional<int> status = handle_command_line(argc, argv, &given)) return *status;
  prepare_process();
  std::unique_ptr<Console> console = make_console();
  std::unique_ptr<DiskInterface> disk = make_disk();
  return run_program(*console, *disk, given);
}
