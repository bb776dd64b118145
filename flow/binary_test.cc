// The built norvane program as its users meet it: under a pseudo-terminal,
// answering like a person, and under a file-size limit.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flow/command_line.h"
#include "testing/child_process.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"

namespace norvane {

namespace {

using Clock = std::chrono::steady_clock;

// The smallest resource the adventure can call.
const std::string kTurnvoc = "turnvoc:\r\n  return\r\n";

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program on the slave side of a pseudo-terminal; the test types on
// the master side and reads what the terminal shows. Between them stands a
// small job-control shell, so that the program runs in a foreground process
// group of its own, as under a real shell, and Ctrl-Z can stop it. The shell
// reports the terminal's settings before the program starts, the program's
// process id and every change of its state on a pipe.
// With `output_file`, the program's standard output goes there instead.
// The program starts with the `ignored` signals ignored, as nohup starts
// it, and runs through the program and options of `through` (strace).
struct TerminalStart {
  std::vector<std::string> arguments;
  std::string output_file;
  std::vector<int> ignored;
  std::vector<std::string> through;
};

class TerminalSession {
 public:
  explicit TerminalSession(const std::string& directory,
                           const std::vector<std::string>& arguments = {},
                           const std::string& output_file = "")
      : TerminalSession(directory, TerminalStart{arguments, output_file, {}, {}}) {}

  TerminalSession(const std::string& directory, const TerminalStart& start) {
    int report[2];
    if (::pipe(report) != 0) return;
    shell_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (shell_ == 0) {
      ::close(report[0]);
      run_shell(directory, start, report[1]);
    }
    ::close(report[1]);
    report_ = report[0];
    if (!read_report(&initial_, 10000) || !read_report(&program_, 10000)) program_ = -1;
    // A descriptor of our own on the terminal, to read its settings.
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
  }

  ~TerminalSession() {
    if (program_ > 0) ::kill(program_, SIGKILL);
    if (shell_ > 0) {
      ::kill(shell_, SIGKILL);
      ::waitpid(shell_, nullptr, 0);
    }
    for (int fd : {slave_, master_, report_})
      if (fd >= 0) ::close(fd);
  }

  bool started() const { return program_ > 0 && slave_ >= 0; }

  void type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads until `text` reaches the screen after everything that earlier
  // waits have seen.
  bool wait_for(const std::string& text, int milliseconds = 10000) {
    auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      size_t found = screen_.find(text, seen_);
      if (found != std::string::npos) {
        seen_ = found + text.size();
        return true;
      }
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || !read_some(static_cast<int>(left))) return false;
    }
  }

  // True when nothing more reaches the screen for a while.
  bool stays_quiet(int milliseconds) {
    size_t before = screen_.size();
    read_some(milliseconds);
    return screen_.size() == before;
  }

  const std::string& screen() const { return screen_; }

  termios settings() const {
    termios now = {};
    tcgetattr(slave_, &now);
    return now;
  }

  // The settings as the shell left them for the program, before it ran.
  const termios& initial_settings() const { return initial_; }

  // True once the terminal's settings differ from `before`, within five
  // seconds.
  bool settings_leave(const termios& before) const {
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (same_settings(settings(), before) && Clock::now() < deadline) ::usleep(10000);
    return !same_settings(settings(), before);
  }

  // The program's next change of state, as waitpid gives it; -1 when none
  // comes in time.
  int next_status() {
    int status = -1;
    if (!read_report(&status, 10000)) return -1;
    if (!WIFSTOPPED(status)) program_ = -1;
    return status;
  }

  void resume() { ::kill(program_, SIGCONT); }
  void send(int signal_number) { ::kill(program_, signal_number); }

