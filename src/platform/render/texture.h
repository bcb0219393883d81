// CPU-side pictures: RGBA8 pixels that procedural content paints and the renderer uploads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// A picture made when the game was built and kept in the binary as a PNG: it costs nothing until
// it is drawn, and its pixels are unpacked only for the upload. With a palette the PNG is one
// grey byte a pixel, each an index into `palette` (RGBA, `paletteColours` entries): pictures
// that differ only in their colours share one.
struct PackedPixels {
  const uint8_t* png = nullptr;
  size_t size = 0;
  const uint8_t* palette = nullptr;
  size_t paletteColours = 0;
};

// A picture painted by code each time it is uploaded (into `rgba`, sized width * height * 4):
// it costs nothing until it is drawn, and its pixels are not kept after the upload.
using PaintPixels = std::function<void(std::vector<uint8_t>& rgba)>;

struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row 0 at the top; empty when packed or painted
  PackedPixels packed;
  PaintPixels paint;
  bool opaque = false;        // every pixel's alpha is 1: nothing behind it shows
  uint64_t version = 1;       // bump after changing pixels so the renderer re-uploads

  Texture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
  Texture(std::string n, int w, int h, PackedPixels p) : name(std::move(n)), width(w), height(h), packed(p) {}
  Texture(std::string n, int w, int h, PaintPixels p) : name(std::move(n)), width(w), height(h), paint(std::move(p)) {}
  void set(int x, int y, Rgba c);
  Rgba get(int x, int y) const;

  // The pixels to upload: `rgba` itself, or `scratch` filled from the packed picture or by the
  // painter. Null when there are none or the packed or painted picture is not `width` x `height`.
  const uint8_t* pixels(std::vector<uint8_t>& scratch) const;
};

// A sprite is a texture region in normalised coordinates, with a size in world/UI units per pixel.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect uv{0, 0, 1, 1};
  float pixelsPerUnit = 100;
};

using TexturePtr = std::shared_ptr<Texture>;
using SpritePtr = std::shared_ptr<const Sprite>;

// Decodes a PNG into `out` with `channels` bytes per pixel; false if it is not a `width` x `height`
// picture. Takes the pixels unpackAhead made for it, if it did.
bool unpackPng(const uint8_t* png, size_t size, int width, int height, int channels, std::vector<uint8_t>& out);

// Decodes a PNG now, on any thread, and keeps its pixels for the next unpackPng of the same
// picture: a launch decodes the first screen's pictures on a worker while the window opens.
void unpackAhead(const uint8_t* png, size_t size, int width, int height, int channels);
// Forgets the pixels unpackAhead made that nobody asked for. Returns how many pictures it dropped.
int dropUnpackedAhead();

// Decodes a packed picture into `out` as RGBA, through its palette if it has one; false if it
// is not a `width` x `height` picture or an index is past its palette.
bool unpackPixels(const PackedPixels& packed, int width, int height, std::vector<uint8_t>& out);

// `rgba` (width x height) at half the size, max(1, side / 2) a side, each pixel the mean of the
// two by two it covers (an odd last row or column is left out, as a mipmap's is).
void halvePixels(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out);
// `rgba` (width x height) at toWidth x toHeight (each at most its side), each pixel the mean of
// the area it covers, parts of pixels weighed by how much of them it covers.
void shrinkPixels(const uint8_t* rgba, int width, int height, int toWidth, int toHeight, std::vector<uint8_t>& out);

}  // namespace platform
