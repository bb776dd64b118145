#include "description/description_parse.h"

#include <iterator>

#include "description/number_text.h"

namespace norvane {

namespace {

// No field is ever written longer than a real number with two decimals at
// its longest (309 digits before the point); a longer token is a damaged
// field.
constexpr size_t kLongestField = 320;

enum class Kind : uint8_t { kWhole, kReal, kSingle, kName };

// A field's place in the file: what it is, how it is read, and the fix,
// altitude assignment or runway entry it belongs to.
struct Slot {
  DescriptionField field;
  Kind kind;
  int index = 0;
  int entry = 0;
};

using F = DescriptionField;
constexpr Slot kHeadSlots[] = {
    {F::kNorth, Kind::kWhole},
    {F::kEast, Kind::kWhole},
    {F::kApproachFrequency, Kind::kReal},
    {F::kApproachName, Kind::kName},
    {F::kTowerFrequency, Kind::kReal},
    {F::kTowerFlag, Kind::kWhole},
    {F::kAirportName, Kind::kName},
    {F::kFixDistance, Kind::kSingle, 1},
    {F::kFixDistance, Kind::kSingle, 2},
    {F::kFixDistance, Kind::kSingle, 3},
    {F::kFixBearing, Kind::kSingle, 1},
    {F::kFixBearing, Kind::kSingle, 2},
    {F::kFixBearing, Kind::kSingle, 3},
    {F::kAltitude, Kind::kWhole, 1},
    {F::kRing, Kind::kWhole, 1},
    {F::kAltitude, Kind::kWhole, 2},
    {F::kRing, Kind::kWhole, 2},
    {F::kVariation, Kind::kWhole},
    {F::kRunwayCount, Kind::kWhole},
};
constexpr int kHeadFields = static_cast<int>(std::size(kHeadSlots));
constexpr DescriptionField kEntryFields[] = {F::kRunwayNumber, F::kRunwayHeading, F::kApproachType};
constexpr int kEntryFieldCount = static_cast<int>(std::size(kEntryFields));

// The field at a position in the file: the head's fields, then three for
// each runway entry.
Slot slot_at(int position) {
  if (position < kHeadFields) return kHeadSlots[position];
  const int in_entries = position - kHeadFields;
  return {kEntryFields[in_entries % kEntryFieldCount], Kind::kWhole, 0,
          in_entries / kEntryFieldCount + 1};
}

DescriptionError error_at(int position, DescriptionProblem problem) {
  const Slot slot = slot_at(position);
  return {slot.field, problem, slot.index, slot.entry};
}

// The blanks of the C locale.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void DescriptionParser::take(std::string_view piece) {
  for (char c : piece) {
    if (done_) return;
    if (c == '\r') continue;
    if (c == '\x1a') return end();
    if (!is_blank(c)) {
      if (token_.size() == kLongestField)
        return fail(error_at(field_, DescriptionProblem::kTooLong));
      token_.push_back(c);
    } else if (!token_.empty()) {
      take_token();
      token_.clear();
    }
  }
}

void DescriptionParser::end() {
  if (done_) return;
  if (!token_.empty()) {
    take_token();
    token_.clear();
  }
  if (!done_) fail(error_at(field_, DescriptionProblem::kEndsBefore));
}

void DescriptionParser::take_token() {
  const Slot slot = slot_at(field_);
  int16_t whole = 0;
  double real = 0;
  float single = 0;
  std::optional<DescriptionProblem> refused;
  switch (slot.kind) {
    case Kind::kWhole:
      if (!parse_integer16(token_, &whole)) refused = DescriptionProblem::kNotWholeNumber;
      break;
    case Kind::kReal:
      if (!parse_real(token_, &real)) refused = DescriptionProblem::kNotNumber;
      break;
    case Kind::kSingle:
      if (!parse_single(token_, &single)) refused = DescriptionProblem::kNotNumber;
      break;
    case Kind::kName:
      if (token_.size() > kMaxNameLength)
        refused = DescriptionProblem::kNameTooLong;
      else if (token_.find('"') != std::string::npos)
        refused = DescriptionProblem::kNameWithQuote;
      break;
  }
  if (refused) return fail(error_at(field_, *refused));

  AirportDescription& d = parsed_.description;
  RunwayEntry* runway = slot.entry > 0 ? &d.runways[slot.entry - 1] : nullptr;
  switch (slot.field) {
    // A coordinate is held as the low 16 bits of its value, so -25536 and
    // 40000 both give 40000.
    case F::kNorth: d.north = static_cast<uint16_t>(whole); break;
    case F::kEast: d.east = static_cast<uint16_t>(whole); break;
    case F::kApproachFrequency: d.approach_frequency = real; break;
    case F::kApproachName: d.approach_name = token_; break;
    case F::kTowerFrequency: d.tower_frequency = real; break;
    case F::kTowerFlag: d.has_tower = whole; break;
    case F::kAirportName: d.airport_name = token_; break;
    case F::kFixDistance: distances_[slot.index - 1] = single; break;
    case F::kFixBearing:
      bearings_[slot.index - 1] = single;
      if (slot.index == 3) d.fix_table = mirrored_fix_table(distances_, bearings_);
      break;
    case F::kAltitude: d.altitudes[slot.index - 1].altitude = whole; break;
    case F::kRing: d.altitudes[slot.index - 1].ring = whole; break;
    case F::kVariation: d.variation = whole; break;
    case F::kRunwayCount:
      d.runway_count = whole;
      if (d.runway_count > kMaxRunways)
        return fail(error_at(field_, DescriptionProblem::kTooManyRunways));
      if (d.runway_count < 1) return fail(error_at(field_, DescriptionProblem::kTooFewRunways));
      parsed_.count_accepted = true;
      break;
    case F::kRunwayNumber: runway->number = whole; break;
    case F::kRunwayHeading: runway->magnetic_heading = whole; break;
    case F::kApproachType:
      runway->type = whole;
      check_runway_entry(slot.entry);
      break;
  }
  ++field_;
}

// The rules on an entry come once all three of its fields are read: the
// heading's order, then one approach to a runway, then the approach type.
void DescriptionParser::check_runway_entry(int k) {
  AirportDescription& d = parsed_.description;
  RunwayEntry& runway = d.runways[k - 1];
  // The true heading: 16-bit signed sum, not brought back into 0 to 359.
  runway.true_heading = wrap16(runway.magnetic_heading + d.variation);
  if (k > 1) {
    const int16_t previous = d.runways[k - 2].true_heading;
    if (runway.true_heading < previous)
      return fail({F::kRunwayHeading, DescriptionProblem::kHeadingBelow, 0, k, k - 1});
    if (runway.true_heading == previous)
      return fail({F::kRunwayHeading, DescriptionProblem::kHeadingRepeated, 0, k, k - 1});
  }
  // A runway's sections are labelled by its number, so two approaches to
  // one runway would define the same labels twice.
  for (int earlier = 1; earlier < k; ++earlier)
    if (d.runways[earlier - 1].number == runway.number)
      return fail({F::kRunwayNumber, DescriptionProblem::kRunwayRepeated, 0, k, earlier});
  if (approach_word(runway.type) == nullptr)
    return fail({F::kApproachType, DescriptionProblem::kUnknownApproachType, 0, k});
  parsed_.entries_accepted = k;
  if (k == d.runway_count) done_ = true;
}

void DescriptionParser::fail(const DescriptionError& error) {
  parsed_.error = error;
  done_ = true;
}

ParsedDescription parse_description(std::string_view text) {
  DescriptionParser parser;
  parser.take(text);
  parser.end();
  return parser.parsed();
}

}  // namespace norvane
