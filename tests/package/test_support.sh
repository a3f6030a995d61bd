# What the install and package tests share; each sources this file, then calls start_test.

# Takes the tests' arguments, SOURCE_DIR BUILD_DIR BINDIR ICON_SIZES, and makes a scratch
# folder that goes when the test ends, with `root` in it for the install.
start_test() {
  source_dir=$1 build_dir=$2 BINDIR=$3 ICON_SIZES=$4
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  root="$scratch/root"
}

# The files an install of the game must leave under a root (a scratch root or DESTDIR), with
# prefix /usr.
installed_files() {
  for size in $ICON_SIZES; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/crunchlet.png"
  done
  echo "usr/$BINDIR/crunchlet"
  echo "usr/share/applications/crunchlet.desktop"
  echo "usr/share/metainfo/org.example.crunchlet.metainfo.xml"
  echo "usr/share/man/man6/crunchlet.6.gz"
  echo "usr/share/doc/crunchlet/copyright"
  echo "usr/share/doc/crunchlet/changelog.gz"
  echo "usr/share/doc/crunchlet/README.md.gz"
  echo "usr/share/games/crunchlet/demos/whole-game.keys"
  echo "usr/share/games/crunchlet/demos/README.md"
  # The libretro core, where the build says front ends look for it, when it was built.
  if [ -n "${RETRO_CORE_DIR:-}" ]; then
    echo "usr/$RETRO_CORE_DIR/crunchlet_libretro.so"
    echo "usr/share/libretro/info/crunchlet_libretro.info"
  fi
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height in a PNG's header, as "W x H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 " x " \
    $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# Every file in place, each icon of its folder's size, the program answering --version with
# the metainfo's newest release and --help with its usage and playing a whole game, and the
# manual page readable without a warning.
check_installed() {
  root=$1
  for file in $(installed_files); do
    [ -f "$root/$file" ] || fail "$file is not installed"
  done
  for size in $ICON_SIZES; do
    icon="$root/usr/share/icons/hicolor/${size}x$size/apps/crunchlet.png"
    [ "$(png_size "$icon")" = "$size x $size" ] || fail "the ${size}x$size icon is $(png_size "$icon")"
  done
  program="$root/usr/$BINDIR/crunchlet"
  [ -x "$program" ] || fail "usr/$BINDIR/crunchlet is not executable"
  release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
    "$root/usr/share/metainfo/org.example.crunchlet.metainfo.xml" | head -n 1)
  version=$("$program" --version) || fail "crunchlet --version failed"
  [ "$version" = "crunchlet $release" ] || fail "--version says '$version', the metainfo $release"
  "$program" --help | grep -q "^usage: crunchlet" || fail "crunchlet --help shows no usage"
  # The help names the demo where it is installed, and the installed program times it there.
  demo="$root/usr/share/games/crunchlet/demos/whole-game.keys"
  "$program" --help | grep -qF "(a whole game comes with it: $demo)" ||
    fail "crunchlet --help does not name $demo"
  "$program" --timedemo "$demo" | grep -q "^$demo: 8387 play frames" ||
    fail "the installed demo does not time as it should"
  # The installed program plays the README's game to the same pictures.
  mkdir "$scratch/played"
  (cd "$scratch/played" && "$program" --headless --script "$source_dir/docs/pictures/tour.keys") ||
    fail "the installed program does not play the README's game"
  cmp -s "$scratch/played/play.png" "$source_dir/docs/pictures/play.png" ||
    fail "the installed program plays the README's game differently"
  warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/crunchlet.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
}

# What is under ROOT, less the folders given.
files_left() {
  root=$1
  shift
  (cd "$root" && find . -mindepth 1 "$@" -print) | sort
}
