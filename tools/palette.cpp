#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "embed_writer.h"
#include "platform/render/png_parts.h"

extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace tools {

namespace {

// Premultiplied RGBA, 0 to 255, of each picture quantised together, one after the other.
using Point = std::array<float, 4 * kMaxTogether>;
// The pixel's straight RGBA in each picture.
using Key = std::array<uint32_t, kMaxTogether>;

struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = 0;
    for (uint32_t v : k) h = (h ^ v) * 0x100000001b3ull;
    return size_t(h ^ (h >> 29));
  }
};

std::array<float, 4> premultiplied(const Colour& c) {
  const float a = float(c[3]);
  return {float(c[0]) * a / 255, float(c[1]) * a / 255, float(c[2]) * a / 255, a};
}

uint32_t key(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

Colour colourOf(uint32_t k) { return {uint8_t(k), uint8_t(k >> 8), uint8_t(k >> 16), uint8_t(k >> 24)}; }

// The colours of one set of pictures: how many there are decides how many of a Point's values count.
struct Space {
  size_t pictures = 1;
  size_t dims() const { return 4 * pictures; }

  Point point(const Key& k) const {
    Point p{};
    for (size_t m = 0; m < pictures; ++m) {
      const auto c = premultiplied(colourOf(k[m]));
      std::copy(c.begin(), c.end(), p.begin() + std::ptrdiff_t(4 * m));
    }
    return p;
  }

  float distance2(const Point& a, const Point& b) const {
    float d = 0;
    for (size_t c = 0; c < dims(); ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
  }
};

// The worst channel's difference in picture `m` once both are drawn: what the error figures count.
float drawnError(const Point& a, const Point& b, size_t m) {
  float e = 0;
  for (size_t c = 4 * m; c < 4 * m + 4; ++c) e = std::max(e, std::abs(a[c] - b[c]));
  return e;
}

Colour straight(const Point& p, size_t m) {
  const float a = std::clamp(std::round(p[4 * m + 3]), 0.0f, 255.0f);
  if (a == 0) return {0, 0, 0, 0};
  Colour c{0, 0, 0, uint8_t(a)};
  for (size_t i = 0; i < 3; ++i) c[i] = uint8_t(std::clamp(std::round(p[4 * m + i] * 255 / a), 0.0f, 255.0f));
  return c;
}

struct Histogram {
  Space space;
  std::vector<Point> points;      // each distinct visible colour (set of colours) once
  std::vector<Key> keys;          // its straight RGBA in each picture
  std::vector<double> counts;     // how many pixels have it, a smooth area's counted kSmoothWeight times
  std::vector<uint8_t> smoothIn;  // bit m: it is part of a smooth area in picture m
  bool anyTransparent = false;    // some pixel is transparent in every picture
};

// A pixel within this many levels of each neighbour is part of a smooth area (a gradient's
// rows differ by one or two), where the eye finds steps that it misses along an edge.
constexpr int kSmoothStep = 3;
constexpr double kSmoothWeight = 16;

std::vector<bool> smoothPixels(const uint8_t* rgba, int width, int height) {
  std::vector<bool> smooth(size_t(width) * size_t(height));
  auto near = [&](int x, int y, int nx, int ny) {
    if (nx < 0 || ny < 0 || nx >= width || ny >= height) return true;
    const uint8_t* a = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
    const uint8_t* b = rgba + (size_t(ny) * size_t(width) + size_t(nx)) * 4;
    for (int c = 0; c < 4; ++c)
      if (std::abs(int(a[c]) - int(b[c])) > kSmoothStep) return false;
    return true;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      smooth[size_t(y) * size_t(width) + size_t(x)] =
          rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] > 0 && near(x, y, x - 1, y) && near(x, y, x + 1, y) &&
          near(x, y, x, y - 1) && near(x, y, x, y + 1);
  return smooth;
}

Key keyAt(const std::vector<const uint8_t*>& pictures, size_t i) {
  Key k{};
  for (size_t m = 0; m < pictures.size(); ++m) k[m] = key(pictures[m] + i * 4);
  return k;
}

bool transparentIn(const Key& k, size_t pictures) {
  for (size_t m = 0; m < pictures; ++m)
    if (k[m] >> 24) return false;
  return true;
}

Histogram histogram(const std::vector<const uint8_t*>& pictures, const std::vector<std::vector<bool>>& smooth) {
  std::unordered_map<Key, size_t, KeyHash> at;
  Histogram h;
  h.space.pictures = pictures.size();
  for (size_t i = 0; i < smooth[0].size(); ++i) {
    const Key k = keyAt(pictures, i);
    if (transparentIn(k, pictures.size())) {
      h.anyTransparent = true;
      continue;
    }
    const auto [it, fresh] = at.try_emplace(k, h.keys.size());
    if (fresh) {
      h.keys.push_back(k);
      h.points.push_back(h.space.point(k));
      h.counts.push_back(0);
      h.smoothIn.push_back(0);
    }
    uint8_t bits = 0;
    for (size_t m = 0; m < pictures.size(); ++m) bits = uint8_t(bits | (smooth[m][i] ? 1u << m : 0u));
    h.counts[it->second] += bits ? kSmoothWeight : 1;
    h.smoothIn[it->second] |= bits;
  }
  return h;
}

// Median cut: the box whose colours stray furthest from their mean is halved across its widest
// axis at the pixel-weighted median, until there are `k` boxes.
std::vector<Point> medianCut(const Histogram& h, size_t k) {
  const size_t dims = h.space.dims();
  struct Box {
    std::vector<size_t> members;
    double spread = 0;
    size_t axis = 0;
    Point mean{};
  };
  auto measure = [&](Box& b) {
    double n = 0;
    std::array<double, 4 * kMaxTogether> sum{}, sum2{};
    for (size_t m : b.members) {
      n += h.counts[m];
      for (size_t c = 0; c < dims; ++c) {
        sum[c] += h.counts[m] * h.points[m][c];
        sum2[c] += h.counts[m] * h.points[m][c] * h.points[m][c];
      }
    }
    b.spread = 0;
    double widest = -1;
    for (size_t c = 0; c < dims; ++c) {
      const double mean = sum[c] / n, variance = sum2[c] - n * mean * mean;
      b.mean[c] = float(mean);
      b.spread += variance;
      if (variance > widest) widest = variance, b.axis = c;
    }
    if (b.members.size() < 2) b.spread = 0;
  };
  std::vector<Box> boxes(1);
  boxes[0].members.resize(h.points.size());
  std::iota(boxes[0].members.begin(), boxes[0].members.end(), size_t(0));
  measure(boxes[0]);
  while (boxes.size() < k) {
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.spread < b.spread; });
    if (widest->spread <= 0) break;
    Box& b = *widest;
    const size_t axis = b.axis;
    std::sort(b.members.begin(), b.members.end(), [&](size_t x, size_t y) { return h.points[x][axis] < h.points[y][axis]; });
    double total = 0, seen = 0;
    for (size_t m : b.members) total += h.counts[m];
    size_t cut = 1;
    for (; cut < b.members.size() - 1; ++cut) {
      seen += h.counts[b.members[cut - 1]];
      if (seen >= total / 2) break;
    }
    Box other;
    other.members.assign(b.members.begin() + std::ptrdiff_t(cut), b.members.end());
    b.members.resize(cut);
    measure(b);
    measure(other);
    boxes.push_back(std::move(other));
  }
  std::vector<Point> centres(boxes.size());
  std::transform(boxes.begin(), boxes.end(), centres.begin(), [](const Box& b) { return b.mean; });
  return centres;
}

