// The speech kit as its users run it: the clips it writes, the resource and
// what a norvane adventure with speech asks of both, with turnvoc run by
// norvane-fly's interpreter, its options, and what it leaves behind when a
// tool is missing or fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "description/airport_description.h"
#include "fly/interpreter.h"
#include "fly/script.h"
#include "platform/text_format.h"
#include "testing/child_process.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"
#include "voice/voc_file.h"

namespace {

constexpr double kSampleRate = 10989;

// Every clip the kit writes: the five the adventure plays itself, the
// phrases and the digits of turnvoc.
const std::vector<std::string> kClipNames = {
    "0.voc",    "1.voc",    "2.voc",     "3.voc",     "4.voc",      "5.voc",       "6.voc",
    "7.voc",    "8.voc",    "9.voc",     "NDB.voc",   "VOR.voc",    "contact.voc", "ils.voc",
    "land.voc", "left.voc", "right.voc", "tower.voc", "vectors.voc"};

using Finished = ChildRun;

// Runs a program with `input` on its standard input, in `directory` when
// one is given, and with PATH set to `path` when one is given; its standard
// error goes with its output.
Finished run(const std::vector<std::string>& argv, const std::string& path = "",
             const std::string& directory = "", const std::string& input = "") {
  ChildSetup setup;
  setup.input = input;
  setup.directory = directory;
  setup.with_errors = true;
  if (!path.empty()) setup.in_child = [&path] { return ::setenv("PATH", path.c_str(), 1) == 0; };
  return run_child(argv, setup);
}

Finished run_kit(const std::vector<std::string>& args, const std::string& path = "") {
  std::vector<std::string> argv = {NORVANE_VOICE};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, path);
}

std::vector<std::string> entries(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(directory, missing))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> dos_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The largest distance of a sample from the silence level 128.
int peak(const std::vector<uint8_t>& samples, size_t from, size_t to) {
  int largest = 0;
  for (size_t i = from; i < to; ++i) largest = std::max(largest, std::abs(samples[i] - 128));
  return largest;
}

// All the samples of a clip's sound data blocks, in order.
std::vector<uint8_t> sound_of(const VocFile& file) {
  std::vector<uint8_t> sound;
  for (const VocBlock& block : file.blocks)
    sound.insert(sound.end(), block.samples.begin(), block.samples.end());
  return sound;
}

// Checks one clip's form and length; returns its samples.
std::vector<uint8_t> checked_clip(const std::string& path) {
  VocReading reading = read_voc(file_bytes(path));
  EXPECT_TRUE(reading.file) << path << ": " << reading.error;
  if (!reading.file) return {};
  EXPECT_FALSE(reading.file->blocks.empty()) << path;
  for (const VocBlock& block : reading.file->blocks) {
    EXPECT_EQ(block.type, kVocSoundData) << path;
    EXPECT_EQ(block.time_constant, 165) << path;
    EXPECT_EQ(block.codec, kVocUnsigned8) << path;
  }
  std::vector<uint8_t> sound = sound_of(*reading.file);
  const double seconds = static_cast<double>(sound.size()) / kSampleRate;
  EXPECT_GE(seconds, 0.2) << path;
  EXPECT_LE(seconds, 4.0) << path;
  return sound;
}

// The programs a stand-in PATH offers: links to the real ones, the ones
// named in `left_out` missing.
std::string tools_without(const TempDir& dir, const std::set<std::string>& left_out) {
  const std::string bin = dir.path("bin");
  std::filesystem::create_directory(bin);
  for (const char* tool :
       {"bash", "cat", "chmod", "cmp", "ln", "mkdir", "mktemp", "mv", "readlink", "rm", "rmdir",
        "sha256sum", "stat", "sync", "espeak-ng", "sox"}) {
    if (left_out.count(tool)) continue;
    for (const char* place : {"/usr/bin/", "/bin/"}) {
      const std::string real = std::string(place) + tool;
      if (::access(real.c_str(), X_OK) == 0) {
        std::filesystem::create_symlink(real, bin + "/" + tool);
        break;
      }
    }
  }
  return bin;
}

