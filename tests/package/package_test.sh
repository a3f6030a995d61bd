#!/bin/sh
# The .deb as `make package` makes it: lintian finds no error in it, dpkg installs it into a
# scratch root where it runs and has every file, and purging it leaves nothing behind.
# usage: package_test.sh SOURCE_DIR BUILD_DIR BINDIR ICON_SIZES
set -eu
. "$(dirname "$0")/test_support.sh"
start_test "$@"

cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/crunchlet_*.deb)

lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian found errors"; }
grep -v "running with root privileges" "$scratch/lintian.log" || true
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

# The dependencies CPack found from the shared libraries: the ones the game links, each met
# by what this machine has installed.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng; do
  echo "$depends" | grep -q "$library" || fail "no run-time dependency on $library"
done
echo "$depends" | tr ',' '\n' | while read -r name relation version; do
  installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "$name is not installed"
  [ -z "$relation" ] ||
    dpkg --compare-versions "$installed" "$(echo "$relation" | tr -d '(')" "${version%)}" ||
    fail "$name $installed does not meet $relation $version"
done

# An empty package database of its own: the scratch root is all dpkg changes. The run-time
# libraries are the machine's, not installed in the root, hence --force-depends.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg="dpkg --root=$root --force-not-root --force-depends"
$dpkg --install "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --install"; }
check_installed "$root"
for file in $(installed_files); do
  $dpkg --listfiles crunchlet | grep -qx "/$file" || fail "dpkg does not list /$file"
done

$dpkg --purge crunchlet >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --purge"; }
left=$(files_left "$root" -path ./var -prune -o)
[ -z "$left" ] || fail "left after purging: $left"
! $dpkg --status crunchlet >/dev/null 2>&1 || fail "dpkg still knows the package after purging"
! ls "$root/var/lib/dpkg/info" | grep -q "^crunchlet\." || fail "dpkg keeps files of the package after purging"
echo "packaged, installed and purged"
