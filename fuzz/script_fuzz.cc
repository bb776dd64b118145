// norvane-fly on arbitrary adventure text, as a user may leave it after
// editing by hand: the checker either names the lines at fault or gives a
// program, and a flight through that program ends by itself, whatever its
// loops and calls do.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fly/flight.h"
#include "fly/script.h"
#include "testing/example_airport.h"
#include "text/text_format.h"

using namespace norvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ParseResult parsed = parse_script(from_dos_text(bytes));
  for (const Diagnostic& d : parsed.errors)
    if (d.line < 0 || d.what.empty()) std::abort();
  if (!parsed.errors.empty()) return 0;
  static const AirportDescription airport = loaded_example_airport();
  FlightOptions options;
  options.time_limit = 600;  // ten simulated minutes keep each input fast
  // In the default wind, where heading and course part.
  FlightResult result = fly(parsed.program, airport, options, {0, 87, 200, kDefaultWindSpeed});
  if (result.cleared() && !result.heard_clearance) std::abort();
  return 0;
}
