// The picture of a check, as SVG: north up, a scale bar in grid units, the
// airport, each runway along its true heading, each runway's six fixes
// with their numbers and radii as the adventure places them, the contact,
// approach and altitude rings, the flights' tracks coloured by runway with
// failures marked, and a legend with the assumptions.
#ifndef NORVANE_FLY_PICTURE_H_
#define NORVANE_FLY_PICTURE_H_

#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/script.h"

// The comment on the second line of every picture, by which a file that
// norvane-fly drew is known.
inline constexpr char kPictureMark[] = "<!-- drawn by norvane-fly -->";

std::string picture_svg(const std::string& title, const Program& program,
                        const AirportDescription& description, const FlightOptions& options,
                        const std::vector<FlightResult>& results);

#endif  // NORVANE_FLY_PICTURE_H_
