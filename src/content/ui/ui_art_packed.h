// The UI art as the build's baker wrote it: one record per picture, in the order forEachSlot
// visits the art's fields (a list field has one record per entry, all with the same slot).
#pragma once
#include <cstddef>
#include <cstdint>

namespace ui_art {

struct PackedPicture {
  int slot;
  const char* name;
  int width, height;    // the stored picture's pixels
  float pixelsPerUnit;  // kDesignPixelsPerUnit, less where the build stored the art smaller
  bool opaque;  // no pixel lets what is behind it show
  const uint8_t* png;
  size_t size;
  const uint8_t* palette;  // null, or the RGBA entries `png`'s grey indices pick
  size_t paletteColours;
};

extern const PackedPicture kPackedPictures[];
extern const size_t kPackedPictureCount;

}  // namespace ui_art
