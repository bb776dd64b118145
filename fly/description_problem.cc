/*
 * Turns the error that a parse recorded into one English sentence. The first helper words the
 * field at fault, and the main function either joins that phrase to the complaint or, where a
 * value breaks a rule, formats a sentence from the figures in the parsed description. Runway
 * entries are counted from 1, both in the error and in the wording.
 */
#include "fly/description_problem.h"

#include "text/text_format.h"

namespace norvane {

namespace {

// Any value but 1 comes out as "second", so the caller must pass 1 or 2.
const char* ordinal(int assignment) { return assignment == 1 ? "first" : "second"; }

// The phrase starts in lower case without a full stop, so it can open a sentence or follow "the
// file ends before". Fixes and altitude assignments are numbered by e.index, runway fields by
// e.entry.
std::string field_name(const DescriptionError& e) {
  switch (e.field) {
    case DescriptionField::kNorth: return "the north coordinate";
    case DescriptionField::kEast: return "the east coordinate";
    case DescriptionField::kApproachFrequency: return "the approach frequency";
    case DescriptionField::kApproachName: return "the approach name";
    case DescriptionField::kTowerFrequency: return "the tower frequency";
    case DescriptionField::kTowerFlag: return "the tower flag";
    case DescriptionField::kAirportName: return "the airport name";
    case DescriptionField::kFixDistance: return printf_text("fix %d's distance", e.index);
    case DescriptionField::kFixBearing: return printf_text("fix %d's bearing", e.index);
    case DescriptionField::kAltitude:
      return printf_text("the %s altitude assignment", ordinal(e.index));
    case DescriptionField::kRing:
      return printf_text("the ring of the %s altitude assignment", ordinal(e.index));
    case DescriptionField::kVariation: return "the magnetic variation";
    case DescriptionField::kRunwayCount: return "the runway count";
    case DescriptionField::kRunwayNumber:
      return printf_text("runway entry %d's runway number", e.entry);
    case DescriptionField::kRunwayHeading: return printf_text("runway entry %d's heading", e.entry);
    case DescriptionField::kApproachType:
      return printf_text("runway entry %d's approach type", e.entry);
  }
  // Reached when e.field matches no case above. With no default label, a compiler that checks enum
  // switches can point out a new field without a phrase.
  return "";
}

}  // namespace

std::string description_problem(const ParsedDescription& parsed) {
  // The error must be set: it is dereferenced without a test, so call this for a failed parse.
  const DescriptionError& e = *parsed.error;
  const AirportDescription& d = parsed.description;
  const std::string field = field_name(e);
  // Entry 3 is runways[2], and 0 stands for no entry and gives a null pointer. The cases that read
  // runway or earlier rely on the parse having set the matching number.
  const RunwayEntry* runway = e.entry ? &d.runways[e.entry - 1] : nullptr;
  const RunwayEntry* earlier = e.earlier_entry ? &d.runways[e.earlier_entry - 1] : nullptr;
  switch (e.problem) {
    case DescriptionProblem::kEndsBefore: return "the file ends before " + field;
    case DescriptionProblem::kNotWholeNumber: return field + " is not a whole number";
    case DescriptionProblem::kNotNumber: return field + " is not a decimal number";
    // The limit is spelled out in the text, so it has to change together with the one the parse
    // applies.
    case DescriptionProblem::kNameTooLong: return field + " is longer than 19 characters";
    case DescriptionProblem::kNameWithQuote:
      return field + " holds a double quote, which no name may hold";
    case DescriptionProblem::kTooLong:
      return field + " is longer than 320 characters, more than any field holds";
    case DescriptionProblem::kTooManyRunways:
      return printf_text("the runway count is %d; a description has at most 30 runways",
                         d.runway_count);
    case DescriptionProblem::kTooFewRunways:
      return printf_text("the runway count is %d; a description has at least 1 runway",
                         d.runway_count);
    // The figures are true headings, not the ones typed: with a variation of -3, a typed 170 is
    // reported as 167.
    case DescriptionProblem::kHeadingBelow:
      return printf_text(
          "runway entry %d's true heading (%d) is below runway entry %d's (%d); the entries "
          "go in ascending order of heading",
          e.entry, runway->true_heading, e.earlier_entry, earlier->true_heading);
    case DescriptionProblem::kHeadingRepeated:
      return printf_text(
          "runway entries %d and %d have the same true heading (%d); each entry needs a "
          "heading of its own",
          e.earlier_entry, e.entry, runway->true_heading);
    // The two entries need not be neighbours, and since their runway numbers are equal, either
    // could supply the last figure.
    case DescriptionProblem::kRunwayRepeated:
      return printf_text(
          "runway entries %d and %d are both approaches to runway %d; a runway takes one "
          "approach",
          e.earlier_entry, e.entry, runway->number);
    case DescriptionProblem::kUnknownApproachType:
      return printf_text(
          "runway entry %d's approach type is %d; the types are 1 (ILS), 2 (LOC), 3 (VOR) "
          "and 4 (NDB)",
          e.entry, runway->type);
  }
  return "";
}

}  // namespace norvane
