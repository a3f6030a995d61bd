// The text grid over the graphics screen: cursor, colour, characters and formatted numbers.
#pragma once

#include <string_view>

#include "machine/screen.h"

namespace crunchlet {

inline constexpr int kTextColumns = 40;
inline constexpr int kTextRows = 25;
// A character cell is this many pixels a side.
inline constexpr int kCharacterSize = 8;

enum class LineEnd { kNo, kYes };

// The 40 x 25 grid of 8 x 8 character cells over the graphics screen. Every character is
// drawn on a black cell.
class TextWriter {
 public:
  explicit TextWriter(Screen& screen) : screen_(screen) {}

  void reset();                           // cursor to row 1, column 1, colour 15 (graphics mode)
  void homeCursor();                      // cursor to row 1, column 1 (screen clear)
  void setPosition(int row, int column);  // 1-based; outside the grid is an error
  void setColour(int colour);             // above 255 is an error
  // Draws each character at the cursor in the current colour on a black cell and moves right;
  // past column 40 it goes on at the next row. A new line on row 25 scrolls the whole screen up
  // one row of characters, the bottom row black.
  void print(std::string_view text, LineEnd lineEnd);
  // The picture "#,###,###": rounded, grouped by commas, right-aligned in nine positions;
  // a wider number is preceded by "%".
  void printNumber(float value, LineEnd lineEnd);

  // The cursor and colour as `other` has them, on this writer's own screen.
  void takeCursorOf(const TextWriter& other) {
    row_ = other.row_;
    column_ = other.column_;
    colour_ = other.colour_;
  }

  int row() const { return row_; }
  int column() const { return column_; }
  int colour() const { return colour_; }

 private:
  void drawCharacter(unsigned char code);
  void newLine();

  static constexpr int kStartColour = 15;

  Screen& screen_;
  int row_ = 1;
  int column_ = 1;
  int colour_ = kStartColour;
};

}  // namespace crunchlet