 private:
  bool read_some(int milliseconds) {
    pollfd p = {master_, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    screen_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  [[noreturn]] static void run_shell(const std::string& directory, const TerminalStart& start,
                                     int report) {
    termios initial = {};
    tcgetattr(STDIN_FILENO, &initial);
    if (::write(report, &initial, sizeof initial) < 0) ::_exit(1);
    pid_t program = ::fork();
    if (program == 0) {
      rlimit no_core = {0, 0};  // SIGQUIT would leave a core file
      ::setrlimit(RLIMIT_CORE, &no_core);
      ::setpgid(0, 0);
      ::signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, ::getpid());
      ::signal(SIGTTOU, SIG_DFL);
      if (::chdir(directory.c_str()) != 0) ::_exit(126);
      if (!start.output_file.empty() && !std::freopen(start.output_file.c_str(), "w", stdout))
        ::_exit(126);
      for (int signal_number : start.ignored) ::signal(signal_number, SIG_IGN);
      std::vector<char*> argv;
      for (const std::string& part : start.through) argv.push_back(const_cast<char*>(part.c_str()));
      argv.push_back(const_cast<char*>(NORVANE_BINARY));
      for (const std::string& argument : start.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::setpgid(program, program);
    if (::write(report, &program, sizeof program) < 0) ::_exit(1);
    for (;;) {
      int status = 0;
      if (::waitpid(program, &status, WUNTRACED) < 0) ::_exit(0);
      if (::write(report, &status, sizeof status) < 0) ::_exit(1);
      if (!WIFSTOPPED(status)) ::_exit(0);
    }
  }

  template <typename T>
  bool read_report(T* value, int milliseconds) {
    pollfd p = {report_, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return false;
    return ::read(report_, value, sizeof *value) == static_cast<ssize_t>(sizeof *value);
  }

  int master_ = -1;
  int slave_ = -1;
  int report_ = -1;
  pid_t shell_ = -1;
  pid_t program_ = -1;
  termios initial_ = {};
  std::string screen_;
  size_t seen_ = 0;
};

TEST(TerminalTest, KeysAreSinglePressesAndEnterMeansNo) {
  TempDir dir;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  termios before = session.initial_settings();
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("ord\r");
  ASSERT_TRUE(session.wait_for("Do you want digitized speech in your adventure file? "))
      << session.screen();
  // Single-key mode is on by the time the question shows.
  EXPECT_FALSE(same_settings(session.settings(), before));
  // The line end after the name does not answer the question.
  EXPECT_TRUE(session.stays_quiet(300)) << session.screen();
  // Enter is no: nothing is echoed and the adventure has no speech.
  session.type("\r");
  ASSERT_TRUE(session.wait_for("Variation is -3 degrees."));
  EXPECT_NE(session.screen().find("adventure file? \r\nVariation"), std::string::npos);
  ASSERT_TRUE(session.wait_for("\t267\t177\t357\r\n"));
  int status = session.next_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_bytes(dir.path("ord.aaf")), example_adventure("ord.aaf"));
}

// A run with the name and the speech answer given reads, on the terminal,
// exactly as the run whose keys are typed, and asks nothing.
TEST(TerminalTest, GivenAnswersShowAsTyped) {
  std::string screens[2];
  for (int given = 0; given < 2; ++given) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    std::ofstream(dir.path("VOC.RSC"), std::ios::binary) << kTurnvoc;
    TerminalSession session(dir.path(), given ? std::vector<std::string>{"--speech", "ord"}
                                              : std::vector<std::string>{});
    ASSERT_TRUE(session.started());
    if (!given) {
      ASSERT_TRUE(session.wait_for("Enter input filename: "));
      session.type("ord\r");
      ASSERT_TRUE(session.wait_for("adventure file? ")) << session.screen();
      session.type("y");
    }
    ASSERT_TRUE(session.wait_for("\t267\t177\t357\r\n")) << session.screen();
    int status = session.next_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(file_bytes(dir.path("ord.aaf")), kTurnvoc + example_adventure("ord_speech.aaf"));
    screens[given] = session.screen();
  }
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_NE(screens[1].find("Enter input filename: ord\r\n\r\nDo you want digitized speech "
                            "in your adventure file? y\r\nVariation"),
            std::string::npos)
      << screens[1];
}

TEST(TerminalTest, RestOfALineWaitsAndSignalsRestoreTheTerminal) {
  TempDir dir;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  termios before = session.initial_settings();
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("new O'hare\r");
  ASSERT_TRUE(session.wait_for("Do you wish to create it? "));
  session.type("y");  // one key, no Enter, echoed by the program
  ASSERT_TRUE(session.wait_for("y\r\n\r\nIs there a control tower"));
  session.type("y");
  // The word typed after the name answers the first word question.
  ASSERT_TRUE(session.wait_for("(eg: O'hare): Enter O'hare tower or unicom radio frequency: "));
  session.type("120.75\rChicago\r124.35\r");
  ASSERT_TRUE(session.wait_for("Is this correct? "));
  EXPECT_FALSE(same_settings(session.settings(), before));  // single-key mode

  // Stopped at the key question: the terminal is as before while stopped,
  // and single-key mode comes back when the program goes on.
  session.type("\x1a");
  int status = session.next_status();
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(same_settings(session.settings(), before));
  session.resume();
  EXPECT_TRUE(session.settings_leave(before));
  session.type("y");
  ASSERT_TRUE(session.wait_for("y\r\n\r\nEnter airport NORTH coordinate: "));
  session.type("21000\r40000\r");
  ASSERT_TRUE(session.wait_for("Is this correct? "));

  // Interrupted at a key question: the terminal is as it was before.
  session.type("\x03");
  status = session.next_status();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(same_settings(session.settings(), before));
}

// The Enter typed after a key answer does not answer the next key question.
TEST(TerminalTest, TypeAheadDoesNotAnswerAKeyQuestion) {
  TempDir dir;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("new\r");
  ASSERT_TRUE(session.wait_for("Do you wish to create it? "));
  session.type("y\r");
  ASSERT_TRUE(session.wait_for("y\r\n\r\nIs there a control tower at this airport? "));
  EXPECT_TRUE(session.stays_quiet(300)) << session.screen();
  session.type("n");
  ASSERT_TRUE(session.wait_for("n\r\n\r\nEnter airport name (eg: O'hare): ")) << session.screen();
}

// An arrow or function key at a key question is one key that is not yes:
// nothing is shown, and no part of its escape sequence reaches the next
// answer.
TEST(TerminalTest, ArrowAndFunctionKeysAreOneKey) {
  TempDir dir;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("new\r");
  ASSERT_TRUE(session.wait_for("Do you wish to create it? "));
  session.type("y");
  ASSERT_TRUE(session.wait_for("y\r\n\r\nIs there a control tower at this airport? "));
  session.type("\x1b[A");  // up arrow
  ASSERT_TRUE(session.wait_for("Enter airport name (eg: O'hare): "));
  session.type("Foo\r");
  ASSERT_TRUE(session.wait_for("Enter Foo tower or unicom radio frequency: ")) << session.screen();
  session.type("120.75\rChicago\r124.35\r");
  ASSERT_TRUE(session.wait_for("Is this correct? "));
  session.type("\x1b[15~");  // F5
  ASSERT_TRUE(session.wait_for("Enter airport name (eg: O'hare): "));
  session.type("Bar\r");
  ASSERT_TRUE(session.wait_for("Enter Bar tower or unicom radio frequency: ")) << session.screen();
  session.type("120.75\rChicago\r124.35\r");
  ASSERT_TRUE(session.wait_for("Is this correct? "));
  session.type("\x1bOP");  // F1, as some terminals send it
  ASSERT_TRUE(session.wait_for("Enter airport name (eg: O'hare): "));
  const std::string& screen = session.screen();
  for (const char* shown :
       {"at this airport? \r\n\r\nEnter airport name (eg: O'hare): Foo\r\nEnter Foo",
        "Foo tower or unicom:  120.75\r\n\r\nIs this correct? \r\n\r\nEnter airport name (eg: "
        "O'hare): Bar\r\nEnter Bar",
        "Bar tower or unicom:  120.75\r\n\r\nIs this correct? \r\n\r\nEnter airport name"})
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
}

// A word answer is edited as a shell edits its command line: a left arrow
// and a letter put in give the name as meant, and the rest of a line still
// answers the next questions.
TEST(TerminalTest, WordAnswersAreEditedAsInAShell) {
  TempDir dir;
  std::ofstream(dir.path("kestrel.app"), std::ios::binary) << kExampleFile;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("kestrl\x1b[De\r");
  ASSERT_TRUE(
      session.wait_for("kestrl\bel\bl\r\n\r\nDo you want digitized speech in your adventure "
                       "file? "))
      << session.screen();
  session.type("n");
  ASSERT_TRUE(session.wait_for("\t267\t177\t357\r\n")) << session.screen();
  int status = session.next_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_bytes(dir.path("kestrel.aaf")), example_adventure("ord.aaf"));
}

// Letters of more than one byte go in and out whole: Backspace and Delete
// take one character, Ctrl-W the blanks before the cursor and then the
// word, as a shell does. The answer that is left opens kestrel.app.
TEST(TerminalTest, LettersOfMoreThanOneByteAreEditedWhole) {
  const std::string back7(7, '\b');
  const struct {
    const char* what;
    std::string keys;
    std::string shown;  // after the prompt
  } cases[] = {
      {"Backspace after a two-byte letter", "kestrel\xc3\xbc\x7f\r", "kestrel\xc3\xbc\b \b\r\n"},
      {"Backspace after a three-byte letter", "kestrel\xe2\x82\xac\x7f\r",
       "kestrel\xe2\x82\xac\b \b\r\n"},
      {"Delete on a two-byte letter", "kestrel\xc3\xa9\x1b[D\x1b[3~\r", "kestrel\xc3\xa9\b \b\r\n"},
      {"Delete on a two-byte letter inside the word",
       "kestr\xc3\xa9"
       "el\x1b[D\x1b[D\x1b[D\x1b[3~\r",
       "kestr\xc3\xa9"
       "el\b\b\bel \b\b\bel\r\n"},
      {"Ctrl-W after a word and a blank", "Z\xc3\xbcrich \x17kestrel\r",
       "Z\xc3\xbcrich " + back7 + std::string(7, ' ') + back7 + "kestrel\r\n"},
      {"Ctrl-W after a word and two blanks",
       "gr\xc3\xbc\xc3\x9f"
       "e  \x17kestrel\r",
       "gr\xc3\xbc\xc3\x9f"
       "e  " +
           back7 + std::string(7, ' ') + back7 + "kestrel\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::ofstream(dir.path("kestrel.app"), std::ios::binary) << kExampleFile;
    TerminalSession session(dir.path());
    ASSERT_TRUE(session.started()) << c.what;
    ASSERT_TRUE(session.wait_for("Enter input filename: ")) << c.what;
    session.type(c.keys);
    EXPECT_TRUE(session.wait_for(c.shown + "\r\nDo you want digitized speech in your adventure "
                                           "file? "))
        << c.what << ": " << session.screen();
  }
}

TEST(TerminalTest, EditingKeysAtWordQuestions) {
  TempDir dir;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  termios before = session.initial_settings();
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  // Home, Delete, End and a backspace; then a second word for the next
  // question, typed ahead on the same line.
  session.type("xnew\x1b[H\x1b[3~\x1b[Fs\x7f O'hxare\x1b[D\x1b[D\x1b[D\x7f\r");
  ASSERT_TRUE(session.wait_for("Do you wish to create it? ")) << session.screen();
  session.type("y");
  ASSERT_TRUE(session.wait_for("Is there a control tower at this airport? "));
  session.type("y");
  ASSERT_TRUE(session.wait_for("(eg: O'hare): Enter O'hare tower or unicom radio frequency: "))
      << session.screen();
  // Interrupted while a line is edited: the terminal is as it was before.
  session.type("12");
  ASSERT_TRUE(session.wait_for("12"));
  session.type("\x03");
  int status = session.next_status();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(same_settings(session.settings(), before));
  EXPECT_TRUE(dir.entries().empty());
}

// On a terminal a run that stops in the middle of a line ends that line.
TEST(TerminalTest, ShellPromptStartsOnItsOwnLine) {
  TempDir dir;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("new\r");
  ASSERT_TRUE(session.wait_for("Do you wish to create it? "));
  session.type("n");
  int status = session.next_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  session.stays_quiet(300);
  EXPECT_TRUE(session.screen().ends_with("create it? n\r\n")) << session.screen();
}

// With a terminal for the keys and standard output into a file, a run that
// stops in the middle of a line leaves the file as written: the line end
// for the shell's prompt is the terminal's alone.
TEST(TerminalTest, OutputIntoAFileGetsNoClosingLineEnd) {
  TempDir dir, outputs;
  TerminalSession session(dir.path(), {}, outputs.path("out"));
  ASSERT_TRUE(session.started());
  termios before = session.initial_settings();
  session.type("new\r");
  ASSERT_TRUE(session.settings_leave(before));
  session.type("n");
  int status = session.next_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string out = file_bytes(outputs.path("out"));
  EXPECT_TRUE(out.ends_with("Do you wish to create it? n")) << out;
}

// Every signal that ends the program at a key question leaves the terminal
// as it was before.
TEST(TerminalTest, EndingSignalsRestoreTheTerminal) {
  for (int signal_number : {SIGHUP, SIGTERM, SIGQUIT, SIGINT}) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    TerminalSession session(dir.path());
    ASSERT_TRUE(session.started());
    termios before = session.initial_settings();
    ASSERT_TRUE(session.wait_for("Enter input filename: "));
    session.type("ord\r");
    ASSERT_TRUE(session.wait_for("adventure file? "));
    ASSERT_TRUE(session.settings_leave(before)) << signal_number;
    session.send(signal_number);
    int status = session.next_status();
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_TRUE(same_settings(session.settings(), before)) << signal_number;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.app"});
  }
}

// Started with SIGHUP ignored, as under nohup, the program keeps it
// ignored at a key question too, and goes on when it comes.
TEST(TerminalTest, IgnoredHangupStaysIgnoredAtAKeyQuestion) {
  TempDir dir;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  TerminalSession session(dir.path(), TerminalStart{{}, "", {SIGHUP}, {}});
  ASSERT_TRUE(session.started());
  termios before = session.initial_settings();
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("ord\r");
  ASSERT_TRUE(session.wait_for("adventure file? "));
  ASSERT_TRUE(session.settings_leave(before));
  session.send(SIGHUP);
  EXPECT_TRUE(session.stays_quiet(200)) << session.screen();
  session.type("n");
  ASSERT_TRUE(session.wait_for("\t267\t177\t357\r\n")) << session.screen();
  int status = session.next_status();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_bytes(dir.path("ord.aaf")), example_adventure("ord.aaf"));
}

