#!/usr/bin/env python3
"""One airport imported from OurAirports files of the whole files' size.

Writes airports.csv, runways.csv and airport-frequencies.csv of about
80,000, 45,000 and 30,000 rows into a temporary directory, repeating the
fixture rows of import/testdata under new idents with KORD near the end,
then runs norvane-import on KORD RUNS times after a warm-up and prints the
median wall time and the files' sizes.

Usage: import_run.py NORVANE_IMPORT [RUNS]
"""
import csv
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TESTDATA = os.path.join(os.path.dirname(HERE), "import", "testdata")
TARGET = "KORD"
ROWS = {"airports.csv": 80000, "runways.csv": 45000, "airport-frequencies.csv": 30000}
IDENT_COLUMN = {"airports.csv": "ident", "runways.csv": "airport_ident",
                "airport-frequencies.csv": "airport_ident"}


def whole_file(name):
    """The fixture file grown to its row count: copies of its other rows
    under idents Z00000 on, then the target's own rows near the end."""
    with open(os.path.join(TESTDATA, name), newline="") as source:
        reader = csv.reader(source)
        header = next(reader)
        rows = list(reader)
    ident = header.index(IDENT_COLUMN[name])
    target = [row for row in rows if row[ident] == TARGET]
    others = [row for row in rows if row[ident] != TARGET]
    out = io.StringIO()
    writer = csv.writer(out, quoting=csv.QUOTE_MINIMAL,
                        lineterminator="\n")
    writer.writerow(header)
    count = ROWS[name] - len(target)
    for k in range(count):
        row = list(others[k % len(others)])
        row[ident] = "Z%05d" % (k // max(1, len(others) // 10))
        if k == count - 50:
            writer.writerows(target)
        writer.writerow(row)
    return out.getvalue()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        os.mkdir(data)
        sizes = []
        for name in ROWS:
            text = whole_file(name)
            with open(os.path.join(data, name), "w", newline="") as out:
                out.write(text)
            sizes.append("%s %d rows, %.1f MB" % (name, ROWS[name], len(text) / 1e6))
        argv = [program, TARGET, "--data", data, "--grid", "09C=17000,16000", "--grid",
                "27C=16999,16012", "--force"]
        times = []
        for run in range(runs + 1):
            start = time.perf_counter()
            subprocess.run(argv, cwd=work, check=True, stdout=subprocess.DEVNULL)
            if run > 0:
                times.append(time.perf_counter() - start)
    print("norvane-import %s from %s" % (TARGET, "; ".join(sizes)))
    print("median of %d runs: %.1f ms (fastest %.1f ms)" %
          (runs, statistics.median(times) * 1000, min(times) * 1000))


if __name__ == "__main__":
    main()
