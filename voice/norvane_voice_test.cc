// The speech kit as its users run it: the clips it writes, their words
// against the messages they are played with, the resource and what a
// norvane adventure with speech asks of both, with turnvoc run by
// norvane-fly's interpreter, its options, and what it leaves of a user's
// files when they are not its own, when speech fails, when the disk is
// full and when it is interrupted. Most runs are the program's own code in
// this process with a stand-in speaker; the real program, speaking with
// espeak-ng, makes the directory that a norvane adventure plays and is
// stopped and starved of disk.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "platform/disk_posix.h"
#include "testing/child_process.h"
#include "testing/example_airport.h"
#include "testing/memory_console.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"
#include "voice/clip_check.h"
#include "voice/clip_list.h"
#include "voice/voc_file.h"
#include "voice/voice_program.h"

namespace norvane {

namespace {

constexpr double kSampleRate = 10989;
constexpr const char* kManifest = "appvoc/norvane-voice.sha256";

// Every clip the kit writes: the five the adventure plays itself, the
// phrases and the digits of turnvoc, and the standard practice's, in the
// order of their names.
const std::vector<std::string> kClipNames = {
    "0.voc",        "1.voc",        "2.voc",       "3.voc",      "4.voc",      "5.voc",
    "6.voc",        "7.voc",        "8.voc",       "9.voc",      "NDB.voc",    "VOR.voc",
    "advisory.voc", "approach.voc", "cleared.voc", "clrils.voc", "clrloc.voc", "clrndb.voc",
    "clrvor.voc",   "contact.voc",  "estfac.voc",  "estloc.voc", "ils.voc",    "land.voc",
    "left.voc",     "right.voc",    "runway.voc",  "tower.voc",  "vectors.voc"};

// Runs a program with `input` on its standard input, in `directory` when
// one is given; its standard error goes with its output.
ChildRun run(const std::vector<std::string>& argv, const std::string& directory = "",
             const std::string& input = "", std::function<bool()> in_child = {}) {
  ChildSetup setup;
  setup.input = input;
  setup.directory = directory;
  setup.with_errors = true;
  setup.in_child = std::move(in_child);
  return run_child(argv, setup);
}

// The real program, speaking with espeak-ng.
ChildRun run_real_kit(const std::vector<std::string>& args, const std::string& directory = "",
                      std::function<bool()> in_child = {}) {
  std::vector<std::string> argv = {NORVANE_VOICE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, directory, "", std::move(in_child));
}

// A speaker that says every clip's words as the same sound: a tenth of a
// second of silence, a 440 Hz tone of half a second, and silence again, at
// 22,050 Hz; or fails on the words given.
class StandInSpeaker : public Speaker {
 public:
  explicit StandInSpeaker(std::string failing = "") : failing_(std::move(failing)) {}
  Status speak(const std::string& words, Sound* sound) override {
    if (!failing_.empty() && words == failing_) return Status::failed("stand-in fails");
    sound->rate = 22050;
    sound->samples.assign(2205, 0);
    for (int k = 0; k < 11025; ++k)
      sound->samples.push_back(
          static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * k / 22050.0)));
    sound->samples.insert(sound->samples.end(), 2205, 0);
    return Status();
  }

 private:
  std::string failing_;
};

OpenSpeaker stand_in(const std::string& failing = "") {
  return [failing](const std::string& voice, int, SpeakerProblem* problem,
                   Status* status) -> std::unique_ptr<Speaker> {
    *problem = SpeakerProblem::kNone;
    *status = Status();
    if (voice == "xx") {
      *problem = SpeakerProblem::kNoVoice;
      return nullptr;
    }
    return std::make_unique<StandInSpeaker>(failing);
  };
}

// The program's whole run in this process, on the real disk, its standard
// error after its output.
ChildRun run_kit(const std::vector<std::string>& args, const OpenSpeaker& speaker = stand_in()) {
  PosixDisk disk;
  MemoryConsole console("");
  ChildRun result;
  result.status = run_voice(args, speaker, disk, console);
  result.output = console.output() + console.errors();
  return result;
}

// Everything under a directory as it stands: for each path its kind, its
// permission bits, its owner, its inode and its link target or its size
// and a hash of its bytes, so that two pictures are equal only when nothing
// was written, replaced, added or taken away.
using Tree = std::map<std::string, std::string>;

Tree tree_of(const std::string& directory) {
  Tree tree;
  std::error_code missing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory, missing)) {
    struct stat status {};
    const std::string path = entry.path().string();
    if (::lstat(path.c_str(), &status) != 0) continue;
    std::string picture = std::to_string(status.st_mode) + " " + std::to_string(status.st_uid) +
                          " " + std::to_string(status.st_ino) + " ";
    if (S_ISLNK(status.st_mode)) {
      picture += std::filesystem::read_symlink(entry.path()).string();
    } else if (S_ISREG(status.st_mode)) {
      const std::string bytes = file_bytes(path);
      picture +=
          std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
    }
    tree[path.substr(directory.size())] = picture;
  }
  return tree;
}

unsigned permissions_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

ino_t inode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// A line of the user's own added to the resource at `path`, as a hand
// edit does; its bytes then.
std::string hand_edit(const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::app) << "  print \"mine\"\r\n";
  return file_bytes(path);
}

// One whole set as the kit writes it at its default voice and rate, made
// once for a test program and copied for each test that starts from it,
// the copies keeping their permission bits.
const std::string& made_set() {
  static TempDir dir;
  static const std::string set = [] {
    ChildRun kit = run_kit({dir.path("set")});
    EXPECT_EQ(kit.status, 0) << kit.output;
    return dir.path("set");
  }();
  return set;
}

std::string copy_of_set(const TempDir& dir, const std::string& name = "speech") {
  const std::string target = dir.path(name);
  std::filesystem::copy(made_set(), target, std::filesystem::copy_options::recursive);
  return target;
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

// What stands between `prefix` and `suffix` when the text has both.
std::optional<std::string> between(std::string_view text, std::string_view prefix,
                                   std::string_view suffix) {
  if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) ||
      !text.ends_with(suffix))
    return std::nullopt;
  return std::string(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
}

std::set<std::string> common(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.end()));
  return both;
}

// One kit run for the whole suite, and in the same directory a norvane run
// with speech on a 30-runway airport of every approach kind with a tower.
class SpeechDirectoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    kit_ = new ChildRun(run_real_kit({dir_->path("speech")}));
    std::vector<int> headings;
    for (int k = 1; k <= kMaxRunways; ++k) headings.push_back(12 * k);
    AirportDescription airport = airport_with_headings(headings);
    for (int k = 0; k < kMaxRunways; ++k)
      airport.runways[k].type = static_cast<ApproachType>(kIls + k % 4);
    DosText file;
    write_description(file, airport);
    std::ofstream(dir_->path("speech/big.app"), std::ios::binary) << file.bytes();
    norvane_ = new ChildRun(run({NORVANE_BINARY}, dir_->path("speech"), "big\ny\n"));
    // The standard practice's adventures, at the same airport and at one
    // with a unicom.
    std::ofstream(dir_->path("speech/std.app"), std::ios::binary) << file.bytes();
    airport.has_tower = 0;
    DosText unicom;
    write_description(unicom, airport);
    std::ofstream(dir_->path("speech/uni.app"), std::ios::binary) << unicom.bytes();
    for (const char* name : {"std", "uni"})
      standard_.push_back(
          run({NORVANE_BINARY, "--speech", "--practice", "standard", name}, dir_->path("speech")));
  }

  static void TearDownTestSuite() {
    delete norvane_;
    standard_.clear();
    delete kit_;
    delete dir_;
  }

  static std::string speech(const std::string& name) { return dir_->path("speech/" + name); }

  static TempDir* dir_;
  static ChildRun* kit_;
  static ChildRun* norvane_;
  static std::vector<ChildRun> standard_;
};

TempDir* SpeechDirectoryTest::dir_ = nullptr;
ChildRun* SpeechDirectoryTest::kit_ = nullptr;
ChildRun* SpeechDirectoryTest::norvane_ = nullptr;
std::vector<ChildRun> SpeechDirectoryTest::standard_;

