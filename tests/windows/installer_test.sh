#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix made afresh for it: an older
# version installed silently, then this one over it; the files, the
# Start-menu shortcut and the registry entries checked; the installed
# tolvane.exe started through the context-menu command on a folder and on a
# drive root (offscreen), reporting what its window shows; then a silent
# uninstall, after which only jl.txt, the user's record, is left.
#
# Usage: tests/windows/installer_test.sh SETUP OLDER_SETUP QT_PREFIX
set -euo pipefail
setup=$(realpath "$1")
older=$(realpath "$2")
qt=$(realpath "$3")

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
work=$(realpath -m build/installer-test)
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries on this machine for the
# shortcut the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DISPLAY=""
# The window runs offscreen; that plugin is Qt's, not the package's.
export WINEQT_QPA_PLATFORM=offscreen
export WINEQT_PLUGIN_PATH="Z:${qt//\//\\}\\plugins"
export WINEQT_FORCE_STDERR_LOGGING=1

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Runs a Windows program and waits for every process it started.
run() {
  timeout 120 "$wine" "$@" || fail "exit $? from: $*"
  timeout 60 "$wineserver" -w
}

run wineboot --init >/dev/null 2>&1
drive_c="$WINEPREFIX/drive_c"
user=$(ls "$drive_c/users" | grep -vx Public | head -1)
home="$drive_c/users/$user"
install_dir="$home/AppData/Local/Programs/Tolvane"
install_dir_windows="C:\\users\\$user\\AppData\\Local\\Programs\\Tolvane"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tolvane.lnk"

registry() { # the current user's Software key as text
  run reg export 'HKCU\Software' 'C:\registry.reg' /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$drive_c/registry.reg" | tr -d '\r'
}
# The value of name (@ for the default) under key in registry text.
value() {
  awk -v key="[HKEY_CURRENT_USER\\$2]" -v name="$3" '
    $0 == key { inside = 1; next }
    /^\[/ { inside = 0 }
    inside && index($0, name "=") == 1 { print substr($0, length(name) + 2) }' <<<"$1"
}
expect() { # what, got, wanted
  [ "$2" = "$3" ] || fail "$1: got [$2], wanted [$3]"
}

echo "Installing an older version, then this one over it"
run "$older" /S
expect "older version" "$(value "$(registry)" 'Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane' '"DisplayVersion"')" '"0.9"'
printf 'the record\r\n' >"$install_dir/jl.txt"
run "$setup" /S

for file in tolvane.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
  libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  translations/qtbase_zh_CN.qm; do
  [ -f "$install_dir/$file" ] || fail "not installed: $file"
done
expect "record after the upgrade" "$(cat "$install_dir/jl.txt")" $'the record\r'
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
grep -qa 'tolvane.exe' "$shortcut" || fail "the shortcut does not lead to tolvane.exe"

text=$(registry)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'
escaped_dir=${install_dir_windows//\\/\\\\}
version=$(sed -n 's/^project(Tolvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
expect "DisplayName" "$(value "$text" "$uninstall_key" '"DisplayName"')" '"Tolvane"'
expect "DisplayVersion" "$(value "$text" "$uninstall_key" '"DisplayVersion"')" "\"$version\""
expect "InstallLocation" "$(value "$text" "$uninstall_key" '"InstallLocation"')" "\"$escaped_dir\""
expect "UninstallString" "$(value "$text" "$uninstall_key" '"UninstallString"')" \
  "\"\\\"$escaped_dir\\\\uninstall.exe\\\"\""
for kind in 'Directory' 'Directory\Background' 'Drive'; do
  argument='%1'
  [ "$kind" = 'Directory\Background' ] && argument='%V'
  expect "$kind menu text" "$(value "$text" "Software\\Classes\\$kind\\shell\\Tolvane" '@')" \
    '"用 Tolvane 批量重命名"'
  expect "$kind command" "$(value "$text" "Software\\Classes\\$kind\\shell\\Tolvane\\command" '@')" \
    "\"\\\"$escaped_dir\\\\tolvane.exe\\\" \\\"$argument\\\"\""
done

# The folder's command line as Explorer makes it from the registry's
# command, started by cmd from a batch file so it is passed as it stands.
open_with_menu() { # kind, folder (Windows path), report name
  local command
  command=$(value "$text" "Software\\Classes\\$1\\shell\\Tolvane\\command" '@')
  command=${command:1:-1}
  command=${command//\\\"/\"}
  command=${command//\\\\/\\}
  command=${command//%1/"$2"}
  command=${command//%V/"$2"}
  printf '@%s\r\n' "$command" >"$drive_c/open.bat"
  TOLVANE_WINDOW_REPORT="C:\\$3" run cmd /c 'C:\open.bat'
}

echo "Opening a folder through the context menu"
folder="$home/Desktop/photos 2024"
mkdir -p "$folder/sub"
touch "$folder/b.jpg" "$folder/a.txt" "$folder/报告.doc"
open_with_menu Directory "C:\\users\\$user\\Desktop\\photos 2024" folder-report.txt
report=$(cat "$drive_c/folder-report.txt" 2>/dev/null || true)
expect "window shown" "$(grep '^visible=' <<<"$report")" "visible=1"
expect "folder in the window" "$(grep '^directory=' <<<"$report")" \
  "directory=C:\\users\\$user\\Desktop\\photos 2024\\"
expect "rows" "$(grep '^row=' <<<"$report" | tr '\n' ' ')" "row=a.txt row=b.jpg row=报告.doc "
[ -s "$drive_c/folder-report.txt.png" ] || fail "no picture of the window"

echo "Opening a drive root through the background's context menu"
open_with_menu 'Directory\Background' 'C:\' root-report.txt
expect "drive root in the window" "$(grep '^directory=' "$drive_c/root-report.txt" 2>/dev/null)" \
  'directory=C:\'

echo "Uninstalling"
run "$install_dir_windows\\uninstall.exe" /S
left=$(cd "$install_dir" && find . -mindepth 1 | sort | tr '\n' ' ')
expect "left in the program's folder" "$left" "./jl.txt "
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
text=$(registry)
grep -q 'Tolvane' <<<"$text" && fail "registry entries left: $(grep 'Tolvane' <<<"$text")"

if [ "$failures" -gt 0 ]; then
  echo "installer test: $failures failures" >&2
  exit 1
fi
echo "installer test: passed"
