/*
 * Decodes a GIF record by record through giflib and keeps, for each frame, a copy of the whole
 * canvas once it is drawn. readGif opens and closes the file and leaves the decoding to
 * FrameReader, whose canvas carries over from frame to frame. A frame's delay comes in an
 * extension record ahead of it, so it is held until that frame has been read.
 */
#include "support/readers/gif_reader.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace crunchlet::test_support {
namespace {

// Reads frame by frame rather than with DGifSlurp, which in giflib 5.2 loses a frame's colour
// table when the next one has its own; each table is freed here once its frame is read.
class FrameReader {
 public:
  explicit FrameReader(GifFileType* gif)
      : gif_(gif),
        canvas_(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0),
        shown_(canvas_.size(), Colour{}) {}

  bool read(GifContents& contents) {
    int pendingDelay = 0;
    for (;;) {
      GifRecordType record;
      if (DGifGetRecordType(gif_, &record) != GIF_OK) return false;
      if (record == TERMINATE_RECORD_TYPE) return true;
      if (record == EXTENSION_RECORD_TYPE && !readExtension(pendingDelay)) return false;
      if (record == IMAGE_DESC_RECORD_TYPE) {
        if (!readFrame(contents)) return false;
        contents.frames.back().delay = pendingDelay;
        // The delay is used up by this frame; a next frame without a control block of its own gets
        // 0.
        pendingDelay = 0;
      }
    }
  }

 private:
  bool readExtension(int& delay) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
      GraphicsControlBlock control{};
      // The first byte of a block is its length, and the data starts after it.
      DGifExtensionToGCB(block[0], block + 1, &control);
      delay = control.DelayTime;
    }
    // The remaining sub-blocks have to be read off, or the next record type would be read from
    // inside this extension.
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif_, &block) != GIF_OK) return false;
    }
    return true;
  }

  bool readFrame(GifContents& contents) {
    if (DGifGetImageDesc(gif_) != GIF_OK) return false;
    const GifImageDesc& place = gif_->Image;
    GifFrame frame;
    frame.left = place.Left;
    frame.top = place.Top;
    frame.width = place.Width;
    frame.height = place.Height;
    // Noted before the table is freed below: `place` refers to gif_->Image itself, so its ColorMap
    // is null from then on.
    frame.localColours = place.ColorMap != nullptr;
    const ColorMapObject* map = frame.localColours ? place.ColorMap : gif_->SColorMap;
    for (int c = 0; c < map->ColorCount; ++c) {
      frame.colours.push_back({map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
    }
    if (frame.localColours) {
      GifFreeMapObject(gif_->Image.ColorMap);
      // Cleared so that giflib does not free the same table again.
      gif_->Image.ColorMap = nullptr;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    for (int y = 0; y < frame.height; ++y) {
      if (DGifGetLine(gif_, line.data(), frame.width) != GIF_OK) return false;
      for (int x = 0; x < frame.width; ++x) {
        // On a canvas 320 wide, a frame at left 3, top 2 starts at index 2 * 320 + 3 = 643.
        const auto at = static_cast<std::size_t>((frame.top + y) * gif_->SWidth + frame.left + x);
        canvas_[at] = line[static_cast<std::size_t>(x)];
        // The colour is looked up now because a later frame's table may give the same index
        // another colour. Pixels outside this rectangle keep the colours earlier frames gave them.
        shown_[at] = frame.colours.at(canvas_[at]);
      }
    }
    frame.canvas = canvas_;
    frame.shown = shown_;
    contents.frames.push_back(std::move(frame));
    return true;
  }

  GifFileType* gif_;
  std::vector<std::uint8_t> canvas_;
  std::vector<Colour> shown_;
};

}  // namespace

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
  contents.width = gif->SWidth;
  contents.height = gif->SHeight;
  if (!FrameReader(gif).read(contents)) {
    ADD_FAILURE() << path << ": " << GifErrorString(gif->Error);
    contents = {};
  }
  DGifCloseFile(gif, &error);
  return contents;
}

}  // namespace crunchlet::test_support
