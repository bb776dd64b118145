#include "flow/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace {

const char kRefusal[] = "Try 'norvane --help'.\n";

CommandLineAnswer answer(std::vector<const char*> arguments) {
  return answer_command_line(arguments);
}

TEST(CommandLineTest, AnswersAndRefusals) {
  EXPECT_TRUE(answer({}).run_session);

  CommandLineAnswer version = answer({"--version"});
  EXPECT_FALSE(version.run_session);
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, "norvane 2.0.0\n");
  EXPECT_EQ(version.error, "");

  for (auto arguments : {std::vector<const char*>{"--help"},
                         std::vector<const char*>{"--version", "--help"}}) {
    CommandLineAnswer help = answer(arguments);
    EXPECT_FALSE(help.run_session);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.error, "");
    for (const char* part : {"Usage: norvane", "NAME.app", "NAME.aaf", "VOC.RSC",
                             "appvoc", "one key without Enter", "| norvane",
                             "Exit status"})
      EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }

  struct Case {
    std::vector<const char*> arguments;
    const char* named;
  } refused[] = {
      {{"ord"}, "ord"},          {{"-h"}, "-h"},
      {{"--help=yes"}, "--help=yes"}, {{"--vers"}, "--vers"},
      {{"--"}, "--"},            {{""}, ""},
      {{"--help", "ord.app"}, "ord.app"}, {{"x", "--version"}, "x"},
  };
  for (const Case& c : refused) {
    CommandLineAnswer refusal = answer(c.arguments);
    EXPECT_FALSE(refusal.run_session) << c.named;
    EXPECT_EQ(refusal.exit_status, 2) << c.named;
    EXPECT_EQ(refusal.out, "") << c.named;
    EXPECT_EQ(refusal.error, "norvane: unrecognized argument '" + std::string(c.named) +
                                 "'\n" + kRefusal);
  }
}

struct Finished {
  int status = -1;
  std::string out, error;
};

// The built program with the arguments, in `directory`, with no input.
Finished run_binary(const std::string& directory, std::vector<std::string> arguments,
                    const TempDir& outputs) {
  std::string out_path = outputs.path("out"), error_path = outputs.path("error");
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0 || !std::freopen("/dev/null", "r", stdin) ||
        !std::freopen(out_path.c_str(), "w", stdout) ||
        !std::freopen(error_path.c_str(), "w", stderr))
      ::_exit(127);
    std::vector<char*> argv = {const_cast<char*>(NORVANE_BINARY)};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(NORVANE_BINARY, argv.data());
    ::_exit(127);
  }
  Finished finished;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    finished.status = WEXITSTATUS(status);
  finished.out = file_bytes(out_path);
  finished.error = file_bytes(error_path);
  return finished;
}

TEST(CommandLineTest, TheBuiltProgramAnswersWithoutTouchingTheDirectory) {
  TempDir work, outputs;
  Finished version = run_binary(work.path(), {"--version"}, outputs);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "norvane 2.0.0\n");
  EXPECT_EQ(version.error, "");

  Finished help = run_binary(work.path(), {"--help"}, outputs);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, answer({"--help"}).out);

  Finished refusal = run_binary(work.path(), {"ord"}, outputs);
  EXPECT_EQ(refusal.status, 2);
  EXPECT_EQ(refusal.out, "");
  EXPECT_EQ(refusal.error, std::string("norvane: unrecognized argument 'ord'\n") + kRefusal);

  // Without arguments the session runs: its banner, and a stop at the end
  // of the input.
  Finished session = run_binary(work.path(), {}, outputs);
  EXPECT_EQ(session.status, 1);
  EXPECT_NE(session.out.find("Enter input filename: "), std::string::npos);

  EXPECT_TRUE(work.entries().empty());
}

}  // namespace