// Lines of adventure text, read as far as these tests need them: the
// statement without its indentation, labels, and the names in a statement.
struct ScriptLine {
  size_t indent = 0;
  std::string text;
  bool is_label() const { return indent == 0 && text.ends_with(':'); }
  std::string label() const { return text.substr(0, text.size() - 1); }
};

std::vector<ScriptLine> script_lines(const std::string& text) {
  std::vector<ScriptLine> lines;
  for (const std::string& line : dos_lines(text)) {
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    lines.push_back({indent, line.substr(indent)});
  }
  return lines;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool is_variable(std::string_view name) {
  return !name.empty() && std::islower(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return std::islower(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c));
         });
}

bool is_number(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// What stands between `prefix` and `suffix` when the text has both.
std::optional<std::string> between(std::string_view text, std::string_view prefix,
                                   std::string_view suffix) {
  if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) ||
      !text.ends_with(suffix))
    return std::nullopt;
  return std::string(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
}

// The parts of an assignment: the variable, then the operands and operators
// of its expression in turn.
std::optional<std::vector<std::string>> assignment(std::string_view text) {
  const size_t sign = text.find(":= ");
  if (sign == std::string_view::npos) return std::nullopt;
  std::vector<std::string> parts = split(text.substr(sign + 3), ' ');
  parts.insert(parts.begin(), std::string(text.substr(0, sign)));
  return parts;
}

// The statements that the speech resource may use, in the shapes the
// adventure language gives them.
bool is_resource_statement(std::string_view text) {
  if (text == "return" || text == "endif") return true;
  if (auto target = between(text, "goto ", "")) return is_variable(*target);
  if (auto target = between(text, "gosub ", "")) return is_variable(*target);
  if (auto clip = between(text, "play \"appvoc\\", ".voc\""))
    return !clip->empty() && std::all_of(clip->begin(), clip->end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c));
    });
  if (auto arguments = between(text, "if vartest(", ")")) {
    std::vector<std::string> parts = split(*arguments, ',');
    return parts.size() == 3 && is_variable(parts[0]) && is_number(parts[1]) &&
           is_number(parts[2]);
  }
  if (auto arguments = between(text, "setvar(", ")")) {
    std::vector<std::string> parts = split(*arguments, ',');
    return parts.size() == 2 && is_variable(parts[0]) && is_number(parts[1]);
  }
  if (auto parts = assignment(text)) {
    if (parts->size() % 2 != 0) return false;
    for (size_t i = 0; i < parts->size(); ++i) {
      const std::string& part = (*parts)[i];
      const bool is_operator = part == "+" || part == "-" || part == "*" || part == "/";
      // The variable, then operands at the odd places, operators between.
      if (i >= 2 && i % 2 == 0 ? !is_operator : !is_variable(part)) return false;
    }
    return true;
  }
  return false;
}

// The variable a statement gives a value: setvar's first argument or the
// left side of an assignment.
std::optional<std::string> given_variable(std::string_view text) {
  if (auto arguments = between(text, "setvar(", ")")) return split(*arguments, ',')[0];
  if (auto parts = assignment(text)) return (*parts)[0];
  return std::nullopt;
}

// Every variable a statement names.
std::set<std::string> named_variables(std::string_view text) {
  if (text.starts_with("if ")) text.remove_prefix(3);
  std::set<std::string> names;
  for (std::string_view call : {"setvar(", "vartest(", "printvar("})
    if (text.starts_with(call)) names.insert(split(text.substr(call.size()), ',')[0]);
  if (auto parts = assignment(text))
    for (const std::string& part : *parts)
      if (is_variable(part)) names.insert(part);
  return names;
}

std::set<std::string> labels(const std::vector<ScriptLine>& lines) {
  std::set<std::string> found;
  for (const ScriptLine& line : lines)
    if (line.is_label()) found.insert(line.label());
  return found;
}

// The targets of goto and gosub lines.
std::set<std::string> jump_targets(const std::vector<ScriptLine>& lines,
                                   std::string_view jump) {
  std::set<std::string> found;
  for (const ScriptLine& line : lines)
    if (auto target = between(line.text, jump, "")) found.insert(*target);
  return found;
}

std::set<std::string> common(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                        std::inserter(both, both.end()));
  return both;
}