TEST_F(SpeechDirectoryTest, WritesTheResourceAndEveryClipWithItsSum) {
  EXPECT_EQ(kit_->status, 0) << kit_->output;
  EXPECT_EQ(kit_->output,
            "Wrote " + speech("VOC.RSC") + " and 29 voice clips in " + speech("appvoc") + ".\n");
  std::vector<std::string> names = kClipNames;
  names.push_back("norvane-voice.sha256");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(entries(speech("appvoc")), names);
  EXPECT_FALSE(file_bytes(speech("VOC.RSC")).empty());
  // New files as the umask leaves them.
  const mode_t umask = ::umask(0);
  ::umask(umask);
  EXPECT_EQ(permissions_of(speech("VOC.RSC")), 0666 & ~umask);
  EXPECT_EQ(permissions_of(speech("appvoc/ils.voc")), 0666 & ~umask);

  // The manifest holds the resource and every clip, as sha256sum checks.
  const std::vector<std::string> lines = split(file_bytes(speech(kManifest)), '\n');
  ASSERT_EQ(lines.size(), kClipNames.size() + 2);
  EXPECT_TRUE(lines[0].ends_with("  VOC.RSC")) << lines[0];
  EXPECT_EQ(lines.back(), "");
  ChildRun sums = run({"/usr/bin/sha256sum", "--check", "--strict", kManifest}, speech(""));
  EXPECT_EQ(sums.status, 0) << sums.output;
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
    ChildRun soxi = run({"/usr/bin/soxi", path});
    EXPECT_EQ(soxi.status, 0) << soxi.output;
    EXPECT_NE(soxi.output.find("Channels       : 1\n"), std::string::npos) << path;
    EXPECT_NE(soxi.output.find("Sample Rate    : 10989\n"), std::string::npos) << path;
    EXPECT_NE(soxi.output.find("Precision      : 8-bit\n"), std::string::npos) << path;
    EXPECT_NE(soxi.output.find("Sample Encoding: 8-bit Unsigned Integer PCM\n"), std::string::npos)
        << path;
  }
}

TEST_F(SpeechDirectoryTest, EveryClipTheAdventurePlaysIsThere) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  std::set<std::string> played;
  for (const char* name : {"big.aaf", "std.aaf", "uni.aaf"}) {
    const std::string adventure = file_bytes(speech(name));
    for (const auto& [line, clip] : played_clips(parse_script(from_dos_text(adventure)).program))
      if (auto clip_name = between(clip, "appvoc\\", "")) played.insert(*clip_name);
  }
  for (const ChildRun& standard : standard_) EXPECT_EQ(standard.status, 0) << standard.output;
  for (const char* direct : {"contact.voc", "ils.voc", "VOR.voc", "NDB.voc", "tower.voc"})
    EXPECT_TRUE(played.count(direct)) << direct << " is never played";
  EXPECT_EQ(played.size(), kClipNames.size());
  for (const std::string& name : played)
    EXPECT_TRUE(std::filesystem::is_regular_file(speech("appvoc/" + name))) << name;
}

// The words of a text as a listener hears them: lower case, without
// punctuation, numbers or the article.
std::vector<std::string> heard_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : std::string(text) + ' ') {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    if (!word.empty() && word != "the") words.push_back(word);
    word.clear();
  }
  return words;
}

// Whether a message holds the words of a clip, in order and together once
// the airport's name is left out: "contact tower" goes with Contact NAME
// tower on F.
bool says(std::string_view message, std::string_view clip_words, std::string_view airport) {
  std::vector<std::string> text = heard_words(message);
  for (const std::string& name : heard_words(airport))
    text.erase(std::remove(text.begin(), text.end(), name), text.end());
  const std::vector<std::string> words = heard_words(clip_words);
  return !words.empty() &&
         std::search(text.begin(), text.end(), words.begin(), words.end()) != text.end();
}

// The message of a print or printvar line, or nothing.
std::optional<std::string> message_of(const ScriptLine& line) {
  if (!line.text.starts_with("print")) return std::nullopt;
  const size_t open = line.text.find('"');
  const size_t close = line.text.rfind('"');
  if (open == std::string::npos || close == open) return std::nullopt;
  return line.text.substr(open + 1, close - open - 1);
}

// Each clip's words as the kit lists them.
std::map<std::string, std::string> clip_words() {
  ChildRun list = run_kit({"--list"});
  EXPECT_EQ(list.status, 0) << list.output;
  std::map<std::string, std::string> words;
  for (const std::string& line : split(list.output, '\n')) {
    if (line.starts_with(" ")) continue;  // the message
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) words[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return words;
}

// Each clip is heard with a message on the screen: the adventure's own clips
// beside the message of their block, turnvoc's phrases after the message of
// the block that calls it. The clip says that message's words.
TEST_F(SpeechDirectoryTest, EachClipSpeaksTheWordsOfItsMessage) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  const std::map<std::string, std::string> words = clip_words();
  const std::string airport = airport_with_headings({90}).airport_name;
  std::vector<std::string> listed;
  for (const auto& [name, spoken] : words) listed.push_back(name);
  EXPECT_EQ(listed, kClipNames);

  const std::string adventure = file_bytes(speech("big.aaf"));
  const std::string resource = file_bytes(speech("VOC.RSC"));
  const std::vector<ScriptLine> lines = script_lines(adventure.substr(resource.size()));
  // The messages of the block around line i, before it and after it.
  auto messages_beside = [&lines](size_t i) {
    std::vector<std::string> found;
    for (size_t j = i; j-- > 0 && lines[j].indent >= lines[i].indent;)
      if (auto m = message_of(lines[j]); m && lines[j].indent == lines[i].indent) {
        found.push_back(*m);
        break;
      }
    for (size_t j = i + 1; j < lines.size() && lines[j].indent >= lines[i].indent; ++j)
      if (auto m = message_of(lines[j]); m && lines[j].indent == lines[i].indent) {
        found.push_back(*m);
        break;
      }
    return found;
  };

  std::set<std::string> checked;
  ParseResult parsed = parse_script(from_dos_text(adventure));
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string clip;
    if (auto played = between(lines[i].text, "play \"appvoc\\", "\"")) {
      clip = *played;
    } else if (lines[i].text == "gosub turnvoc") {
      // The phrase clip that turnvoc plays first for the code set above.
      size_t j = i;
      while (j-- > 0 && !lines[j].text.starts_with("setvar(t,")) {
      }
      ASSERT_LT(j, i);
      const int16_t phrase = static_cast<int16_t>(std::stoi(lines[j].text.substr(9)));
      SubroutineRun run = run_subroutine(parsed.program, "turnvoc", {{"t", phrase}, {"a", 90}});
      ASSERT_FALSE(run.events.empty()) << lines[j].text;
      clip = between(run.events[0].text, "appvoc\\", "").value_or("");
    } else {
      continue;
    }
    ASSERT_TRUE(words.count(clip)) << clip;
    const std::vector<std::string> messages = messages_beside(i);
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [&](const std::string& m) { return says(m, words.at(clip), airport); }))
        << clip << " says \"" << words.at(clip) << "\" beside \""
        << (messages.empty() ? "" : messages[0]) << "\"";
    checked.insert(clip);
  }
  EXPECT_EQ(checked,
            (std::set<std::string>{"NDB.voc", "VOR.voc", "contact.voc", "ils.voc", "land.voc",
                                   "left.voc", "right.voc", "tower.voc", "vectors.voc"}));
}

// The variables an instruction reads or gives a value.
std::set<std::string> variables_of(const Program& program, const Instruction& in) {
  std::set<std::string> names;
  const bool names_var = in.op == Op::kSetVar || in.op == Op::kAssign || in.op == Op::kPrintVar ||
                         (in.op == Op::kIf && in.test == Test::kVarTest);
  if (names_var) names.insert(variable_name(in.var));
  if (in.op == Op::kAssign)
    for (int32_t k = in.arg[0]; k < in.arg[0] + in.arg[1]; ++k) {
      const Term& term = program.terms[static_cast<size_t>(k)];
      if (!term.literal) names.insert(variable_name(static_cast<uint8_t>(term.value)));
    }
  return names;
}

