// The speed menu and the frame delay each choice sets.
#include "game/speed_menu.h"

#include <array>
#include <string>

#include "palette/colours.h"
#include "palette/palette.h"

namespace crunchlet {
namespace {

// Draws a menu of six speeds and turns one keypress into the frame delay kept in GameState.
// speedMenu draws, waits in readSpeedDelay until a key fits, stores the delay and only then clears
// the pixels. The digits and kSpeedDelays are matched by position, so both must stay in the order
// of the options shown.
constexpr int kOptionColumn = 5;

struct MenuLine {
  int row;
  std::string_view text;
};

constexpr std::array<MenuLine, 6> kSpeedOptions = {{
    {8, "1:Very Slow(High End Pentiums):"},
    {9, "2:Slow(Pentium 133):"},
    {10, "3:Normal(Pentium75/586):"},
    {11, "4:Fast(486)-What I Have:"},
    {12, "5:Very Fast(Ancient 386):"},
    {13, "6:Whoaaa!!!(286 or Lower):"},
}};

constexpr std::array<MenuLine, 7> kNotes = {{
    {15, "Please do not compile the code"},
    {16, "so that others may learn from this."},
    {18, "Special thanks to:"},
    {19, "Ada, Brin and Corwin Vale."},
    {20, "More of this coming..."},
    {22, "Press<esc> anytime while"},
    {23, "playing to exit the game."},
}};

// Frame delays for the options 1..6: slower machines need shorter waits.
constexpr std::array<int, 6> kSpeedDelays = {40, 30, 20, 12, 10, 5};
// The same delay as option 4.
constexpr int kEnterSpeedDelay = 12;

void drawMenu(Machine& machine) {
  setPaletteEntry(machine, colour::kPellet, 55, 23, 55);
  machine.text().setColour(colour::kPellet);
  printCentred(machine, "Choose Speed:", 5);
  for (const MenuLine& option : kSpeedOptions) {
    machine.text().setPosition(option.row, kOptionColumn);
    machine.text().print(option.text, LineEnd::kYes);
  }
  for (const MenuLine& note : kNotes) printCentred(machine, note.text, note.row);
}

Step<int> readSpeedDelay(Machine& machine) {
  const std::string_view digits = "123456";
  for (;;) {
    const std::string key = co_await machine.waitKeys(1);
    if (key[0] == key::kEnter) co_return kEnterSpeedDelay;
    // The digit's place is the index: '3' is found at 2 and gives 20. A key that is not found
    // gives npos, and the loop reads again.
    const std::size_t position = digits.find(key[0]);
    if (position != std::string_view::npos) co_return kSpeedDelays[position];
  }
}

}  // namespace

void printCentred(Machine& machine, std::string_view text, int row) {
  // The size is made signed before the subtraction, so text wider than the screen cannot wrap
  // round to a huge column. The 13 characters of "Choose Speed:" give (40 - 13) / 2 = 13.
  const int column = (kTextColumns - static_cast<int>(text.size())) / 2;
  machine.text().setPosition(row, column);
  machine.text().print(text, LineEnd::kNo);
}

Step<> speedMenu(Machine& machine, GameState& state) {
  drawMenu(machine);
  const int speedDelay = co_await readSpeedDelay(machine);
  state.speedDelay = speedDelay;
  machine.screen().clearPixels();
}

}  // namespace crunchlet
