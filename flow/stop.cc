/*
 * Both functions throw a Stop by value; with an empty reason the file name is dropped too.
 */
#include "flow/stop.h"

namespace norvane {

void stop(std::string text) { throw Stop{std::move(text), "", ""}; }

void stop_failed(std::string text, const std::string& file, const std::string& reason,
                 std::string advice) {
  throw Stop{std::move(text), reason.empty() ? "" : file + ": " + reason, std::move(advice)};
}

}  // namespace norvane