size_t nearest(const Space& space, const std::vector<Point>& centres, const Point& p) {
  size_t best = 0;
  float bestD = std::numeric_limits<float>::max();
  for (size_t i = 0; i < centres.size(); ++i) {
    const float d = space.distance2(centres[i], p);
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

// Rounds of k-means from the median cut's boxes: each centre moves to the mean of the colours
// nearest it; a centre nobody is nearest takes the colour that is worst served. K-means serves
// the many well and leaves a rare colour far off, so the later rounds weigh each colour by how
// far past `aim` it was left, to the fourth power (the limits are on the worst pixel, not the
// mean).
void refine(const Histogram& h, const ErrorLimit& aim, std::vector<Point>& centres, std::vector<size_t>& owner) {
  constexpr int kRounds = 8, kAimedRounds = 8;
  const size_t dims = h.space.dims();
  owner.assign(h.points.size(), 0);
  std::vector<double> weight = h.counts;
  for (int round = 0; round <= kRounds + kAimedRounds; ++round) {
    for (size_t i = 0; i < h.points.size(); ++i) owner[i] = nearest(h.space, centres, h.points[i]);
    if (round == kRounds + kAimedRounds) break;
    if (round >= kRounds)
      for (size_t i = 0; i < h.points.size(); ++i) {
        float over = 0;
        for (size_t m = 0; m < h.space.pictures; ++m) {
          const float limit = std::max((h.smoothIn[i] >> m) & 1 ? aim.smoothMax : aim.max, 0.5f);
          over = std::max(over, drawnError(centres[owner[i]], h.points[i], m) / limit);
        }
        if (over > 1) weight[i] *= double(over * over * over * over);
      }
    std::vector<std::array<double, 4 * kMaxTogether>> sum(centres.size(), std::array<double, 4 * kMaxTogether>{});
    std::vector<double> n(centres.size(), 0);
    for (size_t i = 0; i < h.points.size(); ++i) {
      for (size_t c = 0; c < dims; ++c) sum[owner[i]][c] += weight[i] * h.points[i][c];
      n[owner[i]] += weight[i];
    }
    for (size_t j = 0; j < centres.size(); ++j) {
      if (n[j] > 0) {
        for (size_t c = 0; c < dims; ++c) centres[j][c] = float(sum[j][c] / n[j]);
        continue;
      }
      size_t worst = 0;
      float worstD = -1;
      for (size_t i = 0; i < h.points.size(); ++i)
        if (float d = h.space.distance2(centres[owner[i]], h.points[i]); d > worstD) worstD = d, worst = i;
      centres[j] = h.points[worst];
      owner[worst] = j;
    }
  }
}

bool within(const Loss& l, const ErrorLimit& limit) {
  return l.maxError <= limit.max && l.meanError <= limit.mean && l.smoothMaxError <= limit.smoothMax;
}

}  // namespace

PaletteSet quantiseTogether(const std::vector<const uint8_t*>& pictures, int width, int height, int colours,
                            const ErrorLimit& aim) {
  PaletteSet out;
  if (pictures.empty() || pictures.size() > kMaxTogether) return out;
  const size_t n = pictures.size(), pixels = size_t(width) * size_t(height);
  std::vector<std::vector<bool>> smooth(n);
  for (size_t m = 0; m < n; ++m) smooth[m] = smoothPixels(pictures[m], width, height);
  const Histogram h = histogram(pictures, smooth);
  const size_t room = size_t(std::clamp(colours, 2, 256)) - (h.anyTransparent ? 1 : 0);
  // Entries: the exact colours when they fit, else the clusters' centres as stored.
  std::vector<Point> entries;
  std::vector<size_t> owner(h.points.size());
  if (h.points.size() <= room) {
    entries = h.points;
    std::iota(owner.begin(), owner.end(), size_t(0));
  } else {
    std::vector<Point> centres = medianCut(h, room);
    refine(h, aim, centres, owner);
    // As stored: rounding to bytes may make a pixel's nearest entry another one.
    for (const Point& c : centres) {
      Key k{};
      for (size_t m = 0; m < n; ++m) k[m] = key(straight(c, m).data());
      entries.push_back(h.space.point(k));
    }
    for (size_t i = 0; i < h.points.size(); ++i) owner[i] = nearest(h.space, entries, h.points[i]);
  }
  if (h.anyTransparent) entries.push_back(Point{});
  // Translucent entries first (a palette PNG's tRNS stops at the last one), then darkest to
  // lightest, so that a gradient's rows are runs of neighbouring indices.
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t(0));
  auto rank = [&](size_t i) {
    const Colour c = straight(entries[i], 0);
    return std::make_pair(c[3] == 255, 299 * c[0] + 587 * c[1] + 114 * c[2] + c[3]);
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
  std::vector<uint8_t> indexOf(entries.size());
  out.palettes.assign(n, {});
  for (size_t i = 0; i < order.size(); ++i) {
    indexOf[order[i]] = uint8_t(i);
    for (size_t m = 0; m < n; ++m) out.palettes[m].push_back(straight(entries[order[i]], m));
  }
  std::unordered_map<Key, size_t, KeyHash> slot;
  for (size_t i = 0; i < h.keys.size(); ++i) slot[h.keys[i]] = i;
  const uint8_t transparent = h.anyTransparent ? indexOf[entries.size() - 1] : 0;
  out.indices.resize(pixels);
  out.losses.assign(n, {});
  std::vector<double> errorSum(n, 0);
  for (size_t i = 0; i < pixels; ++i) {
    const Key k = keyAt(pictures, i);
    if (transparentIn(k, n)) {
      out.indices[i] = transparent;
      continue;
    }
    const size_t u = slot[k];
    out.indices[i] = indexOf[owner[u]];
    for (size_t m = 0; m < n; ++m) {
      const float e = drawnError(h.points[u], entries[owner[u]], m);
      Loss& l = out.losses[m];
      l.maxError = std::max(l.maxError, e);
      if (smooth[m][i]) l.smoothMaxError = std::max(l.smoothMaxError, e);
      errorSum[m] += e;
    }
  }
  for (size_t m = 0; m < n; ++m) out.losses[m].meanError = pixels ? float(errorSum[m] / double(pixels)) : 0;
  return out;
}

namespace {

PalettePicture onlyPicture(PaletteSet set) {
  PalettePicture out;
  if (set.palettes.empty()) return out;
  out.palette = std::move(set.palettes[0]);
  out.indices = std::move(set.indices);
  out.maxError = set.losses[0].maxError;
  out.meanError = set.losses[0].meanError;
  out.smoothMaxError = set.losses[0].smoothMaxError;
  return out;
}

}  // namespace

PalettePicture quantise(const uint8_t* rgba, int width, int height, int colours, const ErrorLimit& aim) {
  return onlyPicture(quantiseTogether({rgba}, width, height, colours, aim));
}

PaletteSet smallestTogether(const std::vector<const uint8_t*>& pictures, int width, int height, ErrorLimit limit) {
  auto fits = [&](const PaletteSet& set) {
    return !set.losses.empty() && std::all_of(set.losses.begin(), set.losses.end(), [&](const Loss& l) { return within(l, limit); });
  };
  // More colours lose less, near enough: halving the range of sizes finds the fewest that fit in
  // a handful of tries.
  constexpr int kStep = 8;
  int lo = kFewestColours / kStep, hi = 256 / kStep;
  PaletteSet best = quantiseTogether(pictures, width, height, hi * kStep, limit);
  if (!fits(best)) return {};
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    PaletteSet set = quantiseTogether(pictures, width, height, mid * kStep, limit);
    if (fits(set)) {
      best = std::move(set);
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return best;
}

PalettePicture smallestWithin(const uint8_t* rgba, int width, int height, ErrorLimit limit) {
  return onlyPicture(smallestTogether({rgba}, width, height, limit));
}

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& png, const char* kind, const std::vector<uint8_t>& data) {
  put32(png, uint32_t(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), kind, kind + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(png, platform::png::crc32(0, &png[start], png.size() - start));
}

// Each row behind its PNG filter byte; a sub-byte pixel's filter works on whole bytes.
std::vector<uint8_t> filtered(const std::vector<uint8_t>& rows, size_t stride, int filter) {
  const size_t height = rows.size() / stride;
  std::vector<uint8_t> out;
  out.reserve(rows.size() + height);
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* row = &rows[y * stride];
    const uint8_t* up = y ? row - stride : nullptr;
    out.push_back(uint8_t(filter));
    for (size_t x = 0; x < stride; ++x) {
      const int a = x ? row[x - 1] : 0, b = up ? up[x] : 0, c = x && up ? up[x - 1] : 0;
      const int guess = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? platform::png::paeth(a, b, c) : 0;
      out.push_back(uint8_t(row[x] - guess));
    }
  }
  return out;
}

std::vector<uint8_t> deflated(std::vector<uint8_t> data) {
  int size = 0;
  unsigned char* z = stbi_zlib_compress(data.data(), int(data.size()), &size, 9);
  std::vector<uint8_t> out(z, z + (z ? size : 0));
  std::free(z);
  return out;
}

}  // namespace

