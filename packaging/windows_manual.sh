#!/bin/sh
# Renders a man page as the HTML manual of the Windows zip (groff with the
# register W set, which picks the page's Windows text) on standard output.
# Fails on any groff warning, and on a page that still speaks of Linux: a
# path of a Linux system or one with its separators, the umask, a signal,
# printf, a man page's file name, or norvane-voice, which the zip does not
# hold.
# Usage: windows_manual.sh PAGE > PAGE.html
set -u
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! groff -man -Thtml -ww -rW1 "$page" >"$work/html" 2>"$work/warnings" || [ -s "$work/warnings" ]; then
  cat "$work/warnings" >&2
  exit 1
fi
# The words a reader sees, without the HTML's own markup.
sed 's/<[^>]*>//g' "$work/html" >"$work/text"
if grep -nE '(^|[^A-Za-z0-9._-])/(usr|etc|tmp|dev|home|var|opt|bin|lib|proc)(/|[^A-Za-z0-9]|$)|~/|umask|SIG[A-Z]|(^|[^A-Za-z])(HUP|QUIT|printf|sudo|apt-get)([^A-Za-z]|$)|appvoc/|norvane-voice|[a-z][.]1([^0-9]|$)' \
     "$work/text" >"$work/linux"; then
  echo "$page: the Windows manual holds these lines, which are not for a Windows user:" >&2
  cat "$work/linux" >&2
  exit 1
fi
# Without the date of rendering, so that two zips of one source are the same.
sed '/^<!-- CreationDate:/d' "$work/html"