std::string strace_program();

// Single-key mode is set, and the keys typed ahead dropped, before the key
// question is written, so that a key pressed as soon as it shows answers
// it: in the order of the program's system calls, not by a race.
TEST(TerminalTest, KeyModeIsSetBeforeTheQuestionIsWritten) {
  const std::string strace = strace_program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  TempDir dir, outputs;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  const std::string trace = outputs.path("trace");
  TerminalSession session(
      dir.path(),
      TerminalStart{{}, "", {}, {strace, "-o", trace, "-s", "256", "-e", "trace=ioctl,write"}});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("Enter input filename: "));
  session.type("ord\r");
  ASSERT_TRUE(session.wait_for("adventure file? "));
  session.type("n");
  ASSERT_TRUE(session.wait_for("\t267\t177\t357\r\n")) << session.screen();
  session.next_status();
  std::istringstream lines(file_bytes(trace));
  std::vector<std::string> calls;  // from the name on
  for (std::string line; std::getline(lines, line);)
    if (!calls.empty() || line.find("Enter input filename: ") != std::string::npos)
      calls.push_back(line);
  auto first = [&](const std::string& text) {
    return std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
      return call.find(text) != std::string::npos;
    });
  };
  const auto question = first("adventure file? \"");
  ASSERT_NE(question, calls.end()) << file_bytes(trace);
  // The first change of the settings that leaves canonical input off.
  const auto key_mode = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    const size_t flags = call.find("c_lflag=");
    return call.find("TCSETS") != std::string::npos && flags != std::string::npos &&
           call.substr(flags, call.find(',', flags) - flags).find("ICANON") == std::string::npos;
  });
  const auto dropped = first("TCFLSH");
  EXPECT_LT(key_mode, question) << file_bytes(trace);
  EXPECT_LT(dropped, question) << file_bytes(trace);
  EXPECT_EQ(question->rfind("write(1, ", 0), 0u) << *question;
}

