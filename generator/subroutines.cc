#include "generator/subroutines.h"

void write_heading_subroutine(DosText& out, const AirportDescription& d,
                              bool speech_on) {
  out.append("\nheading:\n");
  out.append("  if vartest(remainder,5,9)\n");
  out.append("    a:= a + b\n");
  out.append("  endif\n");
  out.append("  a:= a - c\n");
  out.append("  if vartest(a,-360,0)\n");
  out.append("    a:= a + c + c\n");
  out.append("  endif\n");
  out.append("  m:= l - a\n");
  out.append("  if vartest(m,0,0)\n");
  out.append("    return\n");
  out.append("  endif\n");
  out.print("  if com(%.2lf)\n", d.approach_frequency);
  out.append("    if heading(0,0)\n");
  out.append("    endif\n");
  out.append("    s:= a - result\n");
  out.append("    if vartest(s,-360,0)\n");
  out.append("      s:= s + c + c\n");
  out.append("    endif\n");
  out.append("    if vartest(s,0,180)\n");
  out.append("      printvar(a,\"Flight Simulator turn right heading \")\n");
  if (speech_on) {
    out.append("      setvar(t,3)\n");
    out.append("      gosub turnvoc\n");
  }
  out.append("    endif\n");
  out.append("    if vartest(s,180,360)\n");
  out.append("      printvar(a,\"Flight Simulator turn left heading \")\n");
  if (speech_on) {
    out.append("      setvar(t,4)\n");
    out.append("      gosub turnvoc\n");
  }
  out.append("    endif\n");
  out.append("  endif\n");
  out.append("  l:= a\n");
  out.append("  wait(15)\n");
  out.append("  return\n");
}

void write_error_subroutine(DosText& out, const AirportDescription& d) {
  out.append("\nerror:\n");
  out.append("  if course(0,0)\n");
  out.append("  endif\n");
  out.append("  r:= result - c\n");
  out.append("  if vartest(r,-360,0)\n");
  out.append("    r:= r + c + c\n");
  out.append("  endif\n");
  for (int j = 1; j <= 2; ++j) {
    const AltitudeAssignment& assignment = d.altitudes[j - 1];
    // The ring's outer distance and the altitude floor are 16-bit sums.
    out.print("  if cylinder(%u,%u,%d,%d)\n", d.north, d.east, assignment.ring,
              wrap16(assignment.ring + 1));
    out.print("    if altitude(%d,32767)\n", wrap16(assignment.altitude + 500));
    out.print("      if vartest(f,0,%d)\n", j - 1);
    out.print("        if com(%.2lf)\n", d.approach_frequency);
    out.print("          print \"Flight Simulator descend and maintain %d\"\n",
              assignment.altitude);
    out.append("          wait(5)\n");
    out.append("        endif\n");
    out.print("        setvar(f,%d)\n", j);
    out.append("      endif\n");
    out.append("    endif\n");
    out.append("  endif\n");
  }
  out.append("  return\n");
}
