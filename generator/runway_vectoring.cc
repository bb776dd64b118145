#include "generator/runway_vectoring.h"

#include "generator/runway_fixes.h"
#include "generator/section_labels.h"
#include "generator/turnvoc_call.h"

namespace norvane {

void write_runway_vectoring(DosText& out, const AirportDescription& d, int k, bool speech_on) {
  const RunwayEntry& runway = d.runways[k];
  out.print("\n" NORVANE_RUNWAY_LABEL ":\n", runway.number);
  out.print("  if com(%.2lf)\n", d.approach_frequency);
  out.print("    print \"Flight Simulator expect vectors for runway %d\"\n", runway.number);
  if (speech_on) write_turnvoc_call(out, runway.number, kExpectVectorsPhrase);
  out.append(
      "    wait(15)\n"
      "  endif\n");

  // The reciprocal is formed in 16 bits and loses 360 at 360 or more; the
  // later bounds lose 360 only above 360, so a bound of exactly 360 stays
  // 360 and the sector that starts there is split at north.
  int32_t reciprocal = wrap16(runway.true_heading + 180);
  if (reciprocal >= 360) reciprocal -= 360;
  int32_t start = reciprocal;
  for (int m = 1; m <= kFixCount; ++m) {
    int16_t fix = fix_number(k, m);
    int32_t width = is_abeam_fix(m) ? 90 : 45;
    int32_t end = start + width;
    if (start > 360) start -= 360;
    if (end > 360) end -= 360;
    if (end > start) {
      out.print("  if radial(%u,%u,%ld,%ld)\n", d.north, d.east, start, end);
    } else {
      out.print(
          "  if radial(%u,%u,%ld,360)\n"
          "    goto " NORVANE_FIX_LABEL
          "\n"
          "  endif\n"
          "  if radial(%u,%u,0,%ld)\n",
          d.north, d.east, start, fix, d.north, d.east, end);
    }
    out.print("    goto " NORVANE_FIX_LABEL
              "\n"
              "  endif\n",
              fix);
    start = end;
  }
}

}  // namespace norvane