struct Finished {
  int status = -1;     // as ChildRun has it
  std::string output;  // standard output
  std::string errors;  // standard error
};

// A test run as root runs the program as a user other than root by handing
// the directory to the unprivileged user "nobody" and running the program
// as that user, so that file permissions apply to it.
constexpr uid_t kNobody = 65534;

enum class User { kSame, kNotRoot };

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// How a run is made, beyond its directory and its script.
struct How {
  rlim_t file_size_limit = RLIM_INFINITY;
  User user = User::kSame;
  std::string output_to;             // standard output to this file ("/dev/full")
  std::vector<std::string> through;  // a program the run goes through: strace and its options
  std::vector<std::string> arguments;
  rlim_t memory_limit = RLIM_INFINITY;
  std::string input_from;  // standard input from this file instead of the script
};

// Runs the program with a script on standard input, as `how` says.
Finished run_limited(const std::string& directory, const std::string& script, How how = {}) {
  bool drop = how.user == User::kNotRoot && ::geteuid() == 0;
  if (drop && ::chown(directory.c_str(), kNobody, kNobody) != 0) return {};
  // The build tree may lie where "nobody" cannot reach it: that user runs a
  // copy of the program from a directory of its own.
  TempDir programs;
  std::string program = NORVANE_BINARY;
  if (drop) {
    program = programs.path("norvane");
    std::error_code failed;
    std::filesystem::copy_file(NORVANE_BINARY, program, failed);
    if (failed || ::chown(programs.path().c_str(), kNobody, kNobody) != 0) return {};
  }
  TempDir outputs;
  const std::string error_path = outputs.path("errors");
  ChildSetup setup;
  setup.input = script;
  setup.directory = directory;
  setup.in_child = [&] {
    // The program must ignore SIGXFSZ itself.
    ::signal(SIGXFSZ, SIG_DFL);
    // A run that hangs ends by SIGALRM. Under the sanitizers the leak check
    // cannot work under strace, and their shadow memory takes no limit.
    ::alarm(20);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    rlimit limit = {how.file_size_limit, how.file_size_limit};
    const rlim_t memory_limit = kSanitized ? RLIM_INFINITY : how.memory_limit;
    rlimit memory = {memory_limit, memory_limit};
    rlimit no_core = {0, 0};  // SIGQUIT would leave a core file
    return std::freopen(error_path.c_str(), "w", stderr) != nullptr &&
           (how.output_to.empty() || std::freopen(how.output_to.c_str(), "w", stdout)) &&
           (how.input_from.empty() || std::freopen(how.input_from.c_str(), "r", stdin)) &&
           ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && ::setrlimit(RLIMIT_AS, &memory) == 0 &&
           ::setrlimit(RLIMIT_CORE, &no_core) == 0 &&
           (!drop ||
            (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0));
  };
  std::vector<std::string> argv = how.through;
  argv.push_back(program);
  argv.insert(argv.end(), how.arguments.begin(), how.arguments.end());
  ChildRun run = run_child(argv, setup);
  return {run.status, run.output, file_bytes(error_path)};
}

// strace, for the tests that watch or interrupt the program's system calls;
// "" where it is not installed.
std::string strace_program() {
  for (const char* path : {"/usr/bin/strace", "/bin/strace", "/usr/local/bin/strace"})
    if (::access(path, X_OK) == 0) return path;
  return "";
}

mode_t mode_of(const std::string& path) {
  struct stat info = {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

TEST(BinaryTest, FullDiskKeepsTheEarlierAdventure) {
  TempDir dir;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  std::ofstream(dir.path("ord.aaf"), std::ios::binary) << "earlier";
  How full;
  full.file_size_limit = 4096;
  Finished run = run_limited(dir.path(), "ord\nn\n", full);
  EXPECT_EQ(run.status, 1);
  const std::string tail = "\t267\t177\t357\n\nError writing ord.aaf.\nStop.\n";
  EXPECT_TRUE(run.output.ends_with(tail)) << run.output;
  EXPECT_EQ(run.errors, "norvane: ord.aaf: File too large\n");
  EXPECT_EQ(file_bytes(dir.path("ord.aaf")), "earlier");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "ord.app"}));
}

TEST(BinaryTest, BaseNameInAMissingDirectory) {
  TempDir dir;
  Finished run = run_limited(dir.path(), "no/ord\ny\n");
  EXPECT_EQ(run.status, 1);
  const std::string tail =
      "File no/ord.app does not exist.  Do you wish to create it? y\n"
      "Cannot create no/ord.app.\nStop.\n";
  EXPECT_TRUE(run.output.ends_with(tail)) << run.output;
  EXPECT_EQ(run.errors, "norvane: no/ord.app: No such file or directory\n");
  EXPECT_TRUE(dir.entries().empty());
}

// An interrupted dialogue leaves no description; an existing description
// that cannot be read and a target that may not be written are left alone.
TEST(BinaryTest, FilesTheRunMayNotTouch) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // before the run, and after it
    const char* locked;                        // given the mode below, or nullptr
    mode_t mode;
    const char* script;
    User user;
    std::string tail;  // the end of the console text
    const char* errors;
  } cases[] = {
      {"an interrupted dialogue",
       {},
       nullptr,
       0,
       "new\ny\ny\nFoo\n",
       User::kSame,
       "\nInput ended.\nStop.\n",
       ""},
      {"a description that cannot be read",
       {{"ord.app", kExampleFile}},
       "ord.app",
       0,
       "ord\ny\ny\n",
       User::kNotRoot,
       "Enter input filename: \nDo you want digitized speech in your adventure file? y\n"
       "Description file ord.app cannot be read.\nStop.\n",
       "norvane: ord.app: Permission denied\n"},
      {"an adventure that may not be written",
       {{"ord.app", kExampleFile}, {"ord.aaf", "earlier"}},
       "ord.aaf",
       0444,
       "ord\nn\n",
       User::kNotRoot,
       "27 267\n\nCannot create ord.aaf.\nStop.\n",
       "norvane: ord.aaf: Permission denied\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [name, bytes] : c.files)
      std::ofstream(dir.path(name), std::ios::binary) << bytes;
    if (c.locked) {
      ASSERT_EQ(::chmod(dir.path(c.locked).c_str(), c.mode), 0) << c.what;
    }
    How how;
    how.user = c.user;
    Finished run = run_limited(dir.path(), c.script, how);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_TRUE(run.output.ends_with(c.tail)) << c.what << ":\n" << run.output;
    EXPECT_EQ(run.errors, c.errors) << c.what;
    std::map<std::string, std::string> after;
    for (const std::string& name : dir.entries()) after[name] = file_bytes(dir.path(name));
    EXPECT_EQ(after, c.files) << c.what;
  }
}

