/*
 * Plays scripted answers through edit_description against a console and a disk held in memory,
 * then checks the transcript, the file and the stop that come out. One example dialogue is the
 * baseline: the case table swaps a piece of its answers, runs the dialogue again and compares the
 * file with the example file, changed to match where the answers call for it. A Stop thrown on the
 * way is caught and kept beside the output, so a dialogue cut short can be examined like one that
 * finishes. Cases share no state, because each run has a console and a disk of its own.
 */
#include "flow/description_editor.h"

#include <gtest/gtest.h>

#include "description/airport_description.h"
#include "flow/stop.h"
#include "testing/example_airport.h"
#include "testing/memory_console.h"
#include "testing/memory_disk.h"

namespace norvane {

namespace {

// One answer to a line, in the order the dialogue asks. The y lines are single keys: the first
// says there is a tower, the later ones each confirm a group. East 40000 does not fit a signed
// 16-bit number and reaches the file as 40000 - 65536 = -25536, the text that the position cases
// search for.
const char kExampleAnswers[] =
    "y\nO'hare\n120.75\nChicago\n124.35\ny\n21000\n40000\ny\n-3\ny\n3000\n2000\ny\n"
    "2\ny\n9\n90\nILS\n27\n270\nVOR\ny\n";

// Only the single-key answers show up here, because typed lines are not echoed into the output:
// after the airport name prompt comes the next prompt directly. The approach frequency is shown
// before the tower's, the reverse of the order in which they are asked.
const char kExampleTranscript[] =
    "\n\nIs there a control tower at this airport? y"
    "\n\nEnter airport name (eg: O'hare): "
    "Enter O'hare tower or unicom radio frequency: "
    "\nEnter approach control name (eg: Chicago): "
    "Enter Chicago approach radio frequency: "
    "\nChicago approach:  124.35\nO'hare tower or unicom:  120.75"
    "\n\nIs this correct? y"
    "\n\nEnter airport NORTH coordinate: "
    "Enter airport EAST coordinate: "
    "\nN: 21000\tE: 40000\n\nIs this correct? y"
    "\n\nEnter magnetic variation (positive values for east variation,\n"
    "negative values for west): "
    "\nMagnetic variation is 3 degrees west."
    "\n\nIs this correct? y"
    "\n\nEnter first altitude assignment: "
    "Enter second altitude assignment: "
    "\nAltitude assignments are 3000 and 2000 feet MSL, respectively."
    "\n\nIs this correct? y"
    "\n\nHow many instrument approaches? "
    "\n2 runways.\n\nIs this correct? y"
    "\n"
    "\nEnter runway number: Enter runway/approach heading: "
    "ILS, LOC, VOR, or NDB approach? "
    "\nEnter runway number: Enter runway/approach heading: "
    "ILS, LOC, VOR, or NDB approach? "
    "\nRunway 9:  ILS heading 90 degrees."
    "\nRunway 27:  VOR heading 270 degrees."
    "\n\nIs this correct? y"
    "\n\nWriting input file...";

struct Dialogue {
  std::string transcript;
  std::string file;
  // Text of the Stop that ended the dialogue; empty when it ran to its end.
  std::string stop;
  std::string reason;  // for standard error
};

// Takes the disk by value, so the run writes to a copy and the caller's disk stays as it was; the
// outcome has to be read from the returned file.
Dialogue run(const std::string& answers, MemoryDisk disk = MemoryDisk()) {
  MemoryConsole console(answers);
  Dialogue result;
  // Only Stop is caught. The console and the disk live outside the block, so what was shown and
  // written before a stop can still be collected below.
  try {
    edit_description(console, disk, "ord.app");
  } catch (const Stop& stop) {
    result.stop = stop.text;
    result.reason = stop.reason;
  }
  result.transcript = console.output();
  // The count comes first because indexing the map with a missing name would add an empty entry
  // and hide that no file was made.
  result.file = disk.files.count("ord.app") ? disk.files["ord.app"] : "<none>";
  return result;
}

// Changes the first occurrence only, so a case must give enough context to hit the right answer:
// "-3\ny\n" reaches the variation together with its confirmation.
std::string replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The expectation above records a failure but does not end the test, and std::string::replace
  // throws when the position is npos. A case with a stale search text is thus reported and the
  // remaining cases still run.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The one run without changes. It compares the transcript whole, so it pins every prompt and blank
// line, while the table cases below look for a piece only.
TEST(DescriptionEditorTest, ExampleDialogueWritesTheExampleFile) {
  Dialogue d = run(kExampleAnswers);
  EXPECT_EQ(d.stop, "");
  EXPECT_EQ(d.transcript, kExampleTranscript);
  EXPECT_EQ(d.file, kExampleFile);
}

// Each case changes the example's answers and names a piece of transcript
// that must appear, and the file that results ("" for the example's own).
TEST(DescriptionEditorTest, AnswersThatAreAskedAgain) {
  std::string example_file = kExampleFile;
  // For example, "rejected position" turns "40000\ny\n" into "40000\nx\n5\n6\ny\n": the key x is
  // not a yes, the group is asked again, and 5 and 6 replace the first pair in the file.
  struct Case {
    const char* name;
    std::string from, to;  // in the answers
    const char* shown;     // in the transcript
    std::string file;      // "" for the example file
  } cases[] = {
      {"rejected names group", "124.35\ny\n", "124.35\nn\nMidway\n1\nLakefront\n2.5\ny\n",
       "\nLakefront approach:  2.50\nMidway tower or unicom:  1.00\n\nIs this correct? y",
       replace(replace(example_file, "124.35 Chicago", "2.50 Lakefront"), "120.75 1 O'hare",
               "1.00 1 Midway")},
      {"rejected position", "40000\ny\n", "40000\nx\n5\n6\ny\n",
       "\nN: 21000\tE: 40000\n\nIs this correct? x\n\nEnter airport NORTH coordinate: ",
       replace(example_file, "21000 -25536", "5 6")},
      {"variation 0 is east", "-3\ny\n", "0\ny\n", "\nMagnetic variation is 0 degrees east.",
       replace(example_file, "-3\r\n2\r\n", "0\r\n2\r\n")},
      {"variation -7 is west", "-3\ny\n", "-7\ny\n", "\nMagnetic variation is 7 degrees west.",
       replace(example_file, "-3\r\n2\r\n", "-7\r\n2\r\n")},
      {"count 31", "\n2\ny\n", "\n31\ny\n2\ny\n",
       "\n31 runways.\n\nIs this correct? y\n\nMaximum of 30 runways.\n\nHow many", ""},
      {"count 0", "\n2\ny\n", "\n0\ny\n2\ny\n",
       "\n0 runways.\n\nIs this correct? y\n\nMinimum of 1 runway.\n\nHow many", ""},
      {"count negative", "\n2\ny\n", "\n-2\nn\n2\ny\n", "\n\nMinimum of 1 runway.", ""},
      {"runway 0 and 37", "y\n9\n90\n", "y\n0\n37\n9\n90\n",
       "\nEnter runway number: Invalid runway number.\nRe-enter runway number: "
       "Invalid runway number.\nRe-enter runway number: Enter runway/approach heading: ",
       ""},
      {"runways 1 and 36", "9\n90\nILS\n27\n", "1\n90\nILS\n36\n", "\nRunway 1:  ILS",
       replace(replace(example_file, "9 90 1", "1 90 1"), "27 270 3", "36 270 3")},
      {"headings -1 and 361", "9\n90\n", "9\n-1\n361\n90\n",
       "heading: Invalid heading.\nRe-enter heading: Invalid heading.\nRe-enter heading: ILS", ""},
      {"headings 0 and 360", "9\n90\nILS\n27\n270\n", "9\n0\nILS\n27\n360\n",
       "\nRunway 9:  ILS heading 0 degrees.\nRunway 27:  VOR heading 360 degrees.",
       replace(replace(example_file, "9 90 1", "9 0 1"), "27 270 3", "27 360 3")},
      {"kind words in other case", "90\nILS\n", "90\nils\nIls\nILS\n",
       "approach? \nImproper selection.\nILS, LOC, VOR, or NDB approach? \nImproper "
       "selection.\nILS, LOC, VOR, or NDB approach? \nEnter",
       ""},
      // A new pass compares an approach only with the ones before it in that
      // pass, and the approaches are shown and written in order of heading.
      {"rejected approaches", "VOR\ny\n", "VOR\nn\n27\n270\nNDB\n9\n90\nLOC\ny\n",
       "\nRunway 9:  LOC heading 90 degrees.\nRunway 27:  NDB heading 270 degrees.",
       replace(example_file, "9 90 1\r\n27 270 3", "9 90 2\r\n27 270 4")},
      {"headings out of order", "9\n90\nILS\n27\n270\nVOR\n", "27\n270\nILS\n9\n90\nVOR\n",
       "? \nRunway 9:  VOR heading 90 degrees.\nRunway 27:  ILS heading 270 degrees.\n\nIs",
       replace(example_file, "9 90 1\r\n27 270 3", "9 90 3\r\n27 270 1")},
      {"runway number taken", "ILS\n27\n", "ILS\n9\n27\n",
       "\nEnter runway number: There is an approach to runway 9 already.\n"
       "Re-enter runway number: Enter runway/approach heading: ",
       ""},
      // The range comes first, and an answer in range is compared again.
      {"runway number taken after the range", "ILS\n27\n", "ILS\n37\n9\n0\n9\n27\n",
       "\nEnter runway number: Invalid runway number.\nRe-enter runway number: "
       "There is an approach to runway 9 already.\nRe-enter runway number: "
       "Invalid runway number.\nRe-enter runway number: "
       "There is an approach to runway 9 already.\nRe-enter runway number: Enter runway/",
       ""},
      {"heading taken", "27\n270\n", "27\n90\n361\n90\n270\n",
       "Enter runway/approach heading: There is an approach with heading 90 already.\n"
       "Re-enter heading: Invalid heading.\nRe-enter heading: "
       "There is an approach with heading 90 already.\nRe-enter heading: ILS, LOC",
       ""},
      {"runway 36 at 0 and 360", "9\n90\nILS\n27\n270\n", "36\n0\nILS\n36\n18\n360\n",
       "\nEnter runway number: There is an approach to runway 36 already.\n"
       "Re-enter runway number: Enter runway/approach heading: ",
       replace(replace(example_file, "9 90 1", "36 0 1"), "27 270 3", "18 360 3")},
      {"tower answered with Enter", "y\nO'hare", "\nO'hare",
       "\n\nIs there a control tower at this airport? \n\nEnter airport name",
       replace(example_file, "120.75 1 O'hare", "120.75 0 O'hare")},
      {"not numbers", "21000\n40000\n", "x\n65536\n21000\n-1\n40000\n",
       "NORTH coordinate: Invalid number.\n\n\nEnter airport NORTH coordinate: Invalid "
       "number.\n\n\nEnter airport NORTH coordinate: Enter airport EAST coordinate: "
       "Invalid number.\nEnter airport EAST coordinate: \nN:",
       ""},
      {"frequency not a number", "120.75\n", "inf\n120.75\n",
       "frequency: Invalid number.\nEnter O'hare tower or unicom radio frequency: \n", ""},
      {"altitude beyond 16 bits", "3000\n", "32768\n2.0\n3000\n",
       "Invalid number.\n\n\nEnter first altitude assignment: Invalid number.", ""},
      {"name too long", "O'hare\n", "ABCDEFGHIJKLMNOPQRST\nO'hare\n",
       "(eg: O'hare): Name too long.\n\n\nEnter airport name (eg: O'hare): Enter O'hare", ""},
      {"double quote in the airport name", "O'hare\n", "O\"hare\nO'hare\n",
       "(eg: O'hare): \nA name cannot hold a double quote.\n\n\nEnter airport name (eg: "
       "O'hare): Enter O'hare",
       ""},
      {"double quote in the approach name", "Chicago\n", "\"\nChicago\n",
       "(eg: Chicago): \nA name cannot hold a double quote.\n\nEnter approach control name "
       "(eg: Chicago): Enter Chicago",
       ""},
      {"longest name", "O'hare\n", "ABCDEFGHIJKLMNOPQRS\n",
       "(eg: O'hare): Enter ABCDEFGHIJKLMNOPQRS tower",
       replace(example_file, "120.75 1 O'hare", "120.75 1 ABCDEFGHIJKLMNOPQRS")},
      {"largest coordinates", "21000\n40000\n", "65535\n65535\n", "\nN: 65535\tE: 65535",
       replace(example_file, "21000 -25536", "-1 -1")},
      {"sign alone and bare exponent", "21000\n", "+\n-\n21000\n",
       "NORTH coordinate: Invalid number.\n\n\nEnter airport NORTH coordinate: Invalid "
       "number.\n\n\nEnter airport NORTH coordinate: Enter airport EAST",
       ""},
      {"frequency with a bare exponent", "120.75\n", "120.75e\n-\n120.75\n",
       "frequency: Invalid number.\nEnter O'hare tower or unicom radio frequency: Invalid "
       "number.\nEnter O'hare tower or unicom radio frequency: \n",
       ""},
      {"valid count refused", "\n2\ny\n", "\n2\nn\n2\ny\n",
       "\n2 runways.\n\nIs this correct? n\n\nHow many instrument approaches? ", ""},
      {"Y is yes", "y\nO'hare", "Y\nO'hare", "at this airport? Y\n\nEnter airport name", ""},
      {"space echoed", "y\nO'hare", " \nO'hare", "at this airport?  \n\nEnter airport name",
       replace(example_file, "120.75 1 O'hare", "120.75 0 O'hare")},
  };
  for (const Case& c : cases) {
    // Starts from the unchanged example each time, so the order of the cases does not matter.
    Dialogue d = run(replace(kExampleAnswers, c.from, c.to));
    // A refused answer leads to another question, not to a stop. This also catches a case that
    // supplies too few answers, as running out of input raises a Stop.
    EXPECT_EQ(d.stop, "") << c.name;
    EXPECT_NE(d.transcript.find(c.shown), std::string::npos) << c.name << "\n" << d.transcript;
    // The whole file is compared, so a rejected answer that leaked into any field would show.
    // Since an empty c.file means the example's file, a case cannot use it to expect an empty
    // file.
    EXPECT_EQ(d.file, c.file.empty() ? example_file : c.file) << c.name;
  }
}

// Runway k gets heading 10 * k, so the numbers 1 to 30 and the headings 10 to 300 are in range,
// without repeats and already in the order in which they are written.
TEST(DescriptionEditorTest, ThirtyApproachesAreTheMost) {
  // The new count and the key that confirms it; the approaches follow in the loop.
  std::string approaches = "30\ny\n";
  std::string lines;
  for (int k = 1; k <= 30; ++k) {
    approaches += std::to_string(k) + "\n" + std::to_string(k * 10) + "\nNDB\n";
    // The kind is written as a number, and 4 stands for NDB. Runway 3 gives "3 30 4".
    lines += std::to_string(k) + " " + std::to_string(k * 10) + " 4\r\n";
  }
  // The replaced piece runs from the old count to the last approach kind. The y after it stays and
  // confirms the list of approaches.
  Dialogue d = run(replace(kExampleAnswers, "2\ny\n9\n90\nILS\n27\n270\nVOR\n", approaches));
  EXPECT_EQ(d.stop, "");
  EXPECT_NE(d.transcript.find("\n30 runways.\n\nIs this correct? y\n"), std::string::npos);
  // The question directly after runway 30 shows that the list ends there.
  EXPECT_NE(d.transcript.find("\nRunway 30:  NDB heading 300 degrees.\n\nIs this"),
            std::string::npos);
  // Variation, count and the thirty lines are searched for as one text, so a missing, extra or
  // misplaced line between them fails.
  EXPECT_NE(d.file.find("-3\r\n30\r\n" + lines), std::string::npos) << d.file;
}

// The largest description the dialogue can take fits the space it takes
// for it before the first question.
TEST(DescriptionEditorTest, LongestDescriptionFitsTheSpaceTaken) {
  // The values are chosen for their width, not their sense: no runway has the number -32768, but
  // no 16-bit number takes more characters than its six.
  AirportDescription d;
  // Coordinates are written as signed 16-bit numbers, so 32768 comes out as 32768 - 65536 =
  // -32768.
  d.north = d.east = 32768;
  // The lowest finite double. Written out with two decimals, as 2.5 becomes 2.50, it takes a sign,
  // 309 digits, a point and two more digits: 313 characters for each frequency.
  d.approach_frequency = d.tower_frequency = -1.7976931348623157e308;
  d.approach_name = d.airport_name = std::string(kMaxNameLength, 'n');
  d.has_tower = -32768;
  d.altitudes[0].altitude = d.altitudes[1].altitude = -32768;
  d.variation = -32768;
  d.runway_count = kMaxRunways;
  // Fills all the entries, matching the count set above; an entry left at its defaults would make
  // the text shorter than the worst case.
  for (RunwayEntry& runway : d.runways) runway = {-32768, -32768, -32768};
  DosText text;
  write_description(text, d);
  // Guards the check below, which a writer that put out little or nothing would pass without
  // proving anything.
  EXPECT_GT(text.bytes().size(), 1000u);
  EXPECT_LE(text.bytes().size(), kLongestDescription);
}

// The description is written whole at the end, so an interrupted dialogue
// leaves no file, and a failed write leaves an earlier file as it was. A
// disk that cannot hold the description stops the dialogue before its
// first question, as a directory that cannot take it does.
TEST(DescriptionEditorTest, StopsLeaveNoNewFile) {
  // kFailing and kFilledLater differ in when the space runs out: the first fails before any
  // question is shown, the second lets the dialogue begin and fails at the final write.
  enum Disk { kEmpty, kUncreatable, kFailing, kFilledLater };
  struct Case {
    const char* what;
    std::string answers;
    Disk disk;
    bool earlier;  // an earlier ord.app is there
    const char* stop;
    // Stays empty when the input ended, since no disk operation failed then.
    const char* reason;
    std::string transcript;  // what the dialogue shows; "-" when it does not matter
  } cases[] = {
      {"input ends in a group", "y\nO'hare\n120.75\n", kEmpty, false, "\nInput ended.\nStop.\n", "",
       "-"},
      {"input ends at the last key", std::string(kExampleAnswers, sizeof kExampleAnswers - 3),
       kEmpty, false, "\nInput ended.\nStop.\n", "", "-"},
      {"uncreatable", kExampleAnswers, kUncreatable, false, "\nCannot create ord.app.\nStop.\n",
       "ord.app: Permission denied", ""},
      {"a full disk", kExampleAnswers, kFailing, true, "\nCannot create ord.app.\nStop.\n",
       "ord.app: No space left on device", ""},
      {"filled during the dialogue", kExampleAnswers, kFilledLater, true,
       "\nError writing ord.app.\nStop.\n", "ord.app: No space left on device", kExampleTranscript},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    // The content is not a valid description, so it cannot be mistaken for something the dialogue
    // wrote.
    if (c.earlier) disk.files["ord.app"] = "earlier";
    if (c.disk == kUncreatable) disk.uncreatable.insert("ord.app");
    if (c.disk == kFailing) disk.failing_writes.insert("ord.app");
    if (c.disk == kFilledLater) disk.filled_later.insert("ord.app");
    Dialogue d = run(c.answers, disk);
    EXPECT_EQ(d.stop, c.stop) << c.what;
    EXPECT_EQ(d.reason, c.reason) << c.what;
    // An empty transcript is a real expectation: it requires that the stop came before the first
    // question. Only "-" skips the comparison.
    if (c.transcript != "-") {
      EXPECT_EQ(d.transcript, c.transcript) << c.what;
    }
    // A partly written file, or an empty one left from taking the space, differs from both
    // expected values and fails here.
    EXPECT_EQ(d.file, c.earlier ? "earlier" : "<none>") << c.what;
  }
}

}  // namespace

}  // namespace norvane
