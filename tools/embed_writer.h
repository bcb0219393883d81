// Writes build-time data as C++ source: byte arrays the game links in.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tools {

// `static const unsigned char name[] = {...};`, sixteen values a line.
inline void writeBytes(std::FILE* out, const std::string& name, const uint8_t* data, size_t size) {
  std::fprintf(out, "alignas(4) const unsigned char %s[] = {", name.c_str());
  for (size_t i = 0; i < size; ++i) std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", unsigned(data[i]));
  std::fprintf(out, "\n};\n");
}

// A PNG of `pixels` (`channels` bytes each, rows top first), as small as the encoder makes it.
std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int channels);

}  // namespace tools
