// The description file's text as an AirportDescription, with the rules the
// generator builds on checked: 1 to 30 runways, true headings strictly
// ascending, one approach to a runway, approach types 1 to 4, names that
// fit an adventure's print line. A text that breaks a rule gives the first
// rule it breaks as a value: the field, what is wrong with it and the
// runway entry it belongs to. Nothing is printed and nothing is thrown.
#ifndef NORVANE_DESCRIPTION_DESCRIPTION_PARSE_H_
#define NORVANE_DESCRIPTION_DESCRIPTION_PARSE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "description/airport_description.h"

namespace norvane {

// The fields in the order the file holds them. A runway entry's three come
// once for each entry.
enum class DescriptionField : uint8_t {
  kNorth,
  kEast,
  kApproachFrequency,
  kApproachName,
  kTowerFrequency,
  kTowerFlag,
  kAirportName,
  kFixDistance,
  kFixBearing,
  kAltitude,
  kRing,
  kVariation,
  kRunwayCount,
  kRunwayNumber,
  kRunwayHeading,
  kApproachType,
};

enum class DescriptionProblem : uint8_t {
  kEndsBefore,           // the text ends before the field
  kNotWholeNumber,       // a whole-number field holds no whole number
  kNotNumber,            // a real-number field holds no finite decimal number
  kNameTooLong,          // a name of more than kMaxNameLength characters
  kNameWithQuote,        // a double quote would end the print line the name
                         // stands in
  kTooLong,              // longer than any field is ever written: damaged
  kTooManyRunways,       // a runway count above kMaxRunways
  kTooFewRunways,        // a runway count below 1
  kHeadingBelow,         // a true heading below the one of the entry before
  kHeadingRepeated,      // a true heading equal to the one of the entry before
  kRunwayRepeated,       // an earlier entry approaches the same runway
  kUnknownApproachType,  // an approach type other than 1 to 4
};

struct DescriptionError {
  DescriptionField field;
  DescriptionProblem problem;
  // The fix (1 to 3) of a fix distance or bearing, the altitude assignment
  // (1 or 2) of an altitude or ring; 0 for other fields.
  int index = 0;
  // The runway entry (1 to the count) of a runway field; 0 for the fields
  // before the entries.
  int entry = 0;
  // The earlier entry that a repeated or lower heading, or a repeated
  // runway number, is measured against; 0 for other problems.
  int earlier_entry = 0;

  bool operator==(const DescriptionError&) const = default;
};

struct ParsedDescription {
  // Whole when there is no error; otherwise every field read before the
  // error, with the values of the offending runway entry as they were read
  // (its heading made true when the rules on it were checked).
  AirportDescription description;
  // How far the checks got: the runway count lies from 1 to 30, and this
  // many runway entries, from the first, are read and keep the rules.
  bool count_accepted = false;
  int entries_accepted = 0;
  std::optional<DescriptionError> error;
};

// Parses text given a piece at a time (DOS text: carriage returns dropped,
// a Ctrl-Z ends it), so that a file that never ends (a device, say) is read
// no further than the last field the description needs, or its first token
// too long for any field.
class DescriptionParser {
 public:
  // Takes the next piece of the text, as far as it is wanted; the rest of
  // the piece is left unread once every field is in or an error is found.
  void take(std::string_view piece);

  // The text has ended.
  void end();

  bool wants_more() const { return !done_; }

  // The outcome once no more is wanted; the progress so far until then.
  const ParsedDescription& parsed() const { return parsed_; }

 private:
  void take_token();
  void check_runway_entry(int entry);
  void fail(const DescriptionError& error);

  ParsedDescription parsed_;
  std::array<float, 3> distances_ = {}, bearings_ = {};
  std::string token_;
  int field_ = 0;  // the position of the next field in the file
  bool done_ = false;
};

// The whole text at once.
ParsedDescription parse_description(std::string_view text);

}  // namespace norvane

#endif  // NORVANE_DESCRIPTION_DESCRIPTION_PARSE_H_
