#!/usr/bin/env bash
# Runs each fuzzer that the build lists (fuzzers.txt) for a bounded time
# from the seeds: those committed here, the example airport and the golden
# adventures. The example's seeds for the whole program are made here from
# its files. New inputs go to a working corpus in the build directory; a
# crash, a leak or an input that takes over a second fails the run.
set -euo pipefail
build=${1:?build directory}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
example="$source_dir/example"

# The answers, a NUL, the description and, for a run with speech, another
# NUL and the speech resource.
made="$build/seeds/program"
mkdir -p "$made"
{ printf 'ord\nn\n\0'; cat "$example/ord.app"; } >"$made/example_quiet"
{ printf 'ord\ny\n\0'; cat "$example/ord.app"; printf '\0'; cat "$example/VOC.RSC"; } \
  >"$made/example_speech"

mapfile -t targets <"$build/fuzzers.txt"
for target in "${targets[@]}"; do
  if [ ! -x "$build/$target" ]; then
    echo "$build/$target is not built: make fuzz builds every fuzzer first" >&2
    exit 1
  fi
  case $target in
    reader_fuzz) seeds=("$here/corpus/reader" "$example") ;;
    program_fuzz) seeds=("$here/corpus/program" "$made") ;;
    script_fuzz) seeds=("$source_dir/generator/testdata") ;;
    csv_fuzz) seeds=("$source_dir/example/ourairports" "$source_dir/import/testdata") ;;
    *) echo "$target has no seeds in fuzz/run.sh" >&2; exit 1 ;;
  esac
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target, $seconds s"
  "$build/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/$target-" \
    "$corpus" "${seeds[@]}" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::|==|INFO: (seed|-max_total)|SUMMARY|ERROR|Done)' || true
  # grep hides the fuzzer's exit status; a finding leaves an artifact.
  if ls "$build/$target"-* >/dev/null 2>&1; then
    echo "$target found a failing input:" "$build/$target"-*
    exit 1
  fi
done
