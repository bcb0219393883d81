// Settings: key = value lines from config/, overridden by a user file, then by the environment.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform {

class Settings {
 public:
  // Reads "key = value" lines; '#' starts a comment. Returns false if the file is missing.
  bool loadFile(const std::string& path);
  // SPLODGE_<KEY> (key upper-cased, dots and dashes as underscores) overrides `key`.
  void applyEnvironment();
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  std::optional<std::string> get(const std::string& key) const;
  std::string get(const std::string& key, const std::string& fallback) const;
  double getNumber(const std::string& key, double fallback) const;
  bool getBool(const std::string& key, bool fallback) const;
  const std::map<std::string, std::string>& all() const { return values_; }

  // The folder of default settings: $SPLODGE_CONFIG_DIR when set; otherwise "config" beside the
  // running binary (a build tree), then the install prefix's share/splodge-pop/config. Empty,
  // with `why` naming the places looked at, when there is none.
  static std::string findConfigDir(std::string& why);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace platform
