#include "text/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace norvane {

namespace text_format_internal {

namespace {

// Appends the text with every "\n" as "\r\n".
void append_line_ends(std::string& out, std::string_view text) {
  for (;;) {
    size_t line_end = text.find('\n');
    if (line_end == std::string_view::npos) break;
    out.append(text.substr(0, line_end));
    out.append("\r\n");
    text.remove_prefix(line_end + 1);
  }
  out.append(text);
}

template <typename Number, typename... Style>
void append_number(std::string& out, Number number, Style... style) {
  char digits[kLongestReal];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, number, style...).ptr);
}

}  // namespace

void append_walked(std::string& out, std::string_view format, const Value* values) {
  size_t from = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' && format[i] != '\n') continue;
    out.append(format.substr(from, i - from));
    Piece piece = piece_at(format, i);
    // Each whole number is cast to the type printf reads for its
    // conversion, so a wider value keeps only its low bits, as it would
    // there.
    switch (piece) {
      case Piece::kLineEnd: out.append("\r\n"); break;
      case Piece::kPercent: out.push_back('%'); break;
      case Piece::kInt: append_number(out, static_cast<int>((values++)->integer)); break;
      case Piece::kUnsigned: append_number(out, static_cast<unsigned>((values++)->integer)); break;
      case Piece::kLong: append_number(out, static_cast<long>((values++)->integer)); break;
      case Piece::kText: append_line_ends(out, (values++)->text); break;
      // Rounded to two decimals from the exact binary value, an exact tie
      // to even, as printf rounds "%.2lf" in the C locale.
      case Piece::kReal: append_number(out, (values++)->real, std::chars_format::fixed, 2); break;
    }
    from = i + mark_length(piece);
    i = from - 1;
  }
  out.append(format.substr(from));
}

void format_does_not_fit_its_arguments() {}

}  // namespace text_format_internal

std::string printf_text(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
  va_end(args);
  return text;
}

std::string from_dos_text(std::string_view raw) {
  const void* end_of_text = std::memchr(raw.data(), '\x1a', raw.size());
  if (end_of_text)
    raw = raw.substr(0, static_cast<size_t>(static_cast<const char*>(end_of_text) - raw.data()));
  std::string text;
  text.reserve(raw.size());
  // The pieces between carriage returns go over whole.
  while (!raw.empty()) {
    const void* found = std::memchr(raw.data(), '\r', raw.size());
    size_t piece =
        found ? static_cast<size_t>(static_cast<const char*>(found) - raw.data()) : raw.size();
    text.append(raw.data(), piece);
    raw.remove_prefix(found ? piece + 1 : piece);
  }
  return text;
}

void DosText::hand_on() {
  bytes_.append(pending_, used_);
  used_ = 0;
  if (file_ && bytes_.size() >= kFilePiece) write_out();
}

void DosText::write_out() {
  if (file_status_.ok() && !bytes_.empty()) file_status_ = file_->append(bytes_);
  handed_on_ += bytes_.size();
  bytes_.clear();  // its room is used again for the next piece
}

Status DosText::finish() {
  hand_on();
  if (file_) write_out();
  return file_status_;
}

void DosText::append_text(std::string_view text) {
  hand_on();
  text_format_internal::append_line_ends(bytes_, text);
}

void DosText::put_real(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (const WrittenReal& real : written_reals_) {
    if (real.size != 0 && real.bits == bits) {
      std::memcpy(pending_ + used_, real.text, real.size);
      used_ += real.size;
      return;
    }
  }
  // Rounded to two decimals from the exact binary value, an exact tie to
  // even, as printf rounds "%.2lf" in the C locale. print has made room.
  char* start = pending_ + used_;
  char* end = std::to_chars(start, pending_ + kPending, value, std::chars_format::fixed, 2).ptr;
  size_t size = static_cast<size_t>(end - start);
  used_ += size;
  WrittenReal& kept = written_reals_[next_written_real_];
  if (size <= sizeof kept.text) {
    kept.bits = bits;
    kept.size = static_cast<uint8_t>(size);
    std::memcpy(kept.text, start, size);
    next_written_real_ = (next_written_real_ + 1) % written_reals_.size();
  }
}

}  // namespace norvane
