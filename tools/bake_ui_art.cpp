// Build-time baker: paints the UI art with the game's own painting code and writes it as C++
// source, each picture a PNG, in the order the game reads it back.
//   bake_ui_art OUTPUT.cpp [SCALE [exact|palette]]
// SCALE (0.25 to 1, default 1) paints every picture that much smaller, for a build whose screens
// show the art smaller than it was designed (a phone browser's canvas); it is laid out as before.
// `palette` stores each picture with as few colours as keep it looking the same, where that is
// smaller (a download's art: lossy, but no pixel moves far), and prints what each picture lost.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "content/ui/ui_art.h"
#include "content/ui/ui_painter.h"
#include "embed_writer.h"
#include "palette.h"

int main(int argc, char** argv) {
  const float scale = argc >= 3 ? std::strtof(argv[2], nullptr) : 1.0f;
  const std::string mode = argc >= 4 ? argv[3] : "exact";
  if (argc < 2 || argc > 4 || !(scale >= 0.25f && scale <= 1.0f) || (mode != "exact" && mode != "palette")) {
    std::fprintf(stderr, "usage: bake_ui_art OUTPUT.cpp [SCALE, 0.25 to 1 [exact|palette]]\n");
    return 2;
  }
  ui_art::UiPainter::setStoredScale(scale);
  const std::string path = argv[1];
  const std::string partial = path + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (!out) {
    std::perror(partial.c_str());
    return 1;
  }
  ui_art::UiArt art = ui_art::paintUiArt();
  std::string table;
  int slot = 0, index = 0;
  bool ok = true;
  auto write = [&](const platform::SpritePtr& s) {
    if (!s || !s->texture) {
      ok = false;
      return;
    }
    const platform::Texture& t = *s->texture;
    std::vector<uint8_t> png;
    if (mode == "palette") {
      const tools::PackedPng p = tools::smallestPng(t.rgba.data(), t.width, t.height, tools::kLooksTheSame);
      tools::printPacking("bake_ui_art", s->name, p);
      png = p.png;
    } else {
      png = tools::encodePng(t.rgba.data(), t.width, t.height, 4);
    }
    if (png.empty()) ok = false;
    // Of the pixels as stored: a lossy picture whose edge moved is no longer opaque.
    std::vector<uint8_t> stored;
    bool opaque = platform::unpackPng(png.data(), png.size(), t.width, t.height, 4, stored);
    for (size_t i = 3; i < stored.size(); i += 4) opaque = opaque && stored[i] == 255;
    const std::string name = "kPicture" + std::to_string(index++);
    tools::writeBytes(out, name, png.data(), png.size());
    char pixelsPerUnit[48];
    std::snprintf(pixelsPerUnit, sizeof pixelsPerUnit, "%a", double(s->pixelsPerUnit));
    table += "    {" + std::to_string(slot) + ", \"" + s->name + "\", " + std::to_string(t.width) + ", " +
             std::to_string(t.height) + ", " + pixelsPerUnit + "f, " + (opaque ? "true" : "false") + ", " + name +
             ", sizeof " + name + "},\n";
  };
  std::fprintf(out, "// Written by bake_ui_art at build time.\n#include \"content/ui/ui_art_packed.h\"\n\n"
                    "namespace ui_art {\n\nnamespace {\n\n");
  ui_art::forEachSlot(art, [&](auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, platform::SpritePtr>)
      write(field);
    else
      for (const auto& s : field) write(s);
    ++slot;
  });
  std::fprintf(out, "\n}  // namespace\n\nextern const PackedPicture kPackedPictures[] = {\n%s};\n"
                    "extern const size_t kPackedPictureCount = %d;\n\n}  // namespace ui_art\n",
               table.c_str(), index);
  ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "bake_ui_art: could not write %s\n", path.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
