#!/usr/bin/env bash
# Packs a built tree into a .deb, as scripts/package does, and checks what
# a fresh desktop needs from it: the dependencies that are no linked
# library (a CJK font, Qt's translation), the documentation files, a manual
# page that says what --help says, and no error from lintian.
# Usage: check_package.sh BUILD_DIR
# Exit code 77 (skipped) when dpkg-deb is not installed.
set -euo pipefail

build=$1
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is missing"; exit 77; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/tolvane_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
case $depends in *"fonts-wqy-microhei | "*) ;; *) fail "no CJK font among the dependencies: $depends" ;; esac
case $depends in *qt6-translations-l10n*) ;; *) fail "Qt's translation is no dependency: $depends" ;; esac
case $depends in *libqt6widgets6*) ;; *) fail "the linked libraries are missing: $depends" ;; esac

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tolvane ./usr/share/doc/tolvane/copyright ./usr/share/doc/tolvane/changelog.gz \
  ./usr/share/man/man1/tolvane.1.gz ./usr/share/applications/tolvane.desktop; do
  grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
done

dpkg-deb -x "$deb" "$work/root"
page=$(zcat "$work/root/usr/share/man/man1/tolvane.1.gz")
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/tolvane" --help)
# Every option line of --help is an entry of the page.
while IFS= read -r line; do
  case $line in "  -"*) ;; *) continue ;; esac
  term=$(sed -E 's/^ +//; s/  +.*//; s/-/\\-/g' <<<"$line")
  grep -qxF ".B $term" <<<"$page" || fail "the manual page lacks the option $term"
done <<<"$help"
grep -q '^\.SH SYNOPSIS' <<<"$page" || fail "the manual page has no synopsis"
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$work/root/usr/share/man/man1/tolvane.1.gz" >/dev/null 2>"$work/man.err" ||
    fail "man cannot show the page: $(cat "$work/man.err")"
fi

if command -v lintian >/dev/null; then
  # Errors only; warnings about the build's own flags are the build's business.
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then
    cat "$work/lintian.log"
    fail "lintian reports errors"
  fi
  echo "lintian: no errors"
else
  echo "lintian is not installed: not run"
fi
echo "PASS: $(basename "$deb") checked"
