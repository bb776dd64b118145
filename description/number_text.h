// The number tokens of description files and of the description dialogue.
// A whole number is wholly an optional sign and decimal digits ("+5" and
// "007" are numbers, "1.5", "12a" and "0x10" are not); a real number is
// wholly a finite decimal number, not "inf", "nan" or hexadecimal.
#ifndef NORVANE_DESCRIPTION_NUMBER_TEXT_H_
#define NORVANE_DESCRIPTION_NUMBER_TEXT_H_

#include <cstdint>
#include <string>

namespace norvane {

// The low 16 bits of the token's value in two's complement.
bool parse_integer16(const std::string& token, int16_t* value);

// The token's value, when it lies from `low` to `high`.
bool parse_integer_in(const std::string& token, int32_t low, int32_t high, int32_t* value);

bool parse_real(const std::string& token, double* value);

// The single-precision number nearest the token's value.
bool parse_single(const std::string& token, float* value);

}  // namespace norvane

#endif  // NORVANE_DESCRIPTION_NUMBER_TEXT_H_
