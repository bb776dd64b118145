#include "flow/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
