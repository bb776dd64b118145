#include "flow/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/env.h"
#include "testing/example_airport.h"
#include "testing/memory_console.h"
#include "testing/memory_disk.h"
#include "testing/temp_dir.h"

namespace norvane {

namespace {

const char kBanner[] =
    "\n\nNorvane v2.0 beta\n"
    "Pre-Compiler for the Microsoft Flight Simulator\n"
    "Aircraft and Adventure Factory\n\n"
    "Writes an approach control adventure from an airport description.\n\n";

const char kSpeechQuestion[] = "\nDo you want digitized speech in your adventure file? ";
// The first four lines come from reading the description and the last two from the sector trace,
// which is printed only once the adventure file has been created. A run that stops between the two
// therefore ends in "27 267\n". Each sector is the half circle about its runway's heading: 87 - 90
// wraps to 357 and 87 + 90 is 177; 267 gives 177 and 357.
const char kExampleEcho[] =
    "\nVariation is -3 degrees.\n2 runways.\n9 87\n27 267\n"
    "\t87\t357\t177\n\t267\t177\t357\n";

struct Outcome {
  int status;
  std::string console;
  std::string errors;  // for standard error
};

// The console lives only for this call, so its texts are copied into the result. Input left over
// in the script is not reported; input that runs out shows up as the program's "Input ended."
// stop.
Outcome run(const std::string& script, DiskInterface& disk, const GivenAnswers& given = {}) {
  MemoryConsole console(script);
  int status = run_program(console, disk, given);
  return {status, console.output(), console.errors()};
}

// The example file with another runway count.
std::string with_count(const std::string& count) {
  std::string text = kExampleFile;
  // The variation line before it makes the match find the count and not some other 2. The count's
  // digit lies four characters in, after '-', '3', CR and LF, and only that one character is
  // replaced, so "31" makes the file a character longer.
  size_t at = text.find("-3\r\n2\r\n");
  return text.replace(at + 4, 1, count);
}

MemoryDisk example_disk() {
  MemoryDisk disk;
  disk.files["ord.app"] = kExampleFile;
  return disk;
}

// The scripted name does not appear in the expected console text, whereas the answer to a key
// question does, as the "n" after the speech question. The last check holds the program to leaving
// its input file unchanged.
TEST(ProgramTest, ExampleRunWithoutSpeech) {
  MemoryDisk disk = example_disk();
  Outcome r = run("ord\nn\n", disk);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console,
            std::string(kBanner) + "Enter input filename: " + kSpeechQuestion + "n" + kExampleEcho);
  EXPECT_EQ(disk.files["ord.aaf"], example_adventure("ord.aaf"));
  EXPECT_EQ(disk.files["ord.app"], kExampleFile);
}

// Any tower flag but 0 means a control tower.
TEST(ProgramTest, TowerFlagTwoMeansATower) {
  MemoryDisk disk = example_disk();
  std::string& description = disk.files["ord.app"];
  description.replace(description.find("120.75 1"), 8, "120.75 2");
  ASSERT_EQ(run("ord\nn\n", disk).status, 0);
  EXPECT_EQ(disk.files["ord.aaf"], example_adventure("ord.aaf"));
}

// A frequency of nothing, or one that rounds to nothing, is written with
// its two decimals like any other.
TEST(ProgramTest, FrequencyZeroIsWrittenWithTwoDecimals) {
  // "0.004" is the case that rounds to nothing. Both frequencies are replaced, so a leftover
  // 124.35 or 120.75 in the adventure would mean a value that does not come from the description.
  for (const char* frequency : {"0", "0.00", "0.004"}) {
    MemoryDisk disk = example_disk();
    std::string& description = disk.files["ord.app"];
    description.replace(description.find("124.35"), 6, frequency);
    description.replace(description.find("120.75"), 6, frequency);
    ASSERT_EQ(run("ord\nn\n", disk).status, 0) << frequency;
    const std::string& adventure = disk.files["ord.aaf"];
    EXPECT_NE(adventure.find("  if com(0.00)\r\n"), std::string::npos) << frequency;
    EXPECT_EQ(adventure.find("com(0)"), std::string::npos) << frequency;
    EXPECT_EQ(adventure.find("124.35"), std::string::npos) << frequency;
    EXPECT_EQ(adventure.find("120.75"), std::string::npos) << frequency;
  }
}

// The limit is 8 characters, so the 9 of "abcdefghi" and the 10 of "A:\ORD.XYZ" are refused, while
// the 7 of "ORD.APP" pass and still get the extension added. In the last case the y left on the
// first line must not count as a yes to the create question. Declining is a stop without a
// message, hence status 1 and an empty disk.
TEST(ProgramTest, FileNamePrompt) {
  struct Case {
    const char* script;
    const char* prompts;      // what follows the banner, up to the create question
    const char* description;  // the file asked about
  } cases[] = {
      {"abcdefghi\nabcdefgh\nn\n",
       "Enter input filename: \nInvalid filename.\n\nEnter input filename: ", "abcdefgh.app"},
      {"A:\\ORD.XYZ\nORD.APP\nn\n",
       "Enter input filename: \nInvalid filename.\n\nEnter input filename: ", "ORD.APP.app"},
      // Only the first word is the name; the rest of the line waits.
      {"x y\nn\n", "Enter input filename: ", "x.app"},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    Outcome r = run(c.script, disk);
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_EQ(r.console, std::string(kBanner) + c.prompts + "\nFile " + c.description +
                             " does not exist.  Do you wish to create it? n")
        << c.script;
    EXPECT_TRUE(disk.files.empty());
  }
}

// Each case starts with an earlier ord.aaf on the disk, so a stop that comes too late shows as a
// lost adventure. The file with 31 runways holds only two, so the limit has to be checked before
// the runways are read; otherwise the message would be about a file that ends early.
TEST(ProgramTest, StopsAndTheirFiles) {
  const std::string earlier = "earlier adventure";
  struct Case {
    const char* name;
    std::string description;  // "" for none
    const char* script;
    enum { kNone, kReadable, kUnreadable } voc;  // VOC.RSC
    const char* tail;                            // the end of the console text
    // Doubles as the expected outcome: a kept adventure goes with status 1, a replaced one with
    // status 0.
    bool adventure_kept;
  } cases[] = {
      {"create answered with Enter", "", "ord\n\n", Case::kNone, "Do you wish to create it? ",
       true},
      {"input ends at the name", "", "", Case::kNone,
       "Enter input filename: \nInput ended.\nStop.\n", true},
      {"input ends at a key", kExampleFile, "ord\n", Case::kNone, "file? \nInput ended.\nStop.\n",
       true},
      {"too many runways", with_count("31"), "ord\nn\n", Case::kNone,
       "n\nMaximum of 30 runways.\nStop.\n", true},
      {"speech without VOC.RSC", kExampleFile, "ord\ny\n", Case::kNone,
       "27 267\nCan find VOC.RSC resource file.\nStop.", true},
      {"damaged description", "21000 -25536\r\n124.35", "ord\nn\n", Case::kNone,
       "file? n\nDescription file ord.app ends before the approach name.\nStop.\n", true},
      {"speech with an unreadable VOC.RSC", kExampleFile, "ord\ny\n", Case::kUnreadable,
       "27 267\nCan find VOC.RSC resource file.\nStop.", true},
      {"speech copies VOC.RSC", kExampleFile, "ord\ny\n", Case::kReadable, "\t267\t177\t357\n",
       false},
      // An interrupted dialogue leaves no description behind.
      {"dialogue ends early", "", "new\ny\ny\nFoo\n", Case::kNone, "\nInput ended.\nStop.\n", true},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    if (!c.description.empty()) disk.files["ord.app"] = c.description;
    disk.files["ord.aaf"] = earlier;
    if (c.voc != Case::kNone) disk.files["VOC.RSC"] = "turnvoc:\r\n  return";
    // The file is present but its reading fails, which must end in the same console text as a
    // missing one.
    if (c.voc == Case::kUnreadable) disk.unreadable.insert("VOC.RSC");
    Outcome r = run(c.script, disk);
    EXPECT_EQ(r.status, c.adventure_kept ? 1 : 0) << c.name;
    EXPECT_TRUE(r.console.ends_with(c.tail)) << c.name << ":\n" << r.console;
    EXPECT_EQ(disk.files["ord.aaf"] == earlier, c.adventure_kept) << c.name;
    // The description must be neither created nor removed by a run that stops. Counting comes
    // before the indexing below, since operator[] on a map would itself create the entry.
    EXPECT_EQ(disk.files.count("ord.app"), c.description.empty() ? 0u : 1u) << c.name;
    if (!c.description.empty()) {
      EXPECT_EQ(disk.files["ord.app"], c.description) << c.name;
    }
    // Only the interrupted dialogue uses the name "new"; the description must not reach the disk
    // before the dialogue is complete.
    EXPECT_FALSE(disk.files.count("new.app")) << c.name;
  }
}

// The smallest resource the adventure can call.
const char kTurnvoc[] = "turnvoc:\r\n  return\r\n";

TEST(ProgramTest, SpeechPrologueIsTheResourceText) {
  struct Case {
    std::string resource;
    std::string prologue;
  } cases[] = {
      {kTurnvoc, kTurnvoc},
      // The last line without a line end runs on into the header.
      {std::string(kTurnvoc) + "a\r\nb", std::string(kTurnvoc) + "a\r\nb"},
      // Carriage returns are dropped, Ctrl-Z ends the text.
      {std::string(kTurnvoc) + "a\r\r\nb\rc\n\x1a"
                               "after",
       std::string(kTurnvoc) + "a\r\nbc\r\n"},
      {std::string(kTurnvoc) + "x\n", std::string(kTurnvoc) + "x\r\n"},
  };
  for (const Case& c : cases) {
    MemoryDisk disk = example_disk();
    disk.files["VOC.RSC"] = c.resource;
    ASSERT_EQ(run("ord\ny\n", disk).status, 0);
    EXPECT_EQ(disk.files["ord.aaf"], c.prologue + example_adventure("ord_speech.aaf"))
        << c.resource;
  }
  MemoryDisk disk = example_disk();
  std::string long_line(1000, 'v');
  disk.files["VOC.RSC"] = long_line + "\r\n" + kTurnvoc;
  ASSERT_EQ(run("ord\ny\n", disk).status, 0);
  EXPECT_EQ(disk.files["ord.aaf"].substr(0, 1002), long_line + "\r\n");
}

// A resource without the turnvoc subroutine that the adventure calls, or
// longer than any resource, is refused: the run stops as for a missing
// one, the reason on standard error, and the earlier adventure stays.
TEST(ProgramTest, ResourceWithoutTurnvocIsRefused) {
  const std::string no_turnvoc =
      "norvane: VOC.RSC: no turnvoc subroutine, which the adventure calls to speak; "
      "norvane-voice makes a speech resource\n";
  struct Case {
    std::string resource;
    std::string errors;  // "" when the resource is taken
  } cases[] = {
      {"", no_turnvoc},
      {"turnvoc\r\n  return\r\n", no_turnvoc},
      {"turnvocs:\r\n", no_turnvoc},
      {"  print \"turnvoc:\"\r\n", no_turnvoc},
      {"\x1aturnvoc:\r\n", no_turnvoc},
      {std::string(size_t{1} << 20, ' ') + "\r\nturnvoc:\r\n",
       "norvane: VOC.RSC: longer than the 1048576 bytes such a file may have\n"},
      // A label is a label however it is spelt and spaced.
      {"  TurnVoc :\t\r\n", ""},
      {"vocend:\r\nturnvoc:", ""},
  };
  for (const Case& c : cases) {
    MemoryDisk disk = example_disk();
    disk.files["ord.aaf"] = "earlier";
    disk.files["VOC.RSC"] = c.resource;
    Outcome r = run("ord\ny\n", disk);
    const std::string shown = c.resource.substr(0, 40);
    EXPECT_EQ(r.errors, c.errors) << shown;
    if (c.errors.empty()) {
      EXPECT_EQ(r.status, 0) << shown;
      EXPECT_NE(disk.files["ord.aaf"], "earlier") << shown;
      continue;
    }
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_TRUE(r.console.ends_with("27 267\nCan find VOC.RSC resource file.\nStop.")) << r.console;
    EXPECT_EQ(disk.files["ord.aaf"], "earlier") << shown;
  }
}

// A resource from before the standard practice's phrases serves the
// historic practice as ever; the standard practice refuses it before the
// adventure is touched, naming what it lacks, and takes the kit's own.
TEST(ProgramTest, StandardPracticeNeedsItsPhrasesInTheResource) {
  const std::string before =
      file_bytes(std::string(NORVANE_SOURCE_DIR) + "/flow/testdata/voc_before.rsc");
  GivenAnswers standard;
  standard.practice = Practice::kStandard;

  MemoryDisk old_kit = example_disk();
  old_kit.files["VOC.RSC"] = before;
  ASSERT_EQ(run("ord\ny\n", old_kit).status, 0);
  EXPECT_EQ(old_kit.files["ord.aaf"], before + example_adventure("ord_speech.aaf"));

  old_kit.files["ord.aaf"] = "earlier";
  Outcome r = run("ord\ny\n", old_kit, standard);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.console.ends_with(
      "27 267\n\nVOC.RSC does not speak the standard practice's phrases.\nStop.\n"))
      << r.console;
  EXPECT_EQ(r.errors,
            "norvane: VOC.RSC: its turnvoc lacks the standard practice's phrases clrils, clrloc, "
            "clrvor, clrndb, runway; make a new speech resource with norvane-voice, or run with "
            "--practice document or without speech\n");
  EXPECT_EQ(old_kit.files["ord.aaf"], "earlier");

