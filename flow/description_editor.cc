#include "flow/description_editor.h"

#include <algorithm>
#include <cstdlib>

#include "description/airport_description.h"
#include "description/number_text.h"
#include "flow/answers.h"
#include "flow/stop.h"

namespace norvane {

namespace {

const char kIsThisCorrect[] = "\n\nIs this correct? ";

// Token questions. A bad answer prints its message and the question's
// prompt again as it was first printed, and that one value is read again.
class Questions {
 public:
  explicit Questions(Console& console) : console_(console) {}

  void say(const std::string& text) { console_.write(text); }

  bool confirmed() {
    say(kIsThisCorrect);
    return is_yes(ask_key(console_));
  }

  char key() { return ask_key(console_); }

  std::string word() { return ask_word(console_); }

  std::string name(const std::string& prompt) {
    for (;;) {
      say(prompt);
      std::string answer = word();
      // A double quote would end the adventure's print line that the name
      // stands in.
      if (answer.size() > kMaxNameLength)
        say("Name too long.\n");
      else if (answer.find('"') != std::string::npos)
        say("\nA name cannot hold a double quote.\n");
      else
        return answer;
    }
  }

  double real(const std::string& prompt) {
    for (;;) {
      say(prompt);
      double value = 0;
      if (parse_real(word(), &value)) return value;
      say("Invalid number.\n");
    }
  }

  int32_t whole(const std::string& prompt, int32_t low, int32_t high) {
    for (;;) {
      say(prompt);
      int32_t value = 0;
      if (parse_integer_in(word(), low, high, &value)) return value;
      say("Invalid number.\n");
    }
  }

