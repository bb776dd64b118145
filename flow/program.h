// The program's flow from the banner to the closed adventure file: the base
// name, the description file (created in the dialogue when it is missing),
// the speech question, the reader, the speech prologue and the generator.
#ifndef NORVANE_FLOW_PROGRAM_H_
#define NORVANE_FLOW_PROGRAM_H_

#include "platform/console.h"
#include "platform/disk.h"

// Runs the program once. Returns the exit status: 0 on a normal end, 1 at
// every stop.
int run_program(Console& console, DiskInterface& disk);

void print_banner(Console& console);

#endif  // NORVANE_FLOW_PROGRAM_H_
