#!/usr/bin/env bash
# Runs each fuzzer that the build lists (fuzzers.txt) for a bounded time
# from the committed seeds. New inputs
# go to a working corpus in the build directory; a crash, a leak or an input
# that takes over a second fails the run.
set -euo pipefail
build=${1:?build directory}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
fuzzers=$(cat "$build/fuzzers.txt")
for target in $fuzzers; do
  if [ ! -x "$build/$target" ]; then
    echo "$build/$target is not built: make fuzz builds every fuzzer first" >&2
    exit 1
  fi
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target, $seconds s"
  "$build/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/$target-" \
    "$corpus" "$here/corpus/${target%_fuzz}" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::|==|INFO: (seed|-max_total)|SUMMARY|ERROR|Done)' || true
  # grep hides the fuzzer's exit status; a finding leaves an artifact.
  if ls "$build/$target"-* >/dev/null 2>&1; then
    echo "$target found a failing input:" "$build/$target"-*
    exit 1
  fi
done