 private:
  Console& console_;
};

void ask_names_and_frequencies(Questions& ask, AirportDescription& d) {
  do {
    d.airport_name = ask.name("\n\nEnter airport name (eg: O'hare): ");
    d.tower_frequency =
        ask.real(printf_text("Enter %s tower or unicom radio frequency: ", d.airport_name.c_str()));
    d.approach_name = ask.name("\nEnter approach control name (eg: Chicago): ");
    d.approach_frequency =
        ask.real(printf_text("Enter %s approach radio frequency: ", d.approach_name.c_str()));
    ask.say(printf_text("\n%s approach:  %.2lf\n%s tower or unicom:  %.2lf",
                        d.approach_name.c_str(), d.approach_frequency, d.airport_name.c_str(),
                        d.tower_frequency));
  } while (!ask.confirmed());
}

void ask_position(Questions& ask, AirportDescription& d) {
  do {
    d.north = static_cast<uint16_t>(ask.whole("\n\nEnter airport NORTH coordinate: ", 0, 65535));
    d.east = static_cast<uint16_t>(ask.whole("Enter airport EAST coordinate: ", 0, 65535));
    ask.say(printf_text("\nN: %u\tE: %u", d.north, d.east));
  } while (!ask.confirmed());
}

void ask_variation(Questions& ask, AirportDescription& d) {
  do {
    d.variation = static_cast<int16_t>(
        ask.whole("\n\nEnter magnetic variation (positive values for east variation,\n"
                  "negative values for west): ",
                  -32768, 32767));
    int32_t size = std::abs(static_cast<int32_t>(d.variation));
    ask.say(printf_text("\nMagnetic variation is %ld degrees %s", static_cast<long>(size),
                        d.variation < 0 ? "west." : "east."));
  } while (!ask.confirmed());
}

void ask_altitudes(Questions& ask, AirportDescription& d) {
  do {
    d.altitudes[0].altitude =
        static_cast<int16_t>(ask.whole("\n\nEnter first altitude assignment: ", -32768, 32767));
    d.altitudes[1].altitude =
        static_cast<int16_t>(ask.whole("Enter second altitude assignment: ", -32768, 32767));
    ask.say(printf_text("\nAltitude assignments are %d and %d feet MSL, respectively.",
                        d.altitudes[0].altitude, d.altitudes[1].altitude));
  } while (!ask.confirmed());
}

// The range is tested after the key: a count outside 1 to 30 asks the group
// again whatever the answer was.
void ask_runway_count(Questions& ask, AirportDescription& d) {
  for (;;) {
    d.runway_count =
        static_cast<int16_t>(ask.whole("\n\nHow many instrument approaches? ", -32768, 32767));
    ask.say(printf_text("\n%d runways.", d.runway_count));
    bool yes = ask.confirmed();
    if (d.runway_count > kMaxRunways) {
      ask.say("\n\nMaximum of 30 runways.");
    } else if (d.runway_count < 1) {
      ask.say("\n\nMinimum of 1 runway.");
    } else if (yes) {
      return;
    }
  }
}

ApproachType ask_approach_type(Questions& ask) {
  for (;;) {
    ask.say("ILS, LOC, VOR, or NDB approach? ");
    std::string answer = ask.word();
    for (ApproachType type = kIls; type <= kNdb; ++type)
      if (answer == approach_word(type)) return type;
    ask.say("\nImproper selection.\n");
  }
}

// A runway field in which every approach of a pass has a value of its own.
struct OwnValue {
  int16_t RunwayEntry::*field;
  const char* prompt;
  int32_t low, high;
  const char* name;   // as in "Re-enter runway number: "
  const char* taken;  // as in "There is an approach to runway 9 already."
};

constexpr OwnValue kRunwayNumber = {
    &RunwayEntry::number, "\nEnter runway number: ", 1, 36, "runway number", "to runway"};
constexpr OwnValue kHeading = {&RunwayEntry::magnetic_heading,
                               "Enter runway/approach heading: ",
                               0,
                               360,
                               "heading",
                               "with heading"};

// The value for entry k. An answer out of range, or one that an approach
// entered before entry k holds already, gets its own message, which ends in
// the prompt to enter it again.
int16_t ask_own_value(Questions& ask, const AirportDescription& d, int k, const OwnValue& own) {
  const std::string again = printf_text("Re-enter %s: ", own.name);
  ask.say(own.prompt);
  for (;;) {
    int32_t value = 0;
    if (!parse_integer_in(ask.word(), own.low, own.high, &value)) {
      ask.say(printf_text("Invalid %s.\n", own.name) + again);
    } else if (std::any_of(d.runways.begin(), d.runways.begin() + (k - 1),
                           [&](const RunwayEntry& entry) { return entry.*own.field == value; })) {
      ask.say(printf_text("There is an approach %s %d already.\n", own.taken, value) + again);
    } else {
      return static_cast<int16_t>(value);
    }
  }
}

// Every approach of a pass has a runway number and a heading of its own:
// the adventure labels a runway's sections by its number, and the reader
// takes the approaches only in strictly ascending order of heading, the
// order in which they are put before they are shown.
void ask_approaches(Questions& ask, AirportDescription& d) {
  do {
    for (int k = 1; k <= d.runway_count; ++k) {
      RunwayEntry& runway = d.runways[k - 1];
      runway.number = ask_own_value(ask, d, k, kRunwayNumber);
      runway.magnetic_heading = ask_own_value(ask, d, k, kHeading);
      runway.type = ask_approach_type(ask);
    }
    std::stable_sort(d.runways.begin(), d.runways.begin() + d.runway_count,
                     [](const RunwayEntry& a, const RunwayEntry& b) {
                       return a.magnetic_heading < b.magnetic_heading;
                     });
    for (int k = 1; k <= d.runway_count; ++k) {
      const RunwayEntry& runway = d.runways[k - 1];
      ask.say(printf_text("\nRunway %d:  %s heading %d degrees.", runway.number,
                          approach_word(runway.type), runway.magnetic_heading));
    }
  } while (!ask.confirmed());
}

}  // namespace

void edit_description(Console& console, DiskInterface& disk, const std::string& file_name) {
  // A directory that cannot take the file, or a disk that cannot hold it,
  // stops the run before anything is asked. The file itself is written
  // whole once the dialogue is done, so an interrupted dialogue leaves no
  // description behind.
  {
    Status status;
    std::unique_ptr<WritableFile> check = disk.create_file(file_name, &status);
    if (check) status = check->reserve(kLongestDescription);
    if (!status.ok())
      stop_failed(printf_text("\nCannot create %s.\nStop.\n", file_name.c_str()), file_name,
                  status.reason());
  }

  Questions ask(console);
  AirportDescription d;
  ask.say("\n\nIs there a control tower at this airport? ");
  d.has_tower = is_yes(ask.key()) ? 1 : 0;
  ask_names_and_frequencies(ask, d);
  ask_position(ask, d);
  ask_variation(ask, d);
  ask_altitudes(ask, d);
  ask_runway_count(ask, d);
  ask.say("\n");
  ask_approaches(ask, d);

  ask.say("\n\nWriting input file...");
  DosText text;
  write_description(text, d);
  if (Status status = disk.write_file(file_name, text.bytes()); !status.ok())
    stop_failed(printf_text("\nError writing %s.\nStop.\n", file_name.c_str()), file_name,
                status.reason());
}

}  // namespace norvane
