// Build-time baker: paints the UI art with the game's own painting code and writes it as C++
// source, each picture a PNG, in the order the game reads it back.
//   bake_ui_art OUTPUT.cpp [SCALE]
// SCALE (0.25 to 1, default 1) paints every picture that much smaller, for a build whose screens
// show the art smaller than it was designed (a phone browser's canvas); it is laid out as before.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "content/ui/ui_art.h"
#include "content/ui/ui_painter.h"
#include "embed_writer.h"

int main(int argc, char** argv) {
  const float scale = argc == 3 ? std::strtof(argv[2], nullptr) : 1.0f;
  if ((argc != 2 && argc != 3) || !(scale >= 0.25f && scale <= 1.0f)) {
    std::fprintf(stderr, "usage: bake_ui_art OUTPUT.cpp [SCALE, 0.25 to 1]\n");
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
    const auto png = tools::encodePng(t.rgba.data(), t.width, t.height, 4);
    if (png.empty()) ok = false;
    bool opaque = true;
    for (size_t i = 3; i < t.rgba.size(); i += 4) opaque = opaque && t.rgba[i] == 255;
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
