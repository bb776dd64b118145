// The norvane program: the command line, then the real console and disk,
// and one run.
#include "flow/command_line.h"
#include "flow/program.h"
#include "platform/env.h"

using namespace norvane;

int main(int argc, char** argv) {
  const CommandLineAnswer answer = answer_command_line(argc, argv);
  prepare_process();
  std::unique_ptr<Console> console = make_console();
  if (!answer.run_session) return show_answer(*console, answer);
  std::unique_ptr<DiskInterface> disk = make_disk();
  return run_program(*console, *disk, answer.given);
}
