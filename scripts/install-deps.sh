#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
set -eu
packages="cmake g++ make pkg-config libsdl2-dev libpng-dev libcli11-dev libgtest-dev libbenchmark-dev"
if [ "${1:-}" = "--tests" ]; then
  packages="$packages xvfb xauth libxtst-dev"
fi
# The benchmarks' latency probe and the load they measure Delay under.
if [ "${1:-}" = "--bench" ]; then
  packages="$packages xvfb xauth libxtst-dev libxext-dev libxdamage-dev stress-ng"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
