#!/bin/sh
# cmake --install into a DESTDIR: the files land, the desktop entry and the metainfo pass
# their validators, and the uninstall rule takes every file away again.
# usage: install_test.sh SOURCE_DIR BUILD_DIR BINDIR ICON_SIZES OWN_FOLDERS
set -eu
. "$(dirname "$0")/test_support.sh"
start_test "$@"

DESTDIR=$root cmake --install "$build_dir" --component crunchlet --prefix /usr >/dev/null
check_installed "$root"
desktop="$root/usr/share/applications/crunchlet.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# The class the window gives itself, which a window test checks on a real display.
grep -qx "StartupWMClass=crunchlet" "$desktop" || fail "the desktop entry names another window class"
appstreamcli validate --no-net --pedantic \
  "$root/usr/share/metainfo/org.example.crunchlet.metainfo.xml" || fail "appstreamcli validate"

DESTDIR=$root cmake -DMANIFEST="$build_dir/install_manifest_crunchlet.txt" \
  "-DOWN_FOLDERS=$5" -P "$source_dir/cmake/uninstall.cmake" >/dev/null
left=$(files_left "$root" -type f)
[ -z "$left" ] || fail "left after uninstalling: $left"
for folder in share/doc/crunchlet share/games/crunchlet; do
  [ ! -e "$root/usr/$folder" ] || fail "$folder is left after uninstalling"
done
echo "installed, validated and uninstalled"