// One kit run for the whole suite, and in the same directory a norvane run
// with speech on a 30-runway airport of every approach kind with a tower.
class SpeechDirectoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    kit_ = new Finished(run_kit({dir_->path("speech")}));
    std::vector<int> headings;
    for (int k = 1; k <= kMaxRunways; ++k) headings.push_back(12 * k);
    AirportDescription airport = airport_with_headings(headings);
    for (int k = 0; k < kMaxRunways; ++k)
      airport.runways[k].type = static_cast<ApproachType>(kIls + k % 4);
    DosText file;
    write_description(file, airport);
    std::ofstream(dir_->path("speech/big.app"), std::ios::binary) << file.bytes();
    norvane_ = new Finished(run({NORVANE_BINARY}, "", dir_->path("speech"), "big\ny\n"));
  }

  static void TearDownTestSuite() {
    delete norvane_;
    delete kit_;
    delete dir_;
  }

  static std::string speech(const std::string& name) { return dir_->path("speech/" + name); }

  static TempDir* dir_;
  static Finished* kit_;
  static Finished* norvane_;
};

TempDir* SpeechDirectoryTest::dir_ = nullptr;
Finished* SpeechDirectoryTest::kit_ = nullptr;
Finished* SpeechDirectoryTest::norvane_ = nullptr;

TEST_F(SpeechDirectoryTest, WritesTheResourceAndEveryClip) {
  EXPECT_EQ(kit_->status, 0) << kit_->output;
  EXPECT_EQ(kit_->output, "");
  EXPECT_EQ(entries(speech("appvoc")), kClipNames);
  EXPECT_FALSE(file_bytes(speech("VOC.RSC")).empty());
}

TEST_F(SpeechDirectoryTest, ClipsAreTrimmedNormalisedSoundAt10989Hz) {
  for (const std::string& name : kClipNames) {
    const std::string path = speech("appvoc/" + name);
    std::vector<uint8_t> sound = checked_clip(path);
    if (sound.empty()) continue;
    // Peak-normalised to 1 dB below full scale, 114 from the silence level.
    EXPECT_GE(peak(sound, 0, sound.size()), 100) << path;
    // Sound within 30 ms of either end: espeak-ng alone leaves some 300 ms
    // of silence behind the words.
    const size_t edge = static_cast<size_t>(0.03 * kSampleRate);
    EXPECT_GE(peak(sound, 0, edge), 4) << path;
    EXPECT_GE(peak(sound, sound.size() - edge, sound.size()), 4) << path;
  }
}

TEST_F(SpeechDirectoryTest, SoxiReadsTheSameForm) {
  for (const std::string& name : kClipNames) {
    const std::string path = speech("appvoc/" + name);
    Finished soxi = run({"/usr/bin/soxi", path});
    EXPECT_EQ(soxi.status, 0) << soxi.output;
    EXPECT_NE(soxi.output.find("Channels       : 1\n"), std::string::npos) << path;
    EXPECT_NE(soxi.output.find("Sample Rate    : 10989\n"), std::string::npos) << path;
    EXPECT_NE(soxi.output.find("Precision      : 8-bit\n"), std::string::npos) << path;
    EXPECT_NE(soxi.output.find("Sample Encoding: 8-bit Unsigned Integer PCM\n"),
              std::string::npos)
        << path;
  }
}

TEST_F(SpeechDirectoryTest, EveryClipTheAdventurePlaysIsThere) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  const std::string adventure = file_bytes(speech("big.aaf"));
  std::set<std::string> played;
  for (const ScriptLine& line : script_lines(adventure))
    if (auto clip = between(line.text, "play \"appvoc\\", "\"")) played.insert(*clip);
  for (const char* direct : {"contact.voc", "ils.voc", "VOR.voc", "NDB.voc", "tower.voc"})
    EXPECT_TRUE(played.count(direct)) << direct << " is never played";
  EXPECT_EQ(played.size(), kClipNames.size());
  for (const std::string& name : played)
    EXPECT_TRUE(std::filesystem::is_regular_file(speech("appvoc/" + name))) << name;
}

