#include "import/import_plan.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(FrequencyFromText, RoundsTheDecimalTextToHundredths) {
  struct Case {
    const char* text;
    double value;
    bool changed;
  };
  const Case cases[] = {
      {"119", 119.00, false},     {"126.9", 126.90, false},   {"135.975", 135.98, true},
      {"118.005", 118.01, true},  {"121.8250", 121.83, true}, {"122.800", 122.80, false},
      {"123.1249", 123.12, true},
  };
  for (const Case& c : cases) {
    FrequencyNote note;
    ASSERT_TRUE(frequency_from_text(c.text, &note)) << c.text;
    EXPECT_EQ(note.value, c.value) << c.text;
    EXPECT_EQ(note.changed, c.changed) << c.text;
    EXPECT_EQ(note.written, c.text);
  }
  for (const char* bad : {"", "abc", "-118.1", "0", "1e3", ".5", "nan", "118,1"}) {
    FrequencyNote note;
    EXPECT_FALSE(frequency_from_text(bad, &note)) << bad;
  }
}

TEST(ParseRunwayName, TakesRunwayNumbersOnly) {
  EXPECT_EQ(parse_runway_name("04R"), (RunwayName{4, 'R'}));
  EXPECT_EQ(parse_runway_name("4r"), (RunwayName{4, 'R'}));
  EXPECT_EQ(parse_runway_name("9"), (RunwayName{9, 0}));
  EXPECT_EQ(parse_runway_name("36C"), (RunwayName{36, 'C'}));
  for (const char* bad : {"H1", "N", "04W", "37", "0", "00", "123", "13LC", "", "lower"})
    EXPECT_FALSE(parse_runway_name(bad)) << bad;
}

}  // namespace

}  // namespace norvane
