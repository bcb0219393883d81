/*
 * Collects settings as text in one map and turns them into numbers or flags only when asked. Each
 * file loaded replaces earlier values key by key; the environment pass then overrides keys already
 * in the map, so it has to run after the files. The typed getters go through the plain lookup and
 * give the caller's fallback for text they cannot parse. Finding the config folder is separate and
 * does not touch the map.
 */
#include "platform/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/small_file.h"
#include "platform/core/text_lines.h"

#include <unistd.h>

#include <filesystem>

// Where an install puts the config, relative to the installed binary's folder.
#ifndef SPLODGE_CONFIG_FROM_BINARY
#define SPLODGE_CONFIG_FROM_BINARY "../share/splodge-pop/config"
#endif

namespace platform {

static std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool Settings::loadFile(const std::string& path) {
  SmallFile f = readSmallFile(path);
  // A missing file returns false silently, a refused one also logs its reason; neither changes the
  // map.
  if (f.status == SmallFile::Status::Refused) log().warning("Settings file " + path + " is not read: " + f.reason);
  if (f.status != SmallFile::Status::Read) return false;
  TextLines lines(f.bytes);
  std::string line;
  while (lines.next(line)) {
    auto hash = line.find('#');
    // Cut before looking for '=', so a value cannot hold '#'. Only the first '=' splits: "a = 1=2
    // # x" stores "1=2".
    if (hash != std::string::npos) line.resize(hash);
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    if (!key.empty()) values_[key] = trim(line.substr(eq + 1));
  }
  return true;
}

void Settings::applyEnvironment() {
  for (auto& [key, value] : values_) {
    std::string env = "SPLODGE_";
    for (char c : key) env += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The key "ad.gap-min" reads SPLODGE_AD_GAP_MIN; a variable set to empty text still replaces
    // the value.
    if (const char* v = std::getenv(env.c_str())) value = v;
  }
}

std::optional<std::string> Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
  auto v = get(key);
  return v ? *v : fallback;
}

double Settings::getNumber(const std::string& key, double fallback) const {
  auto v = get(key);
  // On empty text strtod would stop at the terminator and pass the check below as 0.
  if (!v || v->empty()) return fallback;
  char* end = nullptr;
  double d = std::strtod(v->c_str(), &end);
  // The whole text must be a number: "12" gives 12, "12px" stops at 'p' and gives the fallback.
  return (end && *end == '\0') ? d : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  // Matching is case-sensitive, so "True" gives the fallback.
  if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
  if (*v == "0" || *v == "false" || *v == "no" || *v == "off") return false;
  return fallback;
}

static std::string binaryFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string Settings::findConfigDir(std::string& why) {
  std::error_code ec;
  // Once set, the variable decides alone: a folder that is not there fails here without trying the
  // others.
  if (const char* d = std::getenv("SPLODGE_CONFIG_DIR")) {
    if (std::filesystem::is_directory(d, ec)) return d;
    why = std::string("the config folder ") + d + " (from SPLODGE_CONFIG_DIR) is missing";
    return {};
  }
  std::vector<std::string> looked;
  const std::string bin = binaryFolder();
  if (!bin.empty()) {
    for (const std::string& dir : {bin + "/config", bin + "/" + SPLODGE_CONFIG_FROM_BINARY}) {
      // Normalizing folds "/usr/bin/../share" into "/usr/share".
      if (std::filesystem::is_directory(dir, ec)) return std::filesystem::path(dir).lexically_normal().string();
      looked.push_back(std::filesystem::path(dir).lexically_normal().string());
    }
  }
  // Without a binary on disk to start from (a browser), the build places the config here.
  if (std::filesystem::is_directory("config", ec)) return "config";
  looked.push_back("./config");
  why = "no config folder found (looked in";
  for (size_t i = 0; i < looked.size(); ++i) why += (i ? ", " : " ") + looked[i];
  why += "; SPLODGE_CONFIG_DIR names another)";
  return {};
}

}  // namespace platform