// The resource is the head of every adventure with speech, so it must run
// into the header, keep to the adventure language and touch nothing of the
// adventure's own. norvane-fly's parser reads the adventure; the
// resource's part of it is its first lines.
TEST_F(SpeechDirectoryTest, ResourceKeepsOutOfTheAdventuresWay) {
  ASSERT_EQ(norvane_->status, 0) << norvane_->output;
  const std::string resource = file_bytes(speech("VOC.RSC"));
  const std::string adventure = file_bytes(speech("big.aaf"));
  ASSERT_EQ(adventure.substr(0, resource.size()), resource);

  // Whole lines ending in a carriage return and a line feed, each at the
  // depth of its ifs.
  const std::vector<ScriptLine> lines = script_lines(resource);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(resource.substr(resource.size() - 2), "\r\n");
  EXPECT_EQ(std::count(resource.begin(), resource.end(), '\n'), std::ssize(lines));
  EXPECT_EQ(std::count(resource.begin(), resource.end(), '\r'), std::ssize(lines));
  int depth = 0;
  for (const ScriptLine& line : lines) {
    if (line.text.empty() || line.is_label()) continue;
    if (line.text == "endif") --depth;
    EXPECT_EQ(line.indent, static_cast<size_t>(2 + 2 * depth)) << line.text;
    if (line.text.starts_with("if ")) ++depth;
  }
  EXPECT_EQ(depth, 0);

  const ParseResult parsed = parse_script(from_dos_text(adventure));
  for (const Diagnostic& d : parsed.errors) ADD_FAILURE() << d.line << ": " << d.what;
  const Program& program = parsed.program;
  const int32_t last_line = static_cast<int32_t>(lines.size());
  auto in_resource = [last_line](const Instruction& in) { return in.line <= last_line; };

  // Its labels, none of them the adventure's; its first statement jumps to
  // the last of them, on its last line, where the adventure begins.
  std::set<std::string> own_labels;
  std::set<std::string> body_labels;
  std::set<int32_t> own_places;
  for (const auto& [name, line] : program.label_lines) {
    (line <= last_line ? own_labels : body_labels).insert(name);
    if (line <= last_line) own_places.insert(program.labels.at(name));
  }
  EXPECT_TRUE(own_labels.count("turnvoc"));
  EXPECT_TRUE(body_labels.count("begin"));
  EXPECT_EQ(common(own_labels, body_labels), std::set<std::string>{});
  ASSERT_FALSE(program.code.empty());
  const Instruction& skip = program.code.front();
  ASSERT_EQ(skip.op, Op::kGoto);
  EXPECT_EQ(skip.line, 1);
  std::string skip_label;
  for (const std::string& name : own_labels)
    if (program.label_lines.at(name) == last_line) skip_label = name;
  ASSERT_FALSE(skip_label.empty()) << "the resource's last line is no label";
  EXPECT_EQ(skip.target, program.labels.at(skip_label));

  // Its statements: those the speech needs and no more, the clips in the
  // speech directory, jumps to its own labels, no division (which would
  // leave its remainder) and no test of the aircraft (which its result).
  std::set<std::string> given;
  std::set<std::string> used;
  std::set<std::string> body_jumps;
  for (const Instruction& in : program.code) {
    if (!in_resource(in)) {
      used.merge(variables_of(program, in));
      if (in.op == Op::kGosub) body_jumps.insert(section_at(program, in.target));
      continue;
    }
    switch (in.op) {
      case Op::kIf: EXPECT_EQ(in.test, norvane::Test::kVarTest) << "line " << in.line; break;
      case Op::kGoto:
      case Op::kGosub: EXPECT_TRUE(own_places.count(in.target)) << "line " << in.line; break;
      case Op::kPlay: {
        const std::string& clip = program.texts[static_cast<size_t>(in.text)];
        std::optional<std::string> name = between(clip, "appvoc\\", ".voc");
        EXPECT_TRUE(name && !name->empty() &&
                    std::all_of(name->begin(), name->end(),
                                [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            << clip;
        break;
      }
      case Op::kAssign:
        for (int32_t k = in.arg[0]; k < in.arg[0] + in.arg[1]; ++k) {
          const Term& term = program.terms[static_cast<size_t>(k)];
          EXPECT_FALSE(term.literal) << "line " << in.line;
          EXPECT_NE(term.op, '/') << "line " << in.line;
        }
        given.insert(variable_name(in.var));
        break;
      case Op::kSetVar: given.insert(variable_name(in.var)); break;
      case Op::kReturn: break;
      default: ADD_FAILURE() << "line " << in.line << " is no statement of the speech";
    }
  }
  EXPECT_EQ(body_jumps, (std::set<std::string>{"error", "heading", "turnvoc"}));

  // Variables: every one the adventure names, against every one the
  // resource gives a value.
  for (const char* name :
       {"a", "b", "c", "d", "e", "f", "l", "m", "r", "s", "t", "result", "remainder"})
    EXPECT_TRUE(used.count(name)) << name;
  EXPECT_FALSE(given.empty());
  EXPECT_EQ(common(given, used), std::set<std::string>{});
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
      {4, 5, {"left", "0", "0", "5"}},    {5, 90, {"vectors", "9"}},  // expect vectors runway niner
      {7, 100, {"land", "1", "0"}},                     // cleared to land runway one zero
      {5, 270, {"vectors", "2", "7"}},                  // expect vectors runway two seven
      {7, 360, {"land", "3", "6"}},       {6, 90, {}},  // no such phrase: nothing said
  };
  for (const Case& c : cases) {
    // Every variable the adventure uses holds a value of its own.
    std::map<std::string, int16_t> preset = {
        {"a", c.number}, {"t", c.phrase}, {"b", 10},       {"c", 180}, {"d", 271},
        {"e", -33},      {"f", 1},        {"l", 400},      {"m", -77}, {"r", 123},
        {"s", 200},      {"result", 271}, {"remainder", 7}};
    SubroutineRun run = run_subroutine(parsed.program, "turnvoc", preset);
    const std::string what = "t " + std::to_string(c.phrase) + ", a " + std::to_string(c.number);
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
  ChildRun help = run_kit({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: norvane-voice [options] [--] DIR\n")) << help.output;
  ChildRun version = run_kit({"--version"});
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
      // A value left out is named as typed.
      {{"-r"}, "option -r needs a value"},
      {{"-v", "en-gb", "-r", "--", target}, "option -r needs a value"},
      {{"-fv"}, "option -v needs a value"},
      // A flag takes no value.
      {{"--force=yes", target}, "option --force takes no value"},
      {{"-f=yes", target}, "unknown option -f=yes"},
      {{"--list=1"}, "option --list takes no value"},
      {{"--help=x"}, "option --help takes no value"},
      {{"--version=1"}, "option --version takes no value"},
      {{"-r", "79", target}, "from 80 to 450"},
      {{"--rate=451", target}, "from 80 to 450"},
      {{"--rate=18446744073709551696", target}, "from 80 to 450"},
      {{"-r", "fast", target}, "whole number"},
      {{"--voice=", target}, "voice is empty"},
      {{"--list", target}, "--list takes no directory"},
  };
  for (const Case& c : cases) {
    ChildRun usage = run_kit(c.args);
    EXPECT_EQ(usage.status, 2) << c.message;
    EXPECT_TRUE(usage.output.starts_with("norvane-voice: ")) << usage.output;
    EXPECT_TRUE(usage.output.ends_with("\nTry 'norvane-voice --help'.\n")) << usage.output;
    EXPECT_NE(usage.output.find(c.message), std::string::npos) << usage.output;
  }
  EXPECT_EQ(run_kit({"--colour", target}).output,
            "norvane-voice: unknown option --colour\nTry 'norvane-voice --help'.\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

// What the speaker cannot say stops the run before anything in DIR, and a
// directory it would have made is not there either; an mbrola voice stops
// it before the engine is opened.
TEST(NorvaneVoiceTest, SpeechThatFailsWritesNothing) {
  const OpenSpeaker unopened = [](const std::string& voice, int, SpeakerProblem*,
                                  Status*) -> std::unique_ptr<Speaker> {
    ADD_FAILURE() << "the engine was opened for " << voice;
    return nullptr;
  };
  const std::string mbrola =
      " is an mbrola voice, which needs the mbrola program that norvane-voice does not run; "
      "choose an espeak-ng voice such as en-us; nothing written";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    OpenSpeaker speaker;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"speech fails",
       {},
       stand_in("niner"),
       1,
       "espeak-ng could not speak \"niner\" with voice en-us; nothing written"},
      {"a voice espeak-ng does not have",
       {"--voice", "xx"},
       stand_in(),
       1,
       "espeak-ng has no voice xx; nothing written"},
      {"an mbrola voice", {"--voice", "mb-en1"}, unopened, 1, "mb-en1" + mbrola},
      {"an mbrola voice by its file", {"-v", "mb/mb-de4"}, unopened, 1, "mb/mb-de4" + mbrola},
      {"no engine",
       {},
       [](const std::string&, int, SpeakerProblem* problem,
          Status* status) -> std::unique_ptr<Speaker> {
         *problem = SpeakerProblem::kNoEngine;
         *status = Status::failed("no data");
         return nullptr;
       },
       2,
       "espeak-ng cannot start (no data); is the Debian package espeak-ng-data installed? "
       "Nothing written"},
      {"a silent sound",
       {},
       [](const std::string&, int, SpeakerProblem* problem,
          Status* status) -> std::unique_ptr<Speaker> {
         struct Silent : Speaker {
           Status speak(const std::string&, Sound* sound) override {
             sound->rate = 22050;
             sound->samples.assign(22050, 0);
             return Status();
           }
         };
         *problem = SpeakerProblem::kNone;
         *status = Status();
         return std::make_unique<Silent>();
       },
       1,
       "\"radar contact\" came out silent; nothing written"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> args = c.args;
    args.push_back(dir.path("new/speech"));
    ChildRun failed = run_kit(args, c.speaker);
    EXPECT_EQ(failed.status, c.status) << c.what;
    EXPECT_EQ(failed.output, std::string("norvane-voice: ") + c.message + "\n") << c.what;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << c.what;
  }
}

// --list: every clip, its words and the message it goes with.
TEST(NorvaneVoiceTest, ListsEachClipWithItsWordsAndMessage) {
  ChildRun list = run_kit({"--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_TRUE(
      list.output.starts_with("contact.voc: radar contact\n"
                              "    with \"Flight Simulator radar contact\"\n"
                              "ils.voc: until intercepting the localizer\n"
                              "    with \"Flight Simulator turn to heading N until "
                              "intercepting localizer.\"\n"))
      << list.output;
  EXPECT_EQ(std::count(list.output.begin(), list.output.end(), '\n'), 58);
}

// The words of a text, one blank between each.
std::string words_of(const std::string& text) {
  std::string words;
  for (const std::string& part : split(text, ' '))
    for (const std::string& word : split(part, '\n'))
      if (!word.empty()) words += (words.empty() ? "" : " ") + word;
  return words;
}

// The man page as it reads, in one line of words.
std::string man_page_words() {
  ChildRun page = run({"/usr/bin/groff", "-man", "-Tascii", "-P-cbou", "-rLL=3000n", "-rHY=0",
                       std::string(NORVANE_SOURCE_DIR) + "/voice/norvane-voice.1"});
  EXPECT_EQ(page.status, 0) << page.output;
  return words_of(page.output);
}

// The man page names each clip with its words and its message as --list
// shows them, the digits together.
TEST(NorvaneVoiceTest, TheManPageListsTheClipsAsListDoes) {
  const std::string text = man_page_words();
  std::string digits;
  for (const ClipWords& clip : kClips) {
    if (std::isdigit(static_cast<unsigned char>(clip.name[0]))) {
      digits += (digits.empty() ? "" : ", ") + std::string(clip.words);
      continue;
    }
    const std::string entry = std::string(clip.name) + ".voc \"" + clip.words + "\"";
    const size_t at = text.find(entry);
    ASSERT_NE(at, std::string::npos) << entry;
    const std::string message = " with \"" + words_of(clip.message) + "\"";
    EXPECT_EQ(text.find(message, at), text.find(" with ", at)) << message;
  }
  EXPECT_NE(text.find("0.voc to 9.voc " + digits), std::string::npos) << digits;
}

// --help and the man page give the same reasons for the exit statuses.
TEST(NorvaneVoiceTest, HelpAndTheManPageGiveTheSameExitStatuses) {
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string help = words_of(run_kit({"--help"}).output);
  const std::string page = man_page_words();
  const size_t help_at = help.find("Exit status:");
  const size_t page_at = page.find("EXIT STATUS");
  ASSERT_NE(help_at, std::string::npos);
  ASSERT_NE(page_at, std::string::npos);
  const std::string in_help = lower(help.substr(help_at));
  const std::string in_page = lower(page.substr(page_at, page.find(" FILES ", page_at) - page_at));
  for (const char* reason : {
           "a clip that could not be spoken, converted or written whole",
           "a voice espeak-ng does not have",
           "an mbrola voice",
           "a file in dir that it may not replace",
           "a dir it cannot look in",
           "another norvane-voice at work in dir",
           "a disk that did not confirm dir",
           "standard output that could not take its text",
           "a usage error",
           "espeak-ng cannot start",
       }) {
    EXPECT_NE(in_help.find(reason), std::string::npos) << reason;
    EXPECT_NE(in_page.find(reason), std::string::npos) << reason;
  }
}

TEST(NorvaneVoiceTest, FastSpeechIsPaddedToTheShortestClip) {
  TempDir dir;
  ChildRun kit = run_real_kit({"--rate", "450", "--voice", "en-gb", dir.path("speech")});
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

// Rows that need another user's files are left out when the tests do not
// run as root.
TEST(NorvaneVoiceTest, ReplacesOnlyWhatItWroteUnlessForced) {
  struct Case {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> change;
    bool needs_root;
  };
  const Case cases[] = {
      {"a hand-edited resource", "VOC.RSC", [](const std::string& path) { (void)hand_edit(path); },
       false},
      {"a recording of the user's own", "appvoc/ils.voc",
       [](const std::string& path) { put_file(path, "a recording of my own"); }, false},
      {"a clip made read-only", "appvoc/tower.voc",
       [](const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0444), 0); }, false},
      {"a clip of another user's", "appvoc/1.voc",
       [](const std::string& path) { ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0); }, true},
  };
  for (const Case& c : cases) {
    if (c.needs_root && ::geteuid() != 0) continue;
    TempDir dir;
    const std::string target = copy_of_set(dir);
    const std::string path = target + "/" + c.name;
    put_file(target + "/mine.txt", "mine");
    put_file(target + "/appvoc/mine.voc", "mine");
    const ino_t mine = inode_of(target + "/appvoc/mine.voc");
    c.change(path);
    const std::string old_bytes = file_bytes(path);
    const unsigned old_mode = permissions_of(path);
    const ino_t old_inode = inode_of(path);

    const Tree before = tree_of(dir.path());
    ChildRun refused = run_kit({target});
    EXPECT_EQ(refused.status, 1) << c.what;
    EXPECT_EQ(refused.output, "norvane-voice: " + path +
                                  " is not as norvane-voice left it\n"
                                  "norvane-voice: nothing written; --force replaces these "
                                  "files, keeping each as NAME.bak\n")
        << c.what;
    EXPECT_EQ(tree_of(dir.path()), before) << c.what;

    // Forced: the very file kept beside, the new one in its place with its
    // permission bits, the user's own files untouched.
    ChildRun forced = run_kit({"--force", target});
    EXPECT_EQ(forced.status, 0) << c.what << ": " << forced.output;
    EXPECT_EQ(file_bytes(path + ".bak"), old_bytes) << c.what;
    EXPECT_EQ(inode_of(path + ".bak"), old_inode) << c.what;
    EXPECT_EQ(file_bytes(path), file_bytes(made_set() + "/" + c.name)) << c.what;
    EXPECT_EQ(permissions_of(path), old_mode) << c.what;
    EXPECT_EQ(file_bytes(target + "/mine.txt"), "mine");
    EXPECT_EQ(inode_of(target + "/appvoc/mine.voc"), mine) << c.what;

    // An earlier backup is never overwritten.
    c.change(path);
    const Tree kept = tree_of(dir.path());
    ChildRun again = run_kit({"--force", target});
    EXPECT_EQ(again.status, 1) << c.what;
    EXPECT_EQ(again.output, "norvane-voice: " + path +
                                ".bak already exists; move it away to keep " + path +
                                "; nothing written\n")
        << c.what;
    EXPECT_EQ(tree_of(dir.path()), kept) << c.what;
  }
}

TEST(NorvaneVoiceTest, ReplacedFilesKeepTheirPermissionBits) {
  TempDir dir;
  const std::string target = copy_of_set(dir);
  const std::map<std::string, unsigned> modes = {
      {"VOC.RSC", 0600}, {"appvoc", 0750}, {"appvoc/ils.voc", 0640}};
  for (const auto& [name, mode] : modes)
    ASSERT_EQ(::chmod((target + "/" + name).c_str(), mode), 0) << name;
  const ino_t old_clip = inode_of(target + "/appvoc/ils.voc");
  ChildRun kit = run_kit({"--rate", "120", target});
  ASSERT_EQ(kit.status, 0) << kit.output;
  EXPECT_NE(inode_of(target + "/appvoc/ils.voc"), old_clip);
  for (const auto& [name, mode] : modes)
    EXPECT_EQ(permissions_of(target + "/" + name), mode) << name;
}

// The real disk, but a clip being made in the work directory reads back
// cut short after `kept` bytes, as a file that a full disk cut would.
class CuttingDisk : public PosixDisk {
 public:
  CuttingDisk(std::string clip, size_t kept) : clip_(std::move(clip)), kept_(kept) {}

  std::unique_ptr<ReadableFile> open_file(const std::string& path, Status* status) override {
    std::unique_ptr<ReadableFile> file = PosixDisk::open_file(path, status);
    if (!file || path.find("/.norvane-voice.") == std::string::npos || !path.ends_with(clip_))
      return file;
    return std::make_unique<Cut>(std::move(file), kept_);
  }

 private:
  class Cut : public ReadableFile {
   public:
    Cut(std::unique_ptr<ReadableFile> file, size_t left) : file_(std::move(file)), left_(left) {}
    Status read(char* buffer, size_t size, size_t* got) override {
      const Status status = file_->read(buffer, std::min(size, left_), got);
      left_ -= *got;
      return status;
    }
    bool regular() const override { return true; }

   private:
    std::unique_ptr<ReadableFile> file_;
    size_t left_;
  };

  std::string clip_;
  size_t kept_;
};

// A clip that does not read back whole is never installed, whichever way
// it was cut.
TEST(NorvaneVoiceTest, AClipThatIsNotWholeLeavesTheDirectoryAsItWas) {
  struct Case {
    size_t kept;
    const char* problem;
  };
  const Case cases[] = {
      {0, "no Creative Voice File signature"},
      {28, "block header cut short"},
      {2000, "block runs past the end of the file"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    const Tree before = tree_of(dir.path());
    CuttingDisk disk("/appvoc/9.voc", c.kept);
    MemoryConsole console("");
    EXPECT_EQ(run_voice({target}, stand_in(), disk, console), 1) << c.problem;
    EXPECT_EQ(console.errors(), std::string("norvane-voice: the new 9.voc is damaged (") +
                                    c.problem + "); is the disk full? Nothing written\n");
    EXPECT_EQ(tree_of(dir.path()), before) << c.problem;
  }
}

// The real disk, which notes each file and directory made durable, DIR
// itself as "DIR", and each entry replaced in DIR, in order; the wait for
// `failing` fails as a disk that cannot write would.
class WatchedDisk : public PosixDisk {
 public:
  explicit WatchedDisk(std::string dir, std::string failing = "")
      : dir_(std::move(dir)), failing_(std::move(failing)) {}

  Status make_durable(const std::string& path) override {
    events.push_back("durable " + (path == dir_ ? std::string("DIR")
                                                : path.substr(path.find("/.norvane-voice.") + 1)));
    if (!failing_.empty() && path.ends_with(failing_)) return Status::failed("Input/output error");
    return PosixDisk::make_durable(path);
  }
  Status exchange(const std::string& first, const std::string& second) override {
    events.push_back("exchange");
    return PosixDisk::exchange(first, second);
  }
  Status rename(const std::string& from, const std::string& to) override {
    if (from.find("/.norvane-voice.") == std::string::npos) events.push_back("rename");
    return PosixDisk::rename(from, to);
  }

  std::vector<std::string> events;

 private:
  std::string dir_;
  std::string failing_;
};

// Every file of the new set, the manifest and the mark among them, and the
// new appvoc's entries are on the disk before anything of the earlier set
// is replaced, DIR's once the set is in place; when one of the first
// cannot be, nothing is replaced, and when DIR cannot, the run says so.
TEST(NorvaneVoiceTest, TheNewSetIsOnTheDiskBeforeItIsSwappedIn) {
  {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    WatchedDisk disk(target);
    MemoryConsole console("");
    ASSERT_EQ(run_voice({target}, stand_in(), disk, console), 0) << console.errors();
    const auto swap = std::find(disk.events.begin(), disk.events.end(), "exchange");
    ASSERT_NE(swap, disk.events.end());
    std::set<std::string> durable;
    for (auto it = disk.events.begin(); it != swap; ++it)
      if (it->starts_with("durable ")) durable.insert(it->substr(it->find('/') + 1));
    std::set<std::string> expected = {"VOC.RSC", "appvoc", "appvoc/norvane-voice.sha256"};
    for (const ClipWords& clip : kClips)
      expected.insert(std::string("appvoc/") + clip.name + ".voc");
    std::set<std::string> marks;
    for (const std::string& name : durable)
      if (name.starts_with("appvoc/.norvane-voice.")) marks.insert(name);
    EXPECT_EQ(marks.size(), 1u);
    for (const std::string& mark : marks) durable.erase(mark);
    EXPECT_EQ(durable, expected);
    // The new appvoc once all of its entries are there.
    EXPECT_TRUE(std::prev(swap)->ends_with("/appvoc")) << *std::prev(swap);
    std::vector<std::string> after;
    std::copy_if(swap, disk.events.end(), std::back_inserter(after),
                 [](const std::string& e) { return e.starts_with("durable "); });
    EXPECT_EQ(after, std::vector<std::string>{"durable DIR"});
    EXPECT_EQ(disk.events.back(), "durable DIR");
  }
  struct Case {
    const char* failing;  // "" for DIR
    bool in_place;
    std::string message;
  };
  const Case cases[] = {
      {"/appvoc/ils.voc", false, "cannot write in DIR (Input/output error); nothing written"},
      {"/appvoc", false, "cannot write in DIR (Input/output error); nothing written"},
      {"", true,
       "the new set is in place in DIR, but the disk did not confirm it "
       "(Input/output error)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    const Tree before = tree_of(dir.path());
    WatchedDisk disk(target, *c.failing ? c.failing : target);
    MemoryConsole console("");
    EXPECT_EQ(run_voice({target}, stand_in(), disk, console), 1) << c.failing;
    std::string message = c.message;
    message.replace(message.find("DIR"), 3, target);
    EXPECT_EQ(console.output(), "") << c.failing;
    EXPECT_EQ(console.errors(), "norvane-voice: " + message + "\n") << c.failing;
    EXPECT_EQ(std::count(disk.events.begin(), disk.events.end(), "exchange"), c.in_place)
        << c.failing;
    if (!c.in_place) {
      EXPECT_EQ(tree_of(dir.path()), before) << c.failing;
      continue;
    }
    EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "appvoc"}));
    ChildRun sums = run({"/usr/bin/sha256sum", "--check", "--strict", kManifest}, target);
    EXPECT_EQ(sums.status, 0) << sums.output;
  }
}

// The real disk, on which the real program runs in the same DIR, to its
// end, when this run comes to a chosen call: a second run at once.
class MeetingDisk : public PosixDisk {
 public:
  MeetingDisk(std::string dir, std::string call) : dir_(std::move(dir)), call_(std::move(call)) {}

  Status make_directory(const std::string& path) override {
    if (path == dir_) meet("make_directory");
    return PosixDisk::make_directory(path);
  }
  Status make_durable(const std::string& path) override {
    meet("make_durable");
    return PosixDisk::make_durable(path);
  }
  Status exchange(const std::string& first, const std::string& second) override {
    meet("exchange");
    return PosixDisk::exchange(first, second);
  }

  // The second run, and DIR as it stood before it and after it.
  std::optional<ChildRun> other;
  Tree before, after;

 private:
  void meet(const std::string& call) {
    if (call != call_ || other) return;
    before = tree_of(dir_);
    other = run_real_kit({dir_});
    after = tree_of(dir_);
  }

  std::string dir_;
  std::string call_;
};

// A second run while the first is at work in DIR finds it held, stops and
// touches nothing; one that makes DIR just before the first does has ended
// before the first goes on. The first finishes its set either way.
TEST(NorvaneVoiceTest, ASecondRunAtOnceStopsAndTouchesNothing) {
  struct Case {
    const char* what;
    const char* call;
    bool earlier_set;
    int other_status;
  };
  const Case cases[] = {
      {"DIR made by the other just before", "make_directory", false, 0},
      {"while the new set is made", "make_durable", true, 1},
      {"while the new set is swapped in", "exchange", true, 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = c.earlier_set ? copy_of_set(dir) : dir.path("speech");
    MeetingDisk disk(target, c.call);
    MemoryConsole console("");
    EXPECT_EQ(run_voice({target}, stand_in(), disk, console), 0)
        << c.what << ": " << console.errors();
    ASSERT_TRUE(disk.other) << c.what;
    EXPECT_EQ(disk.other->status, c.other_status) << c.what << ": " << disk.other->output;
    if (c.other_status != 0) {
      EXPECT_EQ(disk.other->output, "norvane-voice: another norvane-voice is at work in " + target +
                                        "; run it again when that one has ended\n")
          << c.what;
      EXPECT_EQ(disk.after, disk.before) << c.what;
    }
    EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "appvoc"})) << c.what;
    EXPECT_EQ(entries(target + "/appvoc").size(), kClipNames.size() + 1) << c.what;
    ChildRun sums = run({"/usr/bin/sha256sum", "--check", "--strict", kManifest}, target);
    EXPECT_EQ(sums.status, 0) << c.what << ": " << sums.output;
  }
}

// On a disk with 200 KB free, too little for a new set.
TEST(NorvaneVoiceTest, AFullDiskLeavesTheEarlierClips) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  TempDir dir;
  const std::string disk = dir.path("disk");
  std::filesystem::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string target = copy_of_set(dir, "disk/speech");
  struct statvfs space {};
  ASSERT_EQ(::statvfs(disk.c_str(), &space), 0);
  const uint64_t free_bytes = uint64_t{space.f_bavail} * space.f_frsize;
  ASSERT_GT(free_bytes, 200u * 1024);
  put_file(disk + "/filler", std::string(free_bytes - 200 * 1024, 'x'));
  ASSERT_EQ(::statvfs(disk.c_str(), &space), 0);
  ASSERT_EQ(uint64_t{space.f_bavail} * space.f_frsize, 200u * 1024);

  // At the default rate, where sox cuts clips short on such a disk and
  // exits 0.
  const Tree before = tree_of(target);
  ChildRun kit = run_real_kit({target});
  EXPECT_EQ(kit.status, 1) << kit.output;
  EXPECT_NE(kit.output.find("othing written\n"), std::string::npos) << kit.output;
  EXPECT_EQ(tree_of(target), before);
}

