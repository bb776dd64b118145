#!/usr/bin/env python3
"""Runs norvane.exe under wine on a pseudo-terminal, where wine gives it a
console, and answers like a person at a console window: key answers are
single key presses without Enter, echoed once (by the program, not by the
console), Enter is no, and a key typed before its question is dropped. The
adventure each run leaves is compared with the Linux build's for the same
answers.

Usage: tools/wine_console_check.py LINUX_NORVANE NORVANE_EXE EXAMPLE_DIR
"""
import os
import pty
import re
import select
import signal
import shutil
import subprocess
import sys
import tempfile
import time

TOOLS = os.path.dirname(os.path.abspath(__file__))
WINE = os.path.join(TOOLS, "wine.sh")
# What wine's console writes around the text: cursor moves and the like.
ESCAPE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")
ANY_STATUS = -1


class ConsoleRun:
    """norvane.exe in a fresh directory, on the slave side of a terminal."""

    def __init__(self, exe, directory):
        self.screen = b""
        self.seen = 0
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(directory)
            os.execv(WINE, [WINE, exe])

    def read_some(self, seconds):
        ready, _, _ = select.select([self.fd], [], [], seconds)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the program has ended and closed the terminal
            return False
        self.screen += data
        return bool(data)

    def text(self):
        # The console renders a blank before the cursor as a cursor move.
        return ESCAPE.sub(b"", self.screen.replace(b"\x1b[1C", b" "))

    def wait_for(self, wanted, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = self.text().find(wanted, self.seen)
            if found >= 0:
                self.seen = found + len(wanted)
                # The question is shown before the program reads its answer.
                time.sleep(0.3)
                return
            if not self.read_some(0.2):
                break
        raise AssertionError("never saw %r in %r" % (wanted, self.text()))

    def type(self, keys):
        os.write(self.fd, keys)

    def finish(self, seconds=20):
        """The exit status, or None when the program still waits for input."""
        deadline = time.time() + seconds
        while time.time() < deadline and self.read_some(0.2):
            pass
        ended, status = os.waitpid(self.pid, os.WNOHANG)
        if ended == 0:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status) if ended else None


def files_of(directory):
    found = {}
    for name in sorted(os.listdir(directory)):
        with open(os.path.join(directory, name), "rb") as f:
            found[name] = f.read()
    return found


def linux_files(linux, example, inputs, answers):
    """The files the Linux build leaves for the same answers from a script."""
    with tempfile.TemporaryDirectory() as directory:
        for name in inputs:
            shutil.copy(os.path.join(example, name), directory)
        subprocess.run([linux], input=answers, cwd=directory,
                       stdout=subprocess.DEVNULL, check=False)
        return files_of(directory)


def main():
    linux, exe, example = (os.path.abspath(a) for a in sys.argv[1:4])
    cases = [
        # name, files, keys typed after each prompt, the Linux script, exit
        ("key without Enter, echoed once", ["ord.app"],
         [(b"filename: ", b"ord\r"), (b"file? ", b"Q")], b"ord\nQ\n", 0),
        ("y answers yes", ["ord.app", "VOC.RSC"],
         [(b"filename: ", b"ord\r"), (b"file? ", b"y")], b"ord\ny\n", 0),
        ("typed-ahead y is dropped", ["ord.app", "VOC.RSC"],
         [(b"filename: ", b"ord\ry"), (b"file? ", b"n")], b"ord\nn\n", 0),
        # An arrow is one key press with no character: not yes, not shown.
        ("an arrow is one key that is not yes", ["ord.app", "VOC.RSC"],
         [(b"filename: ", b"ord\r"), (b"file? ", b"\x1b[A")], b"ord\nn\n", 0),
        ("Enter is no", [],
         [(b"filename: ", b"new\r"), (b"create it? ", b"\r")], b"new\n\n", 1),
        # Ctrl-C ends the run at once, as it would at a Linux terminal; the
        # exit status is wine's, so only the ending counts.
        ("Ctrl-C ends the run", ["ord.app"],
         [(b"filename: ", b"ord\r"), (b"file? ", b"\x03")], b"ord\n", ANY_STATUS),
    ]
    failed = False
    for name, inputs, steps, script, expected_status in cases:
        with tempfile.TemporaryDirectory() as directory:
            for file_name in inputs:
                shutil.copy(os.path.join(example, file_name), directory)
            run = ConsoleRun(exe, directory)
            problems = []
            try:
                for prompt, keys in steps:
                    run.wait_for(prompt)
                    run.type(keys)
            except AssertionError as error:
                problems.append(str(error))
            status = run.finish()
            if status is None or (status != expected_status and expected_status != ANY_STATUS):
                problems.append("still running" if status is None else "exit status %d" % status)
            # A letter is shown once, Enter, Ctrl-C and an arrow not at all:
            # what follows their question is the program's next line.
            last_key = steps[-1][1]
            echoed = run.text()[run.seen:]
            echo_ok = (echoed.startswith(last_key) and not echoed.startswith(last_key * 2)
                       if last_key.isalpha() else not echoed.strip() or echoed[:1].isspace())
            if not echo_ok:
                problems.append("key echo %r" % echoed[:20])
            if files_of(directory) != linux_files(linux, example, inputs, script):
                problems.append("files differ from the Linux build's")
        print("%s: %s" % ("ok" if not problems else "FAILED", name))
        for problem in problems:
            print("  " + problem)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
