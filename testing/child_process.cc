/*
 * Runs a program with its standard streams on two pipes and gathers what it writes. The parent
 * sends the whole input, closes that pipe to mark its end, reads until the write ends of the
 * output pipe are closed, then collects the exit status.
 */
#include "testing/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace norvane {

ChildRun run_child(const std::vector<std::string>& argv, const ChildSetup& setup) {
  ChildRun finished;
  int in[2], out[2];
  if (argv.empty() || ::pipe(in) != 0 || ::pipe(out) != 0) return finished;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    if (setup.with_errors) ::dup2(out[1], STDERR_FILENO);
    ::close(in[1]);
    ::close(out[0]);
    // _exit skips the exit handlers and unflushed buffers that fork copied from the test.
    if (setup.in_child && !setup.in_child()) ::_exit(125);
    if (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0) ::_exit(126);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (::write(in[1], setup.input.data(), setup.input.size()) < 0) finished.output = "<no input>";
  ::close(in[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
    finished.output.append(buffer, static_cast<size_t>(got));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return finished;
  // A child killed by signal 9 gives 128 + 9 = 137.
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return finished;
}

}  // namespace norvane