// The resource is the head of every adventure with speech, so it must run
// into the header, keep to the adventure language and touch nothing of the
// adventure's own.
TEST_F(SpeechDirectoryTest, ResourceKeepsOutOfTheAdventuresWay) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  const std::string resource = file_bytes(speech("VOC.RSC"));
  const std::string adventure = file_bytes(speech("big.aaf"));
  ASSERT_EQ(adventure.substr(0, resource.size()), resource);
  const std::string body = adventure.substr(resource.size());

  const std::vector<ScriptLine> lines = script_lines(resource);
  const std::vector<ScriptLine> body_lines = script_lines(body);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(resource.substr(resource.size() - 2), "\r\n");
  EXPECT_EQ(std::count(resource.begin(), resource.end(), '\n'), std::ssize(lines));
  EXPECT_EQ(std::count(resource.begin(), resource.end(), '\r'), std::ssize(lines));
  EXPECT_EQ(lines.front().indent, 2u);
  std::optional<std::string> skip = between(lines.front().text, "goto ", "");
  ASSERT_TRUE(skip);
  EXPECT_TRUE(lines.back().is_label());
  EXPECT_EQ(lines.back().label(), *skip);

  // Each line a label, an empty line or a statement at the depth of its ifs.
  int depth = 0;
  for (const ScriptLine& line : lines) {
    if (line.text.empty() || line.is_label()) continue;
    EXPECT_TRUE(is_resource_statement(line.text)) << line.text;
    if (line.text == "endif") --depth;
    EXPECT_EQ(line.indent, static_cast<size_t>(2 + 2 * depth)) << line.text;
    if (line.text.starts_with("if ")) ++depth;
  }
  EXPECT_EQ(depth, 0);

  // Labels: the resource's own, none of them the adventure's; its jumps
  // stay inside it, and the adventure's turnvoc is the resource's.
  const std::set<std::string> own_labels = labels(lines);
  EXPECT_TRUE(own_labels.count("turnvoc"));
  EXPECT_TRUE(labels(body_lines).count("begin"));
  EXPECT_EQ(common(own_labels, labels(body_lines)), std::set<std::string>{});
  for (const char* jump : {"goto ", "gosub "})
    for (const std::string& target : jump_targets(lines, jump))
      EXPECT_TRUE(own_labels.count(target)) << target;
  EXPECT_EQ(jump_targets(body_lines, "gosub "),
            (std::set<std::string>{"error", "heading", "turnvoc"}));

  // Variables: every one the adventure names, against every one the
  // resource gives a value. A division would leave its remainder and a
  // direction test its result, both of which the adventure reads.
  std::set<std::string> used;
  for (const ScriptLine& line : body_lines) used.merge(named_variables(line.text));
  for (const char* name :
       {"a", "b", "c", "d", "e", "f", "l", "m", "r", "s", "t", "result", "remainder"})
    EXPECT_TRUE(used.count(name)) << name;
  std::set<std::string> given;
  for (const ScriptLine& line : lines)
    if (auto name = given_variable(line.text)) given.insert(*name);
  EXPECT_FALSE(given.empty());
  EXPECT_EQ(common(given, used), std::set<std::string>{});
  for (const ScriptLine& line : lines) {
    if (auto parts = assignment(line.text)) {
      EXPECT_EQ(std::count(parts->begin(), parts->end(), "/"), 0) << line.text;
    }
    for (const char* test : {"if radial(", "if heading(", "if course("})
      EXPECT_FALSE(line.text.starts_with(test)) << line.text;
  }
}

