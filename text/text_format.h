// Formatting into strings, and the DOS text form of the files: every line
// end is a carriage return and a line feed on disk; on reading, carriage
// returns are dropped and a Ctrl-Z ends the text.
//
// Text meant for people (messages, prompts, reports) is formatted with
// printf_text, which takes every printf conversion. The adventure writer's
// DosText takes its own checked formats: %d (a signed whole number, as an
// int), %u (an unsigned one, as an unsigned int), %ld (as a long), %s (a
// word) and %.2lf (a real with two decimals, correctly rounded as printf
// rounds it), and %% for a percent sign. The compiler checks every such
// format against its arguments, so a format with another conversion, or
// with an argument of the wrong kind or count, does not build.
#ifndef NORVANE_TEXT_TEXT_FORMAT_H_
#define NORVANE_TEXT_TEXT_FORMAT_H_

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/byte_sink.h"
#include "text/status.h"

namespace norvane {

namespace text_format_internal {

enum class Kind { kInteger, kReal, kText };

// One argument as the formatter takes it; its conversion says which field
// holds it.
struct Value {
  int64_t integer = 0;
  double real = 0;
  std::string_view text;
};

template <typename T>
consteval Kind kind_of() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    static_assert(!std::is_same_v<U, bool>, "a flag is not a number to print");
  } else if constexpr (std::is_integral_v<U>) {
    static_assert(sizeof(U) <= sizeof(int64_t));
    return Kind::kInteger;
  } else if constexpr (std::is_floating_point_v<U>) {
    return Kind::kReal;
  } else {
    static_assert(std::is_convertible_v<const U&, std::string_view>,
                  "an argument is a number or a text");
    return Kind::kText;
  }
}

template <typename T>
Value value_of(const T& argument) {
  constexpr Kind kind = kind_of<T>();
  if constexpr (kind == Kind::kInteger) {
    return {static_cast<int64_t>(argument), 0, {}};
  } else if constexpr (kind == Kind::kReal) {
    return {0, static_cast<double>(argument), {}};
  } else {
    return {0, 0, std::string_view(argument)};
  }
}

// Called only where a format does not fit its arguments; being no constant
// expression, it turns the mistake into a compile error.
void format_does_not_fit_its_arguments();

// What stands at a mark of a format: a line end, or a conversion.
enum class Piece : uint8_t { kLineEnd, kPercent, kInt, kUnsigned, kLong, kText, kReal };

// The length of a mark in the format: "\n", "%%", "%d", "%u", "%ld", "%s"
// or "%.2lf".
constexpr size_t mark_length(Piece piece) {
  switch (piece) {
    case Piece::kLineEnd: return 1;
    case Piece::kLong: return 3;
    case Piece::kReal: return 5;
    default: return 2;
  }
}

// The mark at format[at], a line end or a '%'.
constexpr Piece piece_at(std::string_view format, size_t at) {
  if (format[at] == '\n') return Piece::kLineEnd;
  std::string_view rest = format.substr(at + 1);
  if (rest.starts_with("%")) return Piece::kPercent;
  if (rest.starts_with("d")) return Piece::kInt;
  if (rest.starts_with("u")) return Piece::kUnsigned;
  if (rest.starts_with("ld")) return Piece::kLong;
  if (rest.starts_with("s")) return Piece::kText;
  if (rest.starts_with(".2lf")) return Piece::kReal;
  format_does_not_fit_its_arguments();
  return Piece::kPercent;
}

constexpr bool takes_argument(Piece piece) {
  return piece != Piece::kLineEnd && piece != Piece::kPercent;
}

constexpr Kind kind_taken_by(Piece piece) {
  switch (piece) {
    case Piece::kText: return Kind::kText;
    case Piece::kReal: return Kind::kReal;
    default: return Kind::kInteger;
  }
}

struct Mark {
  uint8_t at;  // where the mark stands in the format
  Piece piece;
};

constexpr size_t kMaxMarks = 24;

