#include "platform/console_output.h"

ConsoleOutput::~ConsoleOutput() {
  if (to_device_ && !at_line_start_) pending_.push_back('\n');
  flush();
}

void ConsoleOutput::write(std::string_view text) {
  if (!text.empty()) at_line_start_ = text.back() == '\n';
  pending_.append(text);
}

void ConsoleOutput::flush() {
  size_t done = 0;
  while (done < pending_.size()) {
    std::string failure;
    size_t wrote = writer_(pending_.data() + done, pending_.size() - done, &failure);
    if (wrote == 0) {
      // Nowhere to show it: the run goes on, and its end says so.
      if (failure_.empty()) failure_ = failure.empty() ? "output lost" : failure;
      break;
    }
    done += wrote;
  }
  pending_.clear();
}