TEST(NorvaneVoiceTest, WritesOnlyInsideDirWhateverItsName) {
  TempDir dir;
  // Over 300 characters, far past what espeak-ng takes for an output name.
  std::string target = dir.path("long");
  for (int part = 0; part < 3; ++part) target += "/" + std::string(100, 'd');
  ChildRun kit = run_kit({target});
  EXPECT_EQ(kit.status, 0) << kit.output;
  EXPECT_EQ(entries(target + "/appvoc").size(), kClipNames.size() + 1);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_directory()) {
      EXPECT_TRUE(entry.path().string().starts_with(target + "/")) << entry.path();
    }
  }

  ChildRun dash = run_real_kit({"--", "-kit"}, dir.path());
  EXPECT_EQ(dash.status, 0) << dash.output;
  EXPECT_EQ(dash.output, "Wrote -kit/VOC.RSC and 29 voice clips in -kit/appvoc.\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"-kit", "long"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path("-kit/appvoc/ils.voc")));
}

TEST(NorvaneVoiceTest, NeverWritesThroughALinkOrIntoAPlaceItDidNotMake) {
  using Change = std::function<void(const std::string&, const std::string&)>;
  namespace fs = std::filesystem;
  // Each change gets the kit's directory and a directory outside it.
  auto moved_out = [](const char* name) -> Change {
    return [name](const std::string& target, const std::string& outside) {
      const std::string path = target + "/" + name;
      const std::string elsewhere = outside + "/" + fs::path(name).filename().string();
      fs::rename(path, elsewhere);
      fs::create_symlink(elsewhere, path);
    };
  };
  struct Case {
    const char* what;
    const char* name;
    Change change;
    const char* problem;
  };
  const std::string link = "is a symbolic link, which norvane-voice does not write through";
  const Case cases[] = {
      {"appvoc a link to a directory", "appvoc", moved_out("appvoc"), link.c_str()},
      {"the resource a link to a file", "VOC.RSC", moved_out("VOC.RSC"), link.c_str()},
      {"a clip a link to a file", "appvoc/ils.voc", moved_out("appvoc/ils.voc"), link.c_str()},
      {"a clip a link to a directory", "appvoc/0.voc",
       [](const std::string& target, const std::string& outside) {
         fs::remove(target + "/appvoc/0.voc");
         fs::create_directory_symlink(outside, target + "/appvoc/0.voc");
       },
       link.c_str()},
      {"the resource a directory", "VOC.RSC",
       [](const std::string& target, const std::string&) {
         fs::remove(target + "/VOC.RSC");
         fs::create_directory(target + "/VOC.RSC");
       },
       "is not a regular file"},
      {"appvoc a file", "appvoc",
       [](const std::string& target, const std::string&) {
         fs::remove_all(target + "/appvoc");
         put_file(target + "/appvoc", "mine");
       },
       "is not a directory"},
  };
  for (const Case& c : cases) {
    for (const bool force : {false, true}) {
      TempDir dir;
      const std::string target = copy_of_set(dir);
      fs::create_directory(dir.path("outside"));
      c.change(target, dir.path("outside"));
      const Tree before = tree_of(dir.path());
      std::vector<std::string> args = {target};
      if (force) args.insert(args.begin(), "--force");
      ChildRun refused = run_kit(args);
      EXPECT_EQ(refused.status, 1) << c.what;
      EXPECT_EQ(refused.output,
                "norvane-voice: " + target + "/" + c.name + " " + c.problem + "; nothing written\n")
          << c.what;
      EXPECT_EQ(tree_of(dir.path()), before) << c.what;
    }
  }
}

