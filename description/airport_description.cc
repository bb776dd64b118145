/*
 * Converts between the airport record and its description file format, and measures runway
 * headings against runway numbers. The writer puts out the same sequence of fields that the parser
 * reads by position, so the two must change together. The mirroring of fixes is shared by the
 * standard table and by tables read from a file, which keeps both in one form.
 */
#include "description/airport_description.h"

#include <cmath>

#include "description/number_text.h"

namespace norvane {

const char* approach_word(ApproachType type) {
  static const char* const kWords[] = {"ILS", "LOC", "VOR", "NDB"};
  // The range check keeps the index inside the four words: type 3 gives index 2, "VOR".
  if (type < kIls || type > kNdb) return nullptr;
  return kWords[type - kIls];
}

FixTable mirrored_fix_table(const std::array<float, 3>& distances,
                            const std::array<float, 3>& bearings) {
  FixTable table;
  for (int k = 1; k <= 3; ++k) {
    // Fix k is stored at k - 1 and its mirror, fix 7 - k, at 6 - k: for k = 1 that fills indexes 0
    // and 5.
    table.distance[k - 1] = table.distance[kFixCount - k] = distances[k - 1];
    table.bearing[k - 1] = bearings[k - 1];
    table.bearing[kFixCount - k] = -bearings[k - 1];
  }
  return table;
}

FixTable standard_fix_table() {
  std::array<float, 3> distances = {}, bearings = {};
  for (int k = 0; k < 3; ++k) {
    parse_single(kStandardFixDistances[k], &distances[k]);
    parse_single(kStandardFixBearings[k], &bearings[k]);
  }
  return mirrored_fix_table(distances, bearings);
}

void write_description(DosText& file, const AirportDescription& d) {
  // The coordinates are stored as the signed reading of their 16 bits:
  // 40000 is written as -25536, 65535 as -1.
  file.print("%d %d\n", static_cast<int16_t>(d.north), static_cast<int16_t>(d.east));
  file.print("%.2lf %s\n", d.approach_frequency, d.approach_name.c_str());
  file.print("%.2lf %d %s\n", d.tower_frequency, d.has_tower, d.airport_name.c_str());
  for (const char* distance : kStandardFixDistances) file.print("%s\n", distance);
  for (const char* bearing : kStandardFixBearings) file.print("%s\n", bearing);
  for (int k = 0; k < 2; ++k) file.print("%d %d\n", d.altitudes[k].altitude, kStandardRings[k]);
  file.print("%d\n%d\n", d.variation, d.runway_count);
  for (int k = 1; k <= d.runway_count; ++k) {
    const RunwayEntry& runway = d.runways[k - 1];
    // The magnetic heading goes out, not the true one, because loading adds the variation again.
    file.print("%d %d %d\n", runway.number, runway.magnetic_heading, runway.type);
  }
}

std::optional<int> number_gap(int number, double grid_heading) {
  // The turn from the number's heading to the runway's, -180 to 180.
  double turn = std::fmod(grid_heading - number * 10.0, 360.0);
  // fmod keeps the sign of its first operand, so the turn may lie anywhere between -360 and 360
  // here. Number 1 against heading 350 gives 340, then -20, and 20 is returned.
  if (turn < 0) turn += 360;
  if (turn > 180) turn -= 360;
  const int gap = static_cast<int>(std::lround(std::abs(turn)));
  // The limit is tested after rounding: 10.4 degrees becomes 10 and passes, while 10.5 becomes 11
  // and is reported.
  if (gap > kLargestNumberGap) return gap;
  return std::nullopt;
}

}  // namespace norvane
