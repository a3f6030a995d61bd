// Block and rainbow lettering, built from printed text read back pixel by pixel.
#include "palette/lettering.h"

#include "machine/drawing.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

// The bands reach one pixel row past whole text rows: five for the block lettering, one for
// the rainbow lettering.
constexpr int kBlockScanLastRow = 40;
constexpr int kRainbowScanLastRow = 8;
// Rainbow letters lean right: the top source row is pushed this far, each lower row one less.
constexpr int kTopRowSlant = 8;
// Shadows sit this far above their face blocks.
constexpr int kShadowRise = 2;

void printSource(Machine& machine, std::string_view text, int colour) {
  machine.text().setColour(colour);
  machine.text().setPosition(1, 1);
  machine.text().print(text, LineEnd::kYes);
}

void fillBlock(Screen& screen, int x, int y, int blockWidth, int blockHeight, int colour) {
  drawLine(screen, x, y, x + blockWidth, y + blockHeight, colour, LineKind::kFilledBox);
}

// Visits the band column by column, x = 0..320 and y = 0..lastRow, on the live screen, so a
// block drawn in the marker colour ahead of the scan is picked up too. The offsets are the
// running sums of the block sizes: (x + 1) * blockWidth and (y + 1) * blockHeight.
template <typename Visit>
void scanBand(Screen& screen, int lastRow, int marker, int blockWidth, int blockHeight,
              Visit visit) {
  int offsetX = 0;
  for (int x = 0; x <= kScreenWidth; ++x) {
    offsetX += blockWidth;
    int offsetY = 0;
    for (int y = 0; y <= lastRow; ++y) {
      offsetY += blockHeight;
      visit(offsetX, offsetY, y, screen.readPixel(x, y) == marker);
    }
  }
}

int nextLetteringColour(int colour) {
  ++colour;
  return colour > colour::kLetteringLast ? colour::kLetteringFirst : colour;
}

int previousLetteringColour(int colour) {
  --colour;
  return colour < colour::kLetteringFirst ? colour::kLetteringLast : colour;
}

}  // namespace

void drawBlockLettering(Machine& machine, std::string_view text, const BlockLetteringStyle& style) {
  Screen& screen = machine.screen();
  const int width = style.blockWidth;
  const int height = style.blockHeight;
  printSource(machine, text, colour::kPellet);
  if (style.withShadow) {
    scanBand(screen, kBlockScanLastRow, colour::kPellet, width, height,
             [&](int offsetX, int offsetY, int, bool lit) {
               if (!lit) return;
               fillBlock(screen, style.originX - width + offsetX,
                         style.originY + offsetY - kShadowRise, width, height, style.shadowColour);
             });
  }
  scanBand(screen, kBlockScanLastRow, colour::kPellet, width, height,
           [&](int offsetX, int offsetY, int, bool lit) {
             if (!lit) return;
             const int x = style.originX + offsetX;
             const int y = style.originY + offsetY;
             fillBlock(screen, x, y, width, height, style.fillColour);
             drawLine(screen, x, y, x + width, y + height, style.outlineColour, LineKind::kBox);
             screen.plot(x + 1, y + 1, style.highlightColour);
           });
  printSource(machine, text, colour::kFloor);
}

void drawRainbowLettering(Machine& machine, std::string_view text, int originX, int originY,
                          int blockWidth, int blockHeight, int& faceColour, bool withShadow) {
  Screen& screen = machine.screen();
  printSource(machine, text, colour::kRainbowSource);
  if (withShadow) {
    // Stepped at every scanned position, lit or not, so the shadow colours run diagonally.
    int shadowColour = 0;
    scanBand(screen, kRainbowScanLastRow, colour::kRainbowSource, blockWidth, blockHeight,
             [&](int offsetX, int offsetY, int y, bool lit) {
               shadowColour = previousLetteringColour(shadowColour);
               if (!lit) return;
               fillBlock(screen, originX - blockWidth + offsetX + kTopRowSlant - y,
                         originY + offsetY - kShadowRise, blockWidth, blockHeight, shadowColour);
             });
  }
  scanBand(screen, kRainbowScanLastRow, colour::kRainbowSource, blockWidth, blockHeight,
           [&](int offsetX, int offsetY, int y, bool lit) {
             if (!lit) return;
             faceColour = nextLetteringColour(faceColour);
             fillBlock(screen, originX + offsetX + kTopRowSlant - y, originY + offsetY, blockWidth,
                       blockHeight, faceColour);
           });
  printSource(machine, text, colour::kFloor);
}

}  // namespace crunchlet
