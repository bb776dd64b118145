#include "text/run_end.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(RunEndTest, SaidOnceAsTheRunEnds) {
  const Status lost = Status::failed("No space left on device");
  RunEnd written;
  written.written = "; ord.app was written all the same";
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
  };
  for (const Case& c : cases) {
    const SaidEnd said = said_end("prog", c.end, c.output);
    EXPECT_EQ(said.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(said.error, c.error) << c.what;
  }
}

}  // namespace
}  // namespace norvane
