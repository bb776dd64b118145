#include "generator/subroutines.h"

#include <gtest/gtest.h>

#include "fly/interpreter.h"
#include "fly/script.h"
#include "testing/example_airport.h"

namespace norvane {

namespace {

// The heading subroutine run as the adventure runs it, against an aircraft
// on the approach frequency: the turn it is told for each angle from its
// heading clockwise to the heading to fly.
TEST(HeadingSubroutineTest, OneTurnForEveryAngle) {
  const AirportDescription d = loaded_example_airport();
  DosText text;
  write_heading_subroutine(text, d, false);
  text.append("\nEOF\n");
  ParseResult parsed = parse_script(from_dos_text(text.bytes()));
  ASSERT_TRUE(parsed.errors.empty());

  struct Case {
    double aircraft_heading;
    int16_t direction;  // measured by the caller, a multiple of ten
    int16_t angle;      // to the heading to fly, the reciprocal of the direction
    const char* turn;
  } cases[] = {
      {180, 180, 180, "right"},  // a half turn is one turn, to the right
      {0, 0, 180, "right"},     {181, 180, 179, "right"}, {179, 180, 181, "left"},
      {90, 0, 90, "right"},     {270, 0, 270, "left"},
  };
  for (const Case& c : cases) {
    Aircraft aircraft;
    aircraft.heading = c.aircraft_heading;
    aircraft.frequency = 12435;
    SubroutineRun run = run_subroutine(
        parsed.program, "heading",
        {{"a", c.direction}, {"b", 10}, {"c", 180}, {"l", 400}, {"remainder", 0}}, aircraft);
    ASSERT_TRUE(run.returned) << c.angle << ": " << run.error;
    EXPECT_EQ(run.value("s"), c.angle);
    ASSERT_EQ(run.events.size(), 1u) << c.angle;
    EXPECT_NE(run.events[0].text.find(std::string("turn ") + c.turn + " heading"),
              std::string::npos)
        << c.angle << ": " << run.events[0].text;
  }
}

}  // namespace

}  // namespace norvane