// Whether strace can trace here, and a run of the real program under it
// with a signal injected at a system call.
bool can_trace() { return run({"/usr/bin/strace", "-o", "/dev/null", "/bin/true"}).status == 0; }

ChildRun traced_kit(const std::vector<std::string>& strace_args,
                    const std::vector<std::string>& args, const std::string& log = "/dev/null") {
  std::vector<std::string> argv = {"/usr/bin/strace", "-f", "-o", log};
  argv.insert(argv.end(), strace_args.begin(), strace_args.end());
  argv.push_back(NORVANE_VOICE_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  // A sanitizer build's leak check cannot run under a tracer.
  return run(argv, "", "", [] { return ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1) == 0; });
}

// A signal while the new set is being made in its work directory: the
// earlier set as it was and no work directory.
TEST(NorvaneVoiceTest, AnInterruptedRunLeavesTheOldSetAndNoWorkDirectory) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  struct Case {
    const char* syscall;
    const char* signal;
    int number;
  };
  const Case cases[] = {
      {"fsync", "TERM", SIGTERM},  // the first file of the new set
      {"rename", "INT", SIGINT},   // the first file in place in the work directory
      {"linkat", "HUP", SIGHUP},   // the user's own file into the new set
      {"chmod", "QUIT", SIGQUIT},  // the permission bits of appvoc
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    put_file(target + "/appvoc/mine.voc", "mine");
    ASSERT_EQ(::chmod((target + "/appvoc").c_str(), 0750), 0);
    const Tree before = tree_of(target);
    ChildRun stopped =
        traced_kit({"-e", std::string("trace=") + c.syscall, "-e",
                    std::string("inject=") + c.syscall + ":signal=" + c.signal + ":when=1"},
                   {target});
    EXPECT_EQ(stopped.status, 128 + c.number) << c.syscall << ": " << stopped.output;
    EXPECT_EQ(tree_of(target), before) << c.syscall;
  }
}

