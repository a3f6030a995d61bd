/*
 * Reads a PNG's header fields, palette and rows through libpng. readPng holds the file and the
 * libpng structs and releases them whether or not the read worked, while readInto does the
 * decoding and turns a libpng error into false. No conversion is asked for, so samples keep the
 * depth they have in the file.
 */
#include "support/readers/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace crunchlet::test_support {
namespace {

// Everything libpng touches lives here, so that a longjmp out of libpng skips no destructor.
struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
};

bool readInto(ReadState& state, PngContents& contents) {
  // On an error libpng jumps back to this point, where setjmp then returns non-zero; it has to be
  // set before the first call that can fail.
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_init_io(state.png, state.file);
  png_read_info(state.png, state.info);
  contents.width = png_get_image_width(state.png, state.info);
  contents.height = png_get_image_height(state.png, state.info);
  contents.colourType = png_get_color_type(state.png, state.info);
  contents.bitDepth = png_get_bit_depth(state.png, state.info);
  png_colorp entries = nullptr;
  int count = 0;
  if (png_get_PLTE(state.png, state.info, &entries, &count) != 0) {
    contents.palette.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      contents.palette[i] = {entries[i].red, entries[i].green, entries[i].blue};
    }
  }
  // Rows are packed: 5 pixels of 4 bits each take 3 bytes.
  const std::size_t rowBytes = png_get_rowbytes(state.png, state.info);
  contents.pixels.resize(rowBytes * contents.height);
  for (std::uint32_t row = 0; row < contents.height; ++row) {
    png_read_row(state.png, contents.pixels.data() + row * rowBytes, nullptr);
  }
  // Reads on to the end chunk, so damage after the last row fails the read too.
  png_read_end(state.png, nullptr);
  return true;
}

}  // namespace

PngContents readPng(const std::string& path) {
  PngContents contents;
  ReadState state;
  state.file = std::fopen(path.c_str(), "rb");
  if (state.file == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  state.info = png_create_info_struct(state.png);
  const bool read = readInto(state, contents);
  png_destroy_read_struct(&state.png, &state.info, nullptr);
  std::fclose(state.file);
  // After an error the contents may be half filled, so fresh ones are returned.
  if (!read) {
    ADD_FAILURE() << path << " is no readable PNG";
    return {};
  }
  return contents;
}

}  // namespace crunchlet::test_support
