#include "platform/console_output.h"

namespace norvane {

namespace {

// Writes all of the bytes, or false when the writer takes no more of them,
// with its reason in `failure`.
bool write_all(ConsoleOutput::Writer writer, std::string_view bytes, std::string* failure) {
  while (!bytes.empty()) {
    size_t wrote = writer(bytes.data(), bytes.size(), failure);
    if (wrote == 0) return false;
    bytes.remove_prefix(wrote);
  }
  return true;
}

}  // namespace

ConsoleOutput::~ConsoleOutput() {
  if (to_device_ && !at_line_start_) pending_.push_back('\n');
  flush();
}

void ConsoleOutput::write(std::string_view text) {
  if (!text.empty()) at_line_start_ = text.back() == '\n';
  pending_.append(text);
}

void ConsoleOutput::flush() {
  std::string failure;
  // Nowhere to show it: the run goes on, and its end says so.
  if (!write_all(to_output_, pending_, &failure) && failure_.ok())
    failure_ = Status::failed(failure.empty() ? "output lost" : failure);
  pending_.clear();
}

void ConsoleOutput::write_error(std::string_view line) {
  flush();
  std::string ignored;
  write_all(to_error_, std::string(line) + "\n", &ignored);
}

}  // namespace norvane
