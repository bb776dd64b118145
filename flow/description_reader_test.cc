#include "flow/description_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "flow/stop.h"
#include "testing/example_airport.h"
#include "testing/memory_console.h"

namespace norvane {

namespace {

const char kHead[] =
    "21000 -25536\n124.35 Chicago\n120.75 1 O'hare\n"
    "87.5322\n132.4499\n171.4833\n17.7435\n45.2737\n88.6013\n3000 32\n2000 15\n";

// A file that gives its text a few bytes at a time, and after it ends,
// fails or goes on without end.
class PieceFile : public ReadableFile {
 public:
  enum class After : uint8_t { kEnd, kFailure, kEndless };

  PieceFile(std::string text, After after) : text_(std::move(text)), after_(after) {}

  Status read(char* buffer, size_t size, size_t* got) override {
    ++reads;
    size = std::min<size_t>(size, 5);
    if (at_ >= text_.size()) {
      *got = 0;
      if (after_ == After::kEnd) return Status();
      if (after_ == After::kFailure) return Status::failed("Input/output error");
      std::fill(buffer, buffer + size, 'x');
      *got = size;
      return Status();
    }
    *got = text_.copy(buffer, size, at_);
    at_ += *got;
    return Status();
  }
  bool regular() const override { return true; }

  int reads = 0;

