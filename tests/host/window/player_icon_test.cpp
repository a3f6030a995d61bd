// The window's icon is the player's picture.
#include "host/window/player_icon.h"

#include <gtest/gtest.h>

#include <set>

namespace crunchlet {
namespace {

TEST(PlayerIconTest, IsThePlayerFacingRightOnATransparentGround) {
  IconPicture icon = playerIcon(2);
  ASSERT_EQ(icon.width, 18);
  ASSERT_EQ(icon.height, 18);
  std::set<std::uint32_t> colours(icon.argb.begin(), icon.argb.end());
  // The ground and the player's one colour, opaque.
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(*colours.begin(), 0u);
  EXPECT_EQ(*colours.rbegin() >> 24, 0xFFu);
  auto at = [&](int x, int y) { return icon.argb[static_cast<std::size_t>(y * icon.width + x)]; };
  // Solid in the middle-left, the mouth open to the right, corners empty.
  EXPECT_NE(at(5, 9), 0u);
  EXPECT_EQ(at(16, 9), 0u);
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(1, 1), at(0, 0)) << "each pixel a whole 2 x 2 block";
}

}  // namespace
}  // namespace crunchlet
