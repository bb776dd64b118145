// The example airport used across the tests: Chicago approach on 124.35,
// a tower at O'hare on 120.75, north 21000, east 40000, altitudes 3000 and
// 2000, variation -3, runway 9 ILS heading 90 and runway 27 VOR heading 270.
#ifndef NORVANE_TESTING_EXAMPLE_AIRPORT_H_
#define NORVANE_TESTING_EXAMPLE_AIRPORT_H_

#include <string>
#include <vector>

#include "description/airport_description.h"

namespace norvane {

// The record as the editor holds it: magnetic headings, no fix table.
AirportDescription example_airport();

// The record as the reader loads it: true headings, the mirrored standard
// fix table and the rings 32 and 15.
AirportDescription loaded_example_airport();

// The example's description file, byte for byte as example/ord.app holds
// it.
extern const char kExampleFile[];

// The checked adventure text of the example airport, without speech
// ("ord.aaf") or with speech and an empty speech resource ("ord_speech.aaf").
std::string example_adventure(const std::string& fixture_name);

// A loaded record of one runway per true heading, numbered from the
// heading (one more when two would share a number), ILS, at the example's
// position and frequencies.
AirportDescription airport_with_headings(const std::vector<int>& headings);

// The most runways a description holds: 30, at true headings 0, 12, ... 348.
AirportDescription thirty_runways();

}  // namespace norvane

#endif  // NORVANE_TESTING_EXAMPLE_AIRPORT_H_
