// The outcome of a call that can fail for a reason a person is to be told:
// success, or the reason in the system's own words ("Permission denied",
// "No space left on device"), and whether what was asked for is simply not
// there. Files opened, read, written and replaced report it, and so can a
// parser, with the line and what is wrong in the reason.
#ifndef NORVANE_TEXT_STATUS_H_
#define NORVANE_TEXT_STATUS_H_

#include <string>
#include <utility>

namespace norvane {

class [[nodiscard]] Status {
 public:
  // Succeeded.
  Status() = default;

  static Status failed(std::string reason) { return Status(Kind::kFailed, std::move(reason)); }
  // No such file, or no such directory on its path.
  static Status missing(std::string reason) { return Status(Kind::kMissing, std::move(reason)); }

  bool ok() const { return kind_ == Kind::kOk; }
  bool is_missing() const { return kind_ == Kind::kMissing; }
  // Empty when the call succeeded.
  const std::string& reason() const { return reason_; }

 private:
  enum class Kind { kOk, kFailed, kMissing };
  Status(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}

  Kind kind_ = Kind::kOk;
  std::string reason_;
};

}  // namespace norvane

#endif  // NORVANE_TEXT_STATUS_H_
