// Runs a parsed adventure: the variables in 16 bits, the statements and
// tests against one aircraft, time passing at every wait and goto. The
// world the adventure sees sits behind ScriptHost, so a subroutine can be
// run on its own against a still aircraft (run_subroutine).
#ifndef NORVANE_FLY_INTERPRETER_H_
#define NORVANE_FLY_INTERPRETER_H_

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fly/geometry.h"
#include "fly/script.h"

namespace norvane {

struct Aircraft {
  double north = 0;       // grid units
  double east = 0;        // grid units
  double altitude = 0;    // feet
  double heading = 0;     // degrees clockwise from north, 0 to below 360
  double course = 0;      // over the ground, the same way; the heading in calm
  int32_t frequency = 0;  // radio, in hundredths; 0 tuned to nothing
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual const Aircraft& aircraft() const = 0;
  virtual void show(const std::string& message, int32_t line) = 0;
  virtual void play(const std::string& clip, int32_t line) = 0;
  // Lets the seconds pass. False when the run is to end here.
  virtual bool pass(double seconds) = 0;
};

enum class Halt {
  kHost,      // the host ended the run
  kEnd,       // control reached the end marker
  kReturned,  // the subroutine that call() started has returned
  kError,     // see Machine::error()
};

class Machine {
 public:
  // `scale`: grid units per distance unit of the cylinder test.
  // `frame_seconds`: the time one goto takes.
  Machine(const Program& program, ScriptHost& host, double scale, double frame_seconds);

  int16_t& variable(uint8_t slot) { return variables_[slot]; }
  const std::array<int16_t, kVariableCount>& variables() const { return variables_; }

  // Runs from the first statement.
  Halt run();
  // Runs the code at `entry` as a gosub would, until its return.
  Halt call(int32_t entry);

  // The instruction to run next, and the message and line of an error.
  int32_t pc() const { return pc_; }
  // The last goto run, -1 before the first: its section is where the
  // adventure was going round.
  int32_t last_goto() const { return last_goto_; }
  const std::string& error() const { return error_; }
  int32_t error_line() const { return error_line_; }

 private:
  Halt execute(bool returns_out);
  bool test(const Instruction& in);
  bool evaluate(const Instruction& in, int16_t* out);
  Halt fail(const Instruction& in, std::string what);

  const Program& program_;
  ScriptHost& host_;
  double scale_;
  double frame_seconds_;
  std::array<int16_t, kVariableCount> variables_ = {};
  std::vector<int32_t> calls_;
  int32_t pc_ = 0;
  int32_t last_goto_ = -1;
  std::string error_;
  int32_t error_line_ = 0;
};

// What a subroutine run on its own did.
struct ScriptEvent {
  enum class Kind { kShow, kPlay };
  Kind kind;
  std::string text;  // the message as shown, or the clip's file name as written
  int32_t line;
  double time;  // seconds from the start of the run
};

struct SubroutineRun {
  bool returned = false;  // false: see error
  std::string error;
  std::vector<ScriptEvent> events;
  std::array<int16_t, kVariableCount> variables = {};

  int16_t value(const std::string& name) const;
};

// Runs the subroutine at `label` (a gosub to it, to its return) with the
// preset variables ({"t", 3}, {"a", 90}), the aircraft standing still as
// given. The adventure's header is not run: every variable not preset
// starts at 0, so a subroutine that relies on the header's b = 10 needs it
// preset. A run that passes an hour of waits and frames without returning
// ends with an error.
SubroutineRun run_subroutine(const Program& program, const std::string& label,
                             const std::map<std::string, int16_t>& preset,
                             const Aircraft& aircraft = {});

}  // namespace norvane

#endif  // NORVANE_FLY_INTERPRETER_H_
