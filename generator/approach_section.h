// The approach section: once the aircraft is within 35 of the airport it
// picks a runway by the simulator's direction variable w0dir. Each runway
// owns the sector of directions between the bisectors with its neighbours
// in the list, the list taken as a circle.
#ifndef NORVANE_GENERATOR_APPROACH_SECTION_H_
#define NORVANE_GENERATOR_APPROACH_SECTION_H_

#include <cstdint>
#include <vector>

#include "description/airport_description.h"
#include "text/text_format.h"

namespace norvane {

// A runway's sector in whole degrees, clockwise from start to end, after
// each bound of 360 or more has lost 360.
struct Sector {
  int32_t start = 0;
  int32_t end = 0;
};

// The sectors of the runways, in list order.
std::vector<Sector> runway_sectors(const AirportDescription& description);

// Degrees to direction units (65536 to the circle, north 0, east positive).
// A start of 180 counts as -180, an end of 180 as +180.
int32_t start_to_direction_units(int32_t start);
int32_t end_to_direction_units(int32_t end);

// A range of w0dir values, both ends included, whose test sends the
// aircraft to a runway.
struct DirectionRange {
  int32_t low = 0;
  int32_t high = 0;
};

// The ranges tested for a sector, in the order they are written: one, or
// two where the sector passes through south or is the whole circle.
std::vector<DirectionRange> sector_tests(const Sector& sector);

void write_approach_section(DosText& out, const AirportDescription& description);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_APPROACH_SECTION_H_
