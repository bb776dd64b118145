// The picture of a check, as SVG: a title, then one map for each group of
// flights flown with one wind direction (so a 30-runway airport gives 30
// small maps, and --wind one map of the runway it picks), each map north
// up with its scale bar, the airport, the contact, approach and altitude
// rings, the group's runway along its true heading with its six fixes (their
// numbers and radii as the adventure places them), and the group's tracks,
// failures red and crossed; then a legend of every mark and colour, and the
// assumptions. Labels are placed so that no two overlap, and tracks are
// clipped to their map.
#ifndef NORVANE_FLY_PICTURE_H_
#define NORVANE_FLY_PICTURE_H_

#include <string>
#include <string_view>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/judgement.h"
#include "fly/script.h"

namespace norvane {

// The comment on the second line of every picture, by which a file that
// norvane-fly drew is known.
inline constexpr char kPictureMark[] = "<!-- drawn by norvane-fly -->";

// Whether a file that begins with `start` is a picture norvane-fly drew:
// its second line is the mark exactly, ended by a line end ("\r\n" too).
bool drawn_by_norvane_fly(std::string_view start);

std::string picture_svg(const std::string& title, const Program& program,
                        const AirportDescription& description, const FlightOptions& options,
                        const std::vector<FlightResult>& results, const Judgement& judgement);

}  // namespace norvane

#endif  // NORVANE_FLY_PICTURE_H_
