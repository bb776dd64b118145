#include "platform/console_windows.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/console_output.h"
#include "platform/system_reason_windows.h"
#include "text/line_input.h"

namespace norvane {

namespace {

// Lines of a handle, read in large pieces. In a console window in line
// mode each read brings one typed line, so nothing typed later is buffered.
class HandleLineSource : public StreamLineSource {
 public:
  explicit HandleLineSource(HANDLE handle) : handle_(handle) {}

 protected:
  size_t read_some(char* buffer, size_t size, Status* failure) override {
    // One piece is at most the line buffer, far below what a DWORD holds.
    const DWORD wanted = static_cast<DWORD>(size);
    for (;;) {
      DWORD got = 0;
      if (ReadFile(handle_, buffer, wanted, &got, nullptr)) return got;
      // Ctrl-C breaks off a console read; its handler ends the run meanwhile.
      const DWORD error = GetLastError();
      if (error == ERROR_OPERATION_ABORTED) continue;
      // A pipe whose writer has closed it has simply ended.
      if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF)
        *failure = Status::failed(system_words(error));
      return 0;
    }
  }

 private:
  HANDLE handle_;
};

// The console's input mode while a key question waits, and the one to put
// back. The control handler runs on a thread of its own and reads them, so
// they live outside any object.
HANDLE g_key_input = INVALID_HANDLE_VALUE;
DWORD g_saved_mode = 0;
volatile LONG g_in_key_mode = 0;

BOOL WINAPI on_control_event(DWORD) {
  if (g_in_key_mode) SetConsoleMode(g_key_input, g_saved_mode);
  return FALSE;  // the next handler, the default one, ends the process
}

// Puts the console window into single-key mode for one key question and
// back again, also when Ctrl-C, Ctrl-Break or closing the window ends the
// program meanwhile.
class KeyMode {
 public:
  explicit KeyMode(HANDLE input) {
    active_ = GetConsoleMode(input, &g_saved_mode) != 0;
    if (!active_) return;
    g_key_input = input;
    SetConsoleCtrlHandler(on_control_event, TRUE);
    g_in_key_mode = 1;
    // Keys arrive one by one and unechoed; Ctrl-C stays a control event.
    DWORD key_mode = g_saved_mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
    SetConsoleMode(input, key_mode | ENABLE_PROCESSED_INPUT);
    // Only a key pressed while the question is asked answers it: whatever
    // was typed ahead (the Enter after an earlier key, say) is dropped.
    FlushConsoleInputBuffer(input);
  }

  ~KeyMode() {
    if (!active_) return;
    SetConsoleMode(g_key_input, g_saved_mode);
    g_in_key_mode = 0;
    SetConsoleCtrlHandler(on_control_event, FALSE);
  }

  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  bool active_ = false;
};

// Shift, Ctrl, Alt, the Windows keys and the lock keys are held or
// toggled on the way to a key press and are none of their own.
bool is_modifier(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
  }
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The bytes go out as they are: no line end is translated, in a pipe, a
// file or a console window.
size_t write_handle(DWORD which, const char* data, size_t size, std::string* failure) {
  // A piece of at most 1 GiB fits a DWORD.
  const DWORD piece = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  DWORD wrote = 0;
  if (!WriteFile(GetStdHandle(which), data, piece, &wrote, nullptr)) {
    *failure = system_words(GetLastError());
    return 0;
  }
  return wrote;
}

size_t write_stdout(const char* data, size_t size, std::string* failure) {
  return write_handle(STD_OUTPUT_HANDLE, data, size, failure);
}

size_t write_stderr(const char* data, size_t size, std::string* failure) {
  return write_handle(STD_ERROR_HANDLE, data, size, failure);
}

class WindowsConsole : public Console {
 public:
  WindowsConsole()
      : input_handle_(GetStdHandle(STD_INPUT_HANDLE)),
        output_(write_stdout, write_stderr, is_console(GetStdHandle(STD_OUTPUT_HANDLE))),
        source_(input_handle_),
        input_(source_),
        console_window_(is_console(input_handle_)) {}

  void write(std::string_view text) override { output_.write(text); }
  void flush() override { output_.flush(); }
  Status output_failure() const override { return output_.failure(); }

  void write_error(std::string_view line) override { output_.write_error(line); }

  bool read_word(std::string* word) override {
    flush();
    return input_.read_word(word);
  }

  bool read_key(char* key) override {
    if (!console_window_) {
      flush();
      return input_.read_key_line(key);
    }
    // The question shows only once the keys typed ahead are dropped, so a
    // key pressed as soon as it shows answers it.
    KeyMode mode(input_handle_);
    flush();
    // Key events rather than characters, so that a key with no character
    // (an arrow, a function key) answers too: as a NUL, which is not yes
    // and is not shown.
    for (;;) {
      INPUT_RECORD record;
      DWORD got = 0;
      if (!ReadConsoleInputA(input_handle_, &record, 1, &got)) {
        // Ctrl-C may break off a console read; its handler ends the run
        // meanwhile.
        const DWORD error = GetLastError();
        if (error == ERROR_OPERATION_ABORTED) continue;
        key_failure_ = Status::failed(system_words(error));
        return false;
      }
      if (got != 1 || record.EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
      const char character = event.uChar.AsciiChar;
      // A character typed as Alt and keypad digits comes when Alt is let go.
      const bool alt_code = event.wVirtualKeyCode == VK_MENU && character != 0;
      if (!event.bKeyDown && !alt_code) continue;
      if (character == 0 && is_modifier(event.wVirtualKeyCode)) continue;
      // Enter is a line feed here as on every other console.
      *key = character == '\r' ? '\n' : character;
      return true;
    }
  }

  Status input_failure() const override {
    return key_failure_.ok() ? input_.failure() : key_failure_;
  }

 private:
  HANDLE input_handle_;
  ConsoleOutput output_;
  HandleLineSource source_;
  LineInput input_;
  bool console_window_;
  Status key_failure_;
};

}  // namespace

std::unique_ptr<Console> make_windows_console() { return std::make_unique<WindowsConsole>(); }

}  // namespace norvane
