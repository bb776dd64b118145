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

enum class Conversion : uint8_t { kInt, kUnsigned, kLong, kText, kReal };

// The conversion whose '%' stands at format[at]: its length, '%' included,
// and what it converts; "%%" converts nothing.
struct Spec {
  size_t length;
  bool converts;
  Conversion conversion;
};

constexpr Spec spec_at(std::string_view format, size_t at) {
  std::string_view rest = format.substr(at + 1);
  if (rest.starts_with("%")) return {2, false, Conversion::kText};
  if (rest.starts_with("d")) return {2, true, Conversion::kInt};
  if (rest.starts_with("u")) return {2, true, Conversion::kUnsigned};
  if (rest.starts_with("ld")) return {3, true, Conversion::kLong};
  if (rest.starts_with("s")) return {2, true, Conversion::kText};
  if (rest.starts_with(".2lf")) return {5, true, Conversion::kReal};
  format_does_not_fit_its_arguments();
  return {1, false, Conversion::kText};
}

constexpr Kind kind_taken_by(Conversion conversion) {
  switch (conversion) {
    case Conversion::kText: return Kind::kText;
    case Conversion::kReal: return Kind::kReal;
    default: return Kind::kInteger;
  }
}

// A format made ready for a DOS text when it is compiled: its text with
// each line end already "\r\n" and the conversions taken out, and where
// each conversion's value goes. A format too long for it is walked
// character by character while the program runs.
constexpr size_t kPreparedSize = 192;
constexpr size_t kMaxConversions = 12;

struct Prepared {
  bool ready = false;
  uint8_t size = 0;
  uint8_t conversion_count = 0;
  std::array<uint8_t, kMaxConversions> at{};
  std::array<Conversion, kMaxConversions> conversions{};
  std::array<char, kPreparedSize> text{};
};

}  // namespace text_format_internal

// A format string checked against the kinds of its arguments when the
// program is compiled.
template <typename... Args>
class Format {
 public:
  template <typename Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  consteval Format(const Text& text) : source_(text) {
    using namespace text_format_internal;
    constexpr std::array<Kind, sizeof...(Args)> kinds = {kind_of<Args>()...};
    size_t used = 0;
    size_t size = 0;
    bool fits = true;
    auto keep = [&](char c) {
      if (size == kPreparedSize) fits = false;
      if (fits) prepared_.text[size++] = c;
    };
    for (size_t i = 0; i < source_.size(); ++i) {
      if (source_[i] == '\n') {
        keep('\r');
        keep('\n');
        continue;
      }
      if (source_[i] != '%') {
        keep(source_[i]);
        continue;
      }
      Spec spec = spec_at(source_, i);
      i += spec.length - 1;
      if (!spec.converts) {
        keep('%');
        continue;
      }
      if (used == kinds.size() || kinds[used] != kind_taken_by(spec.conversion))
        format_does_not_fit_its_arguments();
      if (used == kMaxConversions) fits = false;
      if (fits) {
        prepared_.at[used] = static_cast<uint8_t>(size);
        prepared_.conversions[used] = spec.conversion;
      }
      ++used;
    }
    if (used != kinds.size()) format_does_not_fit_its_arguments();
    prepared_.ready = fits;
    prepared_.size = static_cast<uint8_t>(size);
    prepared_.conversion_count = static_cast<uint8_t>(used);
  }

  std::string_view source() const { return source_; }
  const text_format_internal::Prepared& prepared() const { return prepared_; }

 private:
  std::string_view source_;
  text_format_internal::Prepared prepared_;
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

// `format` has been checked against `values`; `prepared` is its DOS form.
void append_formatted(const Sink& sink, std::string_view format,
                      const Prepared& prepared, const Value* values);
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
  append_formatted({text, buffer, sizeof buffer, used, false}, format.source(),
                   format.prepared(), values);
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
    append_formatted(sink(), format.source(), format.prepared(), values);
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
