#!/usr/bin/env python3
"""A whole norvane-voice run against a whole norvane run, side by side.

Runs norvane-voice into a fresh speech directory (the resource and all 19
clips, spoken, checked and installed) and norvane on a 30-runway
description with speech in that directory, in turn, PAIRS times after a
warm-up, and prints the median of the per-pair ratios of their wall times.

Usage: kit_run.py NORVANE_VOICE NORVANE [PAIRS]
"""
import os
import shutil
import statistics
import sys
import tempfile

from whole_run import HERE, wall_time


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    kit = os.path.abspath(sys.argv[1])
    norvane = os.path.abspath(sys.argv[2])
    pairs = int(sys.argv[3]) if len(sys.argv) == 4 else 21

    with tempfile.TemporaryDirectory(prefix="norvane-kit-bench-") as work:
        speech = os.path.join(work, "speech")
        answers = os.path.join(work, "answers")
        with open(answers, "w") as file:
            file.write("thirty\ny\n")

        def kit_run(k):
            # A new directory each time: the whole set made, none replaced.
            return wall_time([kit, os.path.join(work, f"kit{k}")], os.devnull, work)

        kit_run("warm")
        shutil.copytree(os.path.join(work, "kitwarm"), speech)
        shutil.copy(os.path.join(HERE, "thirty.app"), speech)
        norvane_run = [norvane]
        wall_time(norvane_run, answers, speech)
        ratios, kit_times, norvane_times = [], [], []
        for k in range(pairs):
            a = kit_run(k)
            b = wall_time(norvane_run, answers, speech)
            kit_times.append(a)
            norvane_times.append(b)
            ratios.append(a / b)
            shutil.rmtree(os.path.join(work, f"kit{k}"))

    print(f"{pairs} pairs, norvane-voice then norvane")
    print(f"norvane-voice median wall: {statistics.median(kit_times) * 1e3:.1f} ms")
    print(f"norvane median wall:       {statistics.median(norvane_times) * 1e3:.1f} ms")
    print(f"median ratio norvane-voice/norvane: {statistics.median(ratios):.2f} "
          f"(from {min(ratios):.2f} to {max(ratios):.2f})")


if __name__ == "__main__":
    main()
