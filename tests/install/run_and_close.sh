#!/usr/bin/env bash
# Starts PROGRAM on the current X display, closes its window with
# CLOSE_WINDOW_TOOL and exits with the program's exit code; 1 when the window
# never shows or the program outlives its window by 10 s.
# Usage: run_and_close.sh PROGRAM CLOSE_WINDOW_TOOL
set -uo pipefail
program=$1
close_window=$2

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
if ! "$close_window" "$pid" 20000; then
  kill "$pid" 2>/dev/null
  wait "$pid"
  echo "FAIL: the window never showed" >&2
  exit 1
fi
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid"
  echo "FAIL: the program kept running after its window was closed" >&2
  exit 1
fi
wait "$pid"
status=$?
[ $status -eq 0 ] || echo "FAIL: the program exited with $status after its window was closed" >&2
exit $status
