/*
 * Runs a table of ends through said_end, each with the status of writing the output, and compares
 * the exit status and error text. The cases expect notes first, then the failure or the lost
 * output; a run that failed by itself says nothing of the output.
 */
#include "text/run_end.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(RunEndTest, SaidOnceAsTheRunEnds) {
  const Status lost = Status::failed("No space left on device");
  RunEnd written;
  // Begins with its own separator because it is expected straight after the system's reason, on
  // the same line.
  written.written = "; ord.app was written all the same";
  RunEnd noted;
  noted.notes = {"removed a.1.0", "removed a.2.0"};
  RunEnd noted_failure = failed_end(1, Status::failed("cannot"));
  noted_failure.notes = {"removed a.1.0"};
  // Copied from written, so the closing clause must survive when a note precedes it.
  RunEnd noted_lost = written;
  noted_lost.notes = {"removed a.1.0"};
  struct Case {
    const char* what;
    RunEnd end;
    Status output;
    int exit_status;
    const char* error;
  };
  const Case cases[] = {
      {"done", {}, {}, 0, ""},
      {"a usage problem",
       usage_end("unknown option --bogus"),
       {},
       2,
       "prog: unknown option --bogus\nTry 'prog --help'."},
      {"a refusal a line each",
       failed_end(1, Status::failed("a is yours\nb is yours")),
       {},
       1,
       "prog: a is yours\nprog: b is yours"},
      {"a failure, whatever became of the output", failed_end(2, Status::failed("cannot")), lost, 2,
       "prog: cannot"},
      {"the work done, the output lost", written, lost, 1,
       "prog: standard output: No space left on device; ord.app was written all the same"},
      {"notes alone", noted, {}, 0, "prog: removed a.1.0\nprog: removed a.2.0"},
      {"notes before the failure", noted_failure, {}, 1, "prog: removed a.1.0\nprog: cannot"},
      {"notes before the output lost", noted_lost, lost, 1,
       "prog: removed a.1.0\nprog: standard output: No space left on device; ord.app was written "
       "all the same"},
  };
  // A reason of two lines must give two prefixed lines, with no line end after the last.
  for (const Case& c : cases) {
    const SaidEnd said = said_end("prog", c.end, c.output);
    EXPECT_EQ(said.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(said.error, c.error) << c.what;
  }
}

}  // namespace
}  // namespace norvane
