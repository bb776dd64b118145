#include "platform/console_posix.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/console_output.h"
#include "text/line_input.h"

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

// The terminal's settings while a key question waits, and the ones to put
// back. The signal handlers read them, so they live outside any object.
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
  // Continued: the key question is still waiting.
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

// Puts the terminal into single-key mode for one key question and back
// again, also when a signal ends or stops the program meanwhile.
class KeyMode {
 public:
  KeyMode() {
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
    // was typed ahead (the Enter after an earlier key, say) is dropped.
    tcflush(STDIN_FILENO, TCIFLUSH);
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

class PosixConsole : public Console {
 public:
  PosixConsole()
      : output_(write_stdout, write_stderr, isatty(STDOUT_FILENO) == 1),
        source_(STDIN_FILENO),
        input_(source_),
        terminal_(isatty(STDIN_FILENO) == 1) {}

  void write(std::string_view text) override { output_.write(text); }
  void flush() override { output_.flush(); }
  std::string output_failure() const override { return output_.failure(); }

  void write_error(std::string_view line) override { output_.write_error(line); }

  bool read_word(std::string* word) override {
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
    KeyMode mode;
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
  LineInput input_;
  bool terminal_;
  Status key_failure_;
};

}  // namespace

std::unique_ptr<Console> make_posix_console() { return std::make_unique<PosixConsole>(); }
