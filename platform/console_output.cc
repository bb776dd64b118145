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
    size_t wrote = writer_(pending_.data() + done, pending_.size() - done);
    if (wrote == 0) break;  // nowhere to show it; the run goes on
    done += wrote;
  }
  pending_.clear();
}
