/*
 * Turns a failed flush of a stream into a Status that carries errno's words.
 */
#include "platform/output_stream.h"

#include <cerrno>
#include <cstring>

namespace norvane {

Status flush_output(std::ostream& out) {
  if (out.flush()) return {};
  return Status::failed(errno != 0 ? std::strerror(errno) : "output lost");
}

}  // namespace norvane
