// The four lines that make the speech resource's turnvoc subroutine speak a
// phrase around a runway number: a holds the number times ten, t the phrase.
#ifndef NORVANE_GENERATOR_TURNVOC_CALL_H_
#define NORVANE_GENERATOR_TURNVOC_CALL_H_

#include <cstdint>

#include "platform/text_format.h"

// Phrase codes: 5 expect vectors for runway, 7 cleared to land runway.
constexpr int kExpectVectorsPhrase = 5;
constexpr int kClearedToLandPhrase = 7;

void write_turnvoc_call(DosText& out, int16_t runway_number, int phrase);

#endif  // NORVANE_GENERATOR_TURNVOC_CALL_H_
