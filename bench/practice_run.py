#!/usr/bin/env python3
"""The standard practice's whole run against the historic practice's.

Runs norvane on a 30-runway description with speech, once with
--practice document and once with --practice standard, in turn, PAIRS
times after a warm-up, and prints the median of the per-pair ratios of
their wall times, standard over document, which is to stay within 1.5.

Usage: practice_run.py NORVANE [PAIRS]
"""
import os
import shutil
import statistics
import sys
import tempfile

from whole_run import HERE, SOURCE, wall_time

MOST_RATIO = 1.5


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    norvane = os.path.abspath(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) == 3 else 41

    with tempfile.TemporaryDirectory(prefix="norvane-bench-") as work:
        shutil.copy(os.path.join(HERE, "thirty.app"), work)
        shutil.copy(os.path.join(SOURCE, "example", "VOC.RSC"), work)
        runs = {practice: [norvane, "--speech", "--practice", practice, "thirty"]
                for practice in ("document", "standard")}
        sizes = {}
        for practice, argv in runs.items():
            wall_time(argv, os.devnull, work)  # warm-up
            sizes[practice] = os.path.getsize(os.path.join(work, "thirty.aaf"))
        ratios, times = [], {practice: [] for practice in runs}
        for _ in range(pairs):
            pair = {practice: wall_time(argv, os.devnull, work) for practice, argv in runs.items()}
            for practice, seconds in pair.items():
                times[practice].append(seconds)
            ratios.append(pair["standard"] / pair["document"])

    for practice in runs:
        print(f"{practice}: {sizes[practice]} bytes, median wall "
              f"{statistics.median(times[practice]) * 1e6:.0f} us")
    ratio = statistics.median(ratios)
    print(f"median ratio standard/document: {ratio:.3f} (at most {MOST_RATIO})")
    if ratio > MOST_RATIO:
        sys.exit(f"the standard practice's run takes {ratio:.2f} times the document's")


if __name__ == "__main__":
    main()
