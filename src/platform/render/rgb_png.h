// Writes a picture as an opaque RGB PNG while asking for its rows a band at a time, so a frame
// is written without a whole RGBA copy of it beside the encoder's own buffer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Fills `count` rows of RGBA pixels, top row first, starting `top` rows from the picture's top;
// false if they cannot be read.
using RgbaRows = std::function<bool(int top, int count, uint8_t* rgba)>;

// Writes a width x height picture to `path`, its alpha dropped; false if the rows cannot be read
// or the file cannot be written.
bool writeRgbPng(const std::string& path, int width, int height, const RgbaRows& rows);

}  // namespace platform
