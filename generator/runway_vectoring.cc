#include "generator/runway_vectoring.h"

#include "generator/turnvoc_call.h"

void write_runway_vectoring(DosText& out, const AirportDescription& d, int k,
                            bool speech_on, int16_t& fix_counter) {
  const RunwayEntry& runway = d.runways[k - 1];
  out.print("\n%drunway:\n", runway.number);
  out.print("  if com(%.2lf)\n", d.approach_frequency);
  out.print("    print \"Flight Simulator expect vectors for runway %d\"\n",
            runway.number);
  if (speech_on) write_turnvoc_call(out, runway.number, kExpectVectorsPhrase);
  out.append("    wait(15)\n");
  out.append("  endif\n");

  // The reciprocal is formed in 16 bits and loses 360 at 360 or more; the
  // later bounds lose 360 only above 360, so a bound of exactly 360 stays
  // 360 and the sector that starts there is split at north.
  int32_t reciprocal = wrap16(runway.heading + 180);
  if (reciprocal >= 360) reciprocal -= 360;
  int32_t start = reciprocal;
  for (int m = 1; m <= 6; ++m) {
    fix_counter = wrap16(fix_counter + 1);
    int32_t width = (m == 3 || m == 4) ? 90 : 45;
    int32_t end = start + width;
    if (start > 360) start -= 360;
    if (end > 360) end -= 360;
    long from = start;
    long to = end;
    if (end > start) {
      out.print("  if radial(%u,%u,%ld,%ld)\n", d.north, d.east, from, to);
    } else {
      out.print("  if radial(%u,%u,%ld,360)\n", d.north, d.east, from);
      out.print("    goto %dfix\n", fix_counter);
      out.append("  endif\n");
      out.print("  if radial(%u,%u,0,%ld)\n", d.north, d.east, to);
    }
    out.print("    goto %dfix\n", fix_counter);
    out.append("  endif\n");
    start = end;
  }
}
