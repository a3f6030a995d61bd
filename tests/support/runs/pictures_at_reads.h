// What a game showed at each keyboard read, as a fingerprint of its screen and palette.
#pragma once

#include <cstdint>
#include <map>

#include "host/script/key_script.h"
#include "machine/screen.h"

namespace crunchlet::test_support {

// A fingerprint of a picture's pixels and palette (FNV-1a): two pictures that differ in one
// pixel or one palette entry differ here.
std::uint64_t pictureOf(const Pixels& pixels, const Palette& palette);
// The same of the screen as it stands.
std::uint64_t pictureOf(const Screen& screen);

// The picture at every keyboard read, keyed by the read: the screen as it stood just before it.
using PicturesAtReads = std::map<long, std::uint64_t>;

// The pictures a headless replay of `script` shows at each read, until its end or its game's.
PicturesAtReads headlessPicturesAtReads(const KeyScript& script);

}  // namespace crunchlet::test_support
