#!/bin/bash
# Every program ends each kind of run in the one form: a usage error as
# "PROG: unknown option --bogus" and "Try 'PROG --help'." with exit status
# 2, a missing input file as "PROG: NAME: REASON" with 1, an output that
# cannot be written with 1 and a line of the program's own that names the
# file and the system's reason, and work done with 0, nothing on standard
# error and the program's last line of output. Each row runs one program
# in a directory of its own.
# Usage: check_program_ends.sh SOURCE-DIR NORVANE NORVANE-FLY NORVANE-VOICE NORVANE-IMPORT
set -u
source_dir=$1
declare -A binary=([norvane]=$2 [norvane-fly]=$3 [norvane-voice]=$4 [norvane-import]=$5)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# What a row's directory holds before the run.
set_up() {
  case $1 in
    empty) ;;
    description) cp "$source_dir/example/ord.app" . ;;
    adventure) cp "$source_dir/example/ord.app" "$source_dir/generator/testdata/ord.aaf" . ;;
    adventure-is-a-directory) cp "$source_dir/example/ord.app" . && mkdir ord.aaf ;;
    ourairports) mkdir data && cp "$source_dir"/import/testdata/*.csv data/ ;;
    description-is-a-directory) mkdir data kord.app && cp "$source_dir"/import/testdata/*.csv data/ ;;
    regular-file) touch afile ;;
  esac
}

# end KIND PROGRAM SET-UP STATUS EXPECTED ARGUMENT...
# EXPECTED is, for "usage" and "missing", the first line of standard error;
# for "unwritable", "NAME|REASON", which the first line of standard error
# names after the program's name; for "done", the last line of standard
# output, a pattern where a count is the program's own.
end() {
  local kind=$1 program=$2 setup=$3 status=$4 expected=$5
  shift 5
  local dir="$work/$kind-$program"
  mkdir "$dir"
  (cd "$dir" && set_up "$setup" &&
     "${binary[$program]}" "$@" >"$dir.out" 2>"$dir.err" </dev/null; echo $? >"$dir.status")
  local got first last problem=""
  got=$(cat "$dir.status")
  first=$(head -n 1 "$dir.err")
  last=$(tail -n 1 "$dir.out")
  [ "$got" = "$status" ] || problem="exit status $got, not $status"
  case $kind in
    usage)
      [ "$(cat "$dir.err")" = "$expected"$'\n'"Try '$program --help'." ] ||
        problem="$problem; standard error is not \"$expected\" and the line for --help" ;;
    missing)
      [ "$first" = "$expected" ] || problem="$problem; standard error's first line is not \"$expected\"" ;;
    unwritable)
      local name=${expected%%|*} reason=${expected#*|}
      [[ $first == "$program: "*"$name"*"$reason"* ]] ||
        problem="$problem; standard error's first line does not name $name and the reason \"$reason\"" ;;
    done)
      [ -s "$dir.err" ] && problem="$problem; it said something on standard error"
      # The expected line is a pattern.
      [[ $last == $expected ]] || problem="$problem; the last line of its output is not \"$expected\"" ;;
  esac
  # Every line it says on standard error is its own.
  if grep -qv -e "^$program: " -e "^Try '$program --help'\.\$" "$dir.err"; then
    problem="$problem; a line of standard error does not start with \"$program: \""
  fi
  if [ -n "$problem" ]; then
    echo "$program $* ($kind): ${problem#; }" >&2
    sed "s/^/  standard error: /" "$dir.err" >&2
    failed=1
  fi
}

grid=(--data data --grid 09C=17000,16000)
for program in norvane norvane-fly norvane-voice norvane-import; do
  end usage $program empty 2 "$program: unknown option --bogus" --bogus
done
end missing norvane description 1 "norvane: VOC.RSC: No such file or directory" --speech ord
end missing norvane-fly description 1 "norvane-fly: ord.aaf: No such file or directory" ord
end missing norvane-import empty 1 "norvane-import: data/airports.csv: No such file or directory" \
  KORD "${grid[@]}"
# norvane-voice reads no file that a user names: its DIR is where it writes.
end unwritable norvane adventure-is-a-directory 1 "ord.aaf|Is a directory" --no-speech ord
end unwritable norvane-fly adventure 1 "nowhere/ord.svg|No such file or directory" \
  ord --svg nowhere/ord.svg
end unwritable norvane-voice regular-file 1 "afile/speech|Not a directory" afile/speech
end unwritable norvane-import description-is-a-directory 1 "kord.app|Is a directory" \
  KORD "${grid[@]}" --force
end done norvane description 0 $'\t267\t177\t357' --no-speech ord
end done norvane-fly adventure 0 "Verdict: pass, all 144 flights cleared to land*" ord
end done norvane-voice empty 0 "Wrote speech/VOC.RSC and * voice clips in speech/appvoc." speech
end done norvane-import ourairports 0 "Wrote kord.app. Next: norvane --no-speech kord*" \
  KORD "${grid[@]}"
exit $failed
