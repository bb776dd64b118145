// A program run as a child process by a test: its standard input from a
// string, its standard output (and, when asked, its standard error) caught,
// in a directory of its own, with a hook for what the child must set up
// before the program starts. POSIX only.
#ifndef NORVANE_TESTING_CHILD_PROCESS_H_
#define NORVANE_TESTING_CHILD_PROCESS_H_

#include <functional>
#include <string>
#include <vector>

namespace norvane {

struct ChildSetup {
  std::string input;               // written to standard input, then closed
  std::string directory;           // "" for the test's own
  bool with_errors = false;        // standard error into the output too
  std::function<bool()> in_child;  // false ends the child with status 125
};

struct ChildRun {
  int status = -1;  // the exit status, or 128 plus the signal that ended it
  std::string output;
};

// argv[0] is the program's path.
ChildRun run_child(const std::vector<std::string>& argv, const ChildSetup& setup);

}  // namespace norvane

#endif  // NORVANE_TESTING_CHILD_PROCESS_H_
