// The one way a run of norvane ends early. A stop carries the console text
// to print; the steps of the run (the program, the answers to its
// questions, the description dialogue and the description's reading) throw
// it where a rule is broken, and it is caught once, in run_program
// (flow/program.cc), which prints its text and ends the run with a RunEnd
// (text/run_end.h) as the other programs do, so that every open file is
// closed by its owner on the way out and the end is said in one place.
#ifndef NORVANE_FLOW_STOP_H_
#define NORVANE_FLOW_STOP_H_

#include <string>

namespace norvane {

struct Stop {
  std::string text;    // printed as it stands; may be empty
  std::string reason;  // for standard error ("ord.aaf: No space left on
                       // device"); empty when the system gave none
  std::string advice;  // for standard error after the reason: what to do
                       // about it; may be empty
};

// Ends the run with the given console text.
[[noreturn]] void stop(std::string text);

// Ends the run with the console text of a file that failed, the system's
// reason why it did, and what the user can do about it.
[[noreturn]] void stop_failed(std::string text, const std::string& file, const std::string& reason,
                              std::string advice = "");

}  // namespace norvane

#endif  // NORVANE_FLOW_STOP_H_
