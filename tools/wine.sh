#!/usr/bin/env bash
# Runs a Windows program under wine, quietly and without a display, in a
# wine prefix of its own that is made on first use (the slow part of a
# first start, done once). Usage: tools/wine.sh program.exe [arguments]
set -euo pipefail

export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/norvane-wine-$(id -u)}"
export WINEDEBUG=-all
# No Mono or Gecko: console programs need neither, and their installers
# would ask in a window.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  if ! log=$(wineboot --init </dev/null 2>&1); then
    printf '%s\n' "$log" >&2
    exit 1
  fi
  wineserver --wait
fi

exec wine "$@"
