#include "text/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace norvane {

namespace {

std::string printf_two_decimals(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.2lf", value);
  return text;
}

// Two decimals must be byte for byte what printf writes, the rounding of
// exact ties included, since earlier adventure files were written so.
TEST(TextFormatTest, TwoDecimalsAreWhatPrintfWrites) {
  std::vector<double> values = {0.125,
                                0.375,
                                2.675,
                                120.745,
                                120.755,
                                124.35,
                                0.005,
                                0.015,
                                -0.125,
                                -0.0,
                                0.0,
                                1e15 + 0.125,
                                1e300,
                                -1.7976931348623157e308,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  for (int k = -100000; k <= 100000; ++k) values.push_back(k / 1000.0);
  for (int k = 0; k <= 20000; ++k) values.push_back(k / 8.0);  // exact ties
  std::mt19937_64 bits(20261220);
  for (int k = 0; k < 50000; ++k) {
    uint64_t word = bits();
    double value;
    std::memcpy(&value, &word, sizeof value);
    // C libraries differ on the sign they show for a NaN, and no frequency
    // is ever one: the reader and the dialogue refuse them.
    if (!std::isnan(value)) values.push_back(value);
    values.push_back(static_cast<double>(word % 100000000) / 1000);
  }
  int mismatches = 0;
  DosText text;
  std::string expected;
  for (double value : values) {
    DosText alone;
    alone.print("%.2lf", value);
    const std::string& ours = alone.bytes();
    if (ours != printf_two_decimals(value) && ++mismatches <= 10)
      ADD_FAILURE() << "for " << value << ": " << ours << " instead of "
                    << printf_two_decimals(value);
    // A DosText keeps the text of the reals it wrote last: each value is
    // written again after another.
    text.print("%.2lf %.2lf %.2lf\n", value, 124.35, value);
    expected += printf_two_decimals(value) + " 124.35 " + printf_two_decimals(value) + "\r\n";
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_TRUE(text.bytes() == expected);
}

TEST(TextFormatTest, WholeNumbersAndWords) {
  auto printed = [](auto print) {
    DosText text;
    print(text);
    return text.bytes();
  };
  struct Case {
    std::string printed;
    const char* expected;
  } cases[] = {
      {printed([](DosText& t) { t.print("%d %d %d", int16_t{-32768}, int16_t{32767}, 0); }),
       "-32768 32767 0"},
      {printed([](DosText& t) { t.print("%u %u", uint16_t{65535}, uint16_t{40000}); }),
       "65535 40000"},
      // As printf reads them: a negative int for %u wraps to unsigned int.
      {printed([](DosText& t) { t.print("%u", -1); }), "4294967295"},
      {printed([](DosText& t) { t.print("%ld %ld", int32_t{-2147483647 - 1}, 32767L); }),
       "-2147483648 32767"},
      {printed([](DosText& t) { t.print("%s approach on %.2lf", std::string("Chicago"), 124.3); }),
       "Chicago approach on 124.30"},
      {printed([](DosText& t) { t.print("100%% %s", "sure"); }), "100% sure"},
      {printed([](DosText& t) { t.print(""); }), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.printed, c.expected);
}

// The same conversions walked while the program runs, for a format with
// more of them than a Format keeps.
TEST(TextFormatTest, FormatWithMoreMarksThanAreKept) {
  DosText many;
  many.print("%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d %s %.2lf %u%% %ld %d\n", 1,
             2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "x", 2.5, -1, 2147483647L, -7);
  EXPECT_EQ(many.bytes(),
            "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n"
            "14\r\n15 x 2.50 4294967295% 2147483647 -7\r\n");
  std::string long_text(300, 'a');
  DosText text;
  text.print("%s\n", long_text);
  EXPECT_EQ(text.bytes(), long_text + "\r\n");
}

// Text for people takes every printf conversion, widths and precisions
// included, and any length.
TEST(TextFormatTest, PrintfTextIsWhatPrintfWrites) {
  EXPECT_EQ(printf_text("%-6s|%5.1f|%03d|%zu|%g|%%", "ord", 2.25, 7, size_t{42}, 0.0001),
            "ord   |  2.2|007|42|0.0001|%");
  EXPECT_EQ(printf_text("%s", ""), "");
  std::string long_text(5000, 'w');
  EXPECT_EQ(printf_text("<%s>", long_text.c_str()), "<" + long_text + ">");
}

TEST(TextFormatTest, DosTextEndsEveryLineWithCarriageReturnAndLineFeed) {
  DosText text;
  text.append("\nbegin:\n");
  text.print("  if cylinder(%u,%u,0,40)\n", uint16_t{21000}, uint16_t{40000});
  text.append_text("copied\nas it comes");
  text.print(" %s\n", "word\nbreak");
  EXPECT_EQ(text.bytes(),
            "\r\nbegin:\r\n  if cylinder(21000,40000,0,40)\r\ncopied\r\nas it comes "
            "word\r\nbreak\r\n");

  // Much more than the pending buffer, with line ends across its edges.
  DosText big;
  std::string expected;
  for (int k = 0; k < 5000; ++k) {
    big.print("%d\n", k);
    big.append("  endif\n");
    expected += std::to_string(k) + "\r\n  endif\r\n";
  }
  std::string huge(10000, 'x');
  big.append_text(huge + "\n");
  expected += huge + "\r\n";
  EXPECT_EQ(big.bytes(), expected);
  big.append("more\n");
  EXPECT_EQ(big.bytes(), expected + "more\r\n");
}

// A sink that keeps what it takes, up to `room` bytes; past them it fails
// as a full disk does.
struct StringSink : ByteSink {
  Status append(std::string_view bytes) override {
    if (failure.ok() && bytes.size() > room - this->bytes.size())
      failure = Status::failed("No space left on device");
    if (!failure.ok()) return failure;
    this->bytes.append(bytes);
    ++appends;
    return failure;
  }
  std::string bytes;
  size_t room = SIZE_MAX;
  int appends = 0;
  Status failure;
};

// A text that goes to its file as it is built ends up the same bytes as one
// kept whole, words and long texts between the pieces included; a failed
// write shows at the end.
TEST(TextFormatTest, DosTextToAFileIsTheSameText) {
  auto fill = [](DosText& text) {
    text.append_text("prologue\n");
    for (int k = 0; k < 8000; ++k) {
      text.print("  if cylinder(%u,%u,%d,%d)\n", uint16_t{21000}, uint16_t{40000}, k, k + 1);
      if (k % 1000 == 0) text.append_text(std::string(5000, 'w') + "\n");
      text.print("    print \"%s %.2lf\"\n", "Chicago", 124.35);
    }
  };
  DosText whole;
  fill(whole);
  StringSink file;
  DosText piecewise(file);
  fill(piecewise);
  EXPECT_EQ(piecewise.size(), whole.bytes().size());
  EXPECT_TRUE(piecewise.finish().ok());
  EXPECT_GT(file.appends, 1);
  EXPECT_TRUE(file.bytes == whole.bytes());

  StringSink full;
  full.room = 100000;
  DosText refused(full);
  fill(refused);
  EXPECT_EQ(refused.finish().reason(), "No space left on device");
  EXPECT_LE(full.bytes.size(), full.room);
}

TEST(TextFormatTest, DosTextReadBack) {
  EXPECT_EQ(from_dos_text("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(from_dos_text("a\rb\r\n\x1aignored\r\n"), "ab\n");
  EXPECT_EQ(from_dos_text("\x1a"), "");
}

}  // namespace

}  // namespace norvane
