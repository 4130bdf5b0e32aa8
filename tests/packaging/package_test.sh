#!/usr/bin/env bash
# The installed game as a player's system gets it. Usage: package_test.sh BUILD_DIR install|deb
#   install: `cmake --install` into a scratch prefix; the program there finds its content without
#            --content, the menu entry and the metainfo validate, every icon size is in the theme.
#   deb:     `cpack -G DEB`; the package lists the same tree under /usr, depends on the libraries
#            the program links, and the program unpacked from it passes the content check.
set -euo pipefail
build=$1
mode=$2
id=com.zelvora.driveandpark
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {  # ROOT PREFIX: the files of the install under ROOT/PREFIX
  local root=$1 prefix=$2
  local share="$root$prefix/share"
  [ -x "$root$prefix/bin/zelvora" ] || fail "no program at $prefix/bin/zelvora"
  [ -f "$share/zelvora/content/scenes/Splash.json" ] || fail "no content in $prefix/share/zelvora/content"
  [ -f "$share/zelvora/content/ui/generated/backdrop.png" ] || fail "the generated art is not installed"
  [ -f "$share/applications/$id.desktop" ] || fail "no menu entry"
  [ -f "$share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
  for size in 16 24 32 48 64 128 256 512; do
    [ -f "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
  done
  desktop-file-validate "$share/applications/$id.desktop" || fail "the menu entry does not validate"
  appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" > "$tmp/as.log" ||
    { cat "$tmp/as.log"; fail "the metainfo does not validate"; }
  grep -q '^Exec=zelvora$' "$share/applications/$id.desktop" || fail "the menu entry does not start zelvora"
  # Started from elsewhere, as the menu does: it must find its own content.
  (cd "$tmp" && "$root$prefix/bin/zelvora" --check) > "$tmp/check.log" 2>&1 ||
    { cat "$tmp/check.log"; fail "the installed program does not pass --check"; }
  grep -q "content in $root$prefix/share/zelvora/content: no problems" "$tmp/check.log" ||
    { cat "$tmp/check.log"; fail "the installed program did not use its installed content"; }
}

case "$mode" in
  install)
    cmake --install "$build" --prefix "$tmp/prefix" > /dev/null
    check_tree "$tmp/prefix" ""
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$tmp/pkg" > "$tmp/cpack.log") || { cat "$tmp/cpack.log"; fail "cpack failed"; }
    deb=$(ls "$tmp"/pkg/zelvora_*.deb)
    dpkg-deb -I "$deb" > "$tmp/info.txt"
    grep -q '^ Package: zelvora$' "$tmp/info.txt" || fail "the package is not named zelvora"
    grep -q '^ Depends:.*libsdl2' "$tmp/info.txt" || { cat "$tmp/info.txt"; fail "the package does not depend on SDL2"; }
    grep -q '^ Depends:.*libopenal' "$tmp/info.txt" || fail "the package does not depend on OpenAL"
    dpkg-deb -c "$deb" > "$tmp/contents.txt"
    grep -q "./usr/share/applications/$id.desktop" "$tmp/contents.txt" || fail "the package has no menu entry"
    dpkg-deb -x "$deb" "$tmp/root"
    check_tree "$tmp/root" /usr
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "package test ($mode): passed"