  // Without speech no resource is read.
  ASSERT_EQ(run("ord\nn\n", old_kit, standard).status, 0);
  EXPECT_NE(old_kit.files["ord.aaf"], example_adventure("ord.aaf"));

  MemoryDisk kit = example_disk();
  kit.files["VOC.RSC"] = file_bytes(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC");
  r = run("ord\ny\n", kit, standard);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(kit.files["ord.aaf"].find("cleared ILS runway 9 approach"), std::string::npos);
}

TEST(ProgramTest, FailuresToCreateReadOrWrite) {
  MemoryDisk unreadable = example_disk();
  unreadable.unreadable.insert("ord.app");
  Outcome r = run("ord\nn\n", unreadable);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console, std::string(kBanner) + "Enter input filename: " + kSpeechQuestion +
                           "n\nDescription file ord.app cannot be read.\nStop.\n");
  EXPECT_EQ(r.errors, "norvane: ord.app: Permission denied\n");

  MemoryDisk uncreatable = example_disk();
  uncreatable.uncreatable.insert("ord.aaf");
  r = run("ord\nn\n", uncreatable);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.console.ends_with("27 267\n\nCannot create ord.aaf.\nStop.\n")) << r.console;
  EXPECT_EQ(r.errors, "norvane: ord.aaf: Permission denied\n");
  EXPECT_FALSE(uncreatable.files.count("ord.aaf"));

  MemoryDisk full = example_disk();
  full.files["ord.aaf"] = "earlier";
  full.failing_writes.insert("ord.aaf");
  r = run("ord\nn\n", full);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console, std::string(kBanner) + "Enter input filename: " + kSpeechQuestion + "n" +
                           kExampleEcho + "\nError writing ord.aaf.\nStop.\n");
  EXPECT_EQ(r.errors, "norvane: ord.aaf: No space left on device\n");
  EXPECT_EQ(full.files["ord.aaf"], "earlier");

  MemoryDisk no_resource = example_disk();
  r = run("ord\ny\n", no_resource);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.console.ends_with("27 267\nCan find VOC.RSC resource file.\nStop."));
  // A missing resource is followed by how to get one; an unreadable one is
  // not.
  EXPECT_EQ(r.errors, std::string("norvane: VOC.RSC: No such file or directory\nnorvane: ") +
                          kSpeechKitAdvice + "\n");

  MemoryDisk unreadable_resource = example_disk();
  unreadable_resource.files["VOC.RSC"] = "turnvoc:\r\n  return";
  unreadable_resource.unreadable.insert("VOC.RSC");
  r = run("ord\ny\n", unreadable_resource);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, "norvane: VOC.RSC: Permission denied\n");
}