// turnvoc as norvane-fly runs it inside the whole adventure: the clips it
// plays for each phrase and number, and every variable of the adventure
// left as it was.
TEST_F(SpeechDirectoryTest, TurnvocSpeaksHeadingsAndRunwaysAsAController) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  ParseResult parsed = parse_script(from_dos_text(file_bytes(speech("big.aaf"))));
  for (const Diagnostic& d : parsed.errors) ADD_FAILURE() << d.line << ": " << d.what;
  for (const Diagnostic& d : parsed.warnings) ADD_FAILURE() << d.line << ": " << d.what;

  struct Case {
    int16_t phrase;
    int16_t number;
    std::vector<std::string> clips;
  };
  const Case cases[] = {
      {3, 90, {"right", "0", "9", "0"}},   // turn right heading zero niner zero
      {4, 10, {"left", "0", "1", "0"}},    // turn left heading zero one zero
      {3, 360, {"right", "3", "6", "0"}},  // turn right heading tree six zero
      {4, 5, {"left", "0", "0", "5"}},
      {5, 90, {"vectors", "9"}},        // expect vectors runway niner
      {7, 100, {"land", "1", "0"}},     // cleared to land runway one zero
      {5, 270, {"vectors", "2", "7"}},  // expect vectors runway two seven
      {7, 360, {"land", "3", "6"}},
      {6, 90, {}},  // no such phrase: nothing said
  };
  for (const Case& c : cases) {
    // Every variable the adventure uses holds a value of its own.
    std::map<std::string, int16_t> preset = {
        {"a", c.number}, {"t", c.phrase}, {"b", 10},       {"c", 180}, {"d", 271},
        {"e", -33},      {"f", 1},        {"l", 400},      {"m", -77}, {"r", 123},
        {"s", 200},      {"result", 271}, {"remainder", 7}};
    SubroutineRun run = run_subroutine(parsed.program, "turnvoc", preset);
    const std::string what =
        "t " + std::to_string(c.phrase) + ", a " + std::to_string(c.number);
    EXPECT_TRUE(run.returned) << what << ": " << run.error;
    std::vector<std::string> clips;
    for (const ScriptEvent& event : run.events) {
      EXPECT_EQ(event.kind, ScriptEvent::Kind::kPlay) << what << ": " << event.text;
      // Straight through, with no goto that would cost the adventure a frame.
      EXPECT_EQ(event.time, 0) << what << ": " << event.text;
      std::optional<std::string> clip = between(event.text, "appvoc\\", ".voc");
      EXPECT_TRUE(clip) << what << ": " << event.text;
      if (clip) clips.push_back(*clip);
    }
    EXPECT_EQ(clips, c.clips) << what;
    for (const auto& [name, value] : preset)
      EXPECT_EQ(run.value(name), value) << what << ": " << name;
  }
}

// The adventure's world for its first few frames: an aircraft far from the
// airport, the clips it plays recorded, the run ended at the third frame.
class FirstFramesHost : public ScriptHost {
 public:
  const Aircraft& aircraft() const override { return aircraft_; }
  void show(const std::string&, int32_t) override {}
  void play(const std::string& clip, int32_t) override { played.push_back(clip); }
  bool pass(double) override { return ++frames < 3; }

  int frames = 0;
  std::vector<std::string> played;

 private:
  Aircraft aircraft_;
};

TEST_F(SpeechDirectoryTest, AdventureStartsPastTheResource) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  ParseResult parsed = parse_script(from_dos_text(file_bytes(speech("big.aaf"))));
  ASSERT_TRUE(parsed.errors.empty());
  FirstFramesHost host;
  Machine machine(parsed.program, host, 6, 1);
  EXPECT_EQ(machine.run(), Halt::kHost);
  EXPECT_EQ(host.played, std::vector<std::string>{});
  EXPECT_EQ(section_at(parsed.program, machine.last_goto()), "begin");
  for (const auto& [name, value] :
       std::map<std::string, int16_t>{{"f", 0}, {"b", 10}, {"c", 180}, {"l", 400}})
    EXPECT_EQ(machine.variable(static_cast<uint8_t>(variable_slot(name))), value) << name;
}

