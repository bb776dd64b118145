#!/bin/sh
# Renders a man page with groff and fails on any warning or error.
set -u
page=$1
if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed" >&2
  exit 1
fi
warnings=$(groff -man -ww -z "$page" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
