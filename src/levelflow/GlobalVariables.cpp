#include "levelflow/GlobalVariables.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "levelflow/PlayerData.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

std::string GlobalVariables::progressPath() { return dataDirectory + "/playerInfo.dat"; }

void GlobalVariables::Save() {
  PlayerData data;
  data.level = level;
  data.stars = stars;
  data.score = score;
  std::vector<uint8_t> bytes = data.serialize();
  std::string path = progressPath();
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      platform::log().line("Could not write progress to " + tmp);
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) platform::log().line("Could not replace progress file " + path + ": " + ec.message());
}

bool GlobalVariables::Load() {
  std::string path = progressPath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::log().line("Progress file " + path + " cannot be opened; keeping the current progress");
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto data = PlayerData::deserialize(bytes, why);
  if (data && data->level < 1) { why = "level below 1"; data.reset(); }
  if (data && data->stars < 0) { why = "stars below 0"; data.reset(); }
  if (!data) {
    platform::log().line("Progress file " + path + " is damaged (" + why + "); keeping the current progress");
    return false;
  }
  level = data->level;
  stars = data->stars;
  score = data->score;
  return true;
}

float GlobalVariables::GetScreenHeight() { return screen_height * 0.5f; }

float GlobalVariables::GetScreenWidth() {
  float w = device ? static_cast<float>(device->screenWidth) : 1080.0f;
  float h = device ? static_cast<float>(device->screenHeight) : 1920.0f;
  screen_width = screen_height * w / h * 0.5f;
  return screen_width;
}

void GlobalVariables::ResetToDefaults() {
  level = 1;
  stars = 0;
  score = 0;
  screen_height = 23.095f;
  screen_width = 0;
  sceneRestart = false;
  deviceIsIpad = false;
}
