// Build-time baker: paints the UI art with the game's own painting code and writes it as C++
// source, each picture a PNG, in the order the game reads it back.
//   bake_ui_art OUTPUT.cpp [SCALE [exact|palette]]
// SCALE (0.25 to 1, default 1) paints every picture that much smaller, for a build whose screens
// show the art smaller than it was designed (a phone browser's canvas); it is laid out as before.
// `palette` stores each picture with as few colours as keep it looking the same, where that is
// smaller (a download's art: lossy, but no pixel moves far), and prints what each picture lost;
// pictures that differ only in their colours share one index picture, each with its own palette.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/ui/ui_art.h"
#include "content/ui/ui_painter.h"
#include "embed_writer.h"
#include "palette.h"

namespace {

struct Item {
  platform::SpritePtr sprite;
  int slot;
  const platform::Texture& texture() const { return *sprite->texture; }
};

// One stored PNG and the pictures drawn from it: one picture's own PNG, or an index picture
// shared by several, each with its palette.
struct Stored {
  std::vector<size_t> members;
  std::vector<uint8_t> png;
  std::vector<std::vector<tools::Colour>> palettes;  // empty for a picture's own PNG
  std::vector<tools::Loss> losses;
  size_t colours = 0;  // 0: exact
  size_t exactBytes = 0;
  size_t bytes() const { return png.size() + (palettes.empty() ? 0 : palettes.size() * palettes[0].size() * 4); }
};

bool sameShape(const platform::Texture& a, const platform::Texture& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (size_t i = 3; i < a.rgba.size(); i += 4)
    if (a.rgba[i] != b.rgba[i]) return false;
  return true;
}

// How many more distinct colour pairs the two pictures have than the more colourful alone: near
// 1 when one is the other recoloured (every colour of one meets one colour of the other).
double pairing(const platform::Texture& a, const platform::Texture& b) {
  std::unordered_set<uint32_t> ca, cb;
  std::unordered_set<uint64_t> pairs;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    uint32_t ka = 0, kb = 0;
    for (size_t c = 0; c < 4; ++c) ka = ka << 8 | a.rgba[i + c], kb = kb << 8 | b.rgba[i + c];
    ca.insert(ka);
    cb.insert(kb);
    pairs.insert(uint64_t(ka) << 32 | kb);
  }
  return double(pairs.size()) / double(std::max(ca.size(), cb.size()));
}

Stored own(const std::vector<Item>& items, size_t i) {
  const platform::Texture& t = items[i].texture();
  const tools::PackedPng p = tools::smallestPng(t.rgba.data(), t.width, t.height, tools::kLooksTheSame);
  return {{i}, p.png, {}, {{p.maxError, p.meanError, p.smoothMaxError}}, p.colours, p.exactBytes};
}

// A recoloured picture joins the first stored set of its shape whose index picture it can share
// for fewer bytes than its own PNG; the rest keep their own.
std::vector<Stored> packTogether(const std::vector<Item>& items) {
  constexpr double kRecoloured = 1.15;
  std::vector<Stored> sets;
  for (size_t i = 0; i < items.size(); ++i) {
    Stored alone = own(items, i);
    bool joined = false;
    for (Stored& set : sets) {
      const platform::Texture& first = items[set.members[0]].texture();
      if (set.members.size() >= tools::kMaxTogether || !sameShape(first, items[i].texture()) ||
          pairing(first, items[i].texture()) > kRecoloured)
        continue;
      std::vector<const uint8_t*> pictures;
      for (size_t m : set.members) pictures.push_back(items[m].texture().rgba.data());
      pictures.push_back(items[i].texture().rgba.data());
      const tools::PaletteSet together = tools::smallestTogether(pictures, first.width, first.height, tools::kLooksTheSame);
      if (together.palettes.empty()) continue;
      Stored shared{set.members, tools::encodeIndexPng(together.indices, first.width, first.height), together.palettes,
                    together.losses, together.palettes[0].size(), 0};
      shared.members.push_back(i);
      const size_t before = set.palettes.empty() ? set.png.size() : set.bytes();
      if (shared.png.empty() || shared.bytes() >= before + alone.bytes()) continue;
      set = std::move(shared);
      joined = true;
      break;
    }
    if (!joined) sets.push_back(std::move(alone));
  }
  return sets;
}

void report(const std::vector<Item>& items, const Stored& set) {
  for (size_t k = 0; k < set.members.size(); ++k) {
    const std::string& name = items[set.members[k]].sprite->name;
    if (set.palettes.empty()) {
      tools::PackedPng p{set.png, set.exactBytes, set.colours, set.losses[0].maxError, set.losses[0].meanError,
                         set.losses[0].smoothMaxError};
      tools::printPacking("bake_ui_art", name, p);
      continue;
    }
    const tools::Loss& l = set.losses[k];
    std::printf("bake_ui_art: %-16s %3zu colours, error max %4.1f mean %4.2f smooth areas' max %3.1f, %s\n", name.c_str(),
                set.colours, double(l.maxError), double(l.meanError), double(l.smoothMaxError),
                k == 0 ? ("sharing " + std::to_string(set.png.size()) + " bytes of indices with " +
                          std::to_string(set.members.size() - 1) + " more")
                             .c_str()
                       : ("recoloured " + items[set.members[0]].sprite->name).c_str());
  }
}

