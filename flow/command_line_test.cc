/*
 * Checks the parsing of arguments and the showing of answers without starting a session. Tables of
 * arguments go through the span overload, and the fields of each answer are compared with what the
 * row expects. The last test passes real answers on to show_answer with a console held in memory,
 * which ties the two halves together.
 */
#include "flow/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_console.h"

namespace norvane {

namespace {

// The second line of a refusal, the same whatever was wrong with the arguments.
const char kRefusal[] = "Try 'norvane --help'.\n";

// Takes a vector so that a test can write its arguments as a braced list. They start after the
// program name, so no row holds one.
CommandLineAnswer answer(std::vector<const char*> arguments) {
  return answer_command_line(arguments);
}

TEST(CommandLineTest, HelpAndVersion) {
  CommandLineAnswer version = answer({"--version"});
  EXPECT_FALSE(version.run_session);
  EXPECT_EQ(version.exit_status, 0);
  // The number comes from NORVANE_VERSION, so this literal has to change along with it.
  EXPECT_EQ(version.out, "norvane 2.0.0\n");
  EXPECT_EQ(version.error, "");

  // Help is asked for alone, after --version, and after arguments that would otherwise run a
  // session. It must win each time.
  for (auto arguments :
       {std::vector<const char*>{"--help"}, std::vector<const char*>{"--version", "--help"},
        std::vector<const char*>{"--no-speech", "ord", "--help"}}) {
    CommandLineAnswer help = answer(arguments);
    EXPECT_FALSE(help.run_session);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.error, "");
    // Fragments are looked for, not the whole text, so the wording around them can change without
    // breaking the test.
    for (const char* part :
         {"Usage: norvane [--speech | --no-speech] [--practice standard|document] [NAME]\n",
          "NAME.app", "NAME.aaf", "VOC.RSC", "appvoc", "one key without Enter", "| norvane",
          "norvane --no-speech ord", "--speech ", "--no-speech ", "Exit status"})
      EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

TEST(CommandLineTest, GivenAnswers) {
  // An empty optional means the question is left to the session. The first row has no arguments
  // and takes the early return that builds no parser. ORD.APP keeps its upper-case extension and
  // still fits, with 7 characters.
  struct Case {
    std::vector<const char*> arguments;
    std::optional<std::string> name;
    std::optional<bool> speech;
    // Rows that leave this out expect the historic practice, which is the default when --practice
    // is not given.
    Practice practice = Practice::kDocument;
  } cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--practice", "standard", "ord"}, "ord", std::nullopt, Practice::kStandard},
      {{"--no-speech", "--practice=document", "ord"}, "ord", false, Practice::kDocument},
      {{"ord"}, "ord", std::nullopt},
      {{"--speech"}, std::nullopt, true},
      {{"--no-speech", "ord"}, "ord", false},
      {{"ord", "--speech"}, "ord", true},
      // Every character counts, as at the prompt.
      {{"abcdefgh"}, "abcdefgh", std::nullopt},
      {{"A:\\ORD"}, "A:\\ORD", std::nullopt},
      {{"ORD.APP"}, "ORD.APP", std::nullopt},
      // A name that looks like an option, after "--".
      {{"--", "-x"}, "-x", std::nullopt},
  };
  for (const Case& c : cases) {
    CommandLineAnswer a = answer(c.arguments);
    std::string named = c.name.value_or("(none)");
    // The error text is added to the message so that a row refused by mistake shows the reason.
    EXPECT_TRUE(a.run_session) << named << a.error;
    EXPECT_EQ(a.given.base_name, c.name) << named;
    EXPECT_EQ(a.given.speech, c.speech) << named;
    EXPECT_EQ(a.given.practice, c.practice) << named;
    EXPECT_EQ(a.out + a.error, "") << named;
  }
}

TEST(CommandLineTest, Refusals) {
  struct Case {
    std::vector<const char*> arguments;
    // A null pointer marks a row whose first line is not pinned down; only its start and the
    // closing hint are checked.
    const char* error;  // the first line
  } cases[] = {
      {{"abcdefghi"}, "norvane: NAME must be one word of 1 to 8 characters, not 'abcdefghi'"},
      {{"--speech", "A:\\ORD.APP"},
       "norvane: NAME must be one word of 1 to 8 characters, not 'A:\\ORD.APP'"},
      {{""}, "norvane: NAME must be one word of 1 to 8 characters, not ''"},
      {{"o hare"}, "norvane: NAME must be one word of 1 to 8 characters, not 'o hare'"},
      {{"ord", "lax"}, "norvane: The following argument was not expected: lax"},
      {{"--speech", "--no-speech"}, "norvane: --speech excludes --no-speech"},
      {{"-h"}, "norvane: The following argument was not expected: -h"},
      {{"--vers"}, "norvane: The following argument was not expected: --vers"},
      {{"--bogus"}, "norvane: The following argument was not expected: --bogus"},
      // --help does not excuse an argument it does not know, before or after.
      {{"--help", "--bogus"}, "norvane: The following argument was not expected: --bogus"},
      {{"--bogus", "--version"}, "norvane: The following argument was not expected: --bogus"},
      {{"--practice", "faa", "ord"}, "norvane: --practice must be standard or document, not 'faa'"},
      {{"--practice"}, nullptr},
      {{"--help=yes"}, nullptr},
      {{"--speech=no"}, nullptr},
  };
  for (const Case& c : cases) {
    CommandLineAnswer refusal = answer(c.arguments);
    // Used as a label only, but it needs at least one argument in every row.
    std::string named = c.arguments[0];
    EXPECT_FALSE(refusal.run_session) << named;
    EXPECT_EQ(refusal.exit_status, 2) << named;
    EXPECT_EQ(refusal.out, "") << named;
    // The full text is the row's line, a newline and the hint, so an extra or missing line fails
    // too.
    if (c.error)
      EXPECT_EQ(refusal.error, std::string(c.error) + "\n" + kRefusal) << named;
    else
      EXPECT_TRUE(refusal.error.starts_with("norvane: ") && refusal.error.ends_with(kRefusal))
          << refusal.error;
  }
}

// An answer that ends the program shows on the console: its text on
// standard output, each line of a refusal on standard error.
TEST(CommandLineTest, AnswersShowOnTheConsole) {
  // One answer of each kind that ends the program: version and help with status 0, and a refusal
  // with status 2.
  for (auto arguments : {std::vector<const char*>{"--version"}, std::vector<const char*>{"--help"},
                         std::vector<const char*>{"-x"}}) {
    const CommandLineAnswer given = answer(arguments);
    MemoryConsole console("");
    // The console loses no output here, so the answer's own status must come back and not the 1
    // that stands for a failed write.
    EXPECT_EQ(show_answer(console, given), given.exit_status) << arguments[0];
    EXPECT_EQ(console.output(), given.out) << arguments[0];
    // show_answer cuts the newlines off as it splits the error into lines, so equality here means
    // that each line arrived and was ended again by the console.
    EXPECT_EQ(console.errors(), given.error) << arguments[0];
  }
}

}  // namespace

}  // namespace norvane
