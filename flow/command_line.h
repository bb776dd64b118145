// The command line of norvane: a base name and the speech answer may be
// given beforehand; --help and --version answer and end; anything else is
// refused before anything is read or written.
#ifndef NORVANE_FLOW_COMMAND_LINE_H_
#define NORVANE_FLOW_COMMAND_LINE_H_

#include <optional>
#include <span>
#include <string>

#include "flow/program.h"
#include "platform/console.h"

namespace norvane {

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

// The answer for argc and argv as main() has them.
CommandLineAnswer answer_command_line(int argc, const char* const* argv);

// Shows an answer that ends the program (help, version or a refusal) on
// the console, and gives the exit status: the answer's own, or 1 when
// standard output could not take its text, which is said on standard
// error.
int show_answer(Console& console, const CommandLineAnswer& answer);

}  // namespace norvane

#endif  // NORVANE_FLOW_COMMAND_LINE_H_
