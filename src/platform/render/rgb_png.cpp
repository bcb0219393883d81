/*
 * Encodes rows of RGBA pixels as an 8-bit RGB PNG. writeRgbPng() pulls bands from the caller,
 * drops alpha, and has filterRow() store each row with its filter number in one buffer. stb
 * compresses that buffer whole, and writeChunk() frames the result. The output file is opened
 * after compression has succeeded, so a failed read leaves an existing file untouched.
 */
#include "platform/render/rgb_png.h"

#include "platform/render/png_parts.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The deflate coder inside the stb library (its header declares it only for its own build).
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace platform {

namespace {

using png::crc32;
using png::paeth;

constexpr int kBand = 32;  // rows read at once
constexpr int kChannels = 3;

void putBigEndian(uint8_t* at, uint32_t v) {
  at[0] = uint8_t(v >> 24);
  at[1] = uint8_t(v >> 16);
  at[2] = uint8_t(v >> 8);
  at[3] = uint8_t(v);
}

// The length field counts the data alone, while the checksum covers the type and then the data,
// hence the chained crc32() calls.
bool writeChunk(std::FILE* f, const char type[4], const uint8_t* data, size_t n) {
  uint8_t head[8];
  putBigEndian(head, uint32_t(n));
  std::memcpy(head + 4, type, 4);
  uint8_t tail[4];
  putBigEndian(tail, crc32(crc32(0, head + 4, 4), data, n));
  return std::fwrite(head, 1, 8, f) == 8 && (n == 0 || std::fwrite(data, 1, n, f) == n) &&
         std::fwrite(tail, 1, 4, f) == 4;
}

// PNG's row filters (none, sub, up, average, Paeth) of `row` over `above` (zeros for the first
// row); the one whose bytes are nearest zero is kept, as most encoders guess, for a smaller file.
void filterRow(const uint8_t* row, const uint8_t* above, int n, uint8_t* out, std::vector<uint8_t>& trial) {
  trial.resize(size_t(n));
  long best = -1;
  for (uint8_t type = 0; type < 5; ++type) {
    long cost = 0;
    for (int i = 0; i < n; ++i) {
      // Neighbours to the left are one whole pixel back, so red is predicted from red; before the
      // first pixel they count as zero.
      const int a = i >= kChannels ? row[i - kChannels] : 0, b = above[i],
                c = i >= kChannels ? above[i - kChannels] : 0;
      uint8_t v = row[i];
      switch (type) {
        case 1: v = uint8_t(v - a); break;
        case 2: v = uint8_t(v - b); break;
        // The sum is an int, so it can't wrap at 255 before it is halved.
        case 3: v = uint8_t(v - ((a + b) >> 1)); break;
        case 4: v = uint8_t(v - paeth(a, b, c)); break;
        default: break;
      }
      trial[size_t(i)] = v;
      // Read as signed, a byte of 255 costs 1, since it stands for a difference of -1.
      cost += std::abs(int(int8_t(v)));
    }
    // On a tie the lower filter number stays.
    if (best < 0 || cost < best) {
      best = cost;
      out[0] = type;
      std::memcpy(out + 1, trial.data(), size_t(n));
    }
  }
}

struct FreeMalloced {
  void operator()(uint8_t* p) const { std::free(p); }
};
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool writeRgbPng(const std::string& path, int width, int height, const RgbaRows& rows) {
  if (width <= 0 || height <= 0) return false;
  const int rowBytes = width * kChannels;
  const size_t stride = size_t(rowBytes) + 1;  // each row leads with its filter's number
  std::vector<uint8_t> filtered(stride * size_t(height));
  std::vector<uint8_t> band(size_t(width) * 4 * kBand);
  std::vector<uint8_t> above(static_cast<size_t>(rowBytes), 0);
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  std::vector<uint8_t> trial;
  for (int top = 0; top < height; top += kBand) {
    const int count = std::min(kBand, height - top);
    if (!rows(top, count, band.data())) return false;
    for (int r = 0; r < count; ++r) {
      const uint8_t* rgba = band.data() + size_t(r) * size_t(width) * 4;
      for (int x = 0; x < width; ++x) std::memcpy(&row[size_t(x) * kChannels], rgba + size_t(x) * 4, kChannels);
      filterRow(row.data(), above.data(), rowBytes, filtered.data() + size_t(top + r) * stride, trial);
      // Filters predict from unfiltered bytes, so the raw row becomes the next one's above. The
      // old buffer is fully overwritten before it is read.
      above.swap(row);
    }
  }
  int packedBytes = 0;
  const std::unique_ptr<uint8_t, FreeMalloced> packed(
      stbi_zlib_compress(filtered.data(), int(filtered.size()), &packedBytes, stbi_write_png_compression_level));
  // Swapping with an empty vector really frees the filtered rows, which clear() would not.
  std::vector<uint8_t>().swap(filtered);
  if (!packed) return false;

  std::unique_ptr<std::FILE, CloseFile> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The last three bytes stay zero, meaning deflate, the standard filter set and no interlacing.
  uint8_t header[13] = {};
  putBigEndian(header, uint32_t(width));
  putBigEndian(header + 4, uint32_t(height));
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const bool ok = std::fwrite(kSignature, 1, 8, f.get()) == 8 && writeChunk(f.get(), "IHDR", header, sizeof header) &&
                  writeChunk(f.get(), "IDAT", packed.get(), size_t(packedBytes)) &&
                  writeChunk(f.get(), "IEND", nullptr, 0);
  // Closing can fail while flushing, so its result counts. It comes first in the expression so the
  // file is closed even when ok is false, and release() prevents a second close.
  return std::fclose(f.release()) == 0 && ok;
}

}  // namespace platform
