/*
 * Puts key and word questions to a console held in memory, with scripted input.
 */
#include "flow/answers.h"

#include <gtest/gtest.h>

#include "flow/stop.h"
#include "testing/memory_console.h"

namespace norvane {

namespace {

TEST(AnswersTest, KeysAreEchoedOnlyWhenPrintable) {
  // The line end after y belongs to that answer; the empty line is what gives Enter.
  MemoryConsole console("y\n\n~\n");
  EXPECT_EQ(ask_key(console), 'y');
  EXPECT_EQ(ask_key(console), '\n');
  EXPECT_EQ(ask_key(console), '~');
  EXPECT_EQ(console.output(), "y~");
}

TEST(AnswersTest, EndedInputStopsTheRun) {
  MemoryConsole console("");
  try {
    ask_word(console);
    FAIL() << "no stop";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.text, "\nInput ended.\nStop.\n");
  }
}

}  // namespace

}  // namespace norvane