// Stopped just after the new appvoc is swapped in, before the resource
// follows: killed, the next run finds the set half made and finishes it;
// any other signal, the run finishes it itself. The backup of a replaced
// resource is there either way.
TEST(NorvaneVoiceTest, ASignalAfterTheSwapLeavesASetTheNextRunFinishes) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  // Every file of the new set is renamed into place in the work directory
  // (the resource, the clips, the manifest and the mark) before appvoc is
  // swapped; the resource's rename comes next.
  const std::string resource_rename = std::to_string(kClipNames.size() + 4);
  struct Case {
    const char* signal;
    std::string trace;  // the signal comes at the system call's entry
    int status;
  };
  const Case cases[] = {{"KILL", "rename:signal=KILL:when=" + resource_rename, 128 + SIGKILL},
                        {"TERM", "renameat2:signal=TERM:when=1", 128 + SIGTERM}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    const std::string edited = hand_edit(target + "/VOC.RSC");
    ChildRun stopped = traced_kit({"-e", "trace=rename,renameat2", "-e", "inject=" + c.trace},
                                  {"--force", target});
    EXPECT_EQ(stopped.status, c.status) << c.signal << ": " << stopped.output;
    EXPECT_EQ(file_bytes(target + "/VOC.RSC.bak"), edited) << c.signal;
    if (c.status == 128 + SIGKILL) {
      EXPECT_EQ(file_bytes(target + "/VOC.RSC"), edited);
      EXPECT_NE(file_bytes(target + "/" + kManifest), file_bytes(made_set() + "/" + kManifest));
      ChildRun next = run_real_kit({target});
      EXPECT_EQ(next.status, 0) << next.output;
    }
    EXPECT_EQ(file_bytes(target + "/VOC.RSC"), file_bytes(made_set() + "/VOC.RSC")) << c.signal;
    EXPECT_EQ(file_bytes(target + "/VOC.RSC.bak"), edited) << c.signal;
    EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "VOC.RSC.bak", "appvoc"}))
        << c.signal;
    EXPECT_EQ(entries(target + "/appvoc").size(), kClipNames.size() + 1) << c.signal;
    ChildRun sums = run({"/usr/bin/sha256sum", "--check", "--strict", kManifest}, target);
    EXPECT_EQ(sums.status, 0) << c.signal << ": " << sums.output;
  }
}

// Killed once the edited resource's backup is linked, before the swap:
// the backup is the resource itself under a second name. The next run
// takes it away with the work directory, leaving DIR as it was, and a
// --force after it keeps the edited resource as its backup again.
TEST(NorvaneVoiceTest, AKillBeforeTheSwapLeavesNoBackupInForcesWay) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  TempDir dir;
  const std::string target = copy_of_set(dir);
  const std::string edited = hand_edit(target + "/VOC.RSC");
  const Tree before = tree_of(target);
  ChildRun killed = traced_kit(
      {"-e", "trace=renameat2", "-e", "inject=renameat2:signal=KILL:when=1"}, {"--force", target});
  ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.output;
  ASSERT_EQ(inode_of(target + "/VOC.RSC.bak"), inode_of(target + "/VOC.RSC"));
  ChildRun refused = run_real_kit({target});
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_EQ(tree_of(target), before);
  ChildRun forced = run_real_kit({"--force", target});
  EXPECT_EQ(forced.status, 0) << forced.output;
  EXPECT_EQ(file_bytes(target + "/VOC.RSC.bak"), edited);
  EXPECT_EQ(file_bytes(target + "/VOC.RSC"), file_bytes(made_set() + "/VOC.RSC"));
  EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "VOC.RSC.bak", "appvoc"}));
}

