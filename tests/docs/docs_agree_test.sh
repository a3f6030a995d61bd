#!/bin/sh
# The README, the manual page and the metainfo say the same as the program: the same
# photosensitivity note, every option of --help in the manual's synopsis, and the gamepad
# among the metainfo's controls.
# usage: docs_agree_test.sh PROGRAM SOURCE_DIR
set -eu
program=$1 source_dir=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Lines to one line of single spaces.
joined() {
  tr '\n' ' ' | tr -s ' ' | sed 's/^ //; s/ $//'
}

readme_note=$(sed -n '/^## Photosensitivity/,/^## /p' "$source_dir/README.md" | sed '1d;$d' | joined)
manual_note=$(sed -n '/^\.SH NOTES/,/^\.SH /p' "$source_dir/docs/crunchlet.6" | sed '1d;$d' | joined)
[ -n "$readme_note" ] || fail "the README has no photosensitivity note"
[ "$readme_note" = "$manual_note" ] ||
  fail "the photosensitivity notes differ:
README: $readme_note
manual: $manual_note"

synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$source_dir/docs/crunchlet.6" | sed 's/\\-/-/g')
for option in $("$program" --help | grep '^  -' | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  echo "$synopsis" | grep -q -- "$option" || fail "the manual's synopsis leaves out $option"
done

grep -q '<control>gamepad</control>' "$source_dir/dist/org.example.crunchlet.metainfo.xml" ||
  fail "the metainfo does not say a gamepad plays"
echo "the README, the manual page and the metainfo agree"
