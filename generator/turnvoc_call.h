// The lines that make the speech resource's turnvoc subroutine speak a
// phrase around a number in a, the phrase chosen by its code in t. Around a
// runway number it is four lines: a holds the number times ten.
#ifndef NORVANE_GENERATOR_TURNVOC_CALL_H_
#define NORVANE_GENERATOR_TURNVOC_CALL_H_

#include <cstdint>

#include "text/text_format.h"

namespace norvane {

// The phrase codes that turnvoc takes in t: the heading subroutine's turns
// speak the heading to fly, the runway phrases the runway number.
constexpr int kTurnRightPhrase = 3;
constexpr int kTurnLeftPhrase = 4;
constexpr int kExpectVectorsPhrase = 5;
constexpr int kClearedToLandPhrase = 7;
// The standard practice's phrases, each before a runway number: "cleared
// ILS runway", "cleared localizer runway", "cleared VOR runway", "cleared
// NDB runway" and the "runway" of a landing clearance.
constexpr int kClearedIlsPhrase = 8;
constexpr int kClearedLocalizerPhrase = 9;
constexpr int kClearedVorPhrase = 10;
constexpr int kClearedNdbPhrase = 11;
constexpr int kRunwayPhrase = 12;

// The call's lines stand `indent` blanks in, four in a section's if.
void write_turnvoc_call(DosText& out, int16_t runway_number, int phrase, int indent = 4);

// The call's last two lines alone, for a number already in a (a heading).
void write_turnvoc_phrase(DosText& out, int phrase, int indent);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_TURNVOC_CALL_H_