// A file copied from DOS is found whatever its letter case: the
// description, the adventure it replaces and the speech resource, each
// with one file that matches ignoring case, none and two.
TEST(BinaryTest, FilesAreFoundWhateverTheirLetterCase) {
  const std::string adventure = example_adventure("ord.aaf");
  const std::string resource = "turnvoc:\r\n  return\r\n";
  const std::string speech = resource + example_adventure("ord_speech.aaf");
  const std::string created = "File ord.app does not exist.  Do you wish to create it? n";
  const std::string no_resource = "27 267\nCan find VOC.RSC resource file.\nStop.";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // before the run
    const char* script;
    int status;
    std::string tail;                          // the end of the console text
    std::map<std::string, std::string> after;  // every file after the run
  } cases[] = {
      {"description, one match",
       {{"ORD.APP", kExampleFile}},
       "ord\nn\n",
       0,
       "\t267\t177\t357\n",
       {{"ORD.APP", kExampleFile}, {"ord.aaf", adventure}}},
      {"description, none",
       {{"ord.ap", kExampleFile}},
       "ord\nn\n",
       1,
       created,
       {{"ord.ap", kExampleFile}}},
      {"description, two",
       {{"ORD.APP", kExampleFile}, {"Ord.App", kExampleFile}},
       "ord\nn\n",
       1,
       created,
       {{"ORD.APP", kExampleFile}, {"Ord.App", kExampleFile}}},
      {"description, two with the exact name",
       {{"ORD.APP", "damaged"}, {"ord.app", kExampleFile}},
       "ord\nn\n",
       0,
       "\t267\t177\t357\n",
       {{"ORD.APP", "damaged"}, {"ord.app", kExampleFile}, {"ord.aaf", adventure}}},
      {"adventure, one match",
       {{"ord.app", kExampleFile}, {"Ord.AAF", "earlier"}},
       "ord\nn\n",
       0,
       "\t267\t177\t357\n",
       {{"ord.app", kExampleFile}, {"Ord.AAF", adventure}}},
      {"adventure, none",
       {{"ord.app", kExampleFile}},
       "ord\nn\n",
       0,
       "\t267\t177\t357\n",
       {{"ord.app", kExampleFile}, {"ord.aaf", adventure}}},
      {"adventure, two",
       {{"ord.app", kExampleFile}, {"ORD.AAF", "earlier"}, {"Ord.aaf", "earlier"}},
       "ord\nn\n",
       0,
       "\t267\t177\t357\n",
       {{"ord.app", kExampleFile},
        {"ORD.AAF", "earlier"},
        {"Ord.aaf", "earlier"},
        {"ord.aaf", adventure}}},
      {"resource, one match",
       {{"ord.app", kExampleFile}, {"voc.rsc", resource}},
       "ord\ny\n",
       0,
       "\t267\t177\t357\n",
       {{"ord.app", kExampleFile}, {"voc.rsc", resource}, {"ord.aaf", speech}}},
      {"resource, none",
       {{"ord.app", kExampleFile}, {"VOC.RS", resource}},
       "ord\ny\n",
       1,
       no_resource,
       {{"ord.app", kExampleFile}, {"VOC.RS", resource}}},
      {"resource, two",
       {{"ord.app", kExampleFile}, {"voc.rsc", resource}, {"Voc.Rsc", resource}},
       "ord\ny\n",
       1,
       no_resource,
       {{"ord.app", kExampleFile}, {"voc.rsc", resource}, {"Voc.Rsc", resource}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [name, bytes] : c.files)
      std::ofstream(dir.path(name), std::ios::binary) << bytes;
    Finished run = run_limited(dir.path(), c.script);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_TRUE(run.output.ends_with(c.tail)) << c.name << ":\n" << run.output;
    std::map<std::string, std::string> after;
    for (const std::string& name : dir.entries()) after[name] = file_bytes(dir.path(name));
    EXPECT_EQ(after, c.after) << c.name;
  }
}

// A new user's dialogue with an ILS and a VOR to runway 9, entered out of
// order of heading: the number is asked again, the description holds the
// approaches in order of heading, and norvane-fly parses the adventure.
TEST(BinaryTest, DialogueGivesAnAdventureThatNorvaneFlyTakes) {
  TempDir dir;
  Finished run =
      run_limited(dir.path(),
                  "two\ny\ny\nAlpha\n118.1\nBeta\n119.2\ny\n30000\n30000\ny\n0\ny\n"
                  "3000\n2000\ny\n3\ny\n27\n270\nILS\n9\n90\nILS\n9\n18\n91\nVOR\ny\nn\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("ILS, LOC, VOR, or NDB approach? \nEnter runway number: There is an "
                            "approach to runway 9 already.\nRe-enter runway number: Enter "
                            "runway/approach heading: ILS"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\nRunway 9:  ILS heading 90 degrees.\nRunway 18:  VOR heading 91 "
                            "degrees.\nRunway 27:  ILS heading 270 degrees.\n\nIs this correct? y"),
            std::string::npos)
      << run.output;
  const std::string description = file_bytes(dir.path("two.app"));
  const std::string approaches = "0\r\n3\r\n9 90 1\r\n18 91 3\r\n27 270 1\r\n";
  ASSERT_GE(description.size(), approaches.size());
  EXPECT_EQ(description.substr(description.size() - approaches.size()), approaches);

  // Status 2 and a diagnostic naming two.aaf would mean the text does not
  // parse; 1 only that some flights are not cleared to land.
  ChildSetup setup;
  setup.directory = dir.path();
  setup.with_errors = true;
  ChildRun fly = run_child({NORVANE_FLY_BINARY, "two"}, setup);
  EXPECT_TRUE(fly.status == 0 || fly.status == 1) << fly.status << "\n" << fly.output;
  EXPECT_EQ(fly.output.find("two.aaf:"), std::string::npos) << fly.output;
  EXPECT_NE(fly.output.find("\nVerdict: "), std::string::npos) << fly.output;
}

// The built program with the arguments and no input.
Finished run_with_arguments(const std::string& directory, std::vector<std::string> arguments) {
  How how;
  how.arguments = std::move(arguments);
  return run_limited(directory, "", how);
}

