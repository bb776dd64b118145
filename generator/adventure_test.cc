/*
 * Tests the written adventure text at three depths: whole against stored fixtures, by line count
 * per section, and by whether its jumps reach a label. The tests get their text from one helper,
 * with and without speech; the count and jump tests then split it into lines and take a line
 * ending in a colon as a label.
 */
#include "generator/adventure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "testing/example_airport.h"

namespace norvane {

namespace {

// Leaves the practice at its default, kDocument, so the fixtures and counts hold for that one
// only.
std::string adventure(const AirportDescription& d, bool speech) {
  DosText out;
  write_adventure(out, d, speech);
  return out.bytes();
}

TEST(AdventureTest, ExampleAirportMatchesTheCheckedFixtures) {
  EXPECT_EQ(adventure(loaded_example_airport(), false), example_adventure("ord.aaf"));
  EXPECT_EQ(adventure(loaded_example_airport(), true), example_adventure("ord_speech.aaf"));
}

// Lines after each label line, up to the empty line of the next section;
// the header is counted under the name "header".
std::vector<std::pair<std::string, int>> section_sizes(const std::string& bytes) {
  std::vector<std::pair<std::string, int>> sections = {{"header", 0}};
  std::istringstream lines(from_dos_text(bytes));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    if (line.back() == ':' || line == "EOF") sections.push_back({line, 0});
    // Runs for the label line too, so a section's count includes its label: "stop:" with its one
    // goto gives 2.
    ++sections.back().second;
  }
  return sections;
}

TEST(AdventureTest, SectionLineCounts) {
  // Runway 9 is ILS with a tower; the text of both runways is the same size.
  std::map<std::string, std::pair<int, int>> expected = {
      {"header", {4, 4}},     {"begin:", {6, 6}},   {"radio:", {7, 8}},  {"approach:", {13, 13}},
      {"9runway:", {26, 30}}, {"1fix:", {18, 20}},  {"2fix:", {15, 15}}, {"3fix:", {15, 15}},
      {"6fix:", {18, 20}},    {"9final:", {7, 11}}, {"stop:", {2, 2}},   {"heading:", {29, 33}},
      {"error:", {30, 30}},   {"EOF", {1, 1}}};
  for (bool speech : {false, true}) {
    auto sizes = section_sizes(adventure(loaded_example_airport(), speech));
    // A label that was never written reads as 0 from this map and fails its count.
    std::map<std::string, int> found(sizes.begin(), sizes.end());
    for (const auto& [label, counts] : expected)
      EXPECT_EQ(found[label], speech ? counts.second : counts.first)
          << label << (speech ? " with speech" : "");
    // Header; begin, radio and approach; a runway, six fix and a final section for each of two
    // runways; then stop, heading, error and EOF: 24.
    EXPECT_EQ(sizes.size(), 1 + 3 + 2 * (1 + 6 + 1) + 4u);
  }
}

TEST(AdventureTest, ThirtyRunwaysLinkUp) {
  AirportDescription d = thirty_runways();
  std::string text = from_dos_text(adventure(d, true));
  // Fixes are numbered on through the runways, six to each, so 30 runways end at 180.
  EXPECT_NE(text.find("\n180fix:\n"), std::string::npos);
  EXPECT_EQ(text.find("\n181fix:\n"), std::string::npos);

  std::set<std::string> labels, targets;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == ':') labels.insert(line.substr(0, line.size() - 1));
    for (const char* jump : {"goto ", "gosub "}) {
      size_t at = line.find(jump);
      if (at != std::string::npos) targets.insert(line.substr(at + strlen(jump)));
    }
  }
  targets.erase("turnvoc");  // provided by the speech resource
  for (const std::string& target : targets)
    EXPECT_TRUE(labels.count(target)) << target << " is not defined";
  // A label written twice would collapse in the set and leave the total short of 246.
  EXPECT_EQ(labels.size(), 6 + 30 * 8u);
}

}  // namespace

}  // namespace norvane
