/*
 * Reads, writes, unpacks and shrinks texture pixels held as rows of four-byte RGBA.
 * Texture::pixels() yields them from whichever source a texture has: its own array, a paint
 * function or a packed PNG. Packed pictures go through unpackPixels() to unpackPng(), which first
 * looks in a mutex-guarded store that unpackAhead() may have filled from another thread. A stored
 * picture is handed out once, and dropUnpackedAhead() discards those nobody took.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include <stb/stb_image.h>

namespace platform {

namespace {

// The address of the PNG bytes identifies a picture; the contents are not compared.
struct UnpackedAhead {
  const uint8_t* png;
  int width, height, channels;
  std::vector<uint8_t> pixels;
};

struct UnpackedAheadStore {
  std::mutex mu;
  std::vector<UnpackedAhead> pictures;
};

UnpackedAheadStore& unpackedAhead() {
  static UnpackedAheadStore store;
  return store;
}

bool decodePng(const uint8_t* png, size_t size, int width, int height, int channels, std::vector<uint8_t>& out) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load_from_memory(png, int(size), &w, &h, &n, channels);
  if (!data) return false;
  // The PNG must have exactly the expected size; otherwise out is left as it was.
  const bool fits = w == width && h == height;
  if (fits) out.assign(data, data + size_t(w) * h * channels);
  stbi_image_free(data);
  return fits;
}

}  // namespace

// Rounds to nearest, so 0.5 becomes 128; values outside 0 to 1 are clamped.
static uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Texture::set(int x, int y, Rgba c) {
  // Writes outside the picture are ignored, as are those to a texture whose rgba is empty because
  // its pixels are packed or painted.
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return;
  uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  p[0] = toByte(c.r); p[1] = toByte(c.g); p[2] = toByte(c.b); p[3] = toByte(c.a);
}

Rgba Texture::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return {};
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The result points into rgba or into scratch, so it holds only while that vector is unchanged. A
// paint function that yields the wrong number of bytes gives null.
const uint8_t* Texture::pixels(std::vector<uint8_t>& scratch) const {
  if (width <= 0 || height <= 0) return nullptr;
  const size_t bytes = size_t(width) * height * 4;
  if (rgba.size() >= bytes) return rgba.data();
  if (paint) {
    scratch.clear();
    paint(scratch);
    return scratch.size() == bytes ? scratch.data() : nullptr;
  }
  return unpackPixels(packed, width, height, scratch) ? scratch.data() : nullptr;
}

void halvePixels(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
  // Halving rounds down, so a width of 5 becomes 2 and the last column is left out.
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  out.resize(size_t(w) * h * 4);
  // A side of one pixel stays one: its single row or column is averaged with itself.
  const int dx = width > 1 ? 1 : 0;
  // A byte offset to the row below, unlike dx, which counts pixels.
  const size_t dy = height > 1 ? size_t(width) * 4 : 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + size_t(y) * 2 * width * 4;
    uint8_t* o = &out[size_t(y) * w * 4];
    for (int x = 0; x < w; ++x, o += 4) {
      const uint8_t* a = row + size_t(x) * 2 * 4;
      const uint8_t* b = a + dx * 4;
      for (int c = 0; c < 4; ++c) o[c] = uint8_t((a[c] + b[c] + a[dy + c] + b[dy + c] + 2) / 4);
    }
  }
}

namespace {

// Which source texels each of `to` texels covers along a side of `from` (to <= from), and by how
// much: `count` taps a texel from first[x], weights summing to one.
void coverage(int from, int to, std::vector<int>& first, std::vector<float>& weights, int& count) {
  const double scale = double(from) / to;
  // A span that starts partway into a texel can touch one more than its rounded-up length.
  count = int(std::ceil(scale)) + 1;
  first.assign(size_t(to), 0);
  weights.assign(size_t(to) * count, 0.0f);
  for (int x = 0; x < to; ++x) {
    const double a = x * scale, b = (x + 1) * scale;
    first[x] = std::min(int(a), from - 1);
    for (int k = 0; k < count && first[x] + k < from; ++k) {
      const double lo = std::max(a, double(first[x] + k)), hi = std::min(b, double(first[x] + k + 1));
      // Shrinking 5 to 2 gives a scale of 2.5. Texel 1 spans 2.5 to 5, so it starts at source
      // texel 2 with weights 0.2, 0.4 and 0.4.
      if (hi > lo) weights[size_t(x) * count + k] = float((hi - lo) / scale);
    }
  }
}

}  // namespace

void shrinkPixels(const uint8_t* rgba, int width, int height, int toWidth, int toHeight, std::vector<uint8_t>& out) {
  // Never enlarges. The source needs at least one pixel each way, as std::clamp requires ordered
  // bounds.
  toWidth = std::clamp(toWidth, 1, width);
  toHeight = std::clamp(toHeight, 1, height);
  std::vector<int> firstX, firstY;
  std::vector<float> wx, wy;
  int nx = 0, ny = 0;
  coverage(width, toWidth, firstX, wx, nx);
  coverage(height, toHeight, firstY, wy, ny);
  out.resize(size_t(toWidth) * toHeight * 4);
  // One row at a time (the rows it covers blended first), so the working memory is a row.
  std::vector<float> row(size_t(width) * 4);
  for (int y = 0; y < toHeight; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int k = 0; k < ny && firstY[y] + k < height; ++k) {
      const float w = wy[size_t(y) * ny + k];
      // Skips the unused taps that pad each texel's weights to a fixed count.
      if (w <= 0) continue;
      const uint8_t* src = rgba + size_t(firstY[y] + k) * width * 4;
      for (size_t i = 0; i < row.size(); ++i) row[i] += w * float(src[i]);
    }
    uint8_t* o = &out[size_t(y) * toWidth * 4];
    for (int x = 0; x < toWidth; ++x, o += 4) {
      float sum[4] = {};
      for (int k = 0; k < nx && firstX[x] + k < width; ++k) {
        const float w = wx[size_t(x) * nx + k];
        const float* t = &row[size_t(firstX[x] + k) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += w * t[c];
      }
      for (int c = 0; c < 4; ++c) o[c] = uint8_t(std::clamp(std::lround(sum[c]), 0L, 255L));
    }
  }
}

bool unpackPng(const uint8_t* png, size_t size, int width, int height, int channels, std::vector<uint8_t>& out) {
  {
    // The lock covers the search alone; on a miss, the slow decoding below runs without it.
    UnpackedAheadStore& store = unpackedAhead();
    const std::lock_guard<std::mutex> lock(store.mu);
    for (auto it = store.pictures.begin(); it != store.pictures.end(); ++it) {
      if (it->png != png || it->width != width || it->height != height || it->channels != channels) continue;
      // The caller takes the pixels over without a copy and the entry goes, so a second request
      // for the same picture decodes it again.
      out.swap(it->pixels);
      store.pictures.erase(it);
      return true;
    }
  }
  return decodePng(png, size, width, height, channels, out);
}

void unpackAhead(const uint8_t* png, size_t size, int width, int height, int channels) {
  UnpackedAhead picture{png, width, height, channels, {}};
  // Decoding happens before the lock is taken, so several threads can unpack at once. If two
  // unpack the same picture, the first one stored is kept.
  if (!png || !decodePng(png, size, width, height, channels, picture.pixels)) return;
  UnpackedAheadStore& store = unpackedAhead();
  const std::lock_guard<std::mutex> lock(store.mu);
  for (const UnpackedAhead& kept : store.pictures)
    if (kept.png == png && kept.channels == channels) return;
  store.pictures.push_back(std::move(picture));
}

int dropUnpackedAhead() {
  UnpackedAheadStore& store = unpackedAhead();
  const std::lock_guard<std::mutex> lock(store.mu);
  const int n = int(store.pictures.size());
  store.pictures.clear();
  // clear() keeps the vector's capacity, so this asks for that memory back too.
  store.pictures.shrink_to_fit();
  return n;
}

// With a palette, the PNG's single channel holds indexes into it rather than grey levels. On
// failure out may be partly filled and must not be used.
bool unpackPixels(const PackedPixels& packed, int width, int height, std::vector<uint8_t>& out) {
  if (!packed.png) return false;
  if (!packed.palette) return unpackPng(packed.png, packed.size, width, height, 4, out);
  if (!unpackPng(packed.png, packed.size, width, height, 1, out)) return false;
  // In place, from the last pixel back: each index becomes its four bytes.
  const size_t pixels = out.size();
  out.resize(pixels * 4);
  // Pixel i lands at bytes 4i to 4i + 3, never before its own index, so going backwards leaves the
  // unread indexes intact. Going forwards, pixel 0 would overwrite indexes 1 to 3.
  for (size_t i = pixels; i-- > 0;) {
    // Copied out first, because pixel 0 overwrites its own index.
    const size_t index = out[i];
    if (index >= packed.paletteColours) return false;
    std::memcpy(&out[i * 4], packed.palette + index * 4, 4);
  }
  return true;
}

}  // namespace platform