std::string pixelsPerUnit(const platform::Sprite& s) {
  char text[48];
  std::snprintf(text, sizeof text, "%a", double(s.pixelsPerUnit));
  return std::string(text) + "f";
}

}  // namespace

int main(int argc, char** argv) {
  const float scale = argc >= 3 ? std::strtof(argv[2], nullptr) : 1.0f;
  const std::string mode = argc >= 4 ? argv[3] : "exact";
  if (argc < 2 || argc > 4 || !(scale >= 0.25f && scale <= 1.0f) || (mode != "exact" && mode != "palette")) {
    std::fprintf(stderr, "usage: bake_ui_art OUTPUT.cpp [SCALE, 0.25 to 1 [exact|palette]]\n");
    return 2;
  }
  ui_art::UiPainter::setStoredScale(scale);
  const ui_art::UiArt art = ui_art::paintUiArt();
  std::vector<Item> items;
  bool ok = true;
  int slot = 0;
  ui_art::forEachSlot(art, [&](const auto& field) {
    auto add = [&](const platform::SpritePtr& s) {
      if (s && s->texture && !s->texture->rgba.empty())
        items.push_back({s, slot});
      else
        ok = false;
    };
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, platform::SpritePtr>)
      add(field);
    else
      for (const auto& s : field) add(s);
    ++slot;
  });
  std::vector<Stored> sets;
  if (mode == "palette") {
    sets = packTogether(items);
  } else {
    for (size_t i = 0; i < items.size(); ++i) {
      const platform::Texture& t = items[i].texture();
      sets.push_back({{i}, tools::encodePng(t.rgba.data(), t.width, t.height, 4), {}, {{}}, 0, 0});
    }
  }

  const std::string path = argv[1];
  const std::string partial = path + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (!out) {
    std::perror(partial.c_str());
    return 1;
  }
  std::fprintf(out, "// Written by bake_ui_art at build time.\n#include \"content/ui/ui_art_packed.h\"\n\n"
                    "namespace ui_art {\n\nnamespace {\n\n");
  // Each item's record: its PNG's name, and its palette's (or nothing).
  std::vector<std::string> record(items.size());
  for (size_t n = 0; n < sets.size(); ++n) {
    const Stored& set = sets[n];
    if (mode == "palette") report(items, set);
    ok = ok && !set.png.empty();
    const std::string png = "kPicture" + std::to_string(n);
    tools::writeBytes(out, png, set.png.data(), set.png.size());
    for (size_t k = 0; k < set.members.size(); ++k) {
      const platform::Texture& t = items[set.members[k]].texture();
      std::vector<uint8_t> stored;
      std::string palette = "nullptr, 0";
      platform::PackedPixels packed{set.png.data(), set.png.size(), nullptr, 0};
      std::vector<uint8_t> entries;
      if (!set.palettes.empty()) {
        for (const tools::Colour& c : set.palettes[k]) entries.insert(entries.end(), c.begin(), c.end());
        const std::string name = png + "Palette" + std::to_string(k);
        tools::writeBytes(out, name, entries.data(), entries.size());
        palette = name + ", " + std::to_string(set.palettes[k].size());
        packed.palette = entries.data();
        packed.paletteColours = set.palettes[k].size();
      }
      // Of the pixels as stored: a lossy picture whose edge moved is no longer opaque.
      bool opaque = platform::unpackPixels(packed, t.width, t.height, stored);
      ok = ok && opaque;
      for (size_t i = 3; i < stored.size(); i += 4) opaque = opaque && stored[i] == 255;
      const Item& item = items[set.members[k]];
      std::string& r = record[set.members[k]];
      for (const std::string& part : {"    {" + std::to_string(item.slot), ", \"" + item.sprite->name + "\"",
                                      ", " + std::to_string(t.width), ", " + std::to_string(t.height),
                                      ", " + pixelsPerUnit(*item.sprite), std::string(opaque ? ", true" : ", false"),
                                      ", " + png, ", sizeof " + png, ", " + palette + "},\n"})
        r += part;
    }
  }
  std::string table;
  for (const std::string& r : record) table += r;
  std::fprintf(out, "\n}  // namespace\n\nextern const PackedPicture kPackedPictures[] = {\n%s};\n"
                    "extern const size_t kPackedPictureCount = %zu;\n\n}  // namespace ui_art\n",
               table.c_str(), items.size());
  ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "bake_ui_art: could not write %s\n", path.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