TEST(ProgramTest, CreatedDescriptionIsReadInTheSameRun) {
  MemoryDisk disk;
  // One script serves the name, the create question, the whole dialogue and, with its last "n",
  // the speech question. The headings typed as 90 and 270 come back in the echo as 87 and 267,
  // with the variation of -3 added. The file written must equal the example byte for byte.
  const std::string answers =
      "ord\ny\ny\nO'hare\n120.75\nChicago\n124.35\ny\n21000\n40000\ny\n-3\ny\n3000\n2000\n"
      "y\n2\ny\n9\n90\nILS\n27\n270\nVOR\ny\nn\n";
  Outcome r = run(answers, disk);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.files["ord.app"], kExampleFile);
  EXPECT_EQ(disk.files["ord.aaf"], example_adventure("ord.aaf"));
  const std::string tail =
      std::string("\n\nWriting input file...") + kSpeechQuestion + "n" + kExampleEcho;
  EXPECT_TRUE(r.console.ends_with(tail)) << r.console;
}

// Answers given beforehand: each question still shows, with its answer as
// a terminal shows it typed (a name and the line end of Enter, a key); the
// other questions are asked as ever.
TEST(ProgramTest, GivenAnswersReadLikeTyped) {
  const std::string name_prompt = std::string(kBanner) + "Enter input filename: ";
  struct Case {
    const char* name;
    const char* base_name;  // nullptr: not given
    enum { kAsked, kNo, kYes } speech;
    const char* script;
    int status;
    std::string console;    // after the banner and the name prompt
    const char* adventure;  // the expected ord.aaf, "" for none
  } cases[] = {
      {"both, nothing asked", "ord", Case::kNo, "", 0,
       std::string("ord\n") + kSpeechQuestion + "n" + kExampleEcho, "ord.aaf"},
      {"both, speech", "ord", Case::kYes, "", 0,
       std::string("ord\n") + kSpeechQuestion + "y" + kExampleEcho, "ord_speech.aaf"},
      {"name only", "ord", Case::kAsked, "n\n", 0,
       std::string("ord\n") + kSpeechQuestion + "n" + kExampleEcho, "ord.aaf"},
      {"speech only", nullptr, Case::kNo, "ord\n", 0,
       std::string(kSpeechQuestion) + "n" + kExampleEcho, "ord.aaf"},
      // A name of 8 characters; its description is missing and offered.
      {"missing description", "abcdefgh", Case::kNo, "n\n", 1,
       "abcdefgh\n\nFile abcdefgh.app does not exist.  Do you wish to create it? n", ""},
      {"input ends at the speech question", "ord", Case::kAsked, "", 1,
       std::string("ord\n") + kSpeechQuestion + "\nInput ended.\nStop.\n", ""},
  };
  for (const Case& c : cases) {
    MemoryDisk disk = example_disk();
    disk.files["VOC.RSC"] = kTurnvoc;
    GivenAnswers given;
    if (c.base_name) given.base_name = c.base_name;
    if (c.speech != Case::kAsked) given.speech = c.speech == Case::kYes;
    Outcome r = run(c.script, disk, given);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.console, name_prompt + c.console) << c.name;
    const std::string prologue = c.speech == Case::kYes ? kTurnvoc : "";
    if (*c.adventure)
      EXPECT_EQ(disk.files["ord.aaf"], prologue + example_adventure(c.adventure)) << c.name;
    else
      EXPECT_FALSE(disk.files.count("ord.aaf")) << c.name;
  }
}

