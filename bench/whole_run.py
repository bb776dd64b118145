#!/usr/bin/env python3
"""A whole norvane run against the durable floor.

Runs norvane on a 30-runway description with speech (answers piped in,
the adventure written) and the durable floor on the adventure it wrote,
in turn, PAIRS times after a warm-up, and prints the median of the
per-pair ratios of their wall times.

Usage: whole_run.py NORVANE DURABLE_FLOOR [PAIRS]
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def wall_time(argv, stdin_path, cwd):
    """Seconds from the start of the process to its reaping."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        actions = [(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                   (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)]
        previous = os.getcwd()
        os.chdir(cwd)
        try:
            start = time.perf_counter()
            pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
            _, status = os.waitpid(pid, 0)
            end = time.perf_counter()
        finally:
            os.chdir(previous)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return end - start


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    norvane = os.path.abspath(sys.argv[1])
    floor = os.path.abspath(sys.argv[2])
    pairs = int(sys.argv[3]) if len(sys.argv) == 4 else 41

    with tempfile.TemporaryDirectory(prefix="norvane-bench-") as work:
        shutil.copy(os.path.join(HERE, "thirty.app"), work)
        shutil.copy(os.path.join(SOURCE, "example", "VOC.RSC"), work)
        answers = os.path.join(work, "answers")
        with open(answers, "w") as file:
            file.write("thirty\ny\n")
        finished = os.path.join(work, "thirty.aaf")
        norvane_run = [norvane]
        floor_run = [floor, finished, os.path.join(work, "floor.aaf")]

        wall_time(norvane_run, answers, work)  # warm-up, and the finished file
        wall_time(floor_run, os.devnull, work)
        ratios, norvane_times, floor_times = [], [], []
        for _ in range(pairs):
            a = wall_time(norvane_run, answers, work)
            b = wall_time(floor_run, os.devnull, work)
            norvane_times.append(a)
            floor_times.append(b)
            ratios.append(a / b)
        size = os.path.getsize(finished)

    print(f"adventure: {size} bytes; {pairs} pairs, norvane then the floor")
    print(f"norvane median wall: {statistics.median(norvane_times) * 1e6:.0f} us")
    print(f"floor median wall:   {statistics.median(floor_times) * 1e6:.0f} us")
    print(f"median ratio norvane/floor: {statistics.median(ratios):.3f}")


if __name__ == "__main__":
    main()
