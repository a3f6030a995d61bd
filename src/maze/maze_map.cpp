// The level's tile lines and the reader that loads them into the map.
#include "maze/maze_map.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace crunchlet {

// The first string is the top row; the 6 and 7 at the ends of row 11 are the tunnel ends.
const std::array<std::string_view, kMazeCells> kLevelLines = {
    "4,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,4", "3,5,1,1,1,1,1,1,4,4,4,4,1,1,1,1,1,1,5,3",
    "3,1,4,4,2,2,2,1,4,0,0,4,1,2,2,2,4,4,1,3", "3,1,4,4,1,1,1,1,1,1,1,1,1,1,1,1,4,4,1,3",
    "3,1,3,1,1,2,2,2,1,2,2,2,2,2,2,1,1,1,1,3", "3,1,1,1,3,4,2,4,1,1,1,1,1,1,1,3,1,3,3,3",
    "3,3,1,3,3,4,2,4,1,2,2,2,1,3,1,3,1,3,3,3", "3,3,1,3,3,1,1,1,1,1,1,1,1,3,1,1,1,1,1,3",
    "3,1,1,1,3,1,4,3,1,2,2,3,1,1,1,3,1,3,1,3", "3,1,3,1,1,1,4,3,1,1,1,1,4,4,1,3,1,3,1,3",
    "6,1,3,1,3,1,4,4,3,0,4,1,3,4,1,1,1,3,1,7", "3,1,3,1,3,1,1,1,3,2,2,1,3,4,1,3,1,1,1,3",
    "3,1,1,1,1,1,3,1,1,1,1,1,1,1,1,3,3,1,3,3", "3,3,3,1,3,1,3,1,2,2,2,1,4,4,4,3,3,1,3,3",
    "3,3,3,1,3,1,1,1,1,1,1,1,4,4,4,3,1,1,1,3", "3,1,1,1,1,2,2,2,2,2,2,1,2,2,2,1,1,3,1,3",
    "3,1,4,4,1,1,1,1,1,1,1,1,1,1,1,1,4,4,1,3", "3,1,4,4,2,2,2,1,4,0,0,4,1,2,2,2,4,4,1,3",
    "3,5,1,1,1,1,1,1,4,4,4,4,1,1,1,1,1,1,5,3", "4,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,4",
};

namespace {

// Hands out the codes one after another in text order, line after line. The lines are built
// into the program, so anything but twenty codes to a line is a mistake in the program itself.
class TileCodeReader {
 public:
  explicit TileCodeReader(const std::array<std::string_view, kMazeCells>& lines) : lines_(lines) {}

  // Takes one field a call and moves to the next line by itself after the twentieth, so twenty
  // lines are good for 400 calls and no more.
  int next() {
    const std::string_view line = lines_[lineIndex_];
    // With no comma left, find gives npos and the minimum turns that into the line's length: in
    // "4,2" the fields end at 1 and 3.
    const std::size_t end = std::min(line.find(',', position_), line.size());
    const std::string_view field = line.substr(position_, end - position_);
    int code = 0;
    const auto [parsedTo, error] = std::from_chars(field.data(), field.data() + field.size(), code);
    // from_chars stops at the first character that does not fit, so "2x" parses as 2 and only the
    // end pointer shows the leftover.
    if (field.empty() || error != std::errc{} || parsedTo != field.data() + field.size()) {
      fail('"' + std::string(field) + "\" is not a tile code");
    }
    ++codesInLine_;
    position_ = end + 1;
    // Both checks run before the code is returned, so a line of the wrong length throws before its
    // last code read reaches the map.
    if (codesInLine_ == kMazeCells)
      finishLine(end);
    else if (end == line.size())
      fail("fewer than 20 codes");
    return code;
  }

 private:
  void finishLine(std::size_t end) {
    // Tested before the index moves on, so the message names this line. A comma after the
    // twentieth code fails here too.
    if (end != lines_[lineIndex_].size()) fail("more than 20 codes");
    ++lineIndex_;
    position_ = 0;
    codesInLine_ = 0;
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw std::invalid_argument("maze line " + std::to_string(lineIndex_ + 1) + ": " + why);
  }

  const std::array<std::string_view, kMazeCells>& lines_;
  std::size_t lineIndex_ = 0;
  std::size_t position_ = 0;
  int codesInLine_ = 0;
};

}  // namespace

// Power pellets are left out of the count. When a line throws, the rows before it are already in
// the map.
int loadMazeMap(MazeMap& map, const std::array<std::string_view, kMazeCells>& lines) {
  TileCodeReader reader(lines);
  int pellets = 0;
  for (int row = 1; row <= kMazeCells; ++row) {
    for (int column = 1; column <= kMazeCells; ++column) {
      const int code = reader.next();
      if (code == kTilePellet) ++pellets;
      map.setTile(column, row, code);
    }
  }
  return pellets;
}

}  // namespace crunchlet
