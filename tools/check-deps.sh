#!/bin/sh
# Says which Debian package is missing before a build is attempted.
# "check-deps.sh run": only what the build without tests needs.
missing=""
need() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need_file() { [ -e "$1" ] || missing="$missing $2"; }
need cmake cmake
need g++ g++
need make make
need_file /usr/include/ncursesw/ncurses.h libncurses-dev
if [ "$1" != run ]; then
  need_file /usr/include/gtest/gtest.h libgtest-dev
  need_file /usr/include/gmock/gmock.h libgmock-dev
fi
if [ -n "$missing" ]; then
  echo "missing Debian packages:$missing" >&2
  echo "install them with: apt-get install$missing" >&2
  exit 1
fi
[ "$1" = run ] && exit 0
# Optional: benchmarks and the terminal test are skipped without these.
[ -e /usr/include/benchmark/benchmark.h ] || echo "note: libbenchmark-dev not installed; benchmarks are skipped" >&2
command -v tmux >/dev/null 2>&1 || echo "note: tmux not installed; the terminal test is skipped" >&2
exit 0