// The longest whole number written, and the longest double written with two
// decimals: 309 digits before the point, the sign, the point and the two
// decimals.
constexpr size_t kLongestWhole = 20;
constexpr size_t kLongestReal = 320;

// Writes a whole number at `at`, as printf writes it; the end of its digits.
template <typename Whole>
char* put_whole(char* at, Whole whole) {
  return std::to_chars(at, at + kLongestWhole, whole).ptr;
}

// Appends the formatted text to `out`, walking the format as the compiler
// did; every "\n" goes in as "\r\n".
void append_walked(std::string& out, std::string_view format, const Value* values);

}  // namespace text_format_internal

// A format string checked against the kinds of its arguments when the
// program is compiled. Its line ends and conversions are found then too,
// so that the text between them is copied in whole pieces; a format with
// more of them than a Format keeps, or too long for its positions, is
// walked again while the program runs.
template <typename... Args>
class Format {
 public:
  template <typename Text>
  requires std::is_convertible_v<const Text&, std::string_view>
  consteval Format(const Text& text) : text_(text) {
    using namespace text_format_internal;
    constexpr std::array<Kind, sizeof...(Args)> kinds = {kind_of<Args>()...};
    size_t used = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] != '%' && text_[i] != '\n') continue;
      Piece piece = piece_at(text_, i);
      if (takes_argument(piece)) {
        if (used == kinds.size() || kinds[used] != kind_taken_by(piece))
          format_does_not_fit_its_arguments();
        ++used;
      }
      if (mark_count_ == kMaxMarks || i > UINT8_MAX) marked_ = false;
      if (marked_) marks_[mark_count_++] = {static_cast<uint8_t>(i), piece};
      i += mark_length(piece) - 1;
    }
    if (used != kinds.size()) format_does_not_fit_its_arguments();
  }

  std::string_view text() const { return text_; }
  bool marked() const { return marked_; }
  size_t mark_count() const { return mark_count_; }
  const text_format_internal::Mark& mark(size_t k) const { return marks_[k]; }

 private:
  std::string_view text_;
  std::array<text_format_internal::Mark, text_format_internal::kMaxMarks> marks_{};
  size_t mark_count_ = 0;
  bool marked_ = true;
};

// mingw-w64's C++ library formats with its own C99 printf, which takes %zu;
// the compiler checks the formats against that one there.
#ifdef __MINGW32__
#define NORVANE_PRINTF_FORMAT gnu_printf
#else
#define NORVANE_PRINTF_FORMAT printf
#endif

// printf's text for the format and its arguments, as a string.
std::string printf_text(const char* format, ...)
    __attribute__((format(NORVANE_PRINTF_FORMAT, 1, 2)));

// The text of a DOS text file as a program reads it: every carriage return
// dropped, and nothing from the first Ctrl-Z on.
std::string from_dos_text(std::string_view raw);

// A text being built for a DOS text file. Every "\n" that goes in is stored
// as "\r\n"; the bytes are what the file is to hold. The text is kept whole,
// or handed on to its sink (the file being written) piece by piece as it
// is built, so that a large text never needs memory of its size.
//
// The generator writes a few thousand short lines for an adventure, so
// print is written out where it is called: the compiler knows each
// format's pieces there and copies them straight into a buffer, which is
// handed on to the text in large pieces.
class DosText {
 public:
  // A text kept whole, to be read with bytes().
  DosText() = default;
  // A text that goes on to `file` as it is built; finish() hands on the
  // rest.
  explicit DosText(ByteSink& file) : file_(&file) {}
  DosText(const DosText&) = delete;
  DosText& operator=(const DosText&) = delete;

  // A literal text.
  __attribute__((always_inline)) void append(Format<> text) { print(text); }

  // A text worked out while the program runs.
  void append_text(std::string_view text);

