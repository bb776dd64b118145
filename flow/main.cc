// The norvane program: the real console and disk, and one run.
#include "flow/program.h"
#include "platform/env.h"

int main() {
  prepare_process();
  std::unique_ptr<Console> console = make_console();
  std::unique_ptr<DiskInterface> disk = make_disk();
  return run_program(*console, *disk);
}
