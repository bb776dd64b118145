/*
 * Feeds a description file to DescriptionParser in pieces until the parser wants no more, then
 * reports what it found. The parser applies the rules and records its progress and any error in a
 * ParsedDescription; the helpers here only turn that record into console text. Echo lines for the
 * accepted part go out before any stop text, so the user sees how far the file was good.
 */
#include "flow/description_reader.h"

#include <string>

#include "description/description_parse.h"
#include "flow/stop.h"

namespace norvane {

namespace {

// The name of a field as the stop texts give it: "heading of runway entry
// 2", "fix bearing 3", "second ring".
std::string field_text(const DescriptionError& error) {
  std::string text;
  // Altitudes and rings come in pairs, and the index counts from 1.
  if (error.field == DescriptionField::kAltitude || error.field == DescriptionField::kRing)
    text.append(error.index == 1 ? "first " : "second ");
  switch (error.field) {
    case DescriptionField::kNorth: text.append("north coordinate"); break;
    case DescriptionField::kEast: text.append("east coordinate"); break;
    case DescriptionField::kApproachFrequency: text.append("approach frequency"); break;
    case DescriptionField::kApproachName: text.append("approach name"); break;
    case DescriptionField::kTowerFrequency: text.append("tower frequency"); break;
    case DescriptionField::kTowerFlag: text.append("tower flag"); break;
    case DescriptionField::kAirportName: text.append("airport name"); break;
    case DescriptionField::kFixDistance: text.append("fix distance"); break;
    case DescriptionField::kFixBearing: text.append("fix bearing"); break;
    case DescriptionField::kAltitude: text.append("altitude"); break;
    case DescriptionField::kRing: text.append("ring"); break;
    case DescriptionField::kVariation: text.append("magnetic variation"); break;
    case DescriptionField::kRunwayCount: text.append("runway count"); break;
    case DescriptionField::kRunwayNumber: text.append("number"); break;
    case DescriptionField::kRunwayHeading: text.append("heading"); break;
    case DescriptionField::kApproachType: text.append("approach type"); break;
  }
  // Fixes are numbered instead: in the tokens "1 2 3 4 5 x" after the airport name, distances and
  // bearings alternate, so x is "fix bearing 3".
  if (error.field == DescriptionField::kFixDistance || error.field == DescriptionField::kFixBearing)
    text.append(" ").append(std::to_string(error.index));
  // Entries count from 1; 0 means that the error lies outside the runway entries.
  if (error.entry) text.append(" of runway entry ").append(std::to_string(error.entry));
  return text;
}

// The stop texts stand word for word as earlier versions printed them, the
// missing line end before "Duplicate" included: users' scripts look for
// them.
std::string stop_text(const ParsedDescription& parsed, const std::string& file_name) {
  // Needs a description with an error set; read_description checks that before it calls.
  const DescriptionError& error = *parsed.error;
  // Null for errors outside a runway entry. Only the repeated-runway and unknown-type cases below
  // follow the pointer, so the parser must set the entry for both.
  const RunwayEntry* runway = error.entry ? &parsed.description.runways[error.entry - 1] : nullptr;
  switch (error.problem) {
    case DescriptionProblem::kEndsBefore:
      return printf_text("\nDescription file %s ends before the %s.\nStop.\n", file_name.c_str(),
                         field_text(error).c_str());
    case DescriptionProblem::kNotWholeNumber:
    case DescriptionProblem::kNotNumber:
    case DescriptionProblem::kNameTooLong:
    case DescriptionProblem::kNameWithQuote:
    case DescriptionProblem::kTooLong:
      return printf_text("\nDescription file %s has a bad %s.\nStop.\n", file_name.c_str(),
                         field_text(error).c_str());
    // The limit is spelled out in the text, so a change to the maximum number of runways has to be
    // made here too.
    case DescriptionProblem::kTooManyRunways: return "\nMaximum of 30 runways.\nStop.\n";
    case DescriptionProblem::kTooFewRunways: return "\nMinimum of 1 runway.\nStop.\n";
    case DescriptionProblem::kHeadingBelow:
      return "\nRunways must be entered in ascending numerical order by heading.\nStop.\n";
    case DescriptionProblem::kHeadingRepeated: return "Duplicate runway entry.\nStop.\n";
    case DescriptionProblem::kRunwayRepeated:
      return printf_text("\nDescription file %s has two approaches to runway %d.\nStop.\n",
                         file_name.c_str(), runway->number);
    case DescriptionProblem::kUnknownApproachType:
      return printf_text("\nUnknown approach type %d for runway %d.\nStop.\n", runway->type,
                         runway->number);
  }
  return "";
}

// The echo lines of what the checks accepted: the variation and the count
// once the count is in range, then each runway entry's number and true
// heading.
void echo(Console& console, const ParsedDescription& parsed) {
  const AirportDescription& d = parsed.description;
  // Holds back the variation as well: a file with "0 31" gets its stop text and no echo at all.
  if (!parsed.count_accepted) return;
  console.write(
      printf_text("\nVariation is %d degrees.\n%d runways.\n", d.variation, d.runway_count));
  // Stops short of a rejected entry. With variation -3, an accepted "9 90 1" prints as "9 87", the
  // true heading.
  for (int k = 1; k <= parsed.entries_accepted; ++k)
    console.write(printf_text("%d %d\n", d.runways[k - 1].number, d.runways[k - 1].true_heading));
}

}  // namespace

AirportDescription read_description(ReadableFile& file, const std::string& file_name,
                                    Console& console) {
  DescriptionParser parser;
  // The size sets only how much is read at once. A token may be split between two reads, so one
  // parser has to be kept for the whole loop.
  char buffer[4096];
  while (parser.wants_more()) {
    size_t got = 0;
    const Status status = file.read(buffer, sizeof buffer, &got);
    // Comes before the status check so that bytes delivered along with a failure still count
    // towards the echo.
    if (got > 0) parser.take(std::string_view(buffer, got));
    // A read failure takes precedence over a broken rule found in the same piece, because the
    // parser's error is looked at only after the loop.
    if (!status.ok()) {
      // What was read before the failure is echoed as it was checked.
      echo(console, parser.parsed());
      stop_failed(printf_text("\nDescription file %s cannot be read.\nStop.\n", file_name.c_str()),
                  file_name, status.reason());
    }
    // No bytes and no failure mean the end of the file. The parser must be told, as the last token
    // may have no line end after it and fields may still be due; the loop relies on wants_more
    // turning false afterwards.
    if (got == 0) parser.end();
  }
  const ParsedDescription& parsed = parser.parsed();
  echo(console, parsed);
  if (parsed.error) stop(stop_text(parsed, file_name));
  return parsed.description;
}

}  // namespace norvane
