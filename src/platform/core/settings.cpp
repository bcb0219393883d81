#include "platform/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/small_file.h"

#ifndef SPLODGE_CONFIG_DIR_DEFAULT
#define SPLODGE_CONFIG_DIR_DEFAULT "config"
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
  if (f.status == SmallFile::Status::Refused) log().warning("Settings file " + path + " is not read: " + f.reason);
  if (f.status != SmallFile::Status::Read) return false;
  std::istringstream in(f.bytes);
  std::string line;
  while (std::getline(in, line)) {
    auto hash = line.find('#');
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
  if (!v || v->empty()) return fallback;
  char* end = nullptr;
  double d = std::strtod(v->c_str(), &end);
  return (end && *end == '\0') ? d : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
  if (*v == "0" || *v == "false" || *v == "no" || *v == "off") return false;
  return fallback;
}

std::string Settings::defaultConfigDir() {
  if (const char* d = std::getenv("SPLODGE_CONFIG_DIR")) return d;
  return SPLODGE_CONFIG_DIR_DEFAULT;
}

}  // namespace platform
