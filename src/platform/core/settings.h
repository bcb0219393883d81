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

  // The project's config/ folder: $SPLODGE_CONFIG_DIR, else next to the binary's source tree.
  static std::string defaultConfigDir();

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace platform