// The same flow on the real disk, in a directory of its own.
TEST(ProgramTest, RunsOnTheRealDiskTwice) {
  TempDir dir;
  // Makes the relative names below refer to the temporary directory. It is declared after dir and
  // so destroyed before it.
  CurrentDirectory inside(dir.path());
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the run. Binary mode keeps its CR LF pairs as they are.
  std::ofstream("ord.app", std::ios::binary) << kExampleFile;
  std::unique_ptr<DiskInterface> disk = make_disk();
  // The second pass finds the first one's adventure in place and must replace it with the same
  // bytes. The listing afterwards also shows that no working file stays behind.
  for (int pass = 0; pass < 2; ++pass) {
    Outcome r = run("ord\nn\n", *disk);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file_bytes("ord.aaf"), example_adventure("ord.aaf"));
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "ord.app"}));
  Outcome missing = run("nothere\nn\n", *disk);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "ord.app"}));
}

// A description that is a directory, empty, or cut short after any of its
// tokens is reported as damaged, and nothing is created.
TEST(ProgramTest, DamagedDescriptionsOnTheRealDisk) {
  std::vector<std::string> cut;
  const std::string example = kExampleFile;
  // Cutting just before each space or CR ends the text right after a token, without the separator
  // that follows it.
  for (size_t at = 0; at < example.size(); ++at)
    if (example[at] == ' ' || example[at] == '\r') cut.push_back(example.substr(0, at));
  // The sum is 25. It guards the next step, which drops the last cut on the understanding that it
  // is the whole file less its final line end; 24 damaged texts remain.
  ASSERT_EQ(cut.size(), 2 + 2 + 3 + 6 + 4 + 2 + 6u);
  cut.pop_back();  // the whole file less its last line end loads whole
  for (const std::string& text : cut) {
    TempDir dir;
    CurrentDirectory inside(dir.path());
    std::ofstream("ord.app", std::ios::binary) << text;
    std::unique_ptr<DiskInterface> disk = make_disk();
    Outcome r = run("ord\nn\n", *disk);
    EXPECT_EQ(r.status, 1) << text;
    // The field named after "before the" changes with the cut, so only the fixed start and end of
    // the message are checked.
    EXPECT_NE(r.console.find("\nDescription file ord.app ends before the "), std::string::npos)
        << r.console;
    EXPECT_TRUE(r.console.ends_with(".\nStop.\n")) << r.console;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.app"});
  }
  TempDir dir;
  CurrentDirectory inside(dir.path());
  // A directory of that name is there but unreadable, so the run must report it and not ask
  // whether to create the file.
  ASSERT_TRUE(std::filesystem::create_directory("ord.app"));
  std::unique_ptr<DiskInterface> disk = make_disk();
  Outcome r = run("ord\nn\n", *disk);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.console.ends_with("n\nDescription file ord.app cannot be read.\nStop.\n"));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.app"});
}

}  // namespace

}  // namespace norvane
