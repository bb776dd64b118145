#include "platform/console_posix.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/console_output.h"
#include "text/line_editor.h"
#include "text/line_input.h"

namespace norvane {

namespace {

// Lines of a file descriptor, read in large pieces. On a terminal in line
// mode each read brings one typed line, so nothing typed later is buffered.
class FdLineSource : public StreamLineSource {
 public:
  explicit FdLineSource(int fd) : fd_(fd) {}

 protected:
  size_t read_some(char* buffer, size_t size, Status* failure) override {
    for (;;) {
      ssize_t got = ::read(fd_, buffer, size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) *failure = Status::failed(std::strerror(errno));
      return got > 0 ? static_cast<size_t>(got) : 0;
    }
  }

 private:
  int fd_;
};

// The terminal's settings while a key question or an edited line waits, and
// the ones to put back. The signal handlers read them, so they live outside any object.
struct termios g_saved_settings;
struct termios g_key_settings;
volatile sig_atomic_t g_in_key_mode = 0;

const int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
struct sigaction g_previous_ending[sizeof kEndingSignals / sizeof(int)];
struct sigaction g_previous_tstp;

void on_ending_signal(int signal_number) {
  if (g_in_key_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_settings);
  // The default action takes over once this handler returns and the signal
  // is no longer blocked.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void install_tstp_handler();

void on_tstp(int) {
  int saved_errno = errno;
  if (g_in_key_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_settings);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);
  // Continued: the key question or the line is still waiting.
  install_tstp_handler();
  if (g_in_key_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_key_settings);
  errno = saved_errno;
}

void install_tstp_handler() {
  struct sigaction action = {};
  action.sa_handler = on_tstp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
}

// Whether what was typed before the terminal went into single-key mode
// counts.
enum class TypeAhead { kDrop, kKeep };

// Puts the terminal into single-key mode for one key question or one edited
// line and back again, also when a signal ends or stops the program
// meanwhile.
class KeyMode {
 public:
  explicit KeyMode(TypeAhead type_ahead) {
    active_ = tcgetattr(STDIN_FILENO, &g_saved_settings) == 0;
    if (!active_) return;
    g_key_settings = g_saved_settings;
    g_key_settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    g_key_settings.c_cc[VMIN] = 1;
    g_key_settings.c_cc[VTIME] = 0;
    struct sigaction action = {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    // A signal that the program was started with ignored (SIGHUP under
    // nohup) stays ignored.
    for (size_t i = 0; i < sizeof kEndingSignals / sizeof(int); ++i) {
      sigaction(kEndingSignals[i], nullptr, &g_previous_ending[i]);
      if (g_previous_ending[i].sa_handler != SIG_IGN)
        sigaction(kEndingSignals[i], &action, nullptr);
    }
    sigaction(SIGTSTP, nullptr, &g_previous_tstp);
    install_tstp_handler();
    g_in_key_mode = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_key_settings);
    // Only a key pressed while the question is asked answers it: whatever
    // was typed ahead (the Enter after an earlier key, say) is dropped. A
    // line typed ahead answers the next word questions, as ever.
    if (type_ahead == TypeAhead::kDrop) tcflush(STDIN_FILENO, TCIFLUSH);
  }

  // The terminal's own editing characters, as they were set before.
  EditingKeys editing_keys() const {
    EditingKeys keys;
    keys.erase = static_cast<char>(g_saved_settings.c_cc[VERASE]);
    keys.kill = static_cast<char>(g_saved_settings.c_cc[VKILL]);
    keys.word_erase = static_cast<char>(g_saved_settings.c_cc[VWERASE]);
    keys.end_of_file = static_cast<char>(g_saved_settings.c_cc[VEOF]);
    return keys;
  }