// norvane --practice standard at the example and at an airport whose
// runways' true headings lie 18 degrees off their numbers: norvane-fly
// clears every flight, in calm and in the default wind, and observes no
// steep intercept, no join inside the approach gate, no landing clearance
// before the final and no assignment unheard, all of which it observes in
// the historic practice at the example.
TEST(BinaryTest, StandardPracticeFliesByTheStandard) {
  AirportDescription off = example_airport();
  off.variation = 12;
  off.runway_count = 2;
  off.runways[0] = {.number = 9, .magnetic_heading = 96, .type = kIls};    // true 108
  off.runways[1] = {.number = 27, .magnetic_heading = 240, .type = kLoc};  // true 252
  DosText off_file;
  write_description(off_file, off);
  // What norvane-fly observes of the historic practice at the example (its
  // joins lie outside the gate there).
  const std::vector<std::string> historic = {"meets it at", "before the final is joined",
                                             "never heard"};
  struct Case {
    const char* name;
    std::string description;
    const char* practice;
    std::vector<std::string> observed;
  } cases[] = {{"ord", kExampleFile, "standard", {}},
               {"off", off_file.bytes(), "standard", {}},
               {"ord", kExampleFile, "document", historic}};
  for (const Case& c : cases) {
    TempDir dir;
    std::ofstream(dir.path(std::string(c.name) + ".app"), std::ios::binary) << c.description;
    Finished norvane =
        run_with_arguments(dir.path(), {"--no-speech", "--practice", c.practice, c.name});
    ASSERT_EQ(norvane.status, 0) << norvane.output;
    ChildSetup setup;
    setup.directory = dir.path();
    setup.with_errors = true;
    ChildRun fly = run_child({NORVANE_FLY_BINARY, c.name}, setup);
    EXPECT_EQ(fly.status, 0) << fly.output;
    EXPECT_NE(fly.output.find("\nVerdict: pass, all "), std::string::npos) << fly.output;
    for (const char* observation :
         {"meets it at", "inside the approach gate", "before the final is joined", "never heard"}) {
      const bool expected =
          std::find(c.observed.begin(), c.observed.end(), observation) != c.observed.end();
      EXPECT_EQ(fly.output.find(observation) != std::string::npos, expected)
          << c.name << " " << c.practice << ": " << observation << "\n"
          << fly.output;
    }
  }
}

