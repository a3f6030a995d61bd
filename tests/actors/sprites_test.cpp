/*
 * Checks the pictures that the sprite builders leave in a Game against hand-drawn 9 by 9 ones,
 * pixel by pixel. Every test gets a new machine and Game from the fixture, runs the builders it
 * needs and passes the resulting images to one comparing helper. The last test runs both builders
 * and looks at the screen instead, which they must leave all black.
 */
#include "actors/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "palette/colours.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

// The six 9 x 9 pictures side by side, top row first: '#' the body colour, 'o' the ghost's
// face, '.' black.
enum Picture { kClosed, kUp, kDown, kLeft, kRight, kGhost };
// clang-format off
constexpr std::string_view kPictureRows[9] = {
//   closed    up        down      left      right     ghost
    "......... ......... ......... ......... ......... .........",
    "......... ......... ......... ......... ......... .........",
    "..#####.. ..#...#.. ..#####.. ..#####.. ..#####.. ..#####..",
    ".#######. .###.###. .#######. ...#####. .#####... .#oo#oo#.",
    ".#######. .#######. .#######. ....####. .####.... .#######.",
    ".#######. .#######. .###.###. ...#####. .#####... .##ooo##.",
    "..#####.. ..#####.. ..#...#.. ..#####.. ..#####.. ..#####..",
    "......... ......... ......... ......... ......... .........",
    "......... ......... ......... ......... ......... .........",
};
// clang-format on

void expectImage(const ImageBuffer& image, Picture picture, int body, const char* name) {
  // These two ASSERTs leave only this helper, not the test that called it, so the remaining
  // pictures are still compared after one fails here.
  ASSERT_EQ(image.words()[0], 72) << name;
  ASSERT_EQ(image.words()[1], 9) << name;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Each picture takes ten characters of a row, nine marks and a space. For kRight, which is
      // 4, x 6 gives index 46: in row 3 that is a dot, the open mouth, while index 45 is still
      // body.
      const char mark = kPictureRows[y][10 * picture + x];
      const int expected = mark == '#' ? body : mark == 'o' ? colour::kGhostFace : colour::kFloor;
      EXPECT_EQ(image.pixel(x, y), expected) << name << " at dx " << x - 4 << ", dy " << y - 4;
    }
  }
}

class Sprites : public ::testing::Test {
 protected:
  test_support::TestMachine test;
  Game game;
};

TEST_F(Sprites, PlayerImagesAreTheDiscWithItsFourMouths) {
  buildPlayerSprites(test.machine, game);
  const PlayerSprites& sprites = game.playerSprites;
  expectImage(sprites.closed, kClosed, colour::kPlayer, "closed");
  expectImage(sprites.up, kUp, colour::kPlayer, "up");
  expectImage(sprites.down, kDown, colour::kPlayer, "down");
  expectImage(sprites.left, kLeft, colour::kPlayer, "left");
  expectImage(sprites.right, kRight, colour::kPlayer, "right");
}

TEST_F(Sprites, BothGhostsGetTheBodyWithEyesAndMouth) {
  buildGhostSprite(test.machine, game);
  expectImage(game.ghosts[0].image, kGhost, colour::kGhostBody, "ghost 1");
  expectImage(game.ghosts[1].image, kGhost, colour::kGhostBody, "ghost 2");
}

TEST_F(Sprites, BuildingLeavesTheScreenBlack) {
  buildPlayerSprites(test.machine, game);
  buildGhostSprite(test.machine, game);
  const auto& pixels = test.screen().pixels();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; }));
}

}  // namespace
}  // namespace crunchlet