  ~KeyMode() {
    if (!active_) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_settings);
    g_in_key_mode = 0;
    for (size_t i = 0; i < sizeof kEndingSignals / sizeof(int); ++i)
      sigaction(kEndingSignals[i], &g_previous_ending[i], nullptr);
    sigaction(SIGTSTP, &g_previous_tstp, nullptr);
  }

  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  bool active_ = false;
};

// An arrow or function key sends an escape sequence (ESC [ A for the up
// arrow), which a terminal sends in one piece: what follows the escape
// within this time belongs to the same key press.
constexpr char kEscape = '\x1b';
constexpr int kEscapeSequenceMilliseconds = 20;

// Reads and drops whatever arrives on standard input with gaps shorter
// than the time above.
void drop_rest_of_escape_sequence() {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  for (;;) {
    int ready = ::poll(&input, 1, kEscapeSequenceMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char rest[64];
    ssize_t got = ::read(STDIN_FILENO, rest, sizeof rest);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
  }
}

// One write of the bytes to `fd`, tried again when a signal breaks it off.
size_t write_to(int fd, const char* data, size_t size, std::string* failure) {
  for (;;) {
    ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) *failure = std::strerror(errno);
    return wrote > 0 ? static_cast<size_t>(wrote) : 0;
  }
}

size_t write_stdout(const char* data, size_t size, std::string* failure) {
  return write_to(STDOUT_FILENO, data, size, failure);
}

size_t write_stderr(const char* data, size_t size, std::string* failure) {
  return write_to(STDERR_FILENO, data, size, failure);
}

// The lines typed at a terminal that also shows the output, each edited as a
// shell edits its command line, read while the terminal is in single-key
// mode with `keys` its editing characters; the editor shows what is typed,
// as the terminal's echo did. Each line is read a byte at a time, so that
// what is typed after it stays with the terminal for the questions that
// follow.
class EditedLineSource : public LineSource {
 public:
  EditingKeys keys;

  bool next_line(std::string* line) override {
    LineEditor editor(keys);
    LineEditor::State state = LineEditor::State::kEditing;
    for (;;) {
      // The rest of an escape sequence comes at once, or it was the Escape
      // key alone.
      if (state == LineEditor::State::kInSequence) {
        pollfd input = {STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&input, 1, kEscapeSequenceMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
          editor.end_sequence();
          state = LineEditor::State::kEditing;
        }
      }
      char byte = 0;
      ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failure_ = Status::failed(std::strerror(errno));
      if (got <= 0) return false;
      std::string screen;
      state = editor.take(byte, &screen);
      show(screen);
      if (state == LineEditor::State::kLineDone) {
        *line = editor.line();
        return true;
      }
      if (state == LineEditor::State::kEnded) return false;
    }
  }

  Status failure() const override { return failure_; }

 private:
  Status failure_;

  static void show(const std::string& screen) {
    std::string ignored;
    for (size_t at = 0; at < screen.size();) {
      size_t wrote = write_stdout(screen.data() + at, screen.size() - at, &ignored);
      if (wrote == 0) return;
      at += wrote;
    }
  }
};

class PosixConsole : public Console {
 public:
  PosixConsole()
      : output_(write_stdout, write_stderr, isatty(STDOUT_FILENO) == 1),
        source_(STDIN_FILENO),
        terminal_(isatty(STDIN_FILENO) == 1),
        // Lines are edited where the terminal that takes them shows the
        // output too; elsewhere the terminal's own line mode takes them.
        editing_(terminal_ && isatty(STDOUT_FILENO) == 1),
        input_(editing_ ? static_cast<LineSource&>(edited_source_) : source_) {}

  void write(std::string_view text) override { output_.write(text); }
  void flush() override { output_.flush(); }
  Status output_failure() const override { return output_.failure(); }

  void write_error(std::string_view line) override { output_.write_error(line); }

  bool read_word(std::string* word) override {
    if (!editing_) {
      flush();
      return input_.read_word(word);
    }
    // As for a key, the mode is set before the question shows, so that a
    // line typed as soon as it appears is not echoed by the terminal too.
    KeyMode mode(TypeAhead::kKeep);
    edited_source_.keys = mode.editing_keys();
    flush();
    return input_.read_word(word);
  }

  bool read_key(char* key) override {
    if (!terminal_) {
      flush();
      return input_.read_key_line(key);
    }
    // Single-key mode, with the type-ahead dropped, is set before the
    // question shows, so that a key pressed as soon as it appears counts and
    // is not echoed by the terminal as well.
    KeyMode mode(TypeAhead::kDrop);
    flush();
    for (;;) {
      ssize_t got = ::read(STDIN_FILENO, key, 1);
      // The escape stands for the whole sequence: one key, not yes, and
      // not shown.
      if (got == 1 && *key == kEscape) drop_rest_of_escape_sequence();
      if (got == 1) return true;
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) key_failure_ = Status::failed(std::strerror(errno));
      return false;
    }
  }

  Status input_failure() const override {
    return key_failure_.ok() ? input_.failure() : key_failure_;
  }

 private:
  ConsoleOutput output_;
  FdLineSource source_;
  EditedLineSource edited_source_;
  bool terminal_;
  bool editing_;
  Status key_failure_;
  LineInput input_;
};

}  // namespace

std::unique_ptr<Console> make_posix_console() { return std::make_unique<PosixConsole>(); }

}  // namespace norvane
