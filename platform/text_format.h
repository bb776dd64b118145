// printf-style formatting into strings, and the DOS text form of the files:
// every line end is a carriage return and a line feed on disk; on reading,
// carriage returns are dropped and a Ctrl-Z ends the text.
#ifndef NORVANE_PLATFORM_TEXT_FORMAT_H_
#define NORVANE_PLATFORM_TEXT_FORMAT_H_

#include <cstdarg>
#include <string>
#include <string_view>

std::string vformat(const char* format, va_list args);
std::string format(const char* format, ...)
    __attribute__((format(printf, 1, 2)));

// The text of a DOS text file as a program reads it: every carriage return
// dropped, and nothing from the first Ctrl-Z on.
std::string from_dos_text(std::string_view raw);

// A text being built for a DOS text file. Every "\n" that goes in is stored
// as "\r\n"; the bytes are what the file is to hold.
class DosText {
 public:
  void append(std::string_view text);
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::string line_;  // the last printed text, before line-end conversion
};

#endif  // NORVANE_PLATFORM_TEXT_FORMAT_H_