// The command line of the built program.
TEST(BinaryTest, TheBuiltProgramAnswersWithoutTouchingTheDirectory) {
  TempDir work;
  Finished version = run_with_arguments(work.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "norvane 2.0.0\n");
  EXPECT_EQ(version.errors, "");

  Finished help = run_with_arguments(work.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  const char* const help_argument[] = {"--help"};
  EXPECT_EQ(help.output, answer_command_line(help_argument).out);

  const std::pair<const char*, const char*> refusals[] = {
      {"abcdefghi", "norvane: NAME must be one word of 1 to 8 characters, not 'abcdefghi'\n"},
      {"--bogus", "norvane: The following argument was not expected: --bogus\n"},
  };
  for (const auto& [argument, problem] : refusals) {
    Finished refusal = run_with_arguments(work.path(), {argument});
    EXPECT_EQ(refusal.status, 2) << argument;
    EXPECT_EQ(refusal.output, "") << argument;
    EXPECT_EQ(refusal.errors, std::string(problem) + "Try 'norvane --help'.\n");
  }

  // Without arguments the session runs: its banner, and a stop at the end
  // of the input.
  Finished session = run_with_arguments(work.path(), {});
  EXPECT_EQ(session.status, 1);
  EXPECT_NE(session.output.find("Enter input filename: "), std::string::npos);

  EXPECT_TRUE(work.entries().empty());
}

// Speech without a resource stops with the console text as ever; standard
// error says why and how to make one.
TEST(BinaryTest, MissingSpeechResourceSaysHowToMakeIt) {
  TempDir dir;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  Finished run = run_limited(dir.path(), "ord\ny\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("27 267\nCan find VOC.RSC resource file.\nStop.")) << run.output;
  EXPECT_EQ(run.errors,
            "norvane: VOC.RSC: No such file or directory\n"
            "norvane: run 'norvane-voice .' to make VOC.RSC and its voice clips here\n");
}

// A replaced adventure keeps the permissions of the one it replaces.
TEST(BinaryTest, ReplacedAdventureKeepsItsMode) {
  for (mode_t mode : {0600, 0640, 0604}) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    std::ofstream(dir.path("ord.aaf"), std::ios::binary) << "earlier";
    ASSERT_EQ(::chmod(dir.path("ord.aaf").c_str(), mode), 0);
    Finished run = run_limited(dir.path(), "ord\nn\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(file_bytes(dir.path("ord.aaf")), example_adventure("ord.aaf"));
    EXPECT_EQ(mode_of(dir.path("ord.aaf")), mode) << std::oct << mode;
  }
}

// A description that never ends, or a pipe that nobody writes, is read no
// further than its fields go: the run ends at once, in little memory.
TEST(BinaryTest, EndlessDescriptionsEndAtOnce) {
  struct Case {
    const char* source;  // what ord.app is
    const char* tail;    // the stop; for random bytes, any of the description's stops
  } cases[] = {
      {"/dev/zero", "Description file ord.app has a bad north coordinate.\nStop.\n"},
      {"/dev/urandom", nullptr},
      {"", "Description file ord.app ends before the north coordinate.\nStop.\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (*c.source) {
      ASSERT_EQ(::symlink(c.source, dir.path("ord.app").c_str()), 0);
    } else {
      ASSERT_EQ(::mkfifo(dir.path("ord.app").c_str(), 0600), 0);
    }
    How small;
    small.memory_limit = rlim_t{64} << 20;
    Finished run = run_limited(dir.path(), "ord\nn\n", small);
    EXPECT_EQ(run.status, 1) << c.source;
    const size_t question = run.output.find("file? n\n");
    ASSERT_NE(question, std::string::npos) << c.source << "\n" << run.output;
    const std::string after_question = run.output.substr(question + 8);
    if (c.tail) {
      EXPECT_EQ(after_question, c.tail) << c.source << "\n" << run.output;
    } else {
      // Random bytes may hold a number, a blank or a Ctrl-Z anywhere.
      EXPECT_TRUE(after_question.starts_with("Description file ord.app ") &&
                  after_question.ends_with(".\nStop.\n"))
          << c.source << "\n"
          << run.output;
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ord.app"});
  }
}

// Standard output that takes nothing is a failed run, said on standard
// error; the session still writes its adventure. A run that stops says
// why it stopped, as every program says its failure, whatever became of
// its output.
TEST(BinaryTest, ConsoleOnAFullDisk) {
  TempDir dir;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  const char kLost[] = "norvane: standard output: No space left on device\n";
  struct Case {
    std::vector<std::string> arguments;
    const char* script;
    const char* errors;
  } cases[] = {
      {{}, "ord\nn\n", kLost},
      {{"--version"}, "", kLost},
      {{"--help"}, "", kLost},
      {{},
       "ord\ny\n",
       "norvane: VOC.RSC: No such file or directory\n"
       "norvane: run 'norvane-voice .' to make VOC.RSC and its voice clips here\n"},
  };
  for (const Case& c : cases) {
    How full;
    full.output_to = "/dev/full";
    full.arguments = c.arguments;
    Finished run = run_limited(dir.path(), c.script, full);
    EXPECT_EQ(run.status, 1) << c.script;
    EXPECT_EQ(run.errors, c.errors) << c.script;
  }
  EXPECT_EQ(file_bytes(dir.path("ord.aaf")), example_adventure("ord.aaf"));
}

// A base name under a regular file names a description that is not there
// (and that cannot be created), not one that cannot be read.
TEST(BinaryTest, BaseNameUnderARegularFileIsMissing) {
  TempDir dir;
  std::ofstream(dir.path("x")) << "a file";
  Finished declined = run_limited(dir.path(), "x/ord\nn\n");
  EXPECT_EQ(declined.status, 1);
  EXPECT_TRUE(
      declined.output.ends_with("\nFile x/ord.app does not exist.  Do you wish to create it? n"))
      << declined.output;
  Finished created = run_limited(dir.path(), "x/ord\ny\n");
  EXPECT_TRUE(created.output.ends_with("create it? y\nCannot create x/ord.app.\nStop.\n"));
  EXPECT_EQ(created.errors, "norvane: x/ord.app: Not a directory\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"x"});
}

// Into a pipe, a run that stops in the middle of a line ends there, byte
// for byte as written.
TEST(BinaryTest, PipedRunStoppedMidLineEndsAsWritten) {
  TempDir dir;
  Finished run = run_limited(dir.path(), "new\nn\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("Do you wish to create it? n")) << run.output;
}

// The adventure's temporary file reaches the disk before it takes the
// adventure's name.
TEST(BinaryTest, AdventureIsOnTheDiskBeforeItIsRenamed) {
  const std::string strace = strace_program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  TempDir dir, outputs;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  const std::string trace = outputs.path("trace");
  How traced;
  traced.through = {strace, "-o", trace, "-e", "trace=fsync,fdatasync,rename,renameat,renameat2"};
  Finished run = run_limited(dir.path(), "ord\nn\n", traced);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::istringstream lines(file_bytes(trace));
  std::vector<std::string> calls;
  for (std::string line; std::getline(lines, line);)
    if (line.find("fsync(") != std::string::npos || line.find("rename") != std::string::npos)
      calls.push_back(line);
  ASSERT_EQ(calls.size(), 2u) << file_bytes(trace);
  EXPECT_EQ(calls[0].rfind("fsync(", 0), 0u) << calls[0];
  EXPECT_NE(calls[1].find("\"ord.aaf\""), std::string::npos) << calls[1];
}

// A signal that ends the program while it writes the 30-runway adventure,
// or while it takes the space for a new description, leaves no temporary
// file, and the program ends by that signal; an earlier adventure stays.
TEST(BinaryTest, EndingSignalWhileWritingLeavesNoTemporary) {
  const std::string strace = strace_program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  const std::string thirty = file_bytes(std::string(NORVANE_SOURCE_DIR) + "/bench/thirty.app");
  ASSERT_FALSE(thirty.empty());
  const struct {
    const char* name;
    int number;
  } signals[] = {{"SIGINT", SIGINT},
                 {"SIGTERM", SIGTERM},
                 {"SIGHUP", SIGHUP},
                 {"SIGQUIT", SIGQUIT},
                 {"SIGPIPE", SIGPIPE}};
  for (const auto& [signal_name, signal_number] : signals) {
    TempDir dir;
    std::ofstream(dir.path("thirty.app"), std::ios::binary) << thirty;
    std::ofstream(dir.path("thirty.aaf"), std::ios::binary) << "earlier";
    How at_fsync;
    at_fsync.through = {strace,
                        "-o",
                        "/dev/null",
                        "-e",
                        "trace=fsync",
                        "-e",
                        std::string("inject=fsync:signal=") + signal_name};
    Finished run = run_limited(dir.path(), "thirty\nn\n", at_fsync);
    EXPECT_EQ(run.status, 128 + signal_number) << signal_name;
    EXPECT_EQ(file_bytes(dir.path("thirty.aaf")), "earlier") << signal_name;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"thirty.aaf", "thirty.app"})) << signal_name;

    TempDir empty;
    How at_fallocate;
    at_fallocate.through = {strace,
                            "-o",
                            "/dev/null",
                            "-e",
                            "trace=fallocate",
                            "-e",
                            std::string("inject=fallocate:signal=") + signal_name};
    Finished dialogue = run_limited(empty.path(), "new\ny\n", at_fallocate);
    EXPECT_EQ(dialogue.status, 128 + signal_number) << signal_name;
    EXPECT_TRUE(empty.entries().empty()) << signal_name;
  }
}

// A named pipe at the adventure's name, a user's way to hand the adventure
// to another program, is refused as a directory is, and left as it was.
TEST(BinaryTest, APipeAtTheAdventuresNameIsRefused) {
  TempDir dir;
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  ASSERT_EQ(::mkfifo(dir.path("ord.aaf").c_str(), 0644), 0);
  Finished run = run_limited(dir.path(), "ord\nn\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("\nCannot create ord.aaf.\nStop.\n")) << run.output;
  EXPECT_EQ(run.errors,
            "norvane: ord.aaf: it is a named pipe (FIFO), not a regular file; move it away or "
            "give another name\n");
  struct stat info = {};
  ASSERT_EQ(::lstat(dir.path("ord.aaf").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "ord.app"}));
}

// A run killed while it writes leaves its temporary file; the next run on
// that name takes it away and says so, and leaves the temporary of a run
// that still runs (this test's).
TEST(BinaryTest, TheNextRunTakesAwayWhatAKilledRunLeft) {
  const std::string strace = strace_program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char* name;
    const char* script;
    const char* syscall;  // the killed run's
  } cases[] = {{"ord.aaf", "ord\nn\n", "fsync"}, {"new.app", "new\ny\n", "fallocate"}};
  for (const auto& c : cases) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    const std::string running = std::string(c.name) + "." + std::to_string(::getpid()) + ".0";
    std::ofstream(dir.path(running)) << "still being written";
    How killed;
    killed.through = {strace,
                      "-o",
                      "/dev/null",
                      "-e",
                      std::string("trace=") + c.syscall,
                      "-e",
                      std::string("inject=") + c.syscall + ":signal=KILL"};
    Finished first = run_limited(dir.path(), c.script, killed);
    ASSERT_EQ(first.status, 128 + SIGKILL) << c.name;
    std::vector<std::string> left = dir.entries();
    left.erase(std::remove(left.begin(), left.end(), running), left.end());
    auto leftover = std::find_if(left.begin(), left.end(), [&](const std::string& name) {
      return name.starts_with(std::string(c.name) + ".");
    });
    ASSERT_NE(leftover, left.end()) << c.name;
    const std::string stale = *leftover;

    Finished next = run_limited(dir.path(), c.script);
    EXPECT_TRUE(next.errors.starts_with("norvane: removed " + stale +
                                        ", a temporary file that a stopped run left\n"))
        << c.name << ": " << next.errors;
    const std::vector<std::string> after = dir.entries();
    EXPECT_EQ(std::count(after.begin(), after.end(), stale), 0) << c.name;
    EXPECT_EQ(std::count(after.begin(), after.end(), running), 1) << c.name;
  }
}

