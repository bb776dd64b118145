#include "description/number_text.h"

#include <cmath>
#include <cstdlib>

namespace norvane {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An optional sign, then the digits; false when there are no digits or
// anything else follows.
bool split_integer(const std::string& token, bool* negative, size_t* digits) {
  size_t i = 0;
  *negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) *negative = token[i++] == '-';
  *digits = i;
  if (i == token.size()) return false;
  for (; i < token.size(); ++i)
    if (!is_digit(token[i])) return false;
  return true;
}

bool is_decimal_number(const std::string& token) {
  size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  size_t digits = 0;
  while (i < token.size() && is_digit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && is_digit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < token.size() && is_digit(token[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == token.size();
}

// Converts a decimal number straight to the precision asked for, so that a
// single-precision value is the nearest one to the token, not a rounded
// double.
template <typename T>
bool parse_decimal(const std::string& token, T (*convert)(const char*, char**), T* value) {
  if (!is_decimal_number(token)) return false;
  T parsed = convert(token.c_str(), nullptr);
  if (!std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

}  // namespace

bool parse_integer16(const std::string& token, int16_t* value) {
  bool negative = false;
  size_t i = 0;
  if (!split_integer(token, &negative, &i)) return false;
  // Only the low 16 bits are kept, so the value is taken modulo 65536 as
  // the digits come, however many there are.
  uint32_t low_bits = 0;
  for (; i < token.size(); ++i)
    low_bits = (low_bits * 10 + static_cast<uint32_t>(token[i] - '0')) & 0xFFFF;
  if (negative) low_bits = (0x10000 - low_bits) & 0xFFFF;
  *value = static_cast<int16_t>(static_cast<uint16_t>(low_bits));
  return true;
}

bool parse_integer_in(const std::string& token, int32_t low, int32_t high, int32_t* value) {
  bool negative = false;
  size_t i = 0;
  if (!split_integer(token, &negative, &i)) return false;
  int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    magnitude = magnitude * 10 + (token[i] - '0');
    if (magnitude > INT64_C(1) << 40) return false;  // far outside any range
  }
  int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value < low || signed_value > high) return false;
  *value = static_cast<int32_t>(signed_value);
  return true;
}

bool parse_real(const std::string& token, double* value) {
  return parse_decimal(token, std::strtod, value);
}

bool parse_single(const std::string& token, float* value) {
  return parse_decimal(token, std::strtof, value);
}

}  // namespace norvane
