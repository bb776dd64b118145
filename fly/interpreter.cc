#include "fly/interpreter.h"

#include <algorithm>
#include <cmath>

#include "text/text_format.h"

namespace norvane {

namespace {

// A gosub nested deeper than this is taken for a runaway recursion.
constexpr size_t kMaxCallDepth = 256;
// Every loop needs a goto, and a goto takes time: without time passing,
// control only runs forward, through subroutines at most kMaxCallDepth
// deep. A run without time is therefore finite, but subroutines that call
// subroutines several times each can make it astronomically long. Such a
// run is given up after this many statements for each statement of the
// text, far beyond what a straight run through the text needs.
constexpr int64_t kStepsWithoutTimePerStatement = 1000;

// A whole-degree direction 0 to 359 in a range from `from` clockwise to
// `to`, where 0 and 360 both stand for north; a range whose start lies
// above its end passes through north.
bool in_degrees(int32_t value, int32_t from, int32_t to) {
  if (from <= to) return (from <= value && value <= to) || (value == 0 && from <= 360 && 360 <= to);
  return value >= from || value <= to;
}

}  // namespace

Machine::Machine(const Program& program, ScriptHost& host, double scale, double frame_seconds)
    : program_(program), host_(host), scale_(scale), frame_seconds_(frame_seconds) {}

Halt Machine::run() {
  pc_ = 0;
  calls_.clear();
  return execute(false);
}

Halt Machine::call(int32_t entry) {
  pc_ = entry;
  calls_.assign(1, -1);  // the return of the call itself
  return execute(true);
}

Halt Machine::fail(const Instruction& in, std::string what) {
  error_ = std::move(what);
  error_line_ = in.line;
  return Halt::kError;
}

bool Machine::test(const Instruction& in) {
  const Aircraft& plane = host_.aircraft();
  switch (in.test) {
    case Test::kCylinder: {
      double d = distance_between(plane.north, plane.east, in.arg[0], in.arg[1]) / scale_;
      return in.arg[2] <= d && d <= in.arg[3];
    }
    case Test::kCom:
      // 0 is the radio tuned to nothing, which no frequency matches.
      return in.arg[0] != 0 && plane.frequency == in.arg[0];
    case Test::kVarTest: {
      int32_t v = variables_[in.var];
      return in.arg[0] <= v && v <= in.arg[1];
    }
    case Test::kRadial: {
      int16_t d = whole_degrees(direction_from(in.arg[0], in.arg[1], plane.north, plane.east));
      variables_[kResult] = d;
      return in_degrees(d, in.arg[2], in.arg[3]);
    }
    case Test::kHeading:
    case Test::kCourse: {
      int16_t h = whole_degrees(in.test == Test::kHeading ? plane.heading : plane.course);
      variables_[kResult] = h;
      return in_degrees(h, in.arg[0], in.arg[1]);
    }
    case Test::kAltitude: return in.arg[0] <= plane.altitude && plane.altitude <= in.arg[1];
  }
  return false;
}

// Taken from left to right; every step is held in 16 bits, and a division
// truncates toward zero and leaves what it left over in `remainder`. False
// for a division by zero, leaving `out` as it was.
bool Machine::evaluate(const Instruction& in, int16_t* out) {
  int16_t value = 0;
  for (int32_t k = 0; k < in.arg[1]; ++k) {
    const Term& t = program_.terms[static_cast<size_t>(in.arg[0] + k)];
    int32_t operand = t.literal ? t.value : variables_[static_cast<size_t>(t.value)];
    switch (t.op) {
      case '+': value = static_cast<int16_t>(value + operand); break;
      case '-': value = static_cast<int16_t>(value - operand); break;
      case '*': value = static_cast<int16_t>(value * operand); break;
      case '/':
        if (operand == 0) return false;
        variables_[kRemainder] = static_cast<int16_t>(value % operand);
        value = static_cast<int16_t>(value / operand);
        break;
    }
  }
  *out = value;
  return true;
}

Halt Machine::execute(bool returns_out) {
  int64_t steps = 0;
  const std::vector<Instruction>& code = program_.code;
  const int64_t max_steps =
      kStepsWithoutTimePerStatement * static_cast<int64_t>(std::max<size_t>(code.size(), 1000));
  while (true) {
    const Instruction& in = code[static_cast<size_t>(pc_)];
    if (++steps > max_steps)
      return fail(in, printf_text("ran %lld statements without any time passing, in subroutines "
                                  "calling subroutines",
                                  static_cast<long long>(max_steps)));
    int32_t next = pc_ + 1;
    switch (in.op) {
      case Op::kIf:
        if (!test(in)) next = in.target;
        break;
      case Op::kGoto:
        last_goto_ = pc_;
        pc_ = in.target;
        steps = 0;
        if (!host_.pass(frame_seconds_)) return Halt::kHost;
        continue;
      case Op::kGosub:
        if (calls_.size() >= kMaxCallDepth) return fail(in, "gosub nested too deeply");
        calls_.push_back(next);
        next = in.target;
        break;
      case Op::kReturn:
        if (calls_.empty()) return fail(in, "return without gosub");
        next = calls_.back();
        calls_.pop_back();
        if (next < 0 && returns_out) return Halt::kReturned;
        break;
      case Op::kPrint: host_.show(program_.texts[static_cast<size_t>(in.text)], in.line); break;
      case Op::kPrintVar:
        host_.show(
            program_.texts[static_cast<size_t>(in.text)] + std::to_string(variables_[in.var]),
            in.line);
        break;
      case Op::kPlay: host_.play(program_.texts[static_cast<size_t>(in.text)], in.line); break;
      case Op::kWait:
        pc_ = next;
        steps = 0;
        if (!host_.pass(in.arg[0])) return Halt::kHost;
        continue;
      case Op::kSetVar: variables_[in.var] = static_cast<int16_t>(in.arg[0]); break;
      case Op::kAssign:
        if (!evaluate(in, &variables_[in.var])) return fail(in, "division by zero");
        break;
      case Op::kEnd: return Halt::kEnd;
    }
    pc_ = next;
  }
}

int16_t SubroutineRun::value(const std::string& name) const {
  int slot = variable_slot(name);
  return slot < 0 ? 0 : variables[static_cast<size_t>(slot)];
}

namespace {

class StillHost : public ScriptHost {
 public:
  StillHost(const Aircraft& aircraft, std::vector<ScriptEvent>& events)
      : aircraft_(aircraft), events_(events) {}
  const Aircraft& aircraft() const override { return aircraft_; }
  void show(const std::string& message, int32_t line) override {
    events_.push_back({ScriptEvent::Kind::kShow, message, line, clock_});
  }
  void play(const std::string& clip, int32_t line) override {
    events_.push_back({ScriptEvent::Kind::kPlay, clip, line, clock_});
  }
  bool pass(double seconds) override {
    clock_ += seconds;
    return clock_ <= 3600;
  }

 private:
  Aircraft aircraft_;
  std::vector<ScriptEvent>& events_;
  double clock_ = 0;
};

}  // namespace

SubroutineRun run_subroutine(const Program& program, const std::string& label,
                             const std::map<std::string, int16_t>& preset,
                             const Aircraft& aircraft) {
  SubroutineRun out;
  const std::optional<size_t> entry = find_label(program, label);
  if (!entry) {
    out.error = "no label " + label;
    return out;
  }
  StillHost host(aircraft, out.events);
  Machine machine(program, host, 6, 1);
  for (const auto& [name, value] : preset) {
    int slot = variable_slot(name);
    if (slot < 0) {
      out.error = "no variable " + name;
      return out;
    }
    machine.variable(static_cast<uint8_t>(slot)) = value;
  }
  Halt halt = machine.call(static_cast<int32_t>(*entry));
  out.variables = machine.variables();
  out.returned = halt == Halt::kReturned;
  if (halt == Halt::kError)
    out.error = printf_text("line %d: %s", machine.error_line(), machine.error().c_str());
  else if (halt == Halt::kEnd)
    out.error = "reached the end marker without return";
  else if (halt == Halt::kHost)
    out.error = "did not return within an hour";
  return out;
}

}  // namespace norvane