// A run stopped before its swap leaves its work directory; a VOC.RSC.bak
// the user puts beside it, though it has the resource's bytes, is theirs:
// the next run takes the work directory away and leaves the backup.
TEST(NorvaneVoiceTest, AUsersOwnBackupBesideAStoppedRunStays) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  TempDir dir;
  const std::string target = copy_of_set(dir);
  const std::string edited = hand_edit(target + "/VOC.RSC");
  // The backup's link is the run's first.
  ChildRun killed = traced_kit({"-e", "trace=linkat", "-e", "inject=linkat:signal=KILL:when=1"},
                               {"--force", target});
  ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.output;
  ASSERT_EQ(entries(target).size(), 3u);
  put_file(target + "/VOC.RSC.bak", edited);
  const ino_t own = inode_of(target + "/VOC.RSC.bak");
  ChildRun next = run_real_kit({target});
  EXPECT_EQ(next.status, 1) << next.output;
  EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "VOC.RSC.bak", "appvoc"}));
  EXPECT_EQ(inode_of(target + "/VOC.RSC.bak"), own);
  EXPECT_EQ(file_bytes(target + "/VOC.RSC.bak"), edited);
}

// A run whose swap failed and whose backup could not be taken away leaves
// VOC.RSC.bak as VOC.RSC itself under a second name, and no work
// directory: nothing of the user's is lost by replacing VOC.RSC, so
// --force goes ahead, the backup holding the edited resource.
TEST(NorvaneVoiceTest, TheKitsOwnBackupStopsNoForce) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  TempDir dir;
  const std::string target = copy_of_set(dir);
  const std::string edited = hand_edit(target + "/VOC.RSC");
  ChildRun failed = traced_kit({"-e", "trace=renameat2,unlink", "-e", "inject=renameat2:error=EIO",
                                "-e", "inject=unlink:error=EIO:when=1"},
                               {"--force", target});
  ASSERT_EQ(failed.status, 1) << failed.output;
  ASSERT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "VOC.RSC.bak", "appvoc"}));
  ASSERT_EQ(inode_of(target + "/VOC.RSC.bak"), inode_of(target + "/VOC.RSC"));
  ChildRun forced = run_real_kit({"--force", target});
  EXPECT_EQ(forced.status, 0) << forced.output;
  EXPECT_EQ(file_bytes(target + "/VOC.RSC.bak"), edited);
  EXPECT_EQ(file_bytes(target + "/VOC.RSC"), file_bytes(made_set() + "/VOC.RSC"));
  EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "VOC.RSC.bak", "appvoc"}));
}

// What cannot be taken away once the new set is in place, the old set in
// the work directory or the run's mark, is said, and the run ends well;
// the next run takes it away.
TEST(NorvaneVoiceTest, WhatIsLeftAfterTheSwapIsSaid) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  struct Case {
    const char* inject;  // the mark's unlink is the first after the swap
    bool mark;
  };
  const Case cases[] = {{"unlink:error=EIO:when=2", false},
                        {"rmdir:error=EIO:when=1", false},
                        {"unlink:error=EIO:when=1", true}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    ChildRun kit =
        traced_kit({"-e", "trace=unlink,rmdir", "-e", std::string("inject=") + c.inject}, {target});
    EXPECT_EQ(kit.status, 0) << c.inject << ": " << kit.output;
    const std::string where = c.mark ? target + "/appvoc" : target;
    std::vector<std::string> left = entries(where);
    left.erase(std::remove_if(
                   left.begin(), left.end(),
                   [](const std::string& name) { return !name.starts_with(".norvane-voice."); }),
               left.end());
    ASSERT_EQ(left.size(), 1u) << c.inject;
    const std::string path = where + "/" + left.front();
    const std::string said =
        c.mark
            ? path + ", a mark of this run, is left (Input/output error); the next run removes it"
            : "the old set is left in " + path + " (Input/output error); the next run removes it";
    EXPECT_EQ(kit.output, "Wrote " + target + "/VOC.RSC and " + std::to_string(kClipNames.size()) +
                              " voice clips in " + target + "/appvoc.\nnorvane-voice: " + said +
                              "\n")
        << c.inject;
    EXPECT_EQ(file_bytes(target + "/VOC.RSC"), file_bytes(made_set() + "/VOC.RSC")) << c.inject;
    ChildRun next = run_real_kit({target});
    EXPECT_EQ(next.status, 0) << c.inject << ": " << next.output;
    EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "appvoc"})) << c.inject;
    EXPECT_EQ(entries(target + "/appvoc").size(), kClipNames.size() + 1) << c.inject;
  }
}

// The real program's calls, as strace shows them: the new appvoc is made
// durable before it is swapped in, and DIR after the resource follows.
TEST(NorvaneVoiceTest, TheRealProgramMakesTheDirectoriesDurableAroundTheSwap) {
  if (!can_trace()) GTEST_SKIP() << "strace cannot trace here";
  TempDir dir;
  const std::string target = copy_of_set(dir);
  const std::string calls = dir.path("calls");
  ChildRun kit = traced_kit({"-y", "-e", "trace=fsync,rename,renameat2"}, {target}, calls);
  ASSERT_EQ(kit.status, 0) << kit.output;
  const std::string real = std::filesystem::canonical(target).string();
  // The index of the first line of the log that holds each of the texts.
  const std::vector<std::string> lines = split(file_bytes(calls), '\n');
  auto first = [&lines](const std::vector<std::string>& texts) {
    return std::find_if(lines.begin(), lines.end(),
                        [&texts](const std::string& line) {
                          return std::all_of(texts.begin(), texts.end(),
                                             [&line](const std::string& text) {
                                               return line.find(text) != std::string::npos;
                                             });
                        }) -
           lines.begin();
  };
  const auto appvoc_durable = first({"fsync(", "<" + real + "/.norvane-voice.", "/appvoc>)"});
  const auto swap = first({"renameat2(", "RENAME_EXCHANGE) = 0"});
  const auto resource_in = first({"rename(\"", "/VOC.RSC\", \"" + target + "/VOC.RSC\") = 0"});
  const auto dir_durable = first({"fsync(", "<" + real + ">) = 0"});
  EXPECT_LT(appvoc_durable, swap);
  EXPECT_LT(swap, resource_in);
  EXPECT_LT(resource_in, dir_durable);
  EXPECT_LT(dir_durable, std::ssize(lines));
}

