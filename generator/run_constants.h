// The adventure's run-time constants: the variables the header sets once
// and the sections read by name. They are variables because no assignment
// of the adventure language holds a number: an expression takes only
// variables, so the ten that rounds a direction and the half circle that
// turns a course round reach the expressions through b and c. l is the
// last heading given, 400 (no heading) until the first.
//
// The names are macros, like the section labels, so that they stand inside
// the generator's formats: "  a:= d / " NORVANE_TEN " * " NORVANE_TEN
// "\n" is the line "  a:= d / b * b".
#ifndef NORVANE_GENERATOR_RUN_CONSTANTS_H_
#define NORVANE_GENERATOR_RUN_CONSTANTS_H_

#define NORVANE_TEN "b"
#define NORVANE_HALF_CIRCLE "c"
#define NORVANE_LAST_HEADING "l"

namespace norvane {

// The header's lines, before the first label: f, the count of altitude
// assignments given, and the three constants.
inline constexpr char kAdventureHeader[] =
    "  setvar(f,0)\n"
    "  setvar(" NORVANE_TEN
    ",10)\n"
    "  setvar(" NORVANE_HALF_CIRCLE
    ",180)\n"
    "  setvar(" NORVANE_LAST_HEADING ",400)\n";

}  // namespace norvane

#endif  // NORVANE_GENERATOR_RUN_CONSTANTS_H_
