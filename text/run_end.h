// How a run of norvane, norvane-fly, norvane-voice or norvane-import ends: its exit
// status and, when it failed, the Status of what failed, returned up from
// the step that failed and said once where the program ends.
#ifndef NORVANE_TEXT_RUN_END_H_
#define NORVANE_TEXT_RUN_END_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/status.h"

namespace norvane {

struct RunEnd {
  int exit_status = 0;
  Status problem;
  // The problem is the command line's, said in the form every program
  // shares (usage_error_lines).
  bool usage = false;
  // What the run left written, said after the reason when standard output
  // could not take the run's text: "; ord.app was written all the same".
  std::string written;
  // Lines said on standard error before the end's own, however the run
  // ends: what it did besides its work ("removed ord.app.4242.0, ...").
  std::vector<std::string> notes;
};

// A command line the program cannot use: exit status 2.
inline RunEnd usage_end(std::string problem) {
  return {2, Status::failed(std::move(problem)), true, "", {}};
}

inline RunEnd failed_end(int exit_status, Status problem) {
  return {exit_status, std::move(problem), false, "", {}};
}

// What `program` says on standard error as its run ends, and the status it
// exits with. `output` is what became of standard output: a run that did
// its work but whose output was lost ends with 1 and "PROG: standard
// output: REASON" followed by `written`. A usage problem is said in the
// shared form, any other problem a line of its reason at a time, each as
// "PROG: LINE", after the notes, each as "PROG: NOTE".
struct SaidEnd {
  int exit_status = 0;
  std::string error;  // without the last line end; empty when nothing is said
};
SaidEnd said_end(std::string_view program, const RunEnd& end, const Status& output);

}  // namespace norvane

#endif  // NORVANE_TEXT_RUN_END_H_
