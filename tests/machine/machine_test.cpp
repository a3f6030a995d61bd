/*
 * Tests the machine as a whole: screen modes, clearing, the ports, and changing the host while a
 * game is suspended. Port writes act on state held elsewhere, so the tests write through writePort
 * and look at the screen's palette. A setting or clearing test first moves pixels, cursor, colour
 * or palette away from the expected result, so that doing nothing would fail. The host test leaves
 * a coroutine at a wait, swaps the host, then resumes it.
 */
#include "machine/machine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "machine/errors.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

bool allPixelsZero(const Screen& screen) {
  return std::all_of(screen.pixels().begin(), screen.pixels().end(),
                     [](std::uint8_t pixel) { return pixel == 0; });
}

TEST(ScreenMode, GraphicsModeClearsPixelsLoadsThePaletteAndResetsText) {
  TestMachine t;
  t.screen().plot(10, 10, 7);
  t.machine.writePort(0x3C8, 1);
  // Entry 1 becomes white, which differs from its default, so the palette check below proves a
  // reload.
  for (int component : {63, 63, 63}) t.machine.writePort(0x3C9, component);
  t.machine.text().setPosition(5, 6);
  t.machine.text().setColour(200);

  t.machine.setScreenMode(ScreenMode::kGraphics);
  EXPECT_EQ(t.machine.screenMode(), ScreenMode::kGraphics);
  EXPECT_TRUE(allPixelsZero(t.screen()));
  EXPECT_EQ(t.screen().palette(), defaultPalette());
  EXPECT_EQ(t.machine.text().row(), 1);
  EXPECT_EQ(t.machine.text().column(), 1);
  EXPECT_EQ(t.machine.text().colour(), 15);
}

TEST(ScreenMode, TextModeIsABlankExitScreen) {
  TestMachine t;
  t.screen().plot(10, 10, 7);
  t.machine.setScreenMode(ScreenMode::kText);
  EXPECT_EQ(t.machine.screenMode(), ScreenMode::kText);
  EXPECT_TRUE(allPixelsZero(t.screen()));
}

TEST(ClearScreen, BlanksPixelsAndHomesTheCursorKeepingPaletteAndColour) {
  TestMachine t;
  t.machine.writePort(0x3C8, 250);
  for (int component : {63, 63, 0}) t.machine.writePort(0x3C9, component);
  // The last pixel of the screen catches a clear that stops short.
  t.screen().plot(319, 199, 250);
  t.machine.text().setPosition(12, 30);
  t.machine.text().setColour(255);

  t.machine.clearScreen();
  EXPECT_TRUE(allPixelsZero(t.screen()));
  EXPECT_EQ(t.machine.text().row(), 1);
  EXPECT_EQ(t.machine.text().column(), 1);
  // Unlike a mode change, which goes back to 15, clearing keeps the chosen colour.
  EXPECT_EQ(t.machine.text().colour(), 255);
  EXPECT_EQ(t.screen().palette()[250], (Rgb6{63, 63, 0}));
}

TEST(Ports, ColourRegistersReachThePalette) {
  TestMachine t;
  t.machine.writePort(0x3C8, 250);
  for (int component : {63, 63, 0}) t.machine.writePort(0x3C9, component);
  EXPECT_EQ(t.screen().palette()[250], (Rgb6{63, 63, 0}));

  // 0x3C7 picks the entry to read and 0x3C8 the entry to write; both then use 0x3C9 for the data.
  t.machine.writePort(0x3C7, 250);
  EXPECT_EQ(t.machine.readPort(0x3C9), 63);
  EXPECT_EQ(t.machine.readPort(0x3C9), 63);
  EXPECT_EQ(t.machine.readPort(0x3C9), 0);
}

TEST(Ports, UnknownPortsAreIllegal) {
  // 0x3C6 and 0x3CA lie on either side of the palette ports, so the accepted range is tight.
  for (int port : {0x3C6, 0x3CA, 0x61, 0x64, 0}) {
    TestMachine t;
    EXPECT_THROW(t.machine.writePort(port, 0), MachineError) << std::hex << port;
  }
  // 0x3C7, 0x3C8 and 0x60 take writes but cannot be read.
  for (int port : {0x3C7, 0x3C8, 0x60, 0x3C6}) {
    TestMachine t;
    EXPECT_THROW(t.machine.readPort(port), MachineError) << std::hex << port;
  }
}

// A timeline plays a stretch of the game on a host of its own while the game's own host has
// handed it back: from the wait it stands in on, every wait asks the host it was given.
class HandingBackHost : public test_support::TestHost {
 public:
  // Refusing to answer leaves the coroutine suspended at its wait until resumeGame().
  bool answersAtOnce(Wait /*wait*/) override { return false; }
};

Step<> lookTwice(Machine& machine) {
  co_await machine.readTickByte();
  co_await machine.readTickByte();
}

TEST(Host, TheWaitsAfterTheHostIsChangedAskTheNewOne) {
  HandingBackHost own;
  Machine machine(own);
  Step<> looking = lookTwice(machine);
  // The coroutine runs as soon as it is called, up to its first wait.
  ASSERT_TRUE(machine.waiting());
  test_support::TestHost other;
  machine.setHost(other);
  machine.resumeGame();
  EXPECT_TRUE(looking.done());
  EXPECT_EQ(own.observations, 0);
  // Both looks count here: the wait begun under the old host is answered by the new one too.
  EXPECT_EQ(other.observations, 2);
}

}  // namespace
}  // namespace crunchlet