// A speech resource that never ends, or that is no resource (empty, a
// pipe that nobody writes, a device), stops the run in little memory as a
// missing one does, with the reason on standard error; the earlier
// adventure stays.
TEST(BinaryTest, ResourcesThatAreNoResourceKeepTheEarlierAdventure) {
  const std::string no_turnvoc =
      "norvane: VOC.RSC: no turnvoc subroutine, which the adventure calls to speak; "
      "norvane-voice makes a speech resource\n";
  const std::string endless =
      "norvane: VOC.RSC: longer than the 1048576 bytes such a file may have\n";
  struct Case {
    const char* what;  // what VOC.RSC is
    std::string errors;
  } cases[] = {
      {"/dev/zero", endless}, {"/dev/urandom", endless}, {"/dev/null", no_turnvoc},
      {"fifo", no_turnvoc},   {"empty", no_turnvoc},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    std::ofstream(dir.path("ord.aaf"), std::ios::binary) << "earlier";
    const std::string what = c.what;
    if (what == "fifo") {
      ASSERT_EQ(::mkfifo(dir.path("VOC.RSC").c_str(), 0600), 0);
    } else if (what == "empty") {
      std::ofstream(dir.path("VOC.RSC"), std::ios::binary) << "";
    } else {
      ASSERT_EQ(::symlink(c.what, dir.path("VOC.RSC").c_str()), 0);
    }
    How small;
    small.memory_limit = rlim_t{64} << 20;
    Finished run = run_limited(dir.path(), "ord\ny\n", small);
    EXPECT_EQ(run.status, 1) << what;
    EXPECT_TRUE(run.output.ends_with("27 267\nCan find VOC.RSC resource file.\nStop."))
        << what << "\n"
        << run.output;
    EXPECT_EQ(run.errors, c.errors) << what;
    EXPECT_EQ(file_bytes(dir.path("ord.aaf")), "earlier") << what;
  }
}

// Answers that never end or cannot be read end the run as input that
// ended, with the reason on standard error, in little memory.
TEST(BinaryTest, AnswersThatCannotBeReadSaySo) {
  TempDir dir;
  struct Case {
    const char* input;
    const char* errors;
  } cases[] = {
      {"/dev/zero", "norvane: standard input: a line longer than 65536 characters\n"},
      {"/", "norvane: standard input: Is a directory\n"},
      {"/dev/null", ""},
  };
  for (const Case& c : cases) {
    How from;
    from.input_from = c.input;
    from.memory_limit = rlim_t{64} << 20;
    Finished run = run_limited(dir.path(), "", from);
    EXPECT_EQ(run.status, 1) << c.input;
    EXPECT_TRUE(run.output.ends_with("Enter input filename: \nInput ended.\nStop.\n"))
        << c.input << "\n"
        << run.output;
    EXPECT_EQ(run.errors, c.errors) << c.input;
  }
  EXPECT_TRUE(dir.entries().empty());
}

// A file to be replaced that cannot be looked at (the stat fails) is not
// taken for a new one, which would lose its permissions: the run stops and
// the file stays as it was.
TEST(BinaryTest, AdventureThatCannotBeLookedAtIsNotReplaced) {
  const std::string strace = strace_program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char* name;
    int number;
  } errors[] = {{"EIO", EIO}, {"EACCES", EACCES}};
  for (const auto& [error_name, error_number] : errors) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    std::ofstream(dir.path("ord.aaf"), std::ios::binary) << "earlier";
    ASSERT_EQ(::chmod(dir.path("ord.aaf").c_str(), 0640), 0);
    // Only the calls on ord.aaf, named as the program names it.
    How failing_stat;
    failing_stat.through = {strace,
                            "-o",
                            "/dev/null",
                            "-P",
                            "ord.aaf",
                            "-e",
                            "trace=stat,newfstatat",
                            "-e",
                            std::string("inject=stat,newfstatat:error=") + error_name};
    Finished run = run_limited(dir.path(), "ord\nn\n", failing_stat);
    EXPECT_EQ(run.status, 1) << error_name;
    EXPECT_TRUE(run.output.ends_with("27 267\n\nCannot create ord.aaf.\nStop.\n")) << run.output;
    // strace says on standard error how it took the path.
    EXPECT_TRUE(run.errors.ends_with(std::string("norvane: ord.aaf: ") +
                                     std::strerror(error_number) + "\n"))
        << run.errors;
    EXPECT_EQ(file_bytes(dir.path("ord.aaf")), "earlier") << error_name;
    EXPECT_EQ(mode_of(dir.path("ord.aaf")), 0640u) << error_name;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "ord.app"})) << error_name;
  }
}

// With the name and the speech answer given, the run reads no input and
// writes the adventure the answered dialogue writes.
TEST(BinaryTest, GivenAnswersAskNothing) {
  TempDir typed, given;
  for (const TempDir* dir : {&typed, &given})
    std::ofstream(dir->path("ord.app"), std::ios::binary) << kExampleFile;
  ASSERT_EQ(run_limited(typed.path(), "ord\nn\n").status, 0);

  Finished run = run_with_arguments(given.path(), {"--no-speech", "ord"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.output.find("Enter input filename: ord\n\nDo you want digitized speech in your "
                            "adventure file? n\nVariation is -3 degrees.\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(file_bytes(given.path("ord.aaf")), file_bytes(typed.path("ord.aaf")));
  EXPECT_EQ(file_bytes(given.path("ord.aaf")), example_adventure("ord.aaf"));
}

}  // namespace

}  // namespace norvane