namespace {

// A PNG of `indices` (one a pixel) at `bits` a pixel, of PNG colour type `colourType`, with the
// chunks `before` between its header and its pixels.
std::vector<uint8_t> indexedPng(const std::vector<uint8_t>& indices, int width, int height, int bits, uint8_t colourType,
                                const std::vector<std::pair<const char*, std::vector<uint8_t>>>& before) {
  const size_t stride = (size_t(width) * size_t(bits) + 7) / 8;
  std::vector<uint8_t> rows(stride * size_t(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t index = indices[size_t(y) * size_t(width) + size_t(x)];
      const size_t bit = size_t(x) * size_t(bits);
      rows[size_t(y) * stride + bit / 8] |= uint8_t(index << (8 - bits - int(bit % 8)));
    }
  // Whichever filter deflates smallest here; the repacker deflates that harder afterwards.
  std::vector<uint8_t> best;
  for (int filter = 0; filter <= 4; ++filter) {
    std::vector<uint8_t> z = deflated(filtered(rows, stride, filter));
    if (!z.empty() && (best.empty() || z.size() < best.size())) best = std::move(z);
  }
  if (best.empty()) return {};
  std::vector<uint8_t> header;
  put32(header, uint32_t(width));
  put32(header, uint32_t(height));
  header.insert(header.end(), {uint8_t(bits), colourType, 0, 0, 0});
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  chunk(png, "IHDR", header);
  for (const auto& [kind, data] : before) chunk(png, kind, data);
  chunk(png, "IDAT", best);
  chunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<uint8_t> encodePalettePng(const PalettePicture& picture, int width, int height) {
  const size_t n = picture.palette.size();
  std::vector<uint8_t> plte, trns;
  for (const Colour& c : picture.palette) {
    plte.insert(plte.end(), c.begin(), c.begin() + 3);
    if (c[3] != 255) trns.resize(size_t(&c - picture.palette.data()) + 1, 255), trns.back() = c[3];
  }
  std::vector<std::pair<const char*, std::vector<uint8_t>>> before{{"PLTE", plte}};
  if (!trns.empty()) before.emplace_back("tRNS", trns);
  return indexedPng(picture.indices, width, height, n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8, 3, before);
}

std::vector<uint8_t> encodeIndexPng(const std::vector<uint8_t>& indices, int width, int height) {
  return indexedPng(indices, width, height, 8, 0, {});
}

PackedPng smallestPng(const uint8_t* rgba, int width, int height, ErrorLimit limit) {
  PackedPng out;
  out.png = encodePng(rgba, width, height, 4);
  out.exactBytes = out.png.size();
  const PalettePicture p = smallestWithin(rgba, width, height, limit);
  if (p.palette.empty()) return out;
  std::vector<uint8_t> png = encodePalettePng(p, width, height);
  // Lossy only where it pays: a picture that shrinks by less than a quarter (a backdrop's few
  // colours, stretched across the screen, where a band would show most) stays exact.
  if (png.empty() || png.size() * 4 > out.png.size() * 3) return out;
  out.png = std::move(png);
  out.colours = p.palette.size();
  out.maxError = p.maxError;
  out.meanError = p.meanError;
  out.smoothMaxError = p.smoothMaxError;
  return out;
}

void printPacking(const char* tool, const std::string& name, const PackedPng& p) {
  if (p.colours)
    std::printf("%s: %-16s %3zu colours, error max %4.1f mean %4.2f smooth areas' max %3.1f, %6zu bytes (exact %zu)\n",
                tool, name.c_str(), p.colours, double(p.maxError), double(p.meanError), double(p.smoothMaxError), p.png.size(),
                p.exactBytes);
  else
    std::printf("%s: %-16s exact, %6zu bytes\n", tool, name.c_str(), p.png.size());
}

}  // namespace tools
