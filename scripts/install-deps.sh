#!/bin/sh
# Installs the Debian packages a set of tasks needs, only those that are missing:
#   install-deps.sh [play]   building and playing the game, and its libretro core
#   install-deps.sh package  the above, and making the .deb (make package)
#   install-deps.sh tests    the above, and building and running every test
#   install-deps.sh fuzz     building the game, and clang with libFuzzer (make fuzz)
#   install-deps.sh bench    the tests' packages, and the benchmarks' latency probe, peers, load
#   install-deps.sh web      building the page (make web)
#   install-deps.sh web-test the above and the game, and the browsers the page tests drive
set -eu
# retroarch-dev holds the libretro interface's header the core is built against.
play="cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev libcli11-dev libx11-dev retroarch-dev"
package="$play dpkg-dev file"
# RetroArch plays the core in its smoke test, under Xvfb and in a D-Bus session of its own.
tests="$package libgtest-dev libbenchmark-dev xvfb xauth libxtst-dev libxfixes-dev desktop-file-utils appstream lintian clang-format clang-tidy openbox retroarch dbus"
# The benchmarks' latency probe and the peers it measures beside the game (a Doom port with a
# free IWAD, and DOSBox), and the load they measure Delay under.
bench="$tests libxext-dev libxdamage-dev stress-ng chocolate-doom freedoom dosbox"
# The fuzz targets are built with clang's libFuzzer.
fuzz="$play clang libclang-rt-dev"
# The page is built by emscripten; its tests compare it with the native program in Chromium and
# Firefox ESR, driven from node by the npm packages of tests/page/package-lock.json.
web="cmake make emscripten"
web_test="$play $web nodejs chromium firefox-esr"
case "${1:-play}" in
  play) packages="$play" ;;
  package) packages="$package" ;;
  tests | --tests) packages="$tests" ;;
  fuzz) packages="$fuzz" ;;
  bench) packages="$bench" ;;
  web) packages="$web" ;;
  web-test) packages="$web_test" ;;
  *) echo "usage: $0 [play|package|tests|fuzz|bench|web|web-test]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# npm comes with some builds of nodejs and is a package of its own in Debian's.
[ "${1:-play}" = web-test ] && ! command -v npm >/dev/null 2>&1 && missing="$missing npm"
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
