#include "text/line_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace norvane {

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

// A stream that arrives in the given pieces, cut further where the reader's
// buffer is smaller; it counts the reads.
class PiecesSource : public StreamLineSource {
 public:
  explicit PiecesSource(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  int reads = 0;
  std::string fails_with;  // the reason the read after the last piece fails

 protected:
  size_t read_some(char* buffer, size_t size, Status* failure) override {
    ++reads;
    if (next_ == pieces_.size()) {
      if (!fails_with.empty()) *failure = Status::failed(fails_with);
      return 0;
    }
    std::string& piece = pieces_[next_];
    size_t taken = std::min(size, piece.size());
    piece.copy(buffer, taken);
    piece.erase(0, taken);
    if (piece.empty()) ++next_;
    return taken;
  }

 private:
  std::vector<std::string> pieces_;
  size_t next_ = 0;
};

std::vector<std::string> all_lines(LineSource& source) {
  std::vector<std::string> lines;
  std::string line;
  while (source.next_line(&line)) lines.push_back(line);
  return lines;
}

TEST(StreamLineSourceTest, LinesJoinAcrossPieces) {
  const std::string long_line(10000, 'v');
  struct Case {
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
  } cases[] = {
      {{"o", "rd\nn", "\n"}, {"ord", "n"}},
      {{"a\n\n", "b"}, {"a", "", "b"}},
      {{"x\r\n"}, {"x\r"}},
      {{long_line.substr(0, 3), long_line.substr(3) + "\ny\n"}, {long_line, "y"}},
      {{}, {}},
  };
  for (Case& c : cases) {
    PiecesSource source(c.pieces);
    EXPECT_EQ(all_lines(source), c.lines);
  }
}

// A line that is whole in the first piece is handed out without waiting
// for the next piece: on a console that is the next line still to be typed.
TEST(StreamLineSourceTest, ReadsOnlyWhatTheLineNeeds) {
  PiecesSource source({"ord\n", "n\n"});
  std::string line;
  ASSERT_TRUE(source.next_line(&line));
  EXPECT_EQ(line, "ord");
  EXPECT_EQ(source.reads, 1);
  ASSERT_TRUE(source.next_line(&line));
  EXPECT_FALSE(source.next_line(&line));
  // Once ended, the stream is not read again.
  int reads = source.reads;
  EXPECT_FALSE(source.next_line(&line));
  EXPECT_EQ(source.reads, reads);
}

// A read that fails ends the lines with its reason, a line it cuts short
// included; so does a line longer than any answer, which is never kept
// whole. A stream that simply ends has no failure.
TEST(StreamLineSourceTest, FailuresEndTheLinesWithTheirReason) {
  const std::string longest(kLongestLine, 'z');
  struct Case {
    std::vector<std::string> pieces;
    const char* fails_with;
    std::vector<std::string> lines;
    std::string failure;
  } cases[] = {
      {{"ord\n", "half"}, "Input/output error", {"ord"}, "Input/output error"},
      {{"ord\n", "n\n"}, "", {"ord", "n"}, ""},
      {{longest + "\n", "n\n"}, "", {longest, "n"}, ""},
      {{longest + "z\nn\n"}, "", {}, "a line longer than 65536 characters"},
      {{"y\n", longest, "zz"}, "", {"y"}, "a line longer than 65536 characters"},
  };
  for (Case& c : cases) {
    PiecesSource source(c.pieces);
    source.fails_with = c.fails_with;
    EXPECT_EQ(all_lines(source), c.lines) << c.failure;
    EXPECT_EQ(source.failure().reason(), c.failure);
    std::string line;
    EXPECT_FALSE(source.next_line(&line));
  }
}

}  // namespace

}  // namespace norvane
