// Lossy build-time packing of RGBA pictures as palette pictures (one byte or less a pixel): a
// colour quantiser that clusters in premultiplied space, so that how far a pixel moves is how far
// it moves once drawn over anything, whatever its alpha.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

using Colour = std::array<uint8_t, 4>;  // straight RGBA

struct PalettePicture {
  std::vector<Colour> palette;
  std::vector<uint8_t> indices;  // one per pixel
  // How far the picture's pixels moved, in 8-bit levels of the premultiplied channel that moved
  // most: the worst pixel and the mean over every pixel.
  float maxError = 0, meanError = 0;
  // The worst of the pixels in smooth areas (each within a few levels of its neighbours): a
  // gradient there shows its steps as bands where a soft edge hides them.
  float smoothMaxError = 0;
};

// How close a lossy picture must stay to the painted one to look the same on a phone.
struct ErrorLimit {
  float max = 0;
  float mean = 0;
  float smoothMax = 0;
};

// Where the palette PNGs are allowed, their limit: a pixel of a 1-pixel soft edge may move a
// tenth of the way (it reads as the same edge), the mean over the picture stays under a level and
// a smooth area's pixels within two, so that no gradient shows steps.
constexpr ErrorLimit kLooksTheSame{24, 0.75f, 2};

// `width` x `height` RGBA pixels reduced to at most `colours` (2 to 256) colours, working
// towards `aim` (which it may miss). A fully transparent pixel stays exactly transparent and a
// picture with no more colours than that keeps them exactly.
PalettePicture quantise(const uint8_t* rgba, int width, int height, int colours, const ErrorLimit& aim = kLooksTheSame);

// A palette picture has at least this many colours (fewer save next to nothing).
constexpr int kFewestColours = 16;

// The palette picture with the fewest colours (kFewestColours to 256, a multiple of 8) that keeps
// within `limit`, or nothing (an empty palette) when even 256 do not.
PalettePicture smallestWithin(const uint8_t* rgba, int width, int height, ErrorLimit limit);

// Pictures of one size that differ only in their colours (a numeral in two colour schemes, one
// button in three) quantised together: one index picture, a palette for each. A pixel
// transparent in every picture stays so.
constexpr size_t kMaxTogether = 4;
struct Loss {
  float maxError = 0, meanError = 0, smoothMaxError = 0;  // as PalettePicture's
};
struct PaletteSet {
  std::vector<std::vector<Colour>> palettes;  // one per picture, of one length
  std::vector<uint8_t> indices;               // one per pixel
  std::vector<Loss> losses;                   // one per picture
};
// Up to kMaxTogether pictures, each `width` x `height` RGBA.
PaletteSet quantiseTogether(const std::vector<const uint8_t*>& pictures, int width, int height, int colours,
                            const ErrorLimit& aim = kLooksTheSame);
// The set with the fewest colours (as smallestWithin's) that keeps every picture within `limit`,
// or nothing (no palettes).
PaletteSet smallestTogether(const std::vector<const uint8_t*>& pictures, int width, int height, ErrorLimit limit);

// A picture's palette PNG within `limit` where it is at most three quarters of the exact PNG,
// else the exact PNG; and what it lost.
struct PackedPng {
  std::vector<uint8_t> png;
  size_t exactBytes = 0;
  size_t colours = 0;  // 0: exact
  float maxError = 0, meanError = 0, smoothMaxError = 0;
};
PackedPng smallestPng(const uint8_t* rgba, int width, int height, ErrorLimit limit);
// One line for the build's log: `name`, its colours and errors, its bytes.
void printPacking(const char* tool, const std::string& name, const PackedPng& p);

// A PNG of a palette picture (PLTE + tRNS, as few bits a pixel as the palette allows).
std::vector<uint8_t> encodePalettePng(const PalettePicture& picture, int width, int height);
// A set's index picture alone, as an 8-bit grey PNG: each picture's palette is kept beside it.
std::vector<uint8_t> encodeIndexPng(const std::vector<uint8_t>& indices, int width, int height);

}  // namespace tools
