// Where a text being built goes as it is built: a file being written, or
// anything else that takes bytes piece by piece and may fail to.
#ifndef NORVANE_TEXT_BYTE_SINK_H_
#define NORVANE_TEXT_BYTE_SINK_H_

#include <string_view>

#include "text/status.h"

namespace norvane {

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Takes the bytes after those taken before. Once anything has failed,
  // each call after it gives that first failure again and does nothing.
  virtual Status append(std::string_view bytes) = 0;
};

}  // namespace norvane

#endif  // NORVANE_TEXT_BYTE_SINK_H_
