#include "platform/text_format.h"

#include <charconv>
#include <cstring>

namespace text_format_internal {

namespace {

// Writes into the sink's buffer through a cursor held in registers, and
// hands the buffer on to the string when it is full.
class Writer {
 public:
  explicit Writer(const Sink& sink)
      : sink_(sink),
        cursor_(sink.buffer + sink.used),
        end_(sink.buffer + sink.capacity) {}
  ~Writer() { sink_.used = static_cast<size_t>(cursor_ - sink_.buffer); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  __attribute__((always_inline)) void put(const char* bytes, size_t size) {
    if (size > static_cast<size_t>(end_ - cursor_)) {
      hand_on();
      if (size > sink_.capacity) {
        sink_.out.append(bytes, size);
        return;
      }
    }
    std::memcpy(cursor_, bytes, size);
    cursor_ += size;
  }

  void line_end() {
    if (sink_.dos_line_ends) {
      put("\r\n", 2);
    } else {
      put("\n", 1);
    }
  }

  // Text that may hold line ends.
  void text(std::string_view text) {
    for (;;) {
      const void* found = std::memchr(text.data(), '\n', text.size());
      if (found == nullptr) break;
      size_t line = static_cast<size_t>(static_cast<const char*>(found) - text.data());
      put(text.data(), line);
      line_end();
      text.remove_prefix(line + 1);
    }
    put(text.data(), text.size());
  }

  template <typename Number, typename... Style>
  void number(Number number, Style... style) {
    // Room for the longest double written with two decimals: 309 digits
    // before the point, the sign, the point and the two decimals.
    constexpr ptrdiff_t kLongest = 320;
    static_assert(kLongest < 512, "every sink's buffer takes a whole number");
    if (end_ - cursor_ < kLongest) hand_on();
    cursor_ = std::to_chars(cursor_, end_, number, style...).ptr;
  }

  // Writes one conversion with its argument. Each whole number is cast to
  // the type printf reads for its conversion, so a wider value keeps only
  // its low bits, as it would there.
  void conversion(Conversion conversion, const Value& value) {
    switch (conversion) {
      case Conversion::kInt:
        number(static_cast<int>(value.integer));
        break;
      case Conversion::kUnsigned:
        number(static_cast<unsigned>(value.integer));
        break;
      case Conversion::kLong:
        number(static_cast<long>(value.integer));
        break;
      case Conversion::kText:
        text(value.text);
        break;
      case Conversion::kReal:
        // Rounded to two decimals from the exact binary value, an exact
        // tie to even, as printf rounds "%.2lf" in the C locale.
        number(value.real, std::chars_format::fixed, 2);
        break;
    }
  }

 private:
  void hand_on() {
    sink_.out.append(sink_.buffer, static_cast<size_t>(cursor_ - sink_.buffer));
    cursor_ = sink_.buffer;
  }

  const Sink& sink_;
  char* cursor_;
  char* const end_;
};

}  // namespace

void append_text(const Sink& sink, std::string_view text) {
  Writer(sink).text(text);
}

void append_formatted(const Sink& sink, std::string_view format,
                      const Prepared& prepared, const Value* values) {
  Writer out(sink);
  if (sink.dos_line_ends && prepared.ready) {
    const char* text = prepared.text.data();
    size_t from = 0;
    for (size_t k = 0; k < prepared.conversion_count; ++k) {
      out.put(text + from, prepared.at[k] - from);
      out.conversion(prepared.conversions[k], values[k]);
      from = prepared.at[k];
    }
    out.put(text + from, prepared.size - from);
    return;
  }
  // Walked as the compiler walked it when it checked the format.
  size_t from = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' && format[i] != '\n') continue;
    out.put(format.data() + from, i - from);
    if (format[i] == '\n') {
      out.line_end();
      from = i + 1;
      continue;
    }
    Spec spec = spec_at(format, i);
    if (spec.converts) {
      out.conversion(spec.conversion, *values++);
    } else {
      out.put("%", 1);
    }
    i += spec.length - 1;
    from = i + 1;
  }
  out.put(format.data() + from, format.size() - from);
}

void format_does_not_fit_its_arguments() {}

}  // namespace text_format_internal

std::string from_dos_text(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    if (c == '\x1a') break;
    if (c != '\r') text.push_back(c);
  }
  return text;
}
