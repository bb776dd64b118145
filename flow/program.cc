#include "flow/program.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "flow/answers.h"
#include "flow/description_editor.h"
#include "flow/description_reader.h"
#include "flow/stop.h"
#include "generator/adventure.h"
#include "generator/approach_section.h"
#include "generator/speech_resource.h"
#include "platform/env.h"
#include "platform/temporary_file.h"
#include "text/letter_case.h"
#include "text/run_end.h"
#include "text/text_format.h"

namespace norvane {

namespace {

const char kSpeechResource[] = "VOC.RSC";

// The most a speech resource may hold: norvane-voice's is a few
// kilobytes, and a device that never ends (/dev/zero) is no resource.
constexpr size_t kLongestSpeechResource = size_t{1} << 20;

// The subroutine of the resource that the adventure calls to speak
// (generator/turnvoc_call.h).
const char kTurnvocLabel[] = "turnvoc";

// True when a line of the text defines the label: the label's name, spelt
// in any case, and a colon, with blanks around them.
bool defines_label(std::string_view text, std::string_view label) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    if (!line.ends_with(':')) continue;
    line.remove_suffix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    if (same_ignoring_case(line, label)) return true;
  }
  return false;
}

// A resource made before the standard practice's phrases serves only the
// historic practice: the standard adventure would call phrases its turnvoc
// does not speak.
void require_standard_phrases(const std::string& resource, const std::string& resource_file) {
  const std::vector<std::string> missing = missing_standard_phrases(resource);
  if (missing.empty()) return;
  std::string clips;
  for (const std::string& clip : missing) clips += (clips.empty() ? "" : ", ") + clip;
  stop_failed(printf_text("\n%s does not speak the standard practice's phrases.\nStop.\n",
                          resource_file.c_str()),
              resource_file,
              "its turnvoc lacks the standard practice's phrases " + clips +
                  "; make a new speech resource with norvane-voice, or run with "
                  "--practice document or without speech");
}

// The trace lines of the approach sector dispatch: each runway's true
// heading and the sector, in degrees, from which it is chosen.
void print_sector_trace(Console& console, const AirportDescription& d) {
  std::vector<Sector> sectors = runway_sectors(d);
  for (int k = 1; k <= d.runway_count; ++k)
    console.write(printf_text("\t%d\t%ld\t%ld\n", d.runways[k - 1].true_heading,
                              static_cast<long>(sectors[k - 1].start),
                              static_cast<long>(sectors[k - 1].end)));
}
std::string ask_base_name(Console& console, const std::optional<std::string>& given) {
  console.write("Enter input filename: ");
  if (given) {
    // As a terminal shows a typed name: the name, then the line end of Enter.
    console.write(*given + "\n");
    return *given;
  }
  std::string word = ask_word(console);
  // Every character counts, drive letter, colon, backslash and dot included.
  while (word.size() > kMaxBaseNameLength) {
    console.write("\nInvalid filename.\n");
    console.write("\nEnter input filename: ");
    word = ask_word(console);
  }
  return word;
}

// A yes/no answer given beforehand, shown as its key would be.
bool show_given_key(Console& console, bool yes) {
  console.write(yes ? "y" : "n");
  return yes;
}

// Each line on standard error, as norvane's own.
void say_each(Console& console, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) console.write_error("norvane: " + line);
}

