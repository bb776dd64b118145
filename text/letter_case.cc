/*
 * Maps ASCII letters one byte at a time, without the locale, so UTF-8 text keeps its length and
 * its other bytes in both directions.
 */
#include "text/letter_case.h"

#include <algorithm>

namespace norvane {

namespace {

char lower_letter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string lower_case(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower_letter);
  return out;
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upper_letter);
  return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  // The four-iterator form also compares the lengths, so "ord" and "ord " differ and neither text
  // is read past its end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower_letter(x) == lower_letter(y); });
}

}  // namespace norvane
