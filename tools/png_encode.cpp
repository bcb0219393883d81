#include <stb/stb_image_write.h>

#include "embed_writer.h"

namespace tools {

std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int channels) {
  stbi_write_png_compression_level = 9;
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                         bytes + size);
  };
  if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels)) out.clear();
  return out;
}

}  // namespace tools
