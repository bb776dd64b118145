#include "flow/program.h"

#include <string>
#include <vector>

#include "description/description_editor.h"
#include "description/description_reader.h"
#include "generator/adventure.h"
#include "generator/approach_section.h"
#include "platform/stop.h"
#include "platform/text_format.h"

namespace {

const char kSpeechResource[] = "VOC.RSC";

// The trace lines of the approach sector dispatch: each runway's true
// heading and the sector, in degrees, from which it is chosen.
void print_sector_trace(Console& console, const AirportDescription& d) {
  std::vector<Sector> sectors = runway_sectors(d);
  for (int k = 1; k <= d.runway_count; ++k)
    console.write(format("\t%d\t%ld\t%ld\n", d.runways[k - 1].heading,
                         sectors[k - 1].start, sectors[k - 1].end));
}
constexpr size_t kMaxBaseNameLength = 8;

std::string ask_base_name(Console& console) {
  console.write("Enter input filename: ");
  std::string word = ask_word(console);
  // Every character counts, drive letter, colon, backslash and dot included.
  while (word.size() > kMaxBaseNameLength) {
    console.write("\nInvalid filename.\n");
    console.write("\nEnter input filename: ");
    word = ask_word(console);
  }
  return word;
}

void run_steps(Console& console, DiskInterface& disk) {
  print_banner(console);
  std::string base_name = ask_base_name(console);
  // The extensions go on the word exactly as typed.
  const std::string description_name = base_name + ".app";
  const std::string adventure_name = base_name + ".aaf";

  ReadStatus status = ReadStatus::kOk;
  std::unique_ptr<ReadableFile> description_file =
      disk.open_file(description_name, &status);
  // Only a description that is not there is offered for creation; one that
  // is there but cannot be read is never emptied.
  if (status == ReadStatus::kMissing) {
    console.write(format("\nFile %s does not exist.  Do you wish to create it? ",
                         description_name.c_str()));
    if (!is_yes(ask_key(console))) stop("");
    edit_description(console, disk, description_name);
    description_file = disk.open_file(description_name, &status);
    if (status == ReadStatus::kMissing)
      stop_failed(format("\nCannot open %s.\nStop.\n", description_name.c_str()),
                  description_name, disk.failure());
  }
  const std::string open_failure = description_file ? "" : disk.failure();

  console.write("\nDo you want digitized speech in your adventure file? ");
  bool speech_on = is_yes(ask_key(console));

  if (status == ReadStatus::kUnreadable)
    stop_failed(format("\nDescription file %s cannot be read.\nStop.\n",
                       description_name.c_str()),
                description_name, open_failure);
  // Read only as far as its fields go, and closed once they are in.
  AirportDescription description =
      read_description(*description_file, description_name, console);
  description_file.reset();

  // The speech resource is looked for before the adventure file is touched,
  // so that a missing resource leaves an earlier adventure as it was.
  std::string prologue;
  if (speech_on) {
    std::string resource;
    // Word for word as earlier versions printed it, without a line end:
    // users' scripts look for this text.
    if (disk.read_file(kSpeechResource, &resource) != ReadStatus::kOk)
      stop_failed("Can find VOC.RSC resource file.\nStop.", kSpeechResource, disk.failure());
    prologue = from_dos_text(resource);
  }

  std::unique_ptr<WritableFile> file = disk.create_file(adventure_name);
  if (!file)
    stop_failed(format("\nCannot create %s.\nStop.\n", adventure_name.c_str()), adventure_name,
                disk.failure());
  print_sector_trace(console, description);
  // The adventure goes to its file as it is written.
  DosText adventure(*file);
  adventure.append_text(prologue);
  write_adventure(adventure, description, speech_on);
  if (!adventure.finish() || !file->close())
    stop_failed(format("\nError writing %s.\nStop.\n", adventure_name.c_str()), adventure_name,
                file->failure());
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

int run_program(Console& console, DiskInterface& disk) {
  int status = 0;
  try {
    run_steps(console, disk);
  } catch (const Stop& stop) {
    console.write(stop.text);
    if (!stop.reason.empty()) console.write_error("norvane: " + stop.reason);
    status = 1;
  }
  console.flush();
  // A run whose console could not show it all has failed too, whatever it
  // wrote.
  const std::string lost = console.output_failure();
  if (!lost.empty()) {
    console.write_error("norvane: standard output: " + lost);
    status = 1;
  }
  return status;
}
