/*
 * Packs a clip's 16-bit samples into a WAV image in memory, a 44-byte header followed by the data,
 * then writes it to disk in one call.
 */
#include "content/audio/wav_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void put16(std::vector<char>& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const platform::AudioClip& clip, const std::string& path) {
  // Checked before the file is opened, so a rejected clip leaves any existing file at that path
  // untouched.
  if (clip.samples.empty() || clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2)) return false;
  const auto channels = static_cast<uint16_t>(clip.channels);
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);

  // RIFF is little-endian whatever the host is, so the header is written byte by byte.
  std::vector<char> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the data.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // integer PCM
  put16(b, channels);
  put32(b, static_cast<uint32_t>(clip.sampleRate));
  put32(b, static_cast<uint32_t>(clip.sampleRate) * channels * 2);
  put16(b, static_cast<uint16_t>(channels * 2));
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (int16_t x : clip.samples) put16(b, static_cast<uint16_t>(x));

  // A C stream, not an iostream: see platform/core/text_out.h.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose comes first so the file is closed even after a short write; its result counts because
  // buffered bytes may fail only when flushed.
  return std::fclose(f) == 0 && written;
}
