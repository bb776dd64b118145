// The command line of norvane: a base name and the speech answer may be
// given beforehand; --help and --version answer and end; anything else is
// refused before anything is read or written.
#ifndef NORVANE_FLOW_COMMAND_LINE_H_
#define NORVANE_FLOW_COMMAND_LINE_H_

#include <optional>
#include <span>
#include <string>

#include "flow/program.h"

// What the command line comes to, before anything is printed.
struct CommandLineAnswer {
  bool run_session = false;  // the session runs, with the answers given
  GivenAnswers given;
  int exit_status = 0;  // otherwise the program ends with this status
  std::string out;      // for standard output
  std::string error;    // for standard error
};

// `arguments` are the arguments after the program name.
CommandLineAnswer answer_command_line(std::span<const char* const> arguments);

// Prints the answer for argc and argv as main() has them; returns the exit
// status when the program is to end, and nothing when the session is to run
// with the answers put in `given`.
std::optional<int> handle_command_line(int argc, const char* const* argv, GivenAnswers* given);

#endif  // NORVANE_FLOW_COMMAND_LINE_H_
