// The norvane-fly program on the real disk and standard streams.
#include <iostream>

#include "fly/fly_program.h"
#include "platform/env.h"

using namespace norvane;

int main(int argc, char** argv) {
  prepare_process();
  std::unique_ptr<DiskInterface> disk = make_disk();
  return run_fly(argc, argv, *disk, std::cout, std::cerr);
}