// What the kit's fault campaign found, each a run that must end with DIR
// as it was, or with the new set in place and a status that says so.
TEST(NorvaneVoiceTest, FaultRowsEndWithTheOldSetOrTheNew) {
  // A file size limit of 8 KB, as `ulimit -f 8`, with /tmp of its own:
  // no clip goes in cut short, and nothing is written outside DIR.
  {
    TempDir dir;
    const std::string target = copy_of_set(dir, "speech");
    std::filesystem::create_directory(dir.path("tmp"));
    const Tree before = tree_of(dir.path());
    const std::string tmp = dir.path("tmp");
    ChildRun limited = run_real_kit({"--rate", "120", target}, "", [tmp] {
      struct rlimit limit = {8192, 8192};
      return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && ::setenv("TMPDIR", tmp.c_str(), 1) == 0;
    });
    EXPECT_EQ(limited.status, 1) << limited.output;
    EXPECT_NE(limited.output.find("(File too large); nothing written\n"), std::string::npos)
        << limited.output;
    EXPECT_EQ(tree_of(dir.path()), before);
  }
  // --force with VOC.RSC.bak a link to VOC.RSC: a backup of any kind stops
  // the run, and the link is not followed.
  {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    (void)hand_edit(target + "/VOC.RSC");
    std::filesystem::create_symlink("VOC.RSC", target + "/VOC.RSC.bak");
    const Tree before = tree_of(dir.path());
    ChildRun refused = run_kit({"--force", target});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "norvane-voice: " + target +
                                  "/VOC.RSC.bak already exists; move it away to keep " + target +
                                  "/VOC.RSC; nothing written\n");
    EXPECT_EQ(tree_of(dir.path()), before);
  }
  // Standard output closed or full once the new set is in place.
  for (const char* output : {">&-", ">/dev/full"}) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    ChildRun kit =
        run({"/bin/sh", "-c",
             std::string(NORVANE_VOICE_BINARY) + " --rate 120 " + target + " " + output});
    EXPECT_EQ(kit.status, 1) << output;
    EXPECT_EQ(kit.output,
              std::string("norvane-voice: standard output: ") +
                  (output[1] == '&' ? "Bad file descriptor" : "No space left on device") +
                  "; the new set is in place in " + target + "\n")
        << output;
    EXPECT_NE(file_bytes(target + "/" + kManifest), file_bytes(made_set() + "/" + kManifest));
    ChildRun sums = run({"/usr/bin/sha256sum", "--check", "--strict", kManifest}, target);
    EXPECT_EQ(sums.status, 0) << output << ": " << sums.output;
  }
  // A DIR longer than the path limit: the directories made on its way go
  // again.
  {
    TempDir dir;
    std::string target = dir.path("long");
    for (int part = 0; part < 45; ++part) target += "/" + std::string(100, 'd');
    ChildRun kit = run_kit({target});
    EXPECT_EQ(kit.status, 1);
    EXPECT_TRUE(kit.output.starts_with("norvane-voice: cannot create directory " + target +
                                       " (File name too long)"))
        << kit.output.substr(0, 200);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
  }
  // A work directory that a killed run left, and the mark of one that was
  // killed after its swap, go with the next run.
  {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    std::filesystem::create_directories(target + "/.norvane-voice.1/appvoc");
    put_file(target + "/.norvane-voice.1/appvoc/0.voc", "half made");
    put_file(target + "/appvoc/.norvane-voice.2", "");
    ChildRun kit = run_kit({target});
    EXPECT_EQ(kit.status, 0) << kit.output;
    EXPECT_EQ(entries(target), (std::vector<std::string>{"VOC.RSC", "appvoc"}));
    EXPECT_EQ(entries(target + "/appvoc").size(), kClipNames.size() + 1);
  }
  // A voice espeak-ng does not have, and an mbrola voice, whose program the
  // library would run, with the real library: its line alone.
  for (const auto& [voice, message] : std::map<std::string, std::string>{
           {"no-such-voice", "espeak-ng has no voice no-such-voice"},
           {"mb-en1",
            "mb-en1 is an mbrola voice, which needs the mbrola program that "
            "norvane-voice does not run; choose an espeak-ng voice such as en-us"}}) {
    TempDir dir;
    ChildRun kit = run_real_kit({"--voice", voice, dir.path("speech")});
    EXPECT_EQ(kit.status, 1) << voice;
    EXPECT_EQ(kit.output, "norvane-voice: " + message + "; nothing written\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << voice;
  }
}

// A DIR whose entries cannot be told ends the run with the system's
// reason, and the directories made for it go again; an alarm ends a run
// that would never end. Rows that run as another user need root.
TEST(NorvaneVoiceTest, ADirItCannotLookInEndsTheRunWithTheReason) {
  TempDir bin;
  ASSERT_EQ(::chmod(bin.path().c_str(), 0755), 0);
  // A copy of the program that the other user can reach.
  const std::string program = bin.path("norvane-voice");
  std::filesystem::copy_file(NORVANE_VOICE_BINARY, program);
  struct Case {
    const char* what;
    std::function<std::string(const TempDir&)> make;  // DIR, made
    bool as_nobody;
    const char* reason;
  };
  const Case cases[] = {
      {"DIR just under the path limit, none of it there",
       [](const TempDir& dir) {
         std::string target = dir.path("long");
         while (target.size() + 101 < 4090) target += "/" + std::string(100, 'd');
         return target + "/" + std::string(4090 - target.size() - 1, 'e');
       },
       false, "File name too long"},
      {"DIR readable but not searchable, as its owner",
       [](const TempDir& dir) {
         const std::string target = dir.path("d");
         std::filesystem::create_directory(target);
         EXPECT_EQ(::chown(target.c_str(), 65534, 65534), 0);
         EXPECT_EQ(::chmod(target.c_str(), 0444), 0);
         return target;
       },
       true, "Permission denied"},
  };
  for (const Case& c : cases) {
    if (c.as_nobody && ::geteuid() != 0) continue;
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string target = c.make(dir);
    const Tree before = tree_of(dir.path());
    const bool as_nobody = c.as_nobody;
    ChildRun kit = run({program, target}, "", "", [as_nobody] {
      ::alarm(60);
      return !as_nobody ||
             (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0);
    });
    EXPECT_EQ(kit.status, 1) << c.what;
    EXPECT_EQ(kit.output,
              "norvane-voice: cannot look in " + target + " (" + c.reason + "); nothing written\n")
        << c.what;
    EXPECT_EQ(tree_of(dir.path()), before) << c.what;
  }
}

// Only what a run of the kit made is taken for what a stopped run left:
// a directory of a work directory's name in DIR, a file of a mark's name
// in appvoc itself. Whatever else has such a name is the user's and stays
// as it is, or goes into the new set like any file of the user's in
// appvoc.
TEST(NorvaneVoiceTest, OnlyWhatARunMadeIsTakenForWhatItLeft) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string&, const std::string&)> change;  // DIR, outside it
    std::vector<std::string> kept;  // below the test's directory
    int status;
    const char* refusal;  // what a run that stops says of DIR
  };
  const Case cases[] = {
      {"a directory in DIR of another name",
       [](const std::string& target, const std::string&) {
         fs::create_directory(target + "/.norvane-voice.settings");
         put_file(target + "/.norvane-voice.settings/mine", "mine");
       },
       {"/speech/.norvane-voice.settings", "/speech/.norvane-voice.settings/mine"},
       0,
       ""},
      {"a file in DIR of a work directory's name",
       [](const std::string& target, const std::string&) {
         put_file(target + "/.norvane-voice.7", "mine");
       },
       {"/speech/.norvane-voice.7"},
       0,
       ""},
      {"a link in DIR of a work directory's name",
       [](const std::string& target, const std::string& outside) {
         put_file(outside + "/mine", "mine");
         fs::create_directory_symlink(outside, target + "/.norvane-voice.8");
       },
       {"/speech/.norvane-voice.8", "/outside/mine"},
       0,
       ""},
      {"a file in appvoc of another name",
       [](const std::string& target, const std::string&) {
         put_file(target + "/appvoc/.norvane-voice.txt", "mine");
       },
       {"/speech/appvoc/.norvane-voice.txt"},
       0,
       ""},
      {"a directory in appvoc of a mark's name",
       [](const std::string& target, const std::string&) {
         fs::create_directory(target + "/appvoc/.norvane-voice.9");
         put_file(target + "/appvoc/.norvane-voice.9/mine", "mine");
       },
       {"/speech/appvoc/.norvane-voice.9", "/speech/appvoc/.norvane-voice.9/mine"},
       1,
       "/appvoc/.norvane-voice.9 is a directory of your own"},
      {"a file of a mark's name where appvoc, a link, leads",
       [](const std::string& target, const std::string& outside) {
         fs::rename(target + "/appvoc", outside + "/appvoc");
         put_file(outside + "/appvoc/.norvane-voice.3", "");
         fs::create_directory_symlink(outside + "/appvoc", target + "/appvoc");
       },
       {"/outside/appvoc/.norvane-voice.3"},
       1,
       "/appvoc is a symbolic link"}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string target = copy_of_set(dir);
    fs::create_directory(dir.path("outside"));
    c.change(target, dir.path("outside"));
    const Tree before = tree_of(dir.path());
    ChildRun kit = run_kit({target});
    EXPECT_EQ(kit.status, c.status) << c.what << ": " << kit.output;
    EXPECT_NE(kit.output.find(c.refusal), std::string::npos) << c.what << ": " << kit.output;
    const Tree after = tree_of(dir.path());
    for (const std::string& name : c.kept) {
      ASSERT_TRUE(before.count(name)) << c.what << ": " << name;
      EXPECT_EQ(after.count(name) ? after.at(name) : "gone", before.at(name))
          << c.what << ": " << name;
    }
  }
}

// A read-only appvoc of a user who is not root: the system's reason, and
// nothing left behind.
TEST(NorvaneVoiceTest, AReadOnlyAppvocGivesTheReasonAndLeavesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string target = dir.path("speech");
  auto as_nobody = [] {
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
  };
  std::filesystem::create_directory(target);
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  // The build tree may lie where "nobody" cannot reach it: that user runs a
  // copy of the program from the test's own directory.
  const std::string program = dir.path("norvane-voice");
  std::filesystem::copy_file(NORVANE_VOICE_BINARY, program);
  ChildRun made = run({program, target}, "", "", as_nobody);
  ASSERT_EQ(made.status, 0) << made.output;
  ASSERT_EQ(::chmod((target + "/appvoc").c_str(), 0555), 0);
  const Tree before = tree_of(target);
  ChildRun refused = run({program, "--rate", "120", target}, "", "", as_nobody);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, "norvane-voice: cannot put the new clips in place of " + target +
                                "/appvoc (Permission denied); nothing written\n");
  EXPECT_EQ(tree_of(target), before);
}

}  // namespace

}  // namespace norvane
