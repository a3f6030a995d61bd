/*
 * Loads the maze from text lines and checks the tiles, the number of pellets returned and the
 * refusal of malformed lines. The whole maze is compared with a separate table laid out as rows,
 * so a swap of columns and rows shows. The other tests replace only the third line, which lets
 * them check both its codes and how the reading goes on with the next line.
 */
#include "maze/maze_map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace crunchlet {
namespace {

// The maze as it looks on the screen, a row a line, columns left to right.
constexpr const char* kExpectedRows[kMazeCells] = {
    "4 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 4", "3 5 1 1 1 1 1 1 4 4 4 4 1 1 1 1 1 1 5 3",
    "3 1 4 4 2 2 2 1 4 0 0 4 1 2 2 2 4 4 1 3", "3 1 4 4 1 1 1 1 1 1 1 1 1 1 1 1 4 4 1 3",
    "3 1 3 1 1 2 2 2 1 2 2 2 2 2 2 1 1 1 1 3", "3 1 1 1 3 4 2 4 1 1 1 1 1 1 1 3 1 3 3 3",
    "3 3 1 3 3 4 2 4 1 2 2 2 1 3 1 3 1 3 3 3", "3 3 1 3 3 1 1 1 1 1 1 1 1 3 1 1 1 1 1 3",
    "3 1 1 1 3 1 4 3 1 2 2 3 1 1 1 3 1 3 1 3", "3 1 3 1 1 1 4 3 1 1 1 1 4 4 1 3 1 3 1 3",
    "6 1 3 1 3 1 4 4 3 0 4 1 3 4 1 1 1 3 1 7", "3 1 3 1 3 1 1 1 3 2 2 1 3 4 1 3 1 1 1 3",
    "3 1 1 1 1 1 3 1 1 1 1 1 1 1 1 3 3 1 3 3", "3 3 3 1 3 1 3 1 2 2 2 1 4 4 4 3 3 1 3 3",
    "3 3 3 1 3 1 1 1 1 1 1 1 4 4 4 3 1 1 1 3", "3 1 1 1 1 2 2 2 2 2 2 1 2 2 2 1 1 3 1 3",
    "3 1 4 4 1 1 1 1 1 1 1 1 1 1 1 1 4 4 1 3", "3 1 4 4 2 2 2 1 4 0 0 4 1 2 2 2 4 4 1 3",
    "3 5 1 1 1 1 1 1 4 4 4 4 1 1 1 1 1 1 5 3", "4 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 4",
};

TEST(MazeMap, BuiltInLinesGiveTheMazeCellForCellWith175Pellets) {
  MazeMap map;
  EXPECT_EQ(loadMazeMap(map), 175);
  std::array<int, 8> cellsOfCode{};
  for (int row = 1; row <= kMazeCells; ++row) {
    std::istringstream expected(kExpectedRows[row - 1]);
    for (int column = 1; column <= kMazeCells; ++column) {
      // -1 stays if the expected row runs out of numbers, and at() then throws instead of counting
      // outside the array.
      int code = -1;
      expected >> code;
      EXPECT_EQ(map.tile(column, row), code) << "column " << column << ", row " << row;
      ++cellsOfCode.at(code);
    }
  }
  // The index is the tile code: 175 pellets under 1, 4 power pellets under 5, one tunnel end each
  // under 6 and 7. Together the counts make the 20 by 20 = 400 cells.
  EXPECT_EQ(cellsOfCode, (std::array<int, 8>{5, 175, 78, 85, 51, 4, 1, 1}));
  EXPECT_EQ(map.tile(1, 11), kTileTunnelLeft);
  EXPECT_EQ(map.tile(20, 11), kTileTunnelRight);
}

// Copies the built-in lines and swaps index 2. The array holds views, so the text passed in must
// outlive the load.
std::array<std::string_view, kMazeCells> linesWithThirdLine(std::string_view third) {
  std::array<std::string_view, kMazeCells> lines = kLevelLines;
  lines[2] = third;
  return lines;
}

TEST(MazeMap, CodesAreReadInTextOrderAndCountedAsPelletsOnlyWhenOne) {
  MazeMap map;
  const int pellets = loadMazeMap(map, linesWithThirdLine("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
                                                          "1,10,11"));
  // The new line has 18 ones, which makes 189; 10 and 11 begin with the digit 1 but are not
  // pellets.
  EXPECT_EQ(pellets, 175 - 4 + 18);  // the third row held four pellets
  EXPECT_EQ(map.tile(18, 3), 1);
  EXPECT_EQ(map.tile(19, 3), 10);
  EXPECT_EQ(map.tile(20, 3), 11);
  EXPECT_EQ(map.tile(1, 4), 3);
}

TEST(MazeMap, MalformedLineStopsTheLoadNamingTheLine) {
  const std::string twenty = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  const std::string cases[] = {
      "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",  // nineteen codes
      twenty + ",0",                            // twenty-one
      twenty + ",",                             // a trailing comma
      "0,0,0,0,0,0,0,0,0,x,0,0,0,0,0,0,0,0,0,0",
      "0,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0",
      "0,0,0,0,0,0,0,0,0,0 ,0,0,0,0,0,0,0,0,0,0",
      "",
  };
  for (const std::string& line : cases) {
    MazeMap map;
    try {
      loadMazeMap(map, linesWithThirdLine(line));
      ADD_FAILURE() << "accepted \"" << line << "\"";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("maze line 3"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace crunchlet
