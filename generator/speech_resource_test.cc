#include "generator/speech_resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fly/interpreter.h"
#include "fly/script.h"
#include "text/letter_case.h"

namespace norvane {

namespace {

std::string resource_text() {
  DosText text;
  write_speech_resource(text);
  return text.bytes();
}

// The resource as the adventure carries it: at its head, the rest of the
// adventure after the label it jumps to.
Program resource_program() {
  ParseResult parsed = parse_script(from_dos_text(resource_text() + "  return\r\nEOF\r\n"));
  for (const Diagnostic& d : parsed.errors) ADD_FAILURE() << d.line << ": " << d.what;
  return parsed.program;
}

// The clips turnvoc plays for the phrase code and the number, without the
// directory and ".voc"; every variable the adventure uses left as it was.
std::vector<std::string> spoken(const Program& program, int16_t phrase, int16_t number) {
  std::map<std::string, int16_t> preset = {
      {"a", number}, {"t", phrase},   {"b", 10},       {"c", 180}, {"d", 271},
      {"e", -33},    {"f", 1},        {"l", 400},      {"m", -77}, {"r", 123},
      {"s", 200},    {"result", 271}, {"remainder", 7}};
  SubroutineRun run = run_subroutine(program, "turnvoc", preset);
  EXPECT_TRUE(run.returned) << phrase << " " << number << ": " << run.error;
  std::vector<std::string> clips;
  for (const ScriptEvent& event : run.events) {
    EXPECT_EQ(event.kind, ScriptEvent::Kind::kPlay) << event.text;
    // Straight through: no goto that would cost the adventure a frame.
    EXPECT_EQ(event.time, 0) << event.text;
    std::string clip = event.text;
    EXPECT_TRUE(clip.starts_with("appvoc\\") && clip.ends_with(".voc")) << clip;
    clips.push_back(clip.substr(7, clip.size() - 11));
  }
  for (const auto& [name, value] : preset) {
    EXPECT_EQ(run.value(name), value) << name;
  }
  return clips;
}

std::string digit(int d) { return std::to_string(d); }

// Every phrase code the adventure's calls use, with every digit in every
// place of a heading, and every runway number: a runway comes in times
// ten, its hundreds said only when not zero.
TEST(SpeechResourceTest, TurnvocSpeaksEveryPhraseAndDigit) {
  const Program program = resource_program();
  for (const TurnvocPhrase& phrase : kTurnvocPhrases) {
    const int16_t code = static_cast<int16_t>(phrase.code);
    if (phrase.number == SpokenNumber::kHeading) {
      for (int d = 0; d <= 9; ++d) {
        // d in each place: d00 (hundreds up to 3 make a heading), 0d0, 00d.
        const int16_t hundreds = static_cast<int16_t>(100 * d);
        EXPECT_EQ(spoken(program, code, hundreds),
                  (std::vector<std::string>{phrase.clip, digit(d), "0", "0"}))
            << phrase.clip << " " << hundreds;
        EXPECT_EQ(spoken(program, code, static_cast<int16_t>(10 * d)),
                  (std::vector<std::string>{phrase.clip, "0", digit(d), "0"}))
            << phrase.clip << " " << 10 * d;
        EXPECT_EQ(spoken(program, code, static_cast<int16_t>(d)),
                  (std::vector<std::string>{phrase.clip, "0", "0", digit(d)}))
            << phrase.clip << " " << d;
      }
      EXPECT_EQ(spoken(program, code, 359), (std::vector<std::string>{phrase.clip, "3", "5", "9"}));
    } else {
      for (int runway = 1; runway <= 36; ++runway) {
        std::vector<std::string> expected = {phrase.clip};
        if (runway >= 10) expected.push_back(digit(runway / 10));
        expected.push_back(digit(runway % 10));
        EXPECT_EQ(spoken(program, code, static_cast<int16_t>(10 * runway)), expected)
            << phrase.clip << " " << runway;
      }
    }
  }
  // A code that is no phrase says nothing.
  for (int16_t code : {0, 1, 2, 6, 13, 14})
    EXPECT_EQ(spoken(program, code, 90), std::vector<std::string>{}) << code;
}

// The calls and the subroutine agree on every code, and no two phrases
// share a code or a clip.
TEST(SpeechResourceTest, EveryCallersCodeIsAPhrase) {
  std::set<int> codes;
  std::set<std::string> clips;
  for (const TurnvocPhrase& phrase : kTurnvocPhrases) {
    codes.insert(phrase.code);
    clips.insert(phrase.clip);
  }
  EXPECT_EQ(codes, (std::set<int>{kTurnRightPhrase, kTurnLeftPhrase, kExpectVectorsPhrase,
                                  kClearedToLandPhrase, kClearedIlsPhrase, kClearedLocalizerPhrase,
                                  kClearedVorPhrase, kClearedNdbPhrase, kRunwayPhrase}));
  EXPECT_EQ(clips.size(), kTurnvocPhrases.size());
}

// The resource as the kit has always written it, kept in the example.
TEST(SpeechResourceTest, IsTheExampleResource) {
  std::ifstream example(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC", std::ios::binary);
  ASSERT_TRUE(example);
  const std::string bytes((std::istreambuf_iterator<char>(example)), {});
  EXPECT_EQ(resource_text(), bytes);
}

// A resource is asked for the standard practice's phrases by the clips it
// plays: the kit's own has them all, one from before none, and a phrase
// left out is named.
TEST(SpeechResourceTest, MissingStandardPhrasesAreNamed) {
  EXPECT_EQ(missing_standard_phrases(resource_text()), std::vector<std::string>{});
  const std::string before = "turnvoc:\r\n  play \"appvoc\\right.voc\"\r\n  return\r\n";
  EXPECT_EQ(missing_standard_phrases(before),
            (std::vector<std::string>{"clrils", "clrloc", "clrvor", "clrndb", "runway"}));
  EXPECT_EQ(missing_standard_phrases(upper_case(resource_text())), std::vector<std::string>{});
  std::string without_ndb = resource_text();
  without_ndb.replace(without_ndb.find("clrndb"), 6, "clrxxx");
  EXPECT_EQ(missing_standard_phrases(without_ndb), std::vector<std::string>{"clrndb"});
}

}  // namespace

}  // namespace norvane
