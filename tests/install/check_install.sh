#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a desktop
# expects there: the program in bin/, a valid desktop entry, and the icon at
# every hicolor size. The program is then started on a virtual X display and
# closed the way the window's close button closes it; it must exit with 0.
# Usage: check_install.sh BUILD_DIR [CLOSE_WINDOW_TOOL]
# Exit code 77 (skipped) when desktop-file-validate is not installed.
set -euo pipefail

build=$1
close_window=${2:-}

if ! command -v desktop-file-validate >/dev/null; then
  echo "SKIP: desktop-file-validate is missing (Debian package desktop-file-utils)"
  exit 77
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/tolvane
if [ ! -f "$program" ] || [ ! -x "$program" ]; then fail "$program is missing or not executable"; fi

desktop=$prefix/share/applications/tolvane.desktop
[ -f "$desktop" ] || fail "$desktop is missing"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# %f: a file manager's "Open with" hands over one folder; MimeType offers it on folders.
for line in 'Type=Application' 'Name=Tolvane' 'Exec=tolvane %f' 'Icon=tolvane' 'Terminal=false' \
  'MimeType=inode/directory;'; do
  grep -qxF "$line" "$desktop" || fail "$desktop lacks the line $line"
done
grep -q '^Comment=.' "$desktop" || fail "$desktop has no English Comment"
grep -q '^Comment\[zh_CN\]=.' "$desktop" || fail "$desktop has no Chinese Comment"
grep -Eq '^Categories=(.*;)?Utility;' "$desktop" || fail "$desktop is not in the Utility category"

# Width and height from a PNG's signature and IHDR chunk, or nothing.
png_size() {
  local -a bytes
  read -r -a bytes <<<"$(od -An -v -tx1 -N24 "$1" | tr '\n' ' ')"
  [ ${#bytes[@]} -eq 24 ] || return 0
  [ "${bytes[*]:0:8}" = "89 50 4e 47 0d 0a 1a 0a" ] || return 0
  [ "${bytes[*]:12:4}" = "49 48 44 52" ] || return 0
  echo "$((16#${bytes[16]}${bytes[17]}${bytes[18]}${bytes[19]}))x$((16#${bytes[20]}${bytes[21]}${bytes[22]}${bytes[23]}))"
}

for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tolvane.png
  [ -f "$icon" ] || fail "$icon is missing"
  actual=$(png_size "$icon")
  [ "$actual" = "${size}x${size}" ] || fail "$icon is ${actual:-not a PNG}, expected ${size}x${size}"
done

# --help and --version answer on a terminal without any display.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) ||
  fail "tolvane --help did not exit with 0"
case $help in *tolvane*--help*) ;; *) fail "tolvane --help printed: $help" ;; esac
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
  fail "tolvane --version did not exit with 0"
[ "$version" = "Tolvane 1.0" ] || fail "tolvane --version printed: $version"

# The program must not write into the user's real home while it runs here.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if [ -n "$close_window" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24" \
    "$(dirname "$0")/run_and_close.sh" "$program" "$close_window" ||
    fail "the installed program did not start and close cleanly"
  echo "The installed program started on a virtual display and exited with 0 when closed."
else
  # No virtual display to close a window on: only check that the program
  # starts and keeps running, then end it.
  QT_QPA_PLATFORM=offscreen "$program" &
  pid=$!
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended within 2 s of starting"
  kill "$pid"
  wait "$pid" || true
  echo "The installed program ran for 2 s under the offscreen platform (closing not checked:" \
    "xvfb-run or the close tool is missing)."
fi
echo "PASS: installed tree in $prefix checked"