 private:
  std::string text_;
  size_t at_ = 0;
  After after_;
};

struct Outcome {
  std::string console;
  std::string stop;  // empty when the description was accepted
};

Outcome read(const std::string& text) {
  PieceFile file(text, PieceFile::After::kEnd);
  MemoryConsole console("");
  Outcome outcome;
  try {
    read_description(file, "ord.app", console);
  } catch (const Stop& stop) {
    outcome.stop = stop.text;
  }
  outcome.console = console.output();
  return outcome;
}

const char kOrder[] = "\nRunways must be entered in ascending numerical order by heading.\nStop.\n";
const char kDuplicate[] = "Duplicate runway entry.\nStop.\n";
const char kTwoTo9[] = "\nDescription file ord.app has two approaches to runway 9.\nStop.\n";

TEST(DescriptionReaderTest, RulesAndEchoLines) {
  struct Case {
    const char* tail;  // variation, count and runway lines
    const char* console;
    const char* stop;
  } cases[] = {
      {"-3 2\n9 90 1\n27 270 3\n", "\nVariation is -3 degrees.\n2 runways.\n9 87\n27 267\n", ""},
      {"0 1\n9 90 1\n", "\nVariation is 0 degrees.\n1 runways.\n9 90\n", ""},
      // The count rules come before any runway and before the variation line.
      {"0 31\n9 90 1\n", "", "\nMaximum of 30 runways.\nStop.\n"},
      {"0 0\n9 90 1\n", "", "\nMinimum of 1 runway.\nStop.\n"},
      {"0 -4\n", "", "\nMinimum of 1 runway.\nStop.\n"},
      // The offending runway has no echo line; the earlier ones stay.
      {"0 2\n9 90 1\n9 90 1\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n", kDuplicate},
      {"0 2\n27 270 1\n9 90 1\n", "\nVariation is 0 degrees.\n2 runways.\n27 270\n", kOrder},
      // The order is not circular; 0 and 360 are different headings.
      {"0 2\n35 350 1\n1 10 1\n", "\nVariation is 0 degrees.\n2 runways.\n35 350\n", kOrder},
      {"0 2\n1 0 1\n36 360 1\n", "\nVariation is 0 degrees.\n2 runways.\n1 0\n36 360\n", ""},
      // True headings are not brought into 0 to 359.
      {"5 1\n36 358 1\n", "\nVariation is 5 degrees.\n1 runways.\n36 363\n", ""},
      {"-5 1\n1 2 1\n", "\nVariation is -5 degrees.\n1 runways.\n1 -3\n", ""},
      // The true heading is a 16-bit sum.
      {"10 1\n1 32760 1\n", "\nVariation is 10 degrees.\n1 runways.\n1 -32766\n", ""},
      // Lines past the count are ignored.
      {"0 2\n9 90 1\n10 100 4\n9 200 x\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n10 100\n",
       ""},
      // One approach to a runway: any earlier runway counts, and the rule
      // comes after the heading rules and before the approach type.
      {"0 3\n9 90 1\n18 180 1\n9 200 4\n", "\nVariation is 0 degrees.\n3 runways.\n9 90\n18 180\n",
       kTwoTo9},
      {"0 2\n36 0 1\n36 360 1\n", "\nVariation is 0 degrees.\n2 runways.\n36 0\n",
       "\nDescription file ord.app has two approaches to runway 36.\nStop.\n"},
      {"0 2\n9 90 1\n9 90 1\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n", kDuplicate},
      {"0 2\n9 90 1\n9 80 1\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n", kOrder},
      {"0 2\n9 90 1\n9 100 7\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n", kTwoTo9},
      // Approach types are checked after the order rules, before the echo.
      {"0 2\n9 90 1\n27 270 5\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n",
       "\nUnknown approach type 5 for runway 27.\nStop.\n"},
      {"0 2\n9 90 1\n27 80 0\n", "\nVariation is 0 degrees.\n2 runways.\n9 90\n", kOrder},
      // Whole-number tokens: an optional sign and digits, low 16 bits kept.
      {"+0 001\n9 +90 1\n", "\nVariation is 0 degrees.\n1 runways.\n9 90\n", ""},
      {"0 65537\n9 90 1\n", "\nVariation is 0 degrees.\n1 runways.\n9 90\n", ""},
  };
  for (const Case& c : cases) {
    Outcome outcome = read(std::string(kHead) + c.tail);
    EXPECT_EQ(outcome.console, c.console) << c.tail;
    EXPECT_EQ(outcome.stop, c.stop) << c.tail;
  }
}

TEST(DescriptionReaderTest, DamagedFilesNameTheFieldThatFailed) {
  struct Case {
    std::string text;
    const char* stop;
  } cases[] = {
      {"", "\nDescription file ord.app ends before the north coordinate.\nStop.\n"},
      {"1 2 3", "\nDescription file ord.app ends before the approach name.\nStop.\n"},
      {"1.5 2", "\nDescription file ord.app has a bad north coordinate.\nStop.\n"},
      {"1 12a", "\nDescription file ord.app has a bad east coordinate.\nStop.\n"},
      {"1 0x10", "\nDescription file ord.app has a bad east coordinate.\nStop.\n"},
      {"+ 2", "\nDescription file ord.app has a bad north coordinate.\nStop.\n"},
      {"1 -", "\nDescription file ord.app has a bad east coordinate.\nStop.\n"},
      {"1 2 120.75e", "\nDescription file ord.app has a bad approach frequency.\nStop.\n"},
      {"1 2 inf", "\nDescription file ord.app has a bad approach frequency.\nStop.\n"},
      {"1 2 nan", "\nDescription file ord.app has a bad approach frequency.\nStop.\n"},
      {"1 2 1e999", "\nDescription file ord.app has a bad approach frequency.\nStop.\n"},
      {"1 2 124.35 ABCDEFGHIJKLMNOPQRST",
       "\nDescription file ord.app has a bad approach name.\nStop.\n"},
      {"1 2 124.35 Chi\"cago", "\nDescription file ord.app has a bad approach name.\nStop.\n"},
      {"1 2 124.35 Chicago 120.75 1 \"",
       "\nDescription file ord.app has a bad airport name.\nStop.\n"},
      {"1 2 124.35 A 120 1 B 1 2 3 4 5 x",
       "\nDescription file ord.app has a bad fix bearing 3.\nStop.\n"},
      {"1 2 124.35 A 120 1 B 1 2 3 4 5 6 1 2 3",
       "\nDescription file ord.app ends before the second ring.\nStop.\n"},
      {std::string(kHead) + "0 2\n9 90 1\n27 270",
       "\nDescription file ord.app ends before the approach type of runway entry "
       "2.\nStop.\n"},
      {std::string(kHead) + "0 2\n9 90 1\n27 2.5 1",
       "\nDescription file ord.app has a bad heading of runway entry 2.\nStop.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text).stop, c.stop) << c.text;
}

// What was read before a failure keeps its echo lines; the stop follows.
TEST(DescriptionReaderTest, FailureAfterPartOfTheFile) {
  PieceFile file(std::string(kHead) + "0 3\n9 90 1\n18 180 1\n27 2", PieceFile::After::kFailure);
  MemoryConsole console("");
  try {
    read_description(file, "ord.app", console);
    FAIL() << "no stop";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.text, "\nDescription file ord.app cannot be read.\nStop.\n");
    EXPECT_EQ(stop.reason, "ord.app: Input/output error");
  }
  EXPECT_EQ(console.output(), "\nVariation is 0 degrees.\n3 runways.\n9 90\n18 180\n");
}

// Reading ends with the line end after the last field: what follows is
// never asked for.
TEST(DescriptionReaderTest, ReadsNoFurtherThanTheLastField) {
  const std::string text = kExampleFile;
  PieceFile file(text, PieceFile::After::kEndless);
  MemoryConsole console("");
  AirportDescription d = read_description(file, "ord.app", console);
  EXPECT_EQ(d.runway_count, 2);
  EXPECT_EQ(console.output(), "\nVariation is -3 degrees.\n2 runways.\n9 87\n27 267\n");
  EXPECT_EQ(file.reads, static_cast<int>((text.size() + 4) / 5));
}

}  // namespace

}  // namespace norvane
