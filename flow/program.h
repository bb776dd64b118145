// The program's flow from the banner to the closed adventure file: the base
// name, the description file (created in the dialogue when it is missing),
// the speech question, the reader, the speech prologue and the generator.
#ifndef NORVANE_FLOW_PROGRAM_H_
#define NORVANE_FLOW_PROGRAM_H_

#include <cstddef>
#include <optional>
#include <string>

#include "generator/practice.h"
#include "platform/console.h"
#include "platform/disk.h"

namespace norvane {

// A base name has 1 to this many characters, every character counted.
constexpr size_t kMaxBaseNameLength = 8;

// Answers given before the run, on the command line: each question they
// answer is still shown, followed by the answer as a terminal shows it
// typed, and is not asked.
struct GivenAnswers {
  std::optional<std::string> base_name;  // 1 to kMaxBaseNameLength characters
  std::optional<bool> speech;
  Practice practice = Practice::kDocument;  // asked by no question
};

// Runs the program once. Returns the exit status: 0 on a normal end, 1 at
// every stop.
int run_program(Console& console, DiskInterface& disk, const GivenAnswers& given = {});

void print_banner(Console& console);

}  // namespace norvane

#endif  // NORVANE_FLOW_PROGRAM_H_
