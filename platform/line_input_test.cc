#include "platform/line_input.h"

#include <gtest/gtest.h>

#include "platform/memory_console.h"
#include "platform/stop.h"

namespace {

// Runs a sequence of reads ('w' a word, 'k' a key) over a script and
// records what each one got: a word as itself, a key as k=<char>, and the
// end of input as <end>.
std::string reads(const std::string& script, const std::string& order) {
  StringLineSource source(script);
  LineInput input(source);
  std::string got;
  for (char read : order) {
    if (!got.empty()) got += ' ';
    if (read == 'w') {
      std::string word;
      got += input.read_word(&word) ? word : "<end>";
    } else {
      char key = 0;
      if (!input.read_key_line(&key))
        got += "<end>";
      else
        got += key == '\n' ? std::string("k=Enter") : std::string("k=") + key;
    }
  }
  return got;
}

TEST(LineInputTest, WordsAndKeysFollowTheScriptRules) {
  struct Case {
    const char* script;
    const char* order;
    const char* expected;
  } cases[] = {
      // The line end after a word never answers a key question.
      {"ord\nn\n", "wk", "ord k=n"},
      // The rest of a word's line waits for the next word, even across a key.
      {"ord extra\ny\n", "wkw", "ord k=y extra"},
      // A key takes the first character; the rest of its line is dropped.
      {"yes please\nnext\n", "kw", "k=y next"},
      // An empty line is Enter.
      {"\nY\n", "kk", "k=Enter k=Y"},
      // Blanks and empty lines before a word are skipped.
      {"  \n\t a  b\n", "ww", "a b"},
      // A last line without a line end still counts.
      {"ord", "w", "ord"},
      {"y", "k", "k=y"},
      // Input that ends is reported to both kinds of read.
      {"ord\n", "ww", "ord <end>"},
      {"ord\n", "wk", "ord <end>"},
      {"", "k", "<end>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reads(c.script, c.order), c.expected) << "script: " << c.script;
}

TEST(ConsoleTest, KeysAreEchoedOnlyWhenPrintable) {
  MemoryConsole console("y\n\n~\n");
  EXPECT_EQ(ask_key(console), 'y');
  EXPECT_EQ(ask_key(console), '\n');
  EXPECT_EQ(ask_key(console), '~');
  EXPECT_EQ(console.output(), "y~");
}

TEST(ConsoleTest, EndedInputStopsTheRun) {
  MemoryConsole console("");
  try {
    ask_word(console);
    FAIL() << "no stop";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.text, "\nInput ended.\nStop.\n");
  }
}

}  // namespace