void run_steps(Console& console, DiskInterface& disk, const GivenAnswers& given) {
  print_banner(console);
  std::string base_name = ask_base_name(console, given.base_name);
  // The extensions go on the word exactly as typed. A file copied from DOS
  // is found whatever its letter case (ORD.APP for ord), as DOS finds it.
  const std::string description_name = disk.resolve_letter_case(base_name + ".app");
  const std::string adventure_name = base_name + ".aaf";

  Status status;
  std::unique_ptr<ReadableFile> description_file = disk.open_file(description_name, &status);
  // Only a description that is not there is offered for creation; one that
  // is there but cannot be read is never emptied.
  if (status.is_missing()) {
    console.write(printf_text("\nFile %s does not exist.  Do you wish to create it? ",
                              description_name.c_str()));
    if (!is_yes(ask_key(console))) stop("");
    say_each(console, take_away_leftovers(disk, description_name));
    edit_description(console, disk, description_name);
    description_file = disk.open_file(description_name, &status);
    if (status.is_missing())
      stop_failed(printf_text("\nCannot open %s.\nStop.\n", description_name.c_str()),
                  description_name, status.reason());
  }

  console.write("\nDo you want digitized speech in your adventure file? ");
  bool speech_on = given.speech ? show_given_key(console, *given.speech) : is_yes(ask_key(console));

  if (!status.ok())
    stop_failed(
        printf_text("\nDescription file %s cannot be read.\nStop.\n", description_name.c_str()),
        description_name, status.reason());
  // Read only as far as its fields go, and closed once they are in.
  AirportDescription description = read_description(*description_file, description_name, console);
  description_file.reset();

  // The speech resource is looked for before the adventure file is touched,
  // so that a missing resource leaves an earlier adventure as it was.
  std::string prologue;
  if (speech_on) {
    std::string resource;
    // Word for word as earlier versions printed it, without a line end:
    // users' scripts look for this text.
    const char kNoResource[] = "Can find VOC.RSC resource file.\nStop.";
    const std::string resource_file = disk.resolve_letter_case(kSpeechResource);
    if (Status read = disk.read_file(resource_file, kLongestSpeechResource, &resource); !read.ok())
      stop_failed(kNoResource, resource_file, read.reason(),
                  read.is_missing() ? kSpeechKitAdvice : "");
    prologue = from_dos_text(resource);
    // Without its turnvoc the adventure would call a label defined nowhere.
    if (!defines_label(prologue, kTurnvocLabel))
      stop_failed(kNoResource, resource_file,
                  "no turnvoc subroutine, which the adventure calls to speak; "
                  "norvane-voice makes a speech resource");
    if (given.practice == Practice::kStandard) require_standard_phrases(prologue, resource_file);
  }

  // An adventure of that name in another letter case is the one replaced.
  const std::string adventure_file = disk.resolve_letter_case(adventure_name);
  say_each(console, take_away_leftovers(disk, adventure_file));
  std::unique_ptr<WritableFile> file = disk.create_file(adventure_file, &status);
  if (!file)
    stop_failed(printf_text("\nCannot create %s.\nStop.\n", adventure_file.c_str()), adventure_file,
                status.reason());
  print_sector_trace(console, description);
  // The adventure goes to its file as it is written.
  DosText adventure(*file);
  adventure.append_text(prologue);
  write_adventure(adventure, description, speech_on, given.practice);
  status = adventure.finish();
  if (status.ok()) status = file->close();
  if (!status.ok())
    stop_failed(printf_text("\nError writing %s.\nStop.\n", adventure_file.c_str()), adventure_file,
                status.reason());
}

// The end of a run that stopped: its console text is printed as it stands,
// and the reason and the advice, when there are any, are said on standard
// error.
RunEnd stopped(Console& console, const Stop& stop) {
  console.write(stop.text);
  std::string said = stop.reason;
  if (!said.empty() && !stop.advice.empty()) said += "\n";
  said += stop.advice;
  if (said.empty()) return {1, Status(), false, "", {}};
  return failed_end(1, Status::failed(said));
}

}  // namespace

void print_banner(Console& console) {
  console.write("\n\nNorvane v2.0 beta\n");
  console.write(
      "Pre-Compiler for the Microsoft Flight Simulator\n"
      "Aircraft and Adventure Factory");
  console.write("\n\n");
  console.write("Writes an approach control adventure from an airport description.");
  console.write("\n\n");
}

int run_program(Console& console, DiskInterface& disk, const GivenAnswers& given) {
  RunEnd end;
  try {
    run_steps(console, disk, given);
  } catch (const Stop& stop) {
    end = stopped(console, stop);
  }
  console.flush();
  // A run whose console could not show it all has failed too, whatever it
  // wrote.
  const SaidEnd said = said_end("norvane", end, console.output_failure());
  if (!said.error.empty()) console.write_error(said.error);
  return said.exit_status;
}

}  // namespace norvane
