/*
 * Checks how frequency texts are rounded, how row types get their roles, and what plan_radio then
 * puts in the plan. The first two tests call the helpers directly; the last two go through
 * plan_radio, where role, word order and band act together. Expected frequencies are compared
 * exactly, so a rounded value must be the very double its two-decimal literal gives.
 */
#include "import/frequency_roles.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

// Rounding has to work on the digits as written: 135.975 and 118.005 have no exact binary form, so
// rounding the double could go either way. 123.1249 gives 123.12, since its third decimal is 4.
TEST(FrequencyFromText, RoundsTheDecimalTextToHundredths) {
  struct Case {
    const char* text;
    double value;
    // Tells whether rounding altered the value, not the text: 122.800 loses two zeros and is
    // unchanged, while 121.8250 becomes 121.83 and is changed.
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
  // 1e3, .5 and -118.1 are forms std::from_chars would read as numbers, so a plain conversion is
  // not enough to refuse them.
  for (const char* bad : {"", "abc", "-118.1", "0", "1e3", ".5", "nan", "118,1"}) {
    FrequencyNote note;
    EXPECT_FALSE(frequency_from_text(bad, &note)) << bad;
  }
}

TEST(FrequencyRoles, ReadFromTheWordsOfTheType) {
  using R = FrequencyRole;
  // Only a blank may follow a word: TWRX, APP-X and DEPT have no role. APP/DEP therefore cannot
  // match through APP and must itself be in the table.
  const std::pair<const char*, std::optional<R>> cases[] = {
      {"APP", R::kApproach},      {"app", R::kApproach},  {"APPROACH", R::kApproach},
      {"APP/DEP", R::kApproach},  {"A/D", R::kApproach},  {"DIR", R::kApproach},
      {"RDR", R::kApproach},      {"TCA", R::kApproach},  {"DEP", R::kApproach},
      {"TWR", R::kTower},         {"TOWER", R::kTower},   {"TWR North", R::kTower},
      {"TWR 06L/24R", R::kTower}, {"UNICOM", R::kUnicom}, {"ATF", R::kUnicom},
      {"MF", R::kUnicom},         {"CTAF", R::kUnicom},   {"ATIS", std::nullopt},
      {"GND", std::nullopt},      {"TWRX", std::nullopt}, {"APP-X", std::nullopt},
      {"DEPT", std::nullopt},     {"", std::nullopt},
  };
  for (const auto& [type, role] : cases) EXPECT_EQ(role_of(type), role) << type;
}

struct RadioCase {
  std::vector<FrequencyRow> rows;
  // The tower field holds the unicom's frequency when has_tower is 0.
  double approach, tower;
  int has_tower;
};

TEST(FrequencyRoles, TheFirstRowOfTheFirstWordThatARadioTunes) {
  // The band is tested after rounding: 136.995 becomes 137.00 and falls out, though the text
  // itself is below 137.
  const RadioCase cases[] = {
      // APP before DEP, whatever their order in the file; 136.99 is tuned.
      {{{"DEP", "", "119.8"}, {"APP", "", "136.99"}, {"TWR", "", "118.3"}}, 136.99, 118.3, 1},
      // Out of the band, 137.00 is passed over for the next word's row.
      {{{"APP", "", "136.995"}, {"TCA", "", "121.1"}, {"TOWER", "", "118.05"}}, 121.1, 118.05, 1},
      // Cancún: an arrival unit, and towers written with a side.
      {{{"ARR", "ARR", "120.4"}, {"TWR North", "Tower North", "118.1"}, {"TWR S", "", "118.6"}},
       120.4,
       118.1,
       1},
      // Hamburg: a director, and the tower before an information service.
      {{{"AFIS", "", "125.1"}, {"DIR", "DIRECTOR", "118.2"}, {"TWR", "", "121.28"}},
       118.2,
       121.28,
       1},
      // A unicom only.
      {{{"A/D", "", "120.55"}, {"ATF", "", "122.9"}}, 120.55, 122.9, 0},
  };
  for (const RadioCase& c : cases) {
    ImportPlan plan;
    ASSERT_TRUE(went_on(plan_radio(c.rows, ImportChoices(), &plan))) << c.approach;
    EXPECT_EQ(plan.description.approach_frequency, c.approach);
    EXPECT_EQ(plan.description.tower_frequency, c.tower);
    EXPECT_EQ(plan.description.has_tower, c.has_tower);
  }
}

TEST(FrequencyRoles, OptionsAndWhatIsMissing) {
  ImportChoices unicom;
  // The choice outranks the rows: TWR 118.3 is there, yet 122.7 is taken, and the unicom flag
  // turns has_tower to 0.
  unicom.tower_frequency = "122.7";
  unicom.unicom = true;
  ImportPlan plan;
  ASSERT_TRUE(went_on(plan_radio({{"APP", "", "124.3"}, {"TWR", "", "118.3"}}, unicom, &plan)));
  EXPECT_EQ(plan.description.has_tower, 0);
  EXPECT_EQ(plan.description.tower_frequency, 122.7);

  ImportPlan none;
  none.airport.ident = "CYRB";
  const RunEnd end =
      plan_radio({{"RCO", "", "126.7"}, {"APP", "", "36.07"}}, ImportChoices(), &none);
  // Status 1 marks data that cannot serve. The APP row has the right role but is out of the band,
  // so the message lists it as passed over.
  EXPECT_EQ(end.exit_status, 1);
  EXPECT_EQ(end.problem.reason(),
            "airport-frequencies.csv has no approach frequency for CYRB (none of APP, APPR, "
            "APPROACH, A/D, APP/DEP, ARR, DIR, DIRECTOR, RADAR, RDR, TCA, TMA, DEP within 118.00 "
            "to 136.99 MHz; passed over: APP 36.07); give one with --approach-frequency MHZ");
}

}  // namespace

}  // namespace norvane
