#!/usr/bin/env python3
"""One airport imported from OurAirports files of the whole files' size.

Writes airports.csv, runways.csv and airport-frequencies.csv of about
80,000, 45,000 and 30,000 rows into a temporary directory, repeating the
fixture rows of import/testdata under new idents with KORD near the end,
then runs norvane-import on KORD RUNS times after a warm-up, and as often
the plain scan of the three files through the CSV reader (bench/csv_scan,
every row taken and dropped), and prints the median wall times, their
ratio (the target: at most 3) and the import's peak memory; cat's time
for the three files is shown beside them. The same at four times the
size shows the memory flat in the files' size. The files are made by a
child process, so that this one stays small while it starts the runs.

Usage: import_run.py NORVANE_IMPORT [RUNS] [CSV_SCAN]
(CSV_SCAN by default bench/csv_scan of NORVANE_IMPORT's build.)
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


def whole_file(name, scale):
    """The fixture file grown to its row count times `scale`: copies of its
    other rows under idents Z00000 on, then the target's own rows near the
    end."""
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
    count = ROWS[name] * scale - len(target)
    for k in range(count):
        row = list(others[k % len(others)])
        row[ident] = "Z%05d" % (k // max(1, len(others) // 10))
        if k == count - 50:
            writer.writerows(target)
        writer.writerow(row)
    return out.getvalue()


def make_files(data, scale):
    """Writes the three files into `data` and prints their sizes."""
    for name in ROWS:
        text = whole_file(name, scale)
        with open(os.path.join(data, name), "w", newline="") as out:
            out.write(text)
        print("%s %d rows, %.1f MB" % (name, ROWS[name] * scale, len(text) / 1e6))


def timed(argv, cwd):
    """The wall time of one run, and its peak resident memory in KB."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("%s failed" % argv[0])
    return elapsed, usage.ru_maxrss


def peak_memory(argv, cwd, fallback):
    """The run's peak resident memory in KB, as GNU time measures it, which
    leaves out this process's; `fallback` where it is not installed."""
    if not os.path.exists("/usr/bin/time"):
        return fallback
    run = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, cwd=cwd, check=True,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(run.stderr.split()[-1])


def measure(program, scan, runs, scale):
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        os.mkdir(data)
        sizes = subprocess.run([sys.executable, __file__, "--make", data, str(scale)],
                               check=True, capture_output=True, text=True).stdout
        files = [os.path.join(data, name) for name in ROWS]
        argv = [program, TARGET, "--data", data, "--grid", "09C=17000,16000", "--grid",
                "27C=16999,16012", "--force"]
        times = {"import": [], "scan": [], "cat": []}
        memory = 0
        for run in range(runs + 1):
            for what, command in (("import", argv), ("scan", [scan, data]),
                                  ("cat", ["cat"] + files)):
                elapsed, peak = timed(command, work)
                if run > 0:
                    times[what].append(elapsed)
                    if what == "import":
                        memory = max(memory, peak)
        memory = peak_memory(argv, work, memory)
    medians = {what: statistics.median(values) * 1000 for what, values in times.items()}
    return "; ".join(sizes.splitlines()), medians, memory


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--make":
        make_files(sys.argv[2], int(sys.argv[3]))
        return
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    build = os.path.dirname(os.path.dirname(program))
    scan = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(build, "bench",
                                                                               "csv_scan")
    if not os.path.exists(scan):
        sys.exit("%s is not built: it is built with NORVANE_BENCHMARKS" % scan)
    for scale in (1, 4):
        sizes, ms, memory = measure(program, scan, runs, scale)
        print("norvane-import %s from %s" % (TARGET, sizes))
        print("  median of %d runs: import %.1f ms, plain scan %.1f ms: %.2fx (at most 3x); "
              "cat %.1f ms; import's peak memory %.1f MB" %
              (runs, ms["import"], ms["scan"], ms["import"] / ms["scan"], ms["cat"],
               memory / 1024))


if __name__ == "__main__":
    main()