TEST_F(SpeechDirectoryTest, ExampleResourceIsTheKits) {
  EXPECT_EQ(file_bytes(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC"),
            file_bytes(speech("VOC.RSC")));
}

TEST(NorvaneVoiceTest, HelpVersionAndUsageErrors) {
  Finished help = run_kit({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: norvane-voice [options] DIR\n")) << help.output;
  Finished version = run_kit({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, std::string("norvane-voice ") + NORVANE_VERSION + "\n");

  TempDir dir;
  const std::string target = dir.path("speech");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no directory given"},
      {{target, target}, "one directory only"},
      {{"--colour", target}, "unknown option --colour"},
      {{target, "--rate"}, "one directory only"},
      {{"--rate"}, "option --rate needs a value"},
      {{"-r", "79", target}, "from 80 to 450"},
      {{"--rate=451", target}, "from 80 to 450"},
      {{"--rate=18446744073709551696", target}, "from 80 to 450"},
      {{"-r", "fast", target}, "whole number"},
      {{"--voice=", target}, "voice is empty"},
  };
  for (const Case& c : cases) {
    Finished usage = run_kit(c.args);
    EXPECT_EQ(usage.status, 1) << c.message;
    EXPECT_NE(usage.output.find(c.message), std::string::npos) << usage.output;
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

TEST(NorvaneVoiceTest, FastSpeechIsPaddedToTheShortestClip) {
  TempDir dir;
  Finished kit = run_kit({"--rate", "450", "--voice", "en-gb", dir.path("speech")});
  ASSERT_EQ(kit.status, 0) << kit.output;
  size_t shortest = SIZE_MAX;
  for (const std::string& name : kClipNames) {
    std::vector<uint8_t> sound = checked_clip(dir.path("speech/appvoc/" + name));
    if (!sound.empty()) {
      EXPECT_GE(peak(sound, 0, sound.size()), 100) << name;
    }
    shortest = std::min(shortest, sound.size());
  }
  // At this rate "two" takes less than 0.1 s; 0.2 s is 2197.8 samples.
  EXPECT_EQ(shortest, 2198u);
}

TEST(NorvaneVoiceTest, MissingToolWritesNothing) {
  for (const char* tool : {"espeak-ng", "sox"}) {
    TempDir dir;
    Finished kit = run_kit({dir.path("speech")}, tools_without(dir, {tool}));
    EXPECT_EQ(kit.status, 2) << tool;
    EXPECT_EQ(kit.output, std::string("norvane-voice: ") + tool +
                              " is not installed (Debian package " + tool +
                              "); nothing written\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"bin"}) << tool;
  }
}

TEST(NorvaneVoiceTest, EarlierFilesStayUntilTheNewOnesAreWhole) {
  TempDir dir;
  const std::string bin = tools_without(dir, {"espeak-ng"});
  // An espeak-ng that fails on the last clip, once all others are made.
  const std::string fake = bin + "/espeak-ng";
  std::ofstream(fake) << "#!/bin/sh\ncase \"$*\" in *niner*) exit 1;; esac\n"
                         "exec /usr/bin/espeak-ng \"$@\"\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const std::string target = dir.path("speech");
  std::filesystem::create_directories(target + "/appvoc");
  std::ofstream(target + "/VOC.RSC") << "earlier";
  std::ofstream(target + "/appvoc/0.voc") << "earlier";

  Finished failed = run_kit({target}, bin);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.output.find("espeak-ng could not speak \"niner\""), std::string::npos)
      << failed.output;
  EXPECT_EQ(file_bytes(target + "/VOC.RSC"), "earlier");
  EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "appvoc"}));
  EXPECT_EQ(entries(target + "/appvoc"), std::vector<std::string>{"0.voc"});
  EXPECT_EQ(file_bytes(target + "/appvoc/0.voc"), "earlier");

  Finished again = run_kit({target});
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(entries(target + "/appvoc"), kClipNames);
  checked_clip(target + "/appvoc/0.voc");
  EXPECT_NE(file_bytes(target + "/VOC.RSC"), "earlier");
}

TEST(NorvaneVoiceTest, InterruptedRunCleansUp) {
  TempDir dir;
  const std::string bin = tools_without(dir, {"sox"});
  // A sox that stops the kit with SIGTERM while it makes the third clip.
  const std::string fake = bin + "/sox";
  std::ofstream(fake) << "#!/bin/sh\ncase \"$*\" in *VOR*) kill -TERM $PPID; exit 1;; esac\n"
                         "exec /usr/bin/sox \"$@\"\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  Finished stopped = run_kit({dir.path("speech")}, bin);
  EXPECT_EQ(stopped.status, 143) << stopped.output;
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"bin"});
}

TEST(NorvaneVoiceTest, FailureTakesAwayADirectoryItMade) {
  TempDir dir;
  const std::string bin = tools_without(dir, {"sox"});
  std::ofstream(bin + "/sox") << "#!/bin/sh\nexit 1\n";
  std::filesystem::permissions(bin + "/sox", std::filesystem::perms::owner_all);
  Finished failed = run_kit({dir.path("speech")}, bin);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.output.find("sox could not trim \"radar contact\""), std::string::npos)
      << failed.output;
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"bin"});
}

}  // namespace
