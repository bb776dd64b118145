/*
 * Writes two closing subroutines of an adventure script as text, filling in the airport's
 * position, approach frequency and altitudes. Both scripts bring an angle into 1 to 360 by adding
 * a full circle when it falls in -360 to 0. They also keep state between calls, the last heading
 * in one and f in the other, so that an instruction already dealt with is not repeated.
 */
#include "generator/subroutines.h"

#include "generator/run_constants.h"
#include "generator/section_labels.h"
#include "generator/standard_practice.h"
#include "generator/turnvoc_call.h"

namespace norvane {

// The script adds ten to a when remainder is 5 to 9, then takes the reciprocal: a direction of 0
// becomes -180 and then 180. s is the clockwise angle from the aircraft's heading, so at heading
// 270 it is 180 - 270 + 360 = 270, a left turn. A heading equal to the last one returns before any
// message.
void write_heading_subroutine(DosText& out, const AirportDescription& d, bool speech_on) {
  out.print("\n" NORVANE_HEADING_LABEL
            ":\n"
            "  if vartest(remainder,5,9)\n"
            "    a:= a + " NORVANE_TEN
            "\n"
            "  endif\n"
            "  a:= a - " NORVANE_HALF_CIRCLE
            "\n"
            "  if vartest(a,-360,0)\n"
            "    a:= a + " NORVANE_HALF_CIRCLE " + " NORVANE_HALF_CIRCLE
            "\n"
            "  endif\n"
            "  m:= " NORVANE_LAST_HEADING
            " - a\n"
            "  if vartest(m,0,0)\n"
            "    return\n"
            "  endif\n"
            "  if com(%.2lf)\n"
            "    if heading(0,0)\n"
            "    endif\n"
            "    s:= a - result\n"
            "    if vartest(s,-360,0)\n"
            "      s:= s + " NORVANE_HALF_CIRCLE " + " NORVANE_HALF_CIRCLE
            "\n"
            "    endif\n"
            "    if vartest(s,0,180)\n"
            "      printvar(a,\"Flight Simulator turn right heading \")\n",
            d.approach_frequency);
  // The text above leaves the right turn's if open, so the phrase has to be written before the
  // endif below. a already holds the heading to speak.
  if (speech_on) write_turnvoc_phrase(out, kTurnRightPhrase, 6);
  out.append(
      "    endif\n"
      "    if vartest(s,181,360)\n"
      "      printvar(a,\"Flight Simulator turn left heading \")\n");
  if (speech_on) write_turnvoc_phrase(out, kTurnLeftPhrase, 6);
  out.append(
      "    endif\n"
      "  endif\n"
      "  " NORVANE_LAST_HEADING
      ":= a\n"
      "  wait(15)\n"
      "  return\n");
}

void write_error_subroutine(DosText& out, const AirportDescription& d, Practice practice) {
  out.append("\n" NORVANE_ERROR_LABEL
             ":\n"
             "  if course(0,0)\n"
             "  endif\n"
             "  r:= result - " NORVANE_HALF_CIRCLE
             "\n"
             "  if vartest(r,-360,0)\n"
             "    r:= r + " NORVANE_HALF_CIRCLE " + " NORVANE_HALF_CIRCLE
             "\n"
             "  endif\n");
  // j is both the one-based assignment and the value the document practice's script stores in f.
  // Testing f from 0 to j - 1 lets the second assignment be given when the first was missed, and
  // keeps the first from following the second.
  for (int j = 1; j <= 2; ++j) {
    const AltitudeAssignment& assignment = d.altitudes[j - 1];
    if (practice == Practice::kStandard) {
      out.print("  if cylinder(%u,%u,0,%d)\n", d.north, d.east, wrap16(assignment.ring + 1));
      write_standard_assignment(out, d, j, 4);
      out.append("  endif\n");
      continue;
    }
    // The ring's outer distance and the altitude floor are 16-bit sums.
    out.print(
        "  if cylinder(%u,%u,%d,%d)\n"
        "    if altitude(%d,32767)\n"
        "      if vartest(f,0,%d)\n"
        "        if com(%.2lf)\n"
        "          print \"Flight Simulator descend and maintain %d\"\n"
        "          wait(5)\n"
        "        endif\n"
        "        setvar(f,%d)\n"
        "      endif\n"
        "    endif\n"
        "  endif\n",
        d.north, d.east, assignment.ring, wrap16(assignment.ring + 1),
        wrap16(assignment.altitude + 500), j - 1, d.approach_frequency, assignment.altitude, j);
  }
  out.append("  return\n");
}

}  // namespace norvane
