// The norvane-fly program on the real disk and standard streams.
#include <iostream>

#include "fly/fly_program.h"
#include "platform/disk_posix.h"

int main(int argc, char** argv) {
  PosixDisk disk;
  return run_fly(argc, argv, disk, std::cout, std::cerr);
}
