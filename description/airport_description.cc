#include "description/airport_description.h"

const char* approach_word(ApproachType type) {
  static const char* const kWords[] = {"ILS", "LOC", "VOR", "NDB"};
  if (type < kIls || type > kNdb) return nullptr;
  return kWords[type - kIls];
}

void write_description(DosText& file, const AirportDescription& d) {
  // The coordinates are stored as the signed reading of their 16 bits:
  // 40000 is written as -25536, 65535 as -1.
  file.print("%d %d\n", static_cast<int16_t>(d.north),
             static_cast<int16_t>(d.east));
  file.print("%.2lf %s\n", d.approach_frequency, d.approach_name.c_str());
  file.print("%.2lf %d %s\n", d.tower_frequency, d.has_tower,
             d.airport_name.c_str());
  file.append("87.5322\n132.4499\n171.4833\n17.7435\n45.2737\n88.6013\n");
  file.print("%d 32\n%d 15\n", d.altitudes[0].altitude, d.altitudes[1].altitude);
  file.print("%d\n%d\n", d.variation, d.runway_count);
  for (int k = 1; k <= d.runway_count; ++k) {
    const RunwayEntry& runway = d.runways[k - 1];
    file.print("%d %d %d\n", runway.number, runway.heading, runway.type);
  }
}
