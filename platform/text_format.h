// printf-style formatting into strings, and the DOS text form of the files:
// every line end is a carriage return and a line feed on disk; on reading,
// carriage returns are dropped and a Ctrl-Z ends the text.
//
// A format takes the conversions %d (a signed whole number, as an int),
// %u (an unsigned one, as an unsigned int), %ld (as a long), %s (a word) and
// %.2lf (a real with two decimals, correctly rounded as printf rounds it),
// and %% for a percent sign. The compiler checks every format against its
// arguments, so a format with another conversion, or with an argument of the
// wrong kind or count, does not build.
#ifndef NORVANE_PLATFORM_TEXT_FORMAT_H_
#define NORVANE_PLATFORM_TEXT_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace text_format_internal {

enum class Kind { kInteger, kReal, kText };

// One argument as the formatter takes it.
struct Value {
  Kind kind;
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
    return {kind, static_cast<int64_t>(argument), 0, {}};
  } else if constexpr (kind == Kind::kReal) {
    return {kind, 0, static_cast<double>(argument), {}};
  } else {
    return {kind, 0, 0, std::string_view(argument)};
  }
}

// Called only where a format does not fit its arguments; being no constant
// expression, it turns the mistake into a compile error.
void format_does_not_fit_its_arguments();

// What stands at a mark of a format: a line end, or a conversion.
enum class Piece : uint8_t { kLineEnd, kPercent, kInt, kUnsigned, kLong, kText, kReal };

struct Mark {
  uint8_t at;  // where the line end or the conversion's '%' stands
  Piece piece;
};

constexpr size_t kMaxMarks = 12;

// The length in the format of a mark's text.
constexpr size_t mark_length(Piece piece) {
  switch (piece) {
    case Piece::kLineEnd: return 1;  // "\n"
    case Piece::kLong: return 3;     // "%ld"
    case Piece::kReal: return 5;     // "%.2lf"
    default: return 2;               // "%%", "%d", "%u", "%s"
  }
}

constexpr Piece conversion_at(std::string_view format, size_t at) {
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

consteval Kind kind_taken_by(Piece conversion) {
  switch (conversion) {
    case Piece::kText: return Kind::kText;
    case Piece::kReal: return Kind::kReal;
    default: return Kind::kInteger;
  }
}

// A format split at its line ends and conversions when it is compiled, so
// that the text between them is copied in whole pieces. A format of more
// marks than a Format holds, or longer than its positions reach, is walked
// character by character instead.
struct MarkedFormat {
  std::string_view text;
  std::array<Mark, kMaxMarks> marks{};
  uint8_t mark_count = 0;
  bool marked = true;
};

}  // namespace text_format_internal

// A format string checked against the kinds of its arguments when the
// program is compiled.
template <typename... Args>
class Format {
 public:
  template <typename Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  consteval Format(const Text& text) {
    using namespace text_format_internal;
    format_.text = text;
    std::string_view view = format_.text;
    constexpr std::array<Kind, sizeof...(Args)> kinds = {kind_of<Args>()...};
    size_t used = 0;
    for (size_t i = 0; i < view.size(); ++i) {
      if (view[i] != '%' && view[i] != '\n') continue;
      Piece piece = view[i] == '\n' ? Piece::kLineEnd : conversion_at(view, i);
      if (piece != Piece::kLineEnd && piece != Piece::kPercent) {
        if (used == kinds.size() || kinds[used] != kind_taken_by(piece))
          format_does_not_fit_its_arguments();
        ++used;
      }
      if (format_.mark_count == kMaxMarks || i > UINT8_MAX) format_.marked = false;
      if (format_.marked) format_.marks[format_.mark_count++] = {static_cast<uint8_t>(i), piece};
      i += mark_length(piece) - 1;
    }
    if (used != kinds.size()) format_does_not_fit_its_arguments();
  }

  const text_format_internal::MarkedFormat& marked() const { return format_; }

 private:
  text_format_internal::MarkedFormat format_;
};

namespace text_format_internal {

// Where formatted text goes: a buffer that is handed on to `out` in large
// pieces; with `dos_line_ends` every "\n" goes in as "\r\n".
struct Sink {
  std::string& out;
  char* buffer;
  size_t capacity;
  size_t& used;
  bool dos_line_ends;
};

void append_formatted(const Sink& sink, const MarkedFormat& format,
                      const Value* values);
void append_text(const Sink& sink, std::string_view text);

}  // namespace text_format_internal

template <typename... Args>
std::string format(Format<std::type_identity_t<Args>...> format,
                   const Args&... args) {
  using namespace text_format_internal;
  const Value values[sizeof...(Args) + 1] = {value_of(args)..., {}};
  std::string text;
  char buffer[512];
  size_t used = 0;
  append_formatted({text, buffer, sizeof buffer, used, false}, format.marked(), values);
  text.append(buffer, used);
  return text;
}

// The text of a DOS text file as a program reads it: every carriage return
// dropped, and nothing from the first Ctrl-Z on.
std::string from_dos_text(std::string_view raw);

// A text being built for a DOS text file. Every "\n" that goes in is stored
// as "\r\n"; the bytes are what the file is to hold.
class DosText {
 public:
  // A literal text.
  void append(Format<> text) { print(text); }

  // A text worked out while the program runs.
  void append_text(std::string_view text) {
    text_format_internal::append_text(sink(), text);
  }

  template <typename... Args>
  void print(Format<std::type_identity_t<Args>...> format, const Args&... args) {
    using namespace text_format_internal;
    const Value values[sizeof...(Args) + 1] = {value_of(args)..., {}};
    append_formatted(sink(), format.marked(), values);
  }

  // Room for `size` bytes in all, so that a text of about that size is
  // built without being moved as it grows.
  void reserve(size_t size) { bytes_.reserve(size); }

  const std::string& bytes() const {
    bytes_.append(pending_, pending_used_);
    pending_used_ = 0;
    return bytes_;
  }

 private:
  text_format_internal::Sink sink() {
    return {bytes_, pending_, sizeof pending_, pending_used_, true};
  }

  // Text goes to pending_ first and on to bytes_ in large pieces.
  mutable std::string bytes_;
  mutable size_t pending_used_ = 0;
  char pending_[4096];
};

#endif  // NORVANE_PLATFORM_TEXT_FORMAT_H_
