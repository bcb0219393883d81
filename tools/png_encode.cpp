#include <stb/stb_image_write.h>

#include "embed_writer.h"

namespace tools {

namespace {

std::vector<uint8_t> encodeWithFilter(const uint8_t* pixels, int width, int height, int channels, int filter) {
  stbi_write_png_compression_level = 9;
  stbi_write_force_png_filter = filter;
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    auto* into = static_cast<std::vector<uint8_t>*>(context);
    into->insert(into->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels)) out.clear();
  return out;
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int channels) {
  // Flat colours with soft edges (the UI art) pack best unfiltered and distance fields (the font)
  // best as a difference from the row above, which the encoder's row-by-row guess misses: each
  // whole-picture filter is tried, and its own guess (-1), and the smallest kept.
  std::vector<uint8_t> best;
  for (int filter = -1; filter <= 4; ++filter) {
    std::vector<uint8_t> png = encodeWithFilter(pixels, width, height, channels, filter);
    if (!png.empty() && (best.empty() || png.size() < best.size())) best = std::move(png);
  }
  return best;
}

}  // namespace tools
