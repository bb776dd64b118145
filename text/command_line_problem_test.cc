#include "text/command_line_problem.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <optional>

namespace norvane {
namespace {

// A command line with each kind of argument the programs take: one name,
// flags alone and in groups, options with values, two that exclude each
// other, a number.
struct Parsed {
  bool refused = false;
  std::string problem;
};

Parsed parse(std::vector<std::string> arguments) {
  CLI::App app{"", "prog"};
  std::optional<std::string> name;
  bool force = false, list = false, speech = false, quiet = false;
  std::string rate;
  int threads = 0;
  app.add_option("NAME", name);
  app.add_flag("-f,--force", force)->disable_flag_override();
  app.add_flag("-l,--list", list)->disable_flag_override();
  app.add_option("-r,--rate", rate);
  app.add_option("--threads", threads);
  CLI::Option* speech_flag = app.add_flag("--speech", speech)->disable_flag_override();
  app.add_flag("--quiet", quiet)->disable_flag_override()->excludes(speech_flag);
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return {true, command_line_problem(app, e, arguments, "no NAME given")};
  }
  return {};
}

TEST(CommandLineProblemTest, SaidInTheProgramsOwnWords) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"ord", "--bogus=1"}, "unknown option --bogus=1"},
      // The unknown option is said first, whatever else is wrong.
      {{"a", "b", "--bogus"}, "unknown option --bogus"},
      {{"-fx"}, "unknown option -fx"},
      {{"--force=yes"}, "option --force takes no value"},
      {{"ord", "--rate"}, "option --rate needs a value"},
      {{"-fr"}, "option -r needs a value"},
      {{"a", "b"}, "unexpected argument b"},
      {{"--speech", "--quiet"}, "--speech and --quiet exclude each other; give one of them"},
      {{"--threads", "many"}, "the value given to --threads is not one it takes"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    EXPECT_TRUE(parsed.refused) << c.arguments.front();
    EXPECT_EQ(parsed.problem, c.problem) << c.arguments.front();
  }
}

// A value that looks like an option, given after the option it belongs
// to, is no unknown option.
TEST(CommandLineProblemTest, ValuesAreNoOptions) {
  EXPECT_FALSE(parse({"--rate", "-5", "ord"}).refused);
  EXPECT_FALSE(parse({"-r", "-x", "ord"}).refused);
  EXPECT_EQ(parse({"--rate", "-5", "a", "b"}).problem, "unexpected argument b");
}

}  // namespace
}  // namespace norvane
