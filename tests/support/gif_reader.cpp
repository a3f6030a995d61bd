/*
 * Decodes a GIF with giflib and records, for each image, the whole canvas as it stands once that
 * image is painted over the earlier ones. A file that can't be opened or decoded fails the running
 * test and yields empty contents.
 */
#include "support/gif_reader.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace crunchlet::test_support {

int GifContents::totalDelay() const {
  int total = 0;
  for (const GifFrame& frame : frames) total += frame.delay;
  return total;
}

GifContents readGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    ADD_FAILURE() << path << ": " << GifErrorString(error);
    return {};
  }
  GifContents contents;
  if (DGifSlurp(gif) != GIF_OK) {
    // The error text is read before the close, which frees the structure holding it.
    ADD_FAILURE() << path << ": " << GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return {};
  }
  contents.width = gif->SWidth;
  contents.height = gif->SHeight;
  const auto area = static_cast<std::size_t>(gif->SWidth * gif->SHeight);
  std::vector<std::uint8_t> canvas(area, 0);
  // Colours are kept beside the indices because a later frame may bring its own map: pixels it
  // doesn't paint keep the colour they were painted with.
  std::vector<Colour> shown(area, Colour{});
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& place = image.ImageDesc;
    GifFrame frame;
    frame.left = place.Left;
    frame.top = place.Top;
    frame.width = place.Width;
    frame.height = place.Height;
    frame.localColours = place.ColorMap != nullptr;
    const ColorMapObject* map = frame.localColours ? place.ColorMap : gif->SColorMap;
    for (int c = 0; c < map->ColorCount; ++c) {
      frame.colours.push_back({map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
    }
    for (int y = 0; y < place.Height; ++y) {
      for (int x = 0; x < place.Width; ++x) {
        // On a canvas 10 wide, pixel (1, 1) of an image at left 2, top 3 lands at 4 * 10 + 2 + 1 =
        // 43.
        const auto at = static_cast<std::size_t>((place.Top + y) * gif->SWidth + place.Left + x);
        canvas[at] = image.RasterBits[y * place.Width + x];
        shown[at] = frame.colours.at(canvas[at]);
      }
    }
    frame.canvas = canvas;
    frame.shown = shown;
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) frame.delay = control.DelayTime;
    contents.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  return contents;
}

}  // namespace crunchlet::test_support