  template <typename... Args>
  __attribute__((always_inline)) void print(Format<std::type_identity_t<Args>...> format,
                                            const Args&... args) {
    using namespace text_format_internal;
    const Value values[sizeof...(Args) + 1] = {value_of(args)..., {}};
    // Room for the text with every line end doubled and every number at its
    // longest; a word hands the pending text on before it goes in.
    constexpr size_t kNumberRoom = ((kind_of<Args>() == Kind::kInteger ? kLongestWhole
                                     : kind_of<Args>() == Kind::kReal  ? kLongestReal
                                                                       : 0) +
                                    ... + 0);
    size_t room = 2 * format.text().size() + kNumberRoom;
    if (!format.marked() || room > kPending) {
      hand_on();
      append_walked(bytes_, format.text(), values);
      return;
    }
    if (used_ + room > kPending) hand_on();
    const char* text = format.text().data();
    char* cursor = pending_ + used_;
    size_t from = 0;
    const Value* value = values;
    // Unrolled, the walk copies every piece with a size known when
    // compiling. Clang, which builds the fuzzers here, would take minutes
    // for that under the sanitizers.
#if !defined(__clang__)
#pragma GCC unroll 24
#endif
    for (size_t k = 0; k < kMaxMarks; ++k) {
      if (k == format.mark_count()) break;
      const Mark& mark = format.mark(k);
      std::memcpy(cursor, text + from, mark.at - from);
      cursor += mark.at - from;
      from = mark.at + mark_length(mark.piece);
      // Each whole number is cast to the type printf reads for its
      // conversion, so a wider value keeps only its low bits, as there.
      switch (mark.piece) {
        case Piece::kLineEnd:
          cursor[0] = '\r';
          cursor[1] = '\n';
          cursor += 2;
          break;
        case Piece::kPercent: *cursor++ = '%'; break;
        case Piece::kInt: cursor = put_whole(cursor, static_cast<int>((value++)->integer)); break;
        case Piece::kUnsigned:
          cursor = put_whole(cursor, static_cast<unsigned>((value++)->integer));
          break;
        case Piece::kLong: cursor = put_whole(cursor, static_cast<long>((value++)->integer)); break;
        case Piece::kText:
          used_ = static_cast<size_t>(cursor - pending_);
          append_text((value++)->text);
          cursor = pending_ + used_;
          break;
        case Piece::kReal:
          used_ = static_cast<size_t>(cursor - pending_);
          put_real((value++)->real);
          cursor = pending_ + used_;
          break;
      }
    }
    std::memcpy(cursor, text + from, format.text().size() - from);
    used_ = static_cast<size_t>(cursor - pending_) + format.text().size() - from;
  }

  // Room for `size` bytes in all, so that a text of about that size is
  // built without being moved as it grows. A text that goes to its file
  // needs room for one piece at most.
  void reserve(size_t size) {
    bytes_.reserve(file_ ? std::min(size, kFilePiece + kPending) : size);
  }

  // How many bytes the text holds so far.
  size_t size() const { return handed_on_ + bytes_.size() + used_; }

  // The whole text, of a text kept whole.
  const std::string& bytes() {
    hand_on();
    return bytes_;
  }

  // Hands the rest of a text on to its file; fails with the first write to
  // the file that failed.
  Status finish();

 private:
  static constexpr size_t kPending = 4096;

  // A text that goes to its file is written in pieces of about this size:
  // few writes, and little memory touched.
  static constexpr size_t kFilePiece = 32768;

  // Moves the pending text on to bytes_, and a large enough piece of a text
  // that goes to its file on to the file.
  void hand_on();
  // Writes bytes_ to the file and empties it.
  void write_out();
  void put_real(double value);

  ByteSink* file_ = nullptr;  // null for a text kept whole
  Status file_status_;
  size_t handed_on_ = 0;  // bytes already in the file
  std::string bytes_;
  size_t used_ = 0;
  char pending_[kPending];
  // The texts of the last two reals written: an adventure writes its two
  // frequencies a few hundred times over.
  struct WrittenReal {
    uint64_t bits = 0;
    uint8_t size = 0;  // 0: none yet
    char text[32];
  };
  std::array<WrittenReal, 2> written_reals_;
  size_t next_written_real_ = 0;
};

}  // namespace norvane

#endif  // NORVANE_TEXT_TEXT_FORMAT_H_
