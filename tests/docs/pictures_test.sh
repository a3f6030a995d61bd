#!/bin/sh
# The README's pictures are, byte for byte, what `make pictures` writes today: the key script
# replayed headless into a scratch folder gives the same files, no more and no fewer.
# usage: pictures_test.sh PROGRAM PICTURES_DIR
set -eu
program=$1 pictures=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && "$program" --headless --script "$pictures/tour.keys")
made=$(cd "$scratch" && ls -- *.png)
kept=$(cd "$pictures" && ls -- *.png)
[ "$made" = "$kept" ] || { echo "FAIL: the script writes $made; docs/pictures holds $kept" >&2; exit 1; }
for picture in $made; do
  cmp -s "$scratch/$picture" "$pictures/$picture" ||
    { echo "FAIL: docs/pictures/$picture is stale: run make pictures" >&2; exit 1; }
done
echo "the pictures are up to date: $made" | tr '\n' ' '
echo
